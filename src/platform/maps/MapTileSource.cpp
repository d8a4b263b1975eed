#include "platform/maps/MapTileSource.h"

#include "platform/maps/TileDiskCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QThreadPool>

#include <memory>

namespace maps {

namespace {

constexpr int maxRunning = 2;

quint64 tileKey(int zoom, int x, int y)
{
    return (quint64(zoom) << 58) | (quint64(quint32(x)) << 29) | quint64(quint32(y));
}

// A tile the server did not give is asked for again only after this long.
constexpr qint64 retryMilliseconds = 60 * 1000;

// Removes the tiles of the cache's former layout: in a folder named by the hexadecimal hash of
// a server, "{z}/{x}/{y}.png" and "{y}.png.expires". Nothing else is touched, and a folder is
// removed only once empty.
void removeFormerTiles(const QString& cacheFolder)
{
    static const QRegularExpression server(QStringLiteral("^[0-9a-f]{1,16}$"));
    static const QRegularExpression tile(QStringLiteral("^\\d+/\\d+/\\d+\\.png(\\.expires)?$"));
    const QDir cache(cacheFolder);
    for (const QString& name : cache.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
        if (!server.match(name).hasMatch())
            continue;
        const QDir folder(cache.filePath(name));
        QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            if (tile.match(folder.relativeFilePath(file)).hasMatch() && !QFileInfo(file).isSymLink())
                QFile::remove(file);
        }
        // The deepest folders first; rmdir() leaves any that still hold something.
        QStringList folders;
        QDirIterator subfolders(folder.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (subfolders.hasNext())
            folders.append(subfolders.next());
        std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
        for (const QString& each : folders)
            QDir().rmdir(each);
        cache.rmdir(name);
    }
}

} // namespace

MapTileSource::MapTileSource(QString urlTemplate, QString cacheFolder, QObject* parent, qint64 maximumCacheBytes)
    : QObject(parent)
    , urlTemplate_(std::move(urlTemplate))
    , cacheFolder_(std::move(cacheFolder))
    , network_(new QNetworkAccessManager(this))
    , cache_(new TileDiskCache(this))
    , memory_(512)
    , scaled_(128)
{
    cache_->setCacheDirectory(cacheFolder_);
    cache_->setMaximumCacheSize(maximumCacheBytes);
    network_->setCache(cache_);
    // Quick to find and rare: the former layout's folders are looked for at once, cleared apart.
    const QRegularExpression server(QStringLiteral("^[0-9a-f]{1,16}$"));
    const QStringList folders = QDir(cacheFolder_).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    if (std::any_of(folders.begin(), folders.end(), [&server](const QString& name) { return server.match(name).hasMatch(); }))
        QThreadPool::globalInstance()->start([folder = cacheFolder_] { removeFormerTiles(folder); });
}

MapTileSource::~MapTileSource() = default;

void MapTileSource::setUrlTemplate(const QString& urlTemplate)
{
    if (urlTemplate == urlTemplate_)
        return;
    urlTemplate_ = urlTemplate;
    memory_.clear();
    scaled_.clear();
    expiries_.clear();
    absent_.clear();
    failedAt_.clear();
    queue_.clear();
}

QUrl MapTileSource::url(int zoom, int x, int y) const
{
    QString text = urlTemplate_;
    return QUrl(text.replace(QLatin1String("{z}"), QString::number(zoom))
                    .replace(QLatin1String("{x}"), QString::number(x))
                    .replace(QLatin1String("{y}"), QString::number(y)));
}

bool MapTileSource::isFresh(int zoom, int x, int y)
{
    // The disk is read once per tile: a view asks at every frame.
    const quint64 key = tileKey(zoom, x, y);
    auto found = expiries_.constFind(key);
    if (found == expiries_.constEnd())
        found = expiries_.insert(key, cache_->metaData(url(zoom, x, y)).expirationDate());
    return found->isValid() && *found > QDateTime::currentDateTimeUtc();
}

QImage MapTileSource::cachedTile(int zoom, int x, int y)
{
    const quint64 key = tileKey(zoom, x, y);
    if (const QImage* image = memory_.object(key))
        return *image;
    // A tile known to be missing from the disk is not looked for again until one arrives.
    if (absent_.contains(key))
        return {};
    QImage image;
    if (const std::unique_ptr<QIODevice> data{cache_->data(url(zoom, x, y))})
        image.loadFromData(data->readAll());
    if (image.isNull())
        absent_.insert(key);
    else
        memory_.insert(key, new QImage(image));
    return image;
}

QImage MapTileSource::tile(int zoom, int x, int y)
{
    const QImage cached = cachedTile(zoom, x, y);
    if (cached.isNull() || !isFresh(zoom, x, y))
        request(zoom, x, y);
    if (!cached.isNull())
        return cached;
    // A tile of a lower level that holds this one, its part scaled up. Not from further than
    // maximumScaledLevels up: a part of a few pixels blown up to a tile is a smear, and the
    // base map drawn in its place shows more.
    for (int up = 1; up <= zoom && up <= maximumScaledLevels; ++up) {
        const QImage parent = cachedTile(zoom - up, x >> up, y >> up);
        if (parent.isNull())
            continue;
        const int part = parent.width() >> up;
        if (part < 1)
            break;
        const QRect source((x & ((1 << up) - 1)) * part, (y & ((1 << up) - 1)) * part, part, part);
        // Scaled once, then kept until a tile arrives.
        const quint64 key = tileKey(zoom, x, y);
        if (const QImage* image = scaled_.object(key))
            return *image;
        const QImage image = parent.copy(source).scaled(parent.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.insert(key, new QImage(image));
        return image;
    }
    return {};
}

void MapTileSource::request(int zoom, int x, int y)
{
    if (urlTemplate_.isEmpty())
        return;
    const quint64 key = tileKey(zoom, x, y);
    if (pending_.contains(key))
        return;
    if (const auto failed = failedAt_.constFind(key);
        failed != failedAt_.constEnd() && QDateTime::currentMSecsSinceEpoch() - *failed < retryMilliseconds)
        return;
    pending_.insert(key);
    queue_.append({zoom, x, y});
    startNext();
}

void MapTileSource::startNext()
{
    while (running_ < maxRunning && !queue_.isEmpty()) {
        // The newest request first: it is the one the view shows now.
        const auto [zoom, x, y] = queue_.takeLast();
        // Fresh tiles are never asked for: the cache revalidates the one it holds.
        QNetworkRequest request{url(zoom, x, y)};
        request.setHeader(QNetworkRequest::UserAgentHeader,
                          QStringLiteral("%1/%2 (desktop metadata editor)")
                              .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion()));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        request.setTransferTimeout(15000);
        ++running_;
        QNetworkReply* reply = network_->get(request);
        const quint64 key = tileKey(zoom, x, y);
        connect(reply, &QNetworkReply::finished, this,
                [this, reply, key] { finished(reply, key); });
    }
}

void MapTileSource::finished(QNetworkReply* reply, quint64 key)
{
    reply->deleteLater();
    --running_;
    pending_.remove(key);
    const QByteArray data = reply->readAll();
    QImage image;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() == QNetworkReply::NoError && status == 200)
        image.loadFromData(data);
    if (image.isNull()) {
        failedAt_.insert(key, QDateTime::currentMSecsSinceEpoch());
        if (!offline_) {
            offline_ = true;
            // The server's answer or the network's reason, naming the URL.
            Q_EMIT wentOffline(QStringLiteral("%1: %2").arg(reply->url().toString(),
                                                            reply->error() != QNetworkReply::NoError
                                                                ? reply->errorString()
                                                                : QStringLiteral("not an image (HTTP %1)").arg(status)));
        }
        startNext();
        return;
    }
    offline_ = false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QNetworkCacheMetaData metaData = cache_->metaData(reply->request().url());
    QDateTime expires = metaData.expirationDate();
    // A server that does not say how long a tile holds leaves it for a week.
    if (metaData.isValid() && !expires.isValid() && !reply->hasRawHeader("Cache-Control") && !reply->hasRawHeader("Expires")) {
        expires = now.addDays(defaultDays);
        metaData.setExpirationDate(expires);
        cache_->updateMetaData(metaData);
    }
    // One the server says is stale at once, or lets no one keep, is asked for again a minute
    // later at the soonest, not at every frame.
    if (!expires.isValid() || expires <= now)
        expires = now.addMSecs(retryMilliseconds);
    memory_.insert(key, new QImage(image));
    absent_.remove(key);
    failedAt_.remove(key);
    expiries_.insert(key, expires);
    // Parents scaled up stand in for tiles that may have come now.
    scaled_.clear();
    Q_EMIT tileLoaded();
    startNext();
}

} // namespace maps
