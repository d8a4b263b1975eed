/*
 * Carries one row from a pristine copy to a checked result. run() prepares the copy with ExifTool
 * in the state the row asks for, reads its tags, lets drive() work the editor window along the
 * row's road, saves, and compares the tags read back with what WritingRoadExpectation states. The
 * drive methods share the window, the file's path and the source file through members, and
 * openWindow() comes before selectFile(), which comes before the road's own steps. Qt Test's
 * checking macros leave only the function they stand in, so a caller that must not go on asks
 * QTest::currentTestFailed().
 */
#include "editing/EditionValueCommand.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorMediaInfoCommand.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "WritingRoadExpectation.h"
#include "WritingRoadTable.h"

#include "editing/EditorEditStepDateDistributionViewController.h"
#include "editing/EditorEditStepDateParsingViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editing/TagValueSyncWindowController.h"
#include "editing/UpdateDatesWindowController.h"
#include "editionmodel/FlatActionEdition.h"
#include "editkit/DateTimeActionViewController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editkit/ImageB64EditionViewController.h"
#include "editkit/TextEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PhotosRemoteProfile.h"
#include "engine/halvex/libraries/PresetItem.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/FileModelSettings.h"
#include "map/EditorMapSidebarController.h"
#include "map/EditorMapViewController.h"
#include "map/MapSettings.h"
#include "mediainfo/DownloadInfoWindowController.h"
#include "mediainfo/EditorMediaInfoActions.h"
#include "mediainfo/StoreSearchTargets.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorSettings.h"
#include "support/ChosenTagSet.h"
#include "support/ExportedTrack.h"
#include "support/FixtureMetadataServices.h"
#include "support/MovieHeaderDates.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/RemoteProfileApply.h"
#include "support/ui/TileServerStandIn.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>
#include <QtTest>

namespace corvelle::test {

namespace {

using Road = WritingRoadTable::Road;
using Prior = WritingRoadTable::Prior;
using ostrak::TagName;

// Milliseconds, for waits that depend on a task or a lookup. The QTRY macros used without a
// timeout keep Qt Test's own five seconds.
constexpr int taskTimeout = 60000;

// The tags the roads write, and what they bring.
const QString& title = WritingRoadExpectation::title;
// These are references, not copies. Binding one does not read the string, so it does not matter
// whether the statics of the other source file have been constructed yet.
const QString& movieCreateDate = WritingRoadExpectation::movieCreateDate;
const QString& keysCreationDate = WritingRoadExpectation::keysCreationDate;
const QString& xmpCreateDate = WritingRoadExpectation::xmpCreateDate;
const QString& syncSource = WritingRoadExpectation::syncSource;
const QString& cover = WritingRoadExpectation::cover;
const QString& newTitle = WritingRoadExpectation::newTitle;
const QString& profileDescription = WritingRoadExpectation::profileDescription;
const QStringList& profileKeywords = WritingRoadExpectation::profileKeywords;
const QString& typedDate = WritingRoadExpectation::typedDate;
const QString& syncedDate = WritingRoadExpectation::syncedDate;
// The name the date parsing reads by default: year, month, day, hour, minute, second.
const QString parsedName = QStringLiteral("2022-03-04-05-06-07-clip");


// Tag copies also write a date but are not counted here: prepareCopy() has a branch of its own for
// them, and their sheet names both tags itself.
bool isDateRoad(Road road)
{
    return road == Road::dateTyped || road == Road::dateShift || road == Road::dateSpread || road == Road::dateSync
           || road == Road::dateParsing;
}

// The roads that bring the new title and nothing else, so they share one preparation. The remote
// profile brings a description and keywords instead and is prepared apart.
bool isValueRoad(Road road)
{
    return road == Road::sheet || road == Road::sidebar || road == Road::pasteValue || road == Road::preset
           || road == Road::csvImport || road == Road::sidecarImport;
}

bool isPasteAll(Road road)
{
    return road == Road::pasteAllMerge || road == Road::pasteAllReplace;
}

bool isExport(Road road)
{
    return road == Road::exportKML || road == Road::exportGPX;
}

} // namespace

WritingRoadTable::WritingRoadTable(const Row& row)
    : row_(row)
{
}

// The window goes first, before the state it works with is taken away. The pasteboard, the presets
// and the settings are shared by the whole process, so what one row leaves there would otherwise
// reach the next one.
WritingRoadTable::~WritingRoadTable()
{
    window_.reset();
    halvex::TagPasteboard::shared().setCopiedTags({});
    halvex::PresetManager::shared().setGroups({});
    // These two settings are changed by openWindow() and driveTagCopies().
    brisa::UserDefaults::standard().setObject(Settings::tagEditingSidebarState().name(), {});
    brisa::UserDefaults::standard().setObject(Settings::useUnfoldFoldersImport().name(), {});
}

// Names the tag whose prior state the row is about. prepareCopy() asks for it to remove a date,
// driveDateSheet() to find the row to edit, and run() to build the expectation.
QString WritingRoadTable::targetTag() const
{
    if (isDateRoad(row_.road)) {
        if (!WritingRoadExpectation::isQuickTime(row_.fixture))
            return xmpCreateDate;
        // The creation date in a QuickTime movie header is a fixed field: it can be unset but not
        // missing. A row about an absent date therefore aims at the Keys date, while present and
        // unset aim at the header's. For movie.mp4 that is keysCreationDate for absent and
        // movieCreateDate for the other two.
        return row_.prior == Prior::absent ? keysCreationDate : movieCreateDate;
    }
    if (row_.road == Road::coverCommand || row_.road == Road::artworkDownload)
        return cover;
    // The profile also brings a description, but the keywords are what prepareCopy() sets or
    // removes beforehand.
    if (row_.road == Road::remoteProfile)
        return QStringLiteral("XMP-dc:Subject");
    if (isPlaceRoad())
        return WritingRoadExpectation::isQuickTime(row_.fixture) ? QStringLiteral("Keys:GPSCoordinates") : QStringLiteral("XMP-exif:GPSLatitude");
    // Image commands, exports, tag copies and pastes of all tags end here too, though their
    // preparation does not use this answer.
    return title;
}

// Besides choosing the target, a yes here makes run() compare numbers and openWindow() show the
// map section in place of the tags.
bool WritingRoadTable::isPlaceRoad() const
{
    return row_.road == Road::locationFromFile || row_.road == Road::pasteLocation || row_.road == Road::sidebarPasteLocation
           || row_.road == Road::geotagImport;
}

// The copy of the fixture with its target tag in the row's prior state.
QString WritingRoadTable::prepareCopy()
{
    const QString suffix = QFileInfo(row_.fixture).suffix();
    // The name is part of the setup. Date parsing reads its date from it, and the sidecar import
    // needs "clip", because drive() writes clip.xmp beside the file for the command to find.
    const QString name = (row_.road == Road::dateParsing ? parsedName : QStringLiteral("clip")) + u'.' + suffix;
    const QString path = copyFixture(folder_.path(), row_.fixture, name);
    // The branches below only gather arguments; ExifTool runs once at the end. An argument with
    // nothing after the equals sign deletes its tag.
    QStringList writes;
    const bool present = row_.prior == Prior::present;
    const bool quickTime = WritingRoadExpectation::isQuickTime(row_.fixture);
    // Only the states that differ from the fixture need a write: a QuickTime file is given an old
    // title for present, and the sidecar loses its title for absent.
    if (isValueRoad(row_.road)) {
        if (present && quickTime)
            writes << QStringLiteral("-XMP-dc:Title=Ancien titre");
        if (!present && !quickTime)
            writes << QStringLiteral("-XMP-dc:Title=");
    } else if (row_.road == Road::remoteProfile) {
        // The file's keywords, in the families it holds them.
        if (present && row_.fixture == u"audio.m4a")
            writes << QStringLiteral("-ItemList:Keyword=old, older");
        if (!present)
            writes << (quickTime ? QStringLiteral("-Keys:Keywords=") : QStringLiteral("-XMP-dc:Subject="));
    } else if (isDateRoad(row_.road)) {
        // The song's dates were never set, so present has to set one, and unset asks nothing more
        // of it.
        if (present && row_.fixture == u"audio.m4a")
            writes << QStringLiteral("-QuickTime:CreateDate=2024:05:01 12:00:00+02:00");
        // For a QuickTime file targetTag() is the Keys date at this point, so the header's date is
        // left alone.
        if (row_.prior == Prior::absent)
            writes << QLatin1Char('-') + targetTag() + QLatin1Char('=');
        // Sync All Dates copies from this tag, so the file needs it whatever the state of the
        // target.
        if (row_.road == Road::dateSync)
            writes << QLatin1Char('-') + syncSource + QLatin1Char('=') + syncedDate;
    } else if (row_.road == Road::coverCommand || row_.road == Road::artworkDownload) {
        // The song is the fixture that comes with a cover. For present its picture is extracted
        // and put into the movie; for absent it is removed from the song.
        if (present && row_.fixture != u"audio.m4a") {
            const QString picture = folder_.filePath(QStringLiteral("old-cover.jpg"));
            QFile file(picture);
            if (file.open(QIODevice::WriteOnly))
                file.write(runExifTool({QStringLiteral("-b"), QLatin1Char('-') + cover, fixturePath(QStringLiteral("audio.m4a"))}));
            // Closing flushes the picture to disk before ExifTool, a separate process, reads it
            // through the "<=" form, which takes a tag's value from a file.
            file.close();
            writes << QLatin1Char('-') + cover + QStringLiteral("<=") + picture;
        }
        if (!present && row_.fixture == u"audio.m4a")
            writes << QLatin1Char('-') + cover + QLatin1Char('=');
    } else if (isPlaceRoad()) {
        // The movies hold a position in Keys and UserData; the sidecar none.
        if (!present && quickTime)
            writes << QStringLiteral("-Keys:GPSCoordinates=") << QStringLiteral("-UserData:GPSCoordinates=");
        if (present && !quickTime)
            writes << QStringLiteral("-XMP-exif:GPSLatitude=10.5") << QStringLiteral("-XMP-exif:GPSLongitude=20.25");
        // The track covers the time of the MP4 movie; the MOV movie is set to it.
        if (row_.road == Road::geotagImport && row_.fixture == u"movie.mov")
            writes << QStringLiteral("-QuickTime:CreateDate=2024:05:01 10:00:00Z");
    } else if (row_.road == Road::imageCommand) {
        // The movies turned a quarter, or not at all; the photo with its EXIF orientation (a
        // quarter to the right) and thumbnail, or without.
        if (WritingRoadExpectation::isMovie(row_.fixture))
            writes << QStringLiteral("-Rotation=%1").arg(present ? 90 : 0);
        if (row_.fixture == u"photo.jpg" && !present)
            writes << (row_.command == EditorImageCommand::clearEXIFThumbnail ? QStringLiteral("-IFD1:ThumbnailImage=")
                                                               : QStringLiteral("-IFD0:Orientation="));
    } else if (isPasteAll(row_.road)) {
        // The title the source brings, held by the file before or not.
        const QString target = row_.source == u"audio.m4a" ? QStringLiteral("ItemList:Title") : title;
        // Both states are written out, so the row does not depend on whether the fixture comes
        // with a title. The family follows the source: a song's title goes to ItemList, a photo's
        // to the tag in title.
        writes << QLatin1Char('-') + target + (present ? QStringLiteral("=Ancien titre") : QStringLiteral("="));
    } else if (row_.road == Road::tagCopies) {
        // The XMP creation date that the copy writes, held before or not; the song's own date
        // set, unless it stays unset.
        writes << QLatin1Char('-') + xmpCreateDate + (present ? QStringLiteral("=2020:01:01 00:00:00+01:00") : QStringLiteral("="));
        if (row_.fixture == u"audio.m4a" && row_.prior != Prior::unset)
            writes << QStringLiteral("-QuickTime:CreateDate=2024:05:01 12:00:00+02:00");
    }
    // With nothing to assign, ExifTool would read the file instead of writing it, so the run is
    // skipped. Overwriting the original also keeps ExifTool from leaving a backup in the folder,
    // which the tag-copies road opens as a whole.
    if (!writes.isEmpty())
        runExifTool(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + writes + QStringList{path});
    // Done last, on the file as ExifTool left it. The song is left out because its dates are unset
    // from the start. A failure can only warn: QVERIFY returns without a value, which a method
    // returning a path cannot do.
    if (row_.prior == Prior::unset && row_.fixture != u"audio.m4a" && !unsetMovieCreation(path))
        qWarning("could not unset the movie's creation date");
    return path;
}

// Opens the window in one of three ways: files in the Tags section, a folder for tag copies, or
// files in the map section for the place roads. The settings are written before the driver is
// created, so the window starts with them.
void WritingRoadTable::openWindow(const QStringList& paths)
{
    // Every target tag has its row in the Tags section.
    chooseTagSet({QStringLiteral("#Targets"), title, movieCreateDate, keysCreationDate, xmpCreateDate, cover});
    // With the sidebar on, driveValueEditor() types into it; the other roads that edit a value go
    // through the sheet.
    brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), row_.road == Road::sidebar
                                                                              ? EditingSidebarState::enabled
                                                                              : EditingSidebarState::disabled);
    window_ = std::make_unique<EditorWindowDriver>();
    if (!isPlaceRoad() && row_.road != Road::tagCopies) {
        window_->open(paths);
        return;
    }
    window_->show();
    if (row_.road == Road::tagCopies) {
        // A folder comes in as one item, as the import of the File menu brings it.
        window_->importFiles(paths);
        window_->controller().setContentSection(EditorContentSection::tags);
        QTRY_VERIFY(window_->tagBar());
        return;
    }
    window_->addFiles(paths);
    window_->controller().setContentSection(EditorContentSection::map);
    // drivePlace() uses the map controller and its sidebar without testing for null, so this waits
    // until both exist.
    QTRY_VERIFY(qobject_cast<EditorMapViewController*>(window_->controller().editorViewController())
                && qobject_cast<EditorMapViewController*>(window_->controller().editorViewController())->mapSidebarController());
}

// The place roads set the selection on the file list itself, since the wait below concerns the tag
// bar, which they do not use.
void WritingRoadTable::selectFile(int index)
{
    if (isPlaceRoad()) {
        window_->list().setSelection(brisa::IndexSet{index});
        return;
    }
    window_->selectFiles({index});
    // The tag bar follows the selection with a delay. Without this wait a later selectTag() could
    // act on the rows of the file selected before.
    QTRY_COMPARE(window_->tagBar()->model()->content()->editors().constFirst(), window_->list().files().at(index)->editor());
}

// The order is fixed: the state before is read and the oracle made while the copy is untouched,
// the road is driven, the staged edits are looked at, and only then is the file saved and read
// back.
void WritingRoadTable::run()
{
    QVERIFY(folder_.isValid());
    path_ = prepareCopy();
    // Positions and orientations compare as numbers.
    const TagValueForm form =
        isPlaceRoad() || row_.road == Road::imageCommand || isExport(row_.road) ? TagValueForm::numbers : TagValueForm::printed;
    // Read before anything is driven, because both the oracle's arguments and the tag-by-tag
    // expectation start from these values.
    const FileTags before = readFileTags(path_, form);
    // drive() has not yet set the source or the staged picture at this point. The tag-by-tag
    // expectation is therefore built anew at the end, when they are known.
    if (const QStringList arguments = WritingRoadExpectation(row_, targetTag(), source_, stagedPicture_).oracleArguments(before);
        !arguments.isEmpty()) {
        const QString oracle = folder_.filePath(QStringLiteral("oracle.") + QFileInfo(path_).suffix());
        QVERIFY(QFile::copy(path_, oracle));
        runExifTool(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + arguments + QStringList{oracle});
        oracle_ = readFileTags(oracle, form);
        // Only the tags read from it are needed from here on. The file must be gone before
        // drive(), since the tag-copies road opens the whole folder and would find a second file
        // there.
        QFile::remove(oracle);
    }
    QFile pristine(path_);
    QVERIFY(pristine.open(QIODevice::ReadOnly));
    // Kept for the exports, which are compared byte by byte and not just tag by tag.
    const QByteArray pristineBytes = pristine.readAll();
    pristine.close();
    drive();
    // A failed check inside drive() returns only to this point; going on would report further
    // failures that merely follow from the first.
    if (QTest::currentTestFailed())
        return;
    if (isExport(row_.road)) {
        // The export is checked against the tags' file itself, so this has to come before anything
        // is saved to it.
        verifyExportedTrack(exportFolder_, row_.road == Road::exportKML ? QStringLiteral("kml") : QStringLiteral("gpx"), path_);
        if (QTest::currentTestFailed())
            return;
        // An export reads the files and leaves them as they were.
        QFile file(path_);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == pristineBytes);
    }
    if (row_.road == Road::coverCommand || row_.road == Road::artworkDownload) {
        // The picture staged is the one chosen, in the editor's JPEG.
        const std::optional<halvex::TagEdit> edit =
            window_->list().files().constFirst()->editor()->edit(TagName::fromRawValue(cover));
        QVERIFY(edit && edit->values && edit->values->size() == 1);
        // Kept in a member, because the expectation built at the end of run() receives it as the
        // picture the cover should hold.
        stagedPicture_ = edit->values->constFirst();
        QVERIFY(stagedPicture_.startsWith(QLatin1String("base64:")));
        QImage picture;
        // The prefix "base64:" is seven characters long, so the picture's data begins at index 7.
        // Naming the format makes the load fail for data that is not a JPEG.
        QVERIFY(picture.loadFromData(QByteArray::fromBase64(stagedPicture_.mid(7).toLatin1()), "JPEG"));
        // The photo as it is shown, turned by its EXIF orientation.
        QImageReader photo(fixturePath(QStringLiteral("photo.jpg")));
        // Without this the reader returns the picture as stored. For a photo turned a quarter,
        // width and height would then be swapped: one stored as 400 by 300 is shown as 300 by 400.
        photo.setAutoTransform(true);
        // The cover command stages the fixture photo, while the downloaded artwork has the poster
        // size of the local services.
        QCOMPARE(picture.size(), row_.road == Road::coverCommand ? photo.read().size() : FixtureMetadataServices::posterSize);
    }
    window_->saveAll();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(window_->saveMessages(), QStringList());
    // An alert still on screen fails the row, whichever window it belongs to. Roads that expect
    // one, such as a flip on a movie, therefore close it while they are driven.
    QStringList alerts;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* alert = qobject_cast<QMessageBox*>(widget);
        if (alert && alert->isVisible())
            alerts << alert->text() + u' ' + alert->informativeText();
    }
    QCOMPARE(alerts, QStringList());
    // A row with an oracle holds exactly what ExifTool alone made of the pristine copy.
    const QStringList differences =
        oracle_ ? tagDifferences(*oracle_, readFileTags(path_, form), {})
                : tagDifferences(before, readFileTags(path_, form),
                                 WritingRoadExpectation(row_, targetTag(), source_, stagedPicture_).tags(before));
    // The differences are joined one to a line, so a failing row shows them together and not just
    // the first.
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
}

// Most roads open the prepared file, select it and hand over to a method of their own. Roads that
// need a second file, a folder or the map open the window inside their method, because they pass
// other paths or prepare a source first.
void WritingRoadTable::drive()
{
    switch (row_.road) {
    case Road::sheet:
    case Road::sidebar:
        openWindow({path_});
        selectFile(0);
        driveValueEditor();
        break;
    case Road::pasteValue:
        drivePaste();
        break;
    case Road::preset:
        openWindow({path_});
        selectFile(0);
        drivePreset();
        break;
    case Road::csvImport: {
        source_ = folder_.filePath(QStringLiteral("table.csv"));
        QFile table(source_);
        QVERIFY(table.open(QIODevice::WriteOnly));
        // ExifTool's CSV layout: the SourceFile column ties a line to a file by its path, and the
        // other column is headed by the tag. The three values go in with one arg() call, so a
        // percent sign in the path is not taken for a placeholder.
        table.write(QStringLiteral("SourceFile,%1\n%2,\"%3\"\n").arg(title, path_, newTitle).toUtf8());
        // Closed so that the whole table is on disk before the import reads it.
        table.close();
        openWindow({path_});
        selectFile(0);
        window_->trigger(EditorImportExportCommand::importCSVTable);
        window_->chooseInPanel(source_);
        break;
    }
    case Road::sidecarImport:
        // The sidecar beside the file, the file's name with .xmp, holding the title alone.
        source_ = QDir(folder_.path()).filePath(QStringLiteral("clip.xmp"));
        runExifTool({QStringLiteral("-q"), QStringLiteral("-XMP-dc:Title=") + newTitle, source_});
        // ExifTool creates an .xmp file that does not exist yet when it is given tags to write;
        // this confirms that it did.
        QVERIFY(QFileInfo::exists(source_));
        openWindow({path_});
        selectFile(0);
        // No panel follows and source_ is not handed over, so the command has to find the sidecar
        // by its name. That is why the name must match the one prepareCopy() gives the file.
        window_->trigger(EditorImportExportCommand::importXMPSidecar);
        break;
    case Road::remoteProfile:
        openWindow({path_});
        selectFile(0);
        driveRemoteProfile();
        break;
    case Road::dateTyped:
    case Road::dateSpread:
    case Road::dateParsing:
        openWindow({path_});
        selectFile(0);
        driveDateSheet();
        break;
    case Road::dateShift:
        openWindow({path_});
        selectFile(0);
        driveShift();
        break;
    case Road::dateSync:
        openWindow({path_});
        selectFile(0);
        driveSync();
        break;
    case Road::coverCommand:
        openWindow({path_});
        selectFile(0);
        driveCover();
        break;
    case Road::artworkDownload:
        openWindow({path_});
        selectFile(0);
        driveArtworkDownload();
        break;
    case Road::locationFromFile:
    case Road::pasteLocation:
    case Road::sidebarPasteLocation:
    case Road::geotagImport:
        drivePlace();
        break;
    case Road::imageCommand: {
        openWindow({path_});
        selectFile(0);
        // Clears what opening and selecting left in the task list, so that the messages gathered
        // below come from this command.
        halvex::TaskManager::shared().clearFinishedTasks();
        window_->trigger(row_.command);
        waitForTasks();
        // A movie's track turns but does not mirror: the flip changes nothing, and its task says
        // so, naming the file, in an alert over the window too.
        QStringList messages;
        // Messages are compared by their reason's key, not by translated text, so the interface
        // language plays no part.
        for (const auto& task : halvex::TaskManager::shared().tasks()) {
            for (const halvex::TaskMessage& message : task->messages())
                messages << message.filePath + u' ' + message.reason.key;
        }
        QStringList expectedMessages;
        if (WritingRoadExpectation::isMovie(row_.fixture) && (row_.turn == Turn::horizontalFlip || row_.turn == Turn::verticalFlip))
            expectedMessages << path_ + QStringLiteral(" OrientationMirrorDroppedWarning");
        // A song and a sidecar have no picture to turn: the file is named, with the reason.
        else if (row_.fixture == u"audio.m4a" || row_.fixture == u"sidecar.xmp")
            expectedMessages << path_ + QStringLiteral(" OrientationNoExifWarning");
        // The whole lists are compared, so an unexpected message fails the row as well. Flipping
        // movie.mp4 must give one message, its path followed by OrientationMirrorDroppedWarning;
        // rotating it must give none.
        QCOMPARE(messages, expectedMessages);
        if (!expectedMessages.isEmpty()) {
            QTRY_VERIFY(!window_->alertTexts().isEmpty());
            QVERIFY2(window_->alertTexts().join(u' ').contains(QFileInfo(path_).fileName()),
                     qPrintable(window_->alertTexts().join(u'\n')));
            // run() later fails on a message box that is still visible, so the expected one is
            // closed here.
            window_->closeAlerts();
        }
        break;
    }
    case Road::pasteAllMerge:
    case Road::pasteAllReplace:
        drivePasteAll();
        break;
    case Road::tagCopies:
        driveTagCopies();
        break;
    case Road::exportKML:
    case Road::exportGPX:
        openWindow({path_});
        selectFile(0);
        driveExport();
        break;
    }
    // Several commands above only start a task. run() looks at the staged edits and saves, so the
    // tasks have to end first.
    waitForTasks();
}

// Copy Tags > All Tags from the source, then the paste onto the file.
void WritingRoadTable::drivePasteAll()
{
    source_ = copyFixture(folder_.path(), row_.source, QStringLiteral("source.") + QFileInfo(row_.source).suffix());
    openWindow({source_, path_});
    // The list need not keep the order in which the paths were given, so the source is found by
    // its path. With two files the other one is 1 - source.
    const int source = window_->list().files().at(0)->url().toLocalFile() == source_ ? 0 : 1;
    selectFile(source);
    window_->trigger(EditorTagCommand::copyAllStreams);
    // The copy runs as a task. The tags must be on the pasteboard before the selection moves to
    // the file that receives them.
    waitForTasks();
    QVERIFY(halvex::TagPasteboard::shared().hasCopiedTags());
    selectFile(1 - source);
    window_->trigger(row_.road == Road::pasteAllMerge ? EditorTagCommand::pasteAndMergeTags
                                                      : EditorTagCommand::clearAndPasteTags);
}

// The file's folder in the window, and one copy in the tag-copies sheet: the file's own creation
// date into XMP. The copy writes at once, once the user agrees.
void WritingRoadTable::driveTagCopies()
{
    // The folder is opened as itself, not as the files it holds.
    brisa::UserDefaults::standard().set(Settings::useUnfoldFoldersImport(), false);
    // The folder holds the prepared clip alone, since run() has removed the oracle, so the copy
    // concerns a single file. The setting above has to be written before the window imports the
    // folder.
    openWindow({folder_.path()});
    if (QTest::currentTestFailed())
        return;
    QVERIFY(window_->list().files().constFirst()->editor()->isFolder());
    selectFile(0);
    if (QTest::currentTestFailed())
        return;
    window_->trigger(EditorTagBlockCommand::showSyncFolderTagsPanel);
    TagValueSyncWindowController* sheet = nullptr;
    QTRY_VERIFY((sheet = window_->sheet<TagValueSyncWindowController>()) != nullptr);
    // A QuickTime file gives the creation date of its header, a sidecar the tag in syncSource.
    const QString from = WritingRoadExpectation::isQuickTime(row_.fixture) ? movieCreateDate : syncSource;
    // The first round fills the source and the second the destination. They are told apart by
    // comparing with from, which works because the two tags differ.
    for (const QString& tag : {from, xmpCreateDate}) {
        const bool source = tag == from;
        source ? sheet->searchTagSource() : sheet->searchTagDest();
        TagNamePickerWindowController* picker = nullptr;
        // The picker is attached to the sync sheet and not to the editor window, so the driver's
        // own sheet lookup would not find it.
        QTRY_VERIFY((picker = qobject_cast<TagNamePickerWindowController*>(brisa::SheetPresenter::attachedSheet(sheet))) != nullptr);
        picker->selectTagItem(*TagName::fromRawValue(tag).item());
        picker->applySheet();
        // Waits until the sheet has taken the tag over, before the next round opens another picker
        // or the pair is added.
        QTRY_COMPARE(source ? sheet->tagSource() : sheet->tagDest(), std::optional<TagName>(TagName::fromRawValue(tag)));
    }
    // The chosen tags become a pair only with this click; the second click then applies the pairs
    // that were added.
    QTest::mouseClick(sheet->addTagPairButton(), Qt::LeftButton);
    QTest::mouseClick(sheet->validateButton(), Qt::LeftButton);
    QMessageBox* confirm = nullptr;
    // The alert is recognised by its object name, so that a different message box is not agreed to
    // by mistake.
    QTRY_VERIFY((confirm = window_->sheet<QMessageBox>())
                && confirm->objectName() == u"ImmediateActionAlert");
    // The button is found by its localised text, looked up with the key the alert uses, so this
    // works in any interface language.
    for (QAbstractButton* button : confirm->buttons()) {
        if (button->text() == localizedString(QStringLiteral("ImmediateActionAlertOKButton")))
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QTRY_VERIFY(!window_->attachedSheet());
    waitForTasks();
}

// The track exported into a folder of its own, under the name the panel proposes.
void WritingRoadTable::driveExport()
{
    // A folder of its own lets the wait below take the first file that appears for the export; the
    // file being exported lies one level up.
    exportFolder_ = folder_.filePath(QStringLiteral("exports"));
    QVERIFY(QDir().mkpath(exportFolder_));
    window_->trigger(row_.road == Road::exportKML ? EditorLocationCommand::exportKMLGeotags
                                                  : EditorLocationCommand::exportGPXGeotags);
    QFileDialog* panel = window_->shownPanel();
    QVERIFY(panel);
    QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
    panel->setDirectory(exportFolder_);
    // QFileDialog keeps accept() protected, so it is called by name through the meta-object
    // system.
    QMetaObject::invokeMethod(panel, "accept");
    // The panel hands its file over once it is gone; the export is queued then.
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(exportFolder_).entryList(QDir::Files).isEmpty(), taskTimeout);
    // The file can appear before it is completely written, so the task is waited for before run()
    // reads it.
    waitForTasks();
}

// The title typed into the text editor of the editing sheet, or of the sidebar.
void WritingRoadTable::driveValueEditor()
{
    window_->selectTag(title);
    if (QTest::currentTestFailed())
        return;
    EditorTagsViewController* section = window_->tagsSection();
    TextEditionViewController* editor = nullptr;
    TagEditingWindowController* sheet = nullptr;
    if (row_.road == Road::sidebar) {
        EditorTagSidebarController* sidebar = section->tagSidebarController();
        QVERIFY(sidebar);
        EditorEditStepEditValueViewController* page = nullptr;
        // The sidebar builds its page after the tag is selected, so both the page and the editor
        // inside it are waited for.
        QTRY_VERIFY((page = qobject_cast<EditorEditStepEditValueViewController*>(sidebar->currentViewController()))
                    && page->editionViewController());
        editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
    } else {
        // Key events go to the table, so it takes the focus first; Return on the selected tag then
        // opens the editing sheet.
        window_->tagBar()->valueTableView()->setFocus();
        QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
        QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr);
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        QVERIFY(page);
        editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
    }
    QVERIFY(editor);
    editor->textView()->setFocus();
    editor->textView()->selectAll();
    // The old text was selected just before, so the typing replaces it. Without that, a row with a
    // title present would keep "Ancien titre" around the new one.
    QTest::keyClicks(editor->textView(), newTitle);
    // The sheet pointer is still null on the sidebar road, which tells the two apart. Both buttons
    // only stage the edit; run() saves it.
    if (sheet) {
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!window_->attachedSheet());
    } else {
        QTest::mouseClick(section->tagSidebarController()->editionContinueButton(), Qt::LeftButton);
    }
}

// The title copied from a photo's row and pasted into the file's.
void WritingRoadTable::drivePaste()
{
    source_ = copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("source.jpg"));
    // The source carries the new title, so the value read back from the target shows that it came
    // through the pasteboard.
    runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-XMP-dc:Title=") + newTitle, source_});
    openWindow({source_, path_});
    // The list's order is not taken for granted: the source is found by its path, and 1 - source
    // is the file that receives the title.
    int source = 0;
    if (window_->list().files().at(0)->url().toLocalFile() != source_)
        source = 1;
    selectFile(source);
    window_->selectTag(title);
    window_->trigger(EditorCopyCutPasteCommand::copy);
    selectFile(1 - source);
    // The tag is selected again because the rows now shown belong to the other file.
    window_->selectTag(title);
    window_->trigger(EditorCopyCutPasteCommand::paste);
}

// A preset giving the title, applied from the Presets menu.
void WritingRoadTable::drivePreset()
{
    // The value is inserted with replace, so an old title gives way to the new one where the row
    // starts with one, and the outcome is the same in both states.
    const auto preset = std::make_shared<halvex::PresetItem>(
        QStringLiteral("Title"), QString(),
        QList<halvex::PresetItem::Entry>{halvex::PresetItem::Entry(
            TagName::fromRawValue(title),
            halvex::PresetEdition::useCustomValue(halvex::UseCustomValueSettings{newTitle, halvex::PresetValueInsertion::replace}))});
    window_->applyPreset(preset);
}

// A profile with a description and keywords, applied from the remote profiles window to the
// file selected in the editor window.
void WritingRoadTable::driveRemoteProfile()
{
    // Fields passed as std::nullopt bring nothing, which leaves the description and the keywords
    // to expect. The profiles are kept in a file inside the row's folder, apart from the user's
    // own.
    applyRemoteProfile(std::make_shared<halvex::PhotosRemoteProfile>(QStringLiteral("Quay"), QString(), std::nullopt,
                                                                     profileDescription, std::nullopt, profileKeywords,
                                                                     std::nullopt),
                       folder_.filePath(QStringLiteral("RemoteProfiles.json")));
    waitForTasks();
}

// The target date's row in the editing sheet: the date typed, the spread's start, or the date
// parsed from the file's name.
void WritingRoadTable::driveDateSheet()
{
    // The target may be missing from the file, but openWindow() chose a tag set that gives it a
    // row, so it can be selected all the same.
    window_->selectTag(targetTag());
    if (QTest::currentTestFailed())
        return;
    window_->tagBar()->valueTableView()->setFocus();
    QTest::keyClick(window_->tagBar()->valueTableView(), Qt::Key_Return);
    TagEditingWindowController* sheet = nullptr;
    QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr);
    if (row_.road == Road::dateTyped) {
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        QVERIFY(page);
        auto* editor = qobject_cast<DateTimeEditionViewController*>(page->editionViewController());
        QVERIFY(editor);
        DateTimeTextPicker* field = editor->textDatePicker();
        field->setFocus();
        // Home moves to the first part of the date, so the typed characters fill the field from
        // its beginning and not from wherever the focus landed.
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, typedDate);
    } else {
        // The sheet opens on the page for typing a value. The spread and the parsing are quick
        // actions, so the page is switched first.
        QTest::mouseClick(
            corvelle::test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::useQuickActions),
            Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        QVERIFY(actions);
        actions->chooseEdition(row_.road == Road::dateSpread ? FlatActionEdition::dateDistribution()
                                                             : FlatActionEdition::dateParsing());
        // This first click leads from the list of actions to the chosen action's own page; the
        // click at the end of the method applies it.
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        if (row_.road == Road::dateSpread) {
            auto* step = qobject_cast<EditorEditStepDateDistributionViewController*>(sheet->currentViewController());
            QVERIFY(step);
            // The method is looked up by its item data, so the order of the menu does not matter.
            step->methodPopUpButton()->setCurrentIndex(step->methodPopUpButton()->findData(0));
            // Picked on the computer's clock.
            step->distributeStartPicker()->setDateTime(QDateTime(QDate(2024, 12, 1), QTime(10, 0), Qt::LocalTime));
            step->distributeEndPicker()->setDateTime(QDateTime(QDate(2024, 12, 1), QTime(12, 0), Qt::LocalTime));
        } else {
            auto* step = qobject_cast<EditorEditStepDateParsingViewController*>(sheet->currentViewController());
            QVERIFY(step);
            // The sample result appears once the name has been read, so the sheet is not continued
            // before that. The copy is named 2022-03-04-05-06-07-clip, which reads as 4 March
            // 2022, 05:06:07.
            QTRY_VERIFY(!step->testingResultTextField()->text().isEmpty());
        }
    }
    QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
    QTRY_VERIFY(!window_->attachedSheet());
}

// Date > Change All Dates, every date six hours later.
void WritingRoadTable::driveShift()
{
    window_->shiftAllDates(6);
    QTRY_VERIFY(!window_->attachedSheet());
}

// Date > Sync All Dates, every date taking the XMP original date's.
void WritingRoadTable::driveSync()
{
    window_->trigger(EditorImageCommand::syncAllDates);
    TagNamePickerWindowController* picker = nullptr;
    // Looks for a visible picker among the window's children, since a hidden one may exist too.
    // QTRY_VERIFY calls this again until it finds one.
    const auto shown = [&] {
        for (auto* each : window_->controller().window()->findChildren<TagNamePickerWindowController*>()) {
            if (each->isVisible())
                picker = each;
        }
        return picker != nullptr;
    };
    QTRY_VERIFY(shown());
    // prepareCopy() wrote syncedDate into this tag, so that is the date the others take.
    picker->selectTagItem(*TagName::fromRawValue(syncSource).item());
    QVERIFY(picker->canApply());
    picker->applySheet();
}

// Image > Edit Cover Art..., a photo chosen in the panel.
void WritingRoadTable::driveCover()
{
    window_->trigger(EditorImageCommand::editQuicktimeCovertArt);
    TagEditingWindowController* sheet = nullptr;
    QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr);
    auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
    QVERIFY(page);
    auto* editor = qobject_cast<ImageB64EditionViewController*>(page->editionViewController());
    QVERIFY(editor);
    // Confirms that the state prepared with ExifTool is the one the editor sees: a cover to begin
    // with only where the row says present.
    QCOMPARE(editor->image().has_value(), row_.prior == Prior::present);
    QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("chooseButton")), Qt::LeftButton);
    QFileDialog* panel = nullptr;
    // The panel belongs to the sheet's window, not to the editor window, and is created by the
    // click, so it is looked up again on each try.
    QTRY_VERIFY((panel = editor->window()->findChild<QFileDialog*>()) && panel->isVisible());
    panel->selectFile(fixturePath(QStringLiteral("photo.jpg")));
    QMetaObject::invokeMethod(panel, "accept");
    QTRY_VERIFY(editor->image().has_value());
    // Continuing stages the picture; run() then takes it from the editor, checks its size and
    // passes it to the expectation.
    QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
    QTRY_VERIFY(!window_->attachedSheet());
}

// Download Video Info from the local stand-in of the services, applied with its artwork.
void WritingRoadTable::driveArtworkDownload()
{
    // Declared first so that the services stay up until the method returns, through the search,
    // the details and the artwork.
    FixtureMetadataServices services;
    window_->trigger(EditorMediaInfoCommand::downloadVideoInfo);
    DownloadInfoWindowController* sheet = window_->controller().mediaInfoActions().sheet();
    QVERIFY(sheet);
    QTRY_VERIFY(sheet->isVisible());
    auto* menu = sheet->findChild<QComboBox*>(QStringLiteral("servicePopUpButton"));
    QVERIFY(menu);
    menu->setCurrentIndex(menu->findData(StoreSearchTargets::index(StoreSearchTarget::movieiTunes)));
    // Setting the index from code does not emit activated(), as a choice made by the user would,
    // so the service is selected explicitly.
    sheet->selectService();
    sheet->findChild<QLineEdit*>(QStringLiteral("nameSearchField"))->setText(QStringLiteral("Glass Harbor"));
    // Set up before the search starts, so the signal cannot be missed. The same spy serves both
    // operations, as wait() returns on the next emission.
    QSignalSpy finished(sheet, &DownloadInfoWindowController::operationFinished);
    sheet->performSearch();
    QVERIFY(finished.wait(taskTimeout));
    sheet->loadSelectedResult();
    QVERIFY(finished.wait(taskTimeout));
    QVERIFY(sheet->isShowingArtworks());
    QTRY_VERIFY(sheet->canApplyWithArtwork());
    sheet->applyWithSelectedArtwork();
    // The sheet is gone once the information and the artwork have been applied, which can take
    // longer than the usual five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->controller().mediaInfoActions().sheet(), taskTimeout);
    waitForTasks();
    // The content rating has no tag ExifTool writes: the alert names it; nothing else is refused.
    for (QMessageBox* box : window_->controller().window()->findChildren<QMessageBox*>()) {
        // The alert has to be closed here, since run() fails on a message box that is still
        // visible.
        if (box->isVisible())
            box->close();
    }
}

// The photo's place brought in by a command of the Location menu or the map sidebar, or the
// track's point by Geotag from Track Log, in the map section.
void WritingRoadTable::drivePlace()
{
    // Lives until the method returns, so the map gets its tiles from this local server while the
    // road is driven.
    TileServerStandIn tiles;
    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    defaults.set(Settings::mapStandardTileURLTemplate(), tiles.urlTemplate());
    defaults.set(Settings::mapImageryTileURLTemplate(), QString());
    // Set before openWindow(), which waits for the map's sidebar and would time out without it.
    defaults.set(Settings::mapEditingSidebarState(), EditingSidebarState::enabled);
    if (row_.road == Road::geotagImport) {
        openWindow({path_});
        selectFile(0);
        window_->trigger(EditorLocationCommand::importGeotags);
        window_->chooseInPanel(fixturePath(QStringLiteral("track.gpx")));
        // Written at once, and shown in the sidebar as soon as the task ends.
        auto* section = qobject_cast<EditorMapViewController*>(window_->controller().editorViewController());
        // The field shows the latitude first. Its first decimals are enough to tell that the
        // track's point has arrived; the file itself is compared in run().
        QTRY_VERIFY_WITH_TIMEOUT(section->mapSidebarController()->coordinateDDdddddField()->text().startsWith(u"48.859"_qs),
                                 taskTimeout);
        waitForTasks();
        return;
    }
    // The photo: EXIF GPS and a full IPTC address, no XMP.
    source_ = copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("source.jpg"));
    // The province contains a letter outside ASCII. Naming the charset makes ExifTool store the
    // IPTC text as UTF-8; its default for IPTC is a Latin encoding.
    runExifTool({QStringLiteral("-q"), QStringLiteral("-overwrite_original"), QStringLiteral("-charset"), QStringLiteral("iptc=UTF8"),
                 QStringLiteral("-XMP:all="), QStringLiteral("-IPTC:Sub-location=Limmatquai"),
                 QStringLiteral("-IPTC:Province-State=Zürich"), QStringLiteral("-IPTC:Country-PrimaryLocationCode=CHE"), source_});
    openWindow({source_, path_});
    const QList<std::shared_ptr<MetadataFile>>& files = window_->list().files();
    // The photo and the target are in the list together, and the source is again found by its
    // path.
    const int source = files.at(0)->url().toLocalFile() == source_ ? 0 : 1;
    if (row_.road == Road::locationFromFile) {
        selectFile(1 - source);
        window_->trigger(EditorLocationCommand::importLocation);
        window_->chooseInPanel(source_);
        // The command reads the photo in the background and leaves its result as unsaved changes,
        // so these are the sign that it is done. run() saves them afterwards.
        QTRY_VERIFY_WITH_TIMEOUT(window_->controller().hasUnsavedChanges(), taskTimeout);
        return;
    }
    selectFile(source);
    window_->trigger(EditorLocationCommand::copyLocationTags);
    // The place must be on the pasteboard before the selection moves on, or there would be nothing
    // to paste.
    waitForTasks();
    selectFile(1 - source);
    if (row_.road == Road::pasteLocation) {
        window_->trigger(EditorLocationCommand::pasteLocationTags);
    } else {
        EditorMapSidebarController* sidebar =
            qobject_cast<EditorMapViewController*>(window_->controller().editorViewController())->mapSidebarController();
        // click() does nothing on a disabled button, so the sidebar is given time to offer the
        // paste for the newly selected file.
        QTRY_VERIFY(sidebar->pasteButton()->isEnabled());
        sidebar->pasteButton()->click();
    }
}

} // namespace corvelle::test
