#pragma once

#include "widgets/controls/UnreadableTextSpinBox.h"

#include <QSpinBox>

#include <optional>

namespace corvelle {

// A whole-number field for one date component (a day, a month, a shift in hours). A text it
// cannot read as a whole number in its range (13 for a month, "June", nothing at all) is never
// traded for another number: it stays as typed, the value stays the one before, and
// hasUnreadableText() says so until the text reads again. Nothing brings a number into range.
class DateComponentField : public UnreadableTextSpinBox<DateComponentField, QSpinBox> {
    Q_OBJECT
    Q_PROPERTY(bool hasUnreadableText READ hasUnreadableText)

public:
    explicit DateComponentField(QWidget* parent = nullptr);

    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

Q_SIGNALS:
    // The text came to be unreadable, was changed while unreadable, or reads again.
    void unreadableTextChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showValueText() override;

private:
    // The number a text stands for, when it is a whole number in the field's range.
    std::optional<int> numberOf(const QString& text) const;
    void followText(const QString& text);
};

} // namespace corvelle
