/*
 * Makes the picture shown for a file by trying its sources in turn, each one only when the source
 * before it gave a null image. Sources that deliver upright pixels pass through asStored(), so
 * that oriented() can later turn any result by currentOrientation() without turning it twice.
 * Nothing is kept between calls: the file's path, its type and its editor's values decide
 * everything.
 */
#include "filemodel/FileContentRoads.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorOrientation.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/EmbeddedPictureReader.h"
#include "filemodel/FileIconProvider.h"
#include "filemodel/RawPreviewImage.h"
#include "filemodel/VideoFrameGrabber.h"
#include "platform/brisa/ui/ImageOrientation.h"
#include "platform/brisa/ui/ImageThumbailer.h"

namespace corvelle {

namespace {

QString pathOf(const MetadataFile& file)
{
    return file.url().toLocalFile();
}

// An upright picture back to the pixels as the file stores them; null when that fails.
QImage asStored(const QImage& upright, const MetadataFile& file)
{
    if (upright.isNull())
        return {};
    // The stored value is undone, not the current one, because the upright picture was turned by
    // what the file holds. With 6 stored and 3 staged, undoing 6 gives the file's own pixels,
    // which the caller then turns by 3; undoing 3 would leave them wrong.
    return brisa::ImageOrientation::unoriented(upright, FileContentRoads::storedOrientation(*file.editor()))
        .value_or(QImage());
}

// The cover art an edit has staged: none when the cover is not edited, a null picture when the
// edit deletes it.
std::optional<QImage> editedCoverArt(const halvex::TagEditor& editor, int maximumPixelSize)
{
    const ostrak::TagName tagName = ostrak::TagItem::itemQuickTimeCoverArt().tagName();
    if (!editor.isEdited(tagName))
        return std::nullopt;
    const std::optional<QString> value = editor.currentValue(tagName);
    const QLatin1String prefix("base64:");
    // A staged value without the prefix counts as a deletion too: a null picture, not nullopt.
    if (!value || !value->startsWith(prefix))
        return QImage();
    // The prefix is 7 characters long, so "base64:QUJD" decodes from "QUJD" to the three bytes
    // "ABC".
    const QByteArray bytes = QByteArray::fromBase64(QStringView(*value).mid(prefix.size()).toLatin1());
    return brisa::ImageThumbailer(maximumPixelSize, false, true).thumbnail(bytes);
}

} // namespace

std::optional<halvex::MediaKind> FileContentRoads::mediaKind(const MetadataFile& file)
{
    const std::optional<halvex::MediaType> type = halvex::MediaType::type(file.url());
    if (!type)
        return std::nullopt;
    return type->kind();
}

int FileContentRoads::storedOrientation(const halvex::TagEditor& editor)
{
    // The original values leave staged edits out, which asStored() relies on.
    return editor.prefersQuicktime() ? editor.originalQuicktimeOrientationValue()
                                     : editor.originalExifOrientationValue();
}

int FileContentRoads::currentOrientation(const halvex::TagEditor& editor)
{
    // Both branches end as an EXIF number, the scale that oriented() takes.
    return (editor.prefersQuicktime() ? halvex::quicktimeOrientation(editor) : halvex::exifOrientation(editor)).exifNumber();
}

QImage FileContentRoads::movieStill(const MetadataFile& file, const Sizes& sizes)
{
    return asStored(VideoFrameGrabber::frame(pathOf(file), sizes.picturePixels), file);
}

QImage FileContentRoads::stillPicture(const MetadataFile& file, const Sizes& sizes)
{
    const QString path = pathOf(file);
    // Image readers and embedded previews give the pixels as stored.
    QImage picture = brisa::ImageThumbailer(sizes.thumbailerPixels, false, true).thumbnail(path);
    if (picture.isNull()) {
        const QStringList& tags = sizes.large ? EmbeddedPictureReader::previewTagNames()
                                                        : EmbeddedPictureReader::thumbnailTagNames();
        picture = EmbeddedPictureReader().picture(path, tags, sizes.picturePixels);
    }
    if (picture.isNull()) {
        // Only this last source goes through asStored(): the two before it already give stored
        // pixels, and undoing the orientation on those would turn them wrongly.
        picture = asStored(sizes.large ? RawPreviewImage::preview2(path, sizes.picturePixels)
                                                 : RawPreviewImage::preview4(path, sizes.picturePixels),
                           file);
    }
    return picture;
}

QImage FileContentRoads::icon(const MetadataFile& file, const Sizes& sizes)
{
    const QString path = pathOf(file);
    const std::optional<halvex::MediaType> type = halvex::MediaType::type(file.url());
    if (type && type->kind() == halvex::MediaKind::audio) {
        const std::optional<QImage> edited = editedCoverArt(*file.editor(), sizes.iconPixels);
        // A staged edit wins over the file even when its picture is null: a deleted cover falls
        // through to the type's icon, and the old cover still in the file is not read.
        const QImage cover = edited ? *edited
                                    : EmbeddedPictureReader().picture(path, EmbeddedPictureReader::coverArtTagNames(),
                                                                      sizes.iconPixels);
        if (!cover.isNull())
            return cover;
    }
    return FileIconProvider::icon(path, sizes.iconPixels, type && type->isFolder());
}

QImage FileContentRoads::oriented(const QImage& picture, int orientation)
{
    // A failed turn gives the picture back as it came, so a usable image is not lost to a bad
    // value.
    return brisa::ImageOrientation::oriented(picture, orientation).value_or(picture);
}

QImage FileContentRoads::iconByName(const MetadataFile& file, const Sizes& sizes)
{
    // The folder flag comes from the editor here, and an audio file gets its type's icon, since
    // looking for cover art would mean reading the file.
    return FileIconProvider::icon(pathOf(file), sizes.iconPixels, file.editor()->isFolder());
}

} // namespace corvelle
