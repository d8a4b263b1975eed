/*
 * Each key is a function-local static, built on the first call and shared by reference afterwards,
 * so a caller may keep the reference.
 */
#include "presets/PresetsSettings.h"

namespace corvelle {

const Settings::StringKey& Settings::presetManagerWindowGeometry()
{
    static const StringKey key(QStringLiteral("PresetManagerWindowGeometry"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::presetFilesLastFolder()
{
    static const StringKey key(QStringLiteral("PresetFilesLastFolder"), [] { return QString(); });
    return key;
}

} // namespace corvelle
