#pragma once

#include <QCache>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

namespace maps {

// The square images of the map, from a tile server named by a URL template ("{z}", "{x}" and
// "{y}" stand for the tile), kept in an HTTP disk cache of bounded size for as long as the server
// says (Cache-Control's max-age, else Expires; seven days when it says neither). A tile kept past
// that time is asked for again with its validators (If-None-Match, If-Modified-Since), so that
// a tile that has not changed is not downloaded again. Only tiles a view shows are asked for, two
// at a time, with a User-Agent that names the program: no bulk download.
//
// Offline, or while a tile is on its way: the tile from the disk even when expired, else a
// cached tile of a lower zoom level scaled up (at most maximumScaledLevels up), else nothing (the
// view draws its base map).
class TileDiskCache;

class MapTileSource : public QObject {
    Q_OBJECT

public:
    static constexpr int maximumScaledLevels = 4;

    // The disk cache's size when none is given, in bytes.
    static constexpr qint64 defaultCacheBytes = qint64(200) << 20;

    // The cache lives in `cacheFolder`, which holds nothing else of ours; the tiles of its
    // former layout (one folder per server, a PNG and an ".expires" file per tile) are removed
    // from it in the background.
    MapTileSource(QString urlTemplate, QString cacheFolder, QObject* parent = nullptr,
                  qint64 maximumCacheBytes = defaultCacheBytes);
    ~MapTileSource() override;

    const QString& urlTemplate() const { return urlTemplate_; }
    void setUrlTemplate(const QString& urlTemplate);

    // The best image at hand for the tile; asks the server for it when the disk has no fresh one.
    // Null when nothing is at hand yet.
    QImage tile(int zoom, int x, int y);
    // The image of the tile on disk or in memory, expired or not; no request.
    QImage cachedTile(int zoom, int x, int y);

    // How long a tile is kept when the server does not say.
    static constexpr int defaultDays = 7;

Q_SIGNALS:
    // A tile arrived: views showing it repaint.
    void tileLoaded();
    // A request failed (the first one after a success): views may say they are offline.
    void wentOffline(const QString& reason);

private:
    QUrl url(int zoom, int x, int y) const;
    bool isFresh(int zoom, int x, int y);
    void request(int zoom, int x, int y);
    void startNext();
    void finished(QNetworkReply* reply, quint64 key);

    QString urlTemplate_;
    QString cacheFolder_;
    QNetworkAccessManager* network_;
    TileDiskCache* cache_;
    // By tile (level, column and row in one number): the images in memory, the parents scaled up
    // in their place, the expiry dates read from the cache, the tiles the disk does not hold, and
    // when a request failed (it is not repeated for a minute).
    QCache<quint64, QImage> memory_;
    QCache<quint64, QImage> scaled_;
    QHash<quint64, QDateTime> expiries_;
    QSet<quint64> absent_;
    QHash<quint64, qint64> failedAt_;
    QList<std::tuple<int, int, int>> queue_;
    QSet<quint64> pending_;
    int running_ = 0;
    bool offline_ = false;
};

} // namespace maps
