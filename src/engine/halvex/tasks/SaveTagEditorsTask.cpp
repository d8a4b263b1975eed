#include "engine/halvex/tasks/SaveTagEditorsTask.h"

#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagStorage.h"
#include "engine/halvex/tasks/BackupStore.h"
#include "engine/halvex/tasks/FolderListing.h"
#include "engine/halvex/tasks/FolderNames.h"
#include "engine/halvex/tasks/SaveFileLooks.h"
#include "engine/halvex/tasks/SaveTagEditorsTaskFiles.h"
#include "engine/halvex/tags/WrittenEditCheck.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "engine/ostrak/FileFailure.h"
#include "engine/ostrak/FileSystemWait.h"
#include "engine/ostrak/WriteCopies.h"
#include "engine/ostrak/WriteJournal.h"
#include "engine/ostrak/WriteStop.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>

namespace halvex {

using savefiles::cancelGrace;
using savefiles::discardApart;

namespace {

// What files share a batch by: their folder and the tags they write. Files with the same edits
// are written by one command, files with values of their own by one request, each its own write
// (as are files whose writes differ by the IPTC they hold).
QString batchKey(const QString& folder, const QList<TagEdit>& edits)
{
    QString key = folder;
    for (const TagEdit& edit : edits)
        key += QChar(0) + edit.tagName.rawValue() + QChar(1) + (edit.forced ? u'f' : u'-') + (edit.values ? u'v' : u'x');
    return key;
}

} // namespace

void savefiles::openFirstCopy(FirstCopy& first)
{
    QMutexLocker locker(&first.mutex);
    first.open = true;
    first.made.wakeAll();
}

void savefiles::waitForFirstCopy(FirstCopy& first, const std::function<bool()>& cancelled)
{
    QMutexLocker locker(&first.mutex);
    // Cancelling is asked now and then: the task's flag wakes no one.
    while (!first.open && !cancelled())
        first.made.wait(&first.mutex, QDeadlineTimer(50));
}

void savefiles::discardApart(const BackupStore::Outcome& backup)
{
    if (backup.backupPath.isEmpty())
        return;
    ostrak::FileSystemWait::run([backup] { BackupStore::shared().discard(backup); }, std::chrono::milliseconds::zero());
}

SaveTagEditorsTask::SaveTagEditorsTask(Settings settings)
    : settings_(std::move(settings)), pool_(settings_.pool ? settings_.pool : &ostrak::ExifToolPool::shared())
{
    setTitle({QStringLiteral("SaveTagEditorsTaskTitle"), {}});
}

SaveTagEditorsTask::~SaveTagEditorsTask() = default;

QSet<QString> SaveTagEditorsTask::writtenPaths() const
{
    QMutexLocker locker(&rewritesMutex_);
    return writtenPaths_;
}

void SaveTagEditorsTask::run()
{
    const QString backupFolder = ostrak::ETSettings::shared().backupFolder();

    QList<Target> targets;
    QHash<TagEditor*, QList<TagEdit>> folderEdits;
    QList<std::pair<std::shared_ptr<TagEditor>, QList<TagEdit>>> edited;
    QStringList locals;
    for (const std::shared_ptr<TagEditor>& editor : settings_.editors) {
        QList<TagEdit> edits = editor->edits();
        if (edits.isEmpty())
            continue;
        locals.append(editor->source().url().toLocalFile());
        edited.append({editor, std::move(edits)});
    }
    // Said at once: looking at the files may take a while on a share far away. The files are
    // counted from the first look on; a folder's files once it is listed.
    setDescription({QStringLiteral("SaveTagEditorsTaskDescription"), {qlonglong(locals.size())}});
    setTotalCount(int(locals.size()));

    // Cancelled, the save names each file it leaves unsaved: those it met a problem with by
    // their problem, every other one as cancelled, and none it saved.
    const auto nameUnsaved = qScopeGuard([&] {
        if (!isCancelled())
            return;
        QSet<QString> named;
        for (const TaskMessage& message : messages()) {
            if (message.severity == TaskMessage::Severity::error)
                named.insert(message.filePath);
        }
        QSet<QString> writtenPaths;
        {
            QMutexLocker locker(&rewritesMutex_);
            writtenPaths = writtenPaths_;
        }
        const auto name = [&](const QString& path) {
            if (named.contains(path) || writtenPaths.contains(path))
                return;
            named.insert(path);
            addMessage(TaskMessage::error(path, QStringLiteral("SaveCancelledError"), {path}));
        };
        QSet<const TagEditor*> listed;
        for (const Target& target : std::as_const(targets)) {
            listed.insert(target.editor.get());
            name(target.path);
        }
        for (qsizetype index = 0; index < edited.size(); ++index) {
            if (!listed.contains(edited[index].first.get()))
                name(locals.at(index));
        }
    });
    // A disk or share that does not answer would hold the task, and every task after it, for as
    // long as it hangs: its file is named and keeps its edits, and cancelling ends the wait. The
    // files are looked at on one thread, each answer within the deadline of the one before.
    // A folder is asked for its names once, and each file is found in its listing: on a share far
    // away a look at each file costs a request or more, a listing one for the whole folder.
    // Cancelled or quitting, a listing under way asks the disk nothing more.
    const auto folderNames = std::make_shared<FolderNames>([cancelled = cancelFlag()] {
        return cancelled->load() || ostrak::WriteStop::isStopped();
    });
    folderNames_ = folderNames;
    const SaveFileLooks::Answered present = SaveFileLooks::lookAtEach(
        locals.size(), [locals, folderNames](qsizetype index) { (void)folderNames->look(locals.at(index)); },
        [this] { return isCancelled(); });
    for (qsizetype index = 0; index < edited.size(); ++index) {
        const std::shared_ptr<TagEditor>& editor = edited[index].first;
        const QList<TagEdit>& edits = edited[index].second;
        if (!present.answered[size_t(index)]) {
            // The file waited on when the user cancelled is named as cancelled.
            if (index >= present.cancelledAt)
                return;
            const QString& local = locals.at(index);
            addMessage(TaskMessage::error(local, QStringLiteral("SaveFileError"),
                                          {local, ostrak::FileFailure::notAnsweringReason().toVariant()}));
            continue;
        }
        if (const auto* folder = dynamic_cast<const ETTagEditor*>(editor.get())) {
            // A folder that is gone holds no file to write: its edits stay. Listing a large
            // folder on a share far away takes as long as the share takes, unless cancelled.
            const QString root = folder->source().url().toLocalFile();
            const auto folderEditor = std::static_pointer_cast<const ETTagEditor>(editor);
            const auto found = ostrak::FileSystemWait::result<std::optional<FolderListing>>(
                [root, folderEditor, backupFolder]() -> std::optional<FolderListing> {
                    if (!QFileInfo(root).isDir())
                        return std::nullopt;
                    return FolderListing::ofFolderEditor(*folderEditor, backupFolder);
                },
                std::nullopt, [this] { return isCancelled(); });
            if (!found)
                return;
            if (!*found) {
                addMessage(TaskMessage::error(root, QStringLiteral("SaveFileMissingError"), {root}));
                continue;
            }
            const FolderListing& listing = **found;
            // A file whose name cannot be carried is not written: the folder keeps its edits.
            for (const FolderListing::UnreadableName& name : listing.unreadableNames())
                addMessage(TaskMessage::error(name.lossyPath(), QStringLiteral("SaveUnreadableNameError"),
                                              {name.lossyPath(), name.folder, name.escapedName()}));
            // Files of a kind ExifTool only reads were named as the edits were staged, and are
            // left. When they are all there is, no save could ever write the edits: they go,
            // each file named again.
            if (listing.files().isEmpty() && listing.unreadableNames().isEmpty() && !listing.unwritableFiles().isEmpty()) {
                for (const QString& file : listing.unwritableFiles())
                    addMessage(FolderListing::unwritableLeftMessage(file));
                folderEdits.insert(editor.get(), edits);
                continue;
            }
            // Saving nothing is no success: the edits stay, and the user learns why.
            if (listing.files().isEmpty()) {
                if (listing.unreadableNames().isEmpty())
                    addMessage(TaskMessage::error(root, QStringLiteral("SaveFolderHasNoFilesError"), {root}));
                continue;
            }
            if (listing.unreadableNames().isEmpty())
                folderEdits.insert(editor.get(), edits);
            for (const QString& file : listing.files())
                targets.append({editor, file, edits, true, std::nullopt});
        } else {
            targets.append({editor, editor->source().url().toLocalFile(), edits, false, editor->storage().fileIdentity()});
        }
    }

    // The file editors that a folder's write may leave expecting another file.
    const bool writesFolders = std::any_of(targets.begin(), targets.end(), [](const Target& target) { return target.inFolder; });
    if (writesFolders) {
        QMutexLocker locker(&rewritesMutex_);
        QSet<const TagEditor*> known;
        for (const auto* editors : {&settings_.editors, &settings_.openFileEditors}) {
            for (const std::shared_ptr<TagEditor>& editor : *editors) {
                if (!editor || editor->isFolder() || known.contains(editor.get()))
                    continue;
                known.insert(editor.get());
                const QString canonical = QFileInfo(editor->source().url().toLocalFile()).canonicalFilePath();
                if (!canonical.isEmpty())
                    fileEditors_[canonical].append(editor);
            }
        }
    }

    // What killed saves left beside the files is cleared before any file is written.
    QSet<QString> folders;
    for (const Target& target : std::as_const(targets))
        folders.insert(QFileInfo(target.path).absolutePath());
    for (const QString& folder : std::as_const(folders)) {
        if (isCancelled())
            return;
        ostrak::FileSystemWait::run(
            [folder, folderNames] {
                // Copies an earlier save could not remove there are told of once they are gone.
                ostrak::WriteJournal::shared().clearLeftCopies(folder);
                // The folder's listing, kept from the look at its files, tells what may be left
                // there: the folder is not listed again, and nothing is asked of it when nothing is.
                if (const std::optional<QStringList> names = folderNames->listedNames(folder))
                    ostrak::WriteCopies::removeLeftovers(folder, *names);
                else
                    ostrak::WriteCopies::removeLeftovers(folder);
            },
            ostrak::FileSystemWait::deadline(), [this] { return isCancelled(); });
    }
    setDescription({QStringLiteral("SaveTagEditorsTaskDescription"), {qlonglong(targets.size())}});
    setTotalCount(int(targets.size()));

    // Listed until the save ends: a run that ends first tells the next which files kept their
    // old values, and which edits were being saved.
    {
        QList<ostrak::WriteJournal::SavedFile> journalled;
        for (const Target& target : std::as_const(targets)) {
            ostrak::WriteJournal::SavedFile file{target.path, {}};
            for (const TagEdit& edit : target.edits)
                file.edits.append(ostrak::WriteJournal::editOf(edit.tagName.rawValue(), edit.values));
            journalled.append(std::move(file));
        }
        journalSave_ = ostrak::WriteJournal::shared().beginSave(journalled);
    }
    const auto unlisted = qScopeGuard([this] { ostrak::WriteJournal::shared().endSave(journalSave_); });

    // The folders' listings tell each name with links resolved; a link is looked at on its own,
    // slow on a share far away: a file whose disk does not answer is not written.
    QStringList targetPaths;
    for (const Target& target : std::as_const(targets))
        targetPaths.append(target.path);
    const auto resolved = std::make_shared<QStringList>(targetPaths.size());
    const SaveFileLooks::Answered named = SaveFileLooks::lookAtEach(
        targetPaths.size(), [targetPaths, resolved, folderNames](qsizetype index) {
            (*resolved)[index] = folderNames->look(targetPaths.at(index)).canonicalPath;
        },
        [this] { return isCancelled(); });
    if (isCancelled())
        return;
    // Files are saved in parallel, but one file is never written by two processes at once,
    // though a folder editor and the file's own editor may both be saved.
    QHash<QString, std::shared_ptr<QMutex>> fileLocks;
    QHash<QString, int> targetsOfFile;
    QList<QMutex*> targetLocks;
    QStringList canonicalPaths;
    for (qsizetype index = 0; index < targets.size(); ++index) {
        // Only the looks that ended are taken: one given up on may still end later.
        const QString canonical = named.answered[size_t(index)] ? resolved->at(index) : QString();
        std::shared_ptr<QMutex>& lock = fileLocks[canonical];
        if (!lock)
            lock = std::make_shared<QMutex>();
        targetLocks.append(lock.get());
        canonicalPaths.append(canonical);
        ++targetsOfFile[canonical];
    }

    std::atomic<bool> stopped = false;
    QMutex foldersMutex;
    QHash<TagEditor*, int> folderFilesSaved;
    // The files written, each once though two targets wrote it: what the save's end tells.
    QSet<QString> filesSaved;
    const auto saved = [&](const Target& target) {
        QMutexLocker locker(&foldersMutex);
        filesSaved.insert(target.path);
        if (target.inFolder)
            ++folderFilesSaved[target.editor.get()];
    };

    // Files of one folder that write the same tags are written several at a time by one request
    // (by one command where their values are the same too), and read again together: each
    // request costs ExifTool and this process much more than one more file in a request. A batch
    // takes at most its share of the files still to come, so that every process gets work in a
    // small save and the last batches are small, none keeping one process busy long after the
    // others are done; and about as many bytes as a write goes through in seconds, so that a
    // large file goes alone (a file whose size is not known counts as large). A file that two
    // targets write goes alone, and is read again at once, so that each target's edits are
    // looked for in the file as it wrote it; so does every file of a save that stops at the
    // first failed file. The first file goes alone too: each file of a batch is looked at
    // and backed up before the batch's write starts, which on a share far away takes seconds a
    // file, and the save is to start writing after one file's look, not a batch's.
    const int processes = pool_->maximumProcessCount();
    constexpr qsizetype mostBatchFiles = 32;
    constexpr qint64 mostBatchBytes = qint64(32) << 20;
    constexpr qint64 unknownSizeBytes = mostBatchBytes / 8;
    QList<QList<int>> batches;
    {
        // The batch each folder and edits are filling: its place, how many files it takes and
        // the bytes it holds.
        struct Filling {
            qsizetype batch = 0;
            qsizetype limit = 1;
            qint64 bytes = 0;
        };
        QHash<QString, Filling> filling;
        for (int index = 0; index < int(targets.size()); ++index) {
            const qsizetype share = std::clamp<qsizetype>((targets.size() - index) / (2 * processes), 1, mostBatchFiles);
            if (index == 0 || share == 1 || !settings_.ignoreErrors || !named.answered[size_t(index)]
                || targetsOfFile.value(canonicalPaths[index]) > 1) {
                batches.append(QList<int>{index});
                continue;
            }
            const std::optional<ostrak::FileIdentity>& identity = targets[index].identity;
            const qint64 bytes = identity ? std::max<qint64>(identity->size, 0) : unknownSizeBytes;
            const QString key = batchKey(QFileInfo(canonicalPaths[index]).absolutePath(), targets[index].edits);
            const auto batch = filling.find(key);
            if (batch != filling.end() && batches[batch->batch].size() < batch->limit && batch->bytes + bytes <= mostBatchBytes) {
                batches[batch->batch].append(index);
                batch->bytes += bytes;
            } else {
                filling.insert(key, Filling{batches.size(), share, bytes});
                batches.append(QList<int>{index});
            }
        }
    }
    const auto saveTogether = [&](const QList<int>& batch) {
        QList<const Target*> batchTargets;
        QStringList batchCanonicals;
        for (const int index : batch) {
            batchTargets.append(&targets[index]);
            batchCanonicals.append(canonicalPaths[index]);
        }
        QList<Prepared> prepared;
        for (std::optional<Prepared>& file : prepareEach(batchTargets, backupFolder, batchCanonicals)) {
            if (file)
                prepared.append(std::move(*file));
        }
        if (isCancelled()) {
            for (const Prepared& file : std::as_const(prepared))
                discardApart(file.backup);
            return;
        }
        if (prepared.isEmpty())
            return;
        const QList<std::optional<Written>> written = writeTogether(prepared);
        QList<std::pair<Target, Written>> files;
        QList<const Target*> writtenTargets;
        for (qsizetype i = 0; i < prepared.size(); ++i) {
            if (written[i]) {
                files.append({*prepared[i].target, *written[i]});
                writtenTargets.append(prepared[i].target);
            }
        }
        if (files.isEmpty())
            return;
        const std::optional<QList<bool>> landed = finishWritten(files);
        for (qsizetype i = 0; landed && i < files.size(); ++i) {
            if (landed->at(i))
                saved(*writtenTargets[i]);
        }
    };

    // Stopping at the first failed file saves in order, one file at a time, so that exactly the
    // files before it are saved. Going on after errors keeps about twice as many batches in hand
    // as processes: while a file is backed up, synced and renamed, or its tags parsed, another
    // batch's request keeps its process busy. This process's own part of the save takes about a
    // core in eight, so one batch fewer for every four processes: with more work at once than
    // cores, each process is stopped and moved more often, and each file costs more CPU.
    const int parallelism = settings_.ignoreErrors ? 2 * processes - processes / 4 : 1;
    // The first file's write begins before the other files of its folder are looked at and
    // backed up: a share far away that answers a few requests at a time would otherwise answer
    // theirs before its own, and the save would make its first copy only once many of them were
    // done. They go on once its copy is made beside it, or once it is done with, whatever became
    // of it; files of other folders do not wait for it.
    firstCopy_ = std::make_shared<savefiles::FirstCopy>();
    firstTarget_ = batches.isEmpty() ? nullptr : &targets[batches.front().front()];
    const QString firstFolder = firstTarget_ ? QFileInfo(firstTarget_->path).absolutePath() : QString();
    const auto clearFirst = qScopeGuard([this] { firstTarget_ = nullptr; });
    forEachItem(int(batches.size()), parallelism, [&](int batchIndex) {
        const QList<int>& batch = batches[batchIndex];
        const auto firstDone = qScopeGuard([&] {
            if (batchIndex == 0)
                savefiles::openFirstCopy(*firstCopy_);
        });
        if (batchIndex > 0 && parallelism > 1 && QFileInfo(targets[batch.front()].path).absolutePath() == firstFolder) {
            savefiles::waitForFirstCopy(*firstCopy_, [this] { return isCancelled(); });
            if (isCancelled())
                return;
        }
        // Progress counts files: the batch's first is counted when the batch ends.
        const auto counted = qScopeGuard([&] {
            if (batch.size() > 1)
                advanceProgress(int(batch.size()) - 1);
        });
        if (batch.size() > 1) {
            saveTogether(batch);
            return;
        }
        const int index = batch.front();
        const Target& target = targets[index];
        if (stopped) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("SaveStoppedError"), {target.path}));
            return;
        }
        if (!named.answered[size_t(index)]) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("SaveFileError"),
                                          {target.path, ostrak::FileFailure::notAnsweringReason().toVariant()}));
            if (!settings_.ignoreErrors)
                stopped = true;
            return;
        }
        QMutexLocker fileLock(targetLocks[index]);
        if (save(target, backupFolder, canonicalPaths[index]))
            saved(target);
        else if (!settings_.ignoreErrors)
            stopped = true;
    });
    // The files' new names last through a power cut: each folder where a file was replaced
    // synced once, not once a file. A disk that stopped answering since is not waited for.
    QSet<QString> written;
    {
        QMutexLocker locker(&rewritesMutex_);
        for (auto rewrite = rewrites_.cbegin(); rewrite != rewrites_.cend(); ++rewrite)
            written.insert(QFileInfo(rewrite.key()).absolutePath());
    }
    for (const QString& folder : std::as_const(written)) {
        ostrak::FileSystemWait::run([folder] { ostrak::ExifToolWriter::syncFolder(folder); }, ostrak::FileSystemWait::deadline(),
                                    [this] { return isCancelled(); });
    }

    // A folder's edits are saved once every file of it took them.
    for (const std::shared_ptr<TagEditor>& editor : settings_.editors) {
        const auto edits = folderEdits.constFind(editor.get());
        if (edits == folderEdits.constEnd())
            continue;
        const auto files = std::count_if(targets.begin(), targets.end(),
                                         [&](const Target& target) { return target.editor == editor; });
        if (folderFilesSaved.value(editor.get()) == files)
            editor->reload(editor->storage(), *edits);
    }
    setDescription({QStringLiteral("SaveTagEditorsTaskWrittenDescription"), {qlonglong(filesSaved.size())}});
    QMutexLocker locker(&rewritesMutex_);
    fileEditors_.clear();
    rewrites_.clear();
}

std::optional<QList<bool>> SaveTagEditorsTask::finishWritten(const QList<std::pair<Target, Written>>& written)
{
    const auto self = std::static_pointer_cast<SaveTagEditorsTask>(shared_from_this());
    // The read-back given up on, or its end, whichever comes first. Given up on, each file
    // replaced is this program's own write at once, its edits kept for the next save: a read
    // that ends later changes nothing, so that a save started meanwhile neither blames another
    // program for the file nor has its editor reloaded under it.
    struct ReadBack {
        QMutex mutex;
        bool givenUp = false;
        bool finishing = false;
    };
    const auto readBack = std::make_shared<ReadBack>();
    // Given up on, the read stops: its ExifTool process reads the files no further.
    const auto stopRead = std::make_shared<std::atomic<bool>>(false);
    const std::optional<QList<bool>> landed = ostrak::FileSystemWait::result<QList<bool>>(
        [self, written, readBack, stopRead] {
            QStringList files;
            for (const auto& [target, file] : written)
                files.append(file.file);
            const QList<ostrak::TagRecordSet> sets = ostrak::ETTagStorageReader(*self->pool_, stopRead).readTogether(files);
            {
                QMutexLocker locker(&readBack->mutex);
                if (readBack->givenUp)
                    return QList<bool>();
                readBack->finishing = true;
            }
            QList<bool> landed;
            for (qsizetype i = 0; i < written.size(); ++i)
                landed.append(self->finish(written[i].first, written[i].second, sets[i]));
            return landed;
        },
        std::nullopt, [this] { return isCancelled(); }, nullptr, cancelGrace);
    if (!landed) {
        QMutexLocker locker(&readBack->mutex);
        readBack->givenUp = true;
        *stopRead = true;
        if (!readBack->finishing) {
            for (const auto& [target, file] : written) {
                if (file.replacement)
                    takeOwnWrite(target, file.file, *file.replacement);
            }
        }
    }
    return landed;
}

bool SaveTagEditorsTask::save(const Target& target, const QString& backupFolder, const QString& canonical)
{
    const std::optional<Written> written = write(target, backupFolder, canonical);
    if (!written)
        return false;
    const std::optional<QList<bool>> landed = finishWritten({{target, *written}});
    return landed && landed->value(0);
}

std::optional<SaveTagEditorsTask::Written> SaveTagEditorsTask::write(const Target& target, const QString& backupFolder,
                                                                      const QString& canonical)
{
    std::optional<Prepared> prepared = prepareEach({&target}, backupFolder, {canonical}).front();
    if (!prepared)
        return std::nullopt;
    return writeTogether({std::move(*prepared)}).front();
}

bool SaveTagEditorsTask::holdsBytes(const TagStorage& storage, const ostrak::TagName& tag, const QString& file,
                                    const QByteArray& bytes) const
{
    const auto stored = WrittenEditCheck::storedName(storage, tag, false);
    if (!stored)
        return false;
    ostrak::ExifToolMessage error;
    const QByteArray held = ostrak::ETTagStorageReader(*pool_).readBinary(file, stored->rawValue(), &error);
    return error.isEmpty() && held == bytes;
}

void SaveTagEditorsTask::takeOwnWrite(const Target& target, const QString& file,
                                      const ostrak::ExifToolWriter::Replacement& replacement)
{
    QList<std::shared_ptr<TagEditor>> editors;
    if (target.inFolder) {
        QMutexLocker locker(&rewritesMutex_);
        editors = fileEditors_.value(file);
    } else {
        editors = {target.editor};
    }
    for (const std::shared_ptr<TagEditor>& editor : std::as_const(editors))
        editor->takeOwnWrite(replacement.before, replacement.after);
}

bool SaveTagEditorsTask::finish(const Target& target, const Written& written, const ostrak::TagRecordSet& reread)
{
    const QString& path = target.path;
    if (!reread.isRead()) {
        if (written.replacement)
            takeOwnWrite(target, written.file, *written.replacement);
        addMessage(TaskMessage::error(path, QStringLiteral("SaveRereadError"), {path, reread.error.toVariant()}));
        return false;
    }
    const TagStorage storage(target.editor->source(), reread);
    // The file's own editor read the file this write replaced: it takes the values written, its
    // edits kept, unless another program changed the file since.
    if (target.inFolder && written.replacement && reread.identity == written.replacement->after) {
        QList<std::shared_ptr<TagEditor>> editors;
        {
            QMutexLocker locker(&rewritesMutex_);
            editors = fileEditors_.value(written.file);
        }
        for (const std::shared_ptr<TagEditor>& editor : std::as_const(editors)) {
            if (editor->storage().fileIdentity() == written.replacement->before)
                editor->reload(TagStorage(editor->source(), reread));
        }
    }

    // ExifTool says nothing of a tag the format cannot hold: look for each edit in the file, and
    // compare what it holds with what the window showed. A file's editor knows what the file held
    // before the write; a folder's editor holds the folder's values, not the file's.
    QList<TagEdit> landedEdits;
    QStringList missed;
    // Each tag written otherwise: the tag, what the window showed, what the file holds.
    QList<QStringList> otherwise;
    const std::optional<TagStorage> previous = target.inFolder ? std::nullopt : std::optional(target.editor->storage());
    for (qsizetype i = 0; i < target.edits.size(); ++i) {
        const TagEdit& edit = target.edits.at(i);
        const SaveArguments::Destination& destination = written.destinations.at(i);
        bool landed = !destination.tags.isEmpty();
        QList<QStringList> differences;
        for (const ostrak::TagName& tag : destination.tags) {
            std::optional<TagValue> before;
            if (previous) {
                if (const auto name = WrittenEditCheck::storedName(*previous, tag, false))
                    before = previous->value(*name);
            }
            const WrittenEditCheck::Result result =
                WrittenEditCheck::compare(storage, tag, destination, before, WrittenEditCheck::namesTag(written.warnings, tag));
            if (result.outcome == WrittenEditCheck::Outcome::differs) {
                const auto [shown, held] = WrittenEditCheck::namedTexts(destination.values.join(QStringLiteral(", ")), result.held);
                differences.append({tag.rawValue(), shown, held});
            } else if (result.outcome == WrittenEditCheck::Outcome::missing
                       || (!written.replacement && destination.bytes && !holdsBytes(storage, tag, written.file, *destination.bytes))) {
                landed = false;
            }
        }
        // A date whose zone goes into the EXIF offset tag beside it states its instant only with it.
        if (const std::optional<QString> zone = landed ? WrittenEditCheck::otherZone(storage, destination) : std::nullopt)
            differences.append({destination.zoneTag->rawValue(), destination.zone, *zone});
        if (!landed) {
            missed.append(edit.tagName.rawValue());
            continue;
        }
        // Written otherwise is written all the same: the editor shows what the file now holds, and
        // the difference is named.
        landedEdits.append(edit);
        otherwise.append(differences);
    }
    if (!target.inFolder)
        target.editor->reload(storage, landedEdits);
    for (const QStringList& difference : std::as_const(otherwise))
        addMessage(TaskMessage::error(path, QStringLiteral("SaveTagWrittenOtherwiseError"),
                                      {path, difference.at(0), difference.at(1), difference.at(2)}));
    if (!missed.isEmpty())
        addMessage(TaskMessage::error(path, QStringLiteral("SaveTagsNotWrittenError"), {path, missed.join(QStringLiteral(", "))}));
    return missed.isEmpty() && otherwise.isEmpty();
}

} // namespace halvex
