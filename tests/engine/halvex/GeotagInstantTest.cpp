#include "engine/halvex/places/GeotagOffset.h"
#include "engine/halvex/tasks/FolderImportGeotagTask.h"
#include "engine/ostrak/ETSettings.h"

#include "EndToEndTestSupport.h"
#include "TagEditorTestSupport.h"
#include "support/FileTagsReadBack.h"
#include "support/GeotagInstantCases.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <ctime>

using namespace halvex;
using corvelle::test::GeotagInstantCase;

Q_DECLARE_METATYPE(GeotagInstantCase)

namespace {

// The computer is in Zürich, set before any ExifTool process starts: a QuickTime date is read
// with a zone an hour or two east of UTC.
[[maybe_unused]] const bool inZurich = corvelle::test::putClockInGeotagInstantZone();

// Long before any write of these tests.
const QDateTime oldFileDate(QDate(2020, 3, 1), QTime(8, 0), Qt::UTC);

QString messages(const AbstractTask& task)
{
    QStringList lines;
    for (const TaskMessage& message : task.messages())
        lines << message.reason.key + QLatin1Char(' ') + message.filePath;
    return lines.join(QLatin1Char('\n'));
}

bool setFileDate(const QString& path, const QDateTime& date)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(date, QFileDevice::FileModificationTime);
}

} // namespace

// Geotag from Track Log over a folder, each file matched at the instant its date states: a
// movie's QuickTime date and a photo's date with OffsetTimeOriginal whatever zone is typed, a
// photo's date without a zone in the zone typed as the camera clock's. Each file is written once,
// its file date kept, and read back: it holds the track's point of that instant in each family,
// its old address is gone, and every other tag is the pristine copy's.
class GeotagInstantTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir backups_;

    std::shared_ptr<FolderImportGeotagTask> geotag(const std::shared_ptr<TagEditor>& folder, const QString& track,
                                                   const QString& offsetText, bool updateFileModifyDate = false)
    {
        FolderImportGeotagTask::Settings settings;
        settings.editors = {folder};
        settings.trackLogPath = track;
        settings.timeOffsetText = offsetText;
        settings.updateFileModifyDate = updateFileModifyDate;
        auto task = std::make_shared<FolderImportGeotagTask>(settings);
        test::runTask(task);
        return task;
    }

private Q_SLOTS:
    void init() { ostrak::ETSettings::shared().setBackupFolder(backups_.path()); }
    void cleanup() { ostrak::ETSettings::shared().setBackupFolder(QString()); }

    // Dates without a zone are the camera clock's; with one, an instant.
    void instantOfADate()
    {
        const QDateTime local(QDate(2024, 6, 15), QTime(12, 3, 30), Qt::LocalTime);
        QCOMPARE(GeotagOffset::instant(local, 7200), QDateTime(QDate(2024, 6, 15), QTime(10, 3, 30), Qt::UTC));
        QCOMPARE(GeotagOffset::instant(local, -12600), QDateTime(QDate(2024, 6, 15), QTime(15, 33, 30), Qt::UTC));
        const QDateTime zoned(QDate(2024, 6, 15), QTime(12, 3, 30), Qt::OffsetFromUTC, 7200);
        for (int zone : {0, 3600, 7200, -18000})
            QCOMPARE(GeotagOffset::instant(zoned, zone), QDateTime(QDate(2024, 6, 15), QTime(10, 3, 30), Qt::UTC));
        QVERIFY(!GeotagOffset::instant(QDateTime(), 0).isValid());
    }

    void eachFileLandsAtItsInstant_data()
    {
        QTest::addColumn<GeotagInstantCase>("testCase");
        for (const auto& [name, testCase] : corvelle::test::geotagInstantCases())
            QTest::newRow(qPrintable(name)) << testCase;
        // An M4A holds its place in QuickTime, as a movie.
        GeotagInstantCase song{QStringLiteral("audio.m4a"),
                               {QStringLiteral("-QuickTime:CreateDate=2024:06:15 10:03:30+00:00")},
                               QStringLiteral("0"),
                               3600,
                               QDateTime(QDate(2024, 6, 15), QTime(10, 3, 30), Qt::UTC)};
        QTest::newRow("M4A, zone 0") << song;
    }

    void eachFileLandsAtItsInstant()
    {
        QFETCH(GeotagInstantCase, testCase);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("day"));
        const QString file = corvelle::test::prepareGeotagInstantFile(folder, QStringLiteral("shot.") + QFileInfo(testCase.fixture).suffix(),
                                                                      testCase);
        QVERIFY(setFileDate(file, oldFileDate));
        const corvelle::test::FileTags pristine = corvelle::test::readFileTags(file, corvelle::test::TagValueForm::numbers);
        const QString track = corvelle::test::writeGeotagInstantTrack(root.path());

        test::EndToEnd files;
        const QString offset = testCase.typedHours.isEmpty() ? GeotagOffset::text(testCase.presetZone)
                                                             : GeotagOffset::text(testCase.typedHours.toInt() * 3600);
        const auto task = geotag(files.open(folder), track, offset);
        QCOMPARE(messages(*task), QString());

        CORVELLE_VERIFY_TAGS(pristine, corvelle::test::readFileTags(file, corvelle::test::TagValueForm::numbers),
                             corvelle::test::geotagInstantExpected(testCase, pristine));
        // As a save does by default, the geotag keeps the file's date.
        QCOMPARE(QFileInfo(file).lastModified().toUTC(), oldFileDate);
    }

    // Asked in Preferences > Editing, the geotag dates the file at the write, as a save does.
    void theFileDateFollowsThePreference()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("day"));
        const GeotagInstantCase testCase = corvelle::test::geotagInstantCases().constFirst().second;
        const QString file = corvelle::test::prepareGeotagInstantFile(folder, QStringLiteral("clip.mp4"), testCase);
        QVERIFY(setFileDate(file, oldFileDate));
        test::EndToEnd files;
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-2);
        const auto task = geotag(files.open(folder), corvelle::test::writeGeotagInstantTrack(root.path()), QStringLiteral("00:00:00"), true);
        QCOMPARE(messages(*task), QString());
        QVERIFY2(QFileInfo(file).lastModified() >= before, qPrintable(QFileInfo(file).lastModified().toString(Qt::ISODate)));
    }

    // Files the command leaves are named, each with why; the others are geotagged.
    void leftFilesAreNamed()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("day"));
        const GeotagInstantCase testCase = corvelle::test::geotagInstantCases().constFirst().second;
        const QString clip = corvelle::test::prepareGeotagInstantFile(folder, QStringLiteral("clip.mp4"), testCase);
        const QString song = corvelle::test::copyFixture(root.path(), QStringLiteral("audio.mp3"), QStringLiteral("song.mp3"));
        test::EndToEnd files;
        FolderImportGeotagTask::Settings settings;
        settings.editors = {files.open(clip)};
        settings.leftFiles = {{song, QStringLiteral("ExifTool cannot write MP3 files.")}};
        settings.trackLogPath = corvelle::test::writeGeotagInstantTrack(root.path());
        settings.timeOffsetText = QStringLiteral("00:00:00");
        auto task = std::make_shared<FolderImportGeotagTask>(settings);
        test::runTask(task);
        QCOMPARE(messages(*task), QStringLiteral("GeotagFileLeftError ") + song);
        QCOMPARE(task->messages().constFirst().reason.arguments.value(0).toString(), QStringLiteral("song.mp3"));
        const QStringList position = test::EndToEnd::read(clip, {"Keys:GPSCoordinates"}, true).split(QLatin1Char(' '));
        const QPointF point = corvelle::test::geotagInstantPoint(testCase.instant);
        QVERIFY2(position.size() == 3 && std::abs(position[0].toDouble() - point.x()) < 1e-6
                     && std::abs(position[1].toDouble() - point.y()) < 1e-6,
                 qPrintable(position.join(u' ')));
    }

    // The address stays with a file the point leaves where it was (within five metres), or that
    // held no position to say the address is of another place; a move takes it away, a movie's
    // Keys LocationName with the rest.
    void anAddressGoesOnlyWithAMove_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("address");
        const GeotagInstantCase movie = corvelle::test::geotagInstantCases().constFirst().second;
        using corvelle::test::geotagMovieOffThePoint;
        QTest::newRow("movie at the point") << "movie.mp4" << geotagMovieOffThePoint(movie.instant, 0, true) << "Zürich\nLimmatquai";
        QTest::newRow("movie 2 m off") << "movie.mp4" << geotagMovieOffThePoint(movie.instant, 2e-5, true) << "Zürich\nLimmatquai";
        QTest::newRow("movie 50 m off") << "movie.mp4" << geotagMovieOffThePoint(movie.instant, 4.5e-4, true) << "-\n-";
        QTest::newRow("movie in another town") << "movie.mp4" << QStringList{QStringLiteral("-Keys:LocationName=Paris")} << "-\n-";
        QTest::newRow("sidecar with no position")
            << "sidecar.xmp" << corvelle::test::geotagSidecarWithAddressOnly(movie.instant) << "Zürich\n-";
    }

    void anAddressGoesOnlyWithAMove()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, held);
        QFETCH(QString, address);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("day"));
        const GeotagInstantCase movie = corvelle::test::geotagInstantCases().constFirst().second;
        const QString file = fixture.endsWith(QLatin1String(".mp4"))
                                 ? corvelle::test::prepareGeotagInstantFile(folder, QStringLiteral("clip.mp4"), movie)
                                 : corvelle::test::copyFixture(folder, fixture, QStringLiteral("shot.xmp"));
        corvelle::test::runExifTool(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + held + QStringList{file});

        test::EndToEnd files;
        const auto task = geotag(files.open(folder), corvelle::test::writeGeotagInstantTrack(root.path()), QStringLiteral("00:00:00"));
        QCOMPARE(messages(*task), QString());
        QCOMPARE(test::EndToEnd::read(file, {"XMP-photoshop:City", "Keys:LocationName"}), address);
        // The point is written all the same.
        const QPointF point = corvelle::test::geotagInstantPoint(movie.instant);
        const QStringList position = test::EndToEnd::read(file, {"XMP-exif:GPSLatitude", "XMP-exif:GPSLongitude"}, true).split(u'\n');
        QVERIFY2(position.size() == 2 && std::abs(position[0].toDouble() - point.x()) < 1e-6
                     && std::abs(position[1].toDouble() - point.y()) < 1e-6,
                 qPrintable(position.join(u' ')));
    }

    // A folder geotag names each file it cannot place with its own reason, before any look at a
    // date, and places the others.
    void folderFilesAreLeftForWhatTheyAre()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("day"));
        const GeotagInstantCase testCase = corvelle::test::geotagInstantCases().constFirst().second;
        const QString clip = corvelle::test::prepareGeotagInstantFile(folder, QStringLiteral("clip.mp4"), testCase);
        const QString song = corvelle::test::copyFixture(folder, QStringLiteral("audio.mp3"), QStringLiteral("song.mp3"));
        const QString notes = corvelle::test::copyFixture(folder, QStringLiteral("keywords.txt"), QStringLiteral("notes.txt"));
        // A GIF that ExifTool writes, but that holds no GPS position.
        const QString still = folder + QStringLiteral("/still.gif");
        QFile gif(still);
        QVERIFY(gif.open(QIODevice::WriteOnly));
        gif.write(QByteArray::fromHex("4749463839610100010080000000000000ffffff21f90401000000002c00000000010001000002024401003b"));
        gif.close();

        test::EndToEnd files;
        const auto task = geotag(files.open(folder), corvelle::test::writeGeotagInstantTrack(root.path()), QStringLiteral("00:00:00"));
        const QList<std::tuple<QString, QString, QStringList>> expected{
            {QStringLiteral("GeotagFileNotWritableError"), song, {song, QStringLiteral("MP3")}},
            {QStringLiteral("GeotagNotMediaFileError"), notes, {notes}},
            {QStringLiteral("GeotagFileHoldsNoPositionError"), still, {still, QStringLiteral("GIF")}}};
        const QList<TaskMessage> told = task->messages();
        QCOMPARE(told.size(), expected.size());
        for (const auto& [key, path, arguments] : expected) {
            const auto message = std::find_if(told.cbegin(), told.cend(), [&](const TaskMessage& m) { return m.filePath == path; });
            QVERIFY2(message != told.cend(), qPrintable(messages(*task)));
            QCOMPARE(message->reason.key, key);
            QStringList given;
            for (const QVariant& argument : message->reason.arguments)
                given << argument.toString();
            QCOMPARE(given, arguments);
        }
        const QStringList position = test::EndToEnd::read(clip, {"Keys:GPSCoordinates"}, true).split(QLatin1Char(' '));
        const QPointF point = corvelle::test::geotagInstantPoint(testCase.instant);
        QVERIFY2(position.size() == 3 && std::abs(position[0].toDouble() - point.x()) < 1e-6
                     && std::abs(position[1].toDouble() - point.y()) < 1e-6,
                 qPrintable(position.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(GeotagInstantTest)
#include "GeotagInstantTest.moc"
