/*
 * Makes and keeps the square images that stand in for map tiles, either painted from the vector
 * shapes of a BaseMapIndex or cut from one large reprojected picture. tile() settles whether
 * imagery can be had, looks in the memory cache, and only then has the image made and stored. The
 * index is read once, on the caller's thread or on a pool thread whose result adopt() takes over;
 * the picture is read at the first imagery tile. The members have no lock, and the pool thread
 * works on copies of the folder names, so calls on one object belong on one thread.
 */
#include "platform/maps/BaseMap.h"

#include "platform/maps/WebMercator.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>
#include <QLoggingCategory>
#include <QPainter>
#include <QStandardPaths>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace maps {

namespace {

Q_LOGGING_CATEGORY(baseMapLog, "corvelle.maps.basemap")

// The images kept in memory, in KiB: about 250 tiles.
constexpr int memoryLimit = 64 * 1024;

// Packs the values into separate bits of one number: y from bit 0, x from 28, the level from 56,
// imagery in 63. Keys stay distinct while x and y are below 2^28 and the level below 128; level 10
// needs only 0 to 1023.
quint64 tileKey(int level, int x, int y, bool imagery)
{
    return quint64(imagery) << 63 | quint64(level) << 56 | quint64(quint32(x)) << 28 | quint64(quint32(y));
}

// The thread the index is read on: not the application's pool, whose threads the painting of
// large areas borrows.
QThreadPool& loadingPool()
{
    // Held by a pointer and never deleted, so no pool destructor runs at exit to wait for a
    // reading still under way.
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool();
        made->setMaxThreadCount(1);
        return made;
    }();
    return *pool;
}

// The cost in KiB, the unit of memoryLimit: a tile of 256 × 256 pixels at 4 bytes each costs 256.
// The least is 1, so that no image counts as free.
int imageCost(const QImage& image)
{
    return std::max(1, int(image.sizeInBytes() / 1024));
}

// The equirectangular picture (longitude across, latitude down, the whole earth) redrawn on the
// Web-Mercator square of `side` pixels; rows in between the picture's are blended.
QImage reprojected(const QImage& picture, int side)
{
    // Longitude runs evenly in both projections, so the width is simply scaled; only the rows need
    // moving in the loop.
    const QImage across = picture.convertToFormat(QImage::Format_RGB32)
                              .scaled(side, picture.height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage result(side, side, QImage::Format_RGB32);
    const int rows = across.height();
    for (int row = 0; row < side; ++row) {
        const double y = (row + 0.5) / side;
        // The inverse Mercator formula, taken at the middle of the row: y = 0.5 gives latitude 0,
        // and y near 0 about 85 degrees north.
        const double latitude = std::atan(std::sinh(std::numbers::pi * (1 - 2 * y))) * 180 / std::numbers::pi;
        // The half taken off counts from row centres: with 1000 rows, latitude 0 gives 499.5, an
        // even blend of rows 499 and 500.
        const double source = std::clamp((90 - latitude) / 180 * rows - 0.5, 0.0, double(rows - 1));
        const int upper = int(source);
        const int lower = std::min(upper + 1, rows - 1);
        // A weight of 0 to 255 lets the blend run in whole numbers; the two weights add up to 256,
        // which the shift by 8 divides out.
        const int weight = int((source - upper) * 256);
        const auto* a = reinterpret_cast<const QRgb*>(across.constScanLine(upper));
        const auto* b = reinterpret_cast<const QRgb*>(across.constScanLine(lower));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(row));
        for (int column = 0; column < side; ++column) {
            const auto mix = [weight](int top, int bottom) { return (top * (256 - weight) + bottom * weight) >> 8; };
            out[column] = qRgb(mix(qRed(a[column]), qRed(b[column])), mix(qGreen(a[column]), qGreen(b[column])),
                               mix(qBlue(a[column]), qBlue(b[column])));
        }
    }
    return result;
}

constexpr quint32 pictureMagic = 0x43424d50; // "CBMP"

// The reprojected picture kept in the cache folder, as plain rows of RGB bytes: read back far
// faster than the picture is decoded and reprojected. Null when absent, of another key or cut.
QImage readPicture(const QString& path, const QString& key, int side)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    quint32 magic = 0;
    QString storedKey;
    qint32 width = 0;
    in >> magic >> storedKey >> width;
    if (in.status() != QDataStream::Ok || magic != pictureMagic || storedKey != key || width != side)
        return {};
    QImage image(side, side, QImage::Format_RGB888);
    // A QImage may pad its scan lines and the file holds no padding, so the rows are read one at a
    // time into their places.
    const int rowBytes = side * 3;
    for (int row = 0; row < side; ++row)
        if (in.readRawData(reinterpret_cast<char*>(image.scanLine(row)), rowBytes) != rowBytes)
            return {};
    if (!in.atEnd())
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

void writePicture(const QString& path, const QString& key, const QImage& picture)
{
    // A picture that cannot be kept is only made again next time.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return;
    // The file takes its final name only at commit(); a failed write before that leaves an earlier
    // file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const QImage rows = picture.convertToFormat(QImage::Format_RGB888);
    QDataStream out(&file);
    out << pictureMagic << key << qint32(rows.width());
    const int rowBytes = rows.width() * 3;
    for (int row = 0; row < rows.height(); ++row)
        out.writeRawData(reinterpret_cast<const char*>(rows.constScanLine(row)), rowBytes);
    if (out.status() == QDataStream::Ok)
        file.commit();
}

} // namespace

const QColor BaseMap::landColour(0xf2, 0xef, 0xe9);
const QColor BaseMap::waterColour(0xaa, 0xd3, 0xdf);
const QColor BaseMap::borderColour(0x9e, 0x8a, 0xb0);

BaseMap::BaseMap(QString dataFolder, QString cacheFolder)
    : dataFolder_(std::move(dataFolder))
    , cacheFolder_(std::move(cacheFolder))
{
    tiles_.setMaxCost(memoryLimit);
}

std::shared_ptr<BaseMap> BaseMap::shared()
{
    static const std::shared_ptr<BaseMap> map = std::make_shared<BaseMap>(
        BaseMapIndex::defaultDataFolder(),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/base-map"));
    return map;
}

QString BaseMap::picturePath()
{
    return QStringLiteral("maps/earth/bluemarble/bluemarble.jpg");
}

void BaseMap::addProblems(const QStringList& problems)
{
    for (const QString& problem : problems) {
        problems_ << problem;
        qCWarning(baseMapLog).noquote() << "The offline base map is incomplete:" << problem;
    }
}

// Waits in result() when isLoaded() has started a reading, so that the layers are not read twice.
// A failed reading counts as loaded too: later calls answer false without trying again.
bool BaseMap::isAvailable()
{
    if (!loaded_) {
        if (loading_.isValid()) {
            adopt(loading_.result());
        } else {
            Loaded loaded;
            loaded.index = BaseMapIndex::load(dataFolder_, cacheFolder_, &loaded.problems);
            adopt(loaded);
        }
    }
    return index_ != nullptr;
}

// True means only that the reading is over: the index may still be null, which isAvailable()
// tells.
bool BaseMap::isLoaded()
{
    if (loaded_)
        return true;
    if (!loading_.isValid()) {
        loading_ = QtConcurrent::run(&loadingPool(), [dataFolder = dataFolder_, cacheFolder = cacheFolder_] {
            Loaded loaded;
            loaded.index = BaseMapIndex::load(dataFolder, cacheFolder, &loaded.problems);
            return loaded;
        });
        // A separate handle for callers of loading(), which stays finished after adopt() clears
        // loading_.
        loadingDone_ = QFuture<void>(loading_);
    }
    if (!loading_.isFinished())
        return false;
    adopt(loading_.result());
    return true;
}

void BaseMap::adopt(const Loaded& loaded)
{
    loaded_ = true;
    index_ = loaded.index;
    addProblems(loaded.problems);
    loading_ = {};
}

QString BaseMap::pictureCacheFileName()
{
    return QStringLiteral("bluemarble-mercator.rgb");
}

bool BaseMap::ensurePicture()
{
    if (!pictureRead_) {
        // Set before trying, so that a missing or damaged picture is reported once and not tried
        // again for each tile.
        pictureRead_ = true;
        const QString path = dataFolder_ + QLatin1Char('/') + picturePath();
        const QFileInfo info(path);
        const QString key = QStringLiteral("%1 %2@%3 %4")
                                .arg(path)
                                .arg(info.size())
                                .arg(info.lastModified().toMSecsSinceEpoch())
                                .arg(BaseMapIndex::packageVersion(QStringLiteral("marble-qt-data")));
        const QString cachePath = cacheFolder_ + QLatin1Char('/') + pictureCacheFileName();
        const int side = tileSize << maxImageryLevel;
        // The cache is asked only while the picture itself exists; without it the reader below
        // fails and the reason reaches problems().
        if (info.exists())
            mercatorPicture_ = readPicture(cachePath, key, side);
        if (mercatorPicture_.isNull()) {
            QImageReader reader(path);
            const QImage picture = reader.read();
            if (picture.isNull()) {
                addProblems({QStringLiteral("%1: %2").arg(path, reader.errorString())});
            } else {
                mercatorPicture_ = reprojected(picture, side);
                writePicture(cachePath, key, mercatorPicture_);
            }
        }
    }
    return !mercatorPicture_.isNull();
}

QImage BaseMap::cachedTile(int level, int x, int y, bool imagery) const
{
    // Until the picture is read, no imagery tile is in memory; without it the land stands in.
    const QImage* image = tiles_.object(tileKey(level, x, y, imagery && (!pictureRead_ || !mercatorPicture_.isNull())));
    return image ? *image : QImage();
}

QImage BaseMap::tile(int level, int x, int y, bool imagery)
{
    // Decided before the lookup, so that a land image standing in is stored under the land key and
    // shared with the land map.
    if (imagery && !ensurePicture())
        imagery = false;
    if (const QImage* image = tiles_.object(tileKey(level, x, y, imagery)))
        return *image;
    if (!imagery && !isAvailable())
        return {};
    const QImage image = imagery ? imageryTile(level, x, y) : landTile(level, x, y);
    // The cache owns its copy and may drop it at any time, even during insert(), so the caller
    // gets the local image, which shares the pixels.
    tiles_.insert(tileKey(level, x, y, imagery), new QImage(image), imageCost(image));
    return image;
}

QImage BaseMap::imageryTile(int level, int x, int y)
{
    // With the picture 2048 pixels wide, level 3 gives spans of 256, used as they are, and level 1
    // spans of 1024, scaled down.
    const int span = mercatorPicture_.width() >> level;
    const QImage part = mercatorPicture_.copy(x * span, y * span, span, span);
    return span == tileSize ? part : part.scaled(tileSize, tileSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage BaseMap::landTile(int level, int x, int y)
{
    QImage image(tileSize, tileSize, QImage::Format_RGB32);
    image.fill(waterColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double count = std::pow(2.0, level);
    const double pixels = tileSize * count;
    // The scale applies to the shapes first, then the shift: at level 3 the world is 2048 pixels
    // wide, so for x = 5 a point at 0.625 goes to 1280 and then to 0, the tile's left edge.
    painter.translate(-x * double(tileSize), -y * double(tileSize));
    painter.scale(pixels, pixels);
    // The square of the tile on the unit square, with a pixel's margin for the lines' width.
    const double margin = 1 / pixels;
    const QRectF shown(x / count - margin, y / count - margin, 1 / count + 2 * margin, 1 / count + 2 * margin);
    const int band = BaseMapIndex::bandOf(level);
    const int cell = BaseMapIndex::cellOf(band, level, x, y);
    painter.setPen(Qt::NoPen);
    const auto fill = [&](BaseMapIndex::Layer layer, const QColor& colour) {
        painter.setBrush(colour);
        for (const BaseMapIndex::Shape& shape : index_->shapes(layer, band, cell))
            if (shape.bounds.intersects(shown))
                painter.drawPath(shape.path);
    };
    // The order matters: lakes are painted over the land in the colour of the water, and the
    // borders go on top of both.
    fill(BaseMapIndex::land, landColour);
    fill(BaseMapIndex::lakes, waterColour);
    // One pixel wide whatever the scale: a cosmetic pen of another width, under the scale of a
    // tile of the world, strokes stray lines across the tile.
    QPen border(borderColour, 1);
    border.setCosmetic(true);
    painter.setPen(border);
    painter.setBrush(Qt::NoBrush);
    for (const BaseMapIndex::Shape& shape : index_->shapes(BaseMapIndex::borders, band, cell))
        if (shape.bounds.intersects(shown))
            painter.drawPath(shape.path);
    return image;
}

} // namespace maps
