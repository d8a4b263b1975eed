/*
 * Builds each advanced preference key once, on the first call, from its stored name and a lambda
 * for the default value; later calls return a reference to that same object.
 */
#include "app/settings/AdvancedSettings.h"

namespace corvelle {

const Settings::BoolKey& Settings::enableDebuggingMode()
{
    static const BoolKey key(QStringLiteral("EnableDebuggingMode"), [] { return false; });
    return key;
}

const Settings::StringKey& Settings::debuggingLogLastFolder()
{
    static const StringKey key(QStringLiteral("DebuggingLogLastFolder"), [] { return QString(); });
    return key;
}

const Settings::IntKey& Settings::tagReaderIdleSeconds()
{
    static const IntKey key(QStringLiteral("TagReaderIdleSeconds"), [] { return 60; });
    return key;
}

} // namespace corvelle
