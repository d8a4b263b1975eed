#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace corvelle {

// Return (or Enter) in a field that acts on it itself (a search that picks its first result,
// a field that adds its text to a list) does that and nothing more: the key does not go on to
// the sheet's default button, which would end the sheet. Return anywhere else still does.
// The field keeps its own handling of the key (returnPressed, editingFinished).
class FieldReturnKey : public QObject {
    Q_OBJECT

public:
    // Watches `sheet` for the key coming back from `fields`; made a child of the sheet.
    static FieldReturnKey* keepSheetOpen(QWidget* sheet, const QList<QWidget*>& fields);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FieldReturnKey(QWidget* sheet, const QList<QWidget*>& fields);

    QList<QPointer<QWidget>> fields_;
};

} // namespace corvelle
