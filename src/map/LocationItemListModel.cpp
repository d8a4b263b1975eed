/*
 * Shows the manager's items as list rows without keeping a copy: each call reads manager_.items()
 * afresh, so a row is simply a position in that list at that moment. Changes arrive by two
 * signals: a change of the library resets the whole model, a change inside one item refreshes its
 * row. Renames and drops go the other way, first into the item or the manager and then through
 * save(). Dragged rows are checked against the current list before they are moved.
 */
#include "map/LocationItemListModel.h"

#include "engine/halvex/kit/LibraryError.h"
#include "engine/halvex/libraries/LocationItemSignals.h"
#include "widgets/LibraryErrorText.h"
#include "widgets/lists/FileRowDragData.h"
#include "widgets/TextLocalizer.h"

#include <QMimeData>

namespace corvelle {

using halvex::LocationItem;
using halvex::LocationItemPtr;
using halvex::LocationManager;

QString LocationItemListModel::rowMimeType()
{
    // Made on the first call and reused, so that mimeData() and draggedRows() compare the same
    // string.
    static const QString type = FileRowDragData::privateType(QStringLiteral("location-rows"));
    return type;
}

LocationItemListModel::LocationItemListModel(LocationManager& manager, QObject* parent)
    : QAbstractListModel(parent), manager_(manager)
{
    connect(&manager_, &LocationManager::itemsChanged, this, &LocationItemListModel::libraryDidChange);
    // The signal names the item by address, so its row has to be looked up; an item that is not in
    // this list matches no row and nothing is emitted.
    connect(&halvex::LocationItemSignals::shared(), &halvex::LocationItemSignals::infoChanged, this,
            [this](const LocationItem* item) {
                for (int i = 0; i < manager_.items().size(); ++i) {
                    if (manager_.items()[i].get() == item) {
                        const QModelIndex changed = index(i);
                        Q_EMIT dataChanged(changed, changed);
                    }
                }
            });
}

void LocationItemListModel::libraryDidChange(const halvex::LibraryListEdition& edition)
{
    // A change of the selected item leaves the rows as they are.
    if (edition.kind() == LocationManager::ItemEdition::Kind::selection)
        return;
    // Nothing stands between the two calls because the rows live in the manager. The reset only
    // makes the views read everything again, and it invalidates the indexes they held.
    beginResetModel();
    endResetModel();
}

LocationItemPtr LocationItemListModel::item(int row) const
{
    // An invalid index has row -1, so data() and setData() get null here and need no check of
    // their own.
    if (row < 0 || row >= manager_.items().size())
        return nullptr;
    return manager_.items()[row];
}

int LocationItemListModel::row(const LocationItemPtr& item) const
{
    for (int i = 0; i < manager_.items().size(); ++i) {
        if (manager_.items()[i] == item)
            return i;
    }
    return -1;
}

bool LocationItemListModel::save()
{
    try {
        manager_.save();
    } catch (const halvex::LibraryError& error) {
        // The callback is optional; without one, the returned false is the only sign of the
        // failure.
        if (onSaveFailure)
            onSaveFailure(libraryErrorText(error));
        return false;
    }
    return true;
}

int LocationItemListModel::rowCount(const QModelIndex& parent) const
{
    // A row has no children; only the invisible root has the items below it.
    return parent.isValid() ? 0 : int(manager_.items().size());
}

QVariant LocationItemListModel::data(const QModelIndex& index, int role) const
{
    const LocationItemPtr item = this->item(index.row());
    if (!item || index.parent().isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return item->name().trimmed().isEmpty() ? localizedString(QStringLiteral("LocationItemUntitled"))
                                                : item->name();
    case Qt::EditRole:
        // The raw name, blank or not: an editor opened on the untitled text could store that text
        // as the name.
        return item->name();
    case Qt::ToolTipRole:
        return item->location().textLocation().formattedAddress();
    default:
        return {};
    }
}

bool LocationItemListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const LocationItemPtr item = this->item(index.row());
    if (!item || role != Qt::EditRole)
        return false;
    const QString name = value.toString();
    // Closing the editor without a change counts as success but does not write the library.
    if (name == item->name())
        return true;
    // A blank name is kept: the item then shows as untitled.
    item->setName(name);
    save();
    return true;
}

Qt::ItemFlags LocationItemListModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the space around the rows. Only it accepts drops; the rows
    // themselves lack that flag.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled;
}

QStringList LocationItemListModel::mimeTypes() const
{
    return {rowMimeType()};
}

QMimeData* LocationItemListModel::mimeData(const QModelIndexList& indexes) const
{
    brisa::IndexSet rows;
    for (const QModelIndex& index : indexes)
        rows.insert(index.row());
    return FileRowDragData::make(rowMimeType(), rows, this);
}

Qt::DropActions LocationItemListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

std::optional<brisa::IndexSet> LocationItemListModel::draggedRows(const QMimeData* data) const
{
    const std::optional<brisa::IndexSet> rows = FileRowDragData::rows(data, rowMimeType(), this);
    if (!rows || rows->isEmpty())
        return std::nullopt;
    // One row past the end rejects the whole drag: with 5 items, the rows 1 and 5 give none, not
    // just row 1.
    for (int row : *rows) {
        if (row >= manager_.items().size())
            return std::nullopt;
    }
    return rows;
}

bool LocationItemListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                            const QModelIndex& parent) const
{
    // Between rows only: a drop onto a row comes with that row as parent.
    return action == Qt::MoveAction && !parent.isValid() && row <= manager_.items().size() && draggedRows(data);
}

bool LocationItemListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                         const QModelIndex& parent)
{
    // Besides refusing bad drops, this check ensures that draggedRows() has a value when it is
    // dereferenced below.
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // Qt passes -1 for a drop on the empty area, which then means the end: with 4 items, -1
    // becomes 4.
    if (row < 0)
        row = int(manager_.items().size());
    manager_.moveItems(*draggedRows(data), row);
    save();
    // The rows are moved already: the view removes nothing after the drop (no removeRows()).
    return true;
}

} // namespace corvelle
