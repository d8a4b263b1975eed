/*
 * Turns artwork addresses into decoded images through a blocking GET, and a chosen image into
 * base64 text. Each failure comes back as an empty optional, so a caller cannot tell a failed
 * transfer from a wrong status or from data that is no image.
 */
#include "mediainfo/ArtworkDownload.h"

#include "engine/cobbin/HttpFetch.h"
#include "platform/brisa/ui/JpegPicture.h"

#include <QBuffer>

namespace corvelle {

std::optional<QImage> ArtworkDownload::downloadArtworkImage(const std::optional<QUrl>& address, int timeout)
{
    if (!address || address->isEmpty())
        return std::nullopt;
    const cobbin::HttpFetch::Reply reply = cobbin::HttpFetch::get(*address, {}, timeout);
    // A partial (206) or not-modified (304) reply may carry data, but not the whole image.
    if (reply.failure != cobbin::HttpFetch::Failure::none || reply.status != 200)
        return std::nullopt;
    QImage image;
    if (!image.loadFromData(reply.body) || image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QImage> ArtworkDownload::coverImage(const cobbin::MetadataArtwork& artwork)
{
    // The second address is tried after any failure of the first, so one call can take two
    // transfers, each given the 30000 ms default timeout.
    if (std::optional<QImage> image = downloadArtworkImage(artwork.url))
        return image;
    return downloadArtworkImage(artwork.secondUrl);
}

std::optional<QImage> ArtworkDownload::previewImage(const cobbin::MetadataArtwork& artwork)
{
    return downloadArtworkImage(artwork.previewUrl);
}

std::optional<QString> ArtworkDownload::coverArtText(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    // A transparent artwork comes on white.
    const QByteArray data = brisa::JpegPicture::encoded(image, 100);
    // Empty data is reported as no text, not as an empty cover.
    if (data.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(data.toBase64());
}

} // namespace corvelle
