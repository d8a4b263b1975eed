#pragma once

#include "widgets/controls/UnreadableTextSpinBox.h"

#include <QDateTimeEdit>

#include <optional>

namespace corvelle {

// A date and time field that takes what is typed or pasted as it reads. QDateTimeEdit jumps
// between sections on its own while the user types, so that a whole date typed from the start
// ("2022-01-02 03:04:05") lands in the wrong sections. Here, with a numeric display format
// ("yyyy-MM-dd HH:mm:ss" and its parts), a digit goes into the section under the cursor, the
// next section is reached when the section is full or a separator is typed, and the value is
// taken as soon as it is a date; a value that is no date yet (31 February, minute 75) waits
// for the next sections, and is kept as typed, unread, when editing ends as no date. Typing over
// the whole text starts a text of its own, taken once it reads as a date. A pasted or dropped
// text with a number for each section ("2022:01:02 03:04:05", "2022-1-2T3:4:5") is that date.
// Other formats, the arrows and the stepping keys behave as in QDateTimeEdit.
//
// A text that cannot be read as a date (a letter typed among the digits, a text pasted that is
// no date) is never traded for another value: it stays as typed, the value stays the one before,
// and hasUnreadableText() says so until the text reads as a date again. Meanwhile the field is
// plain text, typed over as the sections are: Return and the stepping keys do nothing, Escape
// goes to the window.
class DateTimeTextPicker : public UnreadableTextSpinBox<DateTimeTextPicker, QDateTimeEdit> {
    Q_OBJECT
    Q_PROPERTY(bool hasUnreadableText READ hasUnreadableText)

public:
    explicit DateTimeTextPicker(QWidget* parent = nullptr);

    // A date as this field reads it: its value in the display format.
    QString exampleText() const;
    // Ends the typing in progress as leaving the field does: the text becomes the value when it
    // is a date as it stands, or stays as typed, unread. A host calls it before it reads the value.
    Q_INVOKABLE void endTyping();

    // Shows dates in `format`. A format of times alone holds QDateTimeEdit to the day it showed
    // then, and it keeps that limit under the next format: the limit goes, so that a date set
    // later, any day, is not brought to that day's midnight.
    void setFormatForAnyDate(const QString& format);

    // The date and time that a text gives with one number per section of the display format;
    // none when the format is not numeric, the count differs or a number is out of its range.
    std::optional<QDateTime> dateTimeFromNumbers(const QString& text) const;

    QValidator::State validate(QString& input, int& pos) const override;
    void stepBy(int steps) override;

Q_SIGNALS:
    // The text came to be unreadable, was changed while unreadable, or reads again.
    void unreadableTextChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showValueText() override;
    void settleTyping(Leaving how) override;

private:
    struct Section {
        qsizetype start;
        qsizetype width;
        QChar letter; // y, M, d, H, m or s
    };

    // The sections of a numeric display format, each at a fixed place; empty for any other, and,
    // when they must be placed in the text shown, for a text of another length.
    QList<Section> sections(bool placedInText) const;
    int sectionAtCursor(const QList<Section>& sections) const;
    void typeDigit(const QList<Section>& sections, QChar digit);
    void showTyped(const QString& text, int cursor);
    void endSection(const QList<Section>& sections);
    // Takes the text shown as the value when it is a date as it stands.
    void takeShownText(const QList<Section>& sections);
    // Ends the typing in progress: the text shown becomes the value, or is kept unread.
    void finishTyping();
    // The date of a text laid out exactly as the numeric display format places its sections.
    std::optional<QDateTime> dateTimeAsPlaced(const QString& text) const;
    std::optional<QDateTime> dateTimeFromValues(const QList<Section>& sections, const QList<int>& values) const;
    bool wholeTextSelected() const;
    // A year section left with fewer digits than a year has: the text stays as typed, unread.
    bool keepShortYear(const QList<Section>& sections);
    // Shows `text` as typed, not a date, the cursor at `cursor`.
    void keepUnreadable(const QString& text, int cursor);
    // While unreadable: the key edits the text as plain text.
    void editUnreadable(QKeyEvent* event);
    // Takes the text as the value when it reads as a date: exactly as the display format places
    // it, or, with `loosely`, with one number for each section.
    bool readUnreadable(bool loosely);

    int typingSection_ = -1;
    QString typed_;
    // Where typing left the cursor; typing elsewhere starts the section again.
    int typingCursor_ = -1;
    // The text shown is not the value yet.
    bool pending_ = false;
};

} // namespace corvelle
