#include "engine/halvex/tasks/SaveTagEditorsTask.h"

#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/FolderNames.h"
#include "engine/halvex/tasks/SaveFileLooks.h"
#include "engine/halvex/tasks/SaveTagEditorsTaskFiles.h"
#include "engine/halvex/tags/WrittenEditCheck.h"
#include "engine/ostrak/DiskSpace.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/FileFailure.h"
#include "engine/ostrak/FileSystemProbe.h"
#include "engine/ostrak/FileSystemWait.h"
#include "engine/ostrak/RefusedNames.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/WriteStop.h"
#include "engine/ostrak/WriteJournal.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <vector>

// The save's middle steps: each file checked, backed up and given its arguments, then the files
// written, several at once where their edits are the same.

namespace halvex {

using savefiles::cancelGrace;
using savefiles::discardApart;

namespace {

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


} // namespace

QList<std::optional<SaveTagEditorsTask::Prepared>> SaveTagEditorsTask::prepareEach(const QList<const Target*>& targets,
                                                                                  const QString& backupFolder,
                                                                                  const QStringList& canonicals)
{
    const qsizetype count = targets.size();
    QList<std::optional<Prepared>> prepared(count);
    const ostrak::TagDatabase& database = ostrak::TagDatabase::shared();
    const ostrak::ETSettings& etSettings = ostrak::ETSettings::shared();

    SaveArguments::Options options;
    options.fixInvalidOffsets = settings_.fixInvalidOffsets;
    options.iptcAsUTF8 = settings_.iptcAsUTF8;
    options.iptcDigestUpdate = settings_.iptcDigestUpdate;
    options.updateFileModifyDate = settings_.updateFileModifyDate;
    options.engineOptions = KitSettings::shared().engineOptions();
    options.xmpToolkit = KitSettings::shared().xmpToolkit();
    struct Asked {
        QString path;
        QString canonical;
        bool readsIPTC = false;
    };
    const auto asked = std::make_shared<std::vector<Asked>>();
    QList<SaveArguments> arguments;
    for (qsizetype i = 0; i < count; ++i) {
        arguments.append(SaveArguments(targets[i]->edits, options, {}, etSettings, database));
        asked->push_back({targets[i]->path, canonicals.at(i), arguments.back().writesIPTC()});
    }

    // Each look at a file waits on its disk. The looks run apart, one after another: a cancelled
    // save waits for them no longer, nor for one whose disk stays silent past the deadline, and
    // nothing is changed yet.
    const auto looks = std::make_shared<std::vector<SaveFileLooks::Look>>(size_t(count));
    const SaveFileLooks::Answered looked = SaveFileLooks::lookAtEach(
        count,
        [asked, looks, pool = pool_, cancelled = cancelFlag(), folders = writableFolders_](qsizetype i) {
            const Asked& file = (*asked)[size_t(i)];
            (*looks)[size_t(i)] =
                SaveFileLooks::lookAt(file.path, file.canonical, file.readsIPTC ? pool : nullptr, cancelled, folders);
        },
        [this] { return isCancelled(); });
    // The files to back up: by index, with their paths with links resolved and who they must be.
    std::vector<qsizetype> toBackUp;
    QStringList files;
    QList<std::optional<ostrak::FileIdentity>> expectations;
    // Each file's device, as its look found it: a backup on another device is a copy.
    QList<std::optional<quint64>> devices;
    for (qsizetype i = 0; i < count; ++i) {
        const QString& path = targets[i]->path;
        if (!looked.answered[size_t(i)]) {
            if (i < looked.cancelledAt)
                addMessage(TaskMessage::error(path, QStringLiteral("SaveFileError"), {path, ostrak::FileFailure::notAnsweringReason().toVariant()}));
            continue;
        }
        const SaveFileLooks::Look& look = (*looks)[size_t(i)];
        if (look.problem) {
            addMessage(*look.problem);
            continue;
        }
        // Renaming the written copy over a symbolic link would replace the link: its target is
        // written.
        const QString& file = look.file;
        // Another program wrote or replaced the file since it was read: its data must not be lost
        // to edits made on values it no longer holds. A file this task wrote already (for a folder
        // editor, before the file's own) is expected as that write left it, and as nothing else.
        std::optional<ostrak::FileIdentity> expected = targets[i]->identity;
        if (expected) {
            QMutexLocker locker(&rewritesMutex_);
            if (const auto rewrite = rewrites_.constFind(file); rewrite != rewrites_.constEnd() && rewrite->before == *expected)
                expected = rewrite->after;
        }
        if (expected && look.identity != expected) {
            addMessage(TaskMessage::error(path, QStringLiteral("SaveFileChangedError"), {path}));
            continue;
        }
        // The character set and the digest depend on the IPTC the file holds now, which another
        // program may have changed since the editor read it.
        if (look.iptcState)
            arguments[i] = SaveArguments(targets[i]->edits, options, SaveArguments::FileState::of(*look.iptcState), etSettings, database);
        if (!arguments[i].error().isEmpty()) {
            addMessage(TaskMessage::error(path, QStringLiteral("SaveFileError"), {path, arguments[i].error()}));
            continue;
        }
        toBackUp.push_back(i);
        files.append(file);
        expectations.append(expected);
        devices.append(look.identity ? std::optional(look.identity->device) : std::nullopt);
    }
    if (toBackUp.empty() || isCancelled())
        return prepared;

    // The backups are made one after another, apart. Each waits on the disk as long as it
    // answers: a large file takes as long as it takes. Those not made when the disk (the files
    // are of one folder) stopped answering for longer than the deadline are given up, and so are
    // those not made when the save was cancelled.
    ostrak::FileSystemProbe probe(QFileInfo(files.front()).absolutePath(), ostrak::FileSystemWait::deadline());

    // The writer renames the new file over the old one and so never changes the old data: a
    // backup can be a second name of them. A backup given up on is taken back when it ends: a
    // link would follow whatever is later written into the file in place.
    struct BackupRun {
        QMutex mutex;
        std::vector<std::optional<BackupStore::Outcome>> outcomes;
        std::vector<std::optional<ostrak::DiskSpace::Room>> rooms;
        bool givenUp = false;
    };
    const auto backupRun = std::make_shared<BackupRun>();
    backupRun->outcomes.resize(toBackUp.size());
    backupRun->rooms.resize(toBackUp.size());
    ostrak::FileSystemWait::run(
        [backupRun, files, devices, backupFolder, cancelled = cancelFlag()] {
            for (qsizetype k = 0; k < files.size(); ++k) {
                {
                    // Cancelled, the next file is not asked for, though the save still waits.
                    QMutexLocker locker(&backupRun->mutex);
                    if (backupRun->givenUp || *cancelled || ostrak::WriteStop::isStopped())
                        return;
                }
                const QString& file = files.at(k);
                // Cancelled while the file is copied, it is read no further, and asked nothing more.
                const auto stopped = [&backupRun, &cancelled] {
                    QMutexLocker locker(&backupRun->mutex);
                    return backupRun->givenUp || *cancelled || ostrak::WriteStop::isStopped();
                };
                // The look at the file told its resolved path and its device: neither is asked again.
                const std::optional<quint64>& device = devices.at(k);
                const BackupStore::Outcome outcome = device
                    ? BackupStore::shared().linkOrBackUpLooked(file, *device, backupFolder, QDate::currentDate(), stopped)
                    : BackupStore::shared().linkOrBackUp(file, backupFolder, QDate::currentDate(), stopped);
                if (stopped()) {
                    BackupStore::shared().discard(outcome);
                    return;
                }
                // A copy into a backup folder on another disk needs the file's size there.
                const auto room = outcome.succeeded() ? std::nullopt
                                                      : std::optional(ostrak::DiskSpace::roomFor(backupFolder, QFileInfo(file).size()));
                QMutexLocker locker(&backupRun->mutex);
                if (backupRun->givenUp) {
                    locker.unlock();
                    // The save stopped waiting for it and never writes: no backup is kept.
                    BackupStore::shared().discard(outcome);
                    return;
                }
                backupRun->outcomes[size_t(k)] = outcome;
                backupRun->rooms[size_t(k)] = room;
            }
        },
        std::nullopt, [this, &probe] { return isCancelled() || probe.notAnswering(); });
    QMutexLocker backupLocker(&backupRun->mutex);
    // What ends from now on is taken back as it ends.
    backupRun->givenUp = true;
    const std::vector<std::optional<BackupStore::Outcome>> outcomes = backupRun->outcomes;
    const std::vector<std::optional<ostrak::DiskSpace::Room>> rooms = backupRun->rooms;
    backupLocker.unlock();

    for (size_t k = 0; k < toBackUp.size(); ++k) {
        const qsizetype i = toBackUp[k];
        const QString& path = targets[i]->path;
        if (!outcomes[k]) {
            if (!isCancelled())
                addMessage(TaskMessage::error(path, QStringLiteral("SaveFileError"), {path, ostrak::FileFailure::notAnsweringReason().toVariant()}));
            continue;
        }
        const BackupStore::Outcome& backup = *outcomes[k];
        if (!backup.succeeded()) {
            const std::optional<ostrak::DiskSpace::Room>& room = rooms[k];
            if (room == ostrak::DiskSpace::Room::full || room == ostrak::DiskSpace::Room::quotaExceeded) {
                const QString key = room == ostrak::DiskSpace::Room::full ? QStringLiteral("SaveBackupDiskFullError")
                                                                          : QStringLiteral("SaveBackupQuotaExceededError");
                addMessage(TaskMessage::error(path, key, {path, ostrak::DiskSpace::mountPoint(backupFolder)}));
            } else if (backup.error.endsWith(qt_error_string(EINVAL)) && ostrak::RefusedNames::refusedElsewhere(QFileInfo(path).fileName())) {
                // The system says only "Invalid argument" of a name the backup folder's disk refuses.
                addMessage(TaskMessage::error(path, QStringLiteral("SaveBackupNameRefusedError"), {path, backupFolder}));
            } else {
                addMessage(TaskMessage::error(path, QStringLiteral("SaveBackupError"), {path, backupFolder, backup.error}));
            }
            continue;
        }
        if (isCancelled()) {
            // Nothing is written: the backup goes, copy or link, apart from the task, as a slow
            // share may take its time over it.
            discardApart(backup);
            continue;
        }
        prepared[i] = Prepared{targets[i], files.at(qsizetype(k)), std::move(arguments[i]), backup, expectations.at(qsizetype(k))};
    }
    return prepared;
}

QList<std::optional<SaveTagEditorsTask::Written>> SaveTagEditorsTask::writeTogether(const QList<Prepared>& files)
{
    QList<std::optional<Written>> written(files.size());
    // Files whose writes are the same are written by one command; the IPTC a file holds may make
    // its write another.
    QList<QList<qsizetype>> groups;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto same = std::find_if(groups.begin(), groups.end(), [&](const QList<qsizetype>& group) {
            return files.at(group.front()).arguments.arguments() == files.at(i).arguments.arguments();
        });
        if (same == groups.end())
            groups.append(QList<qsizetype>{i});
        else
            same->append(i);
    }
    // The files whose writes are their own go together too, each its own write: one request costs
    // the tag reader more than one more write in a request.
    QList<qsizetype> alone;
    for (const QList<qsizetype>& group : std::as_const(groups)) {
        if (group.size() == 1)
            alone.append(group.front());
    }
    const auto write = [&](const QList<qsizetype>& group, bool apart) {
        QList<Prepared> members;
        for (const qsizetype i : group)
            members.append(files.at(i));
        const QList<std::optional<Written>> outcomes = writeGroup(members, apart);
        for (qsizetype k = 0; k < group.size(); ++k)
            written[group.at(k)] = outcomes.at(k);
    };
    for (const QList<qsizetype>& group : std::as_const(groups)) {
        if (group.size() > 1 || alone.size() <= 1)
            write(group, false);
    }
    if (alone.size() > 1)
        write(alone, true);
    return written;
}

QList<std::optional<SaveTagEditorsTask::Written>> SaveTagEditorsTask::writeGroup(const QList<Prepared>& files, bool apart)
{
    // Cancelled before the write began: no name is made beside the files, and no backup is kept.
    if (isCancelled()) {
        for (const Prepared& file : files)
            discardApart(file.backup);
        return QList<std::optional<Written>>(files.size());
    }
    // The write runs apart, so that a disk that stops answering meanwhile holds only it: a
    // cancelled save waits for it as long as a disk may take to answer, then gives it up.
    // Large files take as long as they take on a disk that answers; a write whose disk stopped
    // answering for longer than the deadline is given up, and then never replaces its files.
    // Cancelled, a write on a disk that answers gets half a second to end, so that it is not cut
    // off just before it is done; on a disk that does not answer now, no time. A write given up
    // on takes its copies away once its disk answers.
    using Outcomes = QList<ostrak::ExifToolWriter::Outcome>;
    auto givenUp = std::make_shared<std::atomic<bool>>(false);
    // The write given up on, or a file's new data under its name, whichever comes first: a
    // rename that ends after the save stopped waiting is traded back, and one that ended just
    // before is taken as written.
    struct WriteRun {
        QMutex mutex;
        bool givenUp = false;
        QHash<qsizetype, ostrak::ExifToolWriter::Outcome> replaced;
    };
    const auto writeRun = std::make_shared<WriteRun>();
    const auto deadline = ostrak::FileSystemWait::deadline();
    ostrak::FileSystemProbe probe(QFileInfo(files.front().file).absolutePath(), deadline);
    std::optional<std::chrono::steady_clock::time_point> cancelledAt;
    const auto stopWaiting = [this, &probe, &cancelledAt, deadline] {
        // Quitting, the write gets no grace: it stopped beside the files already.
        if (ostrak::WriteStop::isStopped())
            return true;
        // Cancelled, the write gets its grace whatever a new look at the disk would say.
        if (!isCancelled())
            return probe.notAnswering();
        const auto now = std::chrono::steady_clock::now();
        if (!cancelledAt)
            cancelledAt = now;
        const auto grace = std::min<std::chrono::milliseconds>(deadline, cancelGrace);
        return probe.waitingLongerThan(grace) || now - *cancelledAt > grace;
    };
    // The first file's copy lets the other files of its folder go on.
    std::function<void()> copiesMade;
    if (std::any_of(files.begin(), files.end(), [this](const Prepared& file) { return file.target == firstTarget_; }))
        copiesMade = [first = firstCopy_] { savefiles::openFirstCopy(*first); };
    QList<ostrak::ExifToolWriter::File> writerFiles;
    QList<QStringList> writeArguments;
    QStringList journalled;
    for (const Prepared& file : files) {
        writerFiles.append({file.file, file.expected});
        if (apart || writeArguments.isEmpty())
            writeArguments.append(file.arguments.arguments());
        journalled.append(file.target->path);
    }
    // What the save's listing of a folder holds answers the writer's looks for names there.
    // The folder, still open from that listing, takes the write's lock.
    std::function<std::optional<QSet<QString>>(const QString&)> listedNames;
    std::function<int(const QString&)> takeOpenedFolder;
    if (folderNames_) {
        listedNames = [names = folderNames_](const QString& folder) { return names->namesListedIn(folder); };
        takeOpenedFolder = [names = folderNames_](const QString& folder) { return names->takeOpenedFolder(folder); };
    }
    auto outcomes = ostrak::FileSystemWait::result<Outcomes>(
        [pool = pool_, writerFiles, writeArguments, apart, givenUp, writeRun, journalled, save = journalSave_, copiesMade,
         listedNames, takeOpenedFolder] {
            // The journal knows what the file is before and after, whenever the run ends.
            const auto replacing = [journalled, save](const QList<std::pair<qsizetype, ostrak::ExifToolWriter::Replacement>>& files) {
                QList<ostrak::WriteJournal::Replacing> lines;
                for (const auto& [file, replacement] : files)
                    lines.append({journalled.at(file), replacement.before, replacement.after});
                ostrak::WriteJournal::shared().replacing(save, lines);
            };
            const auto replaces = [writeRun](qsizetype file, const ostrak::ExifToolResult& result,
                                             const ostrak::ExifToolWriter::Replacement& replacement) {
                QMutexLocker locker(&writeRun->mutex);
                if (writeRun->givenUp)
                    return false;
                writeRun->replaced.insert(file, {result, replacement});
                return true;
            };
            const ostrak::ExifToolWriter writer(*pool, {true, false, givenUp, replaces, replacing, copiesMade, listedNames,
                                                        takeOpenedFolder});
            return apart ? writer.writeApart(writerFiles, writeArguments) : writer.writeEach(writerFiles, writeArguments.front());
        },
        std::nullopt, stopWaiting);

    // What each file came to; none for a file whose write was given up on.
    QList<std::optional<ostrak::ExifToolWriter::Outcome>> ended(files.size());
    if (outcomes) {
        for (qsizetype i = 0; i < files.size(); ++i)
            ended[i] = outcomes->at(i);
    } else {
        QMutexLocker locker(&writeRun->mutex);
        writeRun->givenUp = true;
        *givenUp = true;
        for (qsizetype i = 0; i < files.size(); ++i) {
            if (const auto replaced = writeRun->replaced.constFind(i); replaced != writeRun->replaced.constEnd()) {
                ended[i] = *replaced;
                continue;
            }
            // Cancelled, the file is named as such when the save ends; it was not rewritten, and the
            // backup made for the save that never happened goes, copy or link, apart.
            if (isCancelled()) {
                discardApart(files.at(i).backup);
                continue;
            }
            const QString& path = files.at(i).target->path;
            addMessage(TaskMessage::error(path, QStringLiteral("SaveFileError"),
                                          {path, ostrak::FileFailure::notAnsweringReason().toVariant()}));
        }
    }
    QList<std::optional<Written>> written(files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        if (ended[i])
            written[i] = finishWrite(files.at(i), *ended[i]);
    }
    return written;
}

std::optional<SaveTagEditorsTask::Written> SaveTagEditorsTask::finishWrite(const Prepared& prepared,
                                                                           const ostrak::ExifToolWriter::Outcome& outcome)
{
    const QString& path = prepared.target->path;
    const QString& file = prepared.file;
    const ostrak::ExifToolResult& result = outcome.result;
    // Not replaced: the file is still the backup's data. Cancelled, the backup made for the save
    // that never happened goes, copy or link, as when the write is given up on before it ends.
    if (result.updated != 1 && !outcome.replacement) {
        if (isCancelled())
            discardApart(prepared.backup);
        else
            BackupStore::shared().withdraw(prepared.backup);
    }
    // Replaced, though the write then failed (the folder went away before the new file could be
    // checked): the file is this program's write, not another program's.
    if (result.updated != 1 && outcome.replacement)
        takeOwnWrite(*prepared.target, file, *outcome.replacement);
    if (const auto problem = fileProblem(path, result.error)) {
        addMessage(*problem);
        return std::nullopt;
    }
    if (!result.isFinished() || result.failed > 0 || !result.errorText().isEmpty()
        || result.updated + result.unchanged == 0) {
        addMessage(TaskMessage::error(path, QStringLiteral("SaveFileError"), {path, ostrak::FileFailure::reasonOfResult(result, file, ostrak::FileFailure::Access::writing).toVariant()}));
        return std::nullopt;
    }
    {
        QMutexLocker locker(&rewritesMutex_);
        writtenPaths_.insert(path);
    }
    std::optional<ostrak::ExifToolWriter::Replacement> replaced;
    if (result.updated == 1 && outcome.replacement) {
        replaced = outcome.replacement;
        // The file is written by one target at a time: the writes of it follow one another.
        QMutexLocker locker(&rewritesMutex_);
        const auto rewrite = rewrites_.find(file);
        if (rewrite != rewrites_.end() && rewrite->after == replaced->before)
            rewrite->after = replaced->after;
        else
            rewrites_.insert(file, *replaced);
    }
    const QStringList warnings = WrittenEditCheck::warningsOf(result, file);
    for (const QString& warning : warnings) {
        // A warning about the file itself ("GetFileTime error") has a plain reason.
        if (const auto reason = ostrak::FileFailure::reasonOfLine(warning, file, ostrak::FileFailure::Access::reading))
            addMessage(TaskMessage::warning(path, QStringLiteral("SaveFileWarning"), {path, reason->toVariant()}));
        else
            addMessage(TaskMessage::warning(path, QStringLiteral("SaveExifToolWarning"), {path, warning}));
    }
    return Written{file, prepared.arguments.destinations(), warnings, replaced};
}

} // namespace halvex
