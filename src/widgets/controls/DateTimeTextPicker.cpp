#include "widgets/controls/DateTimeTextPicker.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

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

// Hands an event to the field's line edit itself: sent through the application, a key the line
// edit ignores would come back to the picker, its parent.
struct LineEditAccess : QLineEdit {
    static void deliver(QLineEdit* edit, QEvent* event) { (edit->*(&LineEditAccess::event))(event); }
};

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
           || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

} // namespace

DateTimeTextPicker::DateTimeTextPicker(QWidget* parent)
    : QDateTimeEdit(parent)
{
    // A click in the text ends a typing run: the next key goes where the cursor now is.
    lineEdit()->installEventFilter(this);
}

QString DateTimeTextPicker::shownText() const
{
    return lineEdit()->text();
}

QString DateTimeTextPicker::exampleText() const
{
    return textFromDateTime(dateTime());
}

void DateTimeTextPicker::discardUnreadableText()
{
    if (!unreadable_)
        return;
    unreadable_ = false;
    run_.clear();
    runStart_ = -1;
    showTyped(textFromDateTime(dateTime()), 0);
    Q_EMIT unreadableTextChanged();
}

bool DateTimeTextPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lineEdit() && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        run_.clear();
        runStart_ = -1;
    }
    return QDateTimeEdit::eventFilter(watched, event);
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

std::optional<QDateTime> DateTimeTextPicker::dateTimeFromValues(const QList<Section>& sections, const QList<int>& values,
                                                               bool clamped) const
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
    if (clamped) {
        year = std::clamp(year, 1, 9999);
        month = std::clamp(month, 1, 12);
        day = std::clamp(day, 1, QDate(year, month, 1).daysInMonth());
        hour = std::clamp(hour, 0, 23);
        minute = std::clamp(minute, 0, 59);
        second = std::clamp(second, 0, 59);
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
        bool ok = false;
        values.append(match.next().captured().toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    if (values.size() != parts.size())
        return std::nullopt;
    return dateTimeFromValues(parts, values, true);
}

QValidator::State DateTimeTextPicker::validate(QString& input, int& pos) const
{
    // An unreadable text is the user's, as typed: neither taken nor corrected.
    if (unreadable_)
        return QValidator::Intermediate;
    const QValidator::State state = QDateTimeEdit::validate(input, pos);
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

void DateTimeTextPicker::fixup(QString& input) const
{
    if (!unreadable_)
        QDateTimeEdit::fixup(input);
}

void DateTimeTextPicker::stepBy(int steps)
{
    // There is no value shown to step from.
    if (unreadable_)
        return;
    finishTyping();
    QDateTimeEdit::stepBy(steps);
}

QAbstractSpinBox::StepEnabled DateTimeTextPicker::stepEnabled() const
{
    return unreadable_ ? StepNone : QDateTimeEdit::stepEnabled();
}

void DateTimeTextPicker::keyPressEvent(QKeyEvent* event)
{
    if (unreadable_) {
        editUnreadable(event);
        return;
    }
    const QList<Section> parts = isReadOnly() ? QList<Section>() : sections(true);
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = event->text();
    if (!parts.isEmpty() && modifiers == Qt::NoModifier && text.size() == 1 && text.at(0).isPrint()) {
        const QChar c = text.at(0);
        followRun(text);
        if (c.isLetter()) {
            // A letter has no place among the numbers: the run is shown as typed, over the text
            // it was typed over, and the value stays the one before.
            const int cursor = int(std::min<qsizetype>(runStart_ + run_.size(), runOriginal_.size() + run_.size()));
            keepUnreadable(runOriginal_.left(runStart_) + run_ + runOriginal_.mid(runStart_ + run_.size()), cursor);
            event->accept();
            return;
        }
        if (c.isDigit() && c.digitValue() >= 0) {
            typeDigit(parts, QChar(u'0' + c.digitValue()));
            event->accept();
            return;
        }
        endSection(parts);
        event->accept();
        return;
    }
    if (!isModifierKey(event->key())) {
        run_.clear();
        runStart_ = -1;
    }
    if (!parts.isEmpty() && event->matches(QKeySequence::Paste)) {
        // A text pasted that is no date is kept as pasted.
        QLineEdit* edit = lineEdit();
        const QString pasted = QGuiApplication::clipboard()->text();
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int length = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
        QString candidate = edit->text();
        candidate.replace(start, length, pasted);
        QString checked = candidate;
        int position = 0;
        if (!pasted.isEmpty() && QDateTimeEdit::validate(checked, position) != QValidator::Acceptable
            && !dateTimeFromNumbers(candidate)) {
            keepUnreadable(candidate, int(start + pasted.size()));
            event->accept();
            return;
        }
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
    // Return on a text left that reads as no date (a section emptied) keeps it, as typed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !readsAsItStands()) {
        keepUnreadable(lineEdit()->text(), lineEdit()->cursorPosition());
        event->accept();
        return;
    }
    // Any other key acts on the value: what was typed is taken first.
    if (event->key() != Qt::Key_Shift && event->key() != Qt::Key_Control && event->key() != Qt::Key_Alt
        && event->key() != Qt::Key_Meta)
        finishTyping();
    QDateTimeEdit::keyPressEvent(event);
}

void DateTimeTextPicker::focusInEvent(QFocusEvent* event)
{
    // The field's own focus handling shows the value again.
    if (unreadable_) {
        LineEditAccess::deliver(lineEdit(), event);
        QWidget::focusInEvent(event);
        return;
    }
    QDateTimeEdit::focusInEvent(event);
}

bool DateTimeTextPicker::focusNextPrevChild(bool next)
{
    // Tab goes from section to section of a date; an unreadable text has none.
    return unreadable_ ? QWidget::focusNextPrevChild(next) : QDateTimeEdit::focusNextPrevChild(next);
}

void DateTimeTextPicker::focusOutEvent(QFocusEvent* event)
{
    run_.clear();
    runStart_ = -1;
    if (!unreadable_ && !readsAsItStands())
        keepUnreadable(lineEdit()->text(), lineEdit()->cursorPosition());
    // The field's own end of editing would put the value back in place of the text.
    if (unreadable_ && !readUnreadable(true)) {
        LineEditAccess::deliver(lineEdit(), event);
        QWidget::focusOutEvent(event);
        return;
    }
    finishTyping();
    QDateTimeEdit::focusOutEvent(event);
}

void DateTimeTextPicker::mousePressEvent(QMouseEvent* event)
{
    run_.clear();
    runStart_ = -1;
    // The arrows are off while the text cannot be read.
    if (unreadable_) {
        event->accept();
        return;
    }
    // A click on the arrows steps the value shown.
    finishTyping();
    QDateTimeEdit::mousePressEvent(event);
}

void DateTimeTextPicker::showEvent(QShowEvent* event)
{
    if (!unreadable_) {
        QDateTimeEdit::showEvent(event);
        return;
    }
    // Shown again, the field would show its value: the text typed stays.
    const QString text = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    QDateTimeEdit::showEvent(event);
    showTyped(text, cursor);
}

bool DateTimeTextPicker::readsAsItStands() const
{
    QString text = lineEdit()->text();
    int position = 0;
    return QDateTimeEdit::validate(text, position) == QValidator::Acceptable || dateTimeFromNumbers(lineEdit()->text());
}

void DateTimeTextPicker::followRun(const QString& text)
{
    if (runStart_ < 0) {
        // Typed over the whole text, the run replaces it; elsewhere it goes over the characters
        // from where it began, as the sections are typed over.
        const QLineEdit* edit = lineEdit();
        const bool wholeText = edit->hasSelectedText() && edit->selectedText().size() == edit->text().size();
        runStart_ = wholeText ? 0 : edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        runOriginal_ = wholeText ? QString() : edit->text();
        run_.clear();
    }
    run_ += text;
}

void DateTimeTextPicker::keepUnreadable(const QString& text, int cursor)
{
    unreadable_ = true;
    typingSection_ = -1;
    typed_.clear();
    typingCursor_ = -1;
    pending_ = false;
    showTyped(text, cursor);
    if (!readUnreadable(false))
        Q_EMIT unreadableTextChanged();
}

void DateTimeTextPicker::editUnreadable(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A text that reads once typing ends is taken, and Return then does what it does;
        // otherwise it does nothing: there is no date to give.
        run_.clear();
        runStart_ = -1;
        if (readUnreadable(true))
            QDateTimeEdit::keyPressEvent(event);
        else
            event->accept();
        return;
    case Qt::Key_Escape:
        event->ignore();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        event->accept();
        return;
    default:
        break;
    }
    if (isModifierKey(event->key())) {
        event->accept();
        return;
    }
    QLineEdit* edit = lineEdit();
    const QString before = edit->text();
    const QString text = event->text();
    if (runStart_ >= 0 && modifiers == Qt::NoModifier && text.size() == 1 && text.at(0).isPrint()) {
        // The run goes on over the characters that follow, as it did before the letter.
        run_ += text;
        const int cursor = edit->cursorPosition();
        if (!edit->hasSelectedText() && cursor < edit->text().size())
            edit->setSelection(cursor, 1);
        edit->insert(text);
        event->accept();
    } else {
        run_.clear();
        runStart_ = -1;
        LineEditAccess::deliver(edit, event);
    }
    if (edit->text() != before && !readUnreadable(false))
        Q_EMIT unreadableTextChanged();
}

bool DateTimeTextPicker::readUnreadable(bool loosely)
{
    const QString text = lineEdit()->text();
    const QList<Section> parts = sections(false);
    std::optional<QDateTime> date;
    const bool hasLetter = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    if (!parts.isEmpty() && !hasLetter && text.size() == displayFormat().size()) {
        QList<int> values;
        bool numbers = true;
        for (const Section& section : parts) {
            bool ok = false;
            const QString digits = text.mid(section.start, section.width);
            values.append(digits.toInt(&ok));
            numbers = numbers && ok && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
        }
        if (numbers)
            date = dateTimeFromValues(parts, values, false);
    }
    // Loosely, a number for each section, as a date pasted is read; a text with a letter never,
    // or its numbers would be taken without it.
    if (!date && loosely && !hasLetter)
        date = dateTimeFromNumbers(text);
    if (!date)
        return false;
    unreadable_ = false;
    run_.clear();
    runStart_ = -1;
    const int cursor = lineEdit()->cursorPosition();
    setDateTime(*date);
    showTyped(textFromDateTime(dateTime()), cursor);
    Q_EMIT unreadableTextChanged();
    return true;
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
    const std::optional<QDateTime> date = dateTimeFromValues(parts, values, false);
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
    typingSection_ = -1;
    typed_.clear();
    typingCursor_ = -1;
    if (!pending_)
        return;
    pending_ = false;
    // The text is taken as the value, each number brought into its range (validate).
    interpretText();
}

} // namespace corvelle
