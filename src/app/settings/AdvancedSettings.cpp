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

} // namespace corvelle
