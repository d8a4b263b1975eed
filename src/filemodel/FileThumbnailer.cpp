/*
 * Turns a file into a small picture: its media kind picks a movie still or a picture of the
 * content, and an icon stands in when that road gives nothing or the kind has none. Content's
 * factories turn a null image into an empty optional, which is what lets makeContent() fall
 * through to the icon. Turning and scaling come afterwards and return a new Content, leaving the
 * first unchanged.
 */
#include "filemodel/FileThumbnailer.h"

#include "filemodel/FileContentRoads.h"
#include "filemodel/FileIconProvider.h"

namespace corvelle {

namespace {

// 400 points at a scale of 2.0 give 800 pixels.
constexpr int picturePixels = int(FileThumbnailer::requestPointSize * FileThumbnailer::requestScale);
constexpr FileContentRoads::Sizes sizes{picturePixels, FileThumbnailer::thumbailerSize, picturePixels, false};

} // namespace

void FileThumbnailer::prepareIcons()
{
    FileIconProvider::prepare(sizes.iconPixels);
}

std::optional<FileThumbnailer::Content> FileThumbnailer::Content::image(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    return Content(Kind::image, picture);
}

std::optional<FileThumbnailer::Content> FileThumbnailer::Content::icon(const QImage& picture)
{
    if (picture.isNull())
        return std::nullopt;
    return Content(Kind::icon, picture);
}

FileThumbnailer::Content FileThumbnailer::Content::oriented(int orientation) const
{
    return kind_ == Kind::image ? Content(kind_, FileContentRoads::oriented(picture_, orientation)) : *this;
}

FileThumbnailer::Content FileThumbnailer::Content::scaled(const QSize& pixels) const
{
    // Left as it is only when both sides fit. For a limit of 400 x 400, 300 x 200 stays, while
    // 1600 x 800 becomes 400 x 200.
    if (picture_.width() <= pixels.width() && picture_.height() <= pixels.height())
        return *this;
    return Content(kind_, picture_.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

FileThumbnailer::FileThumbnailer(MetadataFilePointer file) : file_(std::move(file)) {}

std::optional<FileThumbnailer::Content> FileThumbnailer::makeContent() const
{
    const std::optional<halvex::MediaKind> kind = FileContentRoads::mediaKind(*file_);
    if (!kind)
        return std::nullopt;
    std::optional<Content> content;
    switch (*kind) {
    case halvex::MediaKind::movie:
        content = Content::image(FileContentRoads::movieStill(*file_, sizes));
        break;
    case halvex::MediaKind::image:
    case halvex::MediaKind::sidecar:
        content = Content::image(FileContentRoads::stillPicture(*file_, sizes));
        break;
    case halvex::MediaKind::audio:
    case halvex::MediaKind::other:
        break;
    }
    // A still no longer waited for asks the file's disk nothing more, not even for its icon.
    if (!content && ThumbnailQueue::currentJobStopped())
        return std::nullopt;
    // A picture already made is returned even if the job was stopped meanwhile; the icon is drawn
    // only when there is none.
    return content ? content : Content::icon(FileContentRoads::icon(*file_, sizes));
}

std::optional<FileThumbnailer::Content> FileThumbnailer::fallbackContent() const
{
    return Content::icon(FileContentRoads::iconByName(*file_, sizes));
}

ThumbnailQueue& FileThumbnailer::operationQueue()
{
    return ThumbnailQueue::shared();
}

} // namespace corvelle
