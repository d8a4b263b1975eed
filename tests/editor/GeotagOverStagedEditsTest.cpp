#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepDateParsingViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editionmodel/FlatActionEdition.h"
#include "editor/EditorWindowController.h"
#include "editor/GeotagsSyncViewController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PhotosRemoteProfile.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/ChosenTagSet.h"
#include "support/FileTagsReadBack.h"
#include "support/OtherPrograms.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/RemoteProfileApply.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QTableView>
#include <QtTest>

#include <cmath>

using namespace corvelle;
using ostrak::TagName;

namespace {

// The computer's clock is UTC, set before any window or ExifTool process starts: a date without a
// zone reads the same in the zone typed as the camera clock's as on the computer.
const bool onUtc = [] {
    qputenv("TZ", "UTC");
    tzset();
    return true;
}();

const QString createDate = QStringLiteral("QuickTime:CreateDate");
const QString contentCreateDate = QStringLiteral("ItemList:ContentCreateDate");

// Where a track stays: a point, from some hours before `moment` to as many after.
struct Stay {
    QDateTime moment;
    double latitude;
    double longitude;
    int hours;
};
const QPointF london(51.5007, -0.1246);
const QPointF rome(41.8902, 12.4922);

// The point every track of these tests stays at, and its elevation.
constexpr double trackLatitude = 45.8326;
constexpr double trackLongitude = 6.8652;
const QString trackPosition = QStringLiteral("45.8326 6.8652 1200");

// The tags a geotag writes into a movie, as numbers: its XMP position and each QuickTime block's.
QHash<QString, QJsonValue> geotagged()
{
    return {{QStringLiteral("XMP-exif:GPSLatitude"), trackLatitude},
            {QStringLiteral("XMP-exif:GPSLongitude"), trackLongitude},
            {QStringLiteral("XMP-exif:GPSAltitude"), 1200},
            {QStringLiteral("XMP-exif:GPSAltitudeRef"), 0},
            {QStringLiteral("Keys:GPSCoordinates"), trackPosition},
            {QStringLiteral("UserData:GPSCoordinates"), trackPosition}};
}

bool near(const std::optional<halvex::Coordinate>& coordinate, double latitude, double longitude)
{
    return coordinate && std::abs(coordinate->latitude() - latitude) < 1e-4
           && std::abs(coordinate->longitude() - longitude) < 1e-4;
}

} // namespace

// Geotagging writes into the files at once, while other edits wait in the window for a save. A
// file whose position is staged and not saved is left as it was and named with that reason,
// whichever road reaches it (its own row or its folder's): it never ends up holding two places.
// Each file is matched at the date the window shows for it, staged or not: a movie at the instant
// its QuickTime date names; a sidecar is geotagged as its photo. Track exports leave out a staged place.
class GeotagOverStagedEditsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    halvex::TagEditor& editor() const { return *window_->list().files().constFirst()->editor(); }


    // A track that stays at one point from fifteen hours before `moment` to fifteen after, a
    // point every twenty minutes: it covers the moment whatever the zone a date was read in.
    QString writeTrack(const QDateTime& moment)
    {
        return writeTrack({{moment, trackLatitude, trackLongitude, 15}});
    }

    // A track of stays, each its own segment, a point every twenty minutes.
    QString writeTrack(const QList<Stay>& stays)
    {
        const QString path = folder_.filePath(QStringLiteral("walk.gpx"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        QByteArray gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk>\n";
        for (const Stay& stay : stays) {
            gpx += "<trkseg>\n";
            for (QDateTime time = stay.moment.addSecs(-stay.hours * 3600); time <= stay.moment.addSecs(stay.hours * 3600);
                 time = time.addSecs(20 * 60))
                gpx += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>1200</ele><time>%3</time></trkpt>")
                           .arg(stay.latitude)
                           .arg(stay.longitude)
                           .arg(time.toUTC().toString(Qt::ISODate))
                           .toUtf8()
                       + '\n';
            gpx += "</trkseg>\n";
        }
        gpx += "</trk></gpx>\n";
        file.write(gpx);
        return path;
    }

    void openWindow(const QString& path)
    {
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show();
        window_->addFiles({path});
        window_->list().setSelection(brisa::IndexSet{0});
    }

    // Location > Geotag from Track Log..., the track chosen in its panel at the zone's offset,
    // or with `hours` typed as the zone of the camera clock.
    void geotag(const QString& track, const QString& hours = {})
    {
        window_->trigger(EditorLocationCommand::importGeotags);
        if (!hours.isEmpty()) {
            QFileDialog* panel = window_->shownPanel();
            QVERIFY(panel);
            auto* fields = panel->findChild<GeotagsSyncViewController*>();
            QVERIFY(fields);
            fields->hhTextField()->setText(hours);
        }
        window_->chooseInPanel(track);
    }

    // The text of the alert shown over the window, once it is; the alert is closed.
    static QString alertText()
    {
        QMessageBox* shown = test::EditorWindowDriver::waitForAlert();
        if (!shown)
            return {};
        const QString text = shown->informativeText() + u'\n' + shown->detailedText();
        shown->accept();
        return text;
    }

    void save()
    {
        window_->saveAll();
        QCOMPARE(window_->saveMessages(), QStringList());
    }

    // The movie's creation date read from its file name: the row's editing sheet, its quick
    // action that parses dates, with the file name as its source.
    void parseDateFromFileName(const QString& row = createDate)
    {
        window_->controller().setContentSection(EditorContentSection::tags);
        QTRY_VERIFY(window_->tagBar());
        window_->selectFiles({0});
        window_->selectTag(row);
        QTableView* view = window_->tagBar()->valueTableView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        TagEditingWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr);
        QTest::mouseClick(test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::useQuickActions),
                          Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        QVERIFY(actions);
        actions->chooseEdition(FlatActionEdition::dateParsing());
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        auto* step = qobject_cast<EditorEditStepDateParsingViewController*>(sheet->currentViewController());
        QVERIFY(step);
        QTRY_VERIFY(!step->testingResultTextField()->text().isEmpty());
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!window_->attachedSheet());
        test::waitForTasks();
        QVERIFY(editor().isEdited(TagName::fromRawValue(row)));
    }

    // The tags a geotag writes at `place`: XMP's position and those of the QuickTime blocks
    // named, as numbers.
    static QHash<QString, QJsonValue> placed(const QPointF& place, const QStringList& blocks)
    {
        QHash<QString, QJsonValue> tags{{QStringLiteral("XMP-exif:GPSLatitude"), place.x()},
                                        {QStringLiteral("XMP-exif:GPSLongitude"), place.y()},
                                        {QStringLiteral("XMP-exif:GPSAltitude"), 1200},
                                        {QStringLiteral("XMP-exif:GPSAltitudeRef"), 0}};
        for (const QString& block : blocks)
            tags.insert(block + QStringLiteral(":GPSCoordinates"), QStringLiteral("%1 %2 1200").arg(place.x()).arg(place.y()));
        return tags;
    }

    // The one value of a tag read back, as the expected values take it.
    static QJsonValue valueOf(const test::FileTags& tags, const QString& tag)
    {
        return tags.value(tag).size() == 1 ? QJsonDocument::fromJson(tags.value(tag).constFirst().toUtf8()).array().at(0)
                                           : QJsonValue();
    }

    // Export GPX Track into `path`, through its panel.
    void exportGpx(const QString& path)
    {
        const qsizetype tasksBefore = halvex::TaskManager::shared().tasks().size();
        window_->trigger(EditorLocationCommand::exportGPXGeotags);
        window_->chooseInPanel(path);
        QTRY_VERIFY(halvex::TaskManager::shared().tasks().size() > tasksBefore || QFileInfo::exists(path));
        test::waitForTasks();
    }


private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        test::chooseTagSet({QStringLiteral("#Dates"), createDate, contentCreateDate});
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::disabled);
        brisa::UserDefaults::standard().set(Settings::useUnfoldFoldersImport(), false);
    }

    void cleanup()
    {
        window_.reset();
    }

    // A remote profile's place staged on the movie, then a geotag: the movie is named and left
    // as it was, the window keeps the staged place. Saved, the movie holds that place in each
    // QuickTime block, without the altitude of the place it held (93 m); geotagged then, the
    // track's point in XMP and in each block alike.
    void aStagedPlaceIsNotGeotaggedOver()
    {
        const QString movie = test::copyFixture(folder_.path(), QStringLiteral("movie.mov"), QStringLiteral("quay.mov"));
        const test::FileTags pristine = test::readFileTags(movie, test::TagValueForm::numbers);
        QCOMPARE(pristine.value(QStringLiteral("Keys:GPSCoordinates")), QStringList{QStringLiteral("[\"40.6892 -74.0445 93\"]")});
        const QString track = writeTrack(QDateTime(QDate(2023, 8, 15), QTime(13, 30), Qt::UTC));
        openWindow(movie);

        // Window > Photo Library Profiles: a profile that sets a position, applied to the movie.
        test::applyRemoteProfile(std::make_shared<halvex::PhotosRemoteProfile>(QStringLiteral("Quay"), QString(), std::nullopt,
                                                                               std::nullopt, std::nullopt, std::nullopt,
                                                                               halvex::Coordinate(48.8584, 2.2945)),
                                 folder_.filePath(QStringLiteral("RemoteProfiles.json")));
        QVERIFY(near(halvex::quicktimeGPSCoordinate(editor()), 48.8584, 2.2945));
        geotag(track);
        const QString text = alertText();
        QVERIFY2(text.contains(localizedString(QStringLiteral("GeotagUnsavedLocationError"), {QStringLiteral("quay.mov")})),
                 qPrintable(text));
        test::waitForTasks();
        QCOMPARE(test::tagDifferences(pristine, test::readFileTags(movie, test::TagValueForm::numbers), {}), QStringList());
        QVERIFY(near(halvex::quicktimeGPSCoordinate(editor()), 48.8584, 2.2945));
        QVERIFY(window_->controller().hasUnsavedChanges());

        window_->saveAll();
        const test::FileTags saved = test::readFileTags(movie, test::TagValueForm::numbers);
        CORVELLE_VERIFY_TAGS(pristine, saved,
                             {{QStringLiteral("Keys:GPSCoordinates"), QStringLiteral("48.8584 2.2945")},
                              {QStringLiteral("UserData:GPSCoordinates"), QStringLiteral("48.8584 2.2945")}});

        geotag(track);
        QTRY_VERIFY(near(halvex::xmpGPSCoordinate(editor()), trackLatitude, trackLongitude));
        test::waitForTasks();
        CORVELLE_VERIFY_TAGS(saved, test::readFileTags(movie, test::TagValueForm::numbers), geotagged());
        QVERIFY(!editor().hasEdits());
    }

    // A date read from the file name and not saved yet, into the QuickTime date row or, as
    // dates from names go by default, the Content Create Date row: the geotag matches the movie
    // at that date, in London, not at the date the file still holds, in Rome; a movie whose
    // QuickTime date is unset is not told it has no date. Saved, the date joins the place.
    void aDateTheWindowShowsIsTheOneMatched_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("savedDatesUnset");
        QTest::newRow("Content Create Date over the saved dates") << contentCreateDate << false;
        QTest::newRow("Content Create Date, the QuickTime dates unset") << contentCreateDate << true;
        QTest::newRow("QuickTime date over the saved one") << createDate << false;
        QTest::newRow("QuickTime date, unset in the file") << createDate << true;
    }

    void aDateTheWindowShowsIsTheOneMatched()
    {
        QFETCH(QString, row);
        QFETCH(bool, savedDatesUnset);
        const QString movie = test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"),
                                                QStringLiteral("2024-06-01-12-00-00-clip.mp4"));
        if (savedDatesUnset)
            test::runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-QuickTime:CreateDate="),
                               QStringLiteral("-Keys:CreationDate="), movie});
        const test::FileTags pristine = test::readFileTags(movie, test::TagValueForm::numbers);
        // The file holds 2024-05-01 10:00 UTC; its name says 2024-06-01 12:00.
        const QString track = writeTrack({{QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC), rome.x(), rome.y(), 3},
                                          {QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC), london.x(), london.y(), 3}});
        openWindow(movie);

        parseDateFromFileName(row);
        geotag(track, QStringLiteral("0"));
        QTRY_VERIFY(near(halvex::xmpGPSCoordinate(editor()), london.x(), london.y()));
        test::waitForTasks();
        QCOMPARE(window_->alertTexts(), QStringList());
        const test::FileTags geotagged = test::readFileTags(movie, test::TagValueForm::numbers);
        CORVELLE_VERIFY_TAGS(pristine, geotagged, placed(london, {QStringLiteral("Keys"), QStringLiteral("UserData")}));
        QVERIFY(editor().isEdited(TagName::fromRawValue(row)));

        save();
        const test::FileTags saved = test::readFileTags(movie, test::TagValueForm::numbers);
        const QJsonValue date = valueOf(saved, row);
        QVERIFY2(date.toString().startsWith(QLatin1String("2024:06:01 12:00:00")), qPrintable(saved.value(row).join(u' ')));
        CORVELLE_VERIFY_TAGS(geotagged, saved, {{row, date}});
    }

    // A movie's QuickTime date is UTC: it names its instant, and the zone typed as the camera
    // clock's does not move it. The movie made at 13:30 UTC is matched there, in London, whatever
    // is typed; five hours earlier the track was in Rome.
    void theCameraClockZoneLeavesAMovieAtItsInstant_data()
    {
        QTest::addColumn<QString>("hours");
        QTest::newRow("UTC") << QStringLiteral("0");
        QTest::newRow("five hours east") << QStringLiteral("5");
        QTest::newRow("three hours west") << QStringLiteral("-3");
    }

    void theCameraClockZoneLeavesAMovieAtItsInstant()
    {
        QFETCH(QString, hours);
        const QString movie = test::copyFixture(folder_.path(), QStringLiteral("movie.mov"), QStringLiteral("harbour.mov"));
        const test::FileTags pristine = test::readFileTags(movie, test::TagValueForm::numbers);
        const QString track = writeTrack({{QDateTime(QDate(2023, 8, 15), QTime(8, 30), Qt::UTC), rome.x(), rome.y(), 1},
                                          {QDateTime(QDate(2023, 8, 15), QTime(13, 30), Qt::UTC), london.x(), london.y(), 1}});
        openWindow(movie);

        geotag(track, hours);
        QTRY_VERIFY(near(halvex::xmpGPSCoordinate(editor()), london.x(), london.y()));
        test::waitForTasks();
        QCOMPARE(window_->alertTexts(), QStringList());
        CORVELLE_VERIFY_TAGS(pristine, test::readFileTags(movie, test::TagValueForm::numbers),
                             placed(london, {QStringLiteral("Keys"), QStringLiteral("UserData")}));
    }

    // A folder row geotagged while one of its movies, open on its own too, has a place staged:
    // that movie is named and left as it was, the other one takes the track's point and its own
    // row shows it at once. Saved, the staged movie holds its place alone, and the other one is
    // not taken for changed by another program.
    void aFolderGeotagLeavesAStagedPlaceAlone()
    {
        const QString shots = folder_.filePath(QStringLiteral("shots"));
        QVERIFY(QDir().mkpath(shots));
        const QString quay = test::copyFixture(shots, QStringLiteral("movie.mov"), QStringLiteral("quay.mov"));
        const QString pier = test::copyFixture(shots, QStringLiteral("movie.mov"), QStringLiteral("pier.mov"));
        const QMap<QString, test::FileTags> pristine = test::readFilesTags({quay, pier}, test::TagValueForm::numbers);
        const QString track = writeTrack(QDateTime(QDate(2023, 8, 15), QTime(13, 30), Qt::UTC));
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show();
        window_->importFiles({shots, quay, pier});
        QCOMPARE(window_->list().files().size(), 3);

        window_->selectFile(quay);
        test::applyRemoteProfile(std::make_shared<halvex::PhotosRemoteProfile>(QStringLiteral("Quay"), QString(), std::nullopt,
                                                                               std::nullopt, std::nullopt, std::nullopt,
                                                                               halvex::Coordinate(48.8584, 2.2945)),
                                 folder_.filePath(QStringLiteral("RemoteProfiles.json")));
        QVERIFY(near(halvex::quicktimeGPSCoordinate(*window_->editor(quay)), 48.8584, 2.2945));
        window_->selectFile(shots);
        QVERIFY(window_->list().selectedEditors().constFirst()->isFolder());

        geotag(track);
        const QString text = alertText();
        QVERIFY2(text.contains(localizedString(QStringLiteral("GeotagUnsavedLocationError"), {QStringLiteral("quay.mov")})),
                 qPrintable(text));
        QTRY_VERIFY(near(halvex::xmpGPSCoordinate(*window_->editor(pier)), trackLatitude, trackLongitude));
        test::waitForTasks();
        QCOMPARE(test::tagDifferences(pristine[quay], test::readFileTags(quay, test::TagValueForm::numbers), {}), QStringList());
        const test::FileTags tagged = test::readFileTags(pier, test::TagValueForm::numbers);
        CORVELLE_VERIFY_TAGS(pristine[pier], tagged, geotagged());
        QVERIFY(near(halvex::quicktimeGPSCoordinate(*window_->editor(quay)), 48.8584, 2.2945));

        save();
        CORVELLE_VERIFY_TAGS(pristine[quay], test::readFileTags(quay, test::TagValueForm::numbers),
                             {{QStringLiteral("Keys:GPSCoordinates"), QStringLiteral("48.8584 2.2945")},
                              {QStringLiteral("UserData:GPSCoordinates"), QStringLiteral("48.8584 2.2945")}});
        QCOMPARE(test::tagDifferences(tagged, test::readFileTags(pier, test::TagValueForm::numbers), {}), QStringList());
    }

    // Export GPX Track while a movie's place is staged, the movie selected itself or through its
    // folder: it is named and left out, and the track holds the other movie alone, at the place
    // its file holds, as gpsbabel reads it.
    void aTrackExportLeavesOutAStagedPlace_data()
    {
        QTest::addColumn<bool>("throughFolder");
        QTest::newRow("the files selected") << false;
        QTest::newRow("their folder selected") << true;
    }

    void aTrackExportLeavesOutAStagedPlace()
    {
        QFETCH(bool, throughFolder);
        QTemporaryDir shots;
        const QString quay = test::copyFixture(shots.path(), QStringLiteral("movie.mov"), QStringLiteral("quay.mov"));
        const QString pier = test::copyFixture(shots.path(), QStringLiteral("movie.mov"), QStringLiteral("pier.mov"));
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show();
        window_->importFiles({shots.path(), quay, pier});
        window_->selectFile(quay);
        test::applyRemoteProfile(std::make_shared<halvex::PhotosRemoteProfile>(QStringLiteral("Quay"), QString(), std::nullopt,
                                                                               std::nullopt, std::nullopt, std::nullopt,
                                                                               halvex::Coordinate(48.8584, 2.2945)),
                                 folder_.filePath(QStringLiteral("RemoteProfiles.json")));
        if (throughFolder)
            window_->selectFile(shots.path());
        else
            window_->list().setSelection(brisa::IndexSet{window_->indexOf(quay), window_->indexOf(pier)});

        const QString gpx = folder_.filePath(QStringLiteral("pending.gpx"));
        QFile::remove(gpx);
        exportGpx(gpx);
        const QString text = alertText();
        QVERIFY2(text.contains(localizedString(QStringLiteral("GeotagExportUnsavedError"), {QStringLiteral("quay.mov")})),
                 qPrintable(text));
        QCOMPARE(test::xmlProblems(gpx), QString());
        QString error;
        const auto points = test::gpsbabelPoints(gpx, &error);
        QVERIFY2(points, qPrintable(error));
        QCOMPARE(points->size(), 1);
        QCOMPARE(points->first().name, QStringLiteral("pier.mov"));
        QVERIFY(std::abs(points->first().latitude - 40.6892) < 1e-4 && std::abs(points->first().longitude + 74.0445) < 1e-4);
    }

    // An XMP sidecar with a date and a place is geotagged as its photo, at its date, and its new
    // place is exported into a track.
    void aSidecarIsGeotaggedAndExported()
    {
        const QString sidecar = test::copyFixture(folder_.path(), QStringLiteral("sidecar.xmp"), QStringLiteral("harbour.xmp"));
        const test::FileTags pristine = test::readFileTags(sidecar, test::TagValueForm::numbers);
        // 06:12 at +02:00.
        const QString track = writeTrack({{QDateTime(QDate(2021, 9, 3), QTime(4, 12), Qt::UTC), london.x(), london.y(), 1}});
        openWindow(sidecar);
        QVERIFY(window_->isEnabled(EditorLocationCommand::importGeotags));

        geotag(track, QStringLiteral("0"));
        QTRY_VERIFY(near(halvex::xmpGPSCoordinate(editor()), london.x(), london.y()));
        test::waitForTasks();
        QCOMPARE(window_->alertTexts(), QStringList());
        CORVELLE_VERIFY_TAGS(pristine, test::readFileTags(sidecar, test::TagValueForm::numbers), placed(london, {}));

        const QString gpx = folder_.filePath(QStringLiteral("sidecar.gpx"));
        exportGpx(gpx);
        QString error;
        const auto points = test::gpsbabelPoints(gpx, &error);
        QVERIFY2(points, qPrintable(error));
        QCOMPARE(points->size(), 1);
        QCOMPARE(points->first().name, QStringLiteral("harbour.xmp"));
        QCOMPARE(points->first().time, QStringLiteral("2021/09/03 04:12:00"));
        QVERIFY(std::abs(points->first().latitude - london.x()) < 1e-4 && std::abs(points->first().longitude - london.y()) < 1e-4);
    }
};

QTEST_MAIN(GeotagOverStagedEditsTest)
#include "GeotagOverStagedEditsTest.moc"
