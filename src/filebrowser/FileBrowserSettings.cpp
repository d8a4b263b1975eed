/*
 * Builds each settings key on the first call as a function-local static, so later calls return the
 * same object.
 */
#include "filebrowser/FileBrowserSettings.h"

namespace corvelle {

const Settings::BoolKey& Settings::quickLookIsPinned()
{
    static const BoolKey key(QStringLiteral("QuickLookIsPinned"), [] { return true; });
    return key;
}

const Settings::StringKey& Settings::quickLookWindowGeometry()
{
    static const StringKey key(QStringLiteral("QuickLookWindowGeometry"), [] { return QString(); });
    return key;
}

} // namespace corvelle
