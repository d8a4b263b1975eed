/*
 * Splits the window's selection into editors that can be geotagged and editors that cannot, then
 * queues an import or export task over the first group and hands it the second as pairs of path
 * and reason. canGeotag is the single test behind this split, behind the refusal texts and, for
 * smaller selections, behind the enabled state. A panel only gathers a path and options; the queue
 * method it calls on acceptance reads the selection at that moment, not the one present when the
 * panel opened. After an import, the completion handler adds a second task that reloads the
 * editors whose files may have changed.
 */
#include "editor/EditorGeotagActions.h"

#include "editor/EditorLocationActions.h"
#include "editor/EditorWindowController.h"
#include "editor/GeotagsSyncViewController.h"
#include "editor/OpenPanel.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/FolderExportGeotagTask.h"
#include "engine/halvex/tasks/FolderImportGeotagTask.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/FileDialogSheet.h"
#include "sectionkit/SelectedFileRules.h"
#include "widgets/FileDialogFolder.h"
#include "widgets/SavePanel.h"
#include "widgets/TextLocalizer.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QUrl>

namespace corvelle {

using halvex::TagEditor;
using Editors = EditorGeotagActions::Editors;

EditorGeotagActions::EditorGeotagActions(EditorWindowController& controller)
    : controller_(controller)
{
}

Editors EditorGeotagActions::selectedEditors() const
{
    // Without a file list the result is empty, so callers treat it as nothing selected.
    const MetadataFileList* list = controller_.metadataFileList();
    return list ? list->selectedEditors() : Editors();
}

Editors EditorGeotagActions::openFileEditors() const
{
    Editors editors;
    if (const MetadataFileList* list = controller_.metadataFileList()) {
        for (const MetadataFilePointer& file : list->files()) {
            // A listed file may have no editor; it is skipped here, before the folder test reads
            // the pointer.
            if (file->editor() && !file->editor()->isFolder())
                editors << file->editor();
        }
    }
    return editors;
}

QString EditorGeotagActions::geotagRefusal(const TagEditor& editor)
{
    if (canGeotag(editor))
        return {};
    const QString kind = QFileInfo(editor.fileName()).suffix().toUpper();
    // Writability is asked first, so a kind that fails both tests is reported as not writable. The
    // kind shown is the upper-cased suffix: "song.mp3" gives "MP3".
    if (!SelectedFileRules::isWritable(editor))
        return localizedString(QStringLiteral("GeotagFileNotWritableReason"), {kind});
    return localizedString(QStringLiteral("GeotagFileHoldsNoPositionReason"), {kind});
}

QString EditorGeotagActions::noGeotagReason() const
{
    // Empty has two meanings here: nothing is selected, or the commands are on. Past this test the
    // selection is not large and no selected editor is eligible, so each one visited below has a
    // refusal to quote.
    if (!controller_.locationActions().hasSelection() || canImportExportGeotags())
        return {};
    QStringList files;
    for (const std::shared_ptr<TagEditor>& editor : selectedEditors()) {
        files << localizedString(QStringLiteral("GeotagFileLeftLine"), {editor->fileName(), geotagRefusal(*editor)});
        // Three files at most are quoted, to keep the sentence short: with five selected, the
        // first three are joined by "; " and the other two are not mentioned.
        if (files.size() == 3)
            break;
    }
    return localizedString(QStringLiteral("CommandOffNoGeotaggableFile"), {files.join(QStringLiteral("; "))});
}

bool EditorGeotagActions::canGeotag(const TagEditor& editor)
{
    // The suffix is lowered before the lookup, so "A.JPG" and "a.jpg" are judged alike. A folder
    // passes whatever it contains; its contents are not looked at here.
    return editor.isFolder()
           || halvex::FolderImportGeotagTask::geotaggableExtensions().contains(QFileInfo(editor.fileName()).suffix().toLower());
}

Editors EditorGeotagActions::geotagEditors(QList<std::pair<QString, QString>>* left) const
{
    Editors eligible;
    for (const std::shared_ptr<TagEditor>& editor : selectedEditors()) {
        if (canGeotag(*editor))
            eligible << editor;
        else if (left)
            left->append({editor->source().url().toLocalFile(), geotagRefusal(*editor)});
    }
    return eligible;
}

bool EditorGeotagActions::canImportExportGeotags() const
{
    const EditorLocationActions& location = controller_.locationActions();
    // A large selection turns the commands on without walking its editors. It may still hold none
    // that can be geotagged, which is why both queue methods test for an empty list again.
    return location.hasSelection() && (location.isLargeSelection() || !geotagEditors().isEmpty());
}

void EditorGeotagActions::importGeotags()
{
    // Import is refused in the raw section; exportGeotags has no such condition.
    if (controller_.effectiveSection() == EditorContentSection::raw || !canImportExportGeotags() || !controller_.window())
        return;
    QStringList patterns;
    // Name filters can be case-sensitive, so each type is given in both forms: "gpx" adds "*.gpx"
    // and "*.GPX".
    for (const QString& type : halvex::FolderImportGeotagTask::supportedGeotagTypes())
        patterns << QStringLiteral("*.") + type << QStringLiteral("*.") + type.toUpper();
    patterns.sort();
    auto* dialog = new OpenPanel(controller_.window());
    FileDialogFolder::follow(dialog, Settings::geotagTrackLastFolder());
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilter(localizedString(QStringLiteral("GeotagTrackFilesFilter")) + QStringLiteral(" (")
                          + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    dialog->setLabelText(QFileDialog::Accept, localizedString(QStringLiteral("ImportPanelImportButtonTitle")));
    auto* fields = new GeotagsSyncViewController(dialog);
    // rowCount() is the index just past the last row, so the offset fields go below the dialog's
    // own widgets and span all its columns.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addWidget(fields, grid->rowCount(), 0, 1, grid->columnCount());
    // A zone typed that cannot be read keeps the panel open: no other zone is taken for it.
    dialog->setAcceptCheck([fields] { return !fields->offsetProblem(); });
    // The accept check depends on text the file panel does not watch itself, so a change in any of
    // the three fields has to update the button.
    for (QLineEdit* field : {fields->hhTextField(), fields->mmTextField(), fields->ssTextField()})
        QObject::connect(field, &QLineEdit::textChanged, dialog, &OpenPanel::updateAcceptButton);
    // The controller may be destroyed while the panel is open; the guarded pointer then reads null
    // and the choice is dropped.
    QPointer<EditorWindowController> weakController(&controller_);
    FileDialogSheet::present(controller_.window(), dialog, [weakController, fields](const QUrl& url) {
        // The offset must be readable as seconds, but it is the text form that goes to the task.
        if (weakController && fields->offsetSeconds())
            weakController->locationActions().geotags().queueGeotagImport(url.toLocalFile(), fields->timeOffsetText());
    });
}

std::shared_ptr<halvex::AbstractTask> EditorGeotagActions::queueGeotagImport(const QString& trackPath, const QString& offsetText)
{
    QList<std::pair<QString, QString>> left;
    // One pass yields both lists, so each selected file is either worked on or listed in `left`
    // with its reason.
    const Editors editors = geotagEditors(&left);
    if (editors.isEmpty())
        return nullptr;
    const brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    halvex::FolderImportGeotagTask::Settings settings;
    settings.editors = editors;
    settings.leftFiles = left;
    // Written as a save writes.
    settings.updateFileModifyDate =
        defaults.value(Settings::editionFileModifyDateUpdate()) == FileModifyDateUpdateUserChoice::updateWithEachSave;
    settings.fixInvalidOffsets =
        defaults.value(Settings::editionUserChoiceCorrections()) == CorrectionsEditionUserChoice::fixInvalidOffsets;
    settings.trackLogPath = trackPath;
    settings.timeOffsetText = offsetText;
    settings.errorsIgnored = brisa::UserDefaults::standard().value(Settings::editionUserChoiceErrorsBehavior())
                             == ErrorsBehaviorEditionUserChoice::ignore;
    // The task needs these to tell which open editors belong to files it wrote, such as those
    // inside a selected folder; the completion handler gets them back from writtenOpenEditors().
    settings.openFileEditors = openFileEditors();
    auto task = std::make_shared<halvex::FolderImportGeotagTask>(settings);
    // The files were written at once: their editors read them again, and so do those of a
    // selected folder's files open on their own.
    std::weak_ptr<halvex::FolderImportGeotagTask> weakTask = task;
    // The handler is stored in the task it asks, so holding the task strongly would form a cycle
    // and keep it alive. It is set before the task is added, so that it is in place when the task
    // ends.
    task->setCompletionHandler([editors, weakTask] {
        Editors reread = editors;
        if (const auto done = weakTask.lock()) {
            for (const std::shared_ptr<TagEditor>& editor : done->writtenOpenEditors()) {
                // A file can be both selected and open; it is reloaded once.
                if (!reread.contains(editor))
                    reread << editor;
            }
        }
        // Sources and editors to reload are built from the same list, one source for each editor
        // in the same order.
        QList<halvex::TagStorageSource> sources;
        for (const std::shared_ptr<TagEditor>& editor : reread)
            sources << editor->source();
        halvex::ImportTagEditorsTask::Settings reload(sources);
        reload.editorsToReload = reread;
        halvex::TaskManager::shared().add(std::make_shared<halvex::ImportTagEditorsTask>(reload));
    });
    halvex::TaskManager::shared().add(task);
    return task;
}

void EditorGeotagActions::exportGeotags(bool kml)
{
    if (!canImportExportGeotags() || !controller_.window())
        return;
    const QString suffix = kml ? QStringLiteral("kml") : QStringLiteral("gpx");
    // The file written is named as its kind, whatever suffix is typed.
    auto* dialog = new SavePanel(controller_.window());
    // Uses the same remembered folder as the import panel.
    FileDialogFolder::follow(dialog, Settings::geotagTrackLastFolder());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // For KML this makes "KML (*.kml)": the first placeholder takes the upper-case form, the
    // second the plain suffix.
    dialog->setNameFilter(QStringLiteral("%1 (*.%2)").arg(suffix.toUpper(), suffix));
    dialog->setDefaultSuffix(suffix);
    dialog->selectFile(QStringLiteral("geotags.") + suffix);
    dialog->setLabelText(QFileDialog::Accept, localizedString(QStringLiteral("ExportPanelExportButtonTitle")));
    QPointer<EditorWindowController> weakController(&controller_);
    FileDialogSheet::present(controller_.window(), dialog, [weakController, kml](const QUrl& url) {
        if (weakController)
            weakController->locationActions().geotags().queueGeotagExport(url.toLocalFile(), kml);
    });
}

std::shared_ptr<halvex::AbstractTask> EditorGeotagActions::queueGeotagExport(const QString& destination, bool kml)
{
    QList<std::pair<QString, QString>> left;
    const Editors editors = geotagEditors(&left);
    // No eligible editor means no task is queued, and the caller gets null.
    if (editors.isEmpty())
        return nullptr;
    // Every folder into one file: one task over them all.
    halvex::FolderExportGeotagTask::Settings settings;
    settings.editors = editors;
    settings.leftFiles = left;
    settings.destinationPath = destination;
    settings.kml = kml;
    settings.openFileEditors = openFileEditors();
    settings.errorsIgnored = brisa::UserDefaults::standard().value(Settings::editionUserChoiceErrorsBehavior())
                             == ErrorsBehaviorEditionUserChoice::ignore;
    // No completion handler is set: unlike the import, the export is not followed by a reload of
    // editors.
    auto task = std::make_shared<halvex::FolderExportGeotagTask>(settings);
    halvex::TaskManager::shared().add(task);
    return task;
}

} // namespace corvelle
