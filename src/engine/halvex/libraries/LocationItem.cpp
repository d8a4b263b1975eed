/*
 * Holds the setters and the JSON coding of a location item. Each setter stores the value and then
 * emits infoChanged through the shared signal object, so receivers read the new content. The old
 * value is not compared, so writing an equal one emits too.
 */
#include "engine/halvex/libraries/LocationItem.h"

#include "engine/halvex/libraries/LocationItemSignals.h"
#include "engine/halvex/places/LocationCoding.h"
#include "platform/brisa/core/KeyedJson.h"
#include "platform/brisa/core/MainThread.h"

namespace halvex {

LocationItem::LocationItem(const QString& name, const Location& location) : name_(name), location_(location)
{
}

void LocationItem::setName(const QString& name)
{
    BRISA_ASSERT_MAIN_THREAD("LocationItem::setName");
    name_ = name;
    Q_EMIT LocationItemSignals::shared().infoChanged(this);
}

void LocationItem::setLocation(const Location& location)
{
    BRISA_ASSERT_MAIN_THREAD("LocationItem::setLocation");
    location_ = location;
    Q_EMIT LocationItemSignals::shared().infoChanged(this);
}

} // namespace halvex

using halvex::Location;
using halvex::LocationItem;
using halvex::LocationItemPtr;

QJsonValue brisa::JsonCoding<LocationItemPtr>::encode(const LocationItemPtr& item)
{
    QJsonObject object;
    KeyedJson::encode(object, QStringLiteral("name"), item->name());
    KeyedJson::encode(object, QStringLiteral("location"), item->location());
    return object;
}

// Uses the same two keys as encode(); they must stay in step for stored items to be read back. The
// item is built by its constructor, so decoding emits no infoChanged.
LocationItemPtr brisa::JsonCoding<LocationItemPtr>::decode(const QJsonValue& json, const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    return std::make_shared<LocationItem>(object.decode<QString>(QStringLiteral("name")),
                                          object.decode<Location>(QStringLiteral("location")));
}
