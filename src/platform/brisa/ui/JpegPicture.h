#pragma once

#include <QByteArray>
#include <QImage>

namespace brisa {

// Pictures as JPEG files, which hold no transparency: what is transparent is laid on white, as
// a page shows it, never left to turn black.
class JpegPicture {
public:
    // The JPEG file's bytes at `quality` (0..100); empty for a null image or a failed encoding.
    static QByteArray encoded(const QImage& image, int quality);
    // The picture on white, without an alpha channel; the image itself when it has none.
    static QImage onWhite(const QImage& image);
};

} // namespace brisa
