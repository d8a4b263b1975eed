#include "widgets/controls/DateComponentField.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace corvelle {

DateComponentField::DateComponentField(QWidget* parent)
    : UnreadableTextSpinBox(parent)
{
    // The value follows each text that reads; one that does not waits, as typed.
    setKeyboardTracking(true);
    connect(lineEdit(), &QLineEdit::textEdited, this, &DateComponentField::followText);
    connect(this, &QSpinBox::valueChanged, this, [this] {
        // A value set from outside shows as a number again.
        if (unreadable_ && numberOf(lineEdit()->text())) {
            unreadable_ = false;
            announceUnreadableText();
        }
    });
}

void DateComponentField::showValueText()
{
    lineEdit()->setText(textFromValue(value()));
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

void DateComponentField::followText(const QString& text)
{
    const bool unreadable = !numberOf(text);
    if (unreadable == unreadable_ && !unreadable)
        return;
    unreadable_ = unreadable;
    announceUnreadableText();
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

} // namespace corvelle
