/*
 * Converts clock offsets between typed fields, text and signed seconds, and applies them to camera
 * dates. Both parsers add up their parts in combine(), and both formatters split the absolute
 * size, so the sign is written once, in front.
 */
#include "engine/halvex/places/GeotagOffset.h"

#include <QStringList>

#include <cstdlib>

namespace halvex {

namespace {

// Takes three parts at most, one for each entry of sizes. The parts {-3, 30, 0} give -(10800 +
// 1800) = -12600.
int combine(const QList<int>& parts)
{
    bool west = false;
    int total = 0;
    const int sizes[] = {3600, 60, 1};
    for (qsizetype i = 0; i < parts.size(); ++i) {
        west = west || parts[i] < 0;
        total += std::abs(parts[i]) * sizes[i];
    }
    return west ? -total : total;
}

} // namespace

int GeotagOffset::seconds(const QString& hours, const QString& minutes, const QString& seconds)
{
    return combine({hours.trimmed().toInt(), minutes.trimmed().toInt(), seconds.trimmed().toInt()});
}

std::optional<int> GeotagOffset::seconds(const QString& text)
{
    // Empty text still splits into one empty field, which fails toInt() below and gives none.
    const QStringList fields = text.trimmed().split(QLatin1Char(':'));
    if (fields.isEmpty() || fields.size() > 3)
        return std::nullopt;
    QList<int> parts;
    bool west = false;
    for (const QString& field : fields) {
        bool ok = false;
        const int value = field.trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        // "-0:30" is west although its hours are no negative number.
        west = west || field.trimmed().startsWith(QLatin1Char('-'));
        // Only sizes are passed on, so combine() returns a positive total and the sign is applied
        // once, at the end.
        parts << std::abs(value);
    }
    const int total = combine(parts);
    return west ? -total : total;
}

QString GeotagOffset::text(int seconds)
{
    const int size = std::abs(seconds);
    return QStringLiteral("%1%2:%3:%4")
        .arg(seconds < 0 ? QStringLiteral("-") : QString())
        .arg(size / 3600, 2, 10, QLatin1Char('0'))
        .arg(size % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(size % 60, 2, 10, QLatin1Char('0'));
}

QString GeotagOffset::zone(int seconds)
{
    const int size = std::abs(seconds);
    QString zone = QStringLiteral("%1%2:%3")
                       .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                       .arg(size / 3600, 2, 10, QLatin1Char('0'))
                       .arg(size % 3600 / 60, 2, 10, QLatin1Char('0'));
    if (size % 60)
        zone += QStringLiteral(":%1").arg(size % 60, 2, 10, QLatin1Char('0'));
    return zone;
}

QDateTime GeotagOffset::instant(const QDateTime& date, int zoneSeconds)
{
    if (!date.isValid())
        return {};
    if (date.timeSpec() != Qt::LocalTime)
        return date.toUTC();
    // Date and time are taken as bare readings, which drops the computer's own zone: 12:00:00 with
    // zoneSeconds 7200 becomes 10:00:00 UTC.
    return QDateTime(date.date(), date.time(), Qt::OffsetFromUTC, zoneSeconds).toUTC();
}

} // namespace halvex
