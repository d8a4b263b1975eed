#include "platform/brisa/ui/PaletteIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPaintDevice>
#include <QPalette>

#include <algorithm>

namespace brisa {

namespace {

// A pixel whose channels differ by more than this is in colour.
constexpr int greyTolerance = 24;
constexpr int solidAlpha = 96;
// Pictures kept per icon, one for each size, mode and palette asked for lately.
constexpr int keptPictures = 24;

QColor inkColour(const QPalette& palette, QIcon::Mode mode)
{
    switch (mode) {
    case QIcon::Disabled:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case QIcon::Selected:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case QIcon::Normal:
    case QIcon::Active:
        break;
    }
    return palette.color(QPalette::Active, QPalette::WindowText);
}

} // namespace

PaletteIconEngine::PaletteIconEngine(const QIcon& symbol)
    : symbol_(symbol)
{
}

QIcon PaletteIconEngine::icon(const QIcon& symbol)
{
    if (symbol.isNull())
        return symbol;
    return QIcon(new PaletteIconEngine(symbol));
}

QImage PaletteIconEngine::recoloured(const QImage& picture, const QColor& ink, const QColor& paper)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // The darkest grey is the symbol's ink; a picture with any colour in it is left alone.
    int darkest = 255;
    bool drawn = false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            // The faint pixels of the edges have their colour rounded off: only solid ones count.
            if (qAlpha(pixel) < solidAlpha)
                continue;
            const int high = std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            const int low = std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)});
            if (high - low > greyTolerance)
                return picture;
            darkest = std::min(darkest, qGray(pixel));
            drawn = true;
        }
    }
    if (!drawn)
        return picture;
    const double range = std::max(1, 255 - darkest);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qAlpha(pixel) == 0)
                continue;
            // The ink becomes the palette's text, white the palette's window, greys between them.
            const double t = std::clamp((qGray(pixel) - darkest) / range, 0.0, 1.0);
            const auto mix = [t](int from, int to) { return int(from + (to - from) * t + 0.5); };
            line[x] = qRgba(mix(ink.red(), paper.red()), mix(ink.green(), paper.green()), mix(ink.blue(), paper.blue()),
                            qAlpha(pixel) * ink.alpha() / 255);
        }
    }
    return image;
}

QPixmap PaletteIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale)
{
    const QPalette palette = QGuiApplication::palette();
    const QColor ink = inkColour(palette, mode);
    const QColor paper = palette.color(QPalette::Active, QPalette::Window);
    const QString key = QStringLiteral("%1x%2@%3 %4 %5 %6 %7")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(scale)
                            .arg(int(mode))
                            .arg(int(state))
                            .arg(ink.rgba())
                            .arg(paper.rgba());
    if (const auto found = made_.constFind(key); found != made_.cend())
        return *found;
    // The symbol's own disabled look is a faded copy; the palette says how a disabled symbol looks.
    const QIcon::Mode drawn = mode == QIcon::Disabled || mode == QIcon::Selected ? QIcon::Normal : mode;
    QPixmap source = symbol_.pixmap(size, scale, drawn, state);
    if (source.isNull())
        return source;
    const qreal ratio = source.devicePixelRatio();
    QPixmap result = QPixmap::fromImage(recoloured(source.toImage(), ink, paper));
    result.setDevicePixelRatio(ratio);
    if (made_.size() >= keptPictures)
        made_.clear();
    made_.insert(key, result);
    return result;
}

QPixmap PaletteIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return scaledPixmap(size, mode, state, 1.0);
}

void PaletteIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    const QPixmap picture = scaledPixmap(rect.size(), mode, state, scale);
    if (picture.isNull())
        return;
    // Smaller than asked when the symbol has no larger size: centred in the rectangle.
    const QSizeF drawn = picture.deviceIndependentSize();
    const QPointF at(rect.x() + (rect.width() - drawn.width()) / 2, rect.y() + (rect.height() - drawn.height()) / 2);
    painter->drawPixmap(at, picture);
}

QSize PaletteIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return symbol_.actualSize(size, mode, state);
}

QList<QSize> PaletteIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return symbol_.availableSizes(mode, state);
}

QString PaletteIconEngine::iconName()
{
    return symbol_.name();
}

QString PaletteIconEngine::key() const
{
    return QStringLiteral("PaletteIconEngine");
}

QIconEngine* PaletteIconEngine::clone() const
{
    return new PaletteIconEngine(symbol_);
}

bool PaletteIconEngine::isNull()
{
    return symbol_.isNull();
}

} // namespace brisa
