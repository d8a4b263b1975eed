#pragma once

#include <QTableView>

namespace corvelle {

// The table of files: one file a row, selected whole. Home and End go to the first and last file
// (with Shift, widening the selection to it), as in the grid of the same files; a table's own
// Home and End would only move across the columns of the current row.
class FileTableView : public QTableView {
    Q_OBJECT

public:
    explicit FileTableView(QWidget* parent = nullptr);

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};

} // namespace corvelle
