/*
 * Presents the result of a place search to Qt views as a flat list whose rows come either from the
 * found places or from one placeholder text. Both ways of changing the result go through
 * replace(), which swaps the places and the searched flag inside one model reset. rowCount(),
 * data() and flags() each ask showsEmptyRow(), so they agree on whether row 0 is the placeholder.
 */
#include "widgets/lists/PlaceListModel.h"

namespace corvelle {

PlaceListModel::PlaceListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void PlaceListModel::setEmptyText(const QString& text)
{
    if (text == emptyText_)
        return;
    const bool shown = showsEmptyRow();
    if (shown)
        beginRemoveRows({}, 0, 0);
    emptyText_ = text;
    if (shown)
        endRemoveRows();
    if (showsEmptyRow()) {
        beginInsertRows({}, 0, 0);
        endInsertRows();
    }
}

void PlaceListModel::setPlaces(const QList<halvex::Location>& places)
{
    replace(places, true);
}

void PlaceListModel::clear()
{
    replace({}, false);
}

void PlaceListModel::replace(const QList<halvex::Location>& places, bool searched)
{
    beginResetModel();
    places_ = places;
    searched_ = searched;
    endResetModel();
}

std::optional<halvex::Location> PlaceListModel::place(int row) const
{
    // The placeholder row needs no case of its own: places_ is empty while it shows, so even row 0
    // fails the upper bound.
    if (row < 0 || row >= places_.size())
        return std::nullopt;
    return places_.at(row);
}

int PlaceListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return showsEmptyRow() ? 1 : int(places_.size());
}

QVariant PlaceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return {};
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (showsEmptyRow())
        return role == Qt::DisplayRole ? QVariant(emptyText_) : QVariant();
    // In range here: checkIndex() held the row below rowCount(), which equals places_.size() when
    // the placeholder is not showing.
    return places_.at(index.row()).textLocation().formattedAddress();
}

Qt::ItemFlags PlaceListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid) || showsEmptyRow())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

} // namespace corvelle
