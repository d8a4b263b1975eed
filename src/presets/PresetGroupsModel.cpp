/*
 * Presents groups and presets to Qt views from shadow_, a copy of the library's lists that is
 * changed between Qt's begin and end calls once views are attached. The two list handlers replay
 * each library signal on the copy, then compare it with the library and lay the rows again where
 * they differ. A top-level index carries a null internal pointer and a preset's index the raw
 * pointer of its group; the lookups rely on this. A drop edits only the library, so its rows
 * follow by the same path.
 */
#include "presets/PresetGroupsModel.h"

#include "engine/halvex/libraries/PresetLibrarySignals.h"
#include "platform/brisa/core/StringHelpers.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "widgets/TextLocalizer.h"
#include "widgets/lists/FileRowDragData.h"

#include <QDataStream>
#include <QMimeData>

namespace corvelle {

using halvex::PresetGroup;
using halvex::PresetGroupPtr;
using halvex::PresetItem;
using halvex::PresetItemPtr;

PresetGroupsModel::PresetGroupsModel(halvex::PresetManager& manager, QObject* parent)
    : QAbstractItemModel(parent), manager_(manager)
{
    // The copy is filled before a view can ask for rows, so no reset is announced. The handlers
    // connected below look up the object a signal names in shadow_ and ignore it when it has no
    // row.
    resync();
    const halvex::PresetLibrarySignals& library = halvex::PresetLibrarySignals::shared();
    connect(&manager_, &halvex::PresetManager::groupsChanged, this, &PresetGroupsModel::managerDidChangeGroups);
    connect(&library, &halvex::PresetLibrarySignals::presetsChanged, this, &PresetGroupsModel::groupDidChangePresets);
    connect(&library, &halvex::PresetLibrarySignals::groupInfoChanged, this,
            [this](const PresetGroup* group) { objectDidChange(group, nameColumn); });
    connect(&library, &halvex::PresetLibrarySignals::presetInfoChanged, this,
            [this](const PresetItem* preset) { objectDidChange(preset, nameColumn); });
    connect(&library, &halvex::PresetLibrarySignals::entriesChanged, this,
            [this](const PresetItem* preset) { objectDidChange(preset, countColumn); });
}

PresetGroupsModel::~PresetGroupsModel() = default;

QString PresetGroupsModel::dragType()
{
    static const QString type = FileRowDragData::privateType(QStringLiteral("private.presetOutlineViewRow"));
    return type;
}

// Replaces the whole copy without telling the views. Once a view is attached, call it only between
// beginResetModel and endResetModel.
void PresetGroupsModel::resync()
{
    shadow_.clear();
    for (const PresetGroupPtr& group : manager_.groups())
        shadow_.append({group, group->presets()});
}

// Compares addresses and never follows the pointer, so the index of a group removed since then
// gives -1 instead of reading a dead object.
int PresetGroupsModel::groupRow(const PresetGroup* group) const
{
    for (int row = 0; row < shadow_.size(); ++row) {
        if (shadow_.at(row).group.get() == group)
            return row;
    }
    return -1;
}

halvex::EquatableObjectPtr PresetGroupsModel::object(const QModelIndex& index) const
{
    if (!index.isValid())
        return nullptr;
    // No internal pointer means a group row. Both levels check the row against the copy, so an
    // index past the end gives null.
    if (!index.internalPointer())
        return index.row() < shadow_.size() ? shadow_.at(index.row()).group : nullptr;
    const int group = groupRow(static_cast<const PresetGroup*>(index.internalPointer()));
    if (group < 0 || index.row() >= shadow_.at(group).presets.size())
        return nullptr;
    return shadow_.at(group).presets.at(index.row());
}

// Searches by address, each group before its presets. The second preset of the first group gives
// row 1 with that group's pointer; a null or unknown object gives an invalid index.
QModelIndex PresetGroupsModel::indexOf(const halvex::EquatableObject* object, int column) const
{
    for (int row = 0; object && row < shadow_.size(); ++row) {
        if (shadow_.at(row).group.get() == object)
            return createIndex(row, column, nullptr);
        const QList<PresetItemPtr>& presets = shadow_.at(row).presets;
        for (int child = 0; child < presets.size(); ++child) {
            if (presets.at(child).get() == object)
                return createIndex(child, column, shadow_.at(row).group.get());
        }
    }
    return {};
}

QModelIndex PresetGroupsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= columnCount_)
        return {};
    if (!parent.isValid())
        return row < shadow_.size() ? createIndex(row, column, nullptr) : QModelIndex();
    // Presets have no children, so only a top-level parent gets past this test.
    if (parent.internalPointer() || parent.row() >= shadow_.size())
        return {};
    const Shadow& group = shadow_.at(parent.row());
    return row < group.presets.size() ? createIndex(row, column, group.group.get()) : QModelIndex();
}

QModelIndex PresetGroupsModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || !child.internalPointer())
        return {};
    // The group's row is looked up at each call, because the index holds only its pointer and the
    // row shifts when groups above come or go. The parent is given in column 0, the one column for
    // which rowCount reports children.
    const int row = groupRow(static_cast<const PresetGroup*>(child.internalPointer()));
    return row < 0 ? QModelIndex() : createIndex(row, 0, nullptr);
}

int PresetGroupsModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(shadow_.size());
    if (parent.internalPointer() || parent.column() != 0 || parent.row() >= shadow_.size())
        return 0;
    return int(shadow_.at(parent.row()).presets.size());
}

int PresetGroupsModel::columnCount(const QModelIndex&) const
{
    return columnCount_;
}

QVariant PresetGroupsModel::data(const QModelIndex& index, int role) const
{
    const halvex::EquatableObjectPtr object = this->object(index);
    if (!object)
        return {};
    // object() returns only groups and presets, so below a null group means a preset.
    const auto* group = dynamic_cast<const PresetGroup*>(object.get());
    const auto* preset = dynamic_cast<const PresetItem*>(object.get());
    switch (index.column()) {
    case nameColumn:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            const QString name = group ? group->name() : preset->name();
            return brisa::nonBlank(name).value_or(localizedString(QStringLiteral("PresetItemUntitledName")));
        }
        if (role == Qt::DecorationRole)
            return brisa::SymbolIcons::icon(group ? QStringLiteral("folder") : QStringLiteral("bolt"));
        break;
    case countColumn:
        if (role == Qt::DisplayRole)
            return preset ? QString::number(preset->entries().size()) : QString();
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    // Answered in every column. The pointer is an EquatableObject's before it becomes void, so a
    // reader must cast it back to that type before going to a derived one.
    if (role == objectRole)
        return QVariant::fromValue(static_cast<const void*>(object.get()));
    return {};
}

Qt::ItemFlags PresetGroupsModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the top level itself. Without the drop flag here, groups could
    // not be dropped in the gaps between groups.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    // Presets go into groups; a drop on a preset is none.
    if (!index.internalPointer())
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

QStringList PresetGroupsModel::mimeTypes() const
{
    return {dragType()};
}

QMimeData* PresetGroupsModel::mimeData(const QModelIndexList& indexes) const
{
    // A drop moves one row: the first dragged one.
    for (const QModelIndex& index : indexes) {
        if (!index.isValid())
            continue;
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        const QModelIndex parent = index.parent();
        // Writes the group row, then the preset row or -1. The third preset of the second group is
        // written as 1, 2 and the second group itself as 1, -1. draggedRow must read the same two
        // types in the same order.
        stream << qint32(parent.isValid() ? parent.row() : index.row()) << qint32(parent.isValid() ? index.row() : -1);
        auto* data = new QMimeData;
        data->setData(dragType(), bytes);
        return data;
    }
    return nullptr;
}

std::optional<std::pair<int, int>> PresetGroupsModel::draggedRow(const QMimeData* data) const
{
    if (!data || !data->hasFormat(dragType()))
        return std::nullopt;
    QDataStream stream(data->data(dragType()));
    qint32 group = -1;
    qint32 preset = -1;
    stream >> group >> preset;
    // A preset row of -1 passes the upper bound and marks a dragged group. Short data or a row
    // that the copy does not have gives no dragged row, which refuses the drop.
    if (stream.status() != QDataStream::Ok || group < 0 || group >= shadow_.size()
        || preset >= shadow_.at(group).presets.size())
        return std::nullopt;
    return std::make_pair(int(group), int(preset));
}

bool PresetGroupsModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                        const QModelIndex& parent) const
{
    const std::optional<std::pair<int, int>> dragged = draggedRow(data);
    if (action != Qt::MoveAction || !dragged)
        return false;
    const bool isGroup = dragged->second < 0;
    // Groups move among the groups; presets into a group (a row of the top level).
    return isGroup ? !parent.isValid() : parent.isValid() && !parent.internalPointer();
}

bool PresetGroupsModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                     const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // draggedRow cannot come back empty here, since canDropMimeData has just read the same data.
    const auto [groupRow, presetRow] = *draggedRow(data);
    halvex::EquatableObjectPtr moved;
    if (presetRow < 0) {
        // The pointer is taken before the library changes: it keeps the group for the insertion,
        // while the removal's signal also changes shadow_.
        const PresetGroupPtr group = shadow_.at(groupRow).group;
        moved = group;
        // A negative row means a drop on no particular gap and puts the group last. With groups A
        // B C D, dropping A in gap 3 gives 3, lowered to 2 below; after the removal, inserting at
        // 2 yields B C A D.
        int destination = row < 0 ? int(shadow_.size()) : row;
        // Counted before the removal: a group moved down lands in the gap it was dropped in.
        if (destination > groupRow)
            --destination;
        manager_.removeGroups(brisa::IndexSet{groupRow});
        manager_.insertGroups({group}, std::clamp(destination, 0, int(manager_.groups().size())));
    } else {
        const PresetGroupPtr source = shadow_.at(groupRow).group;
        // Both groups and the preset are fetched by row now, before the edits below can change
        // what those rows hold.
        const PresetGroupPtr target = shadow_.at(parent.row()).group;
        const PresetItemPtr preset = shadow_.at(groupRow).presets.at(presetRow);
        moved = preset;
        // A drop on the group itself has a negative row and puts the preset first.
        int destination = row < 0 ? 0 : row;
        // Only a move within one group shifts the gap: with P Q R, moving P to gap 2 becomes 1 and
        // yields Q P R. A preset from another group leaves the target's rows as they are.
        if (source == target && destination > presetRow)
            --destination;
        source->removePresets(brisa::IndexSet{presetRow});
        target->insertPresets({preset}, std::clamp(destination, 0, int(target->presets().size())));
    }
    // The row dragged stays the one selected, in its new place.
    manager_.setSelectedObjects({moved});
    Q_EMIT itemMoved();
    return true;
}

void PresetGroupsModel::managerDidChangeGroups(const halvex::LibraryListEdition& edition)
{
    const auto kind = edition.kind();
    // A selection edition leaves the rows as they are; going on would end in a needless model
    // reset.
    if (kind == halvex::LibraryListEdition::Kind::selection)
        return;
    const QList<PresetGroupPtr>& groups = manager_.groups();
    if (kind == halvex::LibraryListEdition::Kind::insertion) {
        // Each new row is read from the library's final list, so lower rows must go in first. An
        // index out of range ends the loop and leaves the rest to the comparison below.
        for (int row : edition.indexes().toList()) {
            if (row > shadow_.size() || row >= groups.size())
                break;
            beginInsertRows({}, row, row);
            shadow_.insert(row, {groups.at(row), groups.at(row)->presets()});
            endInsertRows();
        }
    } else if (kind == halvex::LibraryListEdition::Kind::removal) {
        const QList<int> rows = edition.indexes().toList();
        // Goes from the last index to the first so that the remaining ones stay right: for 1 and
        // 3, removing 1 first would move the row meant by 3 to 2.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            if (*it >= shadow_.size())
                continue;
            beginRemoveRows({}, *it, *it);
            shadow_.removeAt(*it);
            endRemoveRows();
        }
    }
    // Other kinds are not replayed row by row; the whole outline is reset.
    if (kind != halvex::LibraryListEdition::Kind::insertion && kind != halvex::LibraryListEdition::Kind::removal) {
        beginResetModel();
        resync();
        endResetModel();
    }
    // Anything the edition did not say is caught here: the rows end as the library stands.
    bool inStep = shadow_.size() == groups.size();
    // Only the groups and their order are compared here; the presets inside them are compared in
    // groupDidChangePresets.
    for (int row = 0; inStep && row < groups.size(); ++row)
        inStep = shadow_.at(row).group == groups.at(row);
    if (!inStep) {
        beginResetModel();
        resync();
        endResetModel();
    }
}

void PresetGroupsModel::groupDidChangePresets(const PresetGroup* changedGroup, const halvex::LibraryListEdition& edition)
{
    const int row = groupRow(changedGroup);
    // A group without a row in this outline is ignored.
    if (row < 0)
        return;
    const PresetGroupPtr group = shadow_.at(row).group;
    const QModelIndex parent = createIndex(row, 0, nullptr);
    // A reference into shadow_, so the edits below change the copy itself.
    QList<PresetItemPtr>& presets = shadow_[row].presets;
    const auto kind = edition.kind();
    if (kind == halvex::LibraryListEdition::Kind::insertion) {
        for (int child : edition.indexes().toList()) {
            if (child > presets.size() || child >= group->presets().size())
                break;
            beginInsertRows(parent, child, child);
            presets.insert(child, group->presets().at(child));
            endInsertRows();
        }
    } else if (kind == halvex::LibraryListEdition::Kind::removal) {
        const QList<int> children = edition.indexes().toList();
        // Backwards for the same reason as with the groups: a removal must not shift the indexes
        // still to come.
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            if (*it >= presets.size())
                continue;
            beginRemoveRows(parent, *it, *it);
            presets.removeAt(*it);
            endRemoveRows();
        }
    }
    // Compares the preset pointers in order, so it also catches an insertion or removal that was
    // cut short above.
    if (presets != group->presets()) {
        // Another kind of change: the group's rows are laid again.
        if (!presets.isEmpty()) {
            // Removing and inserting this group's rows, rather than resetting the model, leaves
            // the other groups alone. Both steps skip an empty list, whose last row would be -1.
            beginRemoveRows(parent, 0, int(presets.size()) - 1);
            presets.clear();
            endRemoveRows();
        }
        if (!group->presets().isEmpty()) {
            beginInsertRows(parent, 0, int(group->presets().size()) - 1);
            presets = group->presets();
            endInsertRows();
        }
    }
}

void PresetGroupsModel::objectDidChange(const halvex::EquatableObject* object, int column)
{
    // Only the one cell is announced as changed, such as the count after an entry is added. An
    // object without a row announces nothing.
    const QModelIndex index = indexOf(object, column);
    if (index.isValid())
        Q_EMIT dataChanged(index, index);
}

} // namespace corvelle
