#include "engine/halvex/tags/SameValueText.h"

#include "engine/halvex/kit/DateText.h"
#include "engine/ostrak/TagType.h"
#include "engine/ostrak/ValueConverter.h"

#include <QDateTime>
#include <QTimeZone>

namespace halvex {

namespace {

// Seconds east of UTC of a zone as ExifTool writes it ("Z", "+02:00", "-0400").
std::optional<int> zoneOffset(const QString& zone)
{
    if (zone == u"Z")
        return 0;
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    bool hoursOk = false;
    bool minutesOk = false;
    const int hours = digits.left(2).toInt(&hoursOk);
    const int minutes = digits.mid(2).isEmpty() ? 0 : digits.mid(2).toInt(&minutesOk);
    if (!hoursOk || (!digits.mid(2).isEmpty() && !minutesOk) || zone.isEmpty())
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return zone.front() == u'-' ? -seconds : seconds;
}

QString fractionDigits(QString fraction)
{
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return fraction == u"." ? QString() : fraction;
}

bool sameDate(const QString& a, const QString& b, SameValueText::Zone zone)
{
    const std::optional<DateText> first = DateText::parse(a);
    const std::optional<DateText> second = DateText::parse(b);
    if (!first || !second || !first->isValid() || !second->isValid() || first->dateLevel != second->dateLevel
        || first->timeLevel != second->timeLevel || fractionDigits(first->fraction) != fractionDigits(second->fraction))
        return false;
    const auto sameFields = [&] {
        return first->year == second->year && first->month == second->month && first->day == second->day
               && first->hour == second->hour && first->minute == second->minute && first->second == second->second;
    };
    if (first->zone.isEmpty() || second->zone.isEmpty())
        return (first->zone.isEmpty() == second->zone.isEmpty() || zone == SameValueText::Zone::mayBeDropped) && sameFields();
    const std::optional<int> firstOffset = zoneOffset(first->zone);
    const std::optional<int> secondOffset = zoneOffset(second->zone);
    if (!firstOffset || !secondOffset || !first->hasDate())
        return sameFields() && firstOffset == secondOffset;
    const auto moment = [](const DateText& date, int offset) {
        return QDateTime(QDate(date.year, std::max(date.month, 1), std::max(date.day, 1)),
                         QTime(date.hour, date.minute, date.second), QTimeZone(offset));
    };
    return moment(*first, *firstOffset) == moment(*second, *secondOffset);
}

bool sameNumber(const QString& a, const QString& b)
{
    bool firstOk = false;
    bool secondOk = false;
    const double first = a.trimmed().toDouble(&firstOk);
    const double second = b.trimmed().toDouble(&secondOk);
    return firstOk && secondOk && first == second;
}

} // namespace

bool SameValueText::same(const ostrak::TagItem& item, const QString& a, const QString& b, Zone zone)
{
    if (a == b)
        return true;
    const ostrak::TagType type = item.type();
    if (type.isDateTimeOrPartial())
        return sameDate(a, b, zone);
    if (type.isNumber() && item.choices().isEmpty())
        return sameNumber(a, b);
    return false;
}

bool SameValueText::same(const ostrak::TagItem& item, const QStringList& a, const QStringList& b, Zone zone)
{
    // A list written into a tag of one text is that one text.
    if (item.listKind() == ostrak::TagItem::ListKind::None && (a.size() != 1 || b.size() != 1))
        return same(item, ostrak::ValueConverter::listText(a), ostrak::ValueConverter::listText(b), zone);
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!same(item, a.at(i), b.at(i), zone))
            return false;
    }
    return true;
}

} // namespace halvex
