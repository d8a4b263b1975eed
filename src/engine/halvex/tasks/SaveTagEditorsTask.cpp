#include "engine/halvex/tasks/SaveTagEditorsTask.h"

#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagStorage.h"
#include "engine/halvex/tasks/BackupStore.h"
#include "engine/halvex/tasks/FolderListing.h"
#include "engine/halvex/tasks/ImmediateFileWriter.h"
#include "engine/halvex/tasks/SaveArguments.h"
#include "engine/ostrak/DiskSpace.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "engine/ostrak/FileFailure.h"
#include "engine/ostrak/FileSystemProbe.h"
#include "engine/ostrak/FileSystemWait.h"
#include "engine/ostrak/TagDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <vector>
#include <optional>

namespace halvex {

struct SaveTagEditorsTask::Written {
    // The file written: the target's path with links resolved.
    QString file;
    QList<SaveArguments::Destination> destinations;
    QStringList warnings;
    // The file before and after: none when ExifTool left it unchanged.
    std::optional<ostrak::ExifToolWriter::Replacement> replacement;
};

struct SaveTagEditorsTask::Target {
    std::shared_ptr<TagEditor> editor;
    QString path;
    QList<TagEdit> edits;
    // A file of a folder editor: the editor holds the folder's values, not this file's.
    bool inFolder = false;
    // The file as the editor read it; none for a folder's file.
    std::optional<ostrak::FileIdentity> identity;
};

namespace {

const QString iptcGroup = QStringLiteral("IPTC");

SaveArguments::FileState fileState(const ostrak::TagRecordSet& set)
{
    SaveArguments::FileState state;
    state.hasIPTC = std::any_of(set.records.begin(), set.records.end(),
                                [](const ostrak::TagRecord& record) { return record.group == iptcGroup; });
    state.hasIPTCDigest = set.find(QStringLiteral("Photoshop"), QStringLiteral("IPTCDigest")) != nullptr;
    if (const ostrak::TagRecord* characterSet = set.find(iptcGroup, QStringLiteral("CodedCharacterSet")))
        state.iptcCharacterSet = characterSet->value;
    return state;
}

// ExifTool's "Warning: ..." lines, without the prefix and the file name it may append.
QStringList warningsOf(const ostrak::ExifToolResult& result, const QString& file)
{
    QStringList warnings;
    for (const QString& line : result.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("Warning:")))
            continue;
        QString text = line.mid(8).trimmed();
        if (text.endsWith(QStringLiteral(" - ") + file))
            text.chop(file.size() + 3);
        warnings.append(text);
    }
    return warnings;
}

bool namesTag(const QStringList& warnings, const ostrak::TagName& tag)
{
    // Most writes warn of nothing: no pattern to build for them.
    if (warnings.isEmpty())
        return false;
    const QRegularExpression pattern(QStringLiteral("(^|[^\\w:-])") + QRegularExpression::escape(tag.rawValue())
                                     + QStringLiteral("($|[^\\w-])"));
    return std::any_of(warnings.begin(), warnings.end(),
                       [&](const QString& warning) { return pattern.match(warning).hasMatch(); });
}

// The stored name the values read give the tag: the same group, whatever copy number ExifTool
// gave it, or the family-0 group it was written with ("EXIF" for "IFD0"); with `fields`, an XMP
// structure read whole that holds the tag as a field.
std::optional<ostrak::TagName> storedName(const TagStorage& storage, const ostrak::TagName& tag, bool fields)
{
    if (storage.contains(tag))
        return tag;
    const ostrak::TagDatabase& database = ostrak::TagDatabase::shared();
    for (const ostrak::TagName& stored : storage.tagNames()) {
        const ostrak::TagName written = SaveArguments::withoutCopyNumber(stored);
        if (written.name() == tag.name()) {
            if (written.group() == tag.group())
                return stored;
            if (const auto item = database.item(written); item && item->family0Group() == tag.group())
                return stored;
        } else if (fields && written.group() == tag.group() && tag.name().startsWith(written.name())) {
            if (const auto value = storage.value(stored); value && value->isStructure())
                return stored;
        }
    }
    return std::nullopt;
}

// IPTC text is where a value can be held only in part: cut to the record's length, or with the
// characters that Latin lacks replaced.
bool keepsText(const TagStorage& storage, const ostrak::TagName& tag, const ostrak::TagName& stored,
               const QStringList& values)
{
    if (tag.group() != iptcGroup)
        return true;
    const ostrak::TagItem item = ostrak::TagDatabase::shared().itemOrFallback(tag);
    if (!(item.type() == ostrak::TagType::String || item.type() == ostrak::TagType::LongString) || !item.choices().isEmpty())
        return true;
    const auto value = storage.value(stored);
    return value && value->values() == values;
}

bool lands(const TagStorage& storage, const ostrak::TagName& tag, const SaveArguments::Destination& destination)
{
    if (destination.deletes()) {
        // A movie's header date is never removed: ExifTool clears it to zero, an unset date.
        const auto stored = storedName(storage, tag, false);
        if (!stored)
            return true;
        const auto value = storage.value(*stored);
        return value && !value->isBinary() && TagFamilies::holdsDeletion(tag, value->text());
    }
    const auto stored = storedName(storage, tag, true);
    if (!stored)
        return false;
    // A picture that did not land leaves the old one, which is there all the same: its size
    // tells them apart (and its bytes, where the size does not; see finish()).
    if (destination.bytes) {
        const auto value = storage.value(*stored);
        return value && value->isBinary() && value->binarySize() == destination.bytes->size();
    }
    return keepsText(storage, tag, *stored, destination.values);
}

// The save's own message for what the writer found of the file itself; none for other failures.
std::optional<TaskMessage> fileProblem(const QString& path, const ostrak::ExifToolMessage& error)
{
    const QString& key = error.key();
    if (key == QLatin1String("ExifToolFileChangedError"))
        return TaskMessage::error(path, QStringLiteral("SaveFileChangedError"), {path});
    if (key == QLatin1String("ExifToolFileGoneError"))
        return TaskMessage::error(path, QStringLiteral("SaveFileMissingError"), {path});
    if (key == QLatin1String("ExifToolDiskFullError") || key == QLatin1String("ExifToolQuotaExceededError")) {
        const QString saveKey = key == QLatin1String("ExifToolDiskFullError") ? QStringLiteral("SaveDiskFullError")
                                                                               : QStringLiteral("SaveQuotaExceededError");
        return TaskMessage::error(path, saveKey, {path, error.arguments().value(1)});
    }
    return std::nullopt;
}


// How long a cancelled save still waits for a write or a read under way: on a disk that answers,
// long enough for a small file to end; on a share far away, short enough that Cancel is felt.
constexpr auto cancelGrace = std::chrono::milliseconds(500);

} // namespace

SaveTagEditorsTask::SaveTagEditorsTask(Settings settings)
    : settings_(std::move(settings)), pool_(settings_.pool ? settings_.pool : &ostrak::ExifToolPool::shared())
{
    setTitle({QStringLiteral("SaveTagEditorsTaskTitle"), {}});
}

SaveTagEditorsTask::~SaveTagEditorsTask() = default;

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
    // Said at once: looking at the files may take a while on a share far away.
    setDescription({QStringLiteral("SaveTagEditorsTaskDescription"), {qlonglong(locals.size())}});
    // A disk or share that does not answer would hold the task, and every task after it, for as
    // long as it hangs: its file is named and keeps its edits, and cancelling ends the wait. The
    // files are looked at on one thread, each answer within the deadline of the one before.
    std::vector<bool> answered(locals.size(), false);
    qsizetype cancelledAt = locals.size();
    for (qsizetype start = 0; start < locals.size();) {
        ostrak::FileSystemWait::Outcome outcome = ostrak::FileSystemWait::Outcome::answered;
        const qsizetype count = ostrak::FileSystemWait::runEach(
            locals.size() - start, [locals, start](qsizetype index) { (void)QFileInfo(locals.at(start + index)).exists(); },
            ostrak::FileSystemWait::deadline(), [this] { return isCancelled(); }, &outcome);
        std::fill(answered.begin() + start, answered.begin() + start + count, true);
        if (outcome == ostrak::FileSystemWait::Outcome::cancelled)
            cancelledAt = start + count;
        if (outcome != ostrak::FileSystemWait::Outcome::notAnswering)
            break;
        start += count + 1;
    }
    for (qsizetype index = 0; index < edited.size(); ++index) {
        const std::shared_ptr<TagEditor>& editor = edited[index].first;
        const QList<TagEdit>& edits = edited[index].second;
        if (!answered[index]) {
            const QString& local = locals.at(index);
            addMessage(TaskMessage::error(local, QStringLiteral("SaveFileError"),
                                          {local, ostrak::FileFailure::notAnsweringReason().toVariant()}));
            if (index >= cancelledAt)
                return;
            continue;
        }
        if (const auto* folder = dynamic_cast<const ETTagEditor*>(editor.get())) {
            // A folder that is gone holds no file to write: its edits stay.
            const QString root = folder->source().url().toLocalFile();
            if (!QFileInfo(root).isDir()) {
                addMessage(TaskMessage::error(root, QStringLiteral("SaveFileMissingError"), {root}));
                continue;
            }
            const FolderListing listing = FolderListing::ofFolderEditor(*folder, backupFolder);
            // A file whose name cannot be carried is not written: the folder keeps its edits.
            for (const FolderListing::UnreadableName& name : listing.unreadableNames())
                addMessage(TaskMessage::error(name.lossyPath(), QStringLiteral("SaveUnreadableNameError"),
                                              {name.lossyPath(), name.folder, name.escapedName()}));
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
        ostrak::FileSystemWait::run([folder] { ostrak::ExifToolWriter::removeLeftovers(folder); },
                                    ostrak::FileSystemWait::deadline(), [this] { return isCancelled(); });
    }
    setDescription({QStringLiteral("SaveTagEditorsTaskDescription"), {qlonglong(targets.size())}});
    setTotalCount(int(targets.size()));

    // Files are saved in parallel, but one file is never written by two processes at once,
    // though a folder editor and the file's own editor may both be saved.
    QHash<QString, std::shared_ptr<QMutex>> fileLocks;
    QHash<QString, int> targetsOfFile;
    QList<QMutex*> targetLocks;
    QStringList canonicalPaths;
    for (const Target& target : std::as_const(targets)) {
        // Each name is a look at the disk, slow on a share far away.
        if (isCancelled())
            return;
        const QString canonical = QFileInfo(target.path).canonicalFilePath();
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
    const auto saved = [&](const Target& target) {
        if (target.inFolder) {
            QMutexLocker locker(&foldersMutex);
            ++folderFilesSaved[target.editor.get()];
        }
    };

    // Written files are read again a few at a time: one request per file costs ExifTool much
    // more than one more file in a request. A batch is read by the thread that fills it, while
    // the other threads go on writing; a batch is small enough that every process still gets
    // work in a small save.
    const int processes = pool_->maximumProcessCount();
    const qsizetype batchSize = std::clamp<qsizetype>(targets.size() / (2 * processes), 1, 8);
    QMutex batchMutex;
    QList<std::pair<int, Written>> batch;
    const auto finishBatch = [&](const QList<std::pair<int, Written>>& written) {
        QList<std::pair<Target, Written>> files;
        for (const auto& [index, file] : written)
            files.append({targets[index], file});
        const std::optional<QList<bool>> landed = finishWritten(files);
        for (qsizetype i = 0; landed && i < written.size(); ++i) {
            if (landed->at(i))
                saved(targets[written[i].first]);
        }
    };

    // Stopping at the first failed file saves in order, one file at a time, so that exactly the
    // files before it are saved. Going on after errors keeps twice as many files in hand as
    // processes: while a file is backed up, synced and renamed, or its tags parsed, another
    // file's request keeps its process busy.
    const int parallelism = settings_.ignoreErrors ? 2 * processes : 1;
    forEachItem(int(targets.size()), parallelism, [&](int index) {
        const Target& target = targets[index];
        if (stopped) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("SaveStoppedError"), {target.path}));
            return;
        }
        // A file that two targets write is read again at once, so that each target's edits
        // are looked for in the file as it wrote it.
        if (!settings_.ignoreErrors || targetsOfFile.value(canonicalPaths[index]) > 1) {
            QMutexLocker fileLock(targetLocks[index]);
            if (save(target, backupFolder, canonicalPaths[index]))
                saved(target);
            else if (!settings_.ignoreErrors)
                stopped = true;
            return;
        }
        std::optional<Written> written = write(target, backupFolder, canonicalPaths[index]);
        if (!written)
            return;
        QList<std::pair<int, Written>> full;
        {
            QMutexLocker locker(&batchMutex);
            batch.append({index, std::move(*written)});
            if (batch.size() >= batchSize)
                full.swap(batch);
        }
        if (!full.isEmpty())
            finishBatch(full);
    });
    // What is left, also when the task was cancelled: those files were written.
    if (!batch.isEmpty())
        finishBatch(batch);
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
    QMutexLocker locker(&rewritesMutex_);
    fileEditors_.clear();
    rewrites_.clear();
}

std::optional<QList<bool>> SaveTagEditorsTask::finishWritten(const QList<std::pair<Target, Written>>& written)
{
    const auto self = std::static_pointer_cast<SaveTagEditorsTask>(shared_from_this());
    return ostrak::FileSystemWait::result<QList<bool>>(
        [self, written] {
            QStringList files;
            for (const auto& [target, file] : written)
                files.append(file.file);
            const QList<ostrak::TagRecordSet> sets = ostrak::ETTagStorageReader(*self->pool_).readTogether(files);
            QList<bool> landed;
            for (qsizetype i = 0; i < written.size(); ++i)
                landed.append(self->finish(written[i].first, written[i].second, sets[i]));
            return landed;
        },
        std::nullopt, [this] { return isCancelled(); }, nullptr, cancelGrace);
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
    const QString& path = target.path;
    if (const auto problem = ImmediateFileWriter::checkWritable(path, QStringLiteral("Save"))) {
        addMessage(*problem);
        return std::nullopt;
    }
    // Every step below waits on the disk: a cancelled save starts none of them.
    if (isCancelled())
        return std::nullopt;
    // Renaming the written copy over a symbolic link would replace the link: write its target.
    // The run resolved it already, unless the file was not there then.
    const QString file = canonical.isEmpty() ? QFileInfo(path).canonicalFilePath() : canonical;
    // Another program wrote or replaced the file since it was read: its data must not be lost to
    // edits made on values it no longer holds. A file this task wrote already (for a folder
    // editor, before the file's own) is expected as that write left it, and as nothing else.
    std::optional<ostrak::FileIdentity> expected = target.identity;
    if (expected) {
        QMutexLocker locker(&rewritesMutex_);
        if (const auto rewrite = rewrites_.constFind(file); rewrite != rewrites_.constEnd() && rewrite->before == *expected)
            expected = rewrite->after;
    }
    if (expected && ostrak::FileIdentity::of(file) != expected) {
        addMessage(TaskMessage::error(path, QStringLiteral("SaveFileChangedError"), {path}));
        return std::nullopt;
    }
    if (isCancelled())
        return std::nullopt;
    const ostrak::TagDatabase& database = ostrak::TagDatabase::shared();
    const ostrak::ETSettings& etSettings = ostrak::ETSettings::shared();

    SaveArguments::Options options;
    options.fixInvalidOffsets = settings_.fixInvalidOffsets;
    options.iptcAsUTF8 = settings_.iptcAsUTF8;
    options.iptcDigestUpdate = settings_.iptcDigestUpdate;
    options.updateFileModifyDate = settings_.updateFileModifyDate;
    options.engineOptions = KitSettings::shared().engineOptions();
    options.xmpToolkit = KitSettings::shared().xmpToolkit();

    SaveArguments arguments(target.edits, options, {}, etSettings, database);
    // The character set and the digest depend on the IPTC the file holds now, which another
    // program may have changed since the editor read it.
    if (arguments.writesIPTC()) {
        const ostrak::ETTagStorageReader reader(*pool_);
        arguments = SaveArguments(target.edits, options, fileState(reader.read({file}).front()), etSettings, database);
    }
    if (!arguments.error().isEmpty()) {
        addMessage(TaskMessage::error(path, QStringLiteral("SaveFileError"), {path, arguments.error()}));
        return std::nullopt;
    }

    // The writer renames the new file over the old one and so never changes the old data: the
    // backup can be a second name of them.
    const BackupStore::Outcome backup = BackupStore::shared().linkOrBackUp(file, backupFolder);
    if (!backup.succeeded()) {
        // A copy into a backup folder on another disk needs the file's size there.
        const auto room = ostrak::DiskSpace::roomFor(backupFolder, QFileInfo(file).size());
        if (room == ostrak::DiskSpace::Room::full || room == ostrak::DiskSpace::Room::quotaExceeded) {
            const QString key = room == ostrak::DiskSpace::Room::full ? QStringLiteral("SaveBackupDiskFullError")
                                                                      : QStringLiteral("SaveBackupQuotaExceededError");
            addMessage(TaskMessage::error(path, key, {path, ostrak::DiskSpace::mountPoint(backupFolder)}));
        } else {
            addMessage(TaskMessage::error(path, QStringLiteral("SaveBackupError"), {path, backupFolder, backup.error}));
        }
        return std::nullopt;
    }
    if (isCancelled()) {
        BackupStore::shared().withdraw(file, backup);
        return std::nullopt;
    }

    // The write runs apart, so that a disk that stops answering meanwhile holds only it: a
    // cancelled save waits for it as long as a disk may take to answer, then gives it up.
    // A large file takes as long as it takes on a disk that answers; one whose disk stopped
    // answering for longer than the deadline is given up, and then never replaced later.
    // Cancelled, a write on a disk that answers gets half a second to end, so that it is not cut
    // off just before it is done; on a disk that does not answer now, no time. A write given up on
    // never replaces its file, and takes its copy away once its disk answers.
    using WriteOutcome = std::pair<ostrak::ExifToolResult, ostrak::ExifToolWriter::Replacement>;
    auto givenUp = std::make_shared<std::atomic<bool>>(false);
    const auto deadline = ostrak::FileSystemWait::deadline();
    ostrak::FileSystemProbe probe(QFileInfo(file).absolutePath(), deadline);
    std::optional<std::chrono::steady_clock::time_point> cancelledAt;
    const auto stopWaiting = [this, &probe, &cancelledAt, deadline] {
        if (probe.notAnswering())
            return true;
        if (!isCancelled())
            return false;
        const auto now = std::chrono::steady_clock::now();
        if (!cancelledAt)
            cancelledAt = now;
        const auto grace = std::min<std::chrono::milliseconds>(deadline, cancelGrace);
        return probe.waitingLongerThan(grace) || now - *cancelledAt > grace;
    };
    const auto writeOutcome = ostrak::FileSystemWait::result<WriteOutcome>(
        [pool = pool_, file, writeArguments = arguments.arguments(), expected, givenUp] {
            WriteOutcome outcome;
            outcome.first = ostrak::ExifToolWriter(*pool, {true, false, givenUp}).write(file, writeArguments, expected, &outcome.second);
            return outcome;
        },
        std::nullopt, stopWaiting);
    if (!writeOutcome) {
        *givenUp = true;
        addMessage(TaskMessage::error(path, QStringLiteral("SaveFileError"),
                                      {path, ostrak::FileFailure::notAnsweringReason().toVariant()}));
        return std::nullopt;
    }
    const ostrak::ExifToolResult& result = writeOutcome->first;
    const ostrak::ExifToolWriter::Replacement& replacement = writeOutcome->second;
    // Not replaced: the file is still the backup's data.
    if (result.updated != 1)
        BackupStore::shared().withdraw(file, backup);
    if (const auto problem = fileProblem(path, result.error)) {
        addMessage(*problem);
        return std::nullopt;
    }
    if (!result.isFinished() || result.failed > 0 || !result.errorText().isEmpty()
        || result.updated + result.unchanged == 0) {
        addMessage(TaskMessage::error(path, QStringLiteral("SaveFileError"), {path, ostrak::FileFailure::reasonOfResult(result, file, ostrak::FileFailure::Access::writing).toVariant()}));
        return std::nullopt;
    }
    std::optional<ostrak::ExifToolWriter::Replacement> replaced;
    if (result.updated == 1) {
        replaced = replacement;
        // The file is written by one target at a time: the writes of it follow one another.
        QMutexLocker locker(&rewritesMutex_);
        const auto rewrite = rewrites_.find(file);
        if (rewrite != rewrites_.end() && rewrite->after == replacement.before)
            rewrite->after = replacement.after;
        else
            rewrites_.insert(file, replacement);
    }
    const QStringList warnings = warningsOf(result, file);
    for (const QString& warning : warnings) {
        // A warning about the file itself ("GetFileTime error") has a plain reason.
        if (const auto reason = ostrak::FileFailure::reasonOfLine(warning, file, ostrak::FileFailure::Access::reading))
            addMessage(TaskMessage::warning(path, QStringLiteral("SaveFileWarning"), {path, reason->toVariant()}));
        else
            addMessage(TaskMessage::warning(path, QStringLiteral("SaveExifToolWarning"), {path, warning}));
    }
    return Written{file, arguments.destinations(), warnings, replaced};
}

bool SaveTagEditorsTask::holdsBytes(const TagStorage& storage, const ostrak::TagName& tag, const QString& file,
                                    const QByteArray& bytes) const
{
    const auto stored = storedName(storage, tag, false);
    if (!stored)
        return false;
    ostrak::ExifToolMessage error;
    const QByteArray held = ostrak::ETTagStorageReader(*pool_).readBinary(file, stored->rawValue(), &error);
    return error.isEmpty() && held == bytes;
}

bool SaveTagEditorsTask::finish(const Target& target, const Written& written, const ostrak::TagRecordSet& reread)
{
    const QString& path = target.path;
    if (!reread.isRead()) {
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

    // ExifTool says nothing of a tag the format cannot hold: look for each edit in the file.
    QList<TagEdit> landedEdits;
    QStringList missed;
    for (qsizetype i = 0; i < target.edits.size(); ++i) {
        const SaveArguments::Destination& destination = written.destinations.at(i);
        const bool landed = !destination.tags.isEmpty()
                            && std::all_of(destination.tags.begin(), destination.tags.end(), [&](const ostrak::TagName& tag) {
                                   return !namesTag(written.warnings, tag) && lands(storage, tag, destination)
                                          && (written.replacement || !destination.bytes
                                              || holdsBytes(storage, tag, written.file, *destination.bytes));
                               });
        if (landed)
            landedEdits.append(target.edits.at(i));
        else
            missed.append(target.edits.at(i).tagName.rawValue());
    }
    if (!target.inFolder)
        target.editor->reload(storage, landedEdits);
    if (!missed.isEmpty()) {
        addMessage(TaskMessage::error(path, QStringLiteral("SaveTagsNotWrittenError"), {path, missed.join(QStringLiteral(", "))}));
        return false;
    }
    return true;
}

} // namespace halvex
