/*
 * Turns a list of editors into files to write, then runs a caller-supplied write over each of
 * them. A derived task first hands over the open editors, then passes the result of targetsOf() to
 * writeEach(). Targets carry the editors to refresh, so the second step needs no lookup of its
 * own. Problems found in either step become task messages, and a file refused in the first never
 * reaches the second.
 */
#include "engine/halvex/tasks/ImmediateWriteTask.h"

#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/FolderListing.h"
#include "engine/halvex/tasks/OpenFileEditors.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QFileInfo>
#include <QSet>

#include <atomic>

namespace halvex {

ImmediateWriteTask::ImmediateWriteTask(ostrak::ExifToolPool* pool, bool ignoreErrors)
    : pool_(pool ? pool : &ostrak::ExifToolPool::shared()), ignoreErrors_(ignoreErrors)
{
}

// Call before targetsOf(), which looks up each folder file's own editor in this list as it stands
// then.
void ImmediateWriteTask::setOpenFileEditors(const QList<std::shared_ptr<TagEditor>>& editors)
{
    openFileEditors_ = editors;
}

std::optional<ostrak::TagName> ImmediateWriteTask::contradictedEdit(const TagEditor&) const
{
    return std::nullopt;
}

QList<ImmediateWriteTask::Target> ImmediateWriteTask::targetsOf(const QList<std::shared_ptr<TagEditor>>& editors)
{
    const QString backupFolder = ostrak::ETSettings::shared().backupFolder();
    const OpenFileEditors open(openFileEditors_);
    QList<Target> targets;
    QSet<QString> seen;
    const auto add = [&](const std::shared_ptr<TagEditor>& editor, const QString& path, bool inFolder) {
        const QString canonical = QFileInfo(path).canonicalFilePath();
        // A path that does not resolve gives an empty canonical path; without the first test, a
        // second such file would pass for a duplicate of the first and be dropped unreported.
        if (!canonical.isEmpty() && seen.contains(canonical))
            return;
        // Recorded before the edit check, so a file reached twice is refused with one message, not
        // two.
        seen.insert(canonical);
        const std::shared_ptr<TagEditor> own = inFolder ? open.editorOf(path) : nullptr;
        // An edit staged on the folder counts as much as one staged in the file's own window, so
        // both editors are asked.
        for (const TagEditor* shown : {editor.get(), own.get()}) {
            if (!shown)
                continue;
            if (const std::optional<ostrak::TagName> edited = contradictedEdit(*shown)) {
                addMessage(TaskMessage::error(path, QStringLiteral("ImmediateWriteUnsavedEditError"),
                                              {QFileInfo(path).fileName(), edited->rawValue(), shown->fileName()}));
                return;
            }
        }
        targets.append({editor, path, inFolder, own});
    };
    for (const std::shared_ptr<TagEditor>& editor : editors) {
        if (!editor)
            continue;
        const auto* folder = dynamic_cast<const ETTagEditor*>(editor.get());
        if (!folder) {
            add(editor, editor->source().url().toLocalFile(), false);
            continue;
        }
        const QString root = folder->source().url().toLocalFile();
        if (!QFileInfo(root).isDir()) {
            addMessage(TaskMessage::error(root, QStringLiteral("ImmediateWriteFileMissingError"), {root}));
            continue;
        }
        const FolderListing listing = FolderListing::ofFolderEditor(*folder, backupFolder);
        for (const FolderListing::UnreadableName& name : listing.unreadableNames())
            addMessage(TaskMessage::error(name.lossyPath(), QStringLiteral("ImmediateWriteUnreadableNameError"),
                                          {name.lossyPath(), name.folder, name.escapedName()}));
        // A file of a kind ExifTool only reads takes nothing: it is named, not tried.
        for (const QString& file : listing.unwritableFiles())
            addMessage(FolderListing::unwritableLeftMessage(file));
        // A folder whose files were all named above as unreadable or unwritable is not empty, and
        // gets no second message.
        if (listing.files().isEmpty() && listing.unreadableNames().isEmpty() && listing.unwritableFiles().isEmpty())
            addMessage(TaskMessage::error(root, QStringLiteral("ImmediateWriteFolderHasNoFilesError"), {root}));
        for (const QString& file : listing.files())
            add(editor, file, true);
    }
    return targets;
}

void ImmediateWriteTask::writeEach(const QList<Target>& targets, const Write& write)
{
    const ImmediateFileWriter writer(*pool_, ostrak::ETSettings::shared().backupFolder());
    setTotalCount(int(targets.size()));
    std::atomic<bool> stopped = false;
    // One at a time when a failure must stop the batch: if the second of five files fails, the
    // first stays written and the last three are reported as stopped.
    const int parallelism = ignoreErrors_ ? pool_->maximumProcessCount() : 1;
    forEachItem(int(targets.size()), parallelism, [&](int index) {
        const Target& target = targets[index];
        if (stopped) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("ImmediateWriteStoppedError"), {target.path}));
            return;
        }
        // Each call fills its own list, so parallel writes share none.
        QList<TaskMessage> messages;
        const ImmediateFileWriter::Result result = write(target, writer, messages);
        // A failed reread adds its message but leaves the result as rewritten, so it does not stop
        // the batch.
        if (result == ImmediateFileWriter::Result::rewritten && !target.inFolder)
            writer.reread(target.path, *target.editor, messages);
        else if (result == ImmediateFileWriter::Result::rewritten && target.own)
            writer.reread(target.path, *target.own, messages);
        for (const TaskMessage& message : std::as_const(messages))
            addMessage(message);
        if (result == ImmediateFileWriter::Result::failed && !ignoreErrors_)
            stopped = true;
    });
}

} // namespace halvex
