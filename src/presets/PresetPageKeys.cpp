/*
 * Lets the user move through a page's list while typing in its search field. An event filter on
 * the field passes key presses to forward, which takes the up and down arrows and leaves the rest
 * to the field. ListSearchTyping covers the other direction, from list to field.
 */
#include "presets/PresetPageKeys.h"

#include "widgets/controls/ListSearchTyping.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace corvelle {

PresetPageKeys::PresetPageKeys(QAbstractItemView* list, QObject* parent) : QObject(parent), list_(list) {}

void PresetPageKeys::tie(QAbstractItemView* list, QLineEdit* searchField, QObject* page)
{
    // The page owns the filter, so the filter goes when the page does.
    searchField->installEventFilter(new PresetPageKeys(list, page));
    ListSearchTyping::install(list, searchField);
}

bool PresetPageKeys::forward(QAbstractItemView* list, QKeyEvent* event)
{
    if (!list || !list->model() || (event->key() != Qt::Key_Up && event->key() != Qt::Key_Down))
        return false;
    const int count = list->model()->rowCount();
    // An empty list still consumes the arrow, so it does not reach the field.
    if (count == 0)
        return true;
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    int row = selected.isEmpty() ? -1 : selected.first().row();
    // With five rows, Down goes from 4 to 4 and Up from 0 to 0. With no selection row is -1, and
    // either key gives 0.
    row = event->key() == Qt::Key_Up ? std::max(0, row - 1) : std::min(count - 1, row + 1);
    const QModelIndex index = list->model()->index(row, 0);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list->scrollTo(index);
    return true;
}

void PresetPageKeys::centreSelection(QAbstractItemView* list)
{
    // A list just refilled lays out its rows on the next turn of the event loop.
    QTimer::singleShot(0, list, [list] {
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        if (!selected.isEmpty())
            list->scrollTo(selected.first(), QAbstractItemView::PositionAtCenter);
    });
}

bool PresetPageKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && forward(list_, static_cast<QKeyEvent*>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace corvelle
