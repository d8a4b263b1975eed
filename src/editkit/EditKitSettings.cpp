/*
 * Builds one string settings key on the first call and returns that same object afterwards.
 */
#include "editkit/EditKitSettings.h"

namespace corvelle {

const Settings::StringKey& Settings::coverImagesLastFolder()
{
    static const StringKey key(QStringLiteral("CoverImagesLastFolder"), [] { return QString(); });
    return key;
}

} // namespace corvelle
