/*
 * Reads file tags through a shared ExifTool pool and tells movies by their file name. Reading does
 * not wait: the caller gets a future for the raw output.
 */
#include "photos/EnginePhotoLibraryReader.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QFileInfo>

namespace corvelle {

EnginePhotoLibraryReader::EnginePhotoLibraryReader(ostrak::ExifToolPool& pool) : pool_(pool)
{
}

EnginePhotoLibraryReader& EnginePhotoLibraryReader::shared()
{
    static EnginePhotoLibraryReader reader(ostrak::ExifToolPool::shared());
    return reader;
}

bool EnginePhotoLibraryReader::isMovie(const QString& path) const
{
    const std::optional<halvex::MediaType> type = halvex::MediaType::type(QFileInfo(path).suffix());
    // Judged by the extension alone; one without a known type is not a movie.
    return type && type->kind() == halvex::MediaKind::movie;
}

QFuture<QByteArray> EnginePhotoLibraryReader::readTags(const QStringList& arguments, const QStringList& files) const
{
    ostrak::ExifToolRequest request;
    request.arguments = arguments;
    request.files = files;
    return pool_.submit(std::move(request)).then([](const ostrak::ExifToolResult& result) {
        // An unfinished request gives empty bytes, which the caller cannot tell from a finished
        // one without output.
        return result.isFinished() ? result.output : QByteArray();
    });
}

} // namespace corvelle
