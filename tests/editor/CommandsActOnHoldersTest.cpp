/*
 * Drives the editor window over copies of fixture files and checks what a command does when some
 * or none of the selected files hold something for it. Each data row gets a new folder and window;
 * the test copies the fixtures, adds them to the window, selects them and performs the command.
 * Results are read from the alerts, the staged edits, the shared pasteboard and the tags read back
 * from disk. The task manager and the pasteboard are shared by the whole process, so init and
 * cleanup reset them between rows.
 */
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/IndexSet.h"
#include "sectionkit/EditorAlert.h"
#include "sectionkit/EditorContentSection.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/HeldTagsRule.h"
#include "support/ChosenTagSet.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QToolTip>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace corvelle;

// Commands on a group of tags (a block, a location family, a thumbnail, the unsaved edits of a
// block) over files that hold nothing for them. Over a selection none of whose files holds
// anything for the command, it is off and its tooltip and status tip say why; over one some
// files of which do, it acts on those, and one alert over the window counts the others and
// names each, with the reason, while those files stay as they were.
class CommandsActOnHoldersTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder_;
    // Declared after folder_, so it is destroyed first and the files outlive the window that lists
    // them.
    std::unique_ptr<test::EditorWindowDriver> window_;

    // Copies of the fixtures, each changed first by ExifTool with `prepare` when given.
    QStringList copies(const QStringList& fixtures, const QStringList& prepare, const QString& prefix)
    {
        // The paths keep the order of the fixtures; the tests rely on that to tell the holder from
        // the other file by index.
        QStringList paths;
        // The letter makes each name unique within a call: prefix "mixed-" with a photo and a
        // movie gives mixed-a-photo.jpg and mixed-b-movie.mov. The alert checks search for these
        // names, so neither may be part of the other.
        char letter = 'a';
        for (const QString& fixture : fixtures) {
            paths << test::copyFixture(folder_->path(), fixture, prefix + QChar::fromLatin1(letter++) + u'-' + fixture);
            // Without -overwrite_original ExifTool would leave a second file with an _original
            // suffix beside each copy.
            if (!prepare.isEmpty())
                test::runExifTool(QStringList{QStringLiteral("-overwrite_original")} + prepare + QStringList{paths.last()});
        }
        return paths;
    }

    static void stage(const std::shared_ptr<halvex::TagEditor>& editor, const QString& tag, const QString& value)
    {
        // A failed QVERIFY returns from this helper only: the test is marked as failed, but its
        // caller goes on with the next line.
        QVERIFY(editor->setValue(value, ostrak::TagName::fromRawValue(tag)));
    }

private Q_SLOTS:
    void init()
    {
        // Replacing the pointer deletes the folder of the row before, whose window cleanup() has
        // already dropped.
        folder_ = std::make_unique<QTemporaryDir>();
        window_ = test::EditorWindowDriver::showNew();
        // Tags copied by an earlier row would still be on the shared pasteboard, and the rows that
        // expect "nothing copied" would find their paste commands on.
        halvex::TagPasteboard::shared().setCopiedTags({});
    }

    void cleanup()
    {
        // The window goes while its folder is still there; the folder itself is replaced in the
        // next init().
        window_.reset();
        // The task manager outlives the window, so finished tasks would otherwise carry over into
        // the next row.
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    void offWhenNoFileHoldsAnything_data()
    {
        // The columns must be added in the order in which the rows below stream their values, and
        // with the same types.
        QTest::addColumn<QStringList>("fixtures");
        QTest::addColumn<QStringList>("prepare");
        // The commands come from several command types; CommandHandle gives them one column type.
        QTest::addColumn<CommandHandle>("command");
        // The tag row selected first, for the commands on the selected value.
        QTest::addColumn<QString>("tag");
        // The whole localized sentence, since the test compares the tooltip and the status tip for
        // equality and not for a part of the text.
        QTest::addColumn<QString>("reason");
        // Localizes twice: the label first, then the sentence that takes it as its argument. For
        // "CommandOffHeldTagsClear" and "HeldTagsEXIF", the text for the EXIF tags is looked up
        // and put into the sentence on clearing.
        const auto off = [](const char* key, const char* label) {
            return localizedString(QString::fromLatin1(key), {localizedString(QString::fromLatin1(label))});
        };
        const QStringList photo{QStringLiteral("photo.jpg")};
        const QStringList movie{QStringLiteral("movie.mov")};
        // Two kinds of file, so the command must find nothing in either. The same pair serves the
        // EXIF, IPTC and GPS rows.
        const QStringList noExif{QStringLiteral("movie.mov"), QStringLiteral("sidecar.xmp")};
        const QStringList photoAndMovie{QStringLiteral("photo.jpg"), QStringLiteral("movie.mov")};
        // What a restore acts on is a staged edit, not a tag in the file: the photo does hold EXIF
        // tags, yet the command is off because none of them is edited.
        QTest::newRow("Restore EXIF Tags, nothing edited")
            << photo << QStringList() << CommandHandle(EditorTagCommand::restoreEXIFTags) << QString()
            << off("CommandOffHeldTagsRestore", "HeldTagsEXIF");
        QTest::newRow("Restore All Tags, nothing edited")
            << photoAndMovie << QStringList() << CommandHandle(EditorTagCommand::restoreAllStreams) << QString()
            << off("CommandOffHeldTagsRestore", "HeldTagsAll");
        // Expects the very same sentence as Restore All Tags: the chosen streams have no label of
        // their own here.
        QTest::newRow("Restore Chosen Tags, nothing edited")
            << photoAndMovie << QStringList() << CommandHandle(EditorTagCommand::restoreChosenStreams) << QString()
            << off("CommandOffHeldTagsRestore", "HeldTagsAll");
        // The File menu's restore gives a reason of its own, without a group label.
        QTest::newRow("File > Restore, nothing edited")
            << photoAndMovie << QStringList() << CommandHandle(EditorFileCommand::restoreSelectedFiles) << QString()
            << localizedString(QStringLiteral("CommandOffNothingToRestoreSelected"));
        // The photo holds a title, but an unedited one, so even a selected row that has a value
        // leaves nothing to restore.
        QTest::newRow("Restore Selected Tags, nothing edited")
            << photo << QStringList() << CommandHandle(EditorTagCommand::restoreSelectedTags) << QStringLiteral("XMP-dc:Title")
            << localizedString(QStringLiteral("CommandOffNothingToRestore"));
        // No tag row selected: that is said before what the rows would hold.
        QTest::newRow("Restore Selected Tags, no row selected")
            << photo << QStringList() << CommandHandle(EditorTagCommand::restoreSelectedTags) << QString()
            << localizedString(QStringLiteral("CommandOffNoTagSelected"));
        QTest::newRow("Clear Selected Tags, no row selected")
            << photo << QStringList() << CommandHandle(EditorTagCommand::clearSelectedTags) << QString()
            << localizedString(QStringLiteral("CommandOffNoTagSelected"));
        QTest::newRow("Clear EXIF Tags, a movie and a sidecar")
            << noExif << QStringList() << CommandHandle(EditorTagCommand::clearEXIFTags) << QString()
            << off("CommandOffHeldTagsClear", "HeldTagsEXIF");
        QTest::newRow("Clear IPTC Tags, a movie and a sidecar")
            << noExif << QStringList() << CommandHandle(EditorTagCommand::clearIPTCTags) << QString()
            << off("CommandOffHeldTagsClear", "HeldTagsIPTC");
        QTest::newRow("Clear XMP Tags, a movie") << movie << QStringList() << CommandHandle(EditorTagCommand::clearXMPTags)
                                                 << QString() << off("CommandOffHeldTagsClear", "HeldTagsXMP");
        QTest::newRow("Clear QuickTime Tags, a photo")
            << photo << QStringList() << CommandHandle(EditorTagCommand::clearQuicktimeTags) << QString()
            << off("CommandOffHeldTagsClear", "HeldTagsQuickTime");
        QTest::newRow("Delete EXIF Block, a movie and a sidecar")
            << noExif << QStringList() << CommandHandle(EditorTagBlockCommand::deleteEXIFStreamBlock) << QString()
            << off("CommandOffHeldTagsDelete", "HeldTagsEXIFBlock");
        // The photo fixture comes with IPTC tags, so ExifTool removes them from the copy first.
        QTest::newRow("Delete IPTC Block, a photo without one")
            << photo << QStringList{QStringLiteral("-IPTC:all=")} << CommandHandle(EditorTagBlockCommand::deleteIPTCStreamBlock)
            << QString() << off("CommandOffHeldTagsDelete", "HeldTagsIPTCBlock");
        QTest::newRow("Delete XMP Block, a movie")
            << movie << QStringList() << CommandHandle(EditorTagBlockCommand::deleteXMPStreamBlock) << QString()
            << off("CommandOffHeldTagsDelete", "HeldTagsXMPBlock");
        QTest::newRow("Delete QuickTime Block, a photo")
            << photo << QStringList() << CommandHandle(EditorTagBlockCommand::deleteQuicktimeStreamBlock) << QString()
            << off("CommandOffHeldTagsDelete", "HeldTagsQuickTimeBlock");
        // In a JPEG's EXIF data the thumbnail is in IFD1. Only that is removed, so the row shows
        // that other EXIF tags do not turn the thumbnail command on.
        QTest::newRow("Clear EXIF Thumbnail, a photo without one")
            << photo << QStringList{QStringLiteral("-IFD1:all=")} << CommandHandle(EditorImageCommand::clearEXIFThumbnail)
            << QString() << off("CommandOffHeldTagsClear", "HeldTagsExifThumbnail");
        // Location families.
        QTest::newRow("Clear EXIF GPS Location, a movie and a sidecar")
            << noExif << QStringList() << CommandHandle(EditorLocationCommand::clearEXIFGPSLocation) << QString()
            << off("CommandOffHeldTagsClear", "HeldTagsEXIFLocation");
        QTest::newRow("Restore IPTC Location, nothing edited")
            << photo << QStringList() << CommandHandle(EditorLocationCommand::restoreIPTCLocation) << QString()
            << off("CommandOffHeldTagsRestore", "HeldTagsIPTCLocation");
        QTest::newRow("Copy QuickTime Location Tags, a photo")
            << photo << QStringList() << CommandHandle(EditorLocationCommand::copyQuicktimeLocationTags) << QString()
            << off("CommandOffHeldTagsCopy", "HeldTagsQuickTimeLocation");
        // This command is not tied to one family. The fixture holds both GPS:GPSLatitude and
        // IPTC:City, so clearing a single group would still leave a location to copy.
        QTest::newRow("Copy Location Tags, a photo without any")
            << photo << QStringList{QStringLiteral("-GPS:all="), QStringLiteral("-IPTC:all="), QStringLiteral("-XMP:all=")}
            << CommandHandle(EditorLocationCommand::copyLocationTags) << QString()
            << off("CommandOffHeldTagsCopy", "HeldTagsLocation");
        // Here the pasteboard decides, not the file: init() has emptied it.
        QTest::newRow("Paste XMP Location Tags, nothing copied")
            << photo << QStringList() << CommandHandle(EditorLocationCommand::pasteXMPLocationTags) << QString()
            << localizedString(QStringLiteral("CommandOffNothingCopiedToPaste"));
        QTest::newRow("Paste GPS Stamp, nothing copied")
            << photo << QStringList() << CommandHandle(EditorLocationCommand::pasteEXIFGPSStampTags) << QString()
            << localizedString(QStringLiteral("CommandOffNothingCopiedToPaste"));
        // The reason takes the kind of sidecar and its file extension, here XMP and xmp.
        QTest::newRow("Import XMP Sidecar, a movie without one")
            << movie << QStringList() << CommandHandle(EditorImportExportCommand::importXMPSidecar) << QString()
            << localizedString(QStringLiteral("CommandOffNoSidecar"), {QStringLiteral("XMP"), QStringLiteral("xmp")});
        // A sidecar's own sidecar of its kind is the file itself.
        const QString ownSidecar = localizedString(QStringLiteral("CommandOffFileIsOwnSidecar"), {QStringLiteral("XMP")});
        // The copy is named off-a-sidecar.xmp, and replacing its extension with .xmp gives the
        // same name again. Import and export are both off for that reason.
        QTest::newRow("Import XMP Sidecar, an XMP sidecar itself")
            << QStringList{QStringLiteral("sidecar.xmp")} << QStringList()
            << CommandHandle(EditorImportExportCommand::importXMPSidecar) << QString() << ownSidecar;
        QTest::newRow("Export XMP Sidecar, an XMP sidecar itself")
            << QStringList{QStringLiteral("sidecar.xmp")} << QStringList()
            << CommandHandle(EditorImportExportCommand::exportXMPSidecar) << QString() << ownSidecar;
        // Each row starts in a new folder holding only its copies, so there is no off-a-photo.exif
        // beside off-a-photo.jpg.
        QTest::newRow("Import EXIF Sidecar, a photo without one")
            << photo << QStringList() << CommandHandle(EditorImportExportCommand::importEXIFSidecar) << QString()
            << localizedString(QStringLiteral("CommandOffNoSidecar"), {QStringLiteral("EXIF"), QStringLiteral("exif")});
        // The selected value.
        QTest::newRow("Cut Value, a tag the file lacks")
            << movie << QStringList() << CommandHandle(EditorTagCommand::cutSelectedTableValue) << QStringLiteral("XMP-dc:Title")
            << localizedString(QStringLiteral("CommandOffNoValueToCut"));
        // A tag that may not be written gets a different reason from a missing value, which the
        // row above covers.
        QTest::newRow("Cut Value, a read-only tag")
            << movie << QStringList() << CommandHandle(EditorTagCommand::cutSelectedTableValue)
            << QStringLiteral("QuickTime:Duration") << localizedString(QStringLiteral("CommandOffValueNotWritableToCut"));
    }

    void offWhenNoFileHoldsAnything()
    {
        QFETCH(QStringList, fixtures);
        QFETCH(QStringList, prepare);
        QFETCH(CommandHandle, command);
        QFETCH(QString, tag);
        QFETCH(QString, reason);
        // Chosen before any file is added, so that the tag has a row for selectTag() to find, even
        // where the file has no value for it.
        if (!tag.isEmpty())
            test::chooseTagSet({tag});
        const QStringList paths = copies(fixtures, prepare, QStringLiteral("off-"));
        window_->addFiles(paths);
        window_->controller().setContentSection(EditorContentSection::tags);
        // Selects every file by its row: two paths give rows 0 and 1.
        window_->selectFiles([&paths] {
            QList<int> rows;
            for (int row = 0; row < paths.size(); ++row)
                rows << row;
            return rows;
        }());
        if (!tag.isEmpty())
            window_->selectTag(tag);
        QAction* action = window_->controller().commandAction(command);
        // What lies beside the files is looked at off the main thread: the command turns off
        // once the look has ended.
        QTRY_VERIFY2(!window_->isEnabled(command), qPrintable(action->objectName()));
        // The tips are read from the QAction itself, so the actions are brought up to date with
        // the state just waited for.
        window_->controller().refreshCommandActions();
        QCOMPARE(action->toolTip(), reason);
        QCOMPARE(action->statusTip(), reason);
        // Given all the same (a key pressed), it does nothing.
        const QMap<QString, test::FileTags> pristine = test::readFilesTags(paths);
        // An off command must be refused, not merely do nothing: perform() has to return false.
        // The tags were read after the ExifTool preparation, so they include its changes.
        QVERIFY(!window_->perform(command));
        test::waitForTasks();
        for (const QString& path : paths)
            QVERIFY2(!window_->editor(path)->hasEdits(), qPrintable(path));
        // The alert that names files left out belongs to a mixed selection. When no file holds
        // anything, the tips alone give the reason.
        QVERIFY(window_->shownAlerts().isEmpty());
        QCOMPARE(test::readFilesTags(paths), pristine);
    }

    // A photo that holds what the command acts on, and a movie that does not (for the QuickTime
    // tags, the other way round): the holder takes the command, saved and read back, or its
    // staged edit dropped; the other is counted and named with its reason over the window, and
    // is as it was.
    void actsOnHoldersAndNamesTheRest_data()
    {
        QTest::addColumn<QStringList>("fixtures");
        QTest::addColumn<CommandHandle>("command");
        // Whether the command asks first (a block deleted at once).
        QTest::addColumn<bool>("asks");
        // A restore drops a staged edit of the tag; the others remove it from the file.
        QTest::addColumn<bool>("restores");
        // Read in two ways. In a restore row it is the staged tag whose edit must be dropped; in
        // the others it is a tag the holder must have before the command and lack after the save.
        QTest::addColumn<QString>("tag");
        // This and the label are bare keys, unlike the finished reason in the test above: the
        // sentence also needs the name of the file left out, which exists only once the test has
        // made its copies.
        QTest::addColumn<QString>("leftKey");
        QTest::addColumn<QString>("label");
        // The order matters: the test takes the first file as the holder and the second as the one
        // left out.
        const QStringList photoFirst{QStringLiteral("photo.jpg"), QStringLiteral("movie.mov")};
        const QStringList movieFirst{QStringLiteral("movie.mov"), QStringLiteral("photo.jpg")};
        QTest::newRow("Restore EXIF Tags") << photoFirst << CommandHandle(EditorTagCommand::restoreEXIFTags) << false << true
                                           << QStringLiteral("IFD0:Make") << "HeldTagsLeftRestoreWarning" << "HeldTagsEXIF";
        QTest::newRow("Restore XMP Tags")
            << photoFirst << CommandHandle(EditorTagCommand::restoreXMPTags) << false << true
            << QStringLiteral("XMP-photoshop:City") << "HeldTagsLeftRestoreWarning" << "HeldTagsXMP";
        QTest::newRow("Clear EXIF Tags") << photoFirst << CommandHandle(EditorTagCommand::clearEXIFTags) << false << false
                                         << QStringLiteral("IFD0:Make") << "HeldTagsLeftClearWarning" << "HeldTagsEXIF";
        QTest::newRow("Clear IPTC Tags") << photoFirst << CommandHandle(EditorTagCommand::clearIPTCTags) << false << false
                                         << QStringLiteral("IPTC:City") << "HeldTagsLeftClearWarning" << "HeldTagsIPTC";
        // The roles are swapped here: the movie holds the QuickTime tags and the photo is the file
        // named in the alert.
        QTest::newRow("Clear QuickTime Tags") << movieFirst << CommandHandle(EditorTagCommand::clearQuicktimeTags) << false
                                              << false << QStringLiteral("Keys:Title") << "HeldTagsLeftClearWarning"
                                              << "HeldTagsQuickTime";
        // The block deletes ask for confirmation first, so their rows set "asks", and the test
        // answers that question before it looks for the report.
        QTest::newRow("Delete EXIF Block") << photoFirst << CommandHandle(EditorTagBlockCommand::deleteEXIFStreamBlock)
                                           << true << false << QStringLiteral("IFD0:Make") << "HeldTagsLeftDeleteWarning"
                                           << "HeldTagsEXIFBlock";
        QTest::newRow("Delete XMP Block") << photoFirst << CommandHandle(EditorTagBlockCommand::deleteXMPStreamBlock) << true
                                          << false << QStringLiteral("XMP-dc:Title") << "HeldTagsLeftDeleteWarning"
                                          << "HeldTagsXMPBlock";
        QTest::newRow("Clear EXIF GPS Location")
            << photoFirst << CommandHandle(EditorLocationCommand::clearEXIFGPSLocation) << false << false
            << QStringLiteral("GPS:GPSLatitude") << "HeldTagsLeftClearWarning" << "HeldTagsEXIFLocation";
        QTest::newRow("Clear IPTC Location") << photoFirst << CommandHandle(EditorLocationCommand::clearIPTCLocation) << false
                                             << false << QStringLiteral("IPTC:City") << "HeldTagsLeftClearWarning"
                                             << "HeldTagsIPTCLocation";
        // The same tag as in Restore XMP Tags, reached through the narrower location family; the
        // staged IFD0:Make must again survive.
        QTest::newRow("Restore XMP Location") << photoFirst << CommandHandle(EditorLocationCommand::restoreXMPLocation)
                                              << false << true << QStringLiteral("XMP-photoshop:City")
                                              << "HeldTagsLeftRestoreWarning" << "HeldTagsXMPLocation";
    }

    void actsOnHoldersAndNamesTheRest()
    {
        QFETCH(QStringList, fixtures);
        QFETCH(CommandHandle, command);
        QFETCH(bool, asks);
        QFETCH(bool, restores);
        QFETCH(QString, tag);
        QFETCH(QString, leftKey);
        QFETCH(QString, label);
        const QStringList paths = copies(fixtures, {}, QStringLiteral("mixed-"));
        const QString holder = paths.at(0);
        const QString left = paths.at(1);
        // Read before any edit is staged or command given, as the state both files are compared
        // with at the end.
        const QMap<QString, test::FileTags> pristine = test::readFilesTags(paths);
        window_->addFiles(paths);
        // The selection below goes by row number, so both files must be in the list.
        QCOMPARE(window_->list().files().size(), 2);
        window_->controller().setContentSection(EditorContentSection::tags);
        // For a restore: the photo's edits of an EXIF and an XMP tag, and one of the movie that
        // is in neither.
        const auto name = [](const char* raw) { return ostrak::TagName::fromRawValue(QString::fromLatin1(raw)); };
        // Both edits are staged in every restore row, so that one lies in the command's group and
        // the other outside it. A restore that dropped all edits would fail on the second.
        const QList<ostrak::TagName> staged{name("IFD0:Make"), name("XMP-photoshop:City")};
        if (restores) {
            for (const ostrak::TagName& stagedName : staged)
                stage(window_->editor(holder), stagedName.rawValue(), QStringLiteral("Staged"));
            // The movie is given an edit too: the command must leave it out because the edit is in
            // another group, not because the file has no edits at all.
            stage(window_->editor(left), QStringLiteral("Keys:Title"), QStringLiteral("Staged title"));
        }
        window_->list().setSelection(brisa::IndexSet::range(0, 2));
        QVERIFY(window_->perform(command));
        if (asks) {
            // The command goes on only once this question is answered, and the report comes after
            // that. The object name makes sure that the alert answered is the confirmation.
            QMessageBox* question = test::EditorWindowDriver::waitForAlert();
            QVERIFY(question);
            QCOMPARE(question->objectName(), QStringLiteral("ImmediateActionAlert"));
            EditorAlert::firstButton(question)->click();
        }
        // The confirmation may still be among the shown alerts after its button is clicked, so it
        // is skipped by name, and so is any alert no longer visible. Null means not yet, which
        // lets the wait below ask again.
        const auto reportShown = [this]() -> QMessageBox* {
            for (QMessageBox* shown : window_->shownAlerts()) {
                if (shown->objectName() != u"ImmediateActionAlert" && shown->isVisible())
                    return shown;
            }
            return nullptr;
        };
        // A block delete works on the files before it reports, which can take longer than the five
        // seconds QTRY_VERIFY allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(reportShown(), 30000);
        QMessageBox* alert = reportShown();
        // The wording for a single file: of the two selected, exactly one was left.
        QCOMPARE(alert->text(), localizedString(QStringLiteral("TaskOneFileLeftAlertText")));
        // The reasons are looked for in both parts of the alert, so the test does not depend on
        // which of them lists the files.
        const QString text = alert->informativeText() + u'\n' + alert->detailedText();
        // Built from the row's two keys and the file's name without its folder. The comparison
        // drops the last character, so the end of the sentence need not match.
        const QString told = localizedString(leftKey, {QFileInfo(left).fileName(), localizedString(label)});
        QVERIFY2(text.contains(told.chopped(1)), qPrintable(told + u'\n' + text));
        // The file that took the command must not be listed among those left out.
        QVERIFY2(!text.contains(QFileInfo(holder).fileName()), qPrintable(text));
        alert->accept();
        test::waitForTasks();

        // For Restore EXIF Tags the tag is IFD0:Make. Its edited state must equal "Make differs
        // from Make", which is false, while for XMP-photoshop:City the comparison is true, so that
        // edit must still be there. Nothing is saved in these rows.
        if (restores) {
            // The edit of the block is dropped, the other kept; the movie keeps its own.
            for (const ostrak::TagName& stagedName : staged)
                QVERIFY2(window_->editor(holder)->isEdited(stagedName) == (stagedName.rawValue() != tag),
                         qPrintable(stagedName.rawValue()));
            QVERIFY(window_->editor(left)->isEdited(name("Keys:Title")));
            return;
        }
        // Checked before saving, while an edit wrongly staged on this file would still show. A
        // clear has only staged its removals so far, and saveAll() writes them.
        QVERIFY(!window_->editor(left)->hasEdits());
        window_->saveAll();
        const QMap<QString, test::FileTags> after = test::readFilesTags(paths);
        // Guards the next check: if the fixture never held the tag, its absence afterwards would
        // prove nothing.
        QVERIFY2(pristine.value(holder).contains(tag), qPrintable(tag));
        QVERIFY2(!after.value(holder).contains(tag), qPrintable(tag));
        // Compared by the tags on disk, so a change that reached the file without a staged edit
        // would show as well.
        QCOMPARE(test::tagDifferences(pristine.value(left), after.value(left), {}), QStringList());
    }

    // A family copied from a photo that holds it and a movie that does not, in either order:
    // the photo's value is on the pasteboard, the movie is named in one alert over the window,
    // and neither file takes an edit.
    void copiesNameTheFilesThatGaveNothing_data()
    {
        QTest::addColumn<bool>("movieFirst");
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("label");
        // Both orders are tried because the copy gathers from several files. If each file replaced
        // what was copied before, a movie coming last would leave the pasteboard empty, and one
        // coming first would hide that.
        for (const bool movieFirst : {false, true}) {
            const char* order = movieFirst ? "movie first" : "photo first";
            QTest::addRow("Copy EXIF Tags, %s", order)
                << movieFirst << CommandHandle(EditorTagCommand::copyEXIFTags) << QStringLiteral("IFD0:Make") << "HeldTagsEXIF";
            QTest::addRow("Copy EXIF GPS Location Tags, %s", order)
                << movieFirst << CommandHandle(EditorLocationCommand::copyEXIFGPSLocationTags)
                << QStringLiteral("GPS:GPSLatitude") << "HeldTagsEXIFLocation";
        }
        QTest::newRow("Copy IPTC Location Tags")
            << false << CommandHandle(EditorLocationCommand::copyIPTCLocationTags) << QStringLiteral("IPTC:City")
            << "HeldTagsIPTCLocation";
    }

    void copiesNameTheFilesThatGaveNothing()
    {
        QFETCH(bool, movieFirst);
        QFETCH(CommandHandle, command);
        QFETCH(QString, tag);
        QFETCH(QString, label);
        QStringList fixtures{QStringLiteral("photo.jpg"), QStringLiteral("movie.mov")};
        // Reversed before copying, so the letters follow the new order: copy-a-movie.mov and
        // copy-b-photo.jpg. The two indexes below are swapped to match.
        if (movieFirst)
            std::reverse(fixtures.begin(), fixtures.end());
        const QStringList paths = copies(fixtures, {}, QStringLiteral("copy-"));
        const QString holder = paths.at(movieFirst ? 1 : 0);
        const QString left = paths.at(movieFirst ? 0 : 1);
        const test::FileTags held = test::readFileTags(holder);
        // Without this value in the photo, the pasteboard check at the end could not tell a failed
        // copy from a fixture that lacks the tag.
        QVERIFY2(held.contains(tag), qPrintable(tag));
        window_->addFiles(paths);
        window_->controller().setContentSection(EditorContentSection::tags);
        window_->list().setSelection(brisa::IndexSet::range(0, 2));
        QTRY_VERIFY(window_->isEnabled(command));
        QVERIFY(window_->perform(command));
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        // A copy has its own headline, made for a count of files; here that is 1, the movie.
        QCOMPARE(alert->text(), HeldTagsRule::copyLeftFilesText(1));
        const QString told = localizedString(QStringLiteral("HeldTagsLeftCopyWarning"),
                                             {QFileInfo(left).fileName(), localizedString(label)});
        QVERIFY2(alert->informativeText().contains(told.chopped(1)), qPrintable(told + u'\n' + alert->informativeText()));
        QVERIFY2(!alert->informativeText().contains(QFileInfo(holder).fileName()), qPrintable(alert->informativeText()));
        alert->accept();
        test::waitForTasks();
        // Only the presence of the tag is checked here, not the value copied with it.
        const halvex::TagPasteboard::CopiedTags copied = halvex::TagPasteboard::shared().copiedTags();
        QVERIFY2(copied.contains(ostrak::TagName::fromRawValue(tag)), qPrintable(tag));
        // Copying only reads, so the holder must be as free of edits as the file that gave
        // nothing.
        for (const QString& path : paths)
            QVERIFY2(!window_->editor(path)->hasEdits(), qPrintable(path));
    }

    // Import XMP Sidecar over a photo with its sidecar beside it and a movie without one: the
    // photo takes the sidecar's values, staged; the movie is counted and named over the window,
    // and takes nothing.
    void sidecarImportTakesTheFilesBesideTheirSidecars()
    {
        const QStringList paths = copies({QStringLiteral("photo.jpg"), QStringLiteral("movie.mov")}, {}, QStringLiteral("side-"));
        // The sidecar has to carry the photo's name with the extension replaced: side-a-photo.jpg
        // needs side-a-photo.xmp. It is put there before the files are added, so it is in place
        // for the window's first look.
        test::copyFixture(folder_->path(), QStringLiteral("sidecar.xmp"), QFileInfo(paths.at(0)).completeBaseName() + u".xmp");
        window_->addFiles(paths);
        window_->controller().setContentSection(EditorContentSection::tags);
        // The movie alone first: once its sidecar is known missing, the command is off.
        window_->list().setSelection(brisa::IndexSet{1});
        QTRY_VERIFY(!window_->isEnabled(EditorImportExportCommand::importXMPSidecar));
        window_->list().setSelection(brisa::IndexSet::range(0, 2));
        // The command comes back on although the movie is still selected: one file with a sidecar
        // is enough.
        QTRY_VERIFY(window_->isEnabled(EditorImportExportCommand::importXMPSidecar));
        QVERIFY(window_->perform(EditorImportExportCommand::importXMPSidecar));
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        QCOMPARE(alert->text(), localizedString(QStringLiteral("TaskOneFileLeftAlertText")));
        // The warning names the file, the kind and the sidecar that was looked for:
        // side-b-movie.mov, XMP and side-b-movie.xmp.
        const QString told = localizedString(QStringLiteral("SidecarNoneBesideWarning"),
                                             {QFileInfo(paths.at(1)).fileName(), QStringLiteral("XMP"),
                                              QString(QFileInfo(paths.at(1)).completeBaseName() + u".xmp")});
        QVERIFY2(alert->informativeText().contains(told.chopped(1)), qPrintable(told + u'\n' + alert->informativeText()));
        QVERIFY2(!alert->informativeText().contains(QFileInfo(paths.at(0)).fileName()), qPrintable(alert->informativeText()));
        alert->accept();
        test::waitForTasks();
        // The photo's own title is "Café in Zürich", so this value can only have come from the
        // sidecar. Nothing has been saved: it is the editor's current value, with staged edits
        // counted in.
        QCOMPARE(window_->editor(paths.at(0))->currentValue(ostrak::TagName::fromRawValue(QStringLiteral("XMP-dc:Title"))),
                 std::optional<QString>(QStringLiteral("Harbour at Dawn")));
        QVERIFY(!window_->editor(paths.at(1))->hasEdits());
    }

    // In a menu that shows tooltips (as the menu bar's do), an item that is off shows its reason
    // when the pointer rests on it. With CORVELLE_LOOK_DIR set, the screen is saved there.
    void aMenuItemOffShowsItsReason_data()
    {
        QTest::addColumn<CommandHandle>("command");
        // Becomes the name of the saved picture, for example off-clear-exif.png.
        QTest::addColumn<QString>("name");
        QTest::newRow("Clear EXIF Tags") << CommandHandle(EditorTagCommand::clearEXIFTags) << "off-clear-exif";
        QTest::newRow("Delete XMP Block") << CommandHandle(EditorTagBlockCommand::deleteXMPStreamBlock) << "off-delete-xmp";
        QTest::newRow("Import XMP Sidecar") << CommandHandle(EditorImportExportCommand::importXMPSidecar)
                                            << "off-import-xmp-sidecar";
    }

    void aMenuItemOffShowsItsReason()
    {
        QFETCH(CommandHandle, command);
        QFETCH(QString, name);
        // A movie alone holds nothing for any of the three commands, and no sidecar lies beside
        // it.
        const QStringList paths = copies({QStringLiteral("movie.mov")}, {}, QStringLiteral("menu-"));
        window_->addFiles(paths);
        window_->controller().setContentSection(EditorContentSection::tags);
        window_->selectFiles({0});
        QTRY_VERIFY(!window_->isEnabled(command));
        window_->controller().refreshCommandActions();
        QAction* action = window_->controller().commandAction(command);
        // An empty tooltip would equal an empty QToolTip::text(), and the comparison below would
        // pass with nothing shown.
        QVERIFY(!action->toolTip().isEmpty());

        QMenu menu;
        // QMenu does not show the tooltips of its actions unless told to.
        menu.setToolTipsVisible(true);
        // The list has to contain each command used in the data rows, since actionGeometry() below
        // needs the tested action to be in this menu.
        for (const CommandHandle shown : {CommandHandle(EditorTagCommand::restoreEXIFTags), CommandHandle(EditorTagCommand::clearEXIFTags),
                                          CommandHandle(EditorTagCommand::clearAllStreams),
                                          CommandHandle(EditorTagBlockCommand::deleteXMPStreamBlock),
                                          CommandHandle(EditorImportExportCommand::importXMPSidecar)})
            menu.addAction(window_->controller().commandAction(shown));
        // popup() returns at once, where exec() would block until the menu closed and the rest of
        // the test could not run.
        menu.popup(window_->controller().window()->geometry().topLeft() + QPoint(80, 80));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QPoint at = menu.actionGeometry(action).center();
        QTest::mouseMove(&menu, at);
        // The tooltip event is sent straight to the menu instead of waiting for the delay before a
        // resting pointer brings one up. It needs the position both within the menu and on the
        // screen.
        QHelpEvent help(QEvent::ToolTip, at, menu.mapToGlobal(at));
        QCoreApplication::sendEvent(&menu, &help);
        QTRY_COMPARE(QToolTip::text(), action->toolTip());
        // The short wait gives the menu and its tooltip time to be painted before the screen is
        // grabbed.
        if (const QString folder = qEnvironmentVariable("CORVELLE_LOOK_DIR"); !folder.isEmpty()) {
            QTest::qWait(300);
            QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
        }
        // The tooltip belongs to the whole application, so one left open could still be showing
        // when the next row reads its text.
        QToolTip::hideText();
        menu.close();
    }

    // Cut Value on a value the files hold: the value is on the clipboard, and the tag, once
    // saved, is gone from the file, every other tag as it was.
    void cutValueTakesTheValueAway()
    {
        // The set is chosen before the file is added, so that the title has a row to select.
        test::chooseTagSet({QStringLiteral("XMP-dc:Title")});
        const QString path = copies({QStringLiteral("photo.jpg")}, {}, QStringLiteral("cut-")).first();
        const test::FileTags pristine = test::readFileTags(path);
        window_->addFiles({path});
        window_->controller().setContentSection(EditorContentSection::tags);
        window_->selectFiles({0});
        window_->selectTag(QStringLiteral("XMP-dc:Title"));
        QVERIFY(window_->isEnabled(EditorTagCommand::cutSelectedTableValue));
        // The reason is there only while a command is off; once it is on, the status tip must be
        // empty.
        QCOMPARE(window_->controller().commandAction(EditorTagCommand::cutSelectedTableValue)->statusTip(), QString());
        QVERIFY(window_->perform(EditorTagCommand::cutSelectedTableValue));
        test::waitForTasks();
        QCOMPARE(halvex::TagPasteboard::shared().text(), std::optional<QString>(QStringLiteral("Café in Zürich")));
        // The cut only stages the removal; the file keeps its title until this save.
        window_->saveAll();
        // The title's absence is the one difference allowed between the two readings.
        CORVELLE_VERIFY_TAGS(pristine, test::readFileTags(path), {{QStringLiteral("XMP-dc:Title"), test::absentTag()}});
    }
};

// With Qt Widgets in use, QTEST_MAIN creates a QApplication, which must exist before the windows,
// menus and message boxes of these tests are made.
QTEST_MAIN(CommandsActOnHoldersTest)
#include "CommandsActOnHoldersTest.moc"
