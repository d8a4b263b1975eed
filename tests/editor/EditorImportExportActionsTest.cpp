/*
 * Drives the editor window's import, export, image, sort and hand-over commands the way a user
 * would, and checks which task each leaves behind. A typical test copies fixtures into a temporary
 * folder, lists and selects them, switches to the tags section, performs a command, answers its
 * picker or file panel, then reads the settings of the last task in the shared TaskManager. That
 * manager and the user defaults are shared by the tests, so finished tasks are cleared around each
 * one and the settings a test depends on are written first. Several tests also let the task finish
 * and inspect the files or messages it produced.
 */
#include "editing/TagEditingWindowController.h"
#include "editkit/EditionEditStepViewController.h"
#include "editor/EditorImageActions.h"
#include "editor/EditorImportExportActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ExportCSVTableTask.h"
#include "engine/halvex/tasks/ExportTagValuesTask.h"
#include "engine/halvex/tasks/FileExportImagesTask.h"
#include "engine/halvex/tasks/FileExportToPhotosTask.h"
#include "engine/halvex/tasks/ImportCSVTableTask.h"
#include "engine/halvex/tasks/ImportTagValuesTask.h"
#include "engine/halvex/tasks/SyncSidecarFilesTask.h"
#include "engine/ostrak/TagItem.h"
#include "engine/ostrak/TagName.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListSort.h"
#include "filemodel/settings/FileModelSettings.h"
#include "photos/PhotosSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorSettings.h"
#include "support/DropEdits.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/SectionViewStandIn.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "tagpickers/TagNamesPickerWindowController.h"
#include "tagpickers/TagPickerSettings.h"
#include "tagpickers/TagStreamsPickerWindowController.h"
#include "tags/TagsSettings.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;
using corvelle::test::fixturePath;

namespace {

// Milliseconds for waits on real file work. The QTRY macros without a timeout give up after five
// seconds by default, which a copy on a busy machine may exceed.
constexpr int taskTimeout = 60000;

// Asks ExifTool instead of the engine under test, so a mistake shared by the engine's reader and
// writer cannot hide. The option -s3 prints the bare value without a tag name, and -n prints it
// unconverted.
QString exifToolValue(const QString& path, const QString& tag)
{
    return test::exifToolText({QStringLiteral("-s3"), QStringLiteral("-n"), QLatin1Char('-') + tag, path});
}

} // namespace

// Qt Test runs the private slots in declaration order, with init() and cleanup() around each test
// and around each row of a data-driven one. The plain private methods are helpers and are not run
// as tests.
class EditorImportExportActionsTest : public QObject {
    Q_OBJECT

private:
    // Holds the fixtures of the current test. It is optional so that init() can replace it:
    // emplace() destroys the previous directory, and its contents with it, before making a new
    // one. Declared before the window, it also outlives it on destruction.
    std::optional<QTemporaryDir> folder_;
    // Rebuilt for each test, so selection, section and listed files do not carry over from one to
    // the next.
    std::unique_ptr<test::EditorWindowDriver> window_;


    // Tests work on copies because commands write to the files or beside them. Without a name the
    // copy keeps the fixture's own, which sidecarCommands() relies on when it looks for
    // "photo.xmp" beside "photo.jpg".
    QString copy(const QString& fixture, const QString& name = {}) const
    {
        return test::copyFixture(folder_->path(), fixture, name);
    }
    // Clears the finished tasks after adding the files, so that a later queuedTask() reports what
    // a command queued and not something left from the listing.
    void open(const QStringList& paths)
    {
        window_->addFiles(paths);
        halvex::TaskManager::shared().clearFinishedTasks();
    }
    // The task the last command queued; null when it queued none.
    std::shared_ptr<halvex::AbstractTask> queuedTask()
    {
        // Runs the pending events first, since a command may queue its task only after control is
        // back in the event loop. Tasks stay listed after they finish, so a null result says
        // something only if the list was cleared beforehand.
        QTest::qWait(0);
        const auto tasks = halvex::TaskManager::shared().tasks();
        return tasks.isEmpty() ? nullptr : tasks.last();
    }

    // Several dialogs with the same object name can be children of the window at once, as a closed
    // one may linger until it is deleted. The visibility test picks the one the user would see.
    QFileDialog* shownPanel(const QString& name) const
    {
        for (QFileDialog* dialog : window_->controller().window()->findChildren<QFileDialog*>(name)) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    // Confirms the shown dialog with `path` typed in; false when none is shown.
    bool choose(const QString& name, const QString& path)
    {
        // The pointer is filled in by the wait below and stays null if no panel appears in time.
        QFileDialog* panel = nullptr;
        // QTRY_VERIFY contains a bare return, which does not compile in a function returning bool.
        // The lambda gives it a void function to leave; a timeout is still recorded as a failure,
        // and the null check then reports it to the caller.
        [&] { QTRY_VERIFY((panel = shownPanel(name)) != nullptr); }();
        if (!panel)
            return false;
        // A folder panel answers with the directory it shows, so moving there is enough. The open
        // and save panels need a file name, which selectFile() fills in, whether or not the file
        // exists yet when saving.
        if (panel->fileMode() == QFileDialog::Directory)
            panel->setDirectory(path);
        else
            panel->selectFile(path);
        // QFileDialog declares accept() protected, so it is called by name through the meta-object
        // system. The wait after it lets the command's reaction to the answer run before the
        // caller looks for a task or picker.
        QMetaObject::invokeMethod(panel, "accept");
        QTest::qWait(0);
        return true;
    }

    // The picker shown on the window now, once its first search is in; null when none is shown.
    template<class Picker>
    Picker* shownPicker() const
    {
        // Works like choose(): the waits sit in a void lambda because of the return inside
        // QTRY_VERIFY. If the first wait fails, the second is skipped, so a null picker is not
        // dereferenced.
        Picker* shown = nullptr;
        [&] {
            // The lookup is repeated on each try, so a picker created late, or one that replaces
            // an earlier sheet, is still found.
            QTRY_VERIFY((shown = window_->controller().window()->findChild<Picker*>()) != nullptr && shown->isVisible());
            QTRY_VERIFY(!shown->isSearching());
        }();
        // Checked again because the lambda may have left early with a picker that exists but is
        // hidden; callers get either a visible one or null.
        return shown && shown->isVisible() ? shown : nullptr;
    }

    // Returns void, so QTRY_VERIFY can stand here without a lambda. A timeout leaves this helper
    // but not the test that called it; the failure is recorded while the caller goes on.
    void cancel(const QString& name)
    {
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = shownPanel(name)) != nullptr);
        QMetaObject::invokeMethod(panel, "reject");
        QTest::qWait(0);
    }

private Q_SLOTS:
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    // The folder comes first because the tests copy into it as soon as the window is up. Clearing
    // last removes finished tasks that building the window may have left.
    void init()
    {
        folder_.emplace();
        window_ = test::EditorWindowDriver::showNew();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    // Destroys the window while the fixture folder still exists; the folder goes only when the
    // next init() replaces it or the test object dies. The tasks are cleared afterwards, so those
    // that ended during the teardown go too.
    void cleanup()
    {
        window_.reset();
        halvex::TaskManager::shared().clearFinishedTasks();
    }

    // Enabled states with: no file, files but none selected, one selected, the raw section.
    void validation_data()
    {
        QTest::addColumn<CommandHandle>("action");
        QTest::addColumn<QString>("expected");
        QTest::newRow("import fast") << CommandHandle(EditorImportExportCommand::importTagsWithFastOptions) << "ddde";
        QTest::newRow("import names") << CommandHandle(EditorImportExportCommand::importTagsWithTagOptions) << "ddde";
        QTest::newRow("import streams") << CommandHandle(EditorImportExportCommand::importTagsWithStreamOptions)
                                        << "ddde";
        QTest::newRow("export to folder")
            << CommandHandle(EditorImportExportCommand::exportTagsToJSONSidecar) << "ddde";
        // A photo without its sidecar beside it has nothing to import.
        QTest::newRow("import beside") << CommandHandle(EditorImportExportCommand::importXMPSidecar) << "dddd";
        QTest::newRow("export beside") << CommandHandle(EditorImportExportCommand::exportVRDSidecar) << "ddde";
        QTest::newRow("copies") << CommandHandle(EditorImportExportCommand::importCopiesSidecar) << "ddde";
        QTest::newRow("csv import") << CommandHandle(EditorImportExportCommand::importCSVTable) << "dede";
        QTest::newRow("csv all") << CommandHandle(EditorImportExportCommand::exportCSVTableWithAllTags) << "dede";
        QTest::newRow("csv options") << CommandHandle(EditorImportExportCommand::exportCSVTableWithOptions) << "dede";
        QTest::newRow("flip") << CommandHandle(EditorImageCommand::horizontalFlip) << "ddde";
        QTest::newRow("exif rotate") << CommandHandle(EditorImageCommand::exifRotateLeft) << "ddde";
        QTest::newRow("quicktime rotate") << CommandHandle(EditorImageCommand::quicktimeRotateRight) << "ddde";
        QTest::newRow("clear thumbnail") << CommandHandle(EditorImageCommand::clearEXIFThumbnail) << "ddde";
        QTest::newRow("restore thumbnail") << CommandHandle(EditorImageCommand::restoreEXIFThumbnail) << "ddde";
        QTest::newRow("export thumbnail") << CommandHandle(EditorImageCommand::exportEXIFThumbnail) << "ddde";
        // A JPEG holds no raw preview: off on it too.
        QTest::newRow("export raw") << CommandHandle(EditorImageCommand::exportJPGFromRaw) << "dddd";
        QTest::newRow("update dates") << CommandHandle(EditorImageCommand::updateAllDates) << "ddde";
        QTest::newRow("sync dates") << CommandHandle(EditorImageCommand::syncAllDates) << "ddde";
        QTest::newRow("cover art") << CommandHandle(EditorImageCommand::editQuicktimeCovertArt) << "ddde";
    }
    // Walks the window through the four states, adding one letter at each, and compares the whole
    // string at the end, so a mismatch shows at once which state is wrong.
    void validation()
    {
        QFETCH(CommandHandle, action);
        QFETCH(QString, expected);
        // Makes sure the command has an action at all before record() passes it to
        // validateAction().
        QVERIFY(window_->controller().commandAction(action));
        QString seen;
        // Reads the state through validateAction() at the moment of the call, so it reflects the
        // window as it is then.
        auto record
            = [&] { seen += window_->controller().validateAction(window_->controller().commandAction(action)) ? u'e' : u'd'; };
        record();
        open({copy(QStringLiteral("photo.jpg"))});
        // Drops whatever selection adding the file left, so that the second letter stands for
        // files listed but not selected.
        window_->list().deselectAllFiles();
        record();
        window_->controller().setContentSection(EditorContentSection::raw);
        // The file stays selected from here on, so the third and fourth letters differ by the
        // section alone.
        window_->list().setSelection(brisa::IndexSet{0});
        record();
        window_->controller().setContentSection(EditorContentSection::tags);
        // What lies beside the file is looked at off the main thread: the last state is the one
        // once the look has ended.
        const auto enabled = [&] { return window_->controller().validateAction(window_->controller().commandAction(action)); };
        // Only the final state is polled. In a row ending in e this waits until the action has
        // come on; record() then adds the fourth letter from the settled state.
        QTRY_COMPARE(enabled(), expected.back() == u'e');
        record();
        QCOMPARE(seen, expected);
    }

    // The cover-art command edits the cover art of every selected movie in one tag editing sheet.
    void coverArtOpensTheTagEditingSheet()
    {
        // The same fixture under two names gives two separate movies, so the editor count below
        // can tell one shared sheet for both from a sheet for the first file alone.
        open({copy(QStringLiteral("movie.mp4"), QStringLiteral("a.mp4")), copy(QStringLiteral("movie.mp4"), QStringLiteral("b.mp4"))});
        window_->list().setSelection(brisa::IndexSet{0, 1});
        window_->controller().setContentSection(EditorContentSection::tags);
        QVERIFY(window_->perform(EditorImageCommand::editQuicktimeCovertArt));
        TagEditingWindowController* sheet = nullptr;
        // The sheet is polled for because it need not be up when perform() returns.
        QTRY_VERIFY((sheet = window_->sheet<TagEditingWindowController>()) != nullptr);
        const auto& valueSet = sheet->cache().valueSet();
        QVERIFY(valueSet);
        QCOMPARE(valueSet->editors().size(), 2);
        // Two editors but a single tag item: the sheet holds one cover-art row that applies to
        // both movies.
        QCOMPARE(valueSet->tagItems().size(), 1);
        QCOMPARE(valueSet->tagItems().first().tagName(), ostrak::TagItem::itemQuickTimeCoverArt().tagName());
        // The sheet opens directly at the step where values are edited, since the command already
        // settles which tag is meant.
        QCOMPARE(sheet->currentViewController()->step(), std::optional<EditorEditionCacheStep>(EditorEditionCacheStep::tagEdition));
        sheet->cancelEdition();
        // Waits for the sheet to be detached, so cleanup() does not tear down a window that still
        // has one attached.
        QTRY_VERIFY(!window_->attachedSheet());
    }

    // Each of the 21 sidecar commands queues its task with its kind, direction and folder.
    void sidecarCommands()
    {
        const QString photo = copy(QStringLiteral("photo.jpg"));
        open({photo});
        window_->list().setSelection(brisa::IndexSet{0});
        window_->controller().setContentSection(EditorContentSection::tags);
        QTemporaryDir chosen;
        // Counts the commands that really ran, so a kind missing from sidecarKinds(), or a handle
        // that became null unnoticed, shows up in the total.
        int count = 0;
        for (const EditorImportExportActions::SidecarKind& kind : EditorImportExportActions::sidecarKinds()) {
            QVERIFY(window_->perform(kind.exportToFolder.handle));
            QVERIFY(choose(EditorImportExportActions::panelObjectName, chosen.path()));
            // The cast gives null both when nothing was queued and when the task is of another
            // type, so the check on the next line covers both and names the command.
            auto exported = std::dynamic_pointer_cast<halvex::ExportTagValuesTask>(queuedTask());
            QVERIFY2(exported, kind.exportToFolder.name);
            QCOMPARE(exported->settings().extension, kind.extension);
            QCOMPARE(exported->settings().folder->toLocalFile(), chosen.path());
            ++count;
            // The import must come before the export. It works on an empty placeholder sidecar
            // that is removed afterwards; the export then writes the real one, which stays on disk
            // for the ExifTool check at the end. In the other order the clean-up would delete the
            // exported file.
            for (const auto& [command, exports] : {std::pair{kind.importBeside, false}, std::pair{kind.exportBeside, true}}) {
                // Not every kind has both directions beside the file. A null handle marks the one
                // it lacks, and nothing is counted for it.
                if (command.handle.isNull())
                    continue;
                // The export to the folder may still be running here. Should it stay in the list
                // after the wait, it cannot pass for the next task, which is cast to a different
                // type.
                halvex::TaskManager::shared().clearFinishedTasks();
                test::waitForTasks();
                // An import needs the sidecar beside the file; it is on once the window has seen it.
                const QString beside = folder_->filePath(QStringLiteral("photo.") + kind.extension);
                // An empty file is enough: the command is enabled by the sidecar's presence, and
                // the checks concern the queued settings, not imported values.
                if (!exports) {
                    QFile sidecar(beside);
                    QVERIFY(sidecar.open(QIODevice::WriteOnly));
                    sidecar.close();
                    QTRY_VERIFY(window_->isEnabled(command.handle));
                }
                QVERIFY(window_->perform(command.handle));
                auto synced = std::dynamic_pointer_cast<halvex::SyncSidecarFilesTask>(queuedTask());
                QVERIFY2(synced, command.name);
                QCOMPARE(synced->settings().exports, exports);
                QCOMPARE(synced->settings().extension, std::optional<QString>(kind.extension));
                // No folder in the settings means the sidecar lies beside its photo, so no panel
                // had to be answered for these commands.
                QVERIFY(!synced->settings().folder);
                ++count;
                // The task must have ended before its input is removed. That the removal succeeds
                // also shows that the import left the sidecar in place.
                if (!exports) {
                    test::waitForTasks();
                    QVERIFY(QFile::remove(beside));
                }
            }
            // Waits first, so that the tasks of this kind have ended by the time the list is
            // cleared and the next kind starts from an empty one.
            test::waitForTasks();
            halvex::TaskManager::shared().clearFinishedTasks();
        }
        QVERIFY(window_->perform(EditorImportExportCommand::importCopiesSidecar));
        QVERIFY(choose(EditorImportExportActions::panelObjectName, chosen.path()));
        auto copies = std::dynamic_pointer_cast<halvex::SyncSidecarFilesTask>(queuedTask());
        QVERIFY(copies);
        // The copies command is not tied to one sidecar kind, so its settings carry a folder but
        // no extension.
        QVERIFY(!copies->settings().extension);
        QCOMPARE(copies->settings().folder->toLocalFile(), chosen.path());
        ++count;
        // The loop accounts for 20 of these, and the copies command is the last.
        QCOMPARE(count, 21);

        // The sidecars really are there: the XMP export beside the file, read by ExifTool.
        test::waitForTasks();
        // The title holds non-ASCII letters, so this also proves that the text encoding survives
        // the way from the photo into the sidecar.
        QCOMPARE(exifToolValue(folder_->filePath(QStringLiteral("photo.xmp")), QStringLiteral("XMP-dc:Title")),
                 QStringLiteral("Café in Zürich"));
        QVERIFY(QFileInfo::exists(chosen.filePath(QStringLiteral("photo.json"))));
    }

    // A folder the user made read-only is not written without their word: the dialog opens
    // there; that folder starts the task, another starts nothing, cancelling nothing.
    void readOnlyCommonFolderAsksFirst()
    {
        const QString photo = copy(QStringLiteral("photo.jpg"));
        open({photo});
        window_->list().setSelection(brisa::IndexSet{0});
        window_->controller().setContentSection(EditorContentSection::tags);
        // The sidecar an import takes, beside the photo.
        test::copyFixture(folder_->path(), QStringLiteral("sidecar.xmp"), QStringLiteral("photo.xmp"));
        // Read and execute let the folder be listed and entered; without the write bit no file can
        // be created in it.
        QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::ExeOwner);
        // A failed check returns from the test early, so the write permission is given back by a
        // scope guard. Without it the temporary folder could not be emptied when it is destroyed.
        const auto restore = qScopeGuard([&] {
            QFile::setPermissions(folder_->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        });

        QVERIFY(window_->perform(EditorImportExportCommand::exportXMPSidecar));
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = shownPanel(EditorImportExportActions::panelObjectName)) != nullptr);
        // Both sides are cleaned so that a trailing or doubled separator does not count as a
        // different folder.
        QCOMPARE(QDir::cleanPath(panel->directory().absolutePath()), QDir::cleanPath(folder_->path()));
        cancel(EditorImportExportActions::panelObjectName);
        QVERIFY(!queuedTask());

        QTemporaryDir other;
        QVERIFY(window_->perform(EditorImportExportCommand::exportXMPSidecar));
        // Confirming some other folder is not consent to write into the read-only one, and the
        // sidecar is not diverted there either: the queue stays empty.
        QVERIFY(choose(EditorImportExportActions::panelObjectName, other.path()));
        QVERIFY(!queuedTask());

        // The import is enabled once the sidecar beside the photo has been noticed, which happens
        // off the main thread, so its state is polled before the command is performed.
        QTRY_VERIFY(window_->isEnabled(EditorImportExportCommand::importXMPSidecar));
        QVERIFY(window_->perform(EditorImportExportCommand::importXMPSidecar));
        // Choosing the photo's own folder is the consent the command waits for, and the task is
        // queued. The import goes through the same panel as the export.
        QVERIFY(choose(EditorImportExportActions::panelObjectName, folder_->path()));
        auto synced = std::dynamic_pointer_cast<halvex::SyncSidecarFilesTask>(queuedTask());
        QVERIFY(synced);
        QVERIFY(!synced->settings().exports);
    }

    // The imports with options ask for the source file, then for the tags or streams to leave
    // out, starting from last time's choice; only a confirmed choice is kept and imports.
    void importsWithOptionsAskAPickerAfterTheFile()
    {
        const QString target = copy(QStringLiteral("photo.jpg"));
        open({target});
        window_->list().setSelection(brisa::IndexSet{0});
        window_->controller().setContentSection(EditorContentSection::tags);
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        const ostrak::TagName make = ostrak::TagItem::itemEXIFMake().tagName();
        // The second name stands for no known tag. The picker can therefore preselect only Make,
        // while the stored list has two entries; this lets the cancelled round below tell an
        // untouched list from one rewritten out of the picker.
        defaults.set(Settings::tagsImportChosenNames(), {make, ostrak::TagName(QStringLiteral("Nowhere"), QStringLiteral("Nothing"))});
        defaults.set(Settings::tagsImportChosenStreams(), {ostrak::TagStream::streamXMP()});
        const QString source = copy(QStringLiteral("movie.mov"));

        // Cancelled: nothing kept, nothing queued.
        QVERIFY(window_->perform(EditorImportExportCommand::importTagsWithTagOptions));
        QVERIFY(choose(EditorImportExportActions::panelObjectName, source));
        auto* names = shownPicker<TagNamesPickerWindowController>();
        QVERIFY(names);
        QCOMPARE(names->selectedTagItems(), QList<ostrak::TagItem>{ostrak::TagItem::itemEXIFMake()});
        QCOMPARE(names->instructions(), localizedString(QStringLiteral("SelectSeveralExcludedTagNamesPickerTitle")));
        names->cancelSheet();
        QTest::qWait(0);
        QVERIFY(!queuedTask());
        // Still two: had the cancelled picker saved its selection, the unknown name would be gone
        // and the size would be 1.
        QCOMPARE(defaults.value(Settings::tagsImportChosenNames()).size(), 2);

        QVERIFY(window_->perform(EditorImportExportCommand::importTagsWithTagOptions));
        QVERIFY(choose(EditorImportExportActions::panelObjectName, source));
        names = shownPicker<TagNamesPickerWindowController>();
        QVERIFY(names);
        names->selectTagItems({ostrak::TagItem::itemEXIFMake(), ostrak::TagItem::itemQuickTimeTitle()});
        names->applySheet();
        auto byNames = std::dynamic_pointer_cast<halvex::ImportTagValuesTask>(queuedTask());
        QVERIFY(byNames);
        QCOMPARE(byNames->settings().source->url().toLocalFile(), source);
        // The task holds the excluded names as a set, while the stored choice below is a list, so
        // there the order of selection matters too.
        QCOMPARE(byNames->settings().excludedNames,
                 (QSet<ostrak::TagName>{make, ostrak::TagItem::itemQuickTimeTitle().tagName()}));
        QCOMPARE(defaults.value(Settings::tagsImportChosenNames()),
                 (QList<ostrak::TagName>{make, ostrak::TagItem::itemQuickTimeTitle().tagName()}));
        // Lets the first import finish before the next one starts on the same photo.
        test::waitForTasks();

        QVERIFY(window_->perform(EditorImportExportCommand::importTagsWithStreamOptions));
        QVERIFY(choose(EditorImportExportActions::panelObjectName, source));
        auto* streams = shownPicker<TagStreamsPickerWindowController>();
        QVERIFY(streams);
        QCOMPARE(streams->selectedTagStreams(), QList<ostrak::TagStream>{ostrak::TagStream::streamXMP()});
        streams->selectTagStreams({ostrak::TagStream::streamQuickTime(), ostrak::TagStream::streamXMP()});
        streams->applySheet();
        auto byStreams = std::dynamic_pointer_cast<halvex::ImportTagValuesTask>(queuedTask());
        QVERIFY(byStreams);
        // The import by names may still be in the task list and has the same type, so it is the
        // excluded streams that prove this task to be the new one.
        QCOMPARE(byStreams->settings().excludedStreams,
                 (QSet<ostrak::TagStream>{ostrak::TagStream::streamQuickTime(), ostrak::TagStream::streamXMP()}));
        QCOMPARE(defaults.value(Settings::tagsImportChosenStreams()),
                 (QList<ostrak::TagStream>{ostrak::TagStream::streamQuickTime(), ostrak::TagStream::streamXMP()}));
        test::waitForTasks();
        // findChildren() also returns hidden children, so an empty list means the picker sheets
        // were destroyed and not merely closed.
        QVERIFY(window_->controller().window()->findChildren<TagPickerSheet*>().isEmpty());
    }

    // Synchronising every date asks for the date tag in the tag picker (date tags only, last
    // time's choice first); a cancel keeps nothing, an apply keeps the choice and queues one edit.
    void syncAllDatesAsksForTheDateTag()
    {
        open({copy(QStringLiteral("photo.jpg"))});
        window_->list().setSelection(brisa::IndexSet{0});
        window_->controller().setContentSection(EditorContentSection::tags);
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        // An empty value clears the stored choice, so the first picker has to fall back on its
        // default. Both settings are written here because init() does not reset user defaults
        // itself and another test may have changed them.
        defaults.setObject(Settings::syncDateTimeChosenName().name(), {});
        defaults.set(Settings::reducedTagSetUserChoice(), ReducedTagSetUserChoice::all);

        QVERIFY(window_->perform(EditorImageCommand::syncAllDates));
        auto* picker = shownPicker<TagNamePickerWindowController>();
        QVERIFY(picker);
        // With nothing stored, the picker starts on DateTimeOriginal.
        QCOMPARE(picker->selectedTagItem(), std::optional<ostrak::TagItem>(ostrak::TagItem::itemEXIFDateTimeOriginal()));
        // Without this check an empty list would pass the loop below unseen.
        QVERIFY(!picker->listModel()->elements().isEmpty());
        for (const ostrak::TagItem& item : picker->listModel()->elements())
            QVERIFY2(item.type().isDateTimeOrPartial(), qPrintable(item.tagName().rawValue()));
        picker->cancelSheet();
        QVERIFY(!queuedTask());
        // Looks at the raw stored object and not at a typed value: the picker showed a default
        // although nothing was stored, and only the raw object tells "nothing kept" from "default
        // kept".
        QVERIFY(!defaults.object(Settings::syncDateTimeChosenName().name()).isValid());

        QVERIFY(window_->perform(EditorImageCommand::syncAllDates));
        picker = shownPicker<TagNamePickerWindowController>();
        QVERIFY(picker);
        // A tag other than the default, so that the stored name can only come from this selection.
        // The result of item() is dereferenced at once, so the name has to be one the tag tables
        // know.
        const ostrak::TagItem createDate = *ostrak::TagName(QStringLiteral("ExifIFD"), QStringLiteral("CreateDate")).item();
        picker->selectTagItem(createDate);
        picker->applySheet();
        QVERIFY(std::dynamic_pointer_cast<halvex::EditionTask>(queuedTask()));
        QCOMPARE(defaults.value(Settings::syncDateTimeChosenName()), createDate.tagName());
        test::waitForTasks();
    }

    // A file that lacks the chosen date tag takes nothing from it: the alert over the window
    // names it and why, and no other file.
    void syncAllDatesNamesTheFilesWithoutTheTag()
    {
        const QString photo = copy(QStringLiteral("photo.jpg"), QStringLiteral("sync-a.jpg"));
        const QString movie = copy(QStringLiteral("movie.mp4"), QStringLiteral("sync-b.mp4"));
        open({photo, movie});
        window_->list().setSelection(brisa::IndexSet{0, 1});
        window_->controller().setContentSection(EditorContentSection::tags);
        // Set here as well, so the test does not depend on syncAllDatesAsksForTheDateTag() having
        // run before it.
        brisa::UserDefaults::standard().set(Settings::reducedTagSetUserChoice(), ReducedTagSetUserChoice::all);
        QVERIFY(window_->perform(EditorImageCommand::syncAllDates));
        auto* picker = shownPicker<TagNamePickerWindowController>();
        QVERIFY(picker);
        // The photo holds this EXIF date and the movie does not, so one selection contains a file
        // that can be synchronised and one that cannot.
        picker->selectTagItem(ostrak::TagItem::itemEXIFDateTimeOriginal());
        picker->applySheet();
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        // Joins both parts of the alert, so the check does not depend on which of them lists the
        // files.
        const QString text = alert->informativeText() + u'\n' + alert->detailedText();
        QVERIFY2(text.contains(localizedString(QStringLiteral("SyncDatesSourceMissingWarning"),
                                               {QStringLiteral("sync-b.mp4"),
                                                ostrak::TagItem::itemEXIFDateTimeOriginal().tagName().rawValue()})),
                 qPrintable(text));
        QVERIFY2(!text.contains(u"sync-a.jpg"), qPrintable(text));
        alert->accept();
        test::waitForTasks();
        // The movie was reported and also left alone: the command put no edit on it.
        QVERIFY(!window_->editor(movie)->hasEdits());
    }

    // The table's columns are the tags chosen in the picker, kept even when the save is cancelled.
    void csvExportWithOptionsAsksThePickerFirst()
    {
        open({copy(QStringLiteral("photo.jpg"))});
        window_->controller().setContentSection(EditorContentSection::tags);
        // Starts with no stored columns, so the first picker must open empty and the second can
        // only get its selection from the first round.
        brisa::UserDefaults::standard().set(Settings::tagsImportCSVTableNames(), {});
        QVERIFY(window_->perform(EditorImportExportCommand::exportCSVTableWithOptions));
        auto* picker = shownPicker<TagNamesPickerWindowController>();
        QVERIFY(picker);
        QVERIFY(picker->selectedTagItems().isEmpty());
        const QList<ostrak::TagItem> columns{ostrak::TagItem::itemFileFileName(), ostrak::TagItem::itemEXIFMake()};
        picker->selectTagItems(columns);
        picker->applySheet();
        // The picker comes before the save panel here, the reverse of the imports with options.
        // Applying it stores the columns at once, so cancelling the panel afterwards drops the
        // export but not the choice.
        cancel(EditorImportExportActions::panelObjectName);
        QVERIFY(!queuedTask());
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::tagsImportCSVTableNames()),
                 (QList<ostrak::TagName>{columns[0].tagName(), columns[1].tagName()}));

        QTemporaryDir out;
        QVERIFY(window_->perform(EditorImportExportCommand::exportCSVTableWithOptions));
        picker = shownPicker<TagNamesPickerWindowController>();
        QVERIFY(picker);
        // Compared as lists, so the picker must restore the columns in the order they were chosen:
        // file name first, then Make. The task below has to keep the same order.
        QCOMPARE(picker->selectedTagItems(), columns);
        picker->applySheet();
        QVERIFY(choose(EditorImportExportActions::panelObjectName, out.filePath(QStringLiteral("table.csv"))));
        auto exported = std::dynamic_pointer_cast<halvex::ExportCSVTableTask>(queuedTask());
        QVERIFY(exported);
        QCOMPARE(exported->settings().tagItems, columns);
        test::waitForTasks();
    }

    // The CSV commands act on every listed file, selected or not; the table goes where chosen.
    void csvCommandsTakeEveryFile()
    {
        open({copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg")), copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"))});
        // With nothing selected, the two editors found in each task's settings can only come from
        // the list itself.
        window_->list().deselectAllFiles();
        window_->controller().setContentSection(EditorContentSection::tags);
        QTemporaryDir out;
        const QString table = out.filePath(QStringLiteral("table.csv"));
        QVERIFY(window_->perform(EditorImportExportCommand::exportCSVTableWithAllTags));
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = shownPanel(EditorImportExportActions::panelObjectName)) != nullptr);
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        // Reads the name the panel proposes from its file name field. That field is a child widget
        // only in the dialog Qt draws itself; a native dialog has no such child.
        QCOMPARE(panel->findChild<QLineEdit*>()->text(), QStringLiteral("table.csv"));
        QVERIFY(choose(EditorImportExportActions::panelObjectName, table));
        auto exported = std::dynamic_pointer_cast<halvex::ExportCSVTableTask>(queuedTask());
        QVERIFY(exported);
        QCOMPARE(exported->settings().editors.size(), 2);
        QVERIFY(!exported->settings().tagItems.isEmpty());
        // The export has to be complete before its size is read, and the import below takes the
        // same table as its input.
        test::waitForTasks();
        QVERIFY(QFileInfo(table).size() > 0);

        QVERIFY(window_->perform(EditorImportExportCommand::importCSVTable));
        QVERIFY(choose(EditorImportExportActions::panelObjectName, table));
        auto imported = std::dynamic_pointer_cast<halvex::ImportCSVTableTask>(queuedTask());
        QVERIFY(imported);
        QCOMPARE(imported->settings().editors.size(), 2);
        QCOMPARE(imported->settings().table->toLocalFile(), table);
    }

    // The EXIF family writes only the EXIF orientation, the movie family only the track's turn,
    // each by its table from what the file holds.
    void orientationFamiliesStayApart()
    {
        const QString photo = copy(QStringLiteral("photo.jpg")); // EXIF 6, rotated 90° clockwise
        const QString movie = copy(QStringLiteral("movie.mov"));
        open({photo, movie});
        window_->controller().setContentSection(EditorContentSection::tags);
        window_->list().setSelection(brisa::IndexSet{0, 1});
        // The editors are found by path, so the test does not assume in which order the list holds
        // the two files.
        std::shared_ptr<halvex::TagEditor> photoEditor, movieEditor;
        for (const MetadataFilePointer& file : window_->list().files())
            (file->url().toLocalFile() == photo ? photoEditor : movieEditor) = file->editor();
        QVERIFY(photoEditor && movieEditor);
        const struct {
            CommandHandle action;
            QString photoValue; // the EXIF orientation the photo then holds
        } rows[] = {
            {EditorImageCommand::exifHorizontalFlip, QStringLiteral("5")},
            {EditorImageCommand::exifVerticalFlip, QStringLiteral("7")},
            {EditorImageCommand::exifRotateLeft, QStringLiteral("1")},
            {EditorImageCommand::exifRotateRight, QStringLiteral("3")},
        };
        for (const auto& row : rows) {
            // Returns both files to what is on disk, so each row starts from 6 again. Without it
            // the changes would add up: the vertical flip applied to the 5 of the first row would
            // give 8 instead of 7.
            dropEdits(*photoEditor);
            dropEdits(*movieEditor);
            QVERIFY(window_->perform(row.action));
            test::waitForTasks();
            QCOMPARE(photoEditor->currentValue(ostrak::TagName::fromRawValue(QStringLiteral("IFD0:Orientation"))), row.photoValue);
            // An EXIF command may also touch the movie, but then the edited tag must be named
            // Orientation; the movie's own track rotation must not be among the edits.
            for (const ostrak::TagName& edited : movieEditor->editedTags())
                QCOMPARE(edited.name(), QStringLiteral("Orientation"));
        }
        dropEdits(*photoEditor);
        dropEdits(*movieEditor);
        // The opposite direction: a command of the movie family leaves the photo without edits and
        // writes nothing to the movie's IFD0 group.
        QVERIFY(window_->perform(EditorImageCommand::quicktimeRotateRight));
        test::waitForTasks();
        QVERIFY(!photoEditor->hasEdits());
        QVERIFY(movieEditor->hasEdits());
        for (const ostrak::TagName& edited : movieEditor->editedTags())
            QVERIFY2(edited.group() != QLatin1String("IFD0"), qPrintable(edited.rawValue()));
        dropEdits(*photoEditor);
        dropEdits(*movieEditor);

        // A movie cannot keep a mirroring, and a photo has no movie track to turn: the task names
        // each file the command left, with its reason.
        const struct {
            CommandHandle flip;
            QStringList messages;
        } flips[] = {
            {EditorImageCommand::horizontalFlip, {movie + QStringLiteral(" OrientationMirrorDroppedWarning")}},
            {EditorImageCommand::quicktimeVerticalFlip,
             {movie + QStringLiteral(" OrientationMirrorDroppedWarning"), photo + QStringLiteral(" OrientationNoVideoTrackWarning")}},
        };
        for (const auto& row : flips) {
            QVERIFY(window_->perform(row.flip));
            // Taken before the wait; the shared pointer keeps the task alive, so its messages can
            // still be read once it has finished.
            const std::shared_ptr<halvex::AbstractTask> task = queuedTask();
            QVERIFY(task);
            test::waitForTasks();
            QStringList messages;
            for (const halvex::TaskMessage& message : task->messages()) {
                QCOMPARE(message.severity, halvex::TaskMessage::Severity::warning);
                // Path and reason key are joined into one string, as in the table above, so a
                // right reason on the wrong file does not match.
                messages << message.filePath + u' ' + message.reason.key;
            }
            // Both lists are sorted because the order in which the task reports its files is of no
            // interest here.
            messages.sort();
            QStringList expected = row.messages;
            expected.sort();
            QCOMPARE(messages, expected);
            // The warnings are also shown in an alert, which is closed so that it does not stand
            // over the window when the next row's command runs.
            window_->closeAlerts();
            dropEdits(*photoEditor);
            dropEdits(*movieEditor);
        }
    }

    // The thumbnail export asks for a folder and saves each selected file's thumbnail there.
    void thumbnailExport()
    {
        open({copy(QStringLiteral("photo.jpg"))});
        window_->list().setSelection(brisa::IndexSet{0});
        window_->controller().setContentSection(EditorContentSection::tags);
        QTemporaryDir out;
        QVERIFY(window_->perform(EditorImageCommand::exportEXIFThumbnail));
        // Cancelling the panel must leave the queue empty; the same command is then repeated with
        // a folder chosen.
        cancel(EditorImageActions::panelObjectName);
        QVERIFY(!queuedTask());
        QVERIFY(window_->perform(EditorImageCommand::exportEXIFThumbnail));
        QVERIFY(choose(EditorImageActions::panelObjectName, out.path()));
        QVERIFY(std::dynamic_pointer_cast<halvex::FileExportImagesTask>(queuedTask()));
        test::waitForTasks();
        // The thumbnail takes the photo's base name with "_thumb" added. QFileInfo reports size 0
        // for a missing file, so this one comparison covers both existence and content.
        QCOMPARE(QFileInfo(out.filePath(QStringLiteral("photo_thumb.jpg"))).size(), 885);
    }

    // A movie among the files holds no thumbnail: the alert over the window names it, and the
    // photo's thumbnail is saved all the same.
    void thumbnailExportNamesTheMovie()
    {
        open({copy(QStringLiteral("photo.jpg")), copy(QStringLiteral("movie.mov"), QStringLiteral("clip.mov"))});
        window_->list().setSelection(brisa::IndexSet{0, 1});
        window_->controller().setContentSection(EditorContentSection::tags);
        QTemporaryDir out;
        QVERIFY(window_->perform(EditorImageCommand::exportEXIFThumbnail));
        QVERIFY(choose(EditorImageActions::panelObjectName, out.path()));
        // The alert is awaited before anything else, as the export runs to its end first and only
        // then can the files without a thumbnail be named.
        QMessageBox* alert = test::EditorWindowDriver::waitForAlert();
        QVERIFY(alert);
        const QString text = alert->informativeText() + u'\n' + alert->detailedText();
        QVERIFY2(text.contains(u"clip.mov"), qPrintable(text));
        QVERIFY2(!text.contains(u"photo.jpg"), qPrintable(text));
        alert->accept();
        test::waitForTasks();
        // The movie's failure must not stop the photo's export, and no empty file may be left for
        // the movie.
        QCOMPARE(QFileInfo(out.filePath(QStringLiteral("photo_thumb.jpg"))).size(), 885);
        QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("clip_thumb.jpg"))));
    }

    // What a folder is, the file system says: a folder named like a file stands for itself, a
    // file without an extension lies in its folder.
    void commonFolderAsksTheFileSystem()
    {
        // The names are chosen to mislead a guess from the text: the folder has what looks like an
        // extension, and the file in it has none.
        const QString trip = folder_->filePath(QStringLiteral("Trip.2023"));
        QVERIFY(QDir().mkpath(trip + QStringLiteral("/Day")));
        const QString readme = copy(QStringLiteral("photo.jpg"), QStringLiteral("Trip.2023/README"));
        // Builds editors straight from paths, without the window, since commonFolder() needs only
        // the files' locations.
        const auto editorOf = [](const QString& path) {
            return std::make_shared<halvex::TagEditor>(halvex::TagStorage(halvex::TagStorageSource(QUrl::fromLocalFile(path))));
        };
        QCOMPARE(EditorImportExportActions::commonFolder({editorOf(trip)}), trip);
        QCOMPARE(EditorImportExportActions::commonFolder({editorOf(readme)}), trip);
        // A file and a subfolder of the same folder: README counts as lying in Trip.2023, Day
        // stands for itself, and the folder they share is Trip.2023.
        QCOMPARE(EditorImportExportActions::commonFolder({editorOf(readme), editorOf(trip + QStringLiteral("/Day"))}), trip);
        // Nothing exists at x.jpg, so it is not a folder and counts as a file lying in the
        // temporary folder. Together with README, one level deeper, that folder is the common one.
        QCOMPARE(EditorImportExportActions::commonFolder({editorOf(readme), editorOf(folder_->filePath(QStringLiteral("x.jpg")))}),
                 folder_->path());
    }

    // The fixed sorts order the list by name or path, either way.
    void fixedSorts()
    {
        // Added in the order b, a, c, which is sorted neither way, so both sorts have to move
        // something.
        open({copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg")), copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg")),
              copy(QStringLiteral("photo.jpg"), QStringLiteral("c.jpg"))});
        const auto names = [this] {
            QStringList names;
            for (const MetadataFilePointer& file : window_->list().files())
                names << file->url().fileName();
            return names.join(u',');
        };
        // The fixed sorts leave the sort sheet's last sort alone.
        const MetadataFileListSort lastSort(ostrak::TagItem::itemFileFilePath().tagName(), MetadataFileListSort::SortOrder::descending);
        // Differs from both sorts performed below in its tag, so if either of them were stored as
        // the last sort, the comparison at the end would notice.
        brisa::UserDefaults::standard().set(Settings::lastFileSort(), lastSort);
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingDescendingFilename));
        QCOMPARE(names(), QStringLiteral("c.jpg,b.jpg,a.jpg"));
        QVERIFY(window_->perform(EditorFileCommand::sortFilesUsingAscendingFilename));
        QCOMPARE(names(), QStringLiteral("a.jpg,b.jpg,c.jpg"));
        QCOMPARE(brisa::UserDefaults::standard().value(Settings::lastFileSort()), lastSort);
        // The folder settings need one selected folder.
        QVERIFY(window_->controller().commandAction(EditorFileCommand::showFolderSettingsPanel)
                && !window_->perform(EditorFileCommand::showFolderSettingsPanel));
    }

    // Export to the photo library copies the selected files as they are on disk into the library
    // folder, under free names, and leaves them in the list.
    void exportToPhotosCopiesIntoTheLibrary()
    {
        const QString library = folder_->filePath(QStringLiteral("Photo Library"));
        QVERIFY(QDir().mkpath(library));
        // Occupies the name "clip.mp4" in the library before the export, which forces the exported
        // clip to become "clip 2.mp4"; "still.jpg" meets no such clash and keeps its name.
        QFile::copy(fixturePath(QStringLiteral("movie.mp4")), library + QStringLiteral("/clip.mp4"));
        brisa::UserDefaults::standard().set(Settings::photoLibraryFolder(), library);
        const QString clip = copy(QStringLiteral("movie.mp4"), QStringLiteral("clip.mp4"));
        open({clip, copy(QStringLiteral("photo.jpg"), QStringLiteral("still.jpg"))});
        window_->list().selectAllFiles();
        QVERIFY(window_->perform(EditorFileCommand::exportFilesToPhotosApp));
        // The copies are made by a task, so both are waited for, with the long timeout.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(library + QStringLiteral("/still.jpg")), taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(library + QStringLiteral("/clip 2.mp4")), taskTimeout);
        // Unlike the hand-over in transferToLindmere(), this is a copy: the list keeps both files,
        // and the original clip stays on disk.
        QCOMPARE(window_->list().files().size(), 2);
        QVERIFY(QFile::exists(clip));

        // Without a library folder the task says so and copies nothing.
        brisa::UserDefaults::standard().set(Settings::photoLibraryFolder(), folder_->filePath(QStringLiteral("none")));
        // Here the task is built and queued directly, without the command, so that its messages
        // and copies can be read from the pointer the test holds.
        auto task = std::make_shared<halvex::FileExportToPhotosTask>(
            halvex::FileExportToPhotosTask::Settings{{QUrl::fromLocalFile(clip)}, folder_->filePath(QStringLiteral("none"))});
        halvex::TaskManager::shared().add(task);
        QTRY_VERIFY_WITH_TIMEOUT(task->isDone(), taskTimeout);
        QCOMPARE(task->messages().size(), 1);
        QVERIFY(task->copies().isEmpty());
    }

    // The hand-over takes the selected files to the renaming application found by its desktop
    // entry, and takes them out of the list once it has them; without it, an alert.
    void transferToLindmere()
    {
        const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        QVERIFY(QDir().mkpath(applications));
        // Looks for the second of the known desktop ids, so the search has to go on past the first
        // one.
        const QString entry = applications + QLatin1Char('/') + EditorWindowController::lindmereDesktopIds.at(1) + QStringLiteral(".desktop");
        // An entry left by an earlier run that was broken off would make the application look
        // installed, and the first alert below would not appear. The guard removes the entry again
        // even if a check fails.
        QFile::remove(entry);
        const auto removeEntry = qScopeGuard([&] { QFile::remove(entry); });
        const QString kept = copy(QStringLiteral("photo.jpg"), QStringLiteral("kept.jpg"));
        const QString readme = copy(QStringLiteral("photo.jpg"), QStringLiteral("sent.jpg"));
        open({kept, readme});
        // Selects the file to send by its path, as its place in the list is not assumed; the other
        // file must remain at the end.
        for (int i = 0; i < 2; ++i)
            if (window_->list().files()[i]->url().toLocalFile() == readme)
                window_->list().setSelection(brisa::IndexSet{i});
        window_->controller().setContentSection(EditorContentSection::tags);

        QVERIFY(window_->perform(EditorFileCommand::transferFilesToLindmere));
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = window_->controller().window()->findChild<QMessageBox*>()) && alert->isVisible());
        QCOMPARE(alert->text(), localizedString(QStringLiteral("CannotFindLindmereAlertMessageText")));
        alert->buttons().front()->click();
        // Waits until the alert is destroyed and not only closed. The next search for a
        // QMessageBox could otherwise return this old one.
        QTRY_VERIFY(!window_->controller().window()->findChild<QMessageBox*>());
        QCOMPARE(window_->list().files().size(), 2);

        QFile file(entry);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The command "true" does nothing and succeeds at once, so the hand-over completes without
        // a real application. In a desktop entry, %F stands for the list of files passed to the
        // program.
        file.write("[Desktop Entry]\nType=Application\nName=Lindmere\nExec=true %F\n");
        file.close();
        // Unsaved edits: asked first; cancelling sends nothing.
        std::shared_ptr<halvex::TagEditor> readmeEditor;
        for (const MetadataFilePointer& listed : window_->list().files())
            if (listed->url().toLocalFile() == readme)
                readmeEditor = listed->editor();
        QVERIFY(readmeEditor);
        // One changed value is enough to make the file count as unsaved, so the same command now
        // asks before it sends anything.
        QVERIFY(readmeEditor->setValue(QStringLiteral("Someone"), ostrak::TagName::fromRawValue(QStringLiteral("IFD0:Artist"))));
        QVERIFY(window_->perform(EditorFileCommand::transferFilesToLindmere));
        QTRY_VERIFY((alert = window_->controller().window()->findChild<QMessageBox*>()) && alert->isVisible());
        QCOMPARE(alert->text(), localizedString(QStringLiteral("TransferingUnsavedFilesMessageText")));
        // The last button is the one that cancels here; the list must still hold both files
        // afterwards.
        alert->buttons().back()->click();
        QTRY_VERIFY(!window_->controller().window()->findChild<QMessageBox*>());
        QCOMPARE(window_->list().files().size(), 2);

        // With the edits gone there is nothing to ask about, so the third attempt goes straight to
        // the application.
        dropEdits(*readmeEditor);
        QVERIFY(window_->perform(EditorFileCommand::transferFilesToLindmere));
        // The file leaves the list only after the application has been started with it, so the
        // count is polled with the long timeout.
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 1, taskTimeout);
        QCOMPARE(window_->list().files().front()->url().toLocalFile(), kept);
    }
};

// Supplies a main() with an application object, which the widgets need, and runs the tests. The
// moc file is included after it because a class with Q_OBJECT defined in a source file needs its
// generated code in that same file.
QTEST_MAIN(EditorImportExportActionsTest)
#include "EditorImportExportActionsTest.moc"
#include "engine/halvex/tasks/FileExportToPhotosTask.h"
#include "photos/PhotosSettings.h"
