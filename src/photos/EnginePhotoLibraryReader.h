#pragma once

#include "platform/photolibrary/PhotoLibraryReader.h"

namespace ostrak {
class ExifToolPool;
} // namespace ostrak

namespace corvelle {

// The photo library's reader over the tag engine: movies by the engine's media types, tags read
// through an ExifTool pool.
class EnginePhotoLibraryReader : public photolibrary::PhotoLibraryReader {
public:
    explicit EnginePhotoLibraryReader(ostrak::ExifToolPool& pool);

    // Over the shared ExifTool pool.
    static EnginePhotoLibraryReader& shared();

    bool isMovie(const QString& path) const override;
    QFuture<QByteArray> readTags(const QStringList& arguments, const QStringList& files) const override;

private:
    ostrak::ExifToolPool& pool_;
};

} // namespace corvelle
