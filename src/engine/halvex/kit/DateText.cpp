/*
 * Reads a date string into numbers plus two levels telling how much of the date and time was
 * written, and prints it back from them. parse() tries the pattern that starts with a year, then
 * the one for a time alone; both embed the same time groups, which readTime() picks up. Parsing
 * checks only the shape, so "2023:13" is read and it is isValid() that refuses it.
 */
#include "engine/halvex/kit/DateText.h"

#include <QDate>
#include <QRegularExpression>

namespace halvex {

namespace {

QString padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Reads the time groups starting at `first`: hour, minute, second, fraction, zone.
void readTime(const QRegularExpressionMatch& match, int first, DateText& date)
{
    // An empty hour group means no time was written, and the time level stays at none.
    if (match.captured(first).isEmpty())
        return;
    date.hour = match.captured(first).toInt();
    date.minute = match.captured(first + 1).toInt();
    date.timeLevel = DateText::TimeLevel::minute;
    if (!match.captured(first + 2).isEmpty()) {
        date.second = match.captured(first + 2).toInt();
        date.timeLevel = DateText::TimeLevel::second;
        date.fraction = match.captured(first + 3);
    }
    date.zone = match.captured(first + 4);
}

} // namespace

bool DateText::isUnset() const
{
    // Without hasDate(), the time "00:00:00" alone would count as unset, since its date numbers
    // are 0 by default.
    return hasDate() && year == 0 && month == 0 && day == 0 && hour == 0 && minute == 0 && second == 0;
}

bool DateText::isUnsetText(const QString& text)
{
    const std::optional<DateText> date = parse(text);
    return date && date->isUnset();
}

std::optional<DateText> DateText::parse(const QString& text)
{
    // Holds five groups: they start at 4 after the three date groups and at 1 in a time alone.
    // Adding a group here shifts what readTime() reads.
    static const QString time = QStringLiteral(R"((\d{2}):(\d{2})(?::(\d{2})(\.\d+)?)?(Z|[+-]\d{2}(?::?\d{2})?)?)");
    // The optional parts are nested, so a month needs a year, a day needs a month and a time needs
    // a full day: "2023:05 10:20" does not match.
    static const QRegularExpression withDate(
        QStringLiteral(R"(^(\d{4})(?:[:-](\d{2})(?:[:-](\d{2})(?:[ T])"
                       "%1)?)?)?$").arg(time));
    static const QRegularExpression timeAlone(QStringLiteral("^%1$").arg(time));

    const QString trimmed = text.trimmed();
    DateText date;
    QRegularExpressionMatch match = withDate.match(trimmed);
    if (match.hasMatch()) {
        date.year = match.captured(1).toInt();
        date.dateLevel = DateLevel::year;
        if (!match.captured(2).isEmpty()) {
            date.month = match.captured(2).toInt();
            date.dateLevel = DateLevel::month;
        }
        if (!match.captured(3).isEmpty()) {
            date.day = match.captured(3).toInt();
            date.dateLevel = DateLevel::day;
        }
        readTime(match, 4, date);
        return date;
    }
    match = timeAlone.match(trimmed);
    if (match.hasMatch()) {
        readTime(match, 1, date);
        return date;
    }
    return std::nullopt;
}

bool DateText::isValid() const
{
    switch (dateLevel) {
    case DateLevel::none:
        break;
    case DateLevel::year:
        if (year < 1 || year > 9999)
            return false;
        break;
    case DateLevel::month:
        if (year < 1 || year > 9999 || month < 1 || month > 12)
            return false;
        break;
    case DateLevel::day:
        // QDate knows the month lengths: 2023:02:29 is refused, 2024:02:29 accepted.
        if (year < 1 || year > 9999 || !QDate(year, month, day).isValid())
            return false;
        break;
    }
    // Upper bounds are enough for parsed values, whose two digits cannot be negative. The fraction
    // and the zone are not checked.
    if (hasTime() && (hour > 23 || minute > 59 || second > 59))
        return false;
    return hasDate() || hasTime();
}

// Prints only the parts the levels name, so "2023-05-04T10:20" comes back as "2023:05:04 10:20",
// without invented seconds.
QString DateText::text() const
{
    QString result;
    if (dateLevel != DateLevel::none)
        result += padded(year, 4);
    if (dateLevel == DateLevel::month || dateLevel == DateLevel::day)
        result += u':' + padded(month, 2);
    if (dateLevel == DateLevel::day)
        result += u':' + padded(day, 2);
    if (hasTime()) {
        if (hasDate())
            result += u' ';
        result += padded(hour, 2) + u':' + padded(minute, 2);
        if (timeLevel == TimeLevel::second)
            result += u':' + padded(second, 2) + fraction;
        result += zone;
    }
    return result;
}

} // namespace halvex
