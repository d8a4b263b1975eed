/*
 * Draws a pin for a place, alone into an image or into another painter's picture. image() makes a
 * transparent square and calls paint() at its middle; paint() builds the wedge and its axis from
 * the one drawing angle and lays the two discs over them. Without a direction only the discs are
 * drawn.
 */
#include "platform/maps/DirectionPinRenderer.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace maps {

namespace {

constexpr double pi = std::numbers::pi;

} // namespace

DirectionPinRenderer::DirectionPinRenderer(std::optional<double> direction, QColor color, double edge)
    : direction_(direction), color_(std::move(color)), edge_(edge)
{
}

// Bearing 90 (east) gives pi - (pi/2 + pi/2) = 0, pointing right; bearing 0 gives pi/2, pointing
// up.
double DirectionPinRenderer::angle() const
{
    // A bearing turns clockwise from the top; the drawing angle counter-clockwise from the right.
    return pi - (direction_.value_or(0) * pi / 180 + pi / 2);
}

QPointF DirectionPinRenderer::axisTip(const QPointF& centre) const
{
    if (!direction_)
        return centre;
    const double a = angle();
    // The sine is negated because the painter's y grows downwards while the angle is measured with
    // y up.
    return centre + QPointF(radius() * std::cos(a), -radius() * std::sin(a));
}

QPainterPath DirectionPinRenderer::wedge(const QPointF& centre) const
{
    QPainterPath path;
    if (!direction_)
        return path;
    const double r = radius();
    path.moveTo(centre);
    // QPainterPath's angles run counter-clockwise on screen, as the drawing angle does.
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), (angle() - halfOpening) * 180 / pi,
               2 * halfOpening * 180 / pi);
    path.closeSubpath();
    return path;
}

void DirectionPinRenderer::paint(QPainter& painter, const QPointF& centre) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (direction_) {
        const QPainterPath area = wedge(centre);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(0.7f, 0.7f, 0.7f, 0.3f));
        painter.drawPath(area);
        // The axis goes over the grey filling but under the coloured outline and the discs, so its
        // start at the centre is covered.
        painter.setPen(QPen(QColor::fromRgbF(0.3f, 0.3f, 0.3f, 0.6f), 1.0));
        painter.drawLine(centre, axisTip(centre));
        painter.setPen(QPen(color_, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(area);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, outerDiscDiameter / 2, outerDiscDiameter / 2);
    painter.setBrush(color_);
    painter.drawEllipse(centre, innerDiscDiameter / 2, innerDiscDiameter / 2);
    painter.restore();
}

QImage DirectionPinRenderer::image(qreal devicePixelRatio) const
{
    // Rounded up so that a fractional ratio does not cut the edge: 320 points at 1.33 give 425.6,
    // so 426 pixels.
    const int pixels = int(std::ceil(edge_ * devicePixelRatio));
    if (pixels <= 0)
        return {};
    QImage picture(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The ratio set on the image lets the painter work in points, so the middle is half the edge
    // at any ratio.
    paint(painter, QPointF(edge_ / 2, edge_ / 2));
    return picture;
}

} // namespace maps
