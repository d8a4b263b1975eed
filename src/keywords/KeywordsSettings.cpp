/*
 * Builds each settings key on its first call as a function-local static, so later calls return a
 * reference to the same object.
 */
#include "keywords/KeywordsSettings.h"

namespace corvelle {

const Settings::StringKey& Settings::keywordManagerWindowGeometry()
{
    static const StringKey key(QStringLiteral("KeywordManagerWindowGeometry"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::keywordFilesLastFolder()
{
    static const StringKey key(QStringLiteral("KeywordFilesLastFolder"), [] { return QString(); });
    return key;
}

} // namespace corvelle
