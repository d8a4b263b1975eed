#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>

#include <optional>

class QPainter;

namespace maps {

// The picture of a place seen in a direction: a small disc in the colour, on a white one, and
// when a direction is given a translucent wedge of 36° from the centre, outlined in the colour,
// with a thin line along its axis. The picture is a square of `edge` points around the place;
// the wedge's radius is four tenths of the edge. Directions are degrees clockwise from north
// (the top of the picture).
class DirectionPinRenderer {
public:
    static constexpr double defaultEdge = 320;
    // Half the wedge's opening, in radians (18°).
    static constexpr double halfOpening = 0.3141592653589793;
    static constexpr double outerDiscDiameter = 14;
    static constexpr double innerDiscDiameter = 10;

    explicit DirectionPinRenderer(std::optional<double> direction, QColor color = Qt::red,
                                  double edge = defaultEdge);

    double radius() const { return edge_ * 0.4; }

    // The wedge and the tip of its axis, around `centre`, in the painter's coordinates (y down);
    // an empty path and the centre itself without a direction.
    QPainterPath wedge(const QPointF& centre) const;
    QPointF axisTip(const QPointF& centre) const;
    // Draws the picture centred on `centre`.
    void paint(QPainter& painter, const QPointF& centre) const;
    // The picture alone, edge × edge points at the ratio given, transparent around it.
    QImage image(qreal devicePixelRatio = 1) const;

private:
    // The drawing angle of the direction: counter-clockwise from the x axis, y up.
    double angle() const;

    std::optional<double> direction_;
    QColor color_;
    double edge_;
};

} // namespace maps
