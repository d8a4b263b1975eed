#include "engine/ostrak/ExifToolWriter.h"

#include "engine/ostrak/CopiedFile.h"
#include "engine/ostrak/DiskSpace.h"
#include "engine/ostrak/ExifToolCommand.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/FileFailure.h"
#include "engine/ostrak/FileWriteLock.h"
#include "engine/ostrak/FolderChange.h"
#include "engine/ostrak/FolderLock.h"
#include "engine/ostrak/JournalEntry.h"
#include "engine/ostrak/WriteCopies.h"
#include "engine/ostrak/WriteJournal.h"
#include "engine/ostrak/WriteStop.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>
#include <numeric>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrak {

namespace {

bool syncPath(const QByteArray& path, int flags)
{
    const int descriptor = ::open(path.constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// A write that failed before ExifTool ran.
ExifToolResult failed(const ExifToolMessage& reason)
{
    ExifToolResult result = ExifToolResult::failure(ExifToolResult::State::Finished, reason);
    result.exitStatus = 1;
    result.failed = 1;
    return result;
}

ExifToolMessage systemError(const QString& key, const QString& file, int error)
{
    return ExifToolMessage(key, {file, FileFailure::reasonOfError(error, file).toVariant()});
}

// The disk that holds the file is full, or the user's quota on it used up.
ExifToolMessage noRoom(DiskSpace::Room room, const QString& file)
{
    return ExifToolMessage(room == DiskSpace::Room::quotaExceeded ? QStringLiteral("ExifToolQuotaExceededError")
                                                                   : QStringLiteral("ExifToolDiskFullError"),
                           {file, DiskSpace::mountPoint(file)});
}

// The file system's failure `error` while the file was replaced.
ExifToolMessage systemFailure(int error, const QString& file)
{
    const DiskSpace::Room room = DiskSpace::roomOfError(error);
    return room != DiskSpace::Room::unknown ? noRoom(room, file) : systemError(QStringLiteral("ExifToolReplaceError"), file, error);
}

ExifToolMessage notAnswering(const QString& file)
{
    return ExifToolMessage(QStringLiteral("ExifToolWriteError"), {file, FileFailure::notAnsweringReason().toVariant()});
}

} // namespace

// One file of a write while it is written: its names, the file as found, and the copy handed to
// ExifTool, which ExifTool replaces with a new file when it writes one.
struct ExifToolWriter::FileCopy {
    QString file;
    QString folder;
    QString copy;
    QByteArray nativeFile;
    QByteArray nativeCopy;
    // ExifTool's own copy of the copy, while it writes it.
    QByteArray nativeExifToolCopy;
    struct stat original = {};
    FileIdentity before;
    // The copy as ExifTool was handed it; its change time too, which a new file under the name
    // has of its own even where the file system gives it the old one's number.
    struct stat handed = {};
    // The names this write may have made beside the file, each removed once: a write given up on
    // on a slow share asks it about no name it never made. ExifTool's own copy may be there only
    // when its process was stopped before it ended: otherwise it took it away or renamed it.
    bool copyMayExist = false;
    bool exifToolCopyMayExist = false;

    void name(const QString& path)
    {
        file = path;
        const QFileInfo info(file);
        folder = info.absolutePath();
        copy = QDir(folder).filePath(WriteCopies::temporaryName(info.fileName()));
        nativeFile = QFile::encodeName(file);
        nativeCopy = QFile::encodeName(copy);
        nativeExifToolCopy = QFile::encodeName(WriteCopies::exifToolCopyName(copy));
    }

    void removeCopies()
    {
        // A name that could not be removed (its disk went out of reach) keeps its folder listed
        // until it is gone. The copy this write made and that no longer answers to its name may
        // be in a folder gone with its disk, to come back with it.
        bool left = false;
        if (std::exchange(copyMayExist, false))
            left = !(::unlink(nativeCopy.constData()) == 0 || (errno == ENOENT && handed.st_ino == 0));
        if (std::exchange(exifToolCopyMayExist, false))
            left = !(::unlink(nativeExifToolCopy.constData()) == 0 || errno == ENOENT) || left;
        if (left)
            WriteJournal::shared().copiesLeft(folder);
    }

    // Removes what a killed write left under the copies' names; true when anything was there.
    // Looked for first: an unlink locks the folder even for a name that is not there, and a save
    // of many files in one folder would wait on it.
    bool removeLeftCopies()
    {
        struct stat leftover = {};
        if (::lstat(nativeCopy.constData(), &leftover) != 0 && ::lstat(nativeExifToolCopy.constData(), &leftover) != 0)
            return false;
        copyMayExist = true;
        exifToolCopyMayExist = true;
        removeCopies();
        return true;
    }

    // Makes the copy for ExifTool to write: none, or why the file is not written. `givenUp` is
    // asked just before the copy is made, and once more when the call that made it returned:
    // given up on by then, the copy goes again. `listed`: the folder's names as a listing just
    // before found them, when there is one.
    std::optional<ExifToolResult> handOver(const std::optional<FileIdentity>& expected, const std::function<bool()>& givenUp,
                                           const std::optional<QSet<QString>>& listed)
    {
        // Renamed outside in case only, on a disk that does not tell case apart: the new file
        // takes the name the folder holds, and so keeps that rename. A listing that holds the
        // name as given tells it was not.
        if (!listed || !listed->contains(QFileInfo(file).fileName())) {
            if (const auto held = CopiedFile::nameHeldInCase(file)) {
                const QString given = file;
                name(*held);
                file = given;
            }
        }
        // Each look at the folder may wait on a slow share: given up on meanwhile, no more.
        if (givenUp())
            return failed(notAnswering(file));
        // What a killed write left behind, unless the listing holds neither name.
        const QString copyName = QFileInfo(copy).fileName();
        bool leftCopiesLooked = !listed || listed->contains(copyName) || listed->contains(WriteCopies::exifToolCopyName(copyName));
        if (leftCopiesLooked)
            removeLeftCopies();
        if (givenUp())
            return failed(notAnswering(file));
        if (::stat(nativeFile.constData(), &original) != 0)
            return failed(errno == ENOENT ? ExifToolMessage(QStringLiteral("ExifToolFileGoneError"), {file})
                                          : systemError(QStringLiteral("ExifToolWriteError"), file, errno));
        before = FileIdentity::of(original);
        if (expected && *expected != before)
            return failed(ExifToolMessage(QStringLiteral("ExifToolFileChangedError"), {file}));

        // ExifTool works on a second name of the file and replaces that name only, so the file
        // keeps its name and content until the new one is complete. Where the file system has no
        // second names, on a copy.
        int linkError = 0;
        for (bool again = true; again;) {
            again = false;
            {
                // Asked once the folder's turn came: other writes' changes may have held it long.
                const FolderChange change(folder);
                if (givenUp())
                    return failed(notAnswering(file));
                linkError = ::link(nativeFile.constData(), nativeCopy.constData()) != 0 ? errno : 0;
                if (linkError == 0)
                    copyMayExist = true;
            }
            // A copy left by a killed write since the listing holds the name: it goes, and the
            // name is made again.
            if (linkError == EEXIST && !std::exchange(leftCopiesLooked, true)) {
                if (givenUp())
                    return failed(notAnswering(file));
                again = removeLeftCopies();
            }
        }
        if (linkError != 0) {
            if (givenUp())
                return failed(notAnswering(file));
            // Made as the copy begins, whether or not it ends.
            copyMayExist = true;
            if (!CopiedFile::copy(nativeFile, nativeCopy)) {
                const int copyError = errno;
                removeCopies();
                const DiskSpace::Room room = DiskSpace::roomOfError(copyError) != DiskSpace::Room::unknown
                    ? DiskSpace::roomOfError(copyError)
                    : DiskSpace::roomOfError(linkError);
                return failed(room != DiskSpace::Room::unknown ? noRoom(room, file)
                                                               : systemError(QStringLiteral("ExifToolWriteError"), file, copyError));
            }
        }
        if (givenUp()) {
            removeCopies();
            return failed(notAnswering(file));
        }
        if (::lstat(nativeCopy.constData(), &handed) != 0) {
            const int error = errno;
            removeCopies();
            return failed(systemError(QStringLiteral("ExifToolWriteError"), file, error));
        }
        return std::nullopt;
    }
};

// The lines of the command's error output that name the file's copy, and those that name none of
// the files. Its counts are the file's own: updated when ExifTool replaced the copy, else
// unchanged, failed on an error.
ExifToolResult ExifToolWriter::resultOfOne(const ExifToolResult& whole, const std::vector<FileCopy>& copies,
                                           const std::vector<size_t>& handed, size_t which)
{
    if (!whole.isFinished())
        return whole;
    ExifToolResult result;
    result.state = ExifToolResult::State::Finished;
    QStringList lines;
    bool error = false;
    for (const QString& line : whole.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The file whose copy the line names; the longest name where one holds another.
        std::optional<size_t> named;
        for (size_t k = 0; k < handed.size(); ++k) {
            const QString& copy = copies[handed[k]].copy;
            if (line.contains(copy) && (!named || copy.size() > copies[handed[*named]].copy.size()))
                named = k;
        }
        if (named && *named != which)
            continue;
        lines.append(line);
        error = error || line.startsWith(QLatin1String("Error"));
    }
    if (!lines.isEmpty())
        result.errorOutput = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    result.exitStatus = error ? 1 : 0;
    if (error) {
        result.failed = 1;
    } else if (whole.updated + whole.unchanged + whole.created + whole.failed > 0) {
        // A command that counted nothing ("Nothing to do.") wrote none of the files.
        const FileCopy& copy = copies[handed[which]];
        struct stat now = {};
        const bool replaced = ::lstat(copy.nativeCopy.constData(), &now) == 0
                              && (FileIdentity::of(now) != FileIdentity::of(copy.handed)
                                  || now.st_ctim.tv_sec != copy.handed.st_ctim.tv_sec
                                  || now.st_ctim.tv_nsec != copy.handed.st_ctim.tv_nsec);
        (replaced ? result.updated : result.unchanged) = 1;
    }
    return result;
}

ExifToolWriter::ExifToolWriter(ExifToolPool& pool)
    : ExifToolWriter(pool, Options())
{
}

ExifToolWriter::ExifToolWriter(ExifToolPool& pool, Options options)
    : pool_(pool)
    , options_(options)
{
}

ExifToolWriter::ExifToolWriter()
    : ExifToolWriter(ExifToolPool::shared())
{
}

QString ExifToolWriter::temporaryName(const QString& fileName)
{
    return WriteCopies::temporaryName(fileName);
}

ExifToolResult ExifToolWriter::write(const QString& path, const QStringList& arguments,
                                     std::chrono::milliseconds timeout) const
{
    return write(path, arguments, std::nullopt, nullptr, timeout);
}

ExifToolResult ExifToolWriter::write(const QString& path, const QStringList& arguments,
                                     const std::optional<FileIdentity>& expected, Replacement* replacement,
                                     std::chrono::milliseconds timeout) const
{
    Outcome outcome = writeEach({{path, expected}}, arguments, timeout).front();
    if (replacement && outcome.replacement)
        *replacement = *outcome.replacement;
    return std::move(outcome.result);
}

QList<ExifToolWriter::Outcome> ExifToolWriter::writeEach(const QList<File>& files, const QStringList& arguments,
                                                         std::chrono::milliseconds timeout) const
{
    return writeFiles(files, {arguments}, timeout);
}

QList<ExifToolWriter::Outcome> ExifToolWriter::writeApart(const QList<File>& files, const QList<QStringList>& arguments,
                                                          std::chrono::milliseconds timeout) const
{
    Q_ASSERT(arguments.size() == files.size());
    return writeFiles(files, arguments, timeout);
}

ExifToolWriter::Arguments ExifToolWriter::argumentsOf(const QStringList& given)
{
    Arguments arguments;
    bool setsModifyDate = false;
    for (const QString& argument : given) {
        // The copy is always replaced whole; written in place it would be the file itself.
        if (argument.startsWith(QLatin1String("-overwrite_original")))
            continue;
        arguments.keepDate = arguments.keepDate || argument == QLatin1String("-P");
        setsModifyDate = setsModifyDate
                         || (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1String("FileModifyDate"), Qt::CaseInsensitive));
        arguments.list << argument;
    }
    arguments.list << QStringLiteral("-overwrite_original");
    arguments.keepDate = arguments.keepDate && !setsModifyDate;
    return arguments;
}

QList<ExifToolWriter::Outcome> ExifToolWriter::writeFiles(const QList<File>& files, const QList<QStringList>& given,
                                                          std::chrono::milliseconds timeout) const
{
    QList<Outcome> outcomes(files.size());
    if (files.isEmpty())
        return outcomes;
    // One list for every file, or one a file.
    std::vector<Arguments> arguments;
    for (const QStringList& list : given)
        arguments.push_back(argumentsOf(list));
    const auto argumentsOfFile = [&](size_t i) -> const Arguments& { return arguments.size() == 1 ? arguments.front() : arguments[i]; };

    std::vector<FileCopy> copies(size_t(files.size()));
    for (qsizetype i = 0; i < files.size(); ++i)
        copies[size_t(i)].name(ExifToolCommand::absolutePath(files.at(i).path));

    // Each file is taken in the order of the names, so that two writes of several files never
    // wait for each other.
    std::vector<size_t> byName(copies.size());
    std::iota(byName.begin(), byName.end(), size_t(0));
    std::sort(byName.begin(), byName.end(), [&](size_t a, size_t b) { return copies[a].file < copies[b].file; });
    std::vector<std::unique_ptr<FileWriteLock>> fileLocks;
    for (const size_t i : byName)
        fileLocks.push_back(std::make_unique<FileWriteLock>(copies[i].file));
    // Given up on while an earlier write of a file went on: the files stay as they are.
    const auto givenUp = [this] { return isGivenUp(); };
    if (givenUp()) {
        for (size_t i = 0; i < copies.size(); ++i)
            outcomes[qsizetype(i)].result = failed(notAnswering(copies[i].file));
        return outcomes;
    }

    // Held while the copies may exist, so that no clearing of a folder takes them away; the
    // folders listed meanwhile, so that a run that ends first has them cleared by the next.
    std::vector<JournalEntry> journalled;
    std::map<QString, std::unique_ptr<FolderLock>> folderLocks;
    // Each folder's names as the caller's listing found them, where it has one.
    std::map<QString, std::optional<QSet<QString>>> listings;
    std::vector<size_t> handed;
    for (size_t i = 0; i < copies.size(); ++i) {
        FileCopy& copy = copies[i];
        // Given up on meanwhile: no further name is made beside the files, and those made go.
        if (givenUp()) {
            for (const size_t made : handed)
                copies[made].removeCopies();
            for (size_t k = 0; k < copies.size(); ++k) {
                if (k >= i || std::find(handed.begin(), handed.end(), k) != handed.end())
                    outcomes[qsizetype(k)].result = failed(notAnswering(copies[k].file));
            }
            return outcomes;
        }
        std::unique_ptr<FolderLock>& lock = folderLocks[copy.folder];
        if (!lock) {
            // What an earlier write could not remove there goes first, while no write holds the folder.
            WriteJournal::shared().clearLeftCopies(copy.folder);
            const int opened = options_.takeOpenedFolder ? options_.takeOpenedFolder(copy.folder) : -1;
            lock = opened >= 0 ? std::make_unique<FolderLock>(opened, FolderLock::Mode::shared)
                               : std::make_unique<FolderLock>(copy.folder, FolderLock::Mode::shared);
            journalled.emplace_back(copy.folder);
            if (options_.listedNames)
                listings[copy.folder] = options_.listedNames(copy.folder);
        }
        if (auto problem = copy.handOver(files.at(qsizetype(i)).expected, givenUp, listings[copy.folder])) {
            outcomes[qsizetype(i)].result = std::move(*problem);
            continue;
        }
        handed.push_back(i);
    }
    if (handed.empty())
        return outcomes;
    // Given up on while the last copy was made: ExifTool makes no name of its own beside them.
    if (givenUp()) {
        for (const size_t i : handed) {
            copies[i].removeCopies();
            outcomes[qsizetype(i)].result = failed(notAnswering(copies[i].file));
        }
        return outcomes;
    }

    if (options_.copiesMade)
        options_.copiesMade();
    const std::vector<ExifToolResult> results = arguments.size() == 1 || handed.size() == 1
        ? writeHandedTogether(argumentsOfFile(handed.front()).list, copies, handed, timeout)
        : writeHandedApart(arguments, copies, handed, timeout);
    // Every copy is made ready and its data sent to the disk before any is waited for, and the
    // files about to be replaced are told together: the file system then commits them in one go
    // rather than once a file, and each file is replaced only once its copy is on the disk.
    std::vector<std::optional<Replacement>> ready(handed.size());
    std::vector<int> descriptors(handed.size(), -1);
    for (size_t k = 0; k < handed.size(); ++k) {
        const size_t i = handed[k];
        Outcome& outcome = outcomes[qsizetype(i)];
        outcome.result = results[k];
        // A write that failed may have failed to take its own copy away too (its disk gone),
        // and one that did not finish may have left it.
        if (!outcome.result.isFinished() || outcome.result.updated != 1 || !outcome.result.errorText().isEmpty())
            copies[i].exifToolCopyMayExist = true;
        ready[k] = readyCopy(copies[i], outcome.result, argumentsOfFile(i).keepDate, descriptors[k]);
    }
    QList<std::pair<qsizetype, Replacement>> replacing;
    for (size_t k = 0; k < handed.size(); ++k) {
        if (descriptors[k] < 0)
            continue;
        // The copy's data reach the disk before it replaces the file, or a power cut could leave
        // an empty file under the file's name.
        const int error = ::fsync(descriptors[k]) == 0 ? 0 : errno;
        ::close(descriptors[k]);
        if (!ready[k])
            continue;
        const size_t i = handed[k];
        ExifToolResult& result = outcomes[qsizetype(i)].result;
        if (error != 0)
            ready[k] = notReplaced(copies[i], result, systemFailure(error, copies[i].file));
        else if (isGivenUp())
            ready[k] = notReplaced(copies[i], result, notAnswering(copies[i].file));
        else
            replacing.append({qsizetype(i), *ready[k]});
    }
    if (options_.replacing && !replacing.isEmpty())
        options_.replacing(replacing);
    QSet<QString> replacedFolders;
    for (size_t k = 0; k < handed.size(); ++k) {
        if (!ready[k])
            continue;
        const size_t i = handed[k];
        Outcome& outcome = outcomes[qsizetype(i)];
        outcome.replacement = replace(copies[i], outcome.result, qsizetype(i), *ready[k]);
        if (outcome.replacement)
            replacedFolders.insert(copies[i].folder);
    }
    if (options_.syncsFolder) {
        for (const QString& folder : std::as_const(replacedFolders))
            syncFolder(folder);
    }
    return outcomes;
}

std::vector<ExifToolResult> ExifToolWriter::writeHandedTogether(const QStringList& arguments, const std::vector<FileCopy>& copies,
                                                               const std::vector<size_t>& handed,
                                                               std::chrono::milliseconds timeout) const
{
    ExifToolRequest request;
    request.arguments = arguments;
    for (const size_t i : handed)
        request.files << copies[i].copy;
    request.timeout = timeout;
    request.writesEdits = options_.byTagReader;
    request.writesFiles = true;
    // Given up on while ExifTool writes: its process is stopped, and the copies go.
    request.cancelled = options_.givenUp;
    const ExifToolResult whole = pool_.execute(std::move(request));
    std::vector<ExifToolResult> results;
    for (size_t k = 0; k < handed.size(); ++k)
        results.push_back(handed.size() == 1 ? whole : resultOfOne(whole, copies, handed, k));
    return results;
}

std::vector<ExifToolResult> ExifToolWriter::writeHandedApart(const std::vector<Arguments>& arguments,
                                                            const std::vector<FileCopy>& copies, const std::vector<size_t>& handed,
                                                            std::chrono::milliseconds timeout) const
{
    const auto eachAlone = [&] {
        std::vector<ExifToolResult> results;
        for (const size_t i : handed) {
            // Given up on meanwhile: the files not yet written stay as they are.
            if (isGivenUp())
                results.push_back(failed(notAnswering(copies[i].file)));
            else
                results.push_back(writeHandedTogether(arguments[i].list, copies, {i}, timeout).front());
        }
        return results;
    };
    // ExifTool's own process takes one write a command.
    if (!options_.byTagReader)
        return eachAlone();

    // Each write's end is marked in both outputs by a text no message holds.
    const QString token = QStringLiteral("w%1").arg(QRandomGenerator::global()->generate64());
    ExifToolRequest request;
    request.arguments << QStringLiteral("-writeapart") << token;
    for (size_t k = 0; k < handed.size(); ++k) {
        if (k > 0)
            request.arguments << QStringLiteral("-nextwrite");
        request.arguments << arguments[handed[k]].list;
        request.files << copies[handed[k]].copy;
    }
    request.timeout = timeout;
    request.writesApart = true;
    request.writesFiles = true;
    request.cancelled = options_.givenUp;
    const ExifToolResult whole = pool_.execute(std::move(request));
    // No tag reader took the writes (none runs, or it refused them before writing any).
    if (whole.state == ExifToolResult::State::InvalidRequest && whole.error.key() == QLatin1String("ExifToolWriteApartUnavailableError"))
        return eachAlone();
    if (!whole.isFinished())
        return std::vector<ExifToolResult>(handed.size(), whole);

    std::vector<ExifToolResult> results(handed.size());
    std::vector<bool> ended(handed.size(), false);
    qsizetype from = 0;
    for (size_t k = 0; k < handed.size(); ++k) {
        const QByteArray marker = '{' + token.toLatin1() + ' ' + QByteArray::number(qulonglong(k)) + "}\n";
        const qsizetype at = whole.output.indexOf(marker, from);
        if (at < 0)
            break;
        results[k].output = whole.output.mid(from, at - from);
        from = at + marker.size();
    }
    const QRegularExpression endOfWrite(QStringLiteral("^\\{%1 (\\d+) (\\d+)\\}$").arg(token));
    QString messages;
    for (const QString& line : whole.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = endOfWrite.match(line);
        const size_t k = match.hasMatch() ? size_t(match.captured(1).toULongLong()) : handed.size();
        if (k >= handed.size() || ended[k]) {
            messages += line + QLatin1Char('\n');
            continue;
        }
        ExifToolResult& result = results[k];
        result.state = ExifToolResult::State::Finished;
        result.exitStatus = match.captured(2).toInt();
        result.errorOutput = std::exchange(messages, QString());
        result.parseSummary();
        ended[k] = true;
    }
    for (size_t k = 0; k < handed.size(); ++k) {
        // A write whose end the reader never told did not finish.
        if (!ended[k])
            results[k] = ExifToolResult::failure(ExifToolResult::State::Crashed, ExifToolMessage(QStringLiteral("ExifToolCrashedError")));
    }
    return results;
}

std::nullopt_t ExifToolWriter::notReplaced(FileCopy& copy, ExifToolResult& result, ExifToolMessage reason)
{
    result.error = std::move(reason);
    result.updated = 0;
    result.failed = 1;
    copy.removeCopies();
    return std::nullopt;
}

std::optional<ExifToolWriter::Replacement> ExifToolWriter::readyCopy(FileCopy& copy, ExifToolResult& result, bool keepDate,
                                                                     int& descriptor) const
{
    const QString& file = copy.file;
    // The copy's name means nothing to the user: messages name the file.
    result.errorOutput.replace(copy.copy, file);
    if (!result.isFinished() || result.updated != 1 || !result.errorText().isEmpty()) {
        copy.removeCopies();
        // ExifTool says only that it could not open, write or create its copy; the file system
        // tells why (for want of room, the copy needing about the file's size).
        if (result.isFinished()) {
            for (const QString& line : result.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
                if (!line.startsWith(QLatin1String("Error")))
                    continue;
                if (const auto reason = FileFailure::reasonOfLine(line, file, FileFailure::Access::writing)) {
                    if (reason->key() == QLatin1String("FileReasonDiskFull"))
                        result.error = noRoom(DiskSpace::Room::full, file);
                    else if (reason->key() == QLatin1String("FileReasonQuotaExceeded"))
                        result.error = noRoom(DiskSpace::Room::quotaExceeded, file);
                    else
                        result.error = ExifToolMessage(QStringLiteral("ExifToolWriteError"), {file, reason->toVariant()});
                    break;
                }
            }
        }
        return std::nullopt;
    }

    const QByteArray& nativeCopy = copy.nativeCopy;
    // No one waits for this write any more: the file stays as its caller said it is.
    if (isGivenUp())
        return notReplaced(copy, result, notAnswering(file));

    // A rename keeps the size and the dates: the file the name will hold, looked at again when
    // it had to take anything over.
    struct stat written = {};
    if (::lstat(nativeCopy.constData(), &written) != 0)
        return notReplaced(copy, result, systemFailure(errno, file));
    if (CopiedFile::takeOver(nativeCopy, written, copy.original, keepDate) && ::lstat(nativeCopy.constData(), &written) != 0)
        return notReplaced(copy, result, systemFailure(errno, file));
    descriptor = ::open(nativeCopy.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return notReplaced(copy, result, systemFailure(errno, file));
    // Sent now, waited for once every copy of the write is sent.
    ::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
    return Replacement{copy.before, FileIdentity::of(written)};
}

std::optional<ExifToolWriter::Replacement> ExifToolWriter::replace(FileCopy& copy, ExifToolResult& result, qsizetype index,
                                                                   const Replacement& replacement) const
{
    const QString& file = copy.file;
    const QByteArray& nativeFile = copy.nativeFile;
    const QByteArray& nativeCopy = copy.nativeCopy;
    const auto replaceFailed = [&](ExifToolMessage reason) { return notReplaced(copy, result, std::move(reason)); };
    const auto givenUp = [this] { return isGivenUp(); };

    // Only the file's own dates or permissions were asked for: ExifTool set them on the file
    // itself, through the second name it was handed, and wrote no new file. The file holds the
    // write already and its times are this write's own, not another program's: the second name
    // goes, and no names are traded. Another program's write in the meantime shows in its size.
    // A caller that gave up meanwhile has the file's old times back, as a traded file its name.
    struct stat handedNow = {};
    if (::lstat(nativeCopy.constData(), &handedNow) == 0 && handedNow.st_dev == copy.original.st_dev
        && handedNow.st_ino == copy.original.st_ino) {
        if (handedNow.st_size != copy.original.st_size)
            return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolFileChangedError"), {file}));
        if (givenUp() || (options_.replaces && !options_.replaces(index, result, replacement))) {
            const struct timespec times[2] = {copy.original.st_atim, copy.original.st_mtim};
            ::utimensat(AT_FDCWD, nativeFile.constData(), times, 0);
            ::chmod(nativeFile.constData(), copy.original.st_mode & 07777);
            return replaceFailed(notAnswering(file));
        }
        {
            const FolderChange change(copy.folder);
            if (::unlink(nativeCopy.constData()) != 0 && errno != ENOENT)
                WriteJournal::shared().copiesLeft(copy.folder);
        }
        return replacement;
    }

    // The new copy and the file trade names in one step, which fails when the file is gone
    // rather than making it again; the file then waits under the copy's name until it is known
    // to be the one that was read.
    int exchangeError = 0;
    {
        const FolderChange change(copy.folder);
        if (givenUp())
            return replaceFailed(notAnswering(file));
        if (::renameat2(AT_FDCWD, nativeCopy.constData(), AT_FDCWD, nativeFile.constData(), RENAME_EXCHANGE) != 0)
            exchangeError = errno;
    }
    if (exchangeError == 0) {
        const auto tradeBack = [&](ExifToolMessage reason) -> std::optional<Replacement> {
            if (::renameat2(AT_FDCWD, nativeCopy.constData(), AT_FDCWD, nativeFile.constData(), RENAME_EXCHANGE) != 0) {
                result.error = systemError(QStringLiteral("ExifToolReplaceError"), file, errno);
                result.updated = 0;
                result.failed = 1;
                // The new file keeps the name (its folder went away meanwhile): the caller learns
                // which file now holds it.
                return replacement;
            }
            return replaceFailed(std::move(reason));
        };
        struct stat replaced = {};
        // Another program wrote or replaced the file while ExifTool worked: its file takes its
        // name back.
        if (::lstat(nativeCopy.constData(), &replaced) != 0 || FileIdentity::of(replaced) != copy.before)
            return tradeBack(ExifToolMessage(QStringLiteral("ExifToolFileChangedError"), {file}));
        // The caller gave up while the names were traded: the old file takes its name back.
        if (givenUp() || (options_.replaces && !options_.replaces(index, result, replacement)))
            return tradeBack(notAnswering(file));
        const FolderChange change(copy.folder);
        if (::unlink(nativeCopy.constData()) != 0 && errno != ENOENT)
            WriteJournal::shared().copiesLeft(copy.folder);
    } else if (exchangeError == ENOENT) {
        return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolFileGoneError"), {file}));
    } else if (exchangeError == EINVAL || exchangeError == ENOSYS || exchangeError == ENOTSUP) {
        // A file system that cannot trade names: looked at just before the rename instead.
        const auto now = FileIdentity::of(file);
        if (!now)
            return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolFileGoneError"), {file}));
        if (*now != copy.before)
            return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolFileChangedError"), {file}));
        if (options_.replaces && !options_.replaces(index, result, replacement))
            return replaceFailed(notAnswering(file));
        int renameError = 0;
        {
            const FolderChange change(copy.folder);
            if (givenUp())
                return replaceFailed(notAnswering(file));
            if (::rename(nativeCopy.constData(), nativeFile.constData()) != 0)
                renameError = errno;
        }
        if (renameError != 0)
            return replaceFailed(systemFailure(renameError, file));
    } else {
        return replaceFailed(systemFailure(exchangeError, file));
    }
    return replacement;
}

bool ExifToolWriter::isGivenUp() const
{
    return (options_.givenUp && options_.givenUp->load()) || WriteStop::isStopped();
}

void ExifToolWriter::syncFolder(const QString& folder)
{
    syncPath(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY);
}

} // namespace ostrak
