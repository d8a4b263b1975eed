/*
 * Writes a moment as ISO text with its offset and reads it back, throwing a DecodingError for text
 * that is no date or lies outside the range isWithinRange() accepts.
 */
#include "engine/halvex/dates/DateTimeCoding.h"

#include <cstdlib>

namespace {

constexpr int largestOffset = 18 * 3600;

bool isWithinRange(const QDateTime& date)
{
    const auto yearFits = [](int year) { return year >= 1 && year <= 9999; };
    // The year is tested twice because the offset can move it: 00:30 on 1 January of year 1 at
    // +01:00 still lies before year 1 in UTC.
    return std::abs(date.offsetFromUtc()) <= largestOffset && yearFits(date.date().year())
           && yearFits(date.toUTC().date().year());
}

} // namespace

QJsonValue brisa::JsonCoding<QDateTime>::encode(const QDateTime& date)
{
    if (!date.isValid())
        return QJsonValue::Null;
    // Qt's ISO text leaves out the offset of a local-time value, so the date is first fixed to the
    // offset it has at that moment; UTC is written as "Z".
    const QDateTime withOffset =
        date.timeSpec() == Qt::UTC ? date : date.toOffsetFromUtc(date.offsetFromUtc());
    return withOffset.toString(Qt::ISODateWithMs);
}

QDateTime brisa::JsonCoding<QDateTime>::decode(const QJsonValue& json, const QStringList& codingPath)
{
    const QString text = JsonCoding<QString>::decode(json, codingPath);
    const QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid()) {
        throw DecodingError(DecodingError::Kind::DataCorrupted, codingPath,
                            QStringLiteral("Expected a date such as \"2024-01-31T09:45:00.000+01:00\" "
                                           "but found \"%1\" instead.")
                                .arg(text));
    }
    if (!isWithinRange(date)) {
        throw DecodingError(DecodingError::Kind::DataCorrupted, codingPath,
                            QStringLiteral("Expected a date of the years 1 to 9999 with an offset from UTC of at "
                                           "most 18 hours but found \"%1\" instead.")
                                .arg(text));
    }
    return date;
}
