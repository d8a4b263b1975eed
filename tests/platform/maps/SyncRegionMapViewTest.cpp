#include "platform/maps/DirectionPinRenderer.h"
#include "platform/maps/MapTileSource.h"
#include "platform/maps/SyncRegionMapView.h"
#include "platform/maps/WebMercator.h"
#include "support/ui/TileServerStandIn.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using brisa::Coordinate;
using brisa::CoordinateRegion;
using maps::MapAnnotation;
using maps::MapTileSource;
using maps::SyncRegionMapView;
using maps::WebMercator;

namespace {

bool near(double a, double b, double tolerance)
{
    return std::abs(a - b) <= tolerance;
}

QColor colourAt(SyncRegionMapView& view, const QPoint& point)
{
    return view.grab().toImage().pixelColor(point);
}

} // namespace

class SyncRegionMapViewTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Positions go to the unit square and back; the square's edges are 180° and ±85.05°.
    void mercatorRoundTrip_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::newRow("origin") << 0.0 << 0.0 << 0.5 << 0.5;
        QTest::newRow("north-west corner") << WebMercator::maxLatitude << -180.0 << 0.0 << 0.0;
        QTest::newRow("south-east corner") << -WebMercator::maxLatitude << 179.999999 << 1.0 << 1.0;
        QTest::newRow("Zürich") << 47.3769 << 8.5417 << 0.523727 << 0.350186;
        QTest::newRow("Sydney") << -33.8688 << 151.2093 << 0.920026 << 0.600092;
    }

    void mercatorRoundTrip()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, x);
        QFETCH(double, y);
        const QPointF point = WebMercator::worldPoint({latitude, longitude});
        QVERIFY2(near(point.x(), x, 1e-6) && near(point.y(), y, 1e-6), qPrintable(QStringLiteral("%1 %2").arg(point.x()).arg(point.y())));
        const Coordinate back = WebMercator::coordinate(point);
        QVERIFY(near(back.latitude(), latitude, 1e-7));
        QVERIFY(near(std::fmod(back.longitude() - longitude + 540, 360) - 180, 0, 1e-7));
    }

    // A view keeps the region it was given: the spans it shows hold the region's, and the
    // tighter of the two fits exactly.
    void regionFitsTheView_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("latitudeDelta");
        QTest::addColumn<double>("longitudeDelta");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("a town, wide view") << 47.37 << 8.54 << 0.05 << 0.05 << 800 << 400;
        QTest::newRow("a town, tall view") << 47.37 << 8.54 << 0.05 << 0.05 << 300 << 700;
        QTest::newRow("a country") << 46.8 << 8.2 << 2.0 << 5.0 << 640 << 480;
        QTest::newRow("across 180°") << -17.7 << 179.5 << 3.0 << 4.0 << 500 << 500;
        QTest::newRow("southern hemisphere") << -33.87 << 151.2 << 1.0 << 1.0 << 640 << 480;
        QTest::newRow("the world") << 0.0 << 0.0 << 170.0 << 360.0 << 1024 << 1024;
    }

    void regionFitsTheView()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, latitudeDelta);
        QFETCH(double, longitudeDelta);
        QFETCH(int, width);
        QFETCH(int, height);
        SyncRegionMapView view;
        view.resize(width, height);
        view.setRegion(CoordinateRegion({latitude, longitude}, latitudeDelta, longitudeDelta));
        const CoordinateRegion shown = view.region();
        QVERIFY(near(shown.centre().latitude(), latitude, 1e-9));
        QVERIFY(near(shown.centre().longitude(), longitude, 1e-9));
        QVERIFY2(shown.latitudeDelta() >= latitudeDelta * 0.999 && shown.longitudeDelta() >= longitudeDelta * 0.999,
                 qPrintable(QStringLiteral("%1 %2").arg(shown.latitudeDelta()).arg(shown.longitudeDelta())));
        QVERIFY(near(shown.latitudeDelta(), latitudeDelta, latitudeDelta * 0.01)
                || near(shown.longitudeDelta(), longitudeDelta, longitudeDelta * 0.01) || view.zoom() == WebMercator::minZoom);
        // Each corner of the region lies in the view.
        for (double dLatitude : {-0.49, 0.49}) {
            for (double dLongitude : {-0.49, 0.49}) {
                const QPointF point = view.pointOf({latitude + dLatitude * latitudeDelta, longitude + dLongitude * longitudeDelta});
                QVERIFY(QRectF(view.rect()).adjusted(-1, -1, 1, 1).contains(point));
            }
        }
        // Zooming in shrinks the spans, zooming out grows them, by the factor asked.
        view.scaleSpans(0.25);
        QVERIFY(near(view.region().longitudeDelta(), shown.longitudeDelta() / 4, shown.longitudeDelta() * 0.01));
        view.scaleSpans(4);
        QVERIFY(near(view.region().longitudeDelta(), shown.longitudeDelta(), shown.longitudeDelta() * 0.01));
    }

    void regionContains()
    {
        const CoordinateRegion fiji({-17.7, 179.5}, 4, 4);
        QVERIFY(fiji.contains({-18.1, 178.4}));
        QVERIFY(fiji.contains({-17.0, -178.6}));
        QVERIFY(!fiji.contains({-17.0, -177.0}));
        QVERIFY(!fiji.contains({-20.0, 179.5}));
        QVERIFY(CoordinateRegion({0, 0}, 10, 360).contains({1, 179}));
    }

    // The region fitting positions: their middle, a fifth more on each side, at least 0.2°.
    void regionFittingPositions_data()
    {
        QTest::addColumn<QList<Coordinate>>("positions");
        QTest::addColumn<Coordinate>("centre");
        QTest::addColumn<double>("latitudeDelta");
        QTest::addColumn<double>("longitudeDelta");
        QTest::newRow("one point") << QList<Coordinate>{{46.5, 7.5}} << Coordinate(46.5, 7.5) << 0.2 << 0.2;
        QTest::newRow("two at the same point") << QList<Coordinate>{{46.5, 7.5}, {46.5, 7.5}} << Coordinate(46.5, 7.5) << 0.2
                                               << 0.2;
        QTest::newRow("a spread") << QList<Coordinate>{{10, 30}, {20, 50}} << Coordinate(15, 40) << 14.0 << 28.0;
        QTest::newRow("a town's width") << QList<Coordinate>{{47.37, 8.50}, {47.40, 8.60}} << Coordinate(47.385, 8.55)
                                        << 0.2 << 0.14;
    }

    void regionFittingPositions()
    {
        QFETCH(QList<Coordinate>, positions);
        QFETCH(Coordinate, centre);
        QFETCH(double, latitudeDelta);
        QFETCH(double, longitudeDelta);
        const std::optional<CoordinateRegion> region = SyncRegionMapView::regionFitting(positions);
        QVERIFY(region);
        QVERIFY(near(region->centre().latitude(), centre.latitude(), 1e-9));
        QVERIFY(near(region->centre().longitude(), centre.longitude(), 1e-9));
        QVERIFY(near(region->latitudeDelta(), latitudeDelta, 1e-9));
        QVERIFY2(near(region->longitudeDelta(), std::max(0.2, longitudeDelta), 1e-9), qPrintable(QString::number(region->longitudeDelta())));
        QVERIFY(!SyncRegionMapView::regionFitting({}));
    }

    // Zoom to fit if needed: one position recentres and keeps the zoom, even when it is in
    // sight already; several are left alone while the view shows their fitting region, and
    // fitted otherwise.
    void zoomToFitIfNeeded()
    {
        SyncRegionMapView view;
        view.resize(400, 300);
        view.setCentre({46, 8}, 6);
        const Coordinate inSight = view.coordinateAt(QPointF(300, 200));
        view.zoomToFitIfNeeded({inSight});
        QVERIFY(near(view.centre().latitude(), inSight.latitude(), 1e-9));
        QVERIFY(near(view.centre().longitude(), inSight.longitude(), 1e-9));
        QCOMPARE(view.zoom(), 6.0);
        view.zoomToFitIfNeeded({{-33.87, 151.21}});
        QVERIFY(near(view.centre().longitude(), 151.21, 1e-9));
        QCOMPARE(view.zoom(), 6.0);

        view.setCentre({46, 8}, 6);
        const QList<Coordinate> near2{view.coordinateAt(QPointF(150, 120)), view.coordinateAt(QPointF(250, 180))};
        view.zoomToFitIfNeeded(near2);
        QCOMPARE(view.centre(), Coordinate(46, 8));
        QCOMPARE(view.zoom(), 6.0);
        // One of them at the edge: its margin is out of sight, so the view fits them.
        const QList<Coordinate> edge{view.coordinateAt(QPointF(150, 120)), view.coordinateAt(QPointF(398, 180))};
        view.zoomToFitIfNeeded(edge);
        const CoordinateRegion fitting = *SyncRegionMapView::regionFitting(edge);
        QVERIFY(near(view.centre().longitude(), fitting.centre().longitude(), 1e-9));
        QVERIFY(view.showsRegion(fitting));
        view.zoomToFitIfNeeded({});
        QVERIFY(view.showsRegion(*SyncRegionMapView::regionFitting(edge)));
    }

    // The keyboard: the arrows pan by an eighth of the view, + and - zoom, and so does the wheel
    // with Ctrl held; the view shows a frame while it has the focus.
    void keyboardAndFocus()
    {
        SyncRegionMapView view;
        view.setBaseMap(nullptr);
        view.resize(400, 320);
        view.setCentre({0, 0}, 5);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.clearFocus();
        QTRY_VERIFY(!view.hasFocus());
        const QColor unfocused = colourAt(view, {1, 160});
        view.setFocus();
        QTRY_VERIFY(view.hasFocus());
        QCOMPARE(colourAt(view, {1, 160}), view.palette().color(QPalette::Highlight));
        QVERIFY(colourAt(view, {1, 160}) != unfocused);

        const auto moved = [&view](Qt::Key key) {
            const QPointF before = view.pointOf({0, 0});
            QTest::keyClick(&view, key);
            const QPointF after = view.pointOf({0, 0});
            const QPointF shift = after - before;
            view.setCentre({0, 0}, 5);
            return shift;
        };
        // The map moves the other way from the view: Right brings the east into sight.
        QVERIFY(near(moved(Qt::Key_Right).x(), -50, 0.5) && near(moved(Qt::Key_Right).y(), 0, 0.5));
        QVERIFY(near(moved(Qt::Key_Left).x(), 50, 0.5));
        QVERIFY(near(moved(Qt::Key_Up).y(), 40, 0.5) && near(moved(Qt::Key_Up).x(), 0, 0.5));
        QVERIFY(near(moved(Qt::Key_Down).y(), -40, 0.5));

        const double span = view.region().longitudeDelta();
        QTest::keyClick(&view, Qt::Key_Plus);
        QVERIFY(near(view.region().longitudeDelta(), span / 2, span * 0.01));
        QTest::keyClick(&view, Qt::Key_Minus);
        QTest::keyClick(&view, Qt::Key_Minus);
        QVERIFY(near(view.region().longitudeDelta(), span * 2, span * 0.01));
        QTest::keyClick(&view, Qt::Key_Equal);
        QVERIFY(near(view.region().longitudeDelta(), span, span * 0.01));

        const double zoom = view.zoom();
        const QPoint spot(200, 160);
        QWheelEvent wheel(spot, view.mapToGlobal(spot), {}, QPoint(0, 120), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QVERIFY(view.zoom() > zoom);

        view.clearFocus();
        QTRY_VERIFY(!view.hasFocus());
        QCOMPARE(colourAt(view, {1, 160}), unfocused);
    }

    // At the world's view the rows beyond the poles, where no map is, are plain: no meridian
    // runs on into them.
    void polarRowsArePlain()
    {
        SyncRegionMapView view;
        view.setBaseMap(nullptr);
        view.resize(900, 700);
        view.setCentre({0, 0}, 1);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.clearFocus();
        QTRY_VERIFY(!view.hasFocus());
        const QImage frame = view.grab().toImage();
        const int top = int(view.pointOf({WebMercator::maxLatitude, 0}).y());
        QVERIFY2(top > 10, qPrintable(QString::number(top)));
        const QColor plain = frame.pixelColor(0, 2);
        for (int y : {2, top / 2, top - 3})
            for (int x = 0; x < frame.width(); ++x)
                QVERIFY2(frame.pixelColor(x, y) == plain, qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
        // Within the world the meridians still show where nothing else is drawn.
        bool meridian = false;
        for (int x = 0; x < frame.width() && !meridian; ++x)
            meridian = frame.pixelColor(x, 320) != frame.pixelColor(0, 320);
        QVERIFY(meridian);
    }

    // A pin with a direction is drawn as the direction picture: a click on its disc picks it,
    // and its title stands beside the disc away from the wedge, for every way it may point.
    void directionPinsAndTheirTitles_data()
    {
        QTest::addColumn<double>("direction");
        for (double direction : {0.0, 45.0, 90.0, 135.0, 180.0, 225.0, 270.0, 315.0})
            QTest::addRow("%g°", direction) << direction;
    }

    void directionPinsAndTheirTitles()
    {
        QFETCH(double, direction);
        SyncRegionMapView view;
        view.setBaseMap(nullptr);
        view.resize(600, 600);
        view.setCentre({46, 7}, 10);
        MapAnnotation pin;
        pin.coordinate = {46, 7};
        pin.title = u"a rather long file name.mov"_qs;
        pin.direction = direction;
        view.setAnnotations({pin});
        const QPointF place = view.pointOf(pin.coordinate);
        QCOMPARE(view.annotationAt(place + QPointF(3, 3)), 0);
        // The marker's head (above the place) is no part of this pin.
        QCOMPARE(view.annotationAt(place - QPointF(0, 20)), -1);
        const QList<std::pair<int, QRectF>> titles = view.titlePlacements(view.visiblePins());
        QCOMPARE(titles.size(), 1);
        const QRectF box = titles.first().second;
        const maps::DirectionPinRenderer picture(direction);
        QVERIFY2(!picture.wedge(place).intersects(box), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        QVERIFY(!box.contains(place));
        // Close to the disc: a few points beyond it.
        const double dx = std::max({box.left() - place.x(), 0.0, place.x() - box.right()});
        const double dy = std::max({box.top() - place.y(), 0.0, place.y() - box.bottom()});
        QVERIFY2(std::hypot(dx, dy) <= maps::DirectionPinRenderer::outerDiscDiameter, qPrintable(QString::number(std::hypot(dx, dy))));
    }

    // A pin standing in another's wedge puts its title beside it, off the wedge; where no
    // wedge is in the way, the title stays below the tip.
    void titlesKeepOffOtherPinsWedges_data()
    {
        QTest::addColumn<QPointF>("offset");
        QTest::addColumn<bool>("moved");
        QTest::newRow("in the wedge") << QPointF(16, 60) << true;
        QTest::newRow("away from it") << QPointF(-200, 60) << false;
    }

    void titlesKeepOffOtherPinsWedges()
    {
        QFETCH(QPointF, offset);
        QFETCH(bool, moved);
        SyncRegionMapView view;
        view.setBaseMap(nullptr);
        view.resize(600, 600);
        view.setCentre({46, 7}, 10);
        MapAnnotation looking;
        looking.coordinate = {46, 7};
        looking.direction = 180;
        looking.title = u"Along the Seine.mp4"_qs;
        looking.priority = 1;
        MapAnnotation standing;
        standing.coordinate = view.coordinateAt(view.pointOf(looking.coordinate) + offset);
        standing.title = u"Old port.xmp"_qs;
        view.setAnnotations({looking, standing});
        const QPainterPath wedge = maps::DirectionPinRenderer(180.0).wedge(view.pointOf(looking.coordinate));
        const QPointF tip = view.pointOf(standing.coordinate);
        QVERIFY(wedge.contains(tip) == moved);

        const QList<std::pair<int, QRectF>> titles = view.titlePlacements(view.visiblePins());
        QCOMPARE(titles.size(), 2);
        for (const auto& [index, box] : titles) {
            QVERIFY2(!wedge.intersects(box) || index == 0,
                     qPrintable(QStringLiteral("%1,%2 %3×%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
            if (index != 1)
                continue;
            const QRectF below = SyncRegionMapView::titleBox(standing, tip, box.size());
            QCOMPARE(box != below, moved);
            // Beside its own pin still: the head is 26 points high.
            const double dx = std::max({box.left() - tip.x(), 0.0, tip.x() - box.right()});
            const double dy = std::max({box.top() - tip.y(), 0.0, tip.y() - box.bottom()});
            QVERIFY2(std::hypot(dx, dy) <= 30, qPrintable(QString::number(std::hypot(dx, dy))));
        }
    }

    // Pins: the pin on top answers a click, Ctrl comes along; a double click gives the
    // position under the pointer and keeps the region; the attribution corner takes no click.
    void clicksAndDoubleClicks()
    {
        SyncRegionMapView view;
        view.resize(400, 300);
        view.setCentre({47.37, 8.54}, 12);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        MapAnnotation low;
        low.coordinate = {47.37, 8.54};
        low.identifier = 1;
        MapAnnotation high = low;
        high.priority = 1;
        high.identifier = 2;
        view.setAnnotations({high, low});
        QSignalSpy clicks(&view, &SyncRegionMapView::annotationClicked);
        QList<Coordinate> doubles;
        connect(&view, &SyncRegionMapView::doubleAction, this, [&](const Coordinate& at) { doubles << at; });

        const QPoint pin = (view.pointOf(low.coordinate) - QPointF(0, 14)).toPoint();
        QTest::mouseClick(&view, Qt::LeftButton, Qt::ControlModifier, pin);
        QCOMPARE(clicks.size(), 1);
        QCOMPARE(clicks[0][0].toInt(), 0);
        QCOMPARE(clicks[0][1].value<Qt::KeyboardModifiers>(), Qt::ControlModifier);
        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(clicks.size(), 1);

        const QPoint spot(100, 80);
        const Coordinate expected = view.coordinateAt(spot);
        const double zoom = view.zoom();
        QTest::mouseDClick(&view, Qt::LeftButton, {}, spot);
        QCOMPARE(doubles.size(), 1);
        const Coordinate got = doubles[0];
        QVERIFY(near(got.latitude(), expected.latitude(), 1e-9) && near(got.longitude(), expected.longitude(), 1e-9));
        QCOMPARE(view.zoom(), zoom);

        QTest::mouseDClick(&view, Qt::LeftButton, {}, view.attributionRect().center());
        QCOMPARE(doubles.size(), 1);

        // The wheel zooms about the pointer.
        const Coordinate under = view.coordinateAt(spot);
        QWheelEvent wheel(spot, view.mapToGlobal(spot), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &wheel);
        QVERIFY(view.zoom() > zoom);
        const QPointF after = view.pointOf(under);
        QVERIFY(near(after.x(), spot.x(), 0.5) && near(after.y(), spot.y(), 0.5));
    }

    // Tiles come from the server once, stay on disk, and are drawn from there with the server
    // gone; a level with nothing cached shows its parent's tile scaled.
    void tilesAreCachedAndWorkOffline()
    {
        QTemporaryDir cache;
        auto server = std::make_unique<corvelle::test::TileServerStandIn>();
        QVERIFY(server->isListening());
        server->setColour(3, QColor(200, 30, 30));
        const QString urlTemplate = server->urlTemplate();
        MapTileSource source(urlTemplate, cache.path());
        SyncRegionMapView view;
        view.resize(256, 256);
        view.setTileSource(&source);
        view.setCentre({0, 0}, 3);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE_WITH_TIMEOUT(colourAt(view, {40, 40}), QColor(200, 30, 30), 10000);
        QVERIFY(!server->paths.isEmpty());
        QVERIFY(server->userAgents.first().contains(QCoreApplication::applicationName()));
        // The four tiles in sight, each asked once.
        QTRY_COMPARE_WITH_TIMEOUT(server->paths.size(), 4, 10000);
        QTest::qWait(100);
        const qsizetype asked = server->paths.size();
        QCOMPARE(asked, 4);

        // Fresh on disk: a second source asks nothing.
        MapTileSource again(urlTemplate, cache.path());
        QVERIFY(!again.tile(3, 3, 3).isNull());
        QTest::qWait(50);
        QCOMPARE(server->paths.size(), asked);

        server.reset();
        MapTileSource offline(urlTemplate, cache.path());
        QSignalSpy wentOffline(&offline, &MapTileSource::wentOffline);
        view.setTileSource(&offline);
        QCOMPARE(colourAt(view, {40, 40}), QColor(200, 30, 30));
        // Level 4 was never fetched: its tiles are level 3's, scaled; the request fails.
        view.setCentre({0, 0}, 4);
        QCOMPARE(colourAt(view, {40, 40}), QColor(200, 30, 30));
        QTRY_VERIFY_WITH_TIMEOUT(!wentOffline.isEmpty(), 20000);
        QVERIFY(wentOffline.first().first().toString().contains(QStringLiteral("127.0.0.1")));
        // Pins still answer.
        MapAnnotation pin;
        pin.coordinate = {0, 0};
        view.setAnnotations({pin});
        QCOMPARE(view.annotationAt(view.pointOf({0, 0}) - QPointF(0, 10)), 0);
    }

    // A pin under another at nearly the same point is not drawn, unless it shows a direction or
    // a title; a title that would overlap the title of a pin above it is left out.
    void hiddenPinsAndOverlappingTitlesAreLeftOut()
    {
        SyncRegionMapView view;
        view.resize(400, 300);
        view.setCentre({46, 7}, 10);
        const auto pin = [](double longitude, int priority, const QString& title = {}) {
            MapAnnotation annotation;
            annotation.coordinate = {46, longitude};
            annotation.priority = priority;
            annotation.title = title;
            return annotation;
        };
        // At zoom 10 a degree is about 728 points: 0.001° is under one point.
        view.setAnnotations({pin(7.0, 0), pin(7.001, 1), pin(7.2, 0), pin(10, 0)});
        QCOMPARE(view.visiblePins(), (QList<int>{1, 2}));
        MapAnnotation turned = pin(7.0, 0);
        turned.direction = 90;
        view.setAnnotations({turned, pin(7.001, 1)});
        QCOMPARE(view.visiblePins(), (QList<int>{1, 0}));

        // Side by side, the lower pin's title would run into the upper one's: only the upper
        // shows; far enough apart both do.
        view.setAnnotations({pin(7.0, 0, u"bare.jpg"_qs), pin(7.02, 1, u"photo.jpg"_qs), pin(7.2, 0, u"far.jpg"_qs)});
        const QList<int> shown = view.visiblePins();
        QCOMPARE(shown.size(), 3);
        QList<int> titled;
        for (const auto& [index, box] : view.titlePlacements(shown))
            titled << index;
        QCOMPARE(titled, (QList<int>{1, 2}));
        view.setCentre({46, 7}, 14);
        titled.clear();
        for (const auto& [index, box] : view.titlePlacements(view.visiblePins()))
            titled << index;
        QCOMPARE(titled, (QList<int>{1, 0}));
    }

    // A tile the server did not give is not asked for again at every frame.
    void aFailedTileIsNotAskedForAgainAtOnce()
    {
        QTemporaryDir cache;
        corvelle::test::TileServerStandIn server;
        // The stand-in has no ".jpg" tiles: every request is refused.
        MapTileSource source(server.urlTemplate().replace(u".png"_qs, u".jpg"_qs), cache.path());
        QSignalSpy wentOffline(&source, &MapTileSource::wentOffline);
        QVERIFY(source.tile(2, 1, 1).isNull());
        QTRY_VERIFY_WITH_TIMEOUT(!wentOffline.isEmpty(), 10000);
        QCOMPARE(server.paths.size(), 1);
        for (int frame = 0; frame < 5; ++frame)
            QVERIFY(source.tile(2, 1, 1).isNull());
        QTest::qWait(200);
        QCOMPARE(server.paths.size(), 1);
    }
};

QTEST_MAIN(SyncRegionMapViewTest)
#include "SyncRegionMapViewTest.moc"
