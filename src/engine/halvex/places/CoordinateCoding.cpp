/*
 * Converts a coordinate to and from a JSON object with one number per axis. Both directions pass
 * the numbers through StoredNumber; decode() then holds each to its bound, 90 or 180, and throws
 * DecodingError before a Coordinate is built from a value outside it.
 */
#include "engine/halvex/places/CoordinateCoding.h"

#include "engine/halvex/tags/StoredNumber.h"
#include "platform/brisa/core/KeyedJson.h"

using halvex::Coordinate;
using halvex::StoredNumber;

QJsonValue brisa::JsonCoding<Coordinate>::encode(const Coordinate& coordinate)
{
    QJsonObject object;
    KeyedJson::encode(object, QStringLiteral("latitude"), StoredNumber{coordinate.latitude()});
    KeyedJson::encode(object, QStringLiteral("longitude"), StoredNumber{coordinate.longitude()});
    return object;
}

Coordinate brisa::JsonCoding<Coordinate>::decode(const QJsonValue& json, const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    const auto degrees = [&object, &codingPath](const QString& key, double bound) {
        const double value = object.decode<StoredNumber>(key).value;
        // Written so that NaN fails the test.
        if (!(value >= -bound && value <= bound)) {
            // The first arg() fills both %1 places with the bound, which leaves %2 for the JSON
            // value as it was stored.
            throw DecodingError(DecodingError::Kind::DataCorrupted, QStringList(codingPath) << key,
                                QStringLiteral("Expected degrees within -%1 and %1 but found %2 instead.")
                                    .arg(bound)
                                    .arg(QString::fromUtf8(jsonText(object.object().value(key)))));
        }
        return value;
    };
    const double latitude = degrees(QStringLiteral("latitude"), 90);
    return {latitude, degrees(QStringLiteral("longitude"), 180)};
}
