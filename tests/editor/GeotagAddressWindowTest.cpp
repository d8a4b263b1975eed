#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorLocationCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/GeotagInstantCases.h"
#include "support/TestEnvironment.h"
#include "support/WaitDeadlines.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/GeotagWindowTestCase.h"
#include "widgets/TextLocalizer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace corvelle;
using test::GeotagInstantCase;

namespace {

// The computer is in Zürich, set before any window or ExifTool process starts.
[[maybe_unused]] const bool inZurich = test::putClockInGeotagInstantZone();

} // namespace

// Location > Geotag from Track Log... and the files' old addresses, and the files of a folder
// row it cannot place, each read back with ExifTool.
class GeotagAddressWindowTest : public test::GeotagWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    // The old address stays with a file the point leaves where it was (within five metres), or
    // that held no position to say the address is of another place; a move takes it away, a
    // movie's Keys LocationName with the rest. Every other tag is as it was.
    void anAddressStaysWhereThePointStays_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<bool>("addressKept");
        const GeotagInstantCase movie = test::geotagInstantCases().constFirst().second;
        QTest::newRow("movie already on the track") << "movie.mp4" << test::geotagMovieOffThePoint(movie.instant, 0) << true;
        QTest::newRow("movie 2 m off the track") << "movie.mp4" << test::geotagMovieOffThePoint(movie.instant, 2e-5) << true;
        QTest::newRow("movie 50 m off the track") << "movie.mp4" << test::geotagMovieOffThePoint(movie.instant, 4.5e-4) << false;
        QTest::newRow("sidecar with an address and no position")
            << "sidecar.xmp" << test::geotagSidecarWithAddressOnly(movie.instant) << true;
    }

    void anAddressStaysWhereThePointStays()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, held);
        QFETCH(bool, addressKept);
        QTemporaryDir day;
        GeotagInstantCase testCase = test::geotagInstantCases().constFirst().second;
        const bool isMovie = fixture.startsWith(QLatin1String("movie"));
        const QString file = isMovie ? test::prepareGeotagInstantFile(day.path(), QStringLiteral("clip.mp4"), testCase)
                                     : test::copyFixture(day.path(), fixture, QStringLiteral("shot.xmp"));
        test::runExifTool(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + held + QStringList{file});
        const test::FileTags pristine = test::readFileTags(file, test::TagValueForm::numbers);
        open({file});

        geotag(test::writeGeotagInstantTrack(day.path()), testCase);
        QCOMPARE(window_->alertTexts(), QStringList());
        QHash<QString, QJsonValue> expected = test::geotagInstantExpected(testCase, pristine);
        if (!isMovie)
            expected.remove(QStringLiteral("Keys:GPSCoordinates"));
        if (addressKept) {
            for (const QString& tag : test::addressTagNames())
                expected.remove(tag);
        }
        const test::FileTags after = test::readFileTags(file, test::TagValueForm::numbers);
        CORVELLE_VERIFY_TAGS(pristine, after, expected);
        // The address was there to keep or clear.
        QStringList address{QStringLiteral("XMP-photoshop:City")};
        if (isMovie)
            address << QStringLiteral("Keys:LocationName");
        for (const QString& tag : std::as_const(address)) {
            QVERIFY2(pristine.contains(tag), qPrintable(tag));
            QCOMPARE(after.value(tag), addressKept ? pristine.value(tag) : QStringList());
        }
    }

    // A folder row geotagged: the movie in it is placed; the MP3 is named as a file ExifTool does
    // not write and the text file as no media file, both over the window and both as they were.
    void aFolderNamesEachFileItLeaves()
    {
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("day"));
        const GeotagInstantCase testCase = test::geotagInstantCases().constFirst().second;
        const QString clip = test::prepareGeotagInstantFile(folder, QStringLiteral("clip.mp4"), testCase);
        const QString song = test::copyFixture(folder, QStringLiteral("audio.mp3"), QStringLiteral("song.mp3"));
        const QString notes = test::copyFixture(folder, QStringLiteral("keywords.txt"), QStringLiteral("notes.txt"));
        const QMap<QString, test::FileTags> pristine = test::readFilesTags({clip, song}, test::TagValueForm::numbers);
        QFile notesFile(notes);
        QVERIFY(notesFile.open(QIODevice::ReadOnly));
        const QByteArray notesBytes = notesFile.readAll();
        notesFile.close();
        window_ = test::EditorWindowDriver::showNew();
        window_->importFiles({folder});
        window_->selectFile(folder);
        QVERIFY(window_->isEnabled(EditorLocationCommand::importGeotags));

        geotag(test::writeGeotagInstantTrack(root.path()), testCase);
        QTRY_VERIFY_WITH_TIMEOUT(!window_->alertTexts().isEmpty(), test::waitDeadline);
        const QString text = window_->alertTexts().join(u'\n');
        for (const QString& line : {localizedString(QStringLiteral("GeotagFileNotWritableError"), {song, QStringLiteral("MP3")}),
                                    localizedString(QStringLiteral("GeotagNotMediaFileError"), {notes})})
            QVERIFY2(text.contains(line), qPrintable(text + QStringLiteral("\n-- lacks: ") + line));
        QVERIFY2(!text.contains(QStringLiteral("clip.mp4")), qPrintable(text));
        window_->closeAlerts();

        CORVELLE_VERIFY_TAGS(pristine[clip], test::readFileTags(clip, test::TagValueForm::numbers),
                             test::geotagInstantExpected(testCase, pristine[clip]));
        QCOMPARE(test::tagDifferences(pristine[song], test::readFileTags(song, test::TagValueForm::numbers), {}), QStringList());
        QVERIFY(notesFile.open(QIODevice::ReadOnly));
        QCOMPARE(notesFile.readAll(), notesBytes);
    }
};

QTEST_MAIN(GeotagAddressWindowTest)
#include "GeotagAddressWindowTest.moc"
