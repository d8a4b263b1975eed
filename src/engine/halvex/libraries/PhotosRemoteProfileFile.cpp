/*
 * Reads and writes remote-profile files as one JSON object with a format marker and a list of
 * profiles. from() loads a path through LibraryFile and the decode below, and exportTo() saves
 * through encode. The two keys and the marker are shared by both directions, so what encode writes
 * is what decode accepts.
 */
#include "engine/halvex/libraries/PhotosRemoteProfileFile.h"

#include "engine/halvex/kit/LibraryFile.h"
#include "platform/brisa/core/KeyedJson.h"

namespace halvex {

namespace {

const QString formatKey = QStringLiteral("format");
const QString profilesKey = QStringLiteral("profiles");

} // namespace

const QString PhotosRemoteProfileFile::fileExtension = QStringLiteral("rcprofiles");
const QString PhotosRemoteProfileFile::format = QStringLiteral("Corvelle remote profiles");

// Copies the list, not the profiles: they stay shared with the caller, so one edited before
// exportTo() is written with its edits.
PhotosRemoteProfileFile::PhotosRemoteProfileFile(const QList<PhotosRemoteProfilePtr>& profiles)
    : profiles_(profiles)
{
}

PhotosRemoteProfileFile PhotosRemoteProfileFile::from(const QString& jsonPath)
{
    try {
        const std::optional<PhotosRemoteProfileFile> file = LibraryFile(jsonPath).load<PhotosRemoteProfileFile>();
        // Unlike a library, a file to import cannot be missing.
        if (!file)
            throw LibraryError(QStringLiteral("FileMissingError"), {jsonPath});
        return *file;
    } catch (const LibraryError& error) {
        // The missing-file error thrown above is caught here too, so it gets the same file context
        // as an error from loading.
        throw error.after(QStringLiteral("RemoteProfileFileError"), {jsonPath});
    }
}

void PhotosRemoteProfileFile::exportTo(const QString& path) const
{
    LibraryFile(path).save(*this);
}

} // namespace halvex

using halvex::PhotosRemoteProfileFile;
using halvex::PhotosRemoteProfilePtr;

QJsonValue brisa::JsonCoding<PhotosRemoteProfileFile>::encode(const PhotosRemoteProfileFile& file)
{
    QJsonObject object;
    KeyedJson::encode(object, halvex::formatKey, PhotosRemoteProfileFile::format);
    KeyedJson::encode(object, halvex::profilesKey, file.profiles());
    return object;
}

PhotosRemoteProfileFile brisa::JsonCoding<PhotosRemoteProfileFile>::decode(const QJsonValue& json,
                                                                         const QStringList& codingPath)
{
    const KeyedJson object(json, codingPath);
    // The marker is checked before the profiles are touched, so a foreign file is rejected for its
    // format and not for some value inside. The comparison is exact, case included.
    const QString format = object.decode<QString>(halvex::formatKey);
    if (format != PhotosRemoteProfileFile::format) {
        throw DecodingError(DecodingError::Kind::DataCorrupted, object.codingPath(halvex::formatKey),
                            QStringLiteral("Expected \"%1\" but found \"%2\" instead: this is not a remote "
                                           "profile file.")
                                .arg(PhotosRemoteProfileFile::format, format));
    }
    return PhotosRemoteProfileFile(object.decode<QList<PhotosRemoteProfilePtr>>(halvex::profilesKey));
}
