#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QKeyEvent;
class QLineEdit;

namespace corvelle {

// Typing in a list never picks a row by its first letters: a row picked so is easily not the
// one meant, and in a list that a search narrows it could stay chosen once the search hides it.
// In a list with a search field, what is typed goes to the search field instead (focused, the
// text added at its end), so that typing narrows the list as typing in the field does. The
// filter lives as long as the list.
class ListSearchTyping : public QObject {
    Q_OBJECT

public:
    // Whether the key types text: a printable character with no modifier but Shift.
    static bool isTyping(const QKeyEvent* event);

    // Sends what is typed in `list`, and Backspace, to `searchField`.
    static void install(QAbstractItemView* list, QLineEdit* searchField);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ListSearchTyping(QAbstractItemView* list, QLineEdit* searchField);

    QPointer<QLineEdit> searchField_;
};

} // namespace corvelle
