/*
 * Builds small folder trees of fixture movies in temporary directories, points a photo library at
 * them and checks the albums, assets and change signals that come back. One tree is tagged once in
 * initTestCase and then only read by the album and fetch tests; the tests that alter files make a
 * directory of their own, so the order of tests does not matter. The comparison of two fetches
 * needs no disk: its rows are made in memory and passed straight to PhotoFetchChange::between.
 * Movies go through the reader from EnginePhotoLibraryReader::shared(), so dates, ratings and
 * positions are read from real file metadata.
 */
#include "photos/EnginePhotoLibraryReader.h"
#include "platform/photolibrary/PhotoFetchChange.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "support/TestEnvironment.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle::test;
using photolibrary::PhotoAlbum;
using photolibrary::PhotoAsset;
using photolibrary::PhotoFetchChange;
using photolibrary::PhotoLibrary;

namespace {

// Writes tags into a copy with ExifTool itself. The fixtures' own zoned creation date, which
// comes first, is removed.
void tag(const QString& path, const QStringList& assignments)
{
    QProcess exiftool;
    // The assignments follow the removal on the command line, and the path comes last. Without
    // -overwrite_original ExifTool would leave a backup copy beside each movie, inside the folder
    // the library browses.
    exiftool.start(QStringLiteral("exiftool"), QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                           QStringLiteral("-QuickTime:CreationDate=")}
                                                    + assignments + QStringList{path});
    // A program that cannot be started makes this wait fail too, so a missing exiftool shows up
    // here and not as a wrong date later.
    QVERIFY(exiftool.waitForFinished(30000));
    QCOMPARE(exiftool.exitCode(), 0);
}

// Keeps the order of the assets, so comparing the result checks sorting as well as content.
QStringList names(const QList<PhotoAsset>& assets)
{
    QStringList names;
    for (const PhotoAsset& asset : assets)
        names << QFileInfo(asset.path).fileName();
    return names;
}

// The day is in January 2024 at noon UTC, so a higher day makes a newer asset: day 5 sorts before
// day 4 when the newest comes first.
PhotoAsset asset(const QString& path, int day)
{
    return PhotoAsset{path, QDateTime(QDate(2024, 1, day), QTime(12, 0), Qt::UTC)};
}

} // namespace

// The folder-based photo library: albums, movies newest first with their marks, and changes.
class PhotoLibraryTest : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    // Filled in initTestCase, before the first test runs, and lies inside root_, which deletes the
    // tree when the test object goes.
    QString library_;

private Q_SLOTS:
    void initTestCase()
    {
        // Three movies in two albums, each dated by another tag, a picture-only album, a movie at
        // the top, a broken movie and a hidden file.
        library_ = root_.filePath(QStringLiteral("Library"));
        const QString trips = copyFixture(library_, QStringLiteral("movie.mov"), QStringLiteral("Trips/beach.mov"));
        // Rating 5 makes this the one favorite. The empty GPSCoordinates assignment deletes the
        // fixture's position, so that hasLocation can be checked as false.
        tag(trips, {QStringLiteral("-QuickTime:CreateDate=2023:07:01 10:00:00"), QStringLiteral("-XMP:Rating=5"),
                    QStringLiteral("-QuickTime:GPSCoordinates=")});
        const QString mountain = copyFixture(library_, QStringLiteral("movie.mp4"), QStringLiteral("Trips/mountain.mp4"));
        // The opposite of beach.mov: it has a position, and a rating of 3 that is not enough for a
        // favorite.
        tag(mountain, {QStringLiteral("-QuickTime:CreateDate=2024:02:01 10:00:00"),
                       QStringLiteral("-GPSCoordinates=48.85, 2.35"), QStringLiteral("-XMP:Rating=3")});
        const QString party = copyFixture(library_, QStringLiteral("movie.mp4"), QStringLiteral("Alpha/party.mp4"));
        // The date carries a zone: 23:00 at +01:00 is 22:00 UTC, which the fetch test expects.
        tag(party, {QStringLiteral("-XMP:DateTimeOriginal=2022:12:31 23:00:00+01:00")});
        // A folder without movies must still be listed as an album, one that fetches as empty.
        copyFixture(library_, QStringLiteral("photo.jpg"), QStringLiteral("pictures only/photo.jpg"));
        const QString loose = copyFixture(library_, QStringLiteral("movie.mov"), QStringLiteral("loose.mov"));
        tag(loose, {QStringLiteral("-QuickTime:CreateDate=2021:01:01 00:00:00")});
        const QString broken = copyFixture(library_, QStringLiteral("corrupt.mp4"), QStringLiteral("broken.mp4"));
        QFile brokenFile(broken);
        // The file has to be open for setFileTime, and ReadWrite opens it without truncating its
        // content.
        QVERIFY(brokenFile.open(QIODevice::ReadWrite));
        QVERIFY(brokenFile.setFileTime(QDateTime(QDate(2020, 5, 5), QTime(8, 0), Qt::UTC), QFileDevice::FileModificationTime));
        copyFixture(library_, QStringLiteral("movie.mov"), QStringLiteral(".hidden.mov"));
    }

    void albumsComeInTheirOrder()
    {
        PhotoLibrary library(corvelle::EnginePhotoLibraryReader::shared());
        library.setRootPath(library_);
        const QList<PhotoAlbum> albums = library.albums();
        // Two fixed albums come first, then one for each of the three folders. The movies at the
        // top of the library make no album of their own.
        QCOMPARE(albums.size(), 5);
        QCOMPARE(albums[0].kind, PhotoAlbum::Kind::allItems);
        QCOMPARE(albums[1].kind, PhotoAlbum::Kind::favorites);
        QStringList folders;
        for (qsizetype i = 2; i < albums.size(); ++i) {
            QCOMPARE(albums[i].kind, PhotoAlbum::Kind::folder);
            folders << albums[i].title;
        }
        // The order ignores case: a plain comparison of character codes would put "Trips" before
        // "pictures only", since capitals sort before small letters.
        QCOMPARE(folders, (QStringList{"Alpha", "pictures only", "Trips"}));
    }

    void fetchesGiveMoviesNewestFirstWithTheirMarks()
    {
        PhotoLibrary library(corvelle::EnginePhotoLibraryReader::shared());
        library.setRootPath(library_);
        const QList<PhotoAlbum> albums = library.albums();

        const QList<PhotoAsset> all = library.fetchVideos(albums[0]);
        // The broken movie still shows, dated by its modification time; the hidden file does not.
        QCOMPARE(names(all), (QStringList{"mountain.mp4", "beach.mov", "party.mp4", "loose.mov", "broken.mp4"}));
        // The QuickTime date was written without a zone and is taken as UTC, so 10:00 stays 10:00
        // on a machine in any time zone.
        QCOMPARE(all[0].creationDate, QDateTime(QDate(2024, 2, 1), QTime(10, 0), Qt::UTC));
        QCOMPARE(all[2].creationDate.toUTC(), QDateTime(QDate(2022, 12, 31), QTime(22, 0), Qt::UTC));
        QCOMPARE(all[4].creationDate.toUTC(), QDateTime(QDate(2020, 5, 5), QTime(8, 0), Qt::UTC));
        // Index 0 is mountain.mp4 and index 1 is beach.mov; each has just the mark that the other
        // lacks.
        QVERIFY(all[0].hasLocation && !all[0].isFavorite);
        QVERIFY(all[1].isFavorite && !all[1].hasLocation);
        // Fetching without an album equals fetching the all-items album, in order and in content.
        QCOMPARE(library.fetchVideos(std::nullopt), all);

        // By the order of albums, 1 is the favorites, 2 is Alpha, 3 is the picture-only folder and
        // 4 is Trips.
        QCOMPARE(names(library.fetchVideos(albums[1])), QStringList{"beach.mov"});
        QCOMPARE(names(library.fetchVideos(albums[2])), QStringList{"party.mp4"});
        QVERIFY(library.fetchVideos(albums[3]).isEmpty());
        QCOMPARE(names(library.fetchVideos(albums[4])), (QStringList{"mountain.mp4", "beach.mov"}));
    }

    void aFileChangedOnDiskIsReadAgain()
    {
        QTemporaryDir root;
        const QString movie = copyFixture(root.path(), QStringLiteral("movie.mp4"), QStringLiteral("a.mp4"));
        PhotoLibrary library(corvelle::EnginePhotoLibraryReader::shared());
        library.setRootPath(root.path());
        // This first fetch matters beyond its check: it has the library read the file before the
        // change, so the second fetch would show an old result that was kept.
        QVERIFY(!library.fetchVideos(std::nullopt).first().isFavorite);
        tag(movie, {QStringLiteral("-XMP:Rating=5")});
        QFile changed(movie);
        QVERIFY(changed.open(QIODevice::ReadWrite));
        // The time is set five seconds ahead so that it differs from the one seen by the first
        // fetch, even when the test runs faster than the file system's clock resolution.
        QVERIFY(changed.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        changed.close();
        QVERIFY(library.fetchVideos(std::nullopt).first().isFavorite);
    }

    void changesOnDiskAreAnnounced()
    {
        QTemporaryDir root;
        QDir().mkpath(root.filePath(QStringLiteral("Album")));
        PhotoLibrary library(corvelle::EnginePhotoLibraryReader::shared());
        library.setRootPath(root.path());
        // The spy is made after setRootPath, so a signal sent while the root is being set is not
        // counted as a change on disk.
        QSignalSpy changed(&library, &PhotoLibrary::libraryDidChange);
        copyFixture(root.path(), QStringLiteral("movie.mp4"), QStringLiteral("Album/new.mp4"));
        // The wait runs the event loop, which the signal needs to arrive, for at most ten seconds.
        QVERIFY(changed.wait(10000));
        QCOMPARE(names(library.fetchVideos(library.albums().last())), QStringList{"new.mp4"});
        // A folder made later is watched too.
        QDir().mkpath(root.filePath(QStringLiteral("Later")));
        // The new folder's own announcement has to be taken first, or it could satisfy the last
        // wait in place of the one for later.mp4.
        QVERIFY(changed.wait(10000));
        changed.clear();
        copyFixture(root.path(), QStringLiteral("movie.mp4"), QStringLiteral("Later/later.mp4"));
        QVERIFY(changed.wait(10000));
    }

    // Removed indexes count in the list before, inserted ones in the list after. From a, b, c, d
    // to a, e, c, the assets b and d go from 1 and 3, and e arrives at 1.
    void changesBetweenFetches_data()
    {
        QTest::addColumn<QList<PhotoAsset>>("before");
        QTest::addColumn<QList<PhotoAsset>>("after");
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<QList<int>>("inserted");
        QTest::addColumn<QList<int>>("changed");
        QTest::addColumn<bool>("moves");
        const PhotoAsset a = asset("/a", 5), b = asset("/b", 4), c = asset("/c", 3), d = asset("/d", 2), e = asset("/e", 1);
        // Same path and date as b with only the mark changed, so it must be reported as changed
        // and not as one removal and one insertion.
        PhotoAsset bFavourite = b;
        bFavourite.isFavorite = true;
        QTest::newRow("nothing") << QList{a, b} << QList{a, b} << QList<int>{} << QList<int>{} << QList<int>{} << false;
        QTest::newRow("two removed, one inserted")
            << QList{a, b, c, d} << QList{a, e, c} << QList<int>{1, 3} << QList<int>{1} << QList<int>{} << false;
        QTest::newRow("changed in place") << QList{a, b} << QList{a, bFavourite} << QList<int>{} << QList<int>{} << QList<int>{1} << false;
        // A pure reordering fills none of the index lists; only the moves flag tells of it.
        QTest::newRow("moved") << QList{a, b, c} << QList{c, a, b} << QList<int>{} << QList<int>{} << QList<int>{} << true;
        QTest::newRow("all new") << QList<PhotoAsset>{} << QList{a, b} << QList<int>{} << QList<int>{0, 1} << QList<int>{} << false;
    }

    void changesBetweenFetches()
    {
        QFETCH(QList<PhotoAsset>, before);
        QFETCH(QList<PhotoAsset>, after);
        const PhotoFetchChange change = PhotoFetchChange::between(before, after);
        QTEST(change.removedIndexes, "removed");
        QTEST(change.insertedIndexes, "inserted");
        QTEST(change.changedIndexes, "changed");
        QTEST(change.hasMoves, "moves");
        QCOMPARE(change.fetchResultAfterChanges, after);
    }

    void aLibraryThatCannotBeBrowsedSaysWhy()
    {
        QTemporaryDir root;
        PhotoLibrary library(corvelle::EnginePhotoLibraryReader::shared());
        QCOMPARE(library.availability(), PhotoLibrary::Availability::noFolderChosen);
        library.setRootPath(root.filePath(QStringLiteral("missing")));
        QCOMPARE(library.availability(), PhotoLibrary::Availability::folderMissing);
        // Not even the two fixed albums are given when the folder is missing.
        QVERIFY(library.albums().isEmpty());
        QVERIFY(library.fetchVideos(std::nullopt).isEmpty());
        const QString file = copyFixture(root.path(), QStringLiteral("movie.mp4"));
        // The same library object is pointed from one bad path to another, so availability must
        // follow the current root.
        library.setRootPath(file);
        QCOMPARE(library.availability(), PhotoLibrary::Availability::notAFolder);
    }
};

// No widgets are used, so the test runs without a display; the core application still provides the
// event loop that the signal waits need.
QTEST_GUILESS_MAIN(PhotoLibraryTest)
#include "PhotoLibraryTest.moc"
