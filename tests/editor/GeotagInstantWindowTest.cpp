#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorLocationCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/GeotagInstantCases.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/GeotagWindowTestCase.h"
#include "widgets/TextLocalizer.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <ctime>

using namespace corvelle;
using test::GeotagInstantCase;

Q_DECLARE_METATYPE(GeotagInstantCase)

namespace {

// The computer is in Zürich, set before any window or ExifTool process starts: the panel's
// fields start at +1 in winter, +2 in summer.
[[maybe_unused]] const bool inZurich = test::putClockInGeotagInstantZone();

// Long before any write of these tests.
const QDateTime oldFileDate(QDate(2020, 3, 1), QTime(8, 0), Qt::UTC);

bool setFileDate(const QString& path, const QDateTime& date)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(date, QFileDevice::FileModificationTime);
}

} // namespace

// Location > Geotag from Track Log... through its panel: each file lands at the track's point of
// the instant its date states (a movie's and a zoned photo date's whatever the zone typed; a
// photo's date without zone in the zone typed), its file date kept, its old address cleared. A
// file the geotag leaves (an MP3) is named over the window; an M4A is geotagged. Paste Location
// writes the copied point as it was read, in every family.
class GeotagInstantWindowTest : public test::GeotagWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void eachFileLandsAtItsInstant_data()
    {
        QTest::addColumn<GeotagInstantCase>("testCase");
        for (const auto& [name, testCase] : test::geotagInstantCases())
            QTest::newRow(qPrintable(name)) << testCase;
    }

    void eachFileLandsAtItsInstant()
    {
        QFETCH(GeotagInstantCase, testCase);
        QTemporaryDir day;
        const QString file = test::prepareGeotagInstantFile(day.path(), QStringLiteral("shot.") + QFileInfo(testCase.fixture).suffix(),
                                                            testCase);
        QVERIFY(setFileDate(file, oldFileDate));
        const test::FileTags pristine = test::readFileTags(file, test::TagValueForm::numbers);
        open({file});

        geotag(test::writeGeotagInstantTrack(day.path()), testCase);
        QCOMPARE(window_->alertTexts(), QStringList());
        CORVELLE_VERIFY_TAGS(pristine, test::readFileTags(file, test::TagValueForm::numbers),
                             test::geotagInstantExpected(testCase, pristine));
        QCOMPARE(QFileInfo(file).lastModified().toUTC(), oldFileDate);
        // The window reads the file again: it shows the new position, nothing left to save.
        QVERIFY(!window_->editor(file)->hasEdits());
    }

    // An M4A and an MP3 selected: the geotag is on, places the M4A in QuickTime and names the
    // MP3 over the window with the reason, leaving it as it was.
    void anMp3IsNamedAndAnM4aGeotagged()
    {
        QTemporaryDir day;
        const GeotagInstantCase summer = test::geotagInstantCases().constFirst().second;
        GeotagInstantCase song = summer;
        song.fixture = QStringLiteral("audio.m4a");
        song.dates = {QStringLiteral("-QuickTime:CreateDate=") + summer.instant.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) + QStringLiteral("+00:00")};
        const QString m4a = test::prepareGeotagInstantFile(day.path(), QStringLiteral("song.m4a"), song);
        const QString mp3 = test::copyFixture(day.path(), QStringLiteral("audio.mp3"), QStringLiteral("song.mp3"));
        const QMap<QString, test::FileTags> pristine = test::readFilesTags({m4a, mp3}, test::TagValueForm::numbers);
        open({m4a, mp3});
        QVERIFY(window_->isEnabled(EditorLocationCommand::importGeotags));

        window_->trigger(EditorLocationCommand::importGeotags);
        window_->chooseInPanel(test::writeGeotagInstantTrack(day.path()));
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        const QString text = alert->informativeText() + u'\n' + alert->detailedText();
        alert->accept();
        const QString reason = localizedString(QStringLiteral("GeotagFileNotWritableReason"), {QStringLiteral("MP3")});
        QVERIFY2(text.contains(localizedString(QStringLiteral("GeotagFileLeftError"), {QStringLiteral("song.mp3"), reason})), qPrintable(text));
        test::waitForTasks();
        CORVELLE_VERIFY_TAGS(pristine[m4a], test::readFileTags(m4a, test::TagValueForm::numbers),
                             test::geotagInstantExpected(song, pristine[m4a]));
        QCOMPARE(test::tagDifferences(pristine[mp3], test::readFileTags(mp3, test::TagValueForm::numbers), {}), QStringList());
    }

    // Copy Location on a photo at 33.66094, -95.55551, Paste Location onto a photo, a movie and
    // a sidecar, saved: each family each file holds reads back the copied point, to a ten
    // millionth of a degree.
    void aPastedPointKeepsItsPrecision()
    {
        QTemporaryDir day;
        const QString source = test::copyFixture(day.path(), QStringLiteral("photo.jpg"), QStringLiteral("source.jpg"));
        test::runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-GPS:GPSLatitude=33.66094"),
                           QStringLiteral("-GPS:GPSLatitudeRef=N"), QStringLiteral("-GPS:GPSLongitude=95.55551"),
                           QStringLiteral("-GPS:GPSLongitudeRef=W"), source});
        const QStringList targets{test::copyFixture(day.path(), QStringLiteral("photo.jpg"), QStringLiteral("target.jpg")),
                                  test::copyFixture(day.path(), QStringLiteral("movie.mp4"), QStringLiteral("target.mp4")),
                                  test::copyFixture(day.path(), QStringLiteral("sidecar.xmp"), QStringLiteral("target.xmp"))};
        open(QStringList{source} + targets);
        window_->selectFile(source);
        window_->trigger(EditorLocationCommand::copyLocationTags);
        test::waitForTasks();
        QVERIFY(halvex::TagPasteboard::shared().hasCopiedTags());
        window_->list().setSelection(brisa::IndexSet::range(1, int(targets.size())));
        window_->trigger(EditorLocationCommand::pasteLocationTags);
        test::waitForTasks();
        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());

        for (const QString& path : targets) {
            const QHash<QString, QPointF> positions = test::heldPositions(path);
            QVERIFY2(!positions.isEmpty(), qPrintable(path));
            for (auto it = positions.cbegin(); it != positions.cend(); ++it) {
                QVERIFY2(std::abs(it.value().x() - 33.66094) < 1e-7 && std::abs(it.value().y() + 95.55551) < 1e-7,
                         qPrintable(QStringLiteral("%1 %2: %3 %4").arg(QFileInfo(path).fileName(), it.key())
                                        .arg(it.value().x(), 0, 'f', 9).arg(it.value().y(), 0, 'f', 9)));
            }
        }
    }
};

QTEST_MAIN(GeotagInstantWindowTest)
#include "GeotagInstantWindowTest.moc"
