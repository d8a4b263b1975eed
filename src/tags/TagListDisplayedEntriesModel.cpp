/*
 * Presents a copy of a tag set as list rows and turns the user's edits into requests: setData()
 * and dropMimeData() pass a rename or a drop to the owner's handlers and leave tagSet_ as it is.
 * An edit shows once the owner hands the new set back through setTagSet(). Row texts depend on the
 * tag database, so the rows are announced as changed when it becomes ready.
 */
#include "tags/TagListDisplayedEntriesModel.h"

#include "engine/ostrak/TagDatabaseLoader.h"
#include "sectionkit/LocalizedTaskText.h"
#include "tags/TagListAvailableTagsModel.h"
#include "widgets/lists/FileRowDragData.h"

#include <QFont>
#include <QMimeData>

namespace corvelle {

QString TagListDisplayedEntriesModel::displayedRowType()
{
    static const QString type = FileRowDragData::privateType(QStringLiteral("private.displayedEntryTableViewRow"));
    return type;
}

QString TagListDisplayedEntriesModel::entryText(const halvex::TagSet::FlatEntry& entry)
{
    // Sections leave here, so the code below takes tagName() as present and dereferences it.
    if (entry.isSection())
        return localizedText(entry.section().localizedName());
    // The tag's own name while the tag database is read; its title once it is there.
    if (!ostrak::TagDatabaseLoader::isDatabaseReady())
        return QStringLiteral("- ") + entry.tagName()->name();
    if (const std::optional<ostrak::TagItem> item = entry.tagItem())
        return QStringLiteral("- ") + item->title();
    return QStringLiteral("- UNKNOWN(") + entry.tagName()->rawValue() + QLatin1Char(')');
}

TagListDisplayedEntriesModel::TagListDisplayedEntriesModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Naming no roles makes views read all of them again, which swaps the provisional names for
    // titles.
    ostrak::TagDatabaseLoader::whenReady(this, [this] {
        if (tagSet_.count() > 0)
            Q_EMIT dataChanged(index(0), index(tagSet_.count() - 1));
    });
}

void TagListDisplayedEntriesModel::setTagSet(const halvex::TagSet& tagSet)
{
    if (tagSet == tagSet_)
        return;
    // With an equal count only the contents can differ, as after a move or a rename, so a change
    // notice over all rows is enough. Views keep their selection by row number, not by entry.
    if (tagSet.count() == tagSet_.count()) {
        tagSet_ = tagSet;
        if (tagSet_.count() > 0)
            Q_EMIT dataChanged(index(0), index(tagSet_.count() - 1));
        return;
    }
    // Another length, say five entries becoming six, needs the reset, which costs the views their
    // selection; the owner has to put it back.
    beginResetModel();
    tagSet_ = tagSet;
    endResetModel();
}

int TagListDisplayedEntriesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : tagSet_.count();
}

QVariant TagListDisplayedEntriesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const halvex::TagSet::FlatEntry& entry = tagSet_.entry(index.row());
    switch (role) {
    case Qt::DisplayRole: return entryText(entry);
    // Editing starts from the section's title(), not from the localized name that the row
    // displays.
    case Qt::EditRole: return entry.isSection() ? QVariant(entry.section().title()) : QVariant(entryText(entry));
    case Qt::ToolTipRole: return entry.isSection() ? QVariant() : QVariant(entry.tagName()->rawValue());
    case Qt::FontRole: {
        QFont font;
        font.setBold(entry.isSection());
        return font;
    }
    default: return {};
    }
}

bool TagListDisplayedEntriesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The order matters: checkIndex() has to pass before entry() is read at that row, and without
    // a handler the rename is refused.
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || !tagSet_.entry(index.row()).isSection() || value.typeId() != QMetaType::QString || !renameHandler_)
        return false;
    return renameHandler_(index.row(), value.toString());
}

Qt::ItemFlags TagListDisplayedEntriesModel::flags(const QModelIndex& index) const
{
    // Drops land between rows only: the list itself takes them, a row never does.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // There is no checkIndex() here, so the row is compared with the count before entry() is read.
    if (index.row() < tagSet_.count() && tagSet_.entry(index.row()).isSection())
        flags |= Qt::ItemIsEditable;
    return flags;
}

QStringList TagListDisplayedEntriesModel::mimeTypes() const
{
    return {TagListAvailableTagsModel::availableRowType(), displayedRowType()};
}

QMimeData* TagListDisplayedEntriesModel::mimeData(const QModelIndexList& indexes) const
{
    brisa::IndexSet rows;
    for (const QModelIndex& index : indexes)
        rows.insert(index.row());
    return FileRowDragData::make(displayedRowType(), rows);
}

bool TagListDisplayedEntriesModel::canDropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                                   const QModelIndex& parent) const
{
    if (parent.isValid() || !data)
        return false;
    // One of the two formats is enough; the drop handler tells them apart.
    return data->hasFormat(TagListAvailableTagsModel::availableRowType()) || data->hasFormat(displayedRowType());
}

bool TagListDisplayedEntriesModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                                const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent) || !dropHandler_)
        return false;
    // Qt passes row -1 when a drop does not fall between two rows, and that becomes the end: with
    // four entries, both -1 and 9 give 4, while 2 stays 2.
    return dropHandler_(data, row < 0 ? tagSet_.count() : std::min(row, tagSet_.count()));
}

} // namespace corvelle
