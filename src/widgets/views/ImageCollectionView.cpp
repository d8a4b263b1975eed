/*
 * Lays out pictures as a wrapping icon grid in which only the picture itself, not the whole cell,
 * reacts to the mouse. The delegate supplies each picture's rectangle, and indexAt() uses it to
 * decide what a press or double click hits. A press stores the start point of a possible drag; the
 * release stores its end, lets QListView finish, and then filterSelectionByDragRect() narrows the
 * selection to pictures the dragged rectangle touches.
 */
#include "widgets/views/ImageCollectionView.h"

#include "widgets/views/ImageCollectionViewItem.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace corvelle {

ImageCollectionView::ImageCollectionView(QWidget* parent)
    : QListView(parent)
{
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionRectVisible(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

// Gives the width left for items as if the vertical scroll bar were already there, so the result
// need not jump when the bar appears. With a viewport of 800 and a bar 16 wide but hidden, it
// returns 784; once the bar is visible and has taken its 16 from the viewport, nothing more is
// subtracted.
int ImageCollectionView::layoutWidth() const
{
    const QScrollBar* bar = verticalScrollBar();
    const int reserved = bar->isVisible() || verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                             ? 0
                             : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar);
    return std::max(0, viewport()->width() - reserved);
}

QModelIndex ImageCollectionView::topLeftVisibleIndex() const
{
    const QAbstractItemModel* itemModel = model();
    if (!itemModel)
        return {};
    const QRect visible = viewport()->rect();
    QModelIndex choice;
    // The base version is called on purpose: the override would find nothing when the point lies
    // in a cell's margin beside its picture.
    QRect chosen;
    // Rows are laid out in order: the first candidates are the top-left ones.
    const QModelIndex first = QListView::indexAt(QPoint(1, 1));
    // Starts one row before the hit, or at row 0 when the point hits no cell.
    for (int row = std::max(0, first.isValid() ? first.row() - 1 : 0); row < itemModel->rowCount(rootIndex()); ++row) {
        const QModelIndex index = itemModel->index(row, modelColumn(), rootIndex());
        const QRect frame = visualRect(index);
        if (frame.top() > visible.bottom())
            break;
        const QRect seen = frame.intersected(visible);
        // A cell cut by the edge counts when more than 40% of its area shows: of a 100 by 100
        // cell, 50 visible pixel rows are enough, 40 are not.
        const bool inSight = visible.contains(frame)
                             || (!seen.isEmpty() && double(seen.width()) * seen.height() > 0.4 * frame.width() * frame.height());
        if (!inSight)
            continue;
        if (!choice.isValid() || (frame.x() <= chosen.x() && frame.y() <= chosen.y())) {
            choice = index;
            chosen = frame;
        }
    }
    return choice;
}

ImageCollectionViewItem* ImageCollectionView::imageItem() const
{
    return qobject_cast<ImageCollectionViewItem*>(itemDelegate());
}

// Without an ImageCollectionViewItem as delegate there is no picture rectangle to test, so no
// point hits anything.
QModelIndex ImageCollectionView::indexAt(const QPoint& point) const
{
    const QModelIndex index = QListView::indexAt(point);
    const ImageCollectionViewItem* item = imageItem();
    if (!index.isValid() || !item)
        return {};
    const std::optional<QRect> picture = item->imageRect(index, visualRect(index));
    return picture && picture->contains(point) ? index : QModelIndex();
}

// Adds the clicked row and the rows between it and the selection, keeping what was selected. A row
// before the first fills up to the first: {3, 5} with 1 gives 1, 2, 3, 5. Any other row fills
// between itself and the last: {3, 5} with 8 gives 3, 5, 6, 7, 8, and {3, 6} with 4 gives 3, 4, 5,
// 6.
QList<int> ImageCollectionView::shiftSelection(const QList<int>& selected, int row)
{
    QList<int> rows = selected;
    rows << row;
    if (!selected.isEmpty()) {
        const int first = *std::min_element(selected.begin(), selected.end());
        const int last = *std::max_element(selected.begin(), selected.end());
        const int from = row < first ? row : std::min(row, last);
        const int to = row < first ? first : std::max(row, last);
        for (int r = from; r <= to; ++r)
            rows << r;
    }
    // The clicked row and the ends of the range are usually in the list twice, so sort and drop
    // the repeats.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ImageCollectionView::mousePressEvent(QMouseEvent* event)
{
    dragSelectionStartPoint_ = event->position().toPoint();
    const QModelIndex index = indexAt(dragSelectionStartPoint_);
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier) && index.isValid() && model()) {
        QList<int> selected;
        for (const QModelIndex& chosen : selectionModel()->selectedIndexes())
            selected << chosen.row();
        QItemSelection selection;
        for (int row : shiftSelection(selected, index.row())) {
            const QModelIndex item = model()->index(row, modelColumn(), rootIndex());
            selection.select(item, item);
        }
        // NoUpdate moves the current item without touching the selection, which the next call then
        // replaces in one step.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    QListView::mousePressEvent(event);
}

void ImageCollectionView::mouseReleaseEvent(QMouseEvent* event)
{
    dragSelectionEndPoint_ = event->position().toPoint();
    // The base class goes first, so that the filter works on the selection it leaves behind.
    QListView::mouseReleaseEvent(event);
    filterSelectionByDragRect();
}

void ImageCollectionView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        Q_EMIT imageDoubleClicked(index);
    // Accepted even off a picture, and QListView is not called, so its own doubleClicked signal is
    // not emitted.
    event->accept();
}

void ImageCollectionView::filterSelectionByDragRect()
{
    const QPointF moved = dragSelectionEndPoint_ - dragSelectionStartPoint_;
    // A movement this short counts as a click, whose selection is left alone.
    if (std::hypot(moved.x(), moved.y()) <= dragSelectionThreshold || !selectionModel())
        return;
    // normalized() swaps the corners of a drag made upwards or to the left, which would otherwise
    // have a negative size.
    const QRect band = QRect(dragSelectionStartPoint_, dragSelectionEndPoint_).normalized();
    const ImageCollectionViewItem* item = imageItem();
    const QRect visible = viewport()->rect();
    QItemSelection kept;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        const QRect itemRect = visualRect(index);
        // Items scrolled out of the viewport are dropped from the selection, and without the
        // delegate all of them are.
        if (!item || !itemRect.intersects(visible))
            continue;
        const std::optional<QRect> picture = item->imageRect(index, itemRect);
        if (picture && picture->intersects(band))
            kept.select(index, index);
    }
    if (kept != selectionModel()->selection())
        selectionModel()->select(kept, QItemSelectionModel::ClearAndSelect);
}

} // namespace corvelle
