#include "widgets/controls/DateComponentField.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace corvelle {

DateComponentField::DateComponentField(QWidget* parent)
    : QSpinBox(parent)
{
    // The value follows each text that reads; one that does not waits, as typed.
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DateComponentField::followText);
    connect(this, &QSpinBox::valueChanged, this, [this] {
        // A value set from outside shows as a number again.
        if (unreadable_ && numberOf(lineEdit()->text())) {
            unreadable_ = false;
            Q_EMIT unreadableTextChanged();
        }
    });
}

QString DateComponentField::shownText() const
{
    return lineEdit()->text();
}

void DateComponentField::discardUnreadableText()
{
    if (!unreadable_)
        return;
    unreadable_ = false;
    lineEdit()->setText(textFromValue(value()));
    Q_EMIT unreadableTextChanged();
}

std::optional<int> DateComponentField::numberOf(const QString& text) const
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    const int number = trimmed.toInt(&ok);
    if (!ok || trimmed.startsWith(QLatin1Char('+')) || number < minimum() || number > maximum())
        return std::nullopt;
    return number;
}

QValidator::State DateComponentField::validate(QString& input, int& /*pos*/) const
{
    // Every text is the user's to type; only a whole number in range is a value.
    return numberOf(input) ? QValidator::Acceptable : QValidator::Intermediate;
}

void DateComponentField::fixup(QString& /*input*/) const
{
}

QAbstractSpinBox::StepEnabled DateComponentField::stepEnabled() const
{
    return unreadable_ ? StepNone : QSpinBox::stepEnabled();
}

void DateComponentField::stepBy(int steps)
{
    if (!unreadable_)
        QSpinBox::stepBy(steps);
}

void DateComponentField::followText(const QString& text)
{
    const bool unreadable = !numberOf(text);
    if (unreadable == unreadable_ && !unreadable)
        return;
    unreadable_ = unreadable;
    Q_EMIT unreadableTextChanged();
}

void DateComponentField::keyPressEvent(QKeyEvent* event)
{
    // Return would put the number before back in place of the text.
    if (unreadable_ && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        event->ignore();
        return;
    }
    QSpinBox::keyPressEvent(event);
}

void DateComponentField::focusOutEvent(QFocusEvent* event)
{
    if (unreadable_) {
        // The text stays as typed; the spin box would put its value back in its place.
        QWidget::focusOutEvent(event);
        return;
    }
    QSpinBox::focusOutEvent(event);
}

void DateComponentField::hideEvent(QHideEvent* event)
{
    // Hidden with the other kind's fields, the text waits as typed for the field to show again.
    if (unreadable_) {
        QWidget::hideEvent(event);
        return;
    }
    QSpinBox::hideEvent(event);
}

void DateComponentField::changeEvent(QEvent* event)
{
    // A window left behind would have the spin box put its value back in place of the text.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        if (unreadable_) {
            QWidget::changeEvent(event);
            return;
        }
    }
    QSpinBox::changeEvent(event);
}

} // namespace corvelle

