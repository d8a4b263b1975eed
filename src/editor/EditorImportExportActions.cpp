/*
 * Carries out the import and export commands of an editor window: tags from another media file,
 * sidecars in a chosen folder or beside the files, and CSV tables. The constructor builds the
 * command list, pairing each action with the rule that turns it on; the action checks its rule
 * again, takes the editors, asks for a file or folder and then queues a halvex task. Editors are
 * taken before the file dialog opens, so a selection changed meanwhile does not alter the task.
 * Tag and sidecar commands work on the selection, CSV commands on the whole file list. What the
 * sidecar lookout finds decides which imports are offered, and its signal refreshes the commands.
 */
#include "editor/EditorImportExportActions.h"
#include "sectionkit/EditorImportExportCommand.h"

#include "editor/EditorTaskReports.h"
#include "editor/EditorWindowController.h"
#include "editor/SidecarLookout.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ExportCSVTableTask.h"
#include "engine/halvex/tasks/ExportTagValuesTask.h"
#include "engine/halvex/tasks/ImportCSVTableTask.h"
#include "engine/halvex/tasks/ImportTagValuesTask.h"
#include "engine/halvex/tasks/SyncSidecarFilesTask.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/FileDialogSheet.h"
#include "tagpickers/TagNamesPickerWindowController.h"
#include "tagpickers/TagStreamsPickerWindowController.h"
#include "tags/TagsSettings.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMainWindow>
#include <QPointer>

namespace corvelle {

// File panels and folder panels alike get this name, so it tells an import or export dialog from
// others but not one command's dialog from another's.
const QString EditorImportExportActions::panelObjectName = QStringLiteral("ImportExportPanel");

// One row for each kind of sidecar: its extension, then the commands that export to a folder,
// import from beside and export beside. The constructor walks this table once for each of the
// three groups, so a new row brings its commands with it, in table order.
const QList<EditorImportExportActions::SidecarKind>& EditorImportExportActions::sidecarKinds()
{
    // An empty command has a null handle, and the constructor skips it. That is how csv and json
    // get an export to a folder but neither of the commands that work beside the files.
    static const QList<SidecarKind> kinds{
        {QStringLiteral("exif"),
         {EditorImportExportCommand::exportTagsToEXIFSidecar, "exportTagsToEXIFSidecar:"},
         {EditorImportExportCommand::importEXIFSidecar, "importEXIFSidecar:"},
         {EditorImportExportCommand::exportEXIFSidecar, "exportEXIFSidecar:"}},
        {QStringLiteral("mie"),
         {EditorImportExportCommand::exportTagsToMIESidecar, "exportTagsToMIESidecar:"},
         {EditorImportExportCommand::importMIESidecar, "importMIESidecar:"},
         {EditorImportExportCommand::exportMIESidecar, "exportMIESidecar:"}},
        {QStringLiteral("exv"),
         {EditorImportExportCommand::exportTagsToEXVSidecar, "exportTagsToEXVSidecar:"},
         {EditorImportExportCommand::importEXVSidecar, "importEXVSidecar:"},
         {EditorImportExportCommand::exportEXVSidecar, "exportEXVSidecar:"}},
        {QStringLiteral("icc"),
         {EditorImportExportCommand::exportTagsToICCSidecar, "exportTagsToICCSidecar:"},
         {EditorImportExportCommand::importICCSidecar, "importICCSidecar:"},
         {EditorImportExportCommand::exportICCSidecar, "exportICCSidecar:"}},
        {QStringLiteral("vrd"),
         {EditorImportExportCommand::exportTagsToVRDSidecar, "exportTagsToVRDSidecar:"},
         {EditorImportExportCommand::importVRDSidecar, "importVRDSidecar:"},
         {EditorImportExportCommand::exportVRDSidecar, "exportVRDSidecar:"}},
        {QStringLiteral("xmp"),
         {EditorImportExportCommand::exportTagsToXMPSidecar, "exportTagsToXMPSidecar:"},
         {EditorImportExportCommand::importXMPSidecar, "importXMPSidecar:"},
         {EditorImportExportCommand::exportXMPSidecar, "exportXMPSidecar:"}},
        {QStringLiteral("csv"), {EditorImportExportCommand::exportTagsToCSVSidecar, "exportTagsToCSVSidecar:"}, {}, {}},
        {QStringLiteral("json"),
         {EditorImportExportCommand::exportTagsToJSONSidecar, "exportTagsToJSONSidecar:"},
         {},
         {}},
    };
    return kinds;
}

namespace {

// The two flags of a sidecar task come from the edition settings, read when it is made.
halvex::SyncSidecarFilesTask::Settings sidecarSettings(const QList<std::shared_ptr<halvex::TagEditor>>& editors)
{
    // The fields not set here keep their defaults; callers add the extension, direction or folder.
    // Callers run this once the folder is settled, so a choice changed in the settings while a
    // dialog was open still counts.
    halvex::SyncSidecarFilesTask::Settings settings;
    settings.editors = editors;
    const brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    settings.fixInvalidOffsets = defaults.value(Settings::editionUserChoiceCorrections())
                                 == CorrectionsEditionUserChoice::fixInvalidOffsets;
    settings.ignoreErrors = defaults.value(Settings::editionUserChoiceErrorsBehavior())
                            == ErrorsBehaviorEditionUserChoice::ignore;
    return settings;
}

} // namespace

// Builds the commands in the order they are handed over: tag imports, exports to a folder, imports
// from beside, the import of copies, exports beside, then the tables. The closures hold this
// object and look at the selection when they are called, not when they are built.
EditorImportExportActions::EditorImportExportActions(EditorWindowController& controller)
    : controller_(controller)
{
    // Turns a handle and name pair into a full command. The menu text key is derived from the
    // name, so changing a name in the table changes the text that is looked up as well.
    const auto row = [](SidecarCommand command, std::function<bool()> isEnabled, std::function<void()> run) {
        const QString name = QString::fromLatin1(command.name);
        return Command{command.handle, name, Command::menuTextKey(name), {}, {}, std::move(isEnabled), {},
                       std::move(run)};
    };
    // The two rules differ in what they need: `tags` wants a selection, `tables` only files in the
    // list.
    const auto tags = [this] { return canImportExportTags(); };
    const auto tables = [this] { return canImportExportCSVTable(); };
    QList<Command> commands{
        row({EditorImportExportCommand::importTagsWithFastOptions, "importTagsWithFastOptions:"}, tags,
            [this] { importTagsWithFastOptions(); }),
        row({EditorImportExportCommand::importTagsWithTagOptions, "importTagsWithTagOptions:"}, tags,
            [this] { importTagsWithTagOptions(); }),
        row({EditorImportExportCommand::importTagsWithStreamOptions, "importTagsWithStreamOptions:"}, tags,
            [this] { importTagsWithStreamOptions(); }),
    };
    for (const SidecarKind& kind : sidecarKinds())
        commands << row(kind.exportToFolder, tags, [this, extension = kind.extension] { exportTagsToFolder(extension); });
    // An import from the sidecars beside the files is off when none of the selected files has
    // one, and says why.
    sidecars_ = new SidecarLookout(&controller_);
    // The lookout may not know yet whether a sidecar exists, and until then the import stays on.
    // Once it has looked, the commands are refreshed so that an import with nothing to read goes
    // off.
    QObject::connect(sidecars_, &SidecarLookout::looked, &controller_, [this] { controller_.refreshCommandActions(); });
    for (const SidecarKind& kind : sidecarKinds()) {
        if (kind.importBeside.handle.isNull())
            continue;
        // Both halves of the test are needed: noSidecarReason() is also empty when tags cannot be
        // imported at all, so an empty reason alone does not mean that the command can run.
        commands << row(
            kind.importBeside,
            [this, tags, extension = kind.extension] { return tags() && noSidecarReason(extension).isEmpty(); },
            [this, extension = kind.extension] { syncSidecarsBeside(extension, false); });
        // This sets the reason on the row just appended, so it must directly follow the append;
        // another row added in between would receive it instead.
        commands.last().offReason = [this, extension = kind.extension] { return noSidecarReason(extension); };
    }
    commands << row({EditorImportExportCommand::importCopiesSidecar, "importCopiesSidecar:"}, tags,
                    [this] { importCopies(); });
    // A sidecar goes beside a file: a folder row has none of its own, and a file of the sidecar's
    // kind would be its own; a selection of such rows alone is told so.
    for (const SidecarKind& kind : sidecarKinds()) {
        if (kind.exportBeside.handle.isNull())
            continue;
        // The rule and the reason come from the same method, so a command that is off for want of
        // a place for its sidecar can also say so.
        commands << row(
            kind.exportBeside,
            [this, tags, extension = kind.extension] { return tags() && noSidecarBesideReason(extension).isEmpty(); },
            [this, extension = kind.extension] { syncSidecarsBeside(extension, true); });
        commands.last().offReason = [this, extension = kind.extension] { return noSidecarBesideReason(extension); };
    }
    commands << row({EditorImportExportCommand::importCSVTable, "importCSVTable:"}, tables,
                    [this] { importCSVTable(); })
             << row({EditorImportExportCommand::exportCSVTableWithOptions, "exportCSVTableWithOptions:"}, tables,
                    [this] { exportCSVTableWithOptions(); })
             << row({EditorImportExportCommand::exportCSVTableWithAllTags, "exportCSVTableWithAllTags:"}, tables,
                    [this] { exportCSVTableWithAllTags(); });
    // Exporting a section's tags is the section items' own: each stands for its section.
    setCommands(commands);
}

// --- Rules

bool EditorImportExportActions::canImportExportTags() const
{
    // The effective section is asked, and raw rules out both this and the CSV rule below.
    return controller_.effectiveSection() != EditorContentSection::raw && controller_.metadataFileList()->hasSelection();
}

// No selection is needed, since the table commands run over allEditors().
bool EditorImportExportActions::canImportExportCSVTable() const
{
    return controller_.effectiveSection() != EditorContentSection::raw && controller_.metadataFileList()->hasFiles();
}

// At least one name must be a known tag. Without this check, names that all drop out would reach
// chooseCSVDestination() as an empty list, which there means the columns of the current tag set.
bool EditorImportExportActions::canExportCSVTableWithSection(const QList<ostrak::TagName>& names) const
{
    return canImportExportCSVTable() && !knownTagItems(names).isEmpty();
}

// --- Panels

QFileDialog* EditorImportExportActions::makePanel(const QString& acceptKey) const
{
    return FileDialogSheet::makePanel(controller_.window(), panelObjectName, acceptKey);
}

void EditorImportExportActions::showPanel(QFileDialog* panel, UrlCompletion completion)
{
    FileDialogSheet::present(controller_.window(), panel, std::move(completion));
}

// Every file of the list, selected or not, in list order.
QList<std::shared_ptr<halvex::TagEditor>> EditorImportExportActions::allEditors() const
{
    QList<std::shared_ptr<halvex::TagEditor>> editors;
    for (const MetadataFilePointer& file : controller_.metadataFileList()->files())
        editors << file->editor();
    return editors;
}

// The dialog callbacks call this without holding the actions object, so a task can still be queued
// when only the copied settings are left.
void EditorImportExportActions::addTask(std::shared_ptr<halvex::AbstractTask> task)
{
    halvex::TaskManager::shared().add(std::move(task));
}

// --- Tags from another file

void EditorImportExportActions::chooseImportSource(ImportContinuation continuation)
{
    if (!canImportExportTags() || !controller_.window())
        return;
    // Taken before the dialog opens and copied into its callback, so the import goes to the files
    // that were selected when the command ran.
    const auto editors = controller_.metadataFileList()->selectedEditors();
    if (editors.isEmpty())
        return;
    QStringList patterns;
    for (const halvex::MediaType& type : halvex::ImportTagValuesTask::supportedSourceTypes()) {
        // Both cases are listed because name filters can be case-sensitive: an extension "jpg"
        // gives "*.jpg" and "*.JPG".
        for (const QString& extension : type.extensions())
            patterns << QStringLiteral("*.") + extension.toLower() << QStringLiteral("*.") + extension.toUpper();
    }
    patterns.sort();
    // Two media types may share an extension, and an extension of digits alone is the same in both
    // cases; each pattern is kept once.
    patterns.removeDuplicates();
    QFileDialog* panel = makePanel(QStringLiteral("ImportPanelImportButtonTitle"));
    FileDialogFolder::follow(panel, Settings::tagSourceLastFolder());
    panel->setFileMode(QFileDialog::ExistingFile);
    // Qt reads the patterns from the parentheses at the end, separated by spaces, as in "Media
    // (*.jpg *.png)".
    panel->setNameFilter(localizedString(QStringLiteral("OpenPanelMediaFilesFilter")) + QStringLiteral(" (")
                         + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    showPanel(panel, [editors, continuation = std::move(continuation)](const QUrl& url) {
        halvex::ImportTagValuesTask::Settings settings(editors);
        settings.source = halvex::TagStorageSource(url);
        continuation(std::move(settings));
    });
}

// Needs no actions object, only a guarded pointer to the controller. If the window's controller is
// gone by the time the dialogs are done, the import is still queued and only the alert is dropped.
void EditorImportExportActions::addImportTask(QPointer<EditorWindowController> controller,
                                              const halvex::ImportTagValuesTask::Settings& settings)
{
    // The alert is hooked up before the task is queued, so the task cannot finish before anyone
    // listens for its messages.
    auto task = std::make_shared<halvex::ImportTagValuesTask>(settings);
    // A source that is no media file, or a damaged one, is told over the window, not only in
    // the task list.
    if (controller)
        EditorTaskReports::tellMessagesWhenDone(controller.data(), task);
    addTask(task);
}

void EditorImportExportActions::importTagsWithFastOptions()
{
    QPointer<EditorWindowController> controller(&controller_);
    chooseImportSource([controller](halvex::ImportTagValuesTask::Settings settings) { addImportTask(controller, settings); });
}

// Two dialogs in a row: the source file, then the tags. What is picked in the second is left out
// of the import, not brought in.
void EditorImportExportActions::importTagsWithTagOptions()
{
    QPointer<QWidget> window = controller_.window();
    QPointer<EditorWindowController> controller(&controller_);
    chooseImportSource([window, controller](halvex::ImportTagValuesTask::Settings settings) {
        // The window may have closed while the file dialog was up, and the picker needs one to sit
        // on.
        if (!window)
            return;
        auto* picker = new TagNamesPickerWindowController;
        // The last choice is offered again. A stored name that no longer has a tag item cannot be
        // shown, and it drops out of the stored choice when the new one is saved below.
        picker->selectTagItems(knownTagItems(brisa::UserDefaults::standard().value(Settings::tagsImportChosenNames())));
        picker->setInstructions(localizedString(QStringLiteral("SelectSeveralExcludedTagNamesPickerTitle")));
        // No tag chosen leaves none out: the whole file is imported.
        picker->setAllowsEmptyChoice(true);
        // The settings are held by copy and the lambda is mutable so that the excluded names can
        // be added to that copy before it goes to the task.
        TagPickerSheet::presentOnce(window, picker, [picker, settings, controller]() mutable {
            const QList<ostrak::TagName> names = tagNames(picker->selectedTagItems());
            brisa::UserDefaults::standard().set(Settings::tagsImportChosenNames(), names);
            settings.excludedNames = QSet<ostrak::TagName>(names.cbegin(), names.cend());
            addImportTask(controller, settings);
        });
    });
}

// The same two steps as the import with tag options, but whole streams are left out. Streams go to
// the picker and the defaults as they are, under their own key, with no lookup of items.
void EditorImportExportActions::importTagsWithStreamOptions()
{
    QPointer<QWidget> window = controller_.window();
    QPointer<EditorWindowController> controller(&controller_);
    chooseImportSource([window, controller](halvex::ImportTagValuesTask::Settings settings) {
        if (!window)
            return;
        auto* picker = new TagStreamsPickerWindowController;
        picker->selectTagStreams(brisa::UserDefaults::standard().value(Settings::tagsImportChosenStreams()));
        picker->setInstructions(localizedString(QStringLiteral("SelectSeveralExcludedTagStreamsPickerTitle")));
        picker->setAllowsEmptyChoice(true);
        TagPickerSheet::presentOnce(window, picker, [picker, settings, controller]() mutable {
            const QList<ostrak::TagStream> streams = picker->selectedTagStreams();
            brisa::UserDefaults::standard().set(Settings::tagsImportChosenStreams(), streams);
            settings.excludedStreams = QSet<ostrak::TagStream>(streams.cbegin(), streams.cend());
            addImportTask(controller, settings);
        });
    });
}

// Names without a tag item are dropped, so the result can be shorter than `names`, or empty; the
// order is kept.
QList<ostrak::TagItem> EditorImportExportActions::knownTagItems(const QList<ostrak::TagName>& names)
{
    QList<ostrak::TagItem> items;
    for (const ostrak::TagName& name : names) {
        if (const auto item = name.item())
            items << *item;
    }
    return items;
}

QList<ostrak::TagName> EditorImportExportActions::tagNames(const QList<ostrak::TagItem>& items)
{
    QList<ostrak::TagName> names;
    for (const ostrak::TagItem& item : items)
        names << item.tagName();
    return names;
}

// --- Sidecars

bool EditorImportExportActions::isOwnSidecar(const halvex::TagEditor& editor, const QString& extension)
{
    if (editor.isFolder())
        return false;
    halvex::SyncSidecarFilesTask::Settings settings;
    settings.extension = extension;
    const QString path = editor.source().url().toLocalFile();
    // Both sides are made absolute first, so a relative and a full spelling of the same path
    // compare equal. Neither file has to exist for this.
    return QFileInfo(halvex::SyncSidecarFilesTask::sidecarPath(path, settings)).absoluteFilePath()
           == QFileInfo(path).absoluteFilePath();
}

// False only when it is certain that there is nothing to import: a folder, a file that is its own
// sidecar, or a sidecar the lookout knows to be missing. A doubt counts as true.
bool EditorImportExportActions::mayHaveSidecar(const halvex::TagEditor& editor, const QString& extension)
{
    if (editor.isFolder() || isOwnSidecar(editor, extension))
        return false;
    if (!sidecars_)
        return true;
    halvex::SyncSidecarFilesTask::Settings settings;
    settings.extension = extension;
    const QString sidecar = halvex::SyncSidecarFilesTask::sidecarPath(editor.source().url().toLocalFile(), settings);
    // No answer yet counts as a sidecar. The command then stays on rather than being refused for a
    // file that may have one.
    return sidecars_->exists(sidecar).value_or(true);
}

// Gives the text for an import that is off, or an empty string when there is nothing to explain:
// tags cannot be imported anyway, the selection is large, or at least one file may have a sidecar.
QString EditorImportExportActions::noSidecarReason(const QString& extension)
{
    if (!canImportExportTags())
        return {};
    const auto editors = controller_.metadataFileList()->selectedEditors();
    // This runs whenever the command's state is asked for, so a large selection is not searched
    // file by file. The import stays on, and syncSidecarsBeside() sorts out the files without a
    // sidecar when it runs.
    if (editors.size() >= EditorWindowController::largeSelectionCount)
        return {};
    for (const auto& editor : editors) {
        if (editor && mayHaveSidecar(*editor, extension))
            return {};
    }
    // With xmp, a selection of a.xmp and b.xmp is told that the files are sidecars themselves;
    // a.xmp with a b.jpg that has none gets the general message, which takes the extension in
    // capitals and as it is.
    const bool ownSidecars = std::all_of(editors.begin(), editors.end(), [&extension](const auto& editor) {
        return editor && isOwnSidecar(*editor, extension);
    });
    return ownSidecars ? localizedString(QStringLiteral("CommandOffFileIsOwnSidecar"), {extension.toUpper()})
                       : localizedString(QStringLiteral("CommandOffNoSidecar"), {extension.toUpper(), extension});
}

// The counterpart for exports. The lookout is not asked, because an export does not need the
// sidecar to exist; one ordinary file in the selection is enough for an empty reason.
QString EditorImportExportActions::noSidecarBesideReason(const QString& extension) const
{
    if (!canImportExportTags())
        return {};
    const auto editors = controller_.metadataFileList()->selectedEditors();
    bool files = false;
    for (const auto& editor : editors) {
        if (!editor)
            continue;
        if (!editor->isFolder() && !isOwnSidecar(*editor, extension))
            return {};
        // Past the return above, a row that is no folder is its own sidecar. So a folder with
        // a.xmp gets the own-sidecar text for xmp, and folders alone get the folder text.
        files = files || !editor->isFolder();
    }
    return files ? localizedString(QStringLiteral("CommandOffFileIsOwnSidecar"), {extension.toUpper()})
                 : localizedString(QStringLiteral("CommandOffSidecarOfFolderRow"));
}

// Writes into a folder the user picks, through ExportTagValuesTask and not the sidecar sync task,
// so the edition settings read by sidecarSettings() play no part here.
void EditorImportExportActions::exportTagsToFolder(const QString& extension)
{
    if (!canImportExportTags() || !controller_.window())
        return;
    const auto editors = controller_.metadataFileList()->selectedEditors();
    if (editors.isEmpty())
        return;
    QFileDialog* panel = FileDialogSheet::makeFolderPanel(controller_.window(), panelObjectName, QStringLiteral("ExportPanelExportButtonTitle"));
    FileDialogFolder::follow(panel, Settings::sidecarsLastFolder());
    showPanel(panel, [editors, extension](const QUrl& url) {
        addTask(std::make_shared<halvex::ExportTagValuesTask>(
            halvex::ExportTagValuesTask::Settings{editors, url, extension, nullptr}));
    });
}

// Finds the deepest folder that holds all the files. Nothing comes back for an empty list, or when
// the paths share no leading part, as with two Windows drives.
std::optional<QString> EditorImportExportActions::commonFolder(const QList<std::shared_ptr<halvex::TagEditor>>& editors)
{
    std::optional<QStringList> common;
    for (const auto& editor : editors) {
        const QString path = QDir::cleanPath(editor->source().url().toLocalFile());
        // The file system says what is a folder: "Trip.2023" may be one, "README" a file.
        const QString folder = QFileInfo(path).isDir() ? path : QFileInfo(path).absolutePath();
        // Whole parts are compared, not characters: /a/b/x.jpg and /a/bc/y.jpg give ["", "a", "b"]
        // and ["", "a", "bc"], so the shared folder is /a and not /a/b.
        const QStringList parts = folder.split(QLatin1Char('/'));
        if (!common) {
            common = parts;
            continue;
        }
        qsizetype shared = 0;
        while (shared < common->size() && shared < parts.size() && common->at(shared) == parts.at(shared))
            ++shared;
        *common = common->mid(0, shared);
    }
    if (!common || common->isEmpty())
        return std::nullopt;
    const QString folder = common->join(QLatin1Char('/'));
    // Absolute Unix paths with only the root in common leave one empty part, which joins to an
    // empty string; that stands for "/".
    return folder.isEmpty() ? QStringLiteral("/") : folder;
}

// Both directions share this path: find the common folder, sort out the files an import cannot
// serve, then queue at once or after the user has confirmed the folder.
void EditorImportExportActions::syncSidecarsBeside(const QString& extension, bool exports)
{
    if (!canImportExportTags() || !controller_.window())
        return;
    const auto selected = controller_.metadataFileList()->selectedEditors();
    if (selected.isEmpty())
        return;
    const std::optional<QString> folder = commonFolder(selected);
    if (!folder)
        return;
    // An import leaves each file without a sidecar beside it (a folder row has none of its own),
    // and names it over the window.
    QList<std::shared_ptr<halvex::TagEditor>> editors;
    QList<halvex::TaskMessage> left;
    for (const auto& editor : selected) {
        // An export keeps every selected row. An import keeps a row whose sidecar exists or is not
        // yet known, and turns the others into warnings that name the sidecar file looked for.
        if (exports || mayHaveSidecar(*editor, extension)) {
            editors << editor;
            continue;
        }
        halvex::SyncSidecarFilesTask::Settings beside;
        beside.extension = extension;
        const QString path = editor->source().url().toLocalFile();
        left << halvex::TaskMessage::warning(path, QStringLiteral("SidecarNoneBesideWarning"),
                                             {editor->fileName(), extension.toUpper(),
                                              QFileInfo(halvex::SyncSidecarFilesTask::sidecarPath(path, beside)).fileName()});
    }
    // Everything is captured by value because this may run long after the method has returned,
    // when the folder dialog is accepted. The left files travel with the task, which is queued
    // even if no editor remained. Only an import puts its messages over the window.
    const auto queue = [editors, left, extension, exports, host = QPointer<EditorWindowController>(&controller_)] {
        halvex::SyncSidecarFilesTask::Settings settings = sidecarSettings(editors);
        settings.exports = exports;
        settings.extension = extension;
        settings.leftFiles = left;
        auto task = std::make_shared<halvex::SyncSidecarFilesTask>(settings);
        if (host && !exports)
            EditorTaskReports::tellMessagesWhenDone(host, task);
        addTask(task);
    };
    // Sidecars are made beside the files: a folder the user may not change needs their word
    // before anything is tried there.
    // A folder left with no write bit was made read-only on purpose, whoever asks.
    const QFileInfo info(*folder);
    constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // isWritable() alone is not enough: for root it can be true on a folder with mode 0555, whose
    // write bits are all clear (0555 & 0222 = 0). Such a folder goes to the dialog as well.
    if (info.isDir() && info.isWritable() && (info.permissions() & writeBits)) {
        queue();
        return;
    }
    QFileDialog* panel = FileDialogSheet::makeFolderPanel(controller_.window(), panelObjectName, QStringLiteral("SidecarPanelAuthorizeButtonTitle"));
    panel->setDirectory(*folder);
    showPanel(panel, [queue, folder = *folder](const QUrl& url) {
        // The dialog is there to confirm this one folder, not to choose another, since the
        // sidecars stay beside their files. Both paths are cleaned so that "/a/" matches "/a"; for
        // any other folder it beeps and queues nothing.
        if (QDir::cleanPath(url.toLocalFile()) == QDir::cleanPath(folder))
            queue();
        else
            QApplication::beep();
    });
}

// Reads sidecars from a folder the user picks instead of from beside the files. Extension and
// direction are left at the task's defaults, and the remembered folder is the one
// exportTagsToFolder() uses.
void EditorImportExportActions::importCopies()
{
    if (!canImportExportTags() || !controller_.window())
        return;
    const auto editors = controller_.metadataFileList()->selectedEditors();
    if (editors.isEmpty())
        return;
    QFileDialog* panel = FileDialogSheet::makeFolderPanel(controller_.window(), panelObjectName, QStringLiteral("SidecarPanelChooseButtonTitle"));
    FileDialogFolder::follow(panel, Settings::sidecarsLastFolder());
    showPanel(panel, [editors](const QUrl& url) {
        halvex::SyncSidecarFilesTask::Settings settings = sidecarSettings(editors);
        settings.folder = url;
        addTask(std::make_shared<halvex::SyncSidecarFilesTask>(settings));
    });
}

// --- CSV tables

void EditorImportExportActions::importCSVTable()
{
    if (!canImportExportCSVTable() || !controller_.window())
        return;
    const auto editors = allEditors();
    if (editors.isEmpty())
        return;
    QFileDialog* panel = makePanel(QStringLiteral("ImportPanelImportButtonTitle"));
    FileDialogFolder::follow(panel, Settings::csvTableLastFolder());
    panel->setFileMode(QFileDialog::ExistingFile);
    panel->setNameFilter(QStringLiteral("CSV (*.csv *.CSV)"));
    showPanel(panel, [editors, controller = QPointer<EditorWindowController>(&controller_)](const QUrl& url) {
        auto task = std::make_shared<halvex::ImportCSVTableTask>(halvex::ImportCSVTableTask::Settings{editors, url});
        // A cell or a row the table could not bring in is told over the window, as an import
        // from a file tells its own.
        if (controller)
            EditorTaskReports::tellMessagesWhenDone(controller.data(), task);
        addTask(task);
    });
}

// The last step of the three table exports. An empty `items` is a request for the current tag
// set's columns, so a caller that has no columns to offer must stop before this.
void EditorImportExportActions::chooseCSVDestination(const QList<ostrak::TagItem>& items)
{
    const auto editors = allEditors();
    if (editors.isEmpty() || !controller_.window())
        return;
    QFileDialog* panel = makePanel(QStringLiteral("ExportPanelExportButtonTitle"));
    FileDialogFolder::follow(panel, Settings::csvTableLastFolder());
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setFileMode(QFileDialog::AnyFile);
    panel->setNameFilter(QStringLiteral("CSV (*.csv)"));
    // A name typed without an extension gets this one: "tags" is saved as "tags.csv".
    panel->setDefaultSuffix(QStringLiteral("csv"));
    panel->selectFile(QStringLiteral("table.csv"));
    // With no columns given, the columns are those of the tag set current when the dialog closes.
    showPanel(panel, [editors, items](const QUrl& url) {
        halvex::ExportCSVTableTask::Settings settings(editors);
        settings.tagItems = items;
        if (items.isEmpty()) {
            // Kept in a local so that the set outlives the loop over its entries. Entries that
            // have no tag item give no column.
            const halvex::TagSet chosen = halvex::TagSetManager::shared().chosenTagSet();
            for (const halvex::TagSet::FlatEntry& entry : chosen.entries()) {
                if (const auto item = entry.tagItem())
                    settings.tagItems << *item;
            }
        }
        settings.destination = url;
        addTask(std::make_shared<halvex::ExportCSVTableTask>(settings));
    });
}

// Asks for the columns first, then for the destination. The list is checked for files before the
// picker opens, so nobody chooses columns for a table without rows.
void EditorImportExportActions::exportCSVTableWithOptions()
{
    if (!canImportExportCSVTable() || !controller_.window() || allEditors().isEmpty())
        return;
    auto* picker = new TagNamesPickerWindowController;
    picker->selectTagItems(knownTagItems(brisa::UserDefaults::standard().value(Settings::tagsImportCSVTableNames())));
    picker->setInstructions(localizedString(QStringLiteral("SelectCSVTableTagNamesPickerTitle")));
    QPointer<QWidget> window = controller_.window();
    TagPickerSheet::presentOnce(window, picker, [this, window, picker] {
        const QList<ostrak::TagItem> items = picker->selectedTagItems();
        // Stored as names and turned back into items by knownTagItems() next time. Despite its
        // name, this key holds the columns of the export; importCSVTable() does not read it.
        brisa::UserDefaults::standard().set(Settings::tagsImportCSVTableNames(), tagNames(items));
        // The next step needs this object and its window, so it is taken only while the window
        // still exists; the choice has been saved either way.
        if (window)
            chooseCSVDestination(items);
    });
}

void EditorImportExportActions::exportCSVTableWithAllTags()
{
    // The empty list selects the columns of the tag set that is current when the dialog is
    // accepted, so "all" goes no further than that set.
    if (canImportExportCSVTable())
        chooseCSVDestination({});
}

// Not among the commands built in the constructor; the caller gives the section's names. Those
// without a tag item are left out of the columns, and the check above makes sure that at least one
// remains.
void EditorImportExportActions::exportCSVTableWithSection(const QList<ostrak::TagName>& names)
{
    if (!canExportCSVTableWithSection(names))
        return;
    chooseCSVDestination(knownTagItems(names));
}

} // namespace corvelle
