#include "engine/ostrak/WriteCopies.h"

#include "engine/ostrak/DiskSpace.h"
#include "engine/ostrak/FolderLock.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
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

} // namespace

QString WriteCopies::temporaryName(const QString& fileName)
{
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(fileName), QCryptographicHash::Sha1).toHex();
    QString name = temporaryPrefix + QString::fromLatin1(hash.left(hashLength));
    static const QRegularExpression plainSuffix(QStringLiteral("^[A-Za-z0-9]{1,%1}$").arg(longestKeptSuffix));
    if (const QString suffix = QFileInfo(fileName).suffix(); plainSuffix.match(suffix).hasMatch())
        name += QLatin1Char('.') + suffix;
    return name;
}

bool WriteCopies::isTemporaryName(const QString& fileName)
{
    static const QRegularExpression pattern(QRegularExpression::escape(temporaryPrefix)
                                            + QStringLiteral("[0-9a-f]{%1}(\\.[A-Za-z0-9]{1,%2})?$").arg(hashLength).arg(longestKeptSuffix));
    return pattern.match(fileName).hasMatch();
}

QString WriteCopies::exifToolCopyName(const QString& path)
{
    return path + exifToolSuffix;
}

namespace {

// Of the names a folder holds, those of copies a write may leave: the hidden second names and
// copies of the writer and of ExifTool made for a file the folder holds, and disk probes. A
// hidden copy is ours when its name is the one a write of a file of the folder gives: a file of
// the user's that only looks like one stays, and so does a copy whose file went.
QStringList leftoversAmong(const QStringList& names)
{
    QSet<QString> copyNames;
    for (const QString& name : names) {
        if (!name.startsWith(temporaryPrefix))
            copyNames.insert(WriteCopies::temporaryName(name));
    }
    QStringList leftovers;
    for (const QString& name : names) {
        if (!name.startsWith(QLatin1Char('.')))
            continue;
        const QString copy = name.endsWith(exifToolSuffix) ? name.chopped(exifToolSuffix.size()) : name;
        if ((WriteCopies::isTemporaryName(copy) && copyNames.contains(copy)) || DiskSpace::isProbeName(name))
            leftovers << name;
    }
    return leftovers;
}

// Removes those of `names` (in the folder open as `folder`) that a writer of this user made: a
// plain file under our name.
void removeOwn(int folder, const QStringList& names, int* removed)
{
    const uid_t user = ::geteuid();
    for (const QString& name : names) {
        const QByteArray native = QFile::encodeName(name);
        struct stat status = {};
        if (::fstatat(folder, native.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != user)
            continue;
        if (::unlinkat(folder, native.constData(), 0) == 0 && removed)
            ++*removed;
    }
}

} // namespace

bool WriteCopies::removeLeftovers(const QString& folder, int* removed)
{
    // Nothing goes while a write in the folder may be using its copies, in this program or
    // another; that write removes its own.
    const FolderLock lock(folder, FolderLock::Mode::exclusiveIfFree);
    if (!lock.isHeld())
        return false;
    DIR* listing = ::opendir(QFile::encodeName(folder).constData());
    if (!listing)
        return false;
    QStringList names;
    while (const dirent* entry = ::readdir(listing))
        names << QFile::decodeName(entry->d_name);
    removeOwn(::dirfd(listing), leftoversAmong(names), removed);
    ::closedir(listing);
    return true;
}

bool WriteCopies::removeLeftovers(const QString& folder, const QStringList& names, int* removed)
{
    // Nothing to look at: the folder, on a share far away, is not asked even for its lock.
    const QStringList leftovers = leftoversAmong(names);
    if (leftovers.isEmpty())
        return true;
    // The names are looked at again under the lock, each as the listing named it: one made
    // since the listing is left for the next clearing.
    const FolderLock lock(folder, FolderLock::Mode::exclusiveIfFree);
    if (!lock.isHeld())
        return false;
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    removeOwn(descriptor, leftovers, removed);
    ::close(descriptor);
    return true;
}

} // namespace ostrak
