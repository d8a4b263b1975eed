/*
 * Stores a preset's own value as JSON and reads it back. The text is written each time and
 * required on reading, the separate items are written just when they are set, and a missing
 * insertion reads as replace.
 */
#include "engine/halvex/editions/UseCustomValueSettings.h"

#include "platform/brisa/core/KeyedJson.h"

namespace halvex {

QList<UseCustomValueSettings::Insertion> UseCustomValueSettings::allInsertionCases()
{
    return brisa::allCases<Insertion>();
}

} // namespace halvex

using halvex::UseCustomValueSettings;

namespace {

const QString valueKey = QStringLiteral("value");
const QString itemsKey = QStringLiteral("items");
const QString insertionKey = QStringLiteral("insertion");

} // namespace

QJsonValue brisa::JsonCoding<UseCustomValueSettings>::encode(const UseCustomValueSettings& settings)
{
    QJsonObject object;
    KeyedJson::encode(object, valueKey, settings.value);
    KeyedJson::encodeIfPresent(object, itemsKey, settings.items);
    KeyedJson::encode(object, insertionKey, settings.insertion);
    return object;
}

UseCustomValueSettings brisa::JsonCoding<UseCustomValueSettings>::decode(const QJsonValue& json,
                                                                         const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    UseCustomValueSettings settings;
    settings.value = object.decode<QString>(valueKey);
    // Stays nullopt when the key is missing, which is not the same as an empty list: without
    // items, a list tag's text is split at its commas, so "a,b" stands for two.
    settings.items = object.decodeIfPresent<QStringList>(itemsKey);
    settings.insertion = object.decodeIfPresent<UseCustomValueSettings::Insertion>(insertionKey)
                             .value_or(UseCustomValueSettings::Insertion::replace);
    return settings;
}
