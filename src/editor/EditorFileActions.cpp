/*
 * Makes the window's file commands and carries them out: opening, saving, reloading, selecting,
 * sorting, removing, and sending files elsewhere. makeCommands() pairs each handle with a rule and
 * an action, closures that read the controller's state when they are called. Reloading, restoring
 * and exporting are handed to the shared task manager. Removals, exports and transfers first pass
 * through confirmUnsavedFiles(), which may put a question to the user; what follows an answer
 * works on the files noted beforehand, not on the selection of that later moment.
 */
#include "editor/EditorFileActions.h"
#include "sectionkit/EditorFileCommand.h"

#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tasks/FileExportToPhotosTask.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/ostrak/TagItem.h"
#include "engine/ostrak/TagStream.h"
#include "filebrowser/FileFilterOptionsWindowController.h"
#include "filebrowser/FileSortOptionsWindowController.h"
#include "filebrowser/FolderSettingsWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListSort.h"
#include "filemodel/settings/EditionSettings.h"
#include "filemodel/settings/FileModelSettings.h"
#include "photos/OpenPhotosWindowController.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "sectionkit/EditorAlert.h"
#include "sectionkit/EditorViewController.h"
#include "widgets/TextLocalizer.h"
#include "widgets/desktop/FileViewer.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <algorithm>

namespace corvelle {

// fileViewer_ is a callable that starts out as FileViewer::activateSelecting;
// revealSelectedFilesInFinder() goes through it and does nothing when it is empty.
EditorFileActions::EditorFileActions(EditorWindowController& controller)
    : controller_(controller)
    , fileViewer_(&FileViewer::activateSelecting)
{
    makeCommands();
}

// The pointer is dereferenced without a test, so the controller must have its file list before any
// rule or action that uses this is called.
MetadataFileList& EditorFileActions::list() const
{
    return *controller_.metadataFileList();
}

// --- The table

namespace {

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

// Called from the constructor. The file list is read only inside the closures, not while the
// commands are being made. They capture this object, which therefore has to outlive their use.
void EditorFileActions::makeCommands()
{
    // Shortcut and symbol come last because many rows have neither. A row with a symbol but no
    // shortcut must still fill the shortcut's place, as openFilesFromFinder does with empty braces
    // before "plus".
    const auto row = [](CommandHandle handle, const char* name, const char* textKey, std::function<bool()> isEnabled,
                        std::function<void()> run, const QKeySequence& shortcut = {}, const char* symbol = "") {
        return Command{handle, key(name),     key(textKey), shortcut, key(symbol), std::move(isEnabled),
                       {},     std::move(run)};
    };
    // A sort moves the files of the list among themselves: one file alone has nowhere to go,
    // and files in that order already stay where they are.
    const auto sortRow = [this, &row](CommandHandle handle, const char* name, const char* textKey,
                                      const char* group, const char* tagName, MetadataFileListSort::SortOrder order) {
        // Named, not looked up: the commands are made before ExifTool has listed its tags.
        const MetadataFileListSort sort(ostrak::TagName(QString::fromLatin1(group), QString::fromLatin1(tagName)), order);
        // The sort is captured by value because it is a local of this call, while the rule and the
        // action live on in the command. With one file the size test fails first and isInOrder()
        // is not asked.
        Command command = row(
            handle, name, textKey, [this, sort] { return list().files().size() > 1 && !list().isInOrder(sort); },
            [this, sort] { sortFiles(sort); });
        // This answers for a command that is off, so the cases are told apart by size alone: no
        // files gives CommandOffNoFiles, one gives CommandOffOneFileToSort, and three give
        // CommandOffFilesInOrder, since only their order can then have failed the rule.
        command.offReason = [this, sort] {
            if (!list().hasFiles())
                return localizedString(QStringLiteral("CommandOffNoFiles"));
            return localizedString(list().files().size() == 1 ? QStringLiteral("CommandOffOneFileToSort")
                                                               : QStringLiteral("CommandOffFilesInOrder"));
        };
        return command;
    };
    setCommands({
        row(
            EditorFileCommand::openFilesFromFinder, "openFilesFromFinder:", "MainMenuOpenFilesInFinder",
            [] { return true; }, [this] { controller_.openFilesFromFinder(); }, {}, "plus"),
        row(
            EditorFileCommand::openFilesFromPhotos, "openFilesFromPhotos:", "MainMenuOpenFilesInPhotos",
            [] { return true; }, [this] { controller_.openFilesFromPhotos(); }),
        row(
            EditorFileCommand::saveSelectedFiles, "saveSelectedFiles:", "MainMenuSaveSelectedFiles",
            [this] { return controller_.canSaveSelectedFiles(); }, [this] { controller_.saveSelectedFiles(); },
            QKeySequence::Save),
        row(
            EditorFileCommand::saveAllEditedFiles, "saveAllEditedFiles:", "MainMenuSaveAllEditedFiles",
            [this] { return controller_.canSaveAllEditedFiles(); }, [this] { controller_.saveAllEditedFiles(); },
            QKeySequence(QStringLiteral("Ctrl+Shift+S")), "square.and.arrow.down"),
        row(
            EditorFileCommand::reloadSelectedFiles, "reloadSelectedFiles:", "MainMenuReloadSelectedFiles",
            [this] { return canActOnSelectedFiles(); }, [this] { reloadSelectedFiles(); },
            QKeySequence(QStringLiteral("Ctrl+R"))),
        row(
            EditorFileCommand::restoreSelectedFiles, "restoreSelectedFiles:", "MainMenuRestoreSelectedFiles",
            [this] { return canActOnSelectedFiles() && hasSelectedEdits(); }, [this] { restoreSelectedFiles(); }),
        row(
            EditorFileCommand::removeSelectedFiles, "removeSelectedFiles:", "MainMenuRemoveSelectedFiles",
            [this] { return hasSelection(); }, [this] { removeSelectedFiles(); },
            QKeySequence(QStringLiteral("Ctrl+Backspace"))),
        row(
            EditorFileCommand::removeAllFiles, "removeAllFiles:", "MainMenuRemoveAllFiles",
            [this] { return hasFiles(); }, [this] { removeAllFiles(); }, {}, "delete.left"),
        row(
            EditorFileCommand::selectPreviousFile, "selectPreviousFile:", "MainMenuSelectPreviousFile",
            [this] { return canSelectPreviousFile(); }, [this] { selectPreviousFile(); },
            QKeySequence(QStringLiteral("Ctrl+[")), "arrow.left"),
        row(
            EditorFileCommand::selectNextFile, "selectNextFile:", "MainMenuSelectNextFile",
            [this] { return canSelectNextFile(); }, [this] { selectNextFile(); },
            QKeySequence(QStringLiteral("Ctrl+]")), "arrow.right"),
        row(
            EditorFileCommand::selectAllFiles, "selectAllFiles:", "MainMenuSelectAllFiles",
            [this] { return hasUnselectedFiles(); }, [this] { selectAllFiles(); }),
        row(
            EditorFileCommand::deselectAllFiles, "deselectAllFiles:", "MainMenuDeselectAllFiles",
            [this] { return hasSelection(); }, [this] { deselectAllFiles(); }),
        row(
            EditorFileCommand::invertFileSelection, "invertFileSelection:", "MainMenuInvertFileSelection",
            [this] { return hasFiles(); }, [this] { invertFileSelection(); }),
        // The Edit menu's Select All and Deselect All act on the file table when no text field
        // takes them.
        [&row, this] {
            // The row is made in a lambda called on the spot, because row() takes no text command
            // and the list needs a finished Command.
            Command command = row(
                EditorFileCommand::selectAll, "selectAll:", "MainMenuSelectAll",
                [this] { return hasUnselectedFiles(); }, [this] { selectAllFiles(); }, QKeySequence::SelectAll);
            command.textCommand = TextResponder::Command::selectAll;
            return command;
        }(),
        row(
            EditorFileCommand::deselectAll, "deselectAll:", "MainMenuDeselectAll", [this] { return hasSelection(); },
            [this] { deselectAllFiles(); }, QKeySequence(QStringLiteral("Ctrl+Shift+A"))),
        row(
            EditorFileCommand::inspectSelectedFiles, "inspectSelectedFiles:", "MainMenuInspectSelectedFiles",
            [this] { return canInspect(); }, [this] { inspectSelectedFiles(); }, QKeySequence(QStringLiteral("Ctrl+I")),
            "doc.text.magnifyingglass"),
        row(
            EditorFileCommand::uninspectSelectedFiles, "uninspectSelectedFiles:", "MainMenuUninspectSelectedFiles",
            [this] { return canUninspect(); }, [this] { uninspectSelectedFiles(); }),
        row(
            EditorFileCommand::revealSelectedFilesInFinder,
            "revealSelectedFilesInFinder:", "MainMenuRevealSelectedFilesInFinder", [this] { return hasSelection(); },
            [this] { revealSelectedFilesInFinder(); }),
        sortRow(EditorFileCommand::sortFilesUsingAscendingFilename, "sortFilesUsingAscendingFilename:", "MainMenuSortFilesUsingAscendingFilename",
                "System", "FileName", MetadataFileListSort::SortOrder::ascending),
        sortRow(EditorFileCommand::sortFilesUsingDescendingFilename, "sortFilesUsingDescendingFilename:", "MainMenuSortFilesUsingDescendingFilename",
                "System", "FileName", MetadataFileListSort::SortOrder::descending),
        sortRow(EditorFileCommand::sortFilesUsingAscendingPath, "sortFilesUsingAscendingPath:", "MainMenuSortFilesUsingAscendingPath",
                "System", "FilePath", MetadataFileListSort::SortOrder::ascending),
        sortRow(EditorFileCommand::sortFilesUsingDescendingPath, "sortFilesUsingDescendingPath:", "MainMenuSortFilesUsingDescendingPath",
                "System", "FilePath", MetadataFileListSort::SortOrder::descending),
        // The file selection, file sort and folder settings sheets, and the photo library, are
        // not part of this system yet.
        row(
            EditorFileCommand::showFileSelectPanel, "showFileSelectPanel:", "MainMenuShowFileSelectPanel",
            [this] { return hasFiles(); }, [this] { showFileSelectPanel(); }),
        row(
            EditorFileCommand::showFileSortPanel, "showFileSortPanel:", "MainMenuShowFileSortPanel",
            [this] { return hasFiles(); }, [this] { showFileSortPanel(); }),
        row(
            EditorFileCommand::showFolderSettingsPanel, "showFolderSettingsPanel:", "MainMenuShowFolderSettingsPanel",
            [this] { return selectedFolderEditor() != nullptr; }, [this] { showFolderSettingsPanel(); }),
        row(
            EditorFileCommand::exportFilesToPhotosApp, "exportFilesToPhotosApp:", "MainMenuExportFilesToPhotosApp",
            [this] { return hasSelectedFilesWithExtension(); }, [this] { exportFilesToPhotosApp(); }),
        row(
            EditorFileCommand::transferFilesToLindmere, "transferFilesToLindmere:", "MainMenuTransferFilesToLindmere",
            [this] { return hasSelectedFilesWithExtension(); }, [this] { transferFilesToLindmere(); }),
    });
}

// The list holds handles and not commands, so one static copy can serve every instance. Each
// handle here has its row in makeCommands().
const QList<CommandHandle>& EditorFileActions::contextualMenuCommands()
{
    // The File menu's commands on the selected files, in its order.
    static const QList<CommandHandle> commands{
        EditorFileCommand::saveSelectedFiles,    EditorFileCommand::reloadSelectedFiles,
        EditorFileCommand::restoreSelectedFiles, EditorFileCommand::removeSelectedFiles,
        EditorFileCommand::inspectSelectedFiles, EditorFileCommand::revealSelectedFilesInFinder,
    };
    return commands;
}

// --- Rules

bool EditorFileActions::canActOnSelectedFiles() const
{
    // Reload, restore and inspect all build on this rule, so none of them is on in the Raw
    // section, even with files selected.
    return controller_.effectiveSection() != EditorContentSection::raw && list().hasSelection();
}

bool EditorFileActions::hasSelectedEdits() const
{
    const QList<std::shared_ptr<halvex::TagEditor>> editors = list().selectedEditors();
    // The search stops at the first editor with edits, and a null editor counts as having none.
    return std::any_of(editors.begin(), editors.end(), [](const auto& editor) { return editor && editor->hasEdits(); });
}

bool EditorFileActions::canInspect() const
{
    // canActOnSelectedFiles() is false in the Raw section and canUninspect() is true only there,
    // so inspect and uninspect are never on together.
    return canActOnSelectedFiles() && EditorWindowController::hasSectionView(EditorContentSection::raw);
}

bool EditorFileActions::canUninspect() const
{
    return controller_.effectiveSection() == EditorContentSection::raw;
}

bool EditorFileActions::hasFiles() const
{
    return list().hasFiles();
}

bool EditorFileActions::hasSelection() const
{
    return list().hasSelection();
}

bool EditorFileActions::canSelectPreviousFile() const
{
    // selectPreviousFile() passes the same 1, so the rule and the action speak of the same step; a
    // change to one needs the other.
    return list().canSelectPreviousFile(1);
}

bool EditorFileActions::canSelectNextFile() const
{
    return list().canSelectNextFile(1);
}

bool EditorFileActions::hasUnselectedFiles() const
{
    // Comparing the two counts avoids walking the list. Three selected out of five gives true;
    // five out of five gives false, and so does an empty list, where both counts are 0.
    return list().selection().count() != list().files().size();
}

bool EditorFileActions::hasSelectedFilesWithExtension() const
{
    // Asked at each refresh of the commands: the first file found is enough.
    const QList<MetadataFilePointer> files = list().selectedFiles();
    return std::any_of(files.begin(), files.end(), [](const MetadataFilePointer& file) { return !file->isFolder(); });
}

QList<MetadataFilePointer> EditorFileActions::filesToSend() const
{
    // The file system says what is a folder: "Trip.2023" may be one, "README" a file.
    QList<MetadataFilePointer> files;
    // This uses the same isFolder() test as hasSelectedFilesWithExtension(), so a selection that
    // passes that rule yields at least one file here. Folders are left out without a message: two
    // files and a folder give two files.
    for (const MetadataFilePointer& file : list().selectedFiles()) {
        if (!file->isFolder())
            files << file;
    }
    return files;
}

// Null tells the callers that the folder settings do not apply. The command's rule is just this
// result compared with null, and showFolderSettingsPanel() asks again to get the editor it works
// on.
std::shared_ptr<halvex::ETTagEditor> EditorFileActions::selectedFolderEditor() const
{
    // The settings sheet shows the values of one folder, so no selection and a selection of
    // several rows are both turned away.
    if (list().selection().count() != 1)
        return nullptr;
    const MetadataFilePointer file = list().firstSelectedFile();
    if (!file || !QFileInfo(file->url().path()).suffix().isEmpty())
        return nullptr;
    // The cast gives null for an editor of another type, so the pointer has to be tested before
    // isFolder() is called.
    auto editor = std::dynamic_pointer_cast<halvex::ETTagEditor>(file->editor());
    return editor && editor->isFolder() ? editor : nullptr;
}

// --- Actions

void EditorFileActions::reloadSelectedFiles()
{
    const QList<std::shared_ptr<halvex::TagEditor>> editors = list().selectedEditors();
    // The rule covers the section and the selection; the second test stops a task from being made
    // with no editors to work on.
    if (!canActOnSelectedFiles() || editors.isEmpty())
        return;
    QList<halvex::TagStorageSource> sources;
    // The sources are collected in the order of the editors, so that source number i belongs to
    // editor number i in the two lists the task receives.
    for (const std::shared_ptr<halvex::TagEditor>& editor : editors)
        sources << editor->source();
    halvex::ImportTagEditorsTask::Settings settings(sources);
    // The user's choice is read when the task is made. Any value other than ignore leaves
    // errorsIgnored false.
    settings.errorsIgnored = brisa::UserDefaults::standard().value(Settings::editionUserChoiceErrorsBehavior())
                             == ErrorsBehaviorEditionUserChoice::ignore;
    settings.editorsToReload = editors;
    halvex::TaskManager::shared().add(std::make_shared<halvex::ImportTagEditorsTask>(settings));
}

void EditorFileActions::restoreSelectedFiles()
{
    const halvex::TagEditorList editors(list().selectedEditors());
    // The same two conditions as the command's rule, asked again here because the method can also
    // be called without going through the command.
    if (!canActOnSelectedFiles() || !hasSelectedEdits() || editors.isEmpty())
        return;
    const QList<ostrak::TagStream> streams = ostrak::TagStream::allCases();
    // Editors and streams are captured by value, so the task restores the files that were selected
    // when it was made, whatever is selected when it runs.
    halvex::TaskManager::shared().add(
        std::make_shared<halvex::EditionTask>([editors, streams] { editors.restoreValues(streams); }));
}

void EditorFileActions::confirmRemoval(bool hasUnsavedEdits, std::function<void(EditorFileActions&)> removal)
{
    confirmUnsavedFiles(QStringLiteral("RemovingUnsavedFiles"), hasUnsavedEdits, std::move(removal));
}

// Runs the continuation at once when nothing is unsaved, and otherwise only if the user agrees. In
// the second case it can run after this method has returned, so it must own what it needs by
// value; it receives the actions object as an argument so that it need not capture this.
void EditorFileActions::confirmUnsavedFiles(const QString& alertStem, bool hasUnsavedEdits,
                                            std::function<void(EditorFileActions&)> continuation)
{
    if (!hasUnsavedEdits) {
        continuation(*this);
        return;
    }
    // The two suffixes are fixed, so every stem needs texts for both. ExportingUnsavedFiles uses
    // ExportingUnsavedFilesRemoveButton for its confirming button, although an export removes
    // nothing.
    QMessageBox* alert = EditorAlert::make(alertStem, {alertStem + QStringLiteral("RemoveButton"),
                                                       alertStem + QStringLiteral("CancelButton")});
    // The confirming button is recognised by its place, so its key has to stay first in the list
    // above.
    QAbstractButton* confirm = EditorAlert::firstButton(alert);
    QPointer<EditorWindowController> weakController(&controller_);
    brisa::SheetPresenter::safeBeginSheetModal(alert, controller_.window(),
                                               [weakController, confirm, continuation](QAbstractButton* clicked) {
                                                   // The weak pointer is null if the controller was
                                                   // destroyed while the question was open, and then
                                                   // nothing is done. Any answer other than the
                                                   // confirming button also drops the continuation.
                                                   if (weakController && clicked == confirm)
                                                       continuation(weakController->fileActions());
                                               });
}

void EditorFileActions::removeSelectedFiles()
{
    if (!hasSelection())
        return;
    // The files the user is asked about are the ones removed, whatever the selection becomes
    // while the question is open (an import that ends meanwhile selects its own files).
    QList<MetadataFilePointer> files;
    bool edited = false;
    for (int index : list().selection()) {
        // The selection holds positions in the file list, so they are turned into file pointers
        // now; the positions could mean other files by the time the user answers.
        const MetadataFilePointer& file = list().files().at(index);
        files << file;
        // Once one file has edits, the others are no longer asked, but the loop goes on because
        // every selected file has to be collected.
        edited = edited || file->editor()->hasEdits();
    }
    confirmRemoval(edited, [files](EditorFileActions& actions) { actions.list().removeFiles(files); });
}

void EditorFileActions::removeAllFiles()
{
    if (!hasFiles())
        return;
    // Files that arrive while the question is open were not part of it: they stay.
    const QList<MetadataFilePointer> files = list().files();
    // The whole list is at stake here, so the controller is asked about unsaved changes instead of
    // each file's editor.
    confirmRemoval(controller_.hasUnsavedChanges(), [files](EditorFileActions& actions) {
        // The list is cleared in one go only if it still holds the same files in the same order.
        // If the question was about A and B and C has arrived since, only A and B are removed.
        if (actions.list().files() == files)
            actions.list().removeAllFiles();
        else
            actions.list().removeFiles(files);
    });
}

void EditorFileActions::selectPreviousFile()
{
    if (canSelectPreviousFile())
        list().selectPreviousFile(1);
}

void EditorFileActions::selectNextFile()
{
    if (canSelectNextFile())
        list().selectNextFile(1);
}

void EditorFileActions::selectAllFiles()
{
    if (hasUnselectedFiles())
        list().selectAllFiles();
}

void EditorFileActions::deselectAllFiles()
{
    if (hasSelection())
        list().deselectAllFiles();
}

void EditorFileActions::invertFileSelection()
{
    if (hasFiles())
        list().invertFileSelection();
}

void EditorFileActions::inspectSelectedFiles()
{
    if (!canInspect() || !controller_.window())
        return;
    // The limit itself is still allowed. One file more brings up the alert, and the window stays
    // in the section it was in.
    if (list().selection().count() <= inspectionLimit) {
        controller_.setContentSection(EditorContentSection::raw);
        return;
    }
    brisa::SheetPresenter::safeBeginSheetModal(
        EditorAlert::make(QStringLiteral("EditorInspectIsLimitedTo20Files"),
                          {QStringLiteral("EditorInspectIsLimitedTo20FilesOKButton")}),
        controller_.window(), {});
}

void EditorFileActions::uninspectSelectedFiles()
{
    // The window goes back to the section the controller prefers, so no section has to be
    // remembered when inspection starts.
    if (canUninspect())
        controller_.setContentSection(controller_.preferredSection());
}

// Opens a sheet that acts on the file list and runs the given function when it is applied.
// std::type_identity_t keeps Sheet from being deduced from the second parameter: a lambda is not a
// std::function, so deduction there would fail. Sheet comes from the first argument alone, and the
// lambda is then converted.
template <class Sheet>
Sheet* EditorFileActions::presentListSheet(
    Sheet* sheet, std::function<void(std::type_identity_t<Sheet>& sheet, EditorWindowController& controller)> applied)
{
    QPointer<EditorWindowController> weakController(&controller_);
    return brisa::SheetPresenter::presentForApply(controller_.window(), sheet, [weakController, applied](Sheet& done) {
        // The controller can be gone by the time the sheet is applied; its reference is handed on
        // only after this test.
        if (weakController)
            applied(done, *weakController);
    });
}

// Returns null, and opens nothing, when there is no file to choose among or no window to attach
// the sheet to. Otherwise the sheet starts with the filter stored in the user defaults.
FileFilterOptionsWindowController* EditorFileActions::showFileSelectPanel()
{
    QWidget* window = controller_.window();
    if (!hasFiles() || !window)
        return nullptr;
    auto* sheet = new FileFilterOptionsWindowController(window);
    sheet->setFileFilter(brisa::UserDefaults::standard().value(Settings::lastFileSelection()));
    return presentListSheet(
        sheet, [](FileFilterOptionsWindowController& applied, EditorWindowController& controller) {
            const MetadataFileListFilter filter = applied.fileFilter();
            // The filter is stored only as part of applying it, and the next sheet starts from it.
            brisa::UserDefaults::standard().set(Settings::lastFileSelection(), filter);
            controller.metadataFileList()->selectFiles(filter);
            // The selection above is made whether or not there is a view; only moving the focus
            // and revealing the selected rows depend on one.
            if (EditorViewController* view = controller.editorViewController()) {
                view->focusFileBar();
                view->revealSelectionInFileBar();
            }
        });
}

FileSortOptionsWindowController* EditorFileActions::showFileSortPanel()
{
    QWidget* window = controller_.window();
    if (!hasFiles() || !window)
        return nullptr;
    // Works like the file selection sheet, with its own entry in the user defaults: the stored
    // sort fills the sheet, and applying the sheet stores the new one before the list is sorted.
    auto* sheet = new FileSortOptionsWindowController(window);
    sheet->setFileSort(brisa::UserDefaults::standard().value(Settings::lastFileSort()));
    return presentListSheet(
        sheet, [](FileSortOptionsWindowController& applied, EditorWindowController& controller) {
            const MetadataFileListSort sort = applied.fileSort();
            brisa::UserDefaults::standard().set(Settings::lastFileSort(), sort);
            controller.metadataFileList()->sort(sort);
            if (EditorViewController* view = controller.editorViewController())
                view->focusFileBar();
        });
}

FolderSettingsWindowController* EditorFileActions::showFolderSettingsPanel()
{
    const std::shared_ptr<halvex::ETTagEditor> editor = selectedFolderEditor();
    QWidget* window = controller_.window();
    if (!editor || !window)
        return nullptr;
    // The sheet is filled from the folder's editor and not from the user defaults, so each folder
    // shows its own settings.
    auto* sheet = new FolderSettingsWindowController(window);
    sheet->setRecurseSubfolders(editor->recurseSubfolders());
    sheet->setFilePathFilter(editor->filePathFilter());
    // The closure holds the editor by shared pointer, which keeps it alive while the sheet is
    // open, even if its file leaves the list. It writes to that editor alone and needs no
    // controller, so it does not go through presentListSheet().
    return brisa::SheetPresenter::presentForApply(
        window, sheet, [editor](FolderSettingsWindowController& applied) {
            editor->setRecurseSubfolders(applied.recurseSubfolders());
            editor->setFilePathFilter(applied.filePathFilter());
        });
}

void EditorFileActions::sortFiles(const MetadataFileListSort& sort)
{
    // A looser test than the sort rows' rule, which also wants more than one file and a list that
    // is out of order. Only an empty list is turned away here.
    if (hasFiles())
        list().sort(sort);
}

void EditorFileActions::exportFilesToPhotosApp()
{
    if (!hasSelectedFilesWithExtension())
        return;
    // The files are fixed before any question is asked, so a selection that changes while the
    // question is open does not change what is exported.
    const QList<MetadataFilePointer> files = filesToSend();
    if (files.isEmpty())
        return;
    bool edited = false;
    for (const MetadataFilePointer& file : files)
        edited = edited || file->editor()->hasEdits();
    // What is sent is the files as they are on disk; the list keeps them.
    const auto send = [files](EditorFileActions&) {
        // The settings are put together when the export goes ahead, which may be after the user
        // has answered, so the library folder is the one in use at that time.
        halvex::FileExportToPhotosTask::Settings settings;
        for (const MetadataFilePointer& file : files)
            settings.urls << file->url();
        settings.libraryFolder = OpenPhotosWindowController::sharedLibrary().rootPath();
        halvex::TaskManager::shared().add(std::make_shared<halvex::FileExportToPhotosTask>(settings));
    };
    confirmUnsavedFiles(QStringLiteral("ExportingUnsavedFiles"), edited, send);
}

void EditorFileActions::transferFilesToLindmere()
{
    if (!hasSelectedFilesWithExtension())
        return;
    // The application is looked up first, so that the user is not asked about unsaved edits for a
    // transfer that cannot take place.
    const QUrl application = EditorWindowController::lindmereApplicationURL();
    if (application.isEmpty()) {
        controller_.showCannotFindLindmereAlert();
        return;
    }
    const QList<MetadataFilePointer> files = filesToSend();
    // Only the files that will be sent count here. Folders have been dropped from the list, so
    // they cannot bring up the question.
    bool edited = false;
    for (const MetadataFilePointer& file : files)
        edited = edited || file->editor()->hasEdits();
    // What is sent is the files as they are on disk; their unsaved edits would stay behind.
    const auto send = [files, application](EditorFileActions& actions) {
        QList<QUrl> urls;
        for (const MetadataFilePointer& file : files)
            urls << file->url();
        // openFiles() gets a callback of its own, which may run after this closure has ended, so
        // it needs its own weak pointer to the controller rather than the actions reference.
        QPointer<EditorWindowController> weakController(&actions.controller_);
        actions.controller_.openFiles(urls, application, [weakController, files](const std::optional<QString>& error) {
            // An error text means that the transfer failed, and the files then stay in the list.
            // On success just the files sent are removed, so a folder selected along with them
            // stays.
            if (weakController && !error)
                weakController->metadataFileList()->removeFiles(files);
        });
    };
    confirmUnsavedFiles(QStringLiteral("TransferingUnsavedFiles"), edited, send);
}

void EditorFileActions::revealSelectedFilesInFinder()
{
    QList<QUrl> urls;
    // Folders are included, unlike in filesToSend(), since a folder can be shown in the file
    // viewer as well.
    for (const MetadataFilePointer& file : list().selectedFiles())
        urls << file->url();
    // No rule is asked: an empty list of addresses already means that nothing is selected. The
    // callable is tested too, because calling an empty std::function throws.
    if (!urls.isEmpty() && fileViewer_)
        fileViewer_(urls);
}

} // namespace corvelle
