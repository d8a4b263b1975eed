/*
 * Builds the geometry key on first use and returns that same object afterwards.
 */
#include "app/settings/ShellSettings.h"

namespace corvelle {

const Settings::StringKey& Settings::userGuideWindowGeometry()
{
    static const StringKey key(QStringLiteral("UserGuideWindowGeometry"), [] { return QString(); });
    return key;
}

} // namespace corvelle
