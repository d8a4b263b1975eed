#include "widgets/views/FileTableView.h"

namespace corvelle {

FileTableView::FileTableView(QWidget* parent)
    : QTableView(parent)
{
}

QModelIndex FileTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // The table goes to the first or last row with Ctrl; the selection follows the key's own
    // modifiers, which the view reads apart.
    if (cursorAction == MoveHome || cursorAction == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(cursorAction, modifiers);
}

} // namespace corvelle
