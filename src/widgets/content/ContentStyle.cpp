/*
 * Derives fonts from the application font and colours from the palette passed in, keeping nothing
 * between calls. Since each call reads them afresh, a repaint after a font or theme change picks
 * up the new values.
 */
#include "widgets/content/ContentStyle.h"

#include <QApplication>

namespace corvelle {

QFont ContentStyle::regularFont(QFont::Weight weight)
{
    QFont font = QApplication::font();
    font.setWeight(weight);
    return font;
}

QFont ContentStyle::smallFont(QFont::Weight weight)
{
    QFont font = regularFont(weight);
    // 13 points become 11, and 7 become 6, the floor. A font set in pixels has a point size of -1
    // and is reduced in pixels instead.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(6.0, font.pointSizeF() - 2));
    else
        font.setPixelSize(std::max(8, font.pixelSize() - 2));
    return font;
}

QFont ContentStyle::italic(QFont font)
{
    font.setItalic(true);
    return font;
}

QColor ContentStyle::labelColor(const QPalette& palette)
{
    return palette.color(QPalette::Text);
}

QColor ContentStyle::secondaryLabelColor(const QPalette& palette)
{
    QColor color = palette.color(QPalette::Text);
    // Partly transparent, so the result also depends on what it is painted over.
    color.setAlphaF(0.55);
    return color;
}

QColor ContentStyle::accentColor(const QPalette& palette)
{
    // Read from the active group whatever the palette's current group, so the accent does not grey
    // out with an inactive window.
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QColor ContentStyle::separatorColor(const QPalette& palette)
{
    QColor color = palette.color(QPalette::Text);
    color.setAlphaF(0.2);
    return color;
}

QColor ContentStyle::windowBackgroundColor(const QPalette& palette)
{
    return palette.color(QPalette::Window);
}

QColor ContentStyle::controlBackgroundColor(const QPalette& palette)
{
    return palette.color(QPalette::Base);
}

QColor ContentStyle::selectedControlColor(const QPalette& palette)
{
    return blended(palette.color(QPalette::Base), 0.3, accentColor(palette));
}

QColor ContentStyle::unemphasizedSelectionColor(const QPalette& palette)
{
    return blended(palette.color(QPalette::Base), 0.5, palette.color(QPalette::Mid));
}

bool ContentStyle::isDark(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightnessF() < 0.5;
}

QColor ContentStyle::blended(const QColor& a, qreal fraction, const QColor& b)
{
    // Each channel, alpha included, is mixed linearly: 1.0 with 0.3 of 0.5 gives 0.7 + 0.15 =
    // 0.85. A fraction of 0 gives the first colour, 1 the second.
    const qreal keep = 1 - fraction;
    return QColor::fromRgbF(float(a.redF() * keep + b.redF() * fraction), float(a.greenF() * keep + b.greenF() * fraction),
                            float(a.blueF() * keep + b.blueF() * fraction), float(a.alphaF() * keep + b.alphaF() * fraction));
}

} // namespace corvelle
