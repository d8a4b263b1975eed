/*
 * Moves a date between its own zone and the computer's clock by way of the instant it names.
 * offsetSeconds() turns the zone text into seconds, instantOf() joins them with the components,
 * and withMoment() writes the moved clock time back into a copy. onComputerClock() leads out and
 * toldAs() leads back; both hand their date back unchanged when isZonedInstant() refuses the one
 * that carries the zone.
 */
#include "engine/halvex/dates/DateTextZone.h"

#include <QRegularExpression>
#include <QTimeZone>

namespace halvex {

namespace {

QDateTime instantOf(const DateText& date, int offset)
{
    return QDateTime(QDate(date.year, date.month, date.day), QTime(date.hour, date.minute, date.second),
                     QTimeZone(offset));
}

// A date held only to the minute keeps its second field untouched, and the fraction stays as it
// was.
DateText withMoment(DateText date, const QDateTime& moment, const QString& zone)
{
    date.year = moment.date().year();
    date.month = moment.date().month();
    date.day = moment.date().day();
    date.hour = moment.time().hour();
    date.minute = moment.time().minute();
    if (date.timeLevel == DateText::TimeLevel::second)
        date.second = moment.time().second();
    date.zone = zone;
    return date;
}

} // namespace

std::optional<int> DateTextZone::offsetSeconds(const QString& zone)
{
    if (zone == u"Z")
        return 0;
    static const QRegularExpression form(QStringLiteral(R"(^([+-])(\d{2}):?(\d{2})?$)"));
    const QRegularExpressionMatch match = form.match(zone);
    if (!match.hasMatch())
        return std::nullopt;
    // A missing minute group is captured as an empty string, which toInt() reads as 0: "+05" gives
    // 18000, "-0430" gives -16200.
    const int seconds = match.captured(2).toInt() * 3600 + match.captured(3).toInt() * 60;
    return match.captured(1) == u"-" ? -seconds : seconds;
}

std::optional<QDateTime> DateTextZone::utcDateTime(const DateText& date)
{
    if (date.dateLevel != DateText::DateLevel::day || !date.isValid())
        return std::nullopt;
    const QDate day(date.year, date.month, date.day);
    const QTime time = date.hasTime() ? QTime(date.hour, date.minute, date.second) : QTime(0, 0);
    const int offset = offsetSeconds(date.zone).value_or(0);
    return QDateTime(day, time, QTimeZone(offset)).toUTC();
}

bool DateTextZone::isZonedInstant(const DateText& date)
{
    return date.dateLevel == DateText::DateLevel::day && date.hasTime() && offsetSeconds(date.zone) && date.isValid();
}

bool DateTextZone::keepsComputerZone(const DateText& date)
{
    if (!isZonedInstant(date))
        return false;
    const int offset = *offsetSeconds(date.zone);
    // The offsets are compared at this date's own instant: on a computer at +01:00 in winter and
    // +02:00 in summer, a July date at +01:00 does not match.
    return instantOf(date, offset).toLocalTime().offsetFromUtc() == offset;
}

DateText DateTextZone::onComputerClock(const DateText& date)
{
    if (!isZonedInstant(date))
        return date;
    const QDateTime local = instantOf(date, *offsetSeconds(date.zone)).toLocalTime();
    // 23:30 UTC on 31 December 9999 falls in year 10000 on a clock at +01:00, so that date stays
    // in its own zone.
    if (local.date().year() < 1 || local.date().year() > 9999)
        return date;
    return withMoment(date, local, zoneText(local.offsetFromUtc()));
}

DateText DateTextZone::toldAs(const DateText& local, const DateText& held)
{
    if (!isZonedInstant(held) || local.dateLevel != DateText::DateLevel::day || !local.hasTime() || !local.isValid())
        return local;
    // With the computer at +02:00 and a held zone of "-0400", 15:00 here is 13:00 UTC and is told
    // as 09:00.
    const QDateTime wall(QDate(local.year, local.month, local.day), QTime(local.hour, local.minute, local.second),
                         Qt::LocalTime);
    const QDateTime told = toldAs(wall, held);
    if (!told.isValid() || told.date().year() < 1 || told.date().year() > 9999)
        return local;
    const int offset = told.offsetFromUtc();
    // An equal offset keeps the held spelling, so "Z" does not turn into "+00:00".
    return withMoment(local, told, offset == offsetSeconds(held.zone) ? held.zone : zoneText(offset));
}

QDateTime DateTextZone::toldAs(const QDateTime& instant, const DateText& held)
{
    if (!isZonedInstant(held) || keepsComputerZone(held))
        return instant.toLocalTime();
    return instant.toOffsetFromUtc(*offsetSeconds(held.zone));
}

QString DateTextZone::zoneText(int offsetSeconds)
{
    // The sign is taken from the argument because the hour part can be 0: -1800 gives "-00:30".
    const int minutes = qAbs(offsetSeconds) / 60;
    return QStringLiteral("%1%2:%3")
        .arg(offsetSeconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace halvex
