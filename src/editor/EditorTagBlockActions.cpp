/*
 * Offers the commands that write into the selected files or folders at once: deleting whole tag
 * streams, copying tag values for folders, and deleting a movie property list. The constructor
 * pairs each command with closures for its rule and its action, and these look at the window's
 * current selection when called. An action checks its rule again, asks through
 * confirmImmediateAction(), and only in the confirmed callback builds a task and adds it to the
 * shared TaskManager. Callbacks that need the window hold it through a QPointer, since it may be
 * gone by the time they run. Stream deletion reads the selection after the answer, while the other
 * two keep the editors gathered before the question.
 */
#include "editor/EditorTagBlockActions.h"
#include "sectionkit/EditorTagBlockCommand.h"

#include "editor/EditorFileActions.h"
#include "editor/EditorTagActions.h"
#include "editor/EditorTagEditingPresenter.h"
#include "editor/EditorTaskReports.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/CleanTagValuesTask.h"
#include "engine/halvex/tasks/DeleteItunMoviTask.h"
#include "engine/halvex/tasks/SyncTagValuesTask.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorAlert.h"
#include "sectionkit/SelectedFileRules.h"
#include "tags/TagsSettings.h"

#include <QAbstractButton>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace corvelle {

namespace {

// Reads the stored preference at each call. Both callers ask from inside their confirmed callback,
// so a change made before the user agrees still counts.
bool ignoresErrors()
{
    return brisa::UserDefaults::standard().value(Settings::editionUserChoiceErrorsBehavior())
        == ErrorsBehaviorEditionUserChoice::ignore;
}

} // namespace

// Rows are gathered in a local list and registered in one go at the end. The closures capture
// this, so they may only be called while this object lives.
EditorTagBlockActions::EditorTagBlockActions(EditorWindowController& controller)
    : controller_(controller)
{
    QList<Command> rows;
    // A new row has no off reason. A command that has one sets it through rows.last(), which must
    // therefore directly follow its own row() call, or the reason lands on another command.
    const auto row = [&rows](CommandHandle handle, const QString& name, std::function<bool()> isEnabled,
                             std::function<void()> run) {
        rows << Command{handle, name, Command::menuTextKey(name), {}, {}, std::move(isEnabled), {}, std::move(run)};
    };
    // A delete writes into the files at once: over files none of which ExifTool writes (an MP3)
    // it is off, and says why.
    const auto noneWritable = [this] {
        return controller_.fileActions().canActOnSelectedFiles()
                   ? SelectedFileRules::noneWritableReason(controller_.metadataFileList()->selectedEditors())
                   : QString();
    };
    // An empty reason alone does not mean the command may run: noneWritable() also returns an
    // empty string when canActOnSelectedFiles() refuses. Both tests are needed.
    const auto canAct = [this, noneWritable] {
        return controller_.fileActions().canActOnSelectedFiles() && noneWritable().isEmpty();
    };
    // A block none of the selected files holds has nothing to delete: off, saying why.
    const auto notHeld = [this, noneWritable](const QList<ostrak::TagStream>& streams) {
        // The returned closure keeps copies of noneWritable and streams, so it outlives the
        // constructor's locals and works out the reason afresh for the selection at each call.
        return [this, noneWritable, streams] {
            // A write reason wins over a missing block. When the selection cannot be acted on at
            // all, the empty reason is returned here and the files are not examined for held tags.
            if (const QString reason = noneWritable(); !reason.isEmpty() || !controller_.fileActions().canActOnSelectedFiles())
                return reason;
            return heldRule(streams).offReason(controller_.metadataFileList()->selectedEditors());
        };
    };
    // Enabled means canAct() holds and the reason is empty. The order matters for cost too: when
    // canAct() is false, the selected files are not searched for the streams.
    const auto canDelete = [this, canAct, notHeld](const QList<ostrak::TagStream>& streams) {
        return [canAct, reason = notHeld(streams)] { return canAct() && reason().isEmpty(); };
    };
    // The action passes an empty list with allStreams set, and deleteStreamBlocks() then uses
    // allCases() for its held rule. The enabling rule has no such flag, so it gets allCases()
    // directly.
    row(EditorTagBlockCommand::deleteAllStreamBlocks, QStringLiteral("deleteAllStreamBlocks:"),
        canDelete(ostrak::TagStream::allCases()), [this] { deleteStreamBlocks({}, true); });
    rows.last().offReason = notHeld(ostrak::TagStream::allCases());
    struct StreamRow {
        CommandHandle handle;
        const char* name;
        ostrak::TagStream stream;
    };
    const QList<StreamRow> streams{
        {EditorTagBlockCommand::deleteEXIFStreamBlock, "deleteEXIFStreamBlock:", ostrak::TagStream::streamEXIF()},
        {EditorTagBlockCommand::deleteXMPStreamBlock, "deleteXMPStreamBlock:", ostrak::TagStream::streamXMP()},
        {EditorTagBlockCommand::deleteIPTCStreamBlock, "deleteIPTCStreamBlock:", ostrak::TagStream::streamIPTC()},
        {EditorTagBlockCommand::deleteQuicktimeStreamBlock,
         "deleteQuicktimeStreamBlock:", ostrak::TagStream::streamQuickTime()},
    };
    // The action captures stream by value, because the table it comes from is gone once the
    // constructor returns.
    for (const auto& [handle, name, stream] : streams) {
        row(handle, QString::fromLatin1(name), canDelete({stream}), [this, stream] { deleteStreamBlocks({stream}, false); });
        rows.last().offReason = notHeld({stream});
    }
    // Which streams will be picked is unknown until the picker is applied, so the rule looks for
    // any stream. Files without the picked ones are sorted out later, in deleteStreamBlocks().
    row(EditorTagBlockCommand::deleteChosenStreamBlock, QStringLiteral("deleteChosenStreamBlock:"),
        canDelete(ostrak::TagStream::allCases()), [this] { deleteChosenStreamBlock(); });
    rows.last().offReason = notHeld(ostrak::TagStream::allCases());
    row(
        EditorTagBlockCommand::showSyncFolderTagsPanel, QStringLiteral("showSyncFolderTagsPanel:"),
        [this] { return canShowSyncFolderTagsPanel(); }, [this] { showSyncFolderTagsPanel(); });
    row(
        EditorTagBlockCommand::deleteItunMoviPlist, QStringLiteral("deleteItunMoviPlist:"),
        [this] { return canDeleteItunMoviPlist(); }, [this] { deleteItunMoviPlist(); });
    // Uses the same limit as canDeleteItunMoviPlist(): from largeSelectionCount items on, the
    // files are not examined and the reason stays empty.
    rows.last().offReason = [this] {
        const MetadataFileList* list = controller_.metadataFileList();
        return controller_.effectiveSection() != EditorContentSection::raw
                && list->selection().count() < EditorWindowController::largeSelectionCount
            ? SelectedFileRules::noWritableFileReason(list->selectedEditors())
            : QString();
    };
    // Must come after the last rows.last() assignment, so that the registered rows carry their off
    // reasons.
    setCommands(rows);
}

// The presenter is a static pointer that can be null; without one the command stays off, as there
// is nothing to show the sheet with.
bool EditorTagBlockActions::canShowSyncFolderTagsPanel() const
{
    return controller_.effectiveSection() != EditorContentSection::raw && controller_.canImportExportGeotags()
        && EditorWindowController::tagEditingPresenter();
}

bool EditorTagBlockActions::canDeleteItunMoviPlist() const
{
    // A large selection is not looked at file by file: the command tells what it left.
    const MetadataFileList* list = controller_.metadataFileList();
    // The count is tested first, so a selection of exactly largeSelectionCount items or more skips
    // the per-file check.
    return controller_.effectiveSection() != EditorContentSection::raw && controller_.canActOnNonFolderSelection()
        && (list->selection().count() >= EditorWindowController::largeSelectionCount
            || SelectedFileRules::noWritableFileReason(list->selectedEditors()).isEmpty());
}

// Splits the selection by kind: true keeps only folders, false only files, in selection order. The
// shared pointers keep the editors alive for callbacks that hold the list.
QList<std::shared_ptr<halvex::TagEditor>> EditorTagBlockActions::selectedEditors(bool folders) const
{
    QList<std::shared_ptr<halvex::TagEditor>> kept;
    for (const std::shared_ptr<halvex::TagEditor>& editor : controller_.metadataFileList()->selectedEditors()) {
        if (editor->isFolder() == folders)
            kept << editor;
    }
    return kept;
}

// Runs the given action only when the first button is clicked; any other button drops it. The
// action is called from the sheet's callback, so it must own what it uses and not refer to the
// caller's locals. The button keys derive from the stem, such as ImmediateActionAlertOKButton.
void EditorTagBlockActions::confirmImmediateAction(std::function<void()> confirmed)
{
    const QString stem = QStringLiteral("ImmediateActionAlert");
    QMessageBox* alert = EditorAlert::make(stem, {stem + QStringLiteral("OKButton"), stem + QStringLiteral("CancelButton")});
    alert->setObjectName(stem);
    QAbstractButton* confirm = EditorAlert::firstButton(alert);
    brisa::SheetPresenter::safeBeginSheetModal(alert, controller_.window(),
                                               [confirm, confirmed = std::move(confirmed)](QAbstractButton* clicked) {
                                                   if (clicked == confirm)
                                                       confirmed();
                                               });
}

// Shows a notice with a single button and no follow-up. The stem selects the alert and its button
// key: TagSyncWithoutFolderAlert gives TagSyncWithoutFolderAlertOKButton.
void EditorTagBlockActions::tellNothingToDo(const QString& stem)
{
    QMessageBox* alert = EditorAlert::make(stem, {stem + QStringLiteral("OKButton")});
    alert->setObjectName(stem);
    alert->setIcon(QMessageBox::Information);
    brisa::SheetPresenter::safeBeginSheetModal(alert, controller_.window(), [](QAbstractButton*) {});
}

// --- Stream blocks

HeldTagsRule EditorTagBlockActions::heldRule(const QList<ostrak::TagStream>& streams)
{
    // The general label stays for any number of streams other than one. A list of XMP alone gets
    // HeldTagsXMPBlock, while EXIF with XMP gets HeldTagsAllBlocks, though the rule still covers
    // just those two.
    QString label = QStringLiteral("HeldTagsAllBlocks");
    if (streams.size() == 1) {
        const ostrak::TagStream& stream = streams.first();
        label = stream == ostrak::TagStream::streamEXIF()      ? QStringLiteral("HeldTagsEXIFBlock")
              : stream == ostrak::TagStream::streamIPTC()      ? QStringLiteral("HeldTagsIPTCBlock")
              : stream == ostrak::TagStream::streamXMP()       ? QStringLiteral("HeldTagsXMPBlock")
              : stream == ostrak::TagStream::streamQuickTime() ? QStringLiteral("HeldTagsQuickTimeBlock")
                                                               : label;
    }
    return HeldTagsRule::ofStreams(streams, label, HeldTagsRule::Use::remove);
}

// Takes the files of the whole list, not just the selected ones, leaving out folders and files
// that have no editor. Without a list the result is empty.
QList<std::shared_ptr<halvex::TagEditor>> EditorTagBlockActions::openFileEditors(const EditorWindowController& controller)
{
    QList<std::shared_ptr<halvex::TagEditor>> editors;
    if (const MetadataFileList* list = controller.metadataFileList()) {
        for (const MetadataFilePointer& file : list->files()) {
            if (file->editor() && !file->editor()->isFolder())
                editors << file->editor();
        }
    }
    return editors;
}

// With allStreams set, the held rule ignores streams and covers all cases; otherwise streams must
// name what to delete.
void EditorTagBlockActions::deleteStreamBlocks(const QList<ostrak::TagStream>& streams, bool allStreams)
{
    if (!controller_.fileActions().canActOnSelectedFiles())
        return;
    QPointer<EditorWindowController> weakController(&controller_);
    confirmImmediateAction([weakController, streams, allStreams] {
        if (!weakController)
            return;
        // The selection may have changed while the question was open, so it is read again and may
        // now be empty.
        const QList<std::shared_ptr<halvex::TagEditor>> selected = weakController->metadataFileList()->selectedEditors();
        if (selected.isEmpty())
            return;
        // A file that holds none of the blocks is left, and named.
        const HeldTagsRule rule = heldRule(allStreams ? ostrak::TagStream::allCases() : streams);
        QList<std::shared_ptr<halvex::TagEditor>> editors;
        QList<halvex::TaskMessage> left;
        for (const auto& editor : selected) {
            // A message means the file is left out. Of three files with one lacking the blocks,
            // two go to the task and one message goes to leftFiles. If all are left, the task is
            // still added with no editors and carries the messages.
            if (const std::optional<halvex::TaskMessage> message = rule.leftMessage(*editor))
                left << *message;
            else
                editors << editor;
        }
        // The settings as they are when the user agrees.
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        halvex::CleanTagValuesTask::Settings settings(editors);
        settings.leftFiles = left;
        settings.tagStreams = streams;
        settings.allStreams = allStreams;
        settings.fixInvalidOffsets =
            defaults.value(Settings::editionUserChoiceCorrections()) == CorrectionsEditionUserChoice::fixInvalidOffsets;
        settings.ignoreErrors = ignoresErrors();
        auto task = std::make_shared<halvex::CleanTagValuesTask>(settings);
        task->setOpenFileEditors(openFileEditors(*weakController));
        // Connected before the task is added, so that the report is in place before the task can
        // run.
        EditorTaskReports::tellMessagesWhenDone(weakController, task);
        halvex::TaskManager::shared().add(task);
    });
}

// Two sheets follow each other: the picker, then the confirmation that deleteStreamBlocks() asks
// for after checking the rule again.
void EditorTagBlockActions::deleteChosenStreamBlock()
{
    if (!controller_.fileActions().canActOnSelectedFiles())
        return;
    QPointer<EditorWindowController> weakController(&controller_);
    EditorTagActions::chooseStreams(controller_, Settings::deleteBlocksChosenStreams(),
                                    [weakController](const QList<ostrak::TagStream>& streams) {
                                        // Choosing no stream deletes nothing: there is nothing to ask.
                                        if (weakController && !streams.isEmpty())
                                            weakController->tagBlockActions().deleteStreamBlocks(streams, false);
                                    });
}

// --- Folder synchronisation

void EditorTagBlockActions::showSyncFolderTagsPanel()
{
    EditorTagEditingPresenter* presenter = EditorWindowController::tagEditingPresenter();
    if (!presenter || !canShowSyncFolderTagsPanel())
        return;
    QPointer<EditorWindowController> weakController(&controller_);
    // The sheet starts from the pairs used last. A missing result starts nothing, whereas an empty
    // list is still a result and goes on to syncFolderTags().
    presenter->presentTagCopiesSheet(controller_, brisa::UserDefaults::standard().value(Settings::lastTagCopies()),
                                     [weakController](const std::optional<QList<halvex::TagSyncPair>>& copies) {
                                         if (weakController && copies)
                                             weakController->tagBlockActions().syncFolderTags(*copies);
                                     });
}

void EditorTagBlockActions::syncFolderTags(const QList<halvex::TagSyncPair>& pairs)
{
    // Stored before the folder check and the question, so the pairs are offered again even if no
    // folder is selected or the user declines.
    brisa::UserDefaults::standard().set(Settings::lastTagCopies(), pairs);
    // Only folders take part: the question is not asked when none is selected.
    const QList<std::shared_ptr<halvex::TagEditor>> folders = selectedEditors(true);
    if (folders.isEmpty()) {
        tellNothingToDo(QStringLiteral("TagSyncWithoutFolderAlert"));
        return;
    }
    QPointer<EditorWindowController> weakController(&controller_);
    // The folders are captured now: the task works on those selected when the question was asked,
    // whatever is selected afterwards.
    confirmImmediateAction([folders, pairs, weakController] {
        halvex::SyncTagValuesTask::Settings settings(folders);
        // The values are written as a save writes them, with the save's preferences.
        const halvex::SaveTagEditorsTask::Settings saving = EditorSession::saveSettings({});
        settings.ignoreErrors = saving.ignoreErrors;
        settings.fixInvalidOffsets = saving.fixInvalidOffsets;
        settings.updateFileModifyDate = saving.updateFileModifyDate;
        settings.pairs = pairs;
        auto task = std::make_shared<halvex::SyncTagValuesTask>(settings);
        // The window is needed only for the list of open editors. If it has closed, the confirmed
        // task is still added without them.
        if (weakController)
            task->setOpenFileEditors(openFileEditors(*weakController));
        halvex::TaskManager::shared().add(task);
    });
}

// --- Movie property list

void EditorTagBlockActions::deleteItunMoviPlist()
{
    if (!canDeleteItunMoviPlist())
        return;
    // Folders are dropped here, so a mixed selection is handled for its files only.
    const QList<std::shared_ptr<halvex::TagEditor>> files = selectedEditors(false);
    if (files.isEmpty()) {
        tellNothingToDo(QStringLiteral("ItunMoviDeletionWithoutFileAlert"));
        return;
    }
    // It writes into the files at once, like the other commands of this family: the user agrees first.
    confirmImmediateAction([files] {
        halvex::DeleteItunMoviTask::Settings settings(files);
        settings.ignoreErrors = ignoresErrors();
        halvex::TaskManager::shared().add(std::make_shared<halvex::DeleteItunMoviTask>(settings));
    });
}

} // namespace corvelle
