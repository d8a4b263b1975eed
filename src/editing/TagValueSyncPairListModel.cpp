/*
 * Keeps the list of pairs behind the table and reports each change as rows inserted, rows removed
 * or a changed layout, so that views and their selections can follow. A drag carries row numbers
 * under a private type: mimeData packs them, draggedRows unpacks them and drops those past the
 * end, and dropMimeData hands the rest to move. Cells get their text or tag name through data, and
 * tagName is the typed way to read the latter.
 */
#include "editing/TagValueSyncPairListModel.h"

#include "platform/brisa/core/ArrayHelpers.h"
#include "widgets/lists/FileRowDragData.h"

#include <QMimeData>

#include <numeric>

namespace corvelle {

TagValueSyncPairListModel::TagValueSyncPairListModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

const QString& TagValueSyncPairListModel::rowMimeType()
{
    // The static is filled on the first call and then shared: a drag is recognised only if
    // mimeData and draggedRows use the same type.
    static const QString type = FileRowDragData::privateType(QStringLiteral("pairs-rows"));
    return type;
}

void TagValueSyncPairListModel::setPairs(const QList<halvex::TagSyncPair>& pairs)
{
    // An equal list emits no signal, so selection and scroll position stay as they are.
    if (pairs == pairs_)
        return;
    // Both steps are guarded because an empty list would announce a last row of -1. Removing and
    // inserting rows, instead of resetting the model, also emits the signals the window listens
    // to.
    if (!pairs_.isEmpty()) {
        beginRemoveRows({}, 0, int(pairs_.size()) - 1);
        pairs_.clear();
        endRemoveRows();
    }
    if (!pairs.isEmpty()) {
        beginInsertRows({}, 0, int(pairs.size()) - 1);
        pairs_ = pairs;
        endInsertRows();
    }
}

void TagValueSyncPairListModel::append(const halvex::TagSyncPair& pair)
{
    beginInsertRows({}, int(pairs_.size()), int(pairs_.size()));
    pairs_.append(pair);
    endInsertRows();
}

void TagValueSyncPairListModel::remove(const brisa::IndexSet& rows)
{
    const QList<int> positions = rows.toList();
    // Going from the back keeps the positions still to come valid: of rows 1 and 3, row 3 goes
    // first; the other way round, old row 3 would already have slid to 2.
    for (auto row = positions.crbegin(); row != positions.crend(); ++row) {
        if (*row < 0 || *row >= pairs_.size())
            continue;
        beginRemoveRows({}, *row, *row);
        pairs_.removeAt(*row);
        endRemoveRows();
    }
}

void TagValueSyncPairListModel::move(const brisa::IndexSet& rows, int destination)
{
    // Each place of this list holds the old number of the row that ends up there. With four rows,
    // moving row 0 before row 3 turns 0, 1, 2, 3 into 1, 2, 0, 3.
    QList<int> order(pairs_.size());
    std::iota(order.begin(), order.end(), 0);
    brisa::move(order, rows, destination);
    // Still ascending means that the rows were dropped where they already stood, so no layout
    // change is announced.
    if (std::is_sorted(order.cbegin(), order.cend()))
        return;
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<halvex::TagSyncPair> moved;
    for (int from : order)
        moved.append(pairs_.at(from));
    pairs_ = moved;
    QModelIndexList after;
    // A persistent index follows its pair: the place of its old row number in the list is its new
    // row. In the example above, old row 0 is found at place 2. Without this a selection would
    // stay on the row numbers and cover other pairs.
    for (const QModelIndex& index : before)
        after.append(index.isValid() ? this->index(int(order.indexOf(index.row())), index.column()) : QModelIndex());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TagValueSyncPairListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(pairs_.size());
}

int TagValueSyncPairListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

std::optional<ostrak::TagName> TagValueSyncPairListModel::tagName(const QModelIndex& index)
{
    // The middle and more columns answer this role with an empty variant, which does not convert
    // and so gives no name.
    const QVariant value = index.data(TagNameRole);
    return value.canConvert<ostrak::TagName>() ? std::optional(value.value<ostrak::TagName>()) : std::nullopt;
}

QVariant TagValueSyncPairListModel::data(const QModelIndex& index, int role) const
{
    // This also refuses a row beyond the end or an index of another model, so the access below
    // stays in range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const halvex::TagSyncPair& pair = pairs_.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (index.column()) {
        case sourceColumn:
            return pair.source.rawValue();
        case middleColumn:
            return QStringLiteral(">");
        case destinationColumn:
            return pair.destination.rawValue();
        default:
            return {};
        }
    }
    if (role == TagNameRole) {
        if (index.column() == sourceColumn)
            return QVariant::fromValue(pair.source);
        if (index.column() == destinationColumn)
            return QVariant::fromValue(pair.destination);
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.column() == middleColumn)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TagValueSyncPairListModel::flags(const QModelIndex& index) const
{
    // The invalid index stands for the table's own area, the one place that takes drops.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList TagValueSyncPairListModel::mimeTypes() const
{
    return {rowMimeType()};
}

QMimeData* TagValueSyncPairListModel::mimeData(const QModelIndexList& indexes) const
{
    brisa::IndexSet rows;
    // A selected row comes as one index per column; the set keeps its number once.
    for (const QModelIndex& index : indexes)
        rows.insert(index.row());
    return FileRowDragData::make(rowMimeType(), rows, this);
}

Qt::DropActions TagValueSyncPairListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

std::optional<brisa::IndexSet> TagValueSyncPairListModel::draggedRows(const QMimeData* data) const
{
    const std::optional<brisa::IndexSet> rows = FileRowDragData::rows(data, rowMimeType(), this);
    if (!rows)
        return std::nullopt;
    // Rows removed since the drag began are left behind; the others still move.
    brisa::IndexSet existing;
    for (int row : *rows) {
        if (row < pairs_.size())
            existing.insert(row);
    }
    if (existing.isEmpty())
        return std::nullopt;
    return existing;
}

bool TagValueSyncPairListModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                                const QModelIndex& parent) const
{
    // Between rows only: a drop onto a row comes with that row as parent.
    return action == Qt::MoveAction && !parent.isValid() && row <= pairs_.size() && draggedRows(data);
}

bool TagValueSyncPairListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                             const QModelIndex& parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // A drop on the empty area comes with row -1 and puts the rows at the end.
    if (row < 0)
        row = int(pairs_.size());
    // The check above has just found rows in this data, so the optional holds a value here.
    move(*draggedRows(data), row);
    // The rows are moved already: the view removes nothing after the drop.
    return true;
}

} // namespace corvelle
