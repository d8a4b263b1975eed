/*
 * A filter on the list sees key presses before the view does and hands printable keys and plain
 * Backspace to the search field. Other keys, such as the arrows, go on to the list.
 */
#include "widgets/controls/ListSearchTyping.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace corvelle {

ListSearchTyping::ListSearchTyping(QAbstractItemView* list, QLineEdit* searchField)
    : QObject(list), searchField_(searchField)
{
}

bool ListSearchTyping::isTyping(const QKeyEvent* event)
{
    // Digits from the keypad carry KeypadModifier and must still count as typing. Space is
    // printable, so it goes to the search too.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return modifiers == Qt::NoModifier && !event->text().isEmpty() && event->text().at(0).isPrint();
}

void ListSearchTyping::install(QAbstractItemView* list, QLineEdit* searchField)
{
    if (list && searchField)
        list->installEventFilter(new ListSearchTyping(list, searchField));
}

bool ListSearchTyping::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !searchField_)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool erases = key->key() == Qt::Key_Backspace && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!isTyping(key) && !erases)
        return QObject::eventFilter(watched, event);
    if (!searchField_->hasFocus()) {
        searchField_->setFocus(Qt::OtherFocusReason);
        // A selection left in the field would be replaced by the typed character; the text is to
        // grow instead.
        searchField_->deselect();
        searchField_->end(false);
    }
    QCoreApplication::sendEvent(searchField_, key);
    return true;
}

} // namespace corvelle
