/*
 * Maps the fixed actions to names and stores the chosen one by its name under a single JSON key.
 * The numeric codes stay out of the JSON, so stored presets do not depend on them, whereas a
 * changed name in the table no longer matches entries stored with the old one.
 */
#include "engine/halvex/editions/UseCustomActionSettings.h"

#include "platform/brisa/core/KeyedJson.h"

using halvex::UseCustomActionSettings;
using Action = UseCustomActionSettings::Action;

namespace {

const QString actionKey = QStringLiteral("action");

} // namespace

const QList<std::pair<Action, QString>>& brisa::EnumStrings<Action>::table()
{
    static const QList<std::pair<Action, QString>> table{
        {Action::remove, QStringLiteral("remove")},
        {Action::restoreOriginal, QStringLiteral("restoreOriginal")},
        {Action::lowercase, QStringLiteral("lowercase")},
        {Action::uppercase, QStringLiteral("uppercase")},
        {Action::capitalize, QStringLiteral("capitalize")},
        {Action::trimWhiteSpace, QStringLiteral("trimWhiteSpace")},
        {Action::sortAscending, QStringLiteral("sortAscending")},
        {Action::sortDescending, QStringLiteral("sortDescending")},
    };
    return table;
}

QJsonValue brisa::JsonCoding<UseCustomActionSettings>::encode(const UseCustomActionSettings& settings)
{
    QJsonObject object;
    KeyedJson::encode(object, actionKey, settings.action);
    return object;
}

UseCustomActionSettings brisa::JsonCoding<UseCustomActionSettings>::decode(const QJsonValue& json,
                                                                           const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    // There is no fallback here: the struct's default is remove, so using it for a missing key
    // would turn an incomplete entry into a removal of the tag.
    return UseCustomActionSettings{object.decode<Action>(actionKey)};
}
