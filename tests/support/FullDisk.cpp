#include "support/FullDisk.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace corvelle::test {

FullDisk::~FullDisk()
{
    if (!mountPoint_.isEmpty())
        ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
}

bool FullDisk::mount(const QStringList& folders, QString* why)
{
    const QString point = dir_.filePath(QStringLiteral("disk"));
    if (!dir_.isValid() || !QDir().mkpath(point)) {
        *why = QStringLiteral("no temporary folder");
        return false;
    }
    if (::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0, "size=256k,mode=0755") != 0) {
        *why = QStringLiteral("mounting a small file system needs root: ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    mountPoint_ = point;
    for (const QString& folder : folders) {
        if (!QDir(point).mkpath(folder)) {
            *why = QStringLiteral("cannot make ") + folder;
            return false;
        }
    }
    if (!fill(QDir(point).filePath(QStringLiteral("filler")))) {
        *why = QStringLiteral("the disk did not fill");
        return false;
    }
    return true;
}

bool FullDisk::fill(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (descriptor < 0)
        return false;
    const QByteArray block(4096, 'x');
    while (::write(descriptor, block.constData(), block.size()) > 0) {
    }
    const bool full = errno == ENOSPC;
    // Some bytes fit in less than a block.
    while (full && ::write(descriptor, block.constData(), 1) > 0) {
    }
    ::close(descriptor);
    return full;
}

} // namespace corvelle::test
