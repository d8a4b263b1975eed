#pragma once

#include <QAbstractSpinBox>
#include <QEvent>
#include <QLineEdit>

namespace corvelle {

// What the typed fields of dates share: a text the field cannot read (a letter among the
// digits, a number out of its range, a day the month has not) is never traded for another
// value. It stays as typed, the value stays the one before, and hasUnreadableText() says so
// until the text reads again. Meanwhile nothing the spin box does on its own puts its value
// back in place of the text: neither leaving the field, nor leaving the window, nor hiding it,
// nor stepping.
//
// `Field` is the field itself, which declares the signal unreadableTextChanged() (a template
// cannot); `SpinBox` is the Qt spin box it extends.
template <class Field, class SpinBox>
class UnreadableTextSpinBox : public SpinBox {
public:
    using SpinBox::SpinBox;

    bool hasUnreadableText() const { return unreadable_; }
    // The text shown, as the user typed it.
    QString shownText() const { return this->lineEdit()->text(); }

    // Gives up a text that cannot be read: the field shows its value again.
    void discardUnreadableText()
    {
        if (!unreadable_)
            return;
        unreadable_ = false;
        showValueText();
        announceUnreadableText();
    }

    void fixup(QString& input) const override
    {
        if (!unreadable_)
            SpinBox::fixup(input);
    }

    void stepBy(int steps) override
    {
        if (!unreadable_)
            SpinBox::stepBy(steps);
    }

protected:
    // How the field is being left, for settleTyping().
    enum class Leaving { focus, window };

    // Shows the value as text in place of the text typed.
    virtual void showValueText() = 0;
    // Ends what is being typed before the spin box reacts to the field being left; the text
    // may come to be unreadable there. Nothing by default.
    virtual void settleTyping(Leaving how) { Q_UNUSED(how); }

    void announceUnreadableText() { Q_EMIT static_cast<Field*>(this)->unreadableTextChanged(); }

    QAbstractSpinBox::StepEnabled stepEnabled() const override
    {
        return unreadable_ ? QAbstractSpinBox::StepNone : SpinBox::stepEnabled();
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        settleTyping(Leaving::focus);
        if (unreadable_) {
            // The text stays as typed; the spin box would put its value back in its place.
            QWidget::focusOutEvent(event);
            return;
        }
        SpinBox::focusOutEvent(event);
    }

    void changeEvent(QEvent* event) override
    {
        // A window left behind would have the spin box put its value back in place of the text.
        if (event->type() == QEvent::ActivationChange && !this->isActiveWindow()) {
            settleTyping(Leaving::window);
            if (unreadable_) {
                QWidget::changeEvent(event);
                return;
            }
        }
        SpinBox::changeEvent(event);
    }

    void hideEvent(QHideEvent* event) override
    {
        // Hidden with the fields around it, the text waits as typed for the field to show again.
        if (unreadable_) {
            QWidget::hideEvent(event);
            return;
        }
        SpinBox::hideEvent(event);
    }

    // The text shown cannot be read; the value is the one before it.
    bool unreadable_ = false;
};

} // namespace corvelle
