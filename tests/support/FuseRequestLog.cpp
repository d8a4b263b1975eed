#include "support/FuseRequestLog.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <linux/fuse.h>

namespace corvelle::test {

namespace {

// A request of none of the kinds watched, as the log words it: its name, then its node's.
QString otherRequest(uint32_t opcode, const QString& node)
{
    const char* name = nullptr;
    switch (opcode) {
    case FUSE_GETATTR: name = "getattr"; break;
    case FUSE_READLINK: name = "readlink"; break;
    case FUSE_STATFS: name = "statfs"; break;
    case FUSE_RELEASE: name = "release"; break;
    case FUSE_FSYNC: name = "fsync"; break;
    case FUSE_FLUSH: name = "flush"; break;
    case FUSE_OPENDIR: name = "opendir"; break;
    case FUSE_RELEASEDIR: name = "releasedir"; break;
    case FUSE_FSYNCDIR: name = "fsyncdir"; break;
    case FUSE_ACCESS: name = "access"; break;
    case FUSE_GETXATTR: name = "getxattr"; break;
    case FUSE_LISTXATTR: name = "listxattr"; break;
    case FUSE_SETXATTR: name = "setxattr"; break;
    case FUSE_REMOVEXATTR: name = "removexattr"; break;
    case FUSE_GETLK: name = "getlk"; break;
    case FUSE_SETLK: name = "setlk"; break;
    case FUSE_SETLKW: name = "setlkw"; break;
    case FUSE_RMDIR: name = "rmdir"; break;
    case FUSE_IOCTL: name = "ioctl"; break;
    case FUSE_POLL: name = "poll"; break;
    case FUSE_FALLOCATE: name = "fallocate"; break;
    case FUSE_LSEEK: name = "lseek"; break;
    case FUSE_COPY_FILE_RANGE: name = "copy_file_range"; break;
    case FUSE_SYNCFS: name = "syncfs"; break;
    default:
        return QStringLiteral("request %1 ").arg(opcode) + node;
    }
    return QLatin1String(name) + QLatin1Char(' ') + node;
}

// The name a thread of this machine goes by, as /proc tells it: read as its request comes, for
// a thread may be gone once the test looks.
QString threadName(pid_t thread)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(thread));
    if (!comm.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(comm.readAll().trimmed());
}

} // namespace

std::optional<FuseRequestLog::Request> FuseRequestLog::note(const QByteArray& request,
                                                            const std::function<QString(quint64)>& nameOf)
{
    fuse_in_header header;
    std::memcpy(&header, request.constData(), sizeof header);
    const char* body = request.constData() + sizeof header;
    const size_t bodySize = size_t(request.size()) - sizeof header;
    // The name that follows a fixed part of `skip` bytes.
    const auto nameAfter = [body, bodySize](size_t skip) {
        if (skip >= bodySize)
            return QString();
        return QFile::decodeName(QByteArray(body + skip, qsizetype(strnlen(body + skip, bodySize - skip))));
    };
    const auto now = std::chrono::steady_clock::now();
    std::optional<Seen> seen;
    switch (header.opcode) {
    case FUSE_CREATE:
        seen = Seen{now, Asked::making, QStringLiteral("create ") + nameAfter(sizeof(fuse_create_in))};
        break;
    case FUSE_MKNOD:
        seen = Seen{now, Asked::making, QStringLiteral("create ") + nameAfter(sizeof(fuse_mknod_in))};
        break;
    case FUSE_MKDIR:
        seen = Seen{now, Asked::making, QStringLiteral("create ") + nameAfter(sizeof(fuse_mkdir_in))};
        break;
    case FUSE_SYMLINK:
    case FUSE_LINK:
        seen = Seen{now, Asked::making, QStringLiteral("link ") + nameAfter(header.opcode == FUSE_LINK ? sizeof(fuse_link_in) : 0)};
        break;
    case FUSE_RENAME:
    case FUSE_RENAME2: {
        const size_t skip = header.opcode == FUSE_RENAME ? sizeof(fuse_rename_in) : sizeof(fuse_rename2_in);
        const QString from = nameAfter(skip);
        const QString to = nameAfter(skip + size_t(QFile::encodeName(from).size()) + 1);
        seen = Seen{now, Asked::making, QStringLiteral("rename %1 to %2").arg(from, to)};
        break;
    }
    case FUSE_WRITE:
        seen = Seen{now, Asked::writing, QStringLiteral("write ") + nameOf(header.nodeid)};
        break;
    case FUSE_SETATTR: {
        fuse_setattr_in in = {};
        std::memcpy(&in, body, std::min(bodySize, sizeof in));
        if (in.valid & FATTR_SIZE)
            seen = Seen{now, Asked::writing, QStringLiteral("truncate ") + nameOf(header.nodeid)};
        else
            seen = Seen{now, Asked::other, QStringLiteral("setattr ") + nameOf(header.nodeid)};
        break;
    }
    case FUSE_OPEN:
        seen = Seen{now, Asked::reading, QStringLiteral("open ") + nameOf(header.nodeid)};
        break;
    case FUSE_READ:
        seen = Seen{now, Asked::reading, QStringLiteral("read ") + nameOf(header.nodeid)};
        break;
    case FUSE_LOOKUP:
        seen = Seen{now, Asked::lookingUp, QStringLiteral("lookup ") + nameAfter(0)};
        break;
    case FUSE_READDIR:
    case FUSE_READDIRPLUS:
        seen = Seen{now, Asked::lookingUp, QStringLiteral("list")};
        break;
    case FUSE_UNLINK:
        seen = Seen{now, Asked::other, QStringLiteral("unlink ") + nameAfter(0)};
        break;
    default:
        seen = Seen{now, Asked::other, otherRequest(header.opcode, nameOf(header.nodeid))};
        break;
    }
    if (!seen)
        return std::nullopt;
    seen->thread = pid_t(header.pid);
    seen->unique = header.unique;
    seen->threadName = threadName(seen->thread);
    const QMutexLocker lock(&lock_);
    seen_.append(*seen);
    noted_.insert(header.unique);
    return Request{seen->kind, seen->what, seen->came, std::chrono::steady_clock::time_point::max(), seen->thread, seen->threadName};
}

void FuseRequestLog::answered(quint64 unique)
{
    const QMutexLocker lock(&lock_);
    if (noted_.contains(unique))
        answered_.insert(unique, std::chrono::steady_clock::now());
}

QStringList FuseRequestLog::askedSince(Asked kind, std::chrono::steady_clock::time_point since) const
{
    const QMutexLocker lock(&lock_);
    QStringList asked;
    for (const Seen& seen : seen_) {
        if (seen.kind == kind && seen.came >= since)
            asked << seen.what;
    }
    return asked;
}

QString FuseRequestLog::nameMade(const QString& what)
{
    return what.startsWith(QLatin1String("rename ")) ? what.section(QStringLiteral(" to "), -1) : what.section(QLatin1Char(' '), 1);
}

QList<FuseRequestLog::Request> FuseRequestLog::everySince(std::chrono::steady_clock::time_point since) const
{
    const QMutexLocker lock(&lock_);
    QList<Request> requests;
    for (const Seen& seen : seen_) {
        if (seen.came >= since)
            requests.append({seen.kind, seen.what, seen.came,
                             answered_.value(seen.unique, std::chrono::steady_clock::time_point::max()), seen.thread, seen.threadName});
    }
    return requests;
}

QList<FuseRequestLog::Request> FuseRequestLog::requests(Asked kind) const
{
    const QMutexLocker lock(&lock_);
    QList<Request> requests;
    for (const Seen& seen : seen_) {
        if (seen.kind == kind)
            requests.append({seen.kind, seen.what, seen.came,
                             answered_.value(seen.unique, std::chrono::steady_clock::time_point::max()), seen.thread, seen.threadName});
    }
    return requests;
}

QList<FuseRequestLog::Request> FuseRequestLog::looksBesideRemovals() const
{
    QList<Request> looks = requests(Asked::lookingUp);
    const QList<Request> made = requests(Asked::making);
    const QList<Request> others = requests(Asked::other);
    looks.removeIf([&made, &others](const Request& look) {
        const QString name = look.what.section(QLatin1Char(' '), 1);
        const bool wasMade = std::any_of(made.cbegin(), made.cend(), [&](const Request& making) {
            return making.came < look.came && nameMade(making.what) == name;
        });
        return wasMade && std::any_of(others.cbegin(), others.cend(), [&](const Request& other) {
            return other.thread == look.thread && other.came >= look.came && other.what == QLatin1String("unlink ") + name;
        });
    });
    return looks;
}

} // namespace corvelle::test
