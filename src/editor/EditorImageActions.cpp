/*
 * Builds the table of date, orientation, thumbnail and cover commands and runs them on the
 * selected files. The constructor puts each command together from small lambdas that supply its
 * enabled test, its reason for being off and the action to run. Most edits become a
 * ReportingEditionTask, which holds a fixed list of editors and a function that edits one of them
 * and returns a message or nothing. Commands that first ask something in a sheet or panel take
 * their editors before it opens, so a later change of selection does not alter which files are
 * edited. Image export queues a task of its own kind, while cover art is left to its editing
 * sheet.
 */
#include "editor/EditorImageActions.h"
#include "sectionkit/EditorImageCommand.h"

#include "editing/TagEditingWindowController.h"
#include "editing/UpdateDatesWindowController.h"

#include "editor/EditorTaskReports.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/dates/AllDatesEdition.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagEditorOrientation.h"
#include "engine/halvex/tasks/FileExportImagesTask.h"
#include "engine/halvex/tasks/ReportingEditionTask.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/FileDialogSheet.h"
#include "sectionkit/HeldTagsRule.h"
#include "sectionkit/SelectedFileRules.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "tags/TagsSettings.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/TextLocalizer.h"

#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

namespace corvelle {

const QString EditorImageActions::panelObjectName = QStringLiteral("ImageExportPanel");

namespace {

using halvex::ExifOrientation;
using Transform = ExifOrientation (ExifOrientation::*)() const;

} // namespace

// The closures stored in the commands capture this object, so the commands may be asked or run
// only while it lives.
EditorImageActions::EditorImageActions(EditorWindowController& controller)
    : controller_(controller)
{
    const auto row = [](CommandHandle handle, const QString& name, std::function<bool()> isEnabled,
                        std::function<void()> run) {
        // The members are filled by position, so this list must follow their order in Command. The
        // off reason stays empty here; offWhen sets it by name.
        return Command{handle, name, Command::menuTextKey(name), {}, {}, std::move(isEnabled), {}, std::move(run)};
    };
    const auto selection = [this] { return canEditSelection(); };
    // A command none of the selected files can take is off and says why: each file is of a kind
    // ExifTool cannot write (an MP3), or, for the EXIF commands, holds no EXIF block.
    const auto offWhen = [this](Command command, std::function<QString()> reason) {
        // Replaces the enabled test that row was given. The selection is tested first, so the
        // reason is worked out only when there are files to judge.
        command.isEnabled = [this, reason] { return canEditSelection() && reason().isEmpty(); };
        // With nothing selected, or in the raw section, the command is off but gives no reason of
        // its own.
        command.offReason = [this, reason] { return canEditSelection() ? reason() : QString(); };
        return command;
    };
    const auto noneWritable = [this] {
        return SelectedFileRules::noneWritableReason(controller_.metadataFileList()->selectedEditors());
    };
    const auto noExif = [this] { return SelectedFileRules::noExifReason(controller_.metadataFileList()->selectedEditors()); };
    // Turning and mirroring: a movie whose mirroring cannot be kept is named in the task's report.
    const auto orient = [this, row, selection, offWhen, noneWritable](
                            CommandHandle handle, const char* name,
                            std::function<halvex::OrientationEditResult(halvex::TagEditor&)> operation) {
        // The operation is copied into the run closure, because it is called long after this
        // lambda has returned.
        return offWhen(row(handle, QString::fromLatin1(name), selection, [this, operation] { orientSelectedFiles(operation); }),
                       noneWritable);
    };
    // The EXIF and movie families turn the orientation read when the task runs by one table each,
    // and write only their own tag.
    const auto exif = [orient, offWhen, noExif](CommandHandle handle, const char* name, Transform transform) {
        // orient has already applied offWhen with noneWritable; the outer offWhen overwrites both
        // the enabled test and the reason. For the EXIF family, only noExif therefore decides and
        // explains.
        return offWhen(orient(handle, name,
                              [transform](halvex::TagEditor& editor) {
                                  // Reads the current value, applies the ExifOrientation method
                                  // passed as `transform`, and stages the result. Since the read
                                  // happens here and not when the command is given, a second left
                                  // rotation starts from what the first one set, and the two make
                                  // a half turn.
                                  return halvex::setExifOrientation(editor, (halvex::exifOrientation(editor).*transform)());
                              }),
                       noExif);
    };
    const auto quicktime = [orient](CommandHandle handle, const char* name, Transform transform) {
        // This family is not wrapped a second time, so it keeps the noneWritable reason that
        // orient gave it.
        return orient(handle, name, [transform](halvex::TagEditor& editor) {
            return halvex::setQuicktimeOrientation(editor, (halvex::quicktimeOrientation(editor).*transform)());
        });
    };
    // The sheets these commands ask with are not part of this system yet.
    setCommands({
        row(EditorImageCommand::updateAllDates, QStringLiteral("updateAllDates:"), selection,
            [this] { updateAllDates(); }),
        row(EditorImageCommand::syncAllDates, QStringLiteral("syncAllDates:"), selection, [this] { syncAllDates(); }),
        orient(EditorImageCommand::horizontalFlip, "horizontalFlip:", &halvex::horizontalFlipOrientation),
        orient(EditorImageCommand::verticalFlip, "verticalFlip:", &halvex::verticalFlipOrientation),
        orient(EditorImageCommand::rotateLeft, "rotateLeft:", &halvex::rotateLeftOrientation),
        orient(EditorImageCommand::rotateRight, "rotateRight:", &halvex::rotateRightOrientation),
        exif(EditorImageCommand::exifHorizontalFlip, "exifHorizontalFlip:", &ExifOrientation::horizontalFlip),
        exif(EditorImageCommand::exifVerticalFlip, "exifVerticalFlip:", &ExifOrientation::verticalFlip),
        exif(EditorImageCommand::exifRotateLeft, "exifRotateLeft:", &ExifOrientation::rotateLeft),
        exif(EditorImageCommand::exifRotateRight, "exifRotateRight:", &ExifOrientation::rotateRight),
        quicktime(EditorImageCommand::quicktimeHorizontalFlip,
                  "quicktimeHorizontalFlip:", &ExifOrientation::horizontalFlip),
        quicktime(EditorImageCommand::quicktimeVerticalFlip, "quicktimeVerticalFlip:", &ExifOrientation::verticalFlip),
        quicktime(EditorImageCommand::quicktimeRotateLeft, "quicktimeRotateLeft:", &ExifOrientation::rotateLeft),
        quicktime(EditorImageCommand::quicktimeRotateRight, "quicktimeRotateRight:", &ExifOrientation::rotateRight),
        // A file that cannot take the command is named, with the reason.
        // A thumbnail none of the selected files holds has nothing to clear.
        offWhen(row(EditorImageCommand::clearEXIFThumbnail, QStringLiteral("clearEXIFThumbnail:"), selection,
                    [this] {
                        reportSelectedFiles([](halvex::TagEditor& editor) {
                            // The refusal is asked before anything is changed, so a refused editor
                            // is left as it was and its message goes into the report. The flag is
                            // true for clearing and false for restoring.
                            if (auto refusal = halvex::exifThumbnailRefusal(editor, true))
                                return refusal;
                            halvex::clearExifThumbnail(editor);
                            // Written with its full type because the lambda's return type is
                            // deduced: a bare std::nullopt would differ from the type of `refusal`
                            // and not compile.
                            return std::optional<halvex::TaskMessage>();
                        });
                    }),
                [this, noExif] {
                    // The EXIF reason comes first; whether a thumbnail is held is asked only once
                    // that one is empty.
                    if (const QString reason = noExif(); !reason.isEmpty())
                        return reason;
                    // Static, so the rule is built on the first call and used again each time the
                    // command's state is asked.
                    static const HeldTagsRule thumbnail = HeldTagsRule::ofNames(
                        {ostrak::TagName(QStringLiteral("IFD1"), QStringLiteral("ThumbnailImage"))},
                        QStringLiteral("HeldTagsExifThumbnail"), HeldTagsRule::Use::clear);
                    return thumbnail.offReason(controller_.metadataFileList()->selectedEditors());
                }),
        offWhen(row(EditorImageCommand::restoreEXIFThumbnail, QStringLiteral("restoreEXIFThumbnail:"), selection,
                    [this] {
                        reportSelectedFiles([](halvex::TagEditor& editor) {
                            // Same order as for clearing: a refusal ends the work on this editor
                            // before the restore is attempted.
                            if (auto refusal = halvex::exifThumbnailRefusal(editor, false))
                                return refusal;
                            halvex::restoreExifThumbnail(editor);
                            return std::optional<halvex::TaskMessage>();
                        });
                    }),
                noExif),
        // An export reads the files themselves: a folder row, a movie or a song has no thumbnail,
        // and only a camera's raw image a raw preview.
        offWhen(row(EditorImageCommand::exportEXIFThumbnail, QStringLiteral("exportEXIFThumbnail:"), selection,
                    [this] { exportImages(false); }),
                [this] {
                    return SelectedFileRules::noExifThumbnailReason(controller_.metadataFileList()->selectedEditors());
                }),
        offWhen(row(EditorImageCommand::exportJPGFromRaw, QStringLiteral("exportJPGFromRaw:"), selection,
                    [this] { exportImages(true); }),
                [this] { return SelectedFileRules::noRawPreviewReason(controller_.metadataFileList()->selectedEditors()); }),
        offWhen(row(EditorImageCommand::editQuicktimeCovertArt, QStringLiteral("editQuicktimeCovertArt:"), selection,
                    [this] { editCoverArt(); }),
                noneWritable),
    });
}

// --- Rules

bool EditorImageActions::canEditSelection() const
{
    // The raw section turns editing off even with files selected. Each action below tests this
    // again before it does anything, so running a command directly, without asking its enabled
    // state, cannot bypass the rule.
    return controller_.effectiveSection() != EditorContentSection::raw && controller_.metadataFileList()->hasSelection();
}


// --- Actions

void EditorImageActions::reportSelectedFiles(const std::function<std::optional<halvex::TaskMessage>(halvex::TagEditor& editor)>& edition)
{
    if (!canEditSelection())
        return;
    const halvex::TagEditorList editors(controller_.metadataFileList()->selectedEditors());
    if (editors.isEmpty())
        return;
    auto task = std::make_shared<halvex::ReportingEditionTask>(editors, edition);
    // Reporting is attached before the task is added; the other way round, the task could end
    // before anyone listens for its messages.
    tellFilesLeft(task);
    halvex::TaskManager::shared().add(task);
}

void EditorImageActions::tellFilesLeft(const std::shared_ptr<halvex::AbstractTask>& task)
{
    // Used by actions that queue their task at once, while the controller is certain to exist.
    // Those that queue from a panel's callback check a guarded pointer first and call the reporter
    // themselves.
    EditorTaskReports::tellMessagesWhenDone(&controller_, task);
}

void EditorImageActions::editCoverArt()
{
    if (!canEditSelection() || !controller_.window())
        return;
    const QList<std::shared_ptr<halvex::TagEditor>> selected = controller_.metadataFileList()->selectedEditors();
    // The sheet edits the files that can take a cover; a file ExifTool cannot write (an MP3)
    // would turn every control off. It is left, and named once the sheet has applied its edit.
    const QList<std::shared_ptr<halvex::TagEditor>> editors = SelectedFileRules::writable(selected);
    // Nothing writable means no sheet, and so no refusals are recorded either.
    if (editors.isEmpty())
        return;
    QList<std::shared_ptr<halvex::TagEditor>> left;
    for (const auto& editor : selected) {
        // `left` is the selection minus the writable editors, in selection order: two JPEGs and
        // one MP3 give two editors for the sheet and one left over.
        if (!editors.contains(editor))
            left << editor;
    }
    const ostrak::TagItem cover = ostrak::TagItem::itemQuickTimeCoverArt();
    // The cache covers just the writable editors and the one cover tag.
    const EditorEditionCache cache(EditorEditionCache::ValueSet(editors, {cover}));
    TagEditingWindowController* sheet = TagEditingWindowController::present(controller_.window(), cache);
    // The handler below is needed only when a sheet really opened and some file was left out of
    // it.
    if (!sheet || left.isEmpty())
        return;
    // The sheet is also the connection's context, so the connection ends with it. Until then the
    // captured shared pointers keep the left-out editors alive, even if their files leave the
    // list.
    QObject::connect(sheet, &QDialog::finished, sheet, [left, cover](int returnCode) {
        // 1 is QDialog::Accepted. A cancelled sheet changed nothing, so no file is reported as
        // refused.
        if (returnCode != 1)
            return;
        // The scope must be a named object: an unnamed temporary would be destroyed at the end of
        // its own statement, before the first refusal in the loop.
        const halvex::EditionManager::Scope edition;
        for (const auto& editor : left)
            halvex::EditionManager::refuse(*editor, cover.tagName(), halvex::StagingRule::Refusal::fileNotWritable);
    });
}

void EditorImageActions::updateAllDates()
{
    if (!canEditSelection() || !controller_.window())
        return;
    // The files selected when the command is given, whatever the selection when the sheet ends.
    const halvex::TagEditorList editors(controller_.metadataFileList()->selectedEditors());
    if (editors.isEmpty())
        return;
    auto* sheet = new UpdateDatesWindowController;
    brisa::SheetPresenter::presentSheet(controller_.window(), sheet, [sheet, editors](int returnCode) {
        // Two cases end without a task: the sheet was not accepted, or it was accepted but offers
        // no date edition. After this line the edition is known to hold a value, which the task's
        // closures rely on when they dereference their copy.
        const std::optional<halvex::DateEdition> edition = returnCode == 1 ? sheet->selectedDateEdition() : std::nullopt;
        if (!edition)
            return;
        // A file whose dates cannot take the change (beyond the year 9999) says so.
        halvex::TaskManager::shared().add(std::make_shared<halvex::ReportingEditionTask>(
            editors, [edition](halvex::TagEditor& editor) -> std::optional<halvex::TaskMessage> {
                int refused = 0;
                QList<std::pair<ostrak::TagName, QString>> notHeld;
                // The update reports through its last two arguments: a count of refusals, and
                // pairs of a tag with the date component it cannot hold. Both start empty for each
                // editor, as they are local to this call.
                halvex::AllDatesEdition::update(editor, *edition, &refused, &notHeld);
                // One message is returned per file, and this one wins: a file with both unheld
                // components and refused dates gets only the warning about the components.
                if (!notHeld.isEmpty()) {
                    // Named by its tags, with what the first holds and the component it cannot take.
                    const auto& [first, component] = notHeld.constFirst();
                    QStringList tags;
                    // All the tags are listed, but the wording and the value shown come from the
                    // first pair alone. With a first pair for "day" and a second for another
                    // component, the day warning names both tags and quotes what the first one
                    // holds.
                    for (const auto& each : std::as_const(notHeld))
                        tags << each.first.rawValue();
                    return halvex::TaskMessage::warning(
                        editor.source().url().toLocalFile(),
                        component == u"day" ? QStringLiteral("AllDatesDayNotHeldWarning")
                                            : QStringLiteral("AllDatesTimeNotHeldWarning"),
                        {editor.fileName(), tags.join(QStringLiteral(", ")), editor.currentValue(first).value_or(QString())});
                }
                // No refusal and nothing unheld: the file took the change and adds no message.
                if (refused == 0)
                    return std::nullopt;
                return halvex::TaskMessage::warning(editor.source().url().toLocalFile(),
                                                    QStringLiteral("AllDatesOutOfRangeWarning"), {editor.fileName()});
            },
            [edition](const halvex::TagEditor& editor) { return halvex::AllDatesEdition::plannedUpdate(editor, *edition); }));
    });
}

void EditorImageActions::orientSelectedFiles(const std::function<halvex::OrientationEditResult(halvex::TagEditor& editor)>& operation)
{
    if (!canEditSelection())
        return;
    const halvex::TagEditorList editors(controller_.metadataFileList()->selectedEditors());
    if (editors.isEmpty())
        return;
    auto task = std::make_shared<halvex::ReportingEditionTask>(
        editors, [operation](halvex::TagEditor& editor) -> std::optional<halvex::TaskMessage> {
            // The operation is an argument, so the editor has already been changed when
            // orientationMessage turns the result into a message or nothing.
            return halvex::orientationMessage(editor, operation(editor));
        });
    // Attached before the task is added, as in reportSelectedFiles.
    tellFilesLeft(task);
    halvex::TaskManager::shared().add(task);
}

void EditorImageActions::syncAllDates()
{
    if (!canEditSelection() || !controller_.window())
        return;
    const halvex::TagEditorList editors(controller_.metadataFileList()->selectedEditors());
    if (editors.isEmpty())
        return;
    auto* picker = new TagNamePickerWindowController;
    picker->setInstructions(localizedString(QStringLiteral("SelectOneDateTagNamePickerTitle")));
    // Starts from the tag chosen last time, which the callback below stores.
    picker->selectTagItem(brisa::UserDefaults::standard().value(Settings::syncDateTimeChosenName()).item());
    // Limits the choice to tags whose type is a date and time, whole or partial, since the chosen
    // value is to be copied into dates.
    picker->setAdditionalFiltering([](const ostrak::TagItem& item) { return item.type().isDateTimeOrPartial(); });
    // The editors are held by value and the controller by a guarded pointer, because the window's
    // controller may be gone by the time the picker is answered.
    TagPickerSheet::presentOnce(controller_.window(), picker,
                                [picker, editors, host = QPointer<EditorWindowController>(&controller_)] {
        // Leaving without a tag queues nothing and keeps the remembered choice.
        if (!picker->selectedTagItem())
            return;
        // The name is copied out of the picker, so the task's closures do not depend on the picker
        // still existing when they run.
        const ostrak::TagName chosen = picker->selectedTagItem()->tagName();
        brisa::UserDefaults::standard().set(Settings::syncDateTimeChosenName(), chosen);
        // A file without the chosen tag has no date to take: it is named, with the reason.
        auto task = std::make_shared<halvex::ReportingEditionTask>(
            editors, [chosen](halvex::TagEditor& editor) -> std::optional<halvex::TaskMessage> {
                // The value is looked up under the name without its copy number, while sync is
                // given the name exactly as chosen. The test is for presence, so a file without a
                // value is never passed to sync.
                if (editor.currentValue(halvex::SaveArguments::withoutCopyNumber(chosen))) {
                    halvex::AllDatesEdition::sync(editor, chosen);
                    return std::nullopt;
                }
                // Reached by files and folders alike when the value is missing; only the wording
                // differs. A folder that does have the value is synced like a file.
                return halvex::TaskMessage::warning(editor.source().url().toLocalFile(),
                                                    editor.isFolder() ? QStringLiteral("SyncDatesFolderWarning")
                                                                      : QStringLiteral("SyncDatesSourceMissingWarning"),
                                                    {editor.fileName(), chosen.rawValue()});
            },
            [chosen](const halvex::TagEditor& editor) { return halvex::AllDatesEdition::plannedSync(editor, chosen); });
        // If the controller is gone, the task is still queued, but its messages are not shown over
        // a window.
        if (host)
            EditorTaskReports::tellMessagesWhenDone(host, task);
        halvex::TaskManager::shared().add(task);
    });
}

void EditorImageActions::exportImages(bool rawPreviews)
{
    if (!canEditSelection() || !controller_.window())
        return;
    // The files themselves: a folder row is no image.
    QList<std::shared_ptr<halvex::TagEditor>> editors;
    for (const auto& editor : controller_.metadataFileList()->selectedEditors()) {
        // A null editor is dropped along with the folders, so the task receives only usable file
        // editors.
        if (editor && !editor->isFolder())
            editors << editor;
    }
    // A selection made up of folders alone ends here, before a panel is shown.
    if (editors.isEmpty())
        return;
    // The kind is settled before the panel opens and travels with the editors, so one callback
    // serves both export commands.
    const auto kind = rawPreviews ? halvex::FileExportImagesTask::Kind::rawPreview : halvex::FileExportImagesTask::Kind::thumbnail;
    QFileDialog* panel =
        FileDialogSheet::makeFolderPanel(controller_.window(), panelObjectName, QStringLiteral("ExportPanelExportButtonTitle"));
    FileDialogFolder::follow(panel, Settings::savedImagesLastFolder());
    FileDialogSheet::present(
        controller_.window(), panel,
        [host = QPointer<EditorWindowController>(&controller_), editors, kind](const QUrl& url) {
            // Each file without an image to export is named over the window.
            auto task = std::make_shared<halvex::FileExportImagesTask>(
                halvex::FileExportImagesTask::Settings{editors, kind, url, nullptr});
            // The export goes ahead even when the controller has gone; only the report of files
            // without an image is then left out.
            if (host)
                EditorTaskReports::tellMessagesWhenDone(host, task);
            halvex::TaskManager::shared().add(task);
        });
}

} // namespace corvelle
