/*
 * An event filter on the sheet swallows Return and Enter while one of the listed fields has the
 * focus, and lets other events through. It relies on Qt passing a key press that the focus widget
 * ignored up to its parents.
 */
#include "widgets/controls/FieldReturnKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace corvelle {

FieldReturnKey::FieldReturnKey(QWidget* sheet, const QList<QWidget*>& fields)
    : QObject(sheet)
{
    // Held as QPointer, so a field destroyed before the sheet reads as null and is skipped in the
    // filter.
    for (QWidget* field : fields)
        fields_ << field;
    sheet->installEventFilter(this);
}

FieldReturnKey* FieldReturnKey::keepSheetOpen(QWidget* sheet, const QList<QWidget*>& fields)
{
    return sheet ? new FieldReturnKey(sheet, fields) : nullptr;
}

bool FieldReturnKey::eventFilter(QObject* watched, QEvent* event)
{
    // The field has had the key and passed it on: it stops here, before the default button.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QWidget* focus = QApplication::focusWidget();
            for (const QPointer<QWidget>& field : std::as_const(fields_)) {
                if (field && field == focus) {
                    event->accept();
                    return true;
                }
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvelle
