#include "widgets/controls/DateTimeTextPicker.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>

namespace corvelle {

namespace {

int widthOf(QChar letter)
{
    switch (letter.unicode()) {
    case 'y':
        return 4;
    case 'M':
    case 'd':
    case 'H':
    case 'm':
    case 's':
        return 2;
    default:
        return 0;
    }
}

} // namespace

DateTimeTextPicker::DateTimeTextPicker(QWidget* parent)
    : UnreadableTextSpinBox(parent)
{
}

void DateTimeTextPicker::setFormatForAnyDate(const QString& format)
{
    setDisplayFormat(format);
    clearMinimumDateTime();
    clearMaximumDateTime();
}

QList<DateTimeTextPicker::Section> DateTimeTextPicker::sections(bool placedInText) const
{
    const QString format = displayFormat();
    QList<Section> found;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\''))
            return {};
        if (!c.isLetter()) {
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (widthOf(c) == 0 || run != widthOf(c))
            return {};
        found.append({i, run, c});
        i += run;
    }
    // Each section keeps its place only while the text is as long as the format.
    if (placedInText && lineEdit()->text().size() != format.size())
        return {};
    return found;
}

int DateTimeTextPicker::sectionAtCursor(const QList<Section>& sections) const
{
    const QLineEdit* edit = lineEdit();
    const qsizetype position = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    for (int i = 0; i < sections.size(); ++i) {
        const Section& section = sections.at(i);
        if (position <= section.start + section.width)
            return i;
    }
    return int(sections.size()) - 1;
}

std::optional<QDateTime> DateTimeTextPicker::dateTimeFromValues(const QList<Section>& sections, const QList<int>& values) const
{
    const QDateTime current = dateTime();
    int year = current.date().year(), month = current.date().month(), day = current.date().day();
    int hour = current.time().hour(), minute = current.time().minute(), second = current.time().second();
    for (int i = 0; i < sections.size(); ++i) {
        switch (sections.at(i).letter.unicode()) {
        case 'y':
            year = values.at(i);
            break;
        case 'M':
            month = values.at(i);
            break;
        case 'd':
            day = values.at(i);
            break;
        case 'H':
            hour = values.at(i);
            break;
        case 'm':
            minute = values.at(i);
            break;
        default:
            second = values.at(i);
            break;
        }
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    QDateTime result = current;
    result.setDate(date);
    result.setTime(time);
    if (!result.isValid() || result < minimumDateTime() || result > maximumDateTime())
        return std::nullopt;
    return result;
}

std::optional<QDateTime> DateTimeTextPicker::dateTimeFromNumbers(const QString& text) const
{
    const QList<Section> parts = sections(false);
    if (parts.isEmpty())
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QList<int> values;
    for (auto match = number.globalMatch(text); match.hasNext();) {
        const QString digits = match.next().captured();
        bool ok = false;
        values.append(digits.toInt(&ok));
        // A year is written whole: 87 or 198 is no year this field can tell.
        if (!ok || (values.size() <= parts.size() && parts.at(values.size() - 1).letter == QLatin1Char('y')
                    && digits.size() != 4))
            return std::nullopt;
    }
    if (values.size() != parts.size())
        return std::nullopt;
    return dateTimeFromValues(parts, values);
}

std::optional<QDateTime> DateTimeTextPicker::dateTimeAsPlaced(const QString& text) const
{
    const QString format = displayFormat();
    const QList<Section> parts = sections(false);
    if (parts.isEmpty() || text.size() != format.size())
        return std::nullopt;
    QList<int> values;
    qsizetype at = 0;
    for (const Section& section : parts) {
        // Between the sections, the format's own characters.
        if (QStringView(text).mid(at, section.start - at) != QStringView(format).mid(at, section.start - at))
            return std::nullopt;
        const QString digits = text.mid(section.start, section.width);
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return std::nullopt;
        values.append(digits.toInt());
        at = section.start + section.width;
    }
    if (QStringView(text).mid(at) != QStringView(format).mid(at))
        return std::nullopt;
    return dateTimeFromValues(parts, values);
}

QString DateTimeTextPicker::exampleText() const
{
    return textFromDateTime(dateTime());
}

void DateTimeTextPicker::showValueText()
{
    showTyped(textFromDateTime(dateTime()), 0);
}

QValidator::State DateTimeTextPicker::validate(QString& input, int& pos) const
{
    // A text that is no date is the user's until it reads as one; nothing corrects it.
    if (unreadable_)
        return QValidator::Intermediate;
    // The field's own reading corrects a day past the month's end to its last day: that is
    // another date than the one typed, so the text is kept as typed and read by its numbers.
    const QString typed = input;
    const int typedPos = pos;
    QValidator::State state = QDateTimeEdit::validate(input, pos);
    if (input != typed) {
        input = typed;
        pos = typedPos;
        state = QValidator::Intermediate;
    }
    if (state == QValidator::Acceptable)
        return state;
    // A whole date pasted, or typed here and not taken yet: its numbers, each in its range.
    if (const auto date = dateTimeFromNumbers(input)) {
        input = textFromDateTime(*date);
        pos = int(std::min<qsizetype>(pos, input.size()));
        return QValidator::Acceptable;
    }
    return state;
}

void DateTimeTextPicker::stepBy(int steps)
{
    if (!unreadable_)
        finishTyping();
    UnreadableTextSpinBox::stepBy(steps);
}

void DateTimeTextPicker::keyPressEvent(QKeyEvent* event)
{
    const QList<Section> parts = isReadOnly() ? QList<Section>() : sections(true);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    if (unreadable_) {
        editUnreadable(event);
        return;
    }
    if (modifiers == Qt::NoModifier && text.size() == 1 && text.at(0).isPrint() && !isReadOnly()
        && wholeTextSelected()) {
        // Typed over the whole text: the text typed is the user's, read once it is a whole date.
        typingSection_ = -1;
        typed_.clear();
        typingCursor_ = -1;
        pending_ = false;
        keepUnreadable(text, 1);
        event->accept();
        return;
    }
    if (!parts.isEmpty() && modifiers == Qt::NoModifier && text.size() == 1 && text.at(0).isPrint()) {
        const QChar c = text.at(0);
        if (c.isDigit() && c.digitValue() >= 0) {
            typeDigit(parts, QChar(u'0' + c.digitValue()));
            event->accept();
            return;
        }
        if (!c.isLetter()) {
            endSection(parts);
            event->accept();
            return;
        }
        // A letter: the text is no date. It goes where the digits typed before it went, and the
        // rest of what is typed goes over the characters that follow.
        QLineEdit* edit = lineEdit();
        QString shown = edit->text();
        int cursor = edit->cursorPosition();
        if (typingSection_ >= 0 && !typed_.isEmpty() && cursor == typingCursor_) {
            // The digits as typed from the section's start, over the value it had.
            const Section& section = parts.at(typingSection_);
            const QString before = textFromDateTime(dateTime()).mid(section.start, section.width);
            shown.replace(section.start, section.width, typed_ + before.mid(typed_.size()));
            cursor = int(section.start + typed_.size());
        } else if (edit->hasSelectedText()) {
            cursor = edit->selectionStart();
            shown.remove(cursor, edit->selectedText().size());
            shown.insert(cursor, c);
            keepUnreadable(shown, cursor + 1);
            event->accept();
            return;
        }
        typingSection_ = -1;
        typed_.clear();
        typingCursor_ = -1;
        pending_ = false;
        shown.replace(cursor, 1, c);
        keepUnreadable(shown, cursor + 1);
        event->accept();
        return;
    }
    if (!parts.isEmpty() && modifiers == Qt::NoModifier && event->key() == Qt::Key_Backspace && !typed_.isEmpty()
        && lineEdit()->cursorPosition() == typingCursor_) {
        typed_.chop(1);
        const Section& section = parts.at(typingSection_);
        QString shown = lineEdit()->text();
        const QString original = textFromDateTime(dateTime()).mid(section.start, section.width);
        shown.replace(section.start, section.width,
                      typed_.isEmpty() ? original : typed_.rightJustified(section.width, QLatin1Char('0')));
        showTyped(shown, typingCursor_);
        pending_ = shown != textFromDateTime(dateTime());
        event->accept();
        return;
    }
    // Any other key acts on the value: what was typed is taken first.
    if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control && event->key() != Qt::Key_Alt
        && event->key() != Qt::Key_Meta)
        finishTyping();
    if (unreadable_) {
        // What was typed is no date: Tab leaves it as it stands, other keys edit it as text.
        if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
            event->accept();
            QWidget::focusNextPrevChild(event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier));
            return;
        }
        editUnreadable(event);
        return;
    }
    QDateTimeEdit::keyPressEvent(event);
}

void DateTimeTextPicker::focusInEvent(QFocusEvent* event)
{
    // QDateTimeEdit shows its value again when it takes the focus; a text that is no date stays.
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    QDateTimeEdit::focusInEvent(event);
    if (unreadable_)
        showTyped(text, event->reason() == Qt::MouseFocusReason ? cursor : int(text.size()));
}

void DateTimeTextPicker::showEvent(QShowEvent* event)
{
    const QString text = lineEdit()->text();
    QDateTimeEdit::showEvent(event);
    if (unreadable_)
        showTyped(text, int(text.size()));
}

void DateTimeTextPicker::settleTyping(Leaving how)
{
    // Leaving the field, a text kept unread is read once more, as loosely as a paste.
    if (!unreadable_ || (how == Leaving::focus && readUnreadable(true)))
        finishTyping();
}

void DateTimeTextPicker::mousePressEvent(QMouseEvent* event)
{
    if (unreadable_) {
        // The arrows step nothing; a click places the cursor.
        QWidget::mousePressEvent(event);
        return;
    }
    // A click on the arrows steps the value shown.
    finishTyping();
    if (unreadable_) {
        QWidget::mousePressEvent(event);
        return;
    }
    QDateTimeEdit::mousePressEvent(event);
}

void DateTimeTextPicker::typeDigit(const QList<Section>& parts, QChar digit)
{
    QLineEdit* edit = lineEdit();
    if (typingSection_ < 0 || edit->cursorPosition() != typingCursor_ || edit->hasSelectedText()) {
        typingSection_ = sectionAtCursor(parts);
        typed_.clear();
    }
    typed_ += digit;
    const Section& section = parts.at(typingSection_);
    QString shown = edit->text();
    shown.replace(section.start, section.width, typed_.rightJustified(section.width, QLatin1Char('0')));
    typingCursor_ = int(section.start + section.width);
    showTyped(shown, typingCursor_);
    pending_ = true;
    if (typed_.size() >= section.width)
        endSection(parts);
}

void DateTimeTextPicker::showTyped(const QString& text, int cursor)
{
    // The text as typed, not yet the value: neither checked nor corrected on the way.
    QLineEdit* edit = lineEdit();
    const QSignalBlocker blocker(edit);
    const QValidator* validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(text);
    edit->setValidator(validator);
    edit->setCursorPosition(cursor);
}

void DateTimeTextPicker::endSection(const QList<Section>& parts)
{
    const bool typing = typingSection_ >= 0 && !typed_.isEmpty();
    const int index = typing ? typingSection_ : sectionAtCursor(parts);
    // At the start of a section nothing is ended: the separator is the one just passed, typed
    // after a full section or at the start of the text.
    if (!typing && !lineEdit()->hasSelectedText() && lineEdit()->cursorPosition() == parts.at(index).start)
        return;
    if (keepShortYear(parts))
        return;
    typingSection_ = -1;
    typed_.clear();
    typingCursor_ = -1;
    takeShownText(parts);
    if (index + 1 < parts.size() && !pending_) {
        // The next section becomes the current one, for the stepping keys too.
        setCurrentSectionIndex(index + 1);
        return;
    }
    // A text that is no date yet is left alone by the field's own section moves.
    const Section& section = parts.at(index);
    const qsizetype next = index + 1 < parts.size() ? parts.at(index + 1).start : section.start + section.width;
    const QSignalBlocker blocker(lineEdit());
    lineEdit()->setCursorPosition(int(next));
}

void DateTimeTextPicker::takeShownText(const QList<Section>& parts)
{
    if (!pending_)
        return;
    const QString shown = lineEdit()->text();
    QList<int> values;
    for (const Section& section : parts)
        values.append(shown.mid(section.start, section.width).toInt());
    // A value that is no date yet waits for the next sections; the text stays as typed.
    const std::optional<QDateTime> date = dateTimeFromValues(parts, values);
    if (!date)
        return;
    pending_ = false;
    const int cursor = lineEdit()->cursorPosition();
    setDateTime(*date);
    const QSignalBlocker blocker(lineEdit());
    if (const QString text = textFromDateTime(dateTime()); lineEdit()->text() != text)
        lineEdit()->setText(text);
    lineEdit()->setCursorPosition(cursor);
}

void DateTimeTextPicker::finishTyping()
{
    const QList<Section> parts = sections(true);
    if (keepShortYear(parts))
        return;
    typingSection_ = -1;
    typed_.clear();
    typingCursor_ = -1;
    if (!pending_)
        return;
    pending_ = false;
    // The text is taken as the value when it is a date as it stands; else it stays as typed and
    // is said to be none: nothing brings a number into range or fills it from the clock.
    const QString shown = lineEdit()->text();
    QList<int> values;
    for (const Section& section : parts)
        values.append(shown.mid(section.start, section.width).toInt());
    const std::optional<QDateTime> date = parts.isEmpty() ? std::nullopt : dateTimeFromValues(parts, values);
    if (!date) {
        keepUnreadable(shown, lineEdit()->cursorPosition());
        return;
    }
    setDateTime(*date);
}

void DateTimeTextPicker::endTyping()
{
    if (!unreadable_)
        finishTyping();
}

bool DateTimeTextPicker::wholeTextSelected() const
{
    const QLineEdit* edit = lineEdit();
    return edit->hasSelectedText() && edit->selectedText().size() == edit->text().size();
}

bool DateTimeTextPicker::keepShortYear(const QList<Section>& parts)
{
    // A year of fewer than four digits (87) is no year this field can tell: neither 0087 nor
    // 1987 is taken for it.
    if (typingSection_ < 0 || typingSection_ >= parts.size() || typed_.isEmpty())
        return false;
    const Section& section = parts.at(typingSection_);
    if (section.letter != QLatin1Char('y') || typed_.size() >= section.width)
        return false;
    QString shown = lineEdit()->text();
    shown.replace(section.start, section.width, typed_);
    const int cursor = int(section.start + typed_.size());
    typingSection_ = -1;
    typed_.clear();
    typingCursor_ = -1;
    pending_ = false;
    keepUnreadable(shown, cursor);
    return true;
}

void DateTimeTextPicker::keepUnreadable(const QString& text, int cursor)
{
    unreadable_ = true;
    showTyped(text, std::clamp(cursor, 0, int(text.size())));
    if (!readUnreadable(false))
        announceUnreadableText();
}

void DateTimeTextPicker::editUnreadable(QKeyEvent* event)
{
    QLineEdit* edit = lineEdit();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    QString shown = edit->text();
    const int cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int selected = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
    event->accept();
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Taken only when it reads as a date; else nothing happens in its place.
        if (readUnreadable(true))
            QDateTimeEdit::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        event->ignore();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return;
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (selected > 0)
            shown.remove(cursor, selected);
        else if (event->key() == Qt::Key_Backspace && cursor > 0)
            shown.remove(cursor - 1, 1);
        else if (event->key() == Qt::Key_Delete && cursor < shown.size())
            shown.remove(cursor, 1);
        keepUnreadable(shown, selected == 0 && event->key() == Qt::Key_Backspace ? cursor - 1 : cursor);
        return;
    default:
        break;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)) {
        const QString pasted = event->matches(QKeySequence::Paste) ? QApplication::clipboard()->text() : QString();
        if (event->matches(QKeySequence::Cut) && selected > 0)
            QApplication::clipboard()->setText(edit->selectedText());
        shown.replace(cursor, selected, pasted);
        keepUnreadable(shown, int(cursor + pasted.size()));
        return;
    }
    if (modifiers == Qt::NoModifier && !text.isEmpty() && text.at(0).isPrint()) {
        // In place of the selection; else over the character under the cursor while the text
        // has a date's length, as the sections are typed over, and inserted once it is shorter.
        const qsizetype over = selected > 0                                 ? selected
                               : shown.size() >= displayFormat().size() ? std::min<qsizetype>(text.size(), shown.size() - cursor)
                                                                          : 0;
        shown.replace(cursor, over, text);
        keepUnreadable(shown, int(cursor + text.size()));
        return;
    }
    // Moving, selecting and copying act on the text as it stands.
    const bool mark = event->modifiers() & Qt::ShiftModifier;
    if (event->matches(QKeySequence::SelectAll))
        edit->selectAll();
    else if (event->matches(QKeySequence::Copy))
        edit->copy();
    else if (event->key() == Qt::Key_Left)
        edit->cursorBackward(mark);
    else if (event->key() == Qt::Key_Right)
        edit->cursorForward(mark);
    else if (event->key() == Qt::Key_Home)
        edit->home(mark);
    else if (event->key() == Qt::Key_End)
        edit->end(mark);
    else
        event->ignore();
}

bool DateTimeTextPicker::focusNextPrevChild(bool next)
{
    // What was typed is taken first: a section that makes no date with the others turns the
    // text into one that is no date, and Tab then leaves the field rather than moving on.
    if (!unreadable_ && pending_)
        finishTyping();
    // Tab leaves the field: there are no sections to move between in a text that is no date.
    return unreadable_ ? QWidget::focusNextPrevChild(next) : QDateTimeEdit::focusNextPrevChild(next);
}

bool DateTimeTextPicker::readUnreadable(bool loosely)
{
    const QString typed = lineEdit()->text();
    std::optional<QDateTime> date;
    if (!sections(false).isEmpty()) {
        // A numeric format is read by its numbers: QDateTimeEdit's own reading brings a day past
        // the month's end to the month's last day, and may put a day typed before in place of
        // the one typed now.
        date = dateTimeAsPlaced(typed);
    } else if (typed.size() == displayFormat().size()) {
        int pos = 0;
        unreadable_ = false;
        // Read as it stands: a text the field's own reading changes is not the one typed.
        QString read = typed;
        if (QDateTimeEdit::validate(read, pos) == QValidator::Acceptable && read == typed)
            date = dateTimeFromText(read);
        unreadable_ = true;
    }
    // Loosely, a number for each section and no letter but the T between date and time.
    static const QRegularExpression letter(QStringLiteral("[^\\d\\sT:/.,-]"));
    if (!date && loosely && !typed.contains(letter))
        date = dateTimeFromNumbers(typed);
    if (!date || !date->isValid())
        return false;
    unreadable_ = false;
    const int cursor = lineEdit()->cursorPosition();
    setDateTime(*date);

    showTyped(textFromDateTime(dateTime()), cursor);
    announceUnreadableText();
    return true;
}

} // namespace corvelle
