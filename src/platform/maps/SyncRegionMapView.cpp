/*
 * Shows a map that can be dragged, zoomed and clicked, held as a centre and a zoom level from
 * which the painting and hit tests work out their places. Changes of the view go through
 * setCentre(), which asks for a repaint and tells the listeners. A frame is painted from the
 * bottom up: sea and graticule, server tiles with the base map where they are missing, pins,
 * titles, attribution and focus frame. The pins' projected points and drawing order are prepared
 * once by setAnnotations() and shared by painting and clicking; pins are named by their index in
 * that list.
 */
#include "platform/maps/SyncRegionMapView.h"

#include "platform/maps/BaseMap.h"
#include "platform/maps/DirectionPinRenderer.h"
#include "platform/maps/MapTileSource.h"
#include "platform/maps/WebMercator.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace maps {

namespace {

// Measured from the tip, which stands on the place, up to the top of the round head.
constexpr double pinHeight = 26;
constexpr double pinRadius = 8;
// How near to the place a click picks a pin drawn with its direction.
constexpr double directionHitRadius = DirectionPinRenderer::outerDiscDiameter / 2 + 3;
// The time a frame may spend making base map images; the rest are made in the frames after it,
// their parents scaled up meanwhile.
constexpr qint64 baseMapBudgetNs = 3'000'000;

// The width of the whole world in widget points at a zoom. It turns distances on the unit square
// into points and back; each zoom level doubles it, so at zoom 3 the world is eight tiles wide.
double worldPixels(double zoom)
{
    return WebMercator::tileSize * std::pow(2.0, zoom);
}

} // namespace

SyncRegionMapView::SyncRegionMapView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    // Every frame paints the whole view: no background is filled first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Each change of the view starts the timer again, so it fires only 150 ms after the last one;
    // the repaint it asks for then scales the tiles smoothly.
    restTimer_.setSingleShot(true);
    restTimer_.setInterval(150);
    connect(&restTimer_, &QTimer::timeout, this, [this] {
        moving_ = false;
        update();
    });
    setMinimumSize(120, 90);
}

void SyncRegionMapView::setTileSource(MapTileSource* source)
{
    // The former source is cut off first, so that tiles arriving there no longer repaint this
    // view.
    if (tileSource_)
        disconnect(tileSource_, nullptr, this, nullptr);
    tileSource_ = source;
    // Without a source the tiles all count as missing and the base map fills the view.
    if (source)
        connect(source, &MapTileSource::tileLoaded, this, qOverload<>(&QWidget::update));
    update();
}

void SyncRegionMapView::setGreyed(bool greyed)
{
    greyed_ = greyed;
    update();
}

void SyncRegionMapView::setImagery(bool imagery)
{
    imagery_ = imagery;
    update();
}

void SyncRegionMapView::setBaseMap(std::shared_ptr<BaseMap> baseMap)
{
    baseMap_ = std::move(baseMap);
    // Remembers that a choice was made, even a null one: a null map given here means no base map,
    // whereas one never set makes paintBaseMap() take the shared one.
    baseMapSet_ = true;
    // The count belongs to the former map's list of problems; the new map's are told from the
    // first.
    reportedProblems_ = 0;
    update();
}

void SyncRegionMapView::setAttribution(const QString& text)
{
    attribution_ = text;
    update();
}

brisa::CoordinateRegion SyncRegionMapView::region() const
{
    return WebMercator::region(centre_, zoom_, size());
}

void SyncRegionMapView::setRegion(const brisa::CoordinateRegion& region)
{
    // The zoom is fitted to the widget's present size, so the same region gives another zoom after
    // a resize.
    setCentre(region.centre(), WebMercator::zoomToFit(region, size()));
}

// Region, wheel, keys and drag all end here, so the limits, the fast scaling while moving and the
// signal apply to each of them alike.
void SyncRegionMapView::setCentre(const brisa::Coordinate& centre, double zoom)
{
    const brisa::Coordinate clamped(std::clamp(centre.latitude(), -WebMercator::maxLatitude, WebMercator::maxLatitude),
                                     WebMercator::coordinate(WebMercator::worldPoint(centre)).longitude());
    // A centre that does not come out valid is dropped and the old one stays, while the zoom is
    // still taken.
    centre_ = clamped.isValid() ? clamped : centre_;
    zoom_ = std::clamp(zoom, WebMercator::minZoom, WebMercator::maxZoom);
    moving_ = true;
    restTimer_.start();
    update();
    // Sent even when the limits leave the view where it was.
    Q_EMIT regionChanged();
}

void SyncRegionMapView::scaleSpans(double factor)
{
    // Spans halve with each zoom level: a factor of 0.5 has the logarithm -1 and zooms in by one
    // level, a factor of 2 zooms out by one. Zero and negative factors have no logarithm and are
    // ignored.
    if (factor > 0)
        setCentre(centre_, zoom_ - std::log2(factor));
}

void SyncRegionMapView::fitAnnotations()
{
    QList<brisa::Coordinate> coordinates;
    coordinates.reserve(annotations_.size());
    for (const MapAnnotation& pin : std::as_const(annotations_))
        coordinates << pin.coordinate;
    // With no pins there is no region to fit, and the view stays.
    if (const auto region = regionFitting(coordinates))
        setRegion(*region);
}

std::optional<brisa::CoordinateRegion> SyncRegionMapView::regionFitting(const QList<brisa::Coordinate>& coordinates)
{
    if (coordinates.isEmpty())
        return std::nullopt;
    // The limits start crossed over, so that the first coordinate replaces all four.
    double north = -90, south = 90, east = -180, west = 180;
    for (const brisa::Coordinate& c : coordinates) {
        north = std::max(north, c.latitude());
        south = std::min(south, c.latitude());
        east = std::max(east, c.longitude());
        west = std::min(west, c.longitude());
    }
    // A margin of a fifth on each side, and at least a town and its surroundings.
    const double latitudeDelta = std::max(minimumFittingSpan, (north - south) * 1.4);
    // Latitudes and longitudes are treated alike. A spread from 10 to 20 degrees gives 10 * 1.4 =
    // 14, so 8 to 22 around the middle at 15, unless the minimum span is larger. A single
    // coordinate has no spread and gets the minimum.
    const double longitudeDelta = std::max(minimumFittingSpan, (east - west) * 1.4);
    // The margin can make a wide set larger than the globe: 300 degrees of longitude become 420
    // and are cut to 360.
    return brisa::CoordinateRegion(brisa::Coordinate((north + south) / 2, (east + west) / 2),
                                    std::min(180.0, latitudeDelta), std::min(360.0, longitudeDelta));
}

bool SyncRegionMapView::showsRegion(const brisa::CoordinateRegion& region) const
{
    // Width is compared first because pointOf() brings each corner to its nearest copy of the
    // world: the corners of a region wider than the view could both land inside it.
    if (region.longitudeDelta() > this->region().longitudeDelta())
        return false;
    const double north = region.centre().latitude() + region.latitudeDelta() / 2;
    const double south = region.centre().latitude() - region.latitudeDelta() / 2;
    const double west = region.centre().longitude() - region.longitudeDelta() / 2;
    const double east = region.centre().longitude() + region.longitudeDelta() / 2;
    // A corner on the view's edge counts as shown.
    const QRectF shown = QRectF(rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
    const QPointF northWest = pointOf({north, west});
    const QPointF southEast = pointOf({south, east});
    // The order of the corners is tested too: when the copies chosen put the west corner to the
    // right of the east one, the region is not shown in one piece.
    return shown.contains(northWest) && shown.contains(southEast) && northWest.x() <= southEast.x();
}

void SyncRegionMapView::zoomToFit(const QList<brisa::Coordinate>& coordinates)
{
    if (const auto region = regionFitting(coordinates))
        setRegion(*region);
}

// Moves to the mean of the coordinates and keeps the zoom; an empty list leaves the view alone.
void SyncRegionMapView::centre(const QList<brisa::Coordinate>& coordinates)
{
    if (coordinates.isEmpty())
        return;
    double latitude = 0;
    double longitude = 0;
    for (const brisa::Coordinate& coordinate : coordinates) {
        latitude += coordinate.latitude() / coordinates.size();
        longitude += coordinate.longitude() / coordinates.size();
    }
    setCentre(brisa::Coordinate(latitude, longitude), zoom_);
}

void SyncRegionMapView::zoomToFitIfNeeded(const QList<brisa::Coordinate>& coordinates)
{
    // One coordinate has no extent to fit, so the zoom is kept and the view only moves to it.
    if (coordinates.size() <= 1) {
        centre(coordinates);
        return;
    }
    const std::optional<brisa::CoordinateRegion> fitting = regionFitting(coordinates);
    // A selection that already fits, margin included, does not move the map.
    if (fitting && !showsRegion(*fitting))
        setRegion(*fitting);
}

void SyncRegionMapView::setAnnotations(QList<MapAnnotation> annotations)
{
    annotations_ = std::move(annotations);
    // Kept in step with the annotations, index for index. Projecting here once spares each frame
    // and each click from doing it again.
    worldPoints_.clear();
    worldPoints_.reserve(annotations_.size());
    for (const MapAnnotation& annotation : std::as_const(annotations_))
        worldPoints_ << WebMercator::worldPoint(annotation.coordinate);
    order_.resize(annotations_.size());
    std::iota(order_.begin(), order_.end(), 0);
    // Lowest first, so the last entry lies on top. Priority decides before selection: an
    // unselected pin of priority 2 lies over a selected one of priority 1. The sort is stable, so
    // among equals the later in the list is on top.
    std::stable_sort(order_.begin(), order_.end(), [this](int a, int b) {
        return std::make_pair(annotations_[a].priority, annotations_[a].isSelected)
               < std::make_pair(annotations_[b].priority, annotations_[b].isSelected);
    });
    // The laid-out titles are kept by index, and an index may now name another pin.
    titleTexts_.clear();
    update();
}

// The caller works out the scale and the centre once and passes them in, so a loop over many pins
// does not repeat that for each.
QPointF SyncRegionMapView::tipOf(int index, double pixels, const QPointF& middle) const
{
    const QPointF& point = worldPoints_[index];
    // The copy of the world nearest to the centre, so that pins across 180° show.
    double dx = point.x() - middle.x();
    // With the centre at 0.99 and a pin at 0.01 the distance is -0.98; taking off its rounded
    // value, -1, leaves 0.02, just right of the centre.
    dx -= std::round(dx);
    return {width() / 2.0 + dx * pixels, height() / 2.0 + (point.y() - middle.y()) * pixels};
}

// The same placing as tipOf(), for a coordinate that is not in the list of pins.
QPointF SyncRegionMapView::pointOf(const brisa::Coordinate& coordinate) const
{
    const double pixels = worldPixels(zoom_);
    const QPointF middle = WebMercator::worldPoint(centre_);
    QPointF point = WebMercator::worldPoint(coordinate);
    // The copy of the world nearest to the centre, so that pins across 180° show.
    double dx = point.x() - middle.x();
    dx -= std::round(dx);
    return {width() / 2.0 + dx * pixels, height() / 2.0 + (point.y() - middle.y()) * pixels};
}

// The inverse of pointOf(): the offset from the widget's middle, divided by the world's width in
// points, is added to the centre on the unit square.
brisa::Coordinate SyncRegionMapView::coordinateAt(const QPointF& point) const
{
    const double pixels = worldPixels(zoom_);
    const QPointF middle = WebMercator::worldPoint(centre_);
    return WebMercator::coordinate(
        {middle.x() + (point.x() - width() / 2.0) / pixels, middle.y() + (point.y() - height() / 2.0) / pixels});
}

int SyncRegionMapView::annotationAt(const QPointF& point) const
{
    const double pixels = worldPixels(zoom_);
    const QPointF middle = WebMercator::worldPoint(centre_);
    // From the top pin down, so that where pins overlap the one drawn over the others answers.
    for (auto it = order_.crbegin(); it != order_.crend(); ++it) {
        const QPointF tip = tipOf(*it, pixels, middle);
        if (annotations_[*it].direction) {
            // A place seen in a direction is its disc; the wedge is only a hint.
            const QPointF offset = point - tip;
            // Squares are compared, which needs no root. The radius is 14 / 2 + 3 = 10 points, a
            // little more than the disc.
            if (QPointF::dotProduct(offset, offset) <= directionHitRadius * directionHitRadius)
                return *it;
            // A click on the wedge alone goes on to the pins below.
            continue;
        }
        // The whole box above the tip counts, 16 points wide and 26 high, including the corners
        // beside the narrow point.
        const QRectF head(tip.x() - pinRadius, tip.y() - pinHeight, 2 * pinRadius, pinHeight);
        if (head.contains(point))
            return *it;
    }
    return -1;
}

QRect SyncRegionMapView::attributionRect() const
{
    // A fixed corner at the bottom right, whatever the text's length. Presses and double clicks in
    // it are left alone by the mouse handlers.
    return QRect(width() - attributionWidth, height() - attributionHeight, attributionWidth, attributionHeight);
}

// --- Painting

void SyncRegionMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBackground(painter);
    paintTiles(painter);
    // The veil goes over the map but under the pins, which keep their full colours.
    if (greyed_)
        painter.fillRect(rect(), QColor(255, 255, 255, 110));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The list runs from the top pin down. Pins are drawn from its end, so that the top one is
    // painted last, while titles are placed from its start, so that the top pins get their places
    // first.
    const QList<int> topFirst = visiblePins();
    const double pixels = worldPixels(zoom_);
    const QPointF middle = WebMercator::worldPoint(centre_);
    for (auto it = topFirst.crbegin(); it != topFirst.crend(); ++it)
        paintPin(painter, annotations_[*it], tipOf(*it, pixels, middle));
    paintTitles(painter, topFirst);
    if (!attribution_.isEmpty()) {
        QFont font = painter.font();
        font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.75));
        painter.setFont(font);
        const QRect corner = attributionRect();
        // The text is measured first, so that the light ground covers only the words and not the
        // whole corner.
        const QRect text = painter.fontMetrics().boundingRect(corner, Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap,
                                                              attribution_);
        painter.fillRect(text.adjusted(-3, -1, 1, 1), QColor(255, 255, 255, 200));
        painter.setPen(Qt::black);
        painter.drawText(corner.adjusted(0, 0, -2, -1), Qt::AlignRight | Qt::AlignBottom | Qt::TextWordWrap, attribution_);
    }
    if (hasFocus()) {
        // The keyboard's place: the arrows and + and - act on this map.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        // The pen is two points wide and centred on its line: one point inwards, the frame lies
        // fully inside the widget.
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void SyncRegionMapView::paintBackground(QPainter& painter)
{
    // Straight lines along the pixel grid need no smoothing.
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The painter is shared with the steps after this one, so its smoothing is put back on
    // leaving.
    const auto restore = qScopeGuard([&painter, antialiased] { painter.setRenderHint(QPainter::Antialiasing, antialiased); });
    const QColor sea(0xaa, 0xd3, 0xdf);
    painter.fillRect(rect(), sea);
    // A graticule every ten degrees (every degree when near), so that position still reads. Its
    // colour is white at 60 % over the sea worked out beforehand: an opaque line is a plain fill,
    // a translucent one is blended pixel by pixel.
    const auto over = [](int below) { return below + (255 - below) * 150 / 255; };
    // Worked through for red: 170 + (255 - 170) * 150 / 255 = 220.
    painter.setPen(QPen(QColor(over(sea.red()), over(sea.green()), over(sea.blue())), 1));
    const double step = zoom_ >= 6 ? 1 : 10;
    const brisa::CoordinateRegion shown = region();
    // The meridians end at the world's edges: beyond the poles' rows there is no map to place.
    const int top = std::max(0, qRound(pointOf({WebMercator::maxLatitude, 0}).y()));
    const int bottom = std::min(height(), qRound(pointOf({-WebMercator::maxLatitude, 0}).y()));
    // When the world lies wholly above or below the view, top is not less than bottom and no
    // meridian is drawn.
    for (double longitude = -180; longitude <= 180 && top < bottom; longitude += step) {
        const double x = pointOf({0, longitude}).x();
        if (x >= 0 && x <= width())
            painter.drawLine(QLine(qRound(x), top, qRound(x), bottom));
    }
    for (double latitude = -80; latitude <= 80; latitude += step) {
        // A coarse test: lines up to a whole span from the centre pass, twice what the view shows
        // to each side, and the painter clips the rest.
        if (std::abs(latitude - shown.centre().latitude()) > shown.latitudeDelta())
            continue;
        const int y = qRound(pointOf({latitude, centre_.longitude()}).y());
        painter.drawLine(QLine(0, y, width(), y));
    }
}

void SyncRegionMapView::paintTiles(QPainter& painter)
{
    // Tiles exist for whole levels only, so the nearest is taken and its images are stretched:
    // zoom 5.4 uses level 5 with tiles 2^0.4, about 1.32 times their size.
    const int level = std::clamp(int(std::round(zoom_)), 0, int(WebMercator::maxZoom));
    const int count = 1 << level;
    const double scale = std::pow(2.0, zoom_ - level);
    const double size = WebMercator::tileSize * scale;
    const double pixels = worldPixels(zoom_);
    const QPointF middle = WebMercator::worldPoint(centre_);
    // The world's top-left corner in widget points.
    const QPointF origin(width() / 2.0 - middle.x() * pixels, height() / 2.0 - middle.y() * pixels);
    // Columns may run below zero or past the last one, since the world repeats sideways. Rows are
    // cut to the map, which ends at the top and bottom.
    const int firstColumn = int(std::floor(-origin.x() / size));
    const int lastColumn = int(std::floor((width() - origin.x()) / size));
    const int firstRow = std::max(0, int(std::floor(-origin.y() / size)));
    const int lastRow = std::min(count - 1, int(std::floor((height() - origin.y()) / size)));
    // Smooth once the view rests; a plain scaling keeps up with a drag or the wheel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !moving_);
    // Tiles are gathered before anything is drawn: the base map's squares may reach past the gaps
    // they fill, and the tiles painted afterwards cover what sticks out.
    QList<std::pair<QRectF, QImage>> tiles;
    QList<QRectF> missing;
    baseMapPending_ = false;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QRectF target(origin.x() + column * size, origin.y() + row * size, size, size);
            // The remainder of a negative number is negative in C++, hence the second step: of 8
            // columns, column -1 gives -1 + 8 = 7, the last one.
            const int x = ((column % count) + count) % count;
            // Asking for the image also makes the source fetch it when it is absent or out of
            // date; its arrival repaints the view.
            QImage image = tileSource_ ? tileSource_->tile(level, x, row) : QImage();
            if (image.isNull())
                missing << target;
            else
                tiles.append({target, std::move(image)});
        }
    }
    if (!missing.isEmpty())
        paintBaseMap(painter, missing);
    // Half a point more to the right and below closes the hairlines that would show between
    // squares at fractional places.
    for (const auto& [target, image] : std::as_const(tiles))
        painter.drawImage(target.adjusted(0, 0, 0.5, 0.5), image);
}

void SyncRegionMapView::paintBaseMap(QPainter& painter, const QList<QRectF>& missing)
{
    // The shared map is fetched only when a first gap has to be filled, and not when the owner has
    // set one, be it null.
    if (!baseMapSet_) {
        baseMap_ = BaseMap::shared();
        baseMapSet_ = true;
    }
    if (!baseMap_)
        return;
    // Runs on each way out below, so problems are told even when the map turns out not to be
    // available.
    const auto report = qScopeGuard([this] { reportBaseMapProblems(); });
    // The first frame does not wait for the base map to be read: it is drawn once it is.
    if (!baseMap_->isLoaded()) {
        baseMapPending_ = true;
        // Several frames may pass before the map is read; the flag keeps each of them from adding
        // another continuation.
        if (!awaitingBaseMap_) {
            awaitingBaseMap_ = true;
            baseMap_->loading().then(this, [this] {
                awaitingBaseMap_ = false;
                update();
            });
        }
        return;
    }
    if (!baseMap_->isAvailable())
        return;
    const int viewLevel = std::clamp(int(std::round(zoom_)), 0, int(WebMercator::maxZoom));
    // The base map may be drawn from another level than the tiles, so its grid is worked out anew.
    // At a level two below the zoom a square is 2^2 = 4 tile sizes wide.
    const int level = BaseMap::levelFor(viewLevel, imagery_);
    const int count = 1 << level;
    const double size = WebMercator::tileSize * std::pow(2.0, zoom_ - level);
    const double pixels = worldPixels(zoom_);
    const QPointF middle = WebMercator::worldPoint(centre_);
    const QPointF origin(width() / 2.0 - middle.x() * pixels, height() / 2.0 - middle.y() * pixels);
    const int firstColumn = int(std::floor(-origin.x() / size));
    const int lastColumn = int(std::floor((width() - origin.x()) / size));
    const int firstRow = std::max(0, int(std::floor(-origin.y() / size)));
    const int lastRow = std::min(count - 1, int(std::floor((height() - origin.y()) / size)));
    QElapsedTimer spent;
    spent.start();
    bool deferred = false;
    int made = 0;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QRectF target(origin.x() + column * size, origin.y() + row * size, size, size);
            // Squares that touch no gap would be covered by tiles, so no time goes into making
            // them.
            if (std::none_of(missing.cbegin(), missing.cend(), [&target](const QRectF& square) { return square.intersects(target); }))
                continue;
            const int x = ((column % count) + count) % count;
            QImage image = baseMap_->cachedTile(level, x, row, imagery_);
            if (image.isNull()) {
                // The first image is made whatever the clock says. Each frame thus makes progress,
                // and the repaints asked for below come to an end.
                if (made == 0 || spent.nsecsElapsed() < baseMapBudgetNs) {
                    image = baseMap_->tile(level, x, row, imagery_);
                    ++made;
                } else {
                    deferred = true;
                }
            }
            if (!image.isNull()) {
                painter.drawImage(target.adjusted(0, 0, 0.5, 0.5), image);
                continue;
            }
            // Not made yet: the part of the nearest coarser image in memory, scaled up.
            for (int up = 1; up <= level && (BaseMap::tileSize >> up) > 0; ++up) {
                // Only images already in memory are asked for: making a parent here would spend
                // the time the budget is meant to save.
                const QImage parent = baseMap_->cachedTile(level - up, x >> up, row >> up, imagery_);
                if (parent.isNull())
                    continue;
                const int part = BaseMap::tileSize >> up;
                // For column 13 two levels up, the parent is column 13 >> 2 = 3 and the part is 13
                // & 3 = 1, the second quarter from the left. Rows work the same way.
                const QRect source((x & ((1 << up) - 1)) * part, (row & ((1 << up) - 1)) * part, part, part);
                painter.drawImage(target.adjusted(0, 0, 0.5, 0.5), parent, source);
                // The search goes up one level at a time, so the first image found is the
                // sharpest. If none is found the sea and graticule stay visible.
                break;
            }
        }
    }
    baseMapPending_ = deferred;
    // A timer of zero lets waiting events, such as a drag, be handled before the next frame makes
    // more images.
    if (deferred)
        QTimer::singleShot(0, this, qOverload<>(&QWidget::update));
}

void SyncRegionMapView::reportBaseMapProblems()
{
    // The count of problems already told serves as the mark: only a list that has grown since is
    // looked at, and only its new end is sent.
    if (!baseMap_ || baseMap_->problems().size() <= reportedProblems_)
        return;
    const QString problems = baseMap_->problems().mid(reportedProblems_).join(QLatin1String("; "));
    // Raised before the signal is queued, so that a frame painted in between does not tell the
    // same problems again.
    reportedProblems_ = int(baseMap_->problems().size());
    // Told after the frame: a receiver may show a message, which must not happen while painting.
    QMetaObject::invokeMethod(this, [this, problems] { Q_EMIT baseMapUnavailable(problems); }, Qt::QueuedConnection);
}

QPixmap SyncRegionMapView::pinImage(const QColor& tint, bool selected) const
{
    // One image per colour and state, drawn once and reused for every pin like it.
    const quint64 key = (quint64(tint.rgba()) << 1) | (selected ? 1 : 0);
    if (const auto found = pinImages_.constFind(key); found != pinImages_.constEnd())
        return *found;
    const qreal ratio = devicePixelRatioF();
    // In device pixels: 20 by 28 points, room for the outline included, times the screen's ratio.
    QPixmap image(QSize(int(2 * pinRadius + 4), int(pinHeight + 2)) * ratio);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The tip lies 10 points from the left and 27 from the top. paintPin() takes off the same
    // distances, so the two must be changed together.
    const QPointF tip(pinRadius + 2, pinHeight + 1);
    const QPointF head(tip.x(), tip.y() - pinHeight + pinRadius);
    QPainterPath path;
    path.moveTo(tip);
    // 0.7 is close to the cosine of 45 degrees, so this line ends about where the arc begins, at
    // the lower left of the head. The arc then runs clockwise over the top to the lower right, and
    // closing the path leads back to the tip.
    path.lineTo(head.x() - pinRadius * 0.7, head.y() + pinRadius * 0.7);
    path.arcTo(QRectF(head.x() - pinRadius, head.y() - pinRadius, 2 * pinRadius, 2 * pinRadius), 225, -270);
    path.closeSubpath();
    painter.setPen(QPen(selected ? Qt::black : QColor(80, 80, 80), selected ? 1.5 : 1));
    painter.setBrush(selected ? tint : tint.lighter(150));
    painter.drawPath(path);
    painter.setBrush(Qt::white);
    painter.drawEllipse(head, pinRadius * 0.35, pinRadius * 0.35);
    // Ended before the pixmap is put in the cache, so that it is not copied while still being
    // painted on.
    painter.end();
    pinImages_.insert(key, image);
    return image;
}

QList<int> SyncRegionMapView::visiblePins() const
{
    // A pin whose tip falls within a few points of the tip of a pin drawn over it is all but
    // hidden by it: only the upper one is drawn. Cells of the view mark the tips already taken.
    constexpr int cell = 3;
    // The margin keeps pins whose tip is just outside the view but whose head or title may reach
    // into it.
    const QRect shown = rect().adjusted(-40, -40, 40, 40);
    const int columns = shown.width() / cell + 1;
    const int rows = shown.height() / cell + 1;
    std::vector<bool> taken(size_t(columns) * size_t(rows), false);
    const double pixels = worldPixels(zoom_);
    const QPointF middle = WebMercator::worldPoint(centre_);
    QList<int> result;
    for (auto it = order_.crbegin(); it != order_.crend(); ++it) {
        const QPointF tip = tipOf(*it, pixels, middle);
        // This test must come before the cell is worked out: a tip outside the area would give an
        // index outside the table.
        if (!shown.contains(tip.toPoint()))
            continue;
        const MapAnnotation& annotation = annotations_[*it];
        // Row times columns plus column, counted from the area's corner at -40. A tip at (100, 50)
        // falls into column 140 / 3 = 46 and row 90 / 3 = 30.
        const size_t place = size_t((int(tip.y()) - shown.top()) / cell) * size_t(columns)
                             + size_t((int(tip.x()) - shown.left()) / cell);
        // A direction or a title shows beyond the pin: such a pin is always drawn.
        if (taken[place] && !annotation.direction && annotation.title.isEmpty())
            continue;
        // Pins drawn for their title or direction also take their cell, and so hide plain pins
        // beneath them.
        taken[place] = true;
        result << *it;
    }
    return result;
}

void SyncRegionMapView::paintPin(QPainter& painter, const MapAnnotation& annotation, const QPointF& tip) const
{
    // A place seen in a direction: the wedge it looks along, from a disc on the place.
    if (annotation.direction) {
        DirectionPinRenderer(annotation.direction, annotation.tint).paint(painter, tip);
        return;
    }
    // Whole pixels: a plain copy, no resampling.
    painter.drawPixmap(QPoint(qRound(tip.x() - pinRadius - 2), qRound(tip.y() - pinHeight - 1)),
                       pinImage(annotation.tint, annotation.isSelected));
}

QRectF SyncRegionMapView::titleBox(const MapAnnotation& annotation, const QPointF& tip, const QSizeF& size)
{
    // There is a first box in either case: a plain pin has four, and one with a direction has at
    // least the box behind it.
    return titleBoxes(annotation, tip, size).first();
}

// The places a title may take, best first; titlePlacements() chooses among them.
QList<QRectF> SyncRegionMapView::titleBoxes(const MapAnnotation& annotation, const QPointF& tip, const QSizeF& size)
{
    const double w = size.width();
    const double h = size.height();
    if (!annotation.direction) {
        // Below the tip, else above the head, right or left of it.
        const double middle = tip.y() - pinHeight / 2;
        return {QRectF(tip.x() - w / 2, tip.y() + 2, w, h), QRectF(tip.x() - w / 2, tip.y() - pinHeight - 3 - h, w, h),
                QRectF(tip.x() + pinRadius + 3, middle - h / 2, w, h), QRectF(tip.x() - pinRadius - 3 - w, middle - h / 2, w, h)};
    }
    // Beside the disc, on a side the wedge does not reach: below it as a plain pin's, else
    // above, right or left of it.
    const QPainterPath wedge = DirectionPinRenderer(annotation.direction).wedge(tip);
    // 14 / 2 + 3 = 10 points from the place, three clear of the disc.
    const double gap = DirectionPinRenderer::outerDiscDiameter / 2 + 3;
    QList<QRectF> boxes;
    for (const QRectF& box : {QRectF(tip.x() - w / 2, tip.y() + gap, w, h), QRectF(tip.x() - w / 2, tip.y() - gap - h, w, h),
                              QRectF(tip.x() + gap, tip.y() - h / 2, w, h), QRectF(tip.x() - gap - w, tip.y() - h / 2, w, h)}) {
        if (!wedge.intersects(box))
            boxes << box;
    }
    // Straight behind the place, beyond the line across the direction that the wedge never
    // crosses.
    const double angle = *annotation.direction * std::numbers::pi / 180;
    const QPointF ahead(std::sin(angle), -std::cos(angle));
    // How far the box reaches from its middle along the direction. Looking east, ahead is (1, 0)
    // and the reach is w / 2, so the box's right edge ends 10 points left of the place; a slanting
    // direction mixes width and height.
    const double reach = w / 2 * std::abs(ahead.x()) + h / 2 * std::abs(ahead.y());
    const QPointF middle = tip - ahead * (gap + reach);
    boxes << QRectF(middle.x() - w / 2, middle.y() - h / 2, w, h);
    return boxes;
}

// Lays a title out on first use and keeps it. The reference points into the cache and need not
// survive the next insertion, so it is used before another title is asked for.
const QStaticText& SyncRegionMapView::titleText(int index) const
{
    // A layout fits one font only, so a change of the widget's font drops them all.
    if (font() != titleFont_) {
        titleFont_ = font();
        titleTexts_.clear();
    }
    auto found = titleTexts_.find(index);
    if (found == titleTexts_.end()) {
        QStaticText text(annotations_[index].title);
        // Otherwise a title that looks like markup would be drawn as rich text.
        text.setTextFormat(Qt::PlainText);
        text.setPerformanceHint(QStaticText::AggressiveCaching);
        // Laid out now for the font paintTitles() sets, so that drawing need not do it again.
        text.prepare(QTransform(), titleFont_);
        found = titleTexts_.insert(index, text);
    }
    return *found;
}

QList<std::pair<int, QRectF>> SyncRegionMapView::titlePlacements(const QList<int>& topFirst) const
{
    const double pixels = worldPixels(zoom_);
    const QPointF middle = WebMercator::worldPoint(centre_);
    const double lineHeight = QFontMetricsF(font()).height();
    // The wedges drawn, by pin: a title keeps off them when it can.
    QList<std::pair<int, QPainterPath>> wedges;
    for (int index : topFirst) {
        if (annotations_[index].direction)
            wedges.append({index, DirectionPinRenderer(annotations_[index].direction).wedge(tipOf(index, pixels, middle))});
    }
    QList<std::pair<int, QRectF>> placed;
    const auto overlapsTitle = [&placed](const QRectF& box) {
        return std::any_of(placed.cbegin(), placed.cend(), [&box](const auto& other) { return other.second.intersects(box); });
    };
    // A pin's own wedge is left out: titleBoxes() has already kept its boxes off it.
    const auto onWedge = [&wedges](int index, const QRectF& box) {
        return std::any_of(wedges.cbegin(), wedges.cend(), [&](const auto& wedge) {
            return wedge.first != index && wedge.second.intersects(box);
        });
    };
    // First the titles whose first place is clear of the other pins' wedges; then the others,
    // each in the first other place in sight that is clear of the wedges and of the titles
    // placed, or else in its first place.
    QList<std::pair<int, QList<QRectF>>> later;
    for (int index : topFirst) {
        if (annotations_[index].title.isEmpty())
            continue;
        // The box is the text with three points to each side and one above and below, the same
        // offsets paintTitles() draws with. A line's height is the least, so short texts get boxes
        // of even height.
        const QSizeF text = titleText(index).size();
        QList<QRectF> boxes = titleBoxes(annotations_[index], tipOf(index, pixels, middle),
                                         QSizeF(text.width() + 6, std::max(text.height(), lineHeight) + 2));
        // A title clear of the wedges has this one place: if a title placed before it is in the
        // way, it is left out and tried nowhere else.
        if (onWedge(index, boxes.first()))
            later.append({index, std::move(boxes)});
        else if (!overlapsTitle(boxes.first()))
            placed.append({index, boxes.first()});
    }
    const QRectF shown(rect());
    for (const auto& [index, boxes] : std::as_const(later)) {
        // The search starts at the second box, since the first is known to lie on a wedge. A pin
        // with a single box finds nothing and falls back to it.
        const auto clear = std::find_if(boxes.cbegin() + 1, boxes.cend(), [&](const QRectF& box) {
            return shown.contains(box) && !onWedge(index, box) && !overlapsTitle(box);
        });
        const QRectF box = clear != boxes.cend() ? *clear : boxes.first();
        // Lying on a wedge is accepted as a last resort, lying on another title is not: such a
        // title is dropped.
        if (!overlapsTitle(box))
            placed.append({index, box});
    }
    return placed;
}

void SyncRegionMapView::paintTitles(QPainter& painter, const QList<int>& topFirst) const
{
    painter.setFont(font());
    const QList<std::pair<int, QRectF>> placed = titlePlacements(topFirst);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 215));
    // All grounds first, then all texts, which spares the painter from changing pen and brush for
    // each title. The boxes do not overlap, so no ground covers a text.
    for (const auto& [index, box] : placed)
        painter.drawRect(box);
    painter.setPen(Qt::black);
    for (const auto& [index, box] : placed)
        painter.drawStaticText(QPointF(box.left() + 3, box.top() + 1), titleText(index));
}

// --- Events

void SyncRegionMapView::wheelEvent(QWheelEvent* event)
{
    // A usual notch of the wheel is 120 units, so it counts as one step and zooms by half a level.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0)
        return;
    // Zoom about the pointer: the position under it stays under it.
    const QPointF point = event->position();
    // Taken before the zoom changes, while the pointer's place still belongs to the old scale.
    const brisa::Coordinate under = coordinateAt(point);
    // Limited here as well as in setCentre(): the centre is worked out from this zoom, and one cut
    // only afterwards would make the map slide at the limits.
    const double zoom = std::clamp(zoom_ + steps * 0.5, WebMercator::minZoom, WebMercator::maxZoom);
    const double pixels = worldPixels(zoom);
    const QPointF world = WebMercator::worldPoint(under);
    // Solved for the centre that puts the position back under the pointer: a pointer 100 points
    // right of the middle needs a centre 100 / pixels to the left of the position.
    const QPointF centre(world.x() - (point.x() - width() / 2.0) / pixels, world.y() - (point.y() - height() / 2.0) / pixels);
    setCentre(WebMercator::coordinate(centre), zoom);
    event->accept();
}

// Moves the view, not the map: positive values show what lies to the right and below.
void SyncRegionMapView::pan(const QPointF& points)
{
    const double pixels = worldPixels(zoom_);
    const QPointF middle = WebMercator::worldPoint(centre_);
    setCentre(WebMercator::coordinate({middle.x() + points.x() / pixels, middle.y() + points.y() / pixels}), zoom_);
}

void SyncRegionMapView::keyPressEvent(QKeyEvent* event)
{
    // An arrow moves the view by an eighth of its side; + and - zoom by one step of the wheel.
    const double across = std::max(32.0, width() / 8.0);
    const double down = std::max(32.0, height() / 8.0);
    switch (event->key()) {
    case Qt::Key_Left:
        pan({-across, 0});
        break;
    case Qt::Key_Right:
        pan({across, 0});
        break;
    case Qt::Key_Up:
        pan({0, -down});
        break;
    case Qt::Key_Down:
        pan({0, down});
        break;
    case Qt::Key_Plus:
    // Plus and equals often share a key, as minus and underscore do, so either works without
    // regard to Shift.
    case Qt::Key_Equal:
        scaleSpans(0.5);
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        scaleSpans(2);
        break;
    default:
        // Keys not used here go to the base class, which lets the parent widget have them.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SyncRegionMapView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // The focus frame is part of the painted picture, so gaining or losing the focus needs a new
    // frame.
    update();
}

void SyncRegionMapView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void SyncRegionMapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || attributionRect().contains(event->position().toPoint()))
        return;
    pressPoint_ = event->position().toPoint();
    // The drag is measured from the centre at the press, not from move to move, so rounding does
    // not add up and the map returns exactly when the pointer does.
    pressWorldCentre_ = WebMercator::worldPoint(centre_);
    dragged_ = false;
}

void SyncRegionMapView::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressPoint_)
        return;
    const QPoint delta = event->position().toPoint() - *pressPoint_;
    // A hand that shakes by less than four points still clicks. Once the drag has begun, small
    // distances count too, so the map can be brought back to its start.
    if (!dragged_ && delta.manhattanLength() < 4)
        return;
    dragged_ = true;
    const double pixels = worldPixels(zoom_);
    // The centre goes against the pointer, which makes the map follow it.
    setCentre(WebMercator::coordinate({pressWorldCentre_.x() - delta.x() / pixels, pressWorldCentre_.y() - delta.y() / pixels}),
              zoom_);
}

void SyncRegionMapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!pressPoint_)
        return;
    // Cleared before the tests below, so the release of another button ends the drag as well.
    pressPoint_.reset();
    if (dragged_ || event->button() != Qt::LeftButton)
        return;
    // Only a press and release without a drag gets here; a click beside the pins gives -1 and is
    // not told.
    const int index = annotationAt(event->position());
    if (index >= 0)
        Q_EMIT annotationClicked(index, event->modifiers());
}

// Qt sends this in place of the second press. No press point is set here, so the release that
// follows it does not count as another click on a pin.
void SyncRegionMapView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || attributionRect().contains(event->position().toPoint()))
        return;
    Q_EMIT doubleAction(coordinateAt(event->position()));
    event->accept();
}

} // namespace maps
