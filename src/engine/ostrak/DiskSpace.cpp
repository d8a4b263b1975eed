#include "engine/ostrak/DiskSpace.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ostrak {

namespace {

// A field of /proc/self/mountinfo with its octal escapes ("\040" for a space) undone.
QByteArray unescapedField(const QByteArray& field)
{
    QByteArray text;
    text.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                text += char(code);
                i += 3;
                continue;
            }
        }
        text += field[i];
    }
    return text;
}

const QString probePrefix = QStringLiteral(".corvelle-room-");

bool isUnder(const QByteArray& path, const QByteArray& mountPoint)
{
    if (mountPoint == "/")
        return path.startsWith('/');
    return path == mountPoint || (path.startsWith(mountPoint) && path.at(mountPoint.size()) == '/');
}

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

    // The longest mount point that holds the path, as df finds it.
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    QByteArray best;
    if (mounts.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : mounts.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() < 5)
                continue;
            const QByteArray point = unescapedField(fields.at(4));
            if (isUnder(target, point) && point.size() >= best.size())
                best = point;
        }
    }
    if (!best.isEmpty())
        return QFile::decodeName(best);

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
