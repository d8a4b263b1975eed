#include "platform/maps/DirectionPinRenderer.h"

#include <QtTest>

#include <cmath>
#include <numbers>

using maps::DirectionPinRenderer;

namespace {

// The point `distance` points from `centre` at the bearing, on screen (y down).
QPointF along(const QPointF& centre, double bearing, double distance)
{
    const double radians = bearing * std::numbers::pi / 180;
    return centre + QPointF(std::sin(radians) * distance, -std::cos(radians) * distance);
}

} // namespace

class DirectionPinRendererTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The wedge for the four compass points: its axis ends four tenths of the edge from the
    // centre, straight up for north, right for east, down for south, left for west; it spans
    // 18° on each side of the axis.
    void wedgeFollowsTheBearing_data()
    {
        QTest::addColumn<double>("direction");
        QTest::addColumn<QPointF>("tip");
        QTest::newRow("north") << 0.0 << QPointF(160, 32);
        QTest::newRow("east") << 90.0 << QPointF(288, 160);
        QTest::newRow("south") << 180.0 << QPointF(160, 288);
        QTest::newRow("west") << 270.0 << QPointF(32, 160);
    }

    void wedgeFollowsTheBearing()
    {
        QFETCH(double, direction);
        QFETCH(QPointF, tip);
        const DirectionPinRenderer renderer(direction);
        QCOMPARE(renderer.radius(), 128.0);
        const QPointF centre(160, 160);
        const QPointF axis = renderer.axisTip(centre);
        QVERIFY2(std::abs(axis.x() - tip.x()) < 1e-9 && std::abs(axis.y() - tip.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1, %2").arg(axis.x()).arg(axis.y())));
        const QPainterPath wedge = renderer.wedge(centre);
        QVERIFY(wedge.contains(along(centre, direction, 100)));
        QVERIFY(wedge.contains(along(centre, direction + 15, 100)));
        QVERIFY(wedge.contains(along(centre, direction - 15, 100)));
        QVERIFY(!wedge.contains(along(centre, direction + 21, 100)));
        QVERIFY(!wedge.contains(along(centre, direction - 21, 100)));
        QVERIFY(!wedge.contains(along(centre, direction, 135)));
        QVERIFY(!wedge.contains(along(centre, direction + 180, 40)));
    }

    // The picture: the coloured disc on a white ring in the middle; the wedge translucent along
    // the bearing; nothing behind it. Without a direction, the two discs alone.
    void picture()
    {
        const QImage east = DirectionPinRenderer(90.0, Qt::red).image();
        QCOMPARE(east.size(), QSize(320, 320));
        QCOMPARE(east.pixelColor(160, 160), QColor(Qt::red));
        QCOMPARE(east.pixelColor(165, 160), QColor(Qt::white));
        QCOMPARE(east.pixelColor(154, 160), QColor(Qt::white));
        const QColor inWedge = east.pixelColor(240, 150);
        QVERIFY2(inWedge.alpha() > 40 && inWedge.alpha() < 120, qPrintable(QString::number(inWedge.alpha())));
        QCOMPARE(east.pixelColor(80, 160).alpha(), 0);
        QCOMPARE(east.pixelColor(160, 80).alpha(), 0);
        // The outline, in the colour, on the wedge's edge.
        const QPointF edge = along(QPointF(160, 160), 90 + 18, 100);
        const QColor outline = east.pixelColor(edge.toPoint());
        QVERIFY2(outline.alpha() > 200 && outline.red() > 200 && outline.green() < 60,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(outline.red()).arg(outline.green()).arg(outline.blue()).arg(outline.alpha())));

        const QImage plain = DirectionPinRenderer(std::nullopt, Qt::blue).image();
        QCOMPARE(plain.pixelColor(160, 160), QColor(Qt::blue));
        for (double bearing : {0.0, 90.0, 180.0, 270.0})
            QCOMPARE(plain.pixelColor(along(QPointF(160, 160), bearing, 60).toPoint()).alpha(), 0);
        QVERIFY(DirectionPinRenderer(std::nullopt).wedge(QPointF(160, 160)).isEmpty());
    }
};

QTEST_MAIN(DirectionPinRendererTest)
#include "DirectionPinRendererTest.moc"
