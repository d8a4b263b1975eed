/*
 * Runs one export or import over a list of editors and gathers a message for each file that could
 * not be handled. For each editor, run() derives the sidecar's path from the file's path, then has
 * SidecarWriter write it or importInto() read, check and stage it. Items may run in parallel: they
 * share one edition for what they stage and one atomic flag for an early stop.
 */
#include "engine/halvex/tasks/SyncSidecarFilesTask.h"

#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/SidecarWriter.h"
#include "engine/halvex/tasks/TagValueStager.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>

namespace halvex {

// pool_ is set from the member settings_, as the parameter has been moved from by then. This needs
// settings_ declared before pool_ in the class.
SyncSidecarFilesTask::SyncSidecarFilesTask(Settings settings)
    : settings_(std::move(settings)), pool_(settings_.pool ? settings_.pool : &ostrak::ExifToolPool::shared())
{
    const QString kind = settings_.extension ? settings_.extension->toUpper() : QString();
    if (settings_.exports)
        setTitle({QStringLiteral("SyncSidecarFilesTaskExportTitle"), {kind}});
    else if (settings_.extension)
        setTitle({QStringLiteral("SyncSidecarFilesTaskImportTitle"), {kind}});
    else
        setTitle({QStringLiteral("SyncSidecarFilesTaskImportCopiesTitle"), {}});
}

QString SyncSidecarFilesTask::sidecarPath(const QString& mediaPath, const Settings& settings)
{
    const QFileInfo media(mediaPath);
    if (!settings.extension) {
        // No folder, or a URL that is not local, gives an empty path, which importInto() reports
        // as a missing sidecar.
        const QString folder = settings.folder ? settings.folder->toLocalFile() : QString();
        return folder.isEmpty() ? QString() : QDir(folder).filePath(media.fileName());
    }
    // Only the last suffix is replaced: "a.b.jpg" with "xmp" gives "a.b.xmp".
    return media.dir().filePath(media.completeBaseName() + QLatin1Char('.') + *settings.extension);
}

std::optional<TaskMessage> SyncSidecarFilesTask::importInto(TagEditor& editor, const QString& sidecar) const
{
    const QString path = editor.source().url().toLocalFile();
    const QFileInfo info(sidecar);
    if (sidecar.isEmpty() || !info.exists())
        return TaskMessage::error(path, QStringLiteral("SidecarMissingError"), {sidecar, path});
    // Canonical paths see through links, but are empty for a file that does not exist, so the
    // existence test has to come before.
    if (QFileInfo(path).canonicalFilePath() == info.canonicalFilePath())
        return TaskMessage::error(path, QStringLiteral("SidecarIsFileError"), {path});
    const ostrak::TagRecordSet records = ostrak::ETTagStorageReader(*pool_).read({sidecar}).front();
    if (const auto damage = TagValueStager::damage(records))
        return TaskMessage::error(path, QStringLiteral("SidecarReadError"), {sidecar, path, *damage});
    // The kind is judged by content, not by name: a JPEG renamed to "photo.xmp" has another
    // FileTypeExtension and is refused, as is a file without that tag. Copies of the file, which
    // come without an extension, skip this.
    if (settings_.extension) {
        const ostrak::TagRecord* type = records.find(QStringLiteral("File"), QStringLiteral("FileTypeExtension"));
        if (!type || type->value.compare(*settings_.extension, Qt::CaseInsensitive) != 0)
            return TaskMessage::error(path, QStringLiteral("SidecarKindError"), {sidecar, path, settings_.extension->toUpper()});
    }
    TagValueStager().stage(editor, TagStorage(TagStorageSource(QUrl::fromLocalFile(sidecar)), records));
    return std::nullopt;
}

void SyncSidecarFilesTask::run()
{
    for (const TaskMessage& message : settings_.leftFiles)
        addMessage(message);
    const SidecarWriter writer(*pool_, ostrak::ETSettings::shared().backupFolder());
    // Every value staged by the run is one edition: one undo step.
    EditionManager::Scope edition;
    // Taken here and joined by each item below, so values staged from parallel items land in the
    // edition just opened.
    const auto recording = EditionManager::currentEdition();
    std::atomic<bool> stopped = false;
    // Stopping at the first failure needs one file at a time: when the third fails, the fourth has
    // not started and returns at the `stopped` test.
    const int parallelism = settings_.ignoreErrors ? pool_->maximumProcessCount() : 1;
    forEachItem(int(settings_.editors.size()), parallelism, [&](int index) {
        EditionManager::Scope join(recording);
        TagEditor& editor = *settings_.editors.at(index);
        if (editor.isFolder() || stopped)
            return;
        const QString path = editor.source().url().toLocalFile();
        const QString sidecar = sidecarPath(path, settings_);
        std::optional<TaskMessage> message;
        // The sidecar is written from what the file holds: edits the window shows and the file
        // does not hold yet would be missing from it.
        if (settings_.exports && editor.hasEdits())
            message = TaskMessage::error(path, QStringLiteral("SidecarUnsavedEditsError"), {editor.fileName()});
        else if (settings_.exports)
            message = settings_.extension ? writer.write(path, sidecar, *settings_.extension, true)
                                          : TaskMessage::error(path, QStringLiteral("SidecarMissingError"), {sidecar, path});
        else
            message = importInto(editor, sidecar);
        // No message means success in both directions; a refused export, such as one with unsaved
        // edits, stops the batch like any other failure.
        if (message) {
            addMessage(*message);
            if (!settings_.ignoreErrors)
                stopped = true;
        }
    });
}

} // namespace halvex
