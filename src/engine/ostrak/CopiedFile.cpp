/*
 * Makes a copy of a file, hands it the original's owner, mode and date, and finds the name a
 * folder really holds when only its case differs. copy() creates the target with narrow rights,
 * and takeOver() widens them later from two stat results the caller took beforehand.
 * nameHeldInCase() stands apart and only reads.
 */
#include "engine/ostrak/CopiedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace ostrak {

bool CopiedFile::copy(const QByteArray& from, const QByteArray& to)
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
        // Null offsets make both descriptors advance by themselves, so each call goes on where the
        // last one ended. A call may copy less than the 1 GiB asked for; only 0 means the end of
        // the source.
        const ssize_t count = ::copy_file_range(source, nullptr, target, nullptr, ssize_t(1) << 30, 0);
        if (count == 0)
            break;
        if (count < 0) {
            copied = false;
            break;
        }
    }
    // The close calls below may change errno, so the copy's own error is kept for the caller.
    const int error = errno;
    ::close(source);
    // close() stands left of && so that the target is closed after a failed copy too; a failing
    // close also makes the copy count as failed.
    copied = ::close(target) == 0 && copied;
    errno = error;
    return copied;
}

bool CopiedFile::takeOver(const QByteArray& copy, const struct stat& copied, const struct stat& original, bool keepDate)
{
    bool changed = false;
    // Ownership first: a change of owner clears set-user-id bits that chmod then restores.
    if (copied.st_uid != original.st_uid || copied.st_gid != original.st_gid) {
        // When owner and group cannot both be given, the group alone is tried; uid -1 leaves the
        // owner as it is.
        if (::chown(copy.constData(), original.st_uid, original.st_gid) != 0
            && ::chown(copy.constData(), uid_t(-1), original.st_gid) != 0) {
            // Neither is the user's to give: the copy stays theirs, as any file they make.
        }
        changed = true;
    }
    // `copied` was taken before the chown, so its mode no longer proves anything once the owner
    // was touched: the bits are then set again even if they look equal.
    if (changed || (copied.st_mode & 07777) != (original.st_mode & 07777)) {
        ::chmod(copy.constData(), original.st_mode & 07777);
        changed = true;
    }
    if (keepDate && (copied.st_mtim.tv_sec != original.st_mtim.tv_sec || copied.st_mtim.tv_nsec != original.st_mtim.tv_nsec)) {
        // UTIME_OMIT leaves the access time alone; only the modification time is set.
        const struct timespec times[2] = {{0, UTIME_OMIT}, original.st_mtim};
        ::utimensat(AT_FDCWD, copy.constData(), times, 0);
        changed = true;
    }
    return changed;
}

std::optional<QString> CopiedFile::nameHeldInCase(const QString& path)
{
    const QFileInfo info(path);
    const QString name = info.fileName();
    QString swapped = name;
    // Turns "Clip.mov" into "cLIP.MOV", a name that finds the same file only where case does not
    // count, or where it is a second link to it.
    for (QChar& character : swapped)
        character = character.isUpper() ? character.toLower() : character.toUpper();
    if (swapped == name)
        return std::nullopt;
    const QString folder = info.absolutePath();
    struct stat given = {};
    struct stat other = {};
    // lstat compares the entries themselves, so a symbolic link is not taken for its target. Inode
    // numbers are unique only within one device, hence both checks.
    if (::lstat(QFile::encodeName(QDir(folder).filePath(swapped)).constData(), &other) != 0
        || ::lstat(QFile::encodeName(path).constData(), &given) != 0 || given.st_ino != other.st_ino
        || given.st_dev != other.st_dev)
        return std::nullopt;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return std::nullopt;
    std::optional<QString> held;
    while (const dirent* entry = ::readdir(listing)) {
        const QString entryName = QFile::decodeName(entry->d_name);
        if (entryName.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The folder holds the very name asked for, so there was no rename: this overrides a match
        // found earlier, such as a hard link differing in case.
        if (entryName == name) {
            held.reset();
            break;
        }
        struct stat status = {};
        if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_ino == given.st_ino
            && status.st_dev == given.st_dev)
            held = QDir(folder).filePath(entryName);
    }
    ::closedir(listing);
    return held;
}

} // namespace ostrak
