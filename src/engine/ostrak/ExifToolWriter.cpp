#include "engine/ostrak/ExifToolWriter.h"

#include "engine/ostrak/DiskSpace.h"
#include "engine/ostrak/ExifToolCommand.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/FileFailure.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QWaitCondition>

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrak {

namespace {

const QString temporaryPrefix = QStringLiteral(".corvelle-save-");
const QString exifToolSuffix = QStringLiteral("_exiftool_tmp");
constexpr int hashLength = 16;
// ExifTool's type of the written copy follows the extension it is given, so the copy keeps the
// file's own; a long or odd one is left out (the copy then takes the type of the file read).
constexpr int longestKeptSuffix = 16;

bool syncPath(const QByteArray& path, int flags)
{
    const int descriptor = ::open(path.constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

// The written copy takes what the file had: its owner where the user may give it, its
// permission bits, and with `keepDate` its modification date, nanoseconds included. `copied` is
// the copy as written; what it has already is left alone. True when anything was changed.
bool takeOver(const QByteArray& copy, const struct stat& copied, const struct stat& original, bool keepDate)
{
    bool changed = false;
    // Ownership first: a change of owner clears set-user-id bits that chmod then restores.
    if (copied.st_uid != original.st_uid || copied.st_gid != original.st_gid) {
        if (::chown(copy.constData(), original.st_uid, original.st_gid) != 0
            && ::chown(copy.constData(), uid_t(-1), original.st_gid) != 0) {
            // Neither is the user's to give: the copy stays theirs, as any file they make.
        }
        changed = true;
    }
    if (changed || (copied.st_mode & 07777) != (original.st_mode & 07777)) {
        ::chmod(copy.constData(), original.st_mode & 07777);
        changed = true;
    }
    if (keepDate && (copied.st_mtim.tv_sec != original.st_mtim.tv_sec || copied.st_mtim.tv_nsec != original.st_mtim.tv_nsec)) {
        const struct timespec times[2] = {{0, UTIME_OMIT}, original.st_mtim};
        ::utimensat(AT_FDCWD, copy.constData(), times, 0);
        changed = true;
    }
    return changed;
}

// A plain copy, for file systems without hard links. Our own name, so that a copy cut short
// goes with the next write.
bool copyFile(const QByteArray& from, const QByteArray& to)
{
    const int source = ::open(from.constData(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    const int target = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (target < 0) {
        ::close(source);
        return false;
    }
    bool copied = true;
    for (;;) {
        const ssize_t count = ::copy_file_range(source, nullptr, target, nullptr, ssize_t(1) << 30, 0);
        if (count == 0)
            break;
        if (count < 0) {
            copied = false;
            break;
        }
    }
    const int error = errno;
    ::close(source);
    copied = ::close(target) == 0 && copied;
    errno = error;
    return copied;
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

// One write of a file at a time in this program: a write whose caller gave up on it, its disk
// slow to answer, may still go on when the file is saved again, and the two would share the
// file's hidden copy.
class FileWriteLock {
public:
    explicit FileWriteLock(const QString& file) : file_(file)
    {
        State& state = shared();
        QMutexLocker locker(&state.mutex);
        while (state.files.contains(file_))
            state.released.wait(&state.mutex);
        state.files.insert(file_);
    }
    ~FileWriteLock()
    {
        State& state = shared();
        QMutexLocker locker(&state.mutex);
        state.files.remove(file_);
        state.released.wakeAll();
    }
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

private:
    struct State {
        QMutex mutex;
        QWaitCondition released;
        QSet<QString> files;
    };
    static State& shared()
    {
        static State state;
        return state;
    }

    QString file_;
};

// An advisory lock on a folder: writers share it while their copies exist; clearing leftovers
// takes it alone, and only when no writer holds it. A folder that cannot be locked is written
// all the same and never cleared.
class FolderLock {
public:
    enum class Mode { shared, exclusiveIfFree };

    FolderLock(const QString& folder, Mode mode)
        : descriptor_(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (descriptor_ < 0)
            return;
        const int operation = mode == Mode::shared ? LOCK_SH : LOCK_EX | LOCK_NB;
        int locked = -1;
        do {
            locked = ::flock(descriptor_, operation);
        } while (locked != 0 && errno == EINTR);
        held_ = locked == 0;
    }
    ~FolderLock()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool isHeld() const { return held_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
};

} // namespace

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
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(fileName), QCryptographicHash::Sha1).toHex();
    QString name = temporaryPrefix + QString::fromLatin1(hash.left(hashLength));
    static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9]{1,%1}$").arg(longestKeptSuffix));
    if (const QString suffix = QFileInfo(fileName).suffix(); plainSuffix.match(suffix).hasMatch())
        name += QLatin1Char('.') + suffix;
    return name;
}

bool ExifToolWriter::isTemporaryName(const QString& fileName)
{
    static const QRegularExpression pattern(QRegularExpression::escape(temporaryPrefix)
                                            + QStringLiteral("[0-9a-f]{%1}(\\.[A-Za-z0-9]{1,%2})?$").arg(hashLength).arg(longestKeptSuffix));
    return pattern.match(fileName).hasMatch();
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
    const QString file = ExifToolCommand::absolutePath(path);
    const QFileInfo info(file);
    const QString folder = info.absolutePath();
    const QString copy = QDir(folder).filePath(temporaryName(info.fileName()));
    // ExifTool's own copy of the copy, while it writes it.
    const QString exifToolCopy = copy + exifToolSuffix;
    const QByteArray nativeFile = QFile::encodeName(file);
    const QByteArray nativeCopy = QFile::encodeName(copy);
    const auto removeCopies = [&] {
        ::unlink(nativeCopy.constData());
        ::unlink(QFile::encodeName(exifToolCopy).constData());
    };

    ExifToolRequest request;
    bool keepDate = false;
    bool setsModifyDate = false;
    for (const QString& argument : arguments) {
        // The copy is always replaced whole; written in place it would be the file itself.
        if (argument.startsWith(QLatin1String("-overwrite_original")))
            continue;
        keepDate = keepDate || argument == QLatin1String("-P");
        setsModifyDate = setsModifyDate
                         || (argument.startsWith(QLatin1Char('-')) && argument.contains(QLatin1String("FileModifyDate"), Qt::CaseInsensitive));
        request.arguments << argument;
    }
    request.arguments << QStringLiteral("-overwrite_original");
    request.files = {copy};
    request.timeout = timeout;
    request.writesEdits = options_.byTagReader;

    const FileWriteLock fileLock(file);
    // Given up on while an earlier write of the file went on: the file stays as it is.
    if (options_.givenUp && options_.givenUp->load())
        return failed(ExifToolMessage(QStringLiteral("ExifToolWriteError"), {file, FileFailure::notAnsweringReason().toVariant()}));
    // Held while the copies may exist, so that no clearing of the folder takes them away.
    const FolderLock lock(folder, FolderLock::Mode::shared);
    // What a killed write left behind.
    removeCopies();
    struct stat original = {};
    if (::stat(nativeFile.constData(), &original) != 0)
        return failed(errno == ENOENT ? ExifToolMessage(QStringLiteral("ExifToolFileGoneError"), {file})
                                      : systemError(QStringLiteral("ExifToolWriteError"), file, errno));
    const FileIdentity before = FileIdentity::of(original);
    if (expected && *expected != before)
        return failed(ExifToolMessage(QStringLiteral("ExifToolFileChangedError"), {file}));

    // ExifTool works on a second name of the file and replaces that name only, so the file keeps
    // its name and content until the new one is complete. Where the file system has no second
    // names, on a copy.
    if (::link(nativeFile.constData(), nativeCopy.constData()) != 0) {
        const int linkError = errno;
        if (!copyFile(nativeFile, nativeCopy)) {
            const int copyError = errno;
            removeCopies();
            const DiskSpace::Room room = DiskSpace::roomOfError(copyError) != DiskSpace::Room::unknown
                ? DiskSpace::roomOfError(copyError)
                : DiskSpace::roomOfError(linkError);
            return failed(room != DiskSpace::Room::unknown ? noRoom(room, file)
                                                           : systemError(QStringLiteral("ExifToolWriteError"), file, copyError));
        }
    }

    ExifToolResult result = pool_.execute(std::move(request));
    // The copy's name means nothing to the user: messages name the file.
    result.errorOutput.replace(copy, file);
    if (!result.isFinished() || result.updated != 1 || !result.errorText().isEmpty()) {
        removeCopies();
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
        return result;
    }

    const auto replaceFailed = [&](ExifToolMessage reason) {
        result.error = std::move(reason);
        result.updated = 0;
        result.failed = 1;
        removeCopies();
        return result;
    };
    const auto systemFailure = [&](int error) {
        const DiskSpace::Room room = DiskSpace::roomOfError(error);
        return room != DiskSpace::Room::unknown ? noRoom(room, file)
                                                : systemError(QStringLiteral("ExifToolReplaceError"), file, error);
    };

    // No one waits for this write any more: the file stays as its caller said it is.
    const auto givenUp = [this] { return options_.givenUp && options_.givenUp->load(); };
    if (givenUp())
        return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolWriteError"), {file, FileFailure::notAnsweringReason().toVariant()}));

    // A rename keeps the size and the dates: the file the name will hold, looked at again when
    // it had to take anything over.
    struct stat written = {};
    if (::lstat(nativeCopy.constData(), &written) != 0)
        return replaceFailed(systemFailure(errno));
    if (takeOver(nativeCopy, written, original, keepDate && !setsModifyDate)
        && ::lstat(nativeCopy.constData(), &written) != 0)
        return replaceFailed(systemFailure(errno));
    // The copy's data reach the disk before it replaces the file, or a power cut could leave
    // an empty file under the file's name.
    if (!syncPath(nativeCopy, O_RDONLY))
        return replaceFailed(systemFailure(errno));

    if (givenUp())
        return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolWriteError"), {file, FileFailure::notAnsweringReason().toVariant()}));

    // The new copy and the file trade names in one step, which fails when the file is gone
    // rather than making it again; the file then waits under the copy's name until it is known
    // to be the one that was read.
    if (::renameat2(AT_FDCWD, nativeCopy.constData(), AT_FDCWD, nativeFile.constData(), RENAME_EXCHANGE) == 0) {
        struct stat replaced = {};
        if (::lstat(nativeCopy.constData(), &replaced) != 0 || FileIdentity::of(replaced) != before) {
            // Another program wrote or replaced the file while ExifTool worked: its file takes
            // its name back.
            if (::renameat2(AT_FDCWD, nativeCopy.constData(), AT_FDCWD, nativeFile.constData(), RENAME_EXCHANGE) != 0) {
                result.error = systemError(QStringLiteral("ExifToolReplaceError"), file, errno);
                result.updated = 0;
                result.failed = 1;
                return result;
            }
            return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolFileChangedError"), {file}));
        }
        if (options_.replaces && !options_.replaces(result, {before, FileIdentity::of(written)})) {
            // The caller gave up while the names were traded: the old file takes its name back.
            if (::renameat2(AT_FDCWD, nativeCopy.constData(), AT_FDCWD, nativeFile.constData(), RENAME_EXCHANGE) != 0) {
                result.error = systemError(QStringLiteral("ExifToolReplaceError"), file, errno);
                result.updated = 0;
                result.failed = 1;
                return result;
            }
            return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolWriteError"), {file, FileFailure::notAnsweringReason().toVariant()}));
        }
        ::unlink(nativeCopy.constData());
    } else if (errno == ENOENT) {
        return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolFileGoneError"), {file}));
    } else if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
        // A file system that cannot trade names: looked at just before the rename instead.
        const auto now = FileIdentity::of(file);
        if (!now)
            return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolFileGoneError"), {file}));
        if (*now != before)
            return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolFileChangedError"), {file}));
        if (options_.replaces && !options_.replaces(result, {before, FileIdentity::of(written)}))
            return replaceFailed(ExifToolMessage(QStringLiteral("ExifToolWriteError"), {file, FileFailure::notAnsweringReason().toVariant()}));
        if (::rename(nativeCopy.constData(), nativeFile.constData()) != 0)
            return replaceFailed(systemFailure(errno));
    } else {
        return replaceFailed(systemFailure(errno));
    }
    if (replacement)
        *replacement = {before, FileIdentity::of(written)};
    if (options_.syncsFolder)
        syncFolder(folder);
    return result;
}

void ExifToolWriter::syncFolder(const QString& folder)
{
    syncPath(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY);
}

void ExifToolWriter::removeLeftovers(const QString& folder)
{
    // Nothing goes while a write in the folder may be using its copies, in this program or
    // another; that write removes its own.
    const FolderLock lock(folder, FolderLock::Mode::exclusiveIfFree);
    if (!lock.isHeld())
        return;
    const QByteArray nativeFolder = QFile::encodeName(folder);
    DIR* listing = ::opendir(nativeFolder.constData());
    if (!listing)
        return;
    // A hidden copy is ours when its name is the one a write of a file of the folder gives: a
    // file of the user's that only looks like one stays, and so does a copy whose file went.
    QStringList names;
    while (const dirent* entry = ::readdir(listing))
        names << QFile::decodeName(entry->d_name);
    QSet<QString> copyNames;
    for (const QString& name : std::as_const(names)) {
        if (!name.startsWith(temporaryPrefix))
            copyNames.insert(temporaryName(name));
    }
    const uid_t user = ::geteuid();
    for (const QString& name : std::as_const(names)) {
        if (!name.startsWith(QLatin1Char('.')))
            continue;
        const bool exifToolCopy = name.endsWith(exifToolSuffix);
        const QString copy = exifToolCopy ? name.chopped(exifToolSuffix.size()) : name;
        if (!(isTemporaryName(copy) && copyNames.contains(copy)) && !DiskSpace::isProbeName(name))
            continue;
        // Only what a writer of this user made: a plain file under our name.
        const QByteArray native = QFile::encodeName(name);
        struct stat status = {};
        if (::fstatat(::dirfd(listing), native.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != user)
            continue;
        ::unlinkat(::dirfd(listing), native.constData(), 0);
    }
    ::closedir(listing);
}

} // namespace ostrak
