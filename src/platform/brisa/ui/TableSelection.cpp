/*
 * Turns row numbers, counted as the view shows them, into model indexes and makes them the view's
 * selection. The single-row call is a list of one; both collect the indexes from the top down to
 * the largest wanted row and then select in one step. A tree is walked by its visible rows, other
 * views by the rows under their root index.
 */
#include "platform/brisa/ui/TableSelection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>

namespace brisa {

namespace {

// The index of each shown row, from the top, as far as `lastRow`.
QList<QModelIndex> rowIndexes(QAbstractItemView* view, int lastRow)
{
    QList<QModelIndex> indexes;
    const QAbstractItemModel* model = view->model();
    if (!model || lastRow < 0)
        return indexes;
    if (auto* tree = qobject_cast<QTreeView*>(view)) {
        QModelIndex index = model->index(0, 0, tree->rootIndex());
        // Stops after lastRow + 1 indexes: for lastRow 2 it collects rows 0, 1 and 2, or fewer
        // when the visible rows end sooner.
        while (index.isValid() && indexes.size() <= lastRow) {
            indexes.append(index);
            index = tree->indexBelow(index);
        }
        return indexes;
    }
    const int count = std::min(model->rowCount(view->rootIndex()), lastRow + 1);
    for (int row = 0; row < count; ++row)
        indexes.append(model->index(row, 0, view->rootIndex()));
    return indexes;
}

} // namespace

void TableSelection::selectOnlyRow(QAbstractItemView* view, int row)
{
    selectOnlyRows(view, {row});
}

void TableSelection::selectOnlyRows(QAbstractItemView* view, const QList<int>& rows)
{
    if (!view || !view->selectionModel())
        return;
    // An empty list gives -1, for which no index is collected, so the selection ends up cleared.
    const int lastRow = rows.isEmpty() ? -1 : *std::max_element(rows.begin(), rows.end());
    const QList<QModelIndex> indexes = rowIndexes(view, lastRow);
    QItemSelection selection;
    QModelIndex first;
    // Sorted so that `first` is the topmost valid row whatever order was given: {5, 2, -1} makes
    // row 2 the current one.
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    for (int row : std::as_const(sorted)) {
        if (row < 0 || row >= indexes.size())
            continue;
        const QModelIndex index = indexes.at(row);
        selection.select(index, index);
        if (!first.isValid())
            first = index;
    }
    QItemSelectionModel* selectionModel = view->selectionModel();
    selectionModel->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The keyboard goes on from the first selected row.
    if (first.isValid())
        selectionModel->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
}

} // namespace brisa
