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
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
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

constexpr int taskTimeout = 60000;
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
    std::unique_ptr<EditorWindowController> controller_;
    QStringList saveMessages_;

    MetadataFileList& list() const { return *controller_->metadataFileList(); }
    halvex::TagEditor& editor() const { return *list().files().constFirst()->editor(); }

    EditorTagBarController* bar() const
    {
        auto* section = qobject_cast<EditorTagsViewController*>(controller_->editorViewController());
        return section ? section->tagBarController() : nullptr;
    }

    void waitForTasks()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QTest::qWait(0);
    }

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
        controller_ = std::make_unique<EditorWindowController>();
        controller_->window()->resize(1300, 800);
        controller_->window()->show();
        connect(&controller_->session(), &EditorSession::saveFinished, controller_.get(),
                [this](const std::shared_ptr<halvex::SaveTagEditorsTask>& task) {
                    for (const halvex::TaskMessage& message : task->messages())
                        saveMessages_ << message.filePath + u' ' + message.reason.key;
                });
        controller_->addFiles({QUrl::fromLocalFile(path)});
        QTRY_COMPARE_WITH_TIMEOUT(list().files().size(), 1, taskTimeout);
        waitForTasks();
        list().setSelection(brisa::IndexSet{0});
    }

    void trigger(CommandHandle command)
    {
        QAction* action = controller_->commandAction(command);
        controller_->refreshCommandActions();
        QVERIFY2(action && action->isEnabled(), qPrintable(action ? action->objectName() : QString()));
        action->trigger();
    }

    // Location > Geotag from Track Log..., the track chosen in its panel at the zone's offset.
    void geotag(const QString& track)
    {
        trigger(EditorLocationCommand::importGeotags);
        QFileDialog* panel = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (QFileDialog* dialog : controller_->window()->findChildren<QFileDialog*>()) {
                if (dialog->isVisible())
                    panel = dialog;
            }
            return panel != nullptr;
        }(), taskTimeout);
        panel->selectFile(track);
        QMetaObject::invokeMethod(panel, "accept");
    }

    // The text of the alert shown over the window, once it is; the alert is closed.
    QString alertText()
    {
        QMessageBox* shown = nullptr;
        const auto find = [&shown] {
            for (QWidget* widget : QApplication::allWidgets()) {
                auto* alert = qobject_cast<QMessageBox*>(widget);
                if (alert && alert->isVisible())
                    shown = alert;
            }
            return shown != nullptr;
        };
        [&] { QTRY_VERIFY_WITH_TIMEOUT(find(), taskTimeout); }();
        if (!shown)
            return {};
        const QString text = shown->informativeText() + u'\n' + shown->detailedText();
        shown->accept();
        return text;
    }

    void save()
    {
        waitForTasks();
        controller_->performAction(controller_->commandAction(EditorFileCommand::saveAllEditedFiles));
        waitForTasks();
        QTRY_VERIFY_WITH_TIMEOUT(!controller_->hasUnsavedChanges(), taskTimeout);
        QCOMPARE(saveMessages_, QStringList());
    }

    // The movie's creation date read from its file name: the row's editing sheet, its quick
    // action that parses dates, with the file name as its source.
    void parseDateFromFileName()
    {
        controller_->setContentSection(EditorContentSection::tags);
        QTRY_VERIFY(bar());
        QTRY_COMPARE(bar()->model()->content() ? bar()->model()->content()->editors().size() : -1, 1);
        TagValueTableModel* model = bar()->model();
        QTableView* view = bar()->valueTableView();
        int row = -1;
        for (int each = 0; each < model->rowCount() && row < 0; ++each) {
            const auto value = ContentValue::fromVariant(model->rowContent(each));
            if (value && value->alternateTitle == createDate)
                row = each;
        }
        QVERIFY(row >= 0);
        view->scrollTo(model->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(row, 0)).center());
        QTRY_COMPARE(controller_->tagValueTable()->content().selectedEntryIndexes(), brisa::IndexSet{row});
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        TagEditingWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<TagEditingWindowController*>(
                         brisa::SheetPresenter::attachedSheet(controller_->window()))) != nullptr);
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
        QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(controller_->window()));
        waitForTasks();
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
        waitForTasks();
        controller_.reset();
        saveMessages_.clear();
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
        waitForTasks();
        QCOMPARE(test::tagDifferences(pristine, test::readFileTags(movie, test::TagValueForm::numbers), {}), QStringList());
        QVERIFY(near(halvex::quicktimeGPSCoordinate(editor()), 48.8584, 2.2945));
        QVERIFY(controller_->hasUnsavedChanges());

        save();
        const test::FileTags saved = test::readFileTags(movie, test::TagValueForm::numbers);
        QStringList differences = test::tagDifferences(pristine, saved,
                                                       {{QStringLiteral("Keys:GPSCoordinates"), QStringLiteral("48.8584 2.2945")},
                                                        {QStringLiteral("UserData:GPSCoordinates"), QStringLiteral("48.8584 2.2945")}});
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));

        geotag(track);
        QTRY_VERIFY_WITH_TIMEOUT(near(halvex::xmpGPSCoordinate(editor()), trackLatitude, trackLongitude), taskTimeout);
        waitForTasks();
        differences = test::tagDifferences(saved, test::readFileTags(movie, test::TagValueForm::numbers), geotagged());
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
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
        waitForTasks();
        QCOMPARE(test::tagDifferences(pristine, test::readFileTags(movie, test::TagValueForm::numbers), {}), QStringList());
        QVERIFY(editor().isEdited(TagName::fromRawValue(createDate)));

        save();
        const test::FileTags saved = test::readFileTags(movie, test::TagValueForm::numbers);
        QCOMPARE(saved.value(createDate).size(), 1);
        QVERIFY2(saved.value(createDate) != pristine.value(createDate), qPrintable(saved.value(createDate).join(u' ')));
        const QJsonValue parsed = QJsonDocument::fromJson(saved.value(createDate).constFirst().toUtf8()).array().at(0);
        QStringList differences = test::tagDifferences(pristine, saved, {{createDate, parsed}});
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));

        geotag(track);
        QTRY_VERIFY_WITH_TIMEOUT(near(halvex::xmpGPSCoordinate(editor()), trackLatitude, trackLongitude), taskTimeout);
        waitForTasks();
        differences = test::tagDifferences(saved, test::readFileTags(movie, test::TagValueForm::numbers), geotagged());
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(u'\n')));
    }
};

QTEST_MAIN(GeotagOverStagedEditsTest)
#include "GeotagOverStagedEditsTest.moc"
