#include "platform/maps/MapTileSource.h"
#include "support/ui/TileServerStandIn.h"

#include <QDirIterator>
#include <QNetworkDiskCache>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using maps::MapTileSource;
using corvelle::test::TileServerStandIn;

namespace {

constexpr int deadline = 60000;

// Asks `source` for a tile the cache does not hold, after tiles it may hold, and waits for the
// server to have answered it: every request for the tiles before it has reached the server by
// then, as the newest request goes first. The paths the server was asked for, from `from` on.
QStringList pathsAskedUpTo(MapTileSource& source, TileServerStandIn& server, qsizetype from, int sentinelX)
{
    QSignalSpy loaded(&source, &MapTileSource::tileLoaded);
    const QString sentinel = QStringLiteral("/6/%1/0.png").arg(sentinelX);
    source.tile(6, sentinelX, 0);
    if (!QTest::qWaitFor([&] { return server.paths.contains(sentinel) && !loaded.isEmpty(); }, deadline))
        return {QStringLiteral("no answer for ") + sentinel};
    return server.paths.mid(from);
}

qint64 bytesIn(const QString& folder)
{
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

void writeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("x");
}

} // namespace

class MapTileSourceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A tile is kept as long as the server's max-age says; past it, the tile on disk is shown
    // while the cache asks the server whether it changed, and a 304 keeps it for the new max-age
    // the answer gives, without a download.
    void maxAgeIsHonouredAndStaleTilesAreRevalidated()
    {
        QTemporaryDir cache;
        TileServerStandIn server;
        QVERIFY(server.isListening());
        server.validators = true;
        server.setColour(2, QColor(30, 160, 40));

        server.cacheControl = "max-age=3600";
        {
            MapTileSource source(server.urlTemplate(), cache.path());
            QSignalSpy loaded(&source, &MapTileSource::tileLoaded);
            QVERIFY(source.tile(2, 1, 1).isNull());
            QVERIFY(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, deadline));
            QCOMPARE(server.statuses, QList<int>{200});
            QCOMPARE(server.conditions, QStringList{QString()});
        }
        {
            // Fresh on disk: shown at once and not asked for.
            MapTileSource source(server.urlTemplate(), cache.path());
            const QImage tile = source.tile(2, 1, 1);
            QVERIFY(!tile.isNull());
            QCOMPARE(tile.pixelColor(10, 10), QColor(30, 160, 40));
            QCOMPARE(pathsAskedUpTo(source, server, 1, 0), QStringList{"/6/0/0.png"});
        }

        {
            MapTileSource source(server.urlTemplate(), cache.path());
            QSignalSpy loaded(&source, &MapTileSource::tileLoaded);
            QVERIFY(source.tile(2, 2, 2).isNull());
            QVERIFY(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, deadline));
        }
        {
            // As if it had come an hour and a half ago.
            QNetworkDiskCache disk;
            disk.setCacheDirectory(cache.path());
            QNetworkCacheMetaData kept = disk.metaData(QUrl(server.urlTemplate().replace("{z}/{x}/{y}", "2/2/2")));
            QVERIFY(kept.isValid());
            kept.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(-1800));
            disk.updateMetaData(kept);
        }
        const qsizetype before = server.paths.size();
        server.cacheControl = "max-age=7200";
        {
            // Stale on disk: shown at once, and asked for with its validators.
            MapTileSource source(server.urlTemplate(), cache.path());
            QSignalSpy loaded(&source, &MapTileSource::tileLoaded);
            const QImage tile = source.tile(2, 2, 2);
            QVERIFY(!tile.isNull());
            QCOMPARE(tile.pixelColor(10, 10), QColor(30, 160, 40));
            QVERIFY(QTest::qWaitFor([&] { return !loaded.isEmpty(); }, deadline));
            QCOMPARE(server.paths.mid(before), QStringList{"/2/2/2.png"});
            QCOMPARE(server.statuses.last(), 304);
            QVERIFY2(server.conditions.last().contains(QStringLiteral("If-None-Match: \"")), qPrintable(server.conditions.last()));
            QVERIFY2(server.conditions.last().contains(QStringLiteral("If-Modified-Since: Mon, 02 Jan 2023 10:00:00 GMT")),
                     qPrintable(server.conditions.last()));
            QCOMPARE(source.tile(2, 2, 2).pixelColor(10, 10), QColor(30, 160, 40));
        }
        {
            // The 304's max-age holds now.
            MapTileSource source(server.urlTemplate(), cache.path());
            QVERIFY(!source.tile(2, 2, 2).isNull());
            QCOMPARE(pathsAskedUpTo(source, server, before + 1, 1), QStringList{"/6/1/0.png"});
        }
    }

    // However many tiles come, the cache holds no more bytes than its limit; the newest stay.
    void cacheStaysWithinItsLimit()
    {
        QTemporaryDir cache;
        TileServerStandIn server;
        QVERIFY(server.isListening());
        server.minimumTileBytes = 4000;
        constexpr qint64 limit = 64 * 1024;
        MapTileSource source(server.urlTemplate(), cache.path(), nullptr, limit);
        QSignalSpy loaded(&source, &MapTileSource::tileLoaded);
        qint64 fetched = 0;
        for (int x = 0; x < 40; ++x) {
            source.tile(6, x, 5);
            QVERIFY(QTest::qWaitFor([&] { return loaded.size() == x + 1; }, deadline));
            const qint64 held = bytesIn(cache.path());
            QVERIFY2(held <= limit, qPrintable(QStringLiteral("%1 bytes after %2 tiles").arg(held).arg(x + 1)));
            fetched = std::max(fetched, held);
        }
        QVERIFY2(fetched > limit / 2, "the tiles are too small to fill the cache");
        MapTileSource again(server.urlTemplate(), cache.path(), nullptr, limit);
        QVERIFY(!again.cachedTile(6, 39, 5).isNull());
        QVERIFY(again.cachedTile(6, 0, 5).isNull());
    }

    // The tiles of the former layout (a folder per server) are removed; anything else in the
    // folder, and a folder still holding something, stays.
    void formerTilesAreRemoved()
    {
        QTemporaryDir cache;
        const QDir folder(cache.path());
        const QStringList former{"3fa2c1/3/1/2.png", "3fa2c1/3/1/2.png.expires", "3fa2c1/4/0/7.png", "b0/1/1/1.png"};
        const QStringList kept{"3fa2c1/notes.txt", "3fa2c1/3/1/2.jpg", "photos/3/1/2.png", "photo.png", "b0x/1/1/1.png"};
        for (const QString& path : former + kept)
            writeFile(folder.filePath(path));

        MapTileSource source(QStringLiteral("http://127.0.0.1:1/{z}/{x}/{y}.png"), cache.path());
        QTRY_VERIFY_WITH_TIMEOUT(!folder.exists(QStringLiteral("b0")), deadline);
        QTRY_VERIFY_WITH_TIMEOUT(!folder.exists(QStringLiteral("3fa2c1/4")), deadline);
        for (const QString& path : former)
            QVERIFY2(!folder.exists(path), qPrintable(path));
        for (const QString& path : kept)
            QVERIFY2(folder.exists(path), qPrintable(path));
    }
};

QTEST_MAIN(MapTileSourceTest)
#include "MapTileSourceTest.moc"
