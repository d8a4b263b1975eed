/*
 * Lays images with an alpha channel on white before Qt's JPEG writer encodes them into memory.
 */
#include "platform/brisa/ui/JpegPicture.h"

#include <QBuffer>
#include <QPainter>

namespace brisa {

QImage JpegPicture::onWhite(const QImage& image)
{
    if (image.isNull() || !image.hasAlphaChannel())
        return image;
    QImage flat(image.size(), QImage::Format_RGB32);
    // drawImage() measures in logical pixels: 200 pixels at ratio 2 are drawn 100 wide, so a ratio
    // of 1 here would leave half the width white.
    flat.setDevicePixelRatio(image.devicePixelRatio());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    painter.end();
    return flat;
}

QByteArray JpegPicture::encoded(const QImage& image, int quality)
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!onWhite(image).save(&buffer, "JPEG", quality))
        return {};
    return bytes;
}

} // namespace brisa
