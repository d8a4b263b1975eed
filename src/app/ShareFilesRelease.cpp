#include "app/ShareFilesRelease.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>

#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace corvelle {

namespace {

// The mounts whose every call may wait on a line or on another program, by their number in
// /proc/self/mountinfo. Read from the kernel's tables, not from the files: a look at a file on
// a slow share is itself a round trip.
QSet<QByteArray> shareMounts()
{
    static const QList<QByteArray> shareTypes{"fuse", "nfs", "nfs4", "cifs", "smb3", "smbfs", "9p", "afs", "coda"};
    QSet<QByteArray> mounts;
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly))
        return mounts;
    for (const QByteArray& line : table.readAll().split('\n')) {
        // "ID PARENT MAJOR:MINOR ROOT POINT OPTIONS [FIELDS...] - TYPE SOURCE SUPER"
        const qsizetype separator = line.indexOf(" - ");
        if (separator < 0)
            continue;
        const QByteArray type = line.mid(separator + 3).split(' ').value(0);
        if (shareTypes.contains(type.split('.').value(0)))
            mounts.insert(line.split(' ').value(0));
    }
    return mounts;
}

} // namespace

void ShareFilesRelease::letGo()
{
    const QSet<QByteArray> mounts = shareMounts();
    if (mounts.isEmpty())
        return;
    std::vector<int> descriptors;
    for (const QString& name : QDir(QStringLiteral("/proc/self/fdinfo")).entryList(QDir::Files)) {
        bool number = false;
        const int descriptor = name.toInt(&number);
        QFile info(QStringLiteral("/proc/self/fdinfo/") + name);
        if (!number || !info.open(QIODevice::ReadOnly))
            continue;
        int flags = -1;
        QByteArray mount;
        for (const QByteArray& line : info.readAll().split('\n')) {
            if (line.startsWith("flags:"))
                flags = int(line.mid(6).trimmed().toUInt(nullptr, 8));
            else if (line.startsWith("mnt_id:"))
                mount = line.mid(7).trimmed();
        }
        // Files opened for reading only: a writer's file is never taken from it, nor a folder.
        if (flags >= 0 && (flags & O_ACCMODE) == O_RDONLY && !(flags & O_DIRECTORY) && mounts.contains(mount))
            descriptors.push_back(descriptor);
    }
    if (descriptors.empty())
        return;
    // Kept open: the threads below may use it after this returns.
    const int empty = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (empty < 0)
        return;
    // The descriptor takes the empty file at once; the share's file is closed after, which is
    // what waits on the share. Each number stays taken, so nothing opened later gets it while
    // a reader still holds it.
    for (const int descriptor : descriptors)
        std::thread([descriptor, empty] { ::dup3(empty, descriptor, O_CLOEXEC); }).detach();
    // A moment for the threads to start; the round trips themselves are not waited for.
    const QDeadlineTimer started(std::chrono::milliseconds(200));
    while (!started.hasExpired()) {
        bool allSwapped = true;
        for (const int descriptor : descriptors) {
            // The link as the kernel names it: a look at the file it leads to would wait on the share.
            char target[16] = {};
            const QByteArray link = "/proc/self/fd/" + QByteArray::number(descriptor);
            if (::readlink(link.constData(), target, sizeof target - 1) != 9 || qstrcmp(target, "/dev/null") != 0) {
                allSwapped = false;
                break;
            }
        }
        if (allSwapped)
            break;
        QThread::msleep(5);
    }
}

} // namespace corvelle
