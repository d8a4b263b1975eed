#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepDateParsingViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editionmodel/FlatActionEdition.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/PhotosRemoteProfile.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/halvex/tasks/TaskManager.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/RemoteProfileApply.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/TextLocalizer.h"
#include "widgets/content/ContentValue.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QTableView>
#include <QtTest>

#include <cmath>

using namespace corvelle;
using ostrak::TagName;

namespace {

const QString createDate = QStringLiteral("QuickTime:CreateDate");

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
// file whose position, or whose date the track is matched with, is staged and not saved is left
// as it was and named with that reason: it never ends up holding two places, nor a place matched
// at a time it is about to lose. Once saved, the same geotag gives it the track's point in every
// family.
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
        const QString path = folder_.filePath(QStringLiteral("walk.gpx"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        QByteArray gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk><trkseg>\n";
        for (QDateTime time = moment.addSecs(-15 * 3600); time <= moment.addSecs(15 * 3600); time = time.addSecs(20 * 60))
            gpx += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>1200</ele><time>%3</time></trkpt>")
                       .arg(trackLatitude)
                       .arg(trackLongitude)
                       .arg(time.toUTC().toString(Qt::ISODate))
                       .toUtf8()
                   + '\n';
        gpx += "</trkseg></trk></gpx>\n";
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

    // Location > Geotag from Track Log..., the track chosen in its panel at the zone's offset.
    void geotag(const QString& track)
    {
        window_->trigger(EditorLocationCommand::importGeotags);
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
    void parseDateFromFileName()
    {
        window_->controller().setContentSection(EditorContentSection::tags);
        QTRY_VERIFY(window_->tagBar());
        window_->selectFiles({0});
        window_->selectTag(createDate);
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
        QVERIFY(editor().isEdited(TagName::fromRawValue(createDate)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        halvex::TagSetManager::shared().replace(halvex::TagSetManager::Domain::chosen, [](const halvex::TagSet&) {
            return halvex::TagSet({halvex::TagSection(QStringLiteral("Dates")), TagName::fromRawValue(createDate)});
        });
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::disabled);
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

    // A date read from the file name and not saved: the movie is named with that reason, not
    // as a movie without a date, and left as it was. Saved, the geotag matches it at that date.
    void aStagedDateIsNotGeotaggedOver()
    {
        const QString movie = test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"),
                                                QStringLiteral("2024-05-01-12-00-00-clip.mp4"));
        test::runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-QuickTime:CreateDate="),
                           QStringLiteral("-Keys:CreationDate="), movie});
        const test::FileTags pristine = test::readFileTags(movie, test::TagValueForm::numbers);
        const QString track = writeTrack(QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC));
        openWindow(movie);

        parseDateFromFileName();
        geotag(track);
        const QString text = alertText();
        QVERIFY2(text.contains(localizedString(QStringLiteral("GeotagUnsavedDateError"),
                                               {QFileInfo(movie).fileName(), QStringLiteral("CreateDate"), QStringLiteral("walk.gpx")})),
                 qPrintable(text));
        test::waitForTasks();
        QCOMPARE(test::tagDifferences(pristine, test::readFileTags(movie, test::TagValueForm::numbers), {}), QStringList());
        QVERIFY(editor().isEdited(TagName::fromRawValue(createDate)));

        window_->saveAll();
        const test::FileTags saved = test::readFileTags(movie, test::TagValueForm::numbers);
        QCOMPARE(saved.value(createDate).size(), 1);
        QVERIFY2(saved.value(createDate) != pristine.value(createDate), qPrintable(saved.value(createDate).join(u' ')));
        const QJsonValue parsed = QJsonDocument::fromJson(saved.value(createDate).constFirst().toUtf8()).array().at(0);
        CORVELLE_VERIFY_TAGS(pristine, saved, {{createDate, parsed}});

        geotag(track);
        QTRY_VERIFY(near(halvex::xmpGPSCoordinate(editor()), trackLatitude, trackLongitude));
        test::waitForTasks();
        CORVELLE_VERIFY_TAGS(saved, test::readFileTags(movie, test::TagValueForm::numbers), geotagged());
    }
};

QTEST_MAIN(GeotagOverStagedEditsTest)
#include "GeotagOverStagedEditsTest.moc"
