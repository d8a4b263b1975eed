/*
 * Defines typed settings keys, each a function-local static built at the first call, so the
 * returned references stay valid and don't depend on the order in which source files are
 * initialised.
 */
#include "photos/PhotosSettings.h"

#include <QStandardPaths>

namespace corvelle {

const Settings::CGFloatKey& Settings::photoCollectionZoom()
{
    static const CGFloatKey key(QStringLiteral("PhotoCollectionZoom"), [] { return 0.8; });
    return key;
}

const Settings::StringKey& Settings::photoLibraryFolder()
{
    // The default is a function, so the pictures folder is not looked up while the key is being
    // built. Qt returns an empty path when it can't determine that location.
    static const StringKey key(QStringLiteral("PhotoLibraryFolder"), [] {
        return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    });
    return key;
}

} // namespace corvelle

namespace corvelle {

const Settings::StringKey& Settings::remoteLocationMapRegion()
{
    // The stored name differs from the function's, so search for both when changing it. The
    // default reads as latitude 20, longitude 0, zoom level 1.
    static const StringKey key(QStringLiteral("RCEditImageLocationWindowController"), [] { return QStringLiteral("20 0 1"); });
    return key;
}

const Settings::StringKey& Settings::remoteProfilesWindowGeometry()
{
    static const StringKey key(QStringLiteral("RemoteProfilesWindowGeometry"), [] { return QString(); });
    return key;
}

const Settings::StringKey& Settings::remoteProfileFilesLastFolder()
{
    static const StringKey key(QStringLiteral("RemoteProfileFilesLastFolder"), [] { return QString(); });
    return key;
}

} // namespace corvelle
