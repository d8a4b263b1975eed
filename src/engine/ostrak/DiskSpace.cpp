#include "engine/ostrak/DiskSpace.h"

#include "engine/ostrak/WriteStop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ostrak {

namespace {

const QString probePrefix = QStringLiteral(".corvelle-room-");

} // namespace

QString DiskSpace::mountPoint(const QString& path)
{
    // The nearest folder that exists stands for a path that does not (yet).
    QFileInfo info(path);
    QString existing = info.absoluteFilePath();
    while (!QFileInfo::exists(existing) && existing != QLatin1String("/"))
        existing = QFileInfo(existing).absolutePath();
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QByteArray target = QFile::encodeName(canonical.isEmpty() ? existing : canonical);

    // The longest mount point that holds the path, as df finds it. The system's table is read
    // and the file system asked for its size: never on the interface's thread, as a network
    // share that stopped answering would hold it.
    const QStorageInfo storage(QFile::decodeName(target));
    if (storage.isValid() && !storage.rootPath().isEmpty())
        return storage.rootPath();

    // Without /proc: the highest folder on the same device.
    struct stat status = {};
    if (::stat(target.constData(), &status) != 0)
        return QStringLiteral("/");
    QString folder = QFile::decodeName(target);
    for (;;) {
        const QString parent = QFileInfo(folder).absolutePath();
        struct stat parentStatus = {};
        if (parent == folder || ::stat(QFile::encodeName(parent).constData(), &parentStatus) != 0
            || parentStatus.st_dev != status.st_dev)
            return folder;
        folder = parent;
    }
}

bool DiskSpace::isProbeName(const QString& fileName)
{
    static const QRegularExpression pattern(QRegularExpression::escape(probePrefix) + QStringLiteral("[0-9a-f]{16}$"));
    return pattern.match(fileName).hasMatch();
}

DiskSpace::Room DiskSpace::roomOfError(int error)
{
    switch (error) {
    case ENOSPC:
        return Room::full;
    case EDQUOT:
        return Room::quotaExceeded;
    default:
        return Room::unknown;
    }
}

DiskSpace::Room DiskSpace::roomFor(const QString& folder, qint64 bytes)
{
    // No name is made beside the user's files once the program stopped writing there.
    if (WriteStop::isStopped())
        return Room::unknown;
    const QByteArray probe = QFile::encodeName(
        QDir(folder).filePath(probePrefix + QStringLiteral("%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'))));
    const int descriptor = ::open(probe.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        // Not even a name fits.
        const Room room = roomOfError(errno);
        if (room != Room::unknown)
            return room;
    } else {
        // fallocate itself, not posix_fallocate: where the file system cannot reserve, the
        // library would write the bytes out instead.
        const bool reserved = ::fallocate(descriptor, 0, 0, std::max<qint64>(bytes, 1)) == 0;
        const int error = errno;
        ::close(descriptor);
        ::unlink(probe.constData());
        if (reserved)
            return Room::enough;
        const Room room = roomOfError(error);
        if (room != Room::unknown)
            return room;
    }
    struct statvfs space = {};
    if (::statvfs(QFile::encodeName(folder).constData(), &space) != 0)
        return Room::unknown;
    return qint64(space.f_bavail) * qint64(space.f_frsize) < bytes ? Room::full : Room::enough;
}

} // namespace ostrak
