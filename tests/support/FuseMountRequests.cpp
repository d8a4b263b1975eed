#include "support/FuseMount.h"

#include <QFile>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <sys/stat.h>
#include <unistd.h>

// The answers to the kernel's requests: the file system the mount serves.
namespace corvelle::test {

namespace {

constexpr quint64 rootNode = FUSE_ROOT_ID;
// renameat2(2)'s flags.
constexpr quint32 renameNoReplace = 1;
constexpr quint32 renameExchange = 2;

timespec now()
{
    timespec time = {};
    ::clock_gettime(CLOCK_REALTIME, &time);
    return time;
}

} // namespace

void FuseMount::handle(const QByteArray& request)
{
    fuse_in_header header;
    std::memcpy(&header, request.constData(), sizeof header);
    const char* body = request.constData() + sizeof header;
    const size_t bodySize = size_t(request.size()) - sizeof header;
    const auto input = [body, bodySize](auto& in) {
        std::memset(&in, 0, sizeof in);
        std::memcpy(&in, body, std::min(bodySize, sizeof in));
        return body + std::min(bodySize, sizeof in);
    };
    const auto nameAt = [body, bodySize](const char* at) {
        const size_t room = size_t(body + bodySize - at);
        return QFile::decodeName(QByteArray(at, qsizetype(strnlen(at, room))));
    };
    const auto stamp = [](qint64& seconds, quint32& nanoseconds) {
        const timespec time = now();
        seconds = time.tv_sec;
        nanoseconds = quint32(time.tv_nsec);
    };

    QMutexLocker lock(&stateLock_);
    const bool isFile = nodes_.contains(header.nodeid);
    if (header.nodeid != rootNode && !isFile && header.opcode != FUSE_STATFS) {
        lock.unlock();
        reply(header.unique, ENOENT);
        return;
    }
    switch (header.opcode) {
    case FUSE_LOOKUP: {
        const QString name = heldName(nameAt(body));
        const auto found = names_.constFind(name);
        if (header.nodeid != rootNode || found == names_.cend()) {
            lock.unlock();
            reply(header.unique, ENOENT);
            return;
        }
        replyEntry(header.unique, found.value());
        return;
    }
    case FUSE_GETATTR: {
        fuse_attr_out out = {};
        fillAttributes(out.attr, header.nodeid);
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_SETATTR: {
        fuse_setattr_in in;
        input(in);
        if (!isFile) {
            fuse_attr_out out = {};
            fillAttributes(out.attr, header.nodeid);
            reply(header.unique, 0, &out, sizeof out);
            return;
        }
        Node& file = nodes_[header.nodeid];
        if (in.valid & FATTR_MODE)
            file.mode = S_IFREG | (in.mode & 07777);
        if (in.valid & FATTR_UID)
            file.uid = in.uid;
        if (in.valid & FATTR_GID)
            file.gid = in.gid;
        if (in.valid & FATTR_SIZE) {
            file.bytes.resize(qsizetype(in.size), '\0');
            stamp(file.mtime, file.mtimeNanoseconds);
        }
        if (in.valid & FATTR_MTIME_NOW) {
            stamp(file.mtime, file.mtimeNanoseconds);
        } else if (in.valid & FATTR_MTIME) {
            file.mtime = qint64(in.mtime);
            file.mtimeNanoseconds = in.mtimensec;
        }
        stamp(file.ctime, file.ctimeNanoseconds);
        fuse_attr_out out = {};
        fillAttributes(out.attr, header.nodeid);
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_OPEN:
    case FUSE_OPENDIR: {
        if (header.opcode == FUSE_OPEN && isFile)
            ++openedFiles_;
        fuse_open_out out = {};
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_CREATE:
    case FUSE_MKNOD: {
        quint32 mode = 0;
        quint32 umask = 0;
        quint32 flags = 0;
        const char* name = nullptr;
        if (header.opcode == FUSE_CREATE) {
            fuse_create_in in;
            name = input(in);
            mode = in.mode;
            umask = in.umask;
            flags = in.flags;
        } else {
            fuse_mknod_in in;
            name = input(in);
            mode = in.mode;
            umask = in.umask;
            if (!S_ISREG(mode)) {
                lock.unlock();
                reply(header.unique, EPERM);
                return;
            }
        }
        const QString fileName = nameAt(name);
        if (!failingCreations_.isEmpty() && fileName.endsWith(failingCreations_)) {
            lock.unlock();
            reply(header.unique, EIO);
            return;
        }
        quint64 node = names_.value(heldName(fileName));
        if (node != 0 && (flags & O_EXCL || header.opcode == FUSE_MKNOD)) {
            lock.unlock();
            reply(header.unique, EEXIST);
            return;
        }
        if (node == 0) {
            node = makeFile(fileName, mode & ~umask, header.uid, header.gid);
            stamp(nodes_[node].mtime, nodes_[node].mtimeNanoseconds);
            stamp(nodes_[node].ctime, nodes_[node].ctimeNanoseconds);
        } else if (flags & O_TRUNC) {
            nodes_[node].bytes.clear();
        }
        if (header.opcode == FUSE_MKNOD) {
            replyEntry(header.unique, node);
            return;
        }
        ++openedFiles_;
        struct {
            fuse_entry_out entry;
            fuse_open_out open;
        } out = {};
        out.entry.nodeid = node;
        fillAttributes(out.entry.attr, node);
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_READ: {
        fuse_read_in in;
        input(in);
        if (!isFile) {
            lock.unlock();
            reply(header.unique, EISDIR);
            return;
        }
        const QByteArray& bytes = nodes_[header.nodeid].bytes;
        const QByteArray part = in.offset < quint64(bytes.size()) ? bytes.mid(qsizetype(in.offset), qsizetype(in.size)) : QByteArray();
        reply(header.unique, 0, part.constData(), size_t(part.size()));
        return;
    }
    case FUSE_WRITE: {
        fuse_write_in in;
        const char* data = input(in);
        Node& file = nodes_[header.nodeid];
        const qsizetype end = qsizetype(in.offset + in.size);
        if (file.bytes.size() < end)
            file.bytes.resize(end, '\0');
        std::memcpy(file.bytes.data() + in.offset, data, std::min<size_t>(in.size, size_t(body + bodySize - data)));
        stamp(file.mtime, file.mtimeNanoseconds);
        stamp(file.ctime, file.ctimeNanoseconds);
        fuse_write_out out = {};
        out.size = in.size;
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_UNLINK: {
        const QString name = heldName(nameAt(body));
        const quint64 node = names_.take(name);
        if (node == 0) {
            lock.unlock();
            reply(header.unique, ENOENT);
            return;
        }
        if (--nodes_[node].links == 0)
            nodes_.remove(node);
        reply(header.unique, 0);
        return;
    }
    case FUSE_LINK: {
        fuse_link_in in;
        const QString name = nameAt(input(in));
        if (!nodes_.contains(in.oldnodeid) || names_.contains(heldName(name))) {
            lock.unlock();
            reply(header.unique, names_.contains(name) ? EEXIST : ENOENT);
            return;
        }
        names_.insert(name, in.oldnodeid);
        ++nodes_[in.oldnodeid].links;
        stamp(nodes_[in.oldnodeid].ctime, nodes_[in.oldnodeid].ctimeNanoseconds);
        replyEntry(header.unique, in.oldnodeid);
        return;
    }
    case FUSE_RENAME:
    case FUSE_RENAME2: {
        quint32 flags = 0;
        const char* names = nullptr;
        if (header.opcode == FUSE_RENAME) {
            fuse_rename_in in;
            names = input(in);
        } else {
            fuse_rename2_in in;
            names = input(in);
            flags = in.flags;
        }
        const QString from = heldName(nameAt(names));
        const QString to = nameAt(names + std::strlen(names) + 1);
        const QString heldTo = heldName(to);
        const quint64 node = names_.value(from);
        const quint64 replaced = names_.value(heldTo);
        int error = 0;
        if (caseInsensitive_ && (flags & renameExchange))
            error = EINVAL;
        else if (node == 0 || ((flags & renameExchange) && replaced == 0))
            error = ENOENT;
        else if ((flags & renameNoReplace) && replaced != 0)
            error = EEXIST;
        if (error != 0) {
            lock.unlock();
            reply(header.unique, error);
            return;
        }
        if (flags & renameExchange) {
            names_[from] = replaced;
            names_[to] = node;
        } else if (from != to) {
            names_.remove(from);
            // The name takes the spelling given, in place of one that differs in case only.
            names_.remove(heldTo);
            names_[to] = node;
            if (replaced != 0 && replaced != node && --nodes_[replaced].links == 0)
                nodes_.remove(replaced);
        }
        // The share goes away once the request is answered.
        if (!failAfterRenaming_.isEmpty() && to == failAfterRenaming_) {
            failAfterRenaming_.clear();
            behaviour_ = Behaviour::fail;
        }
        reply(header.unique, 0);
        return;
    }
    case FUSE_READDIR: {
        fuse_read_in in;
        input(in);
        const QStringList files = names_.keys();
        QByteArray entries;
        // Offsets count entries: ".", "..", then the files.
        for (quint64 index = in.offset; index < quint64(files.size()) + 2; ++index) {
            const QByteArray name = index == 0 ? QByteArray(".") : index == 1 ? QByteArray("..")
                                                                              : QFile::encodeName(files.at(qsizetype(index - 2)));
            fuse_dirent entry = {};
            entry.ino = index < 2 ? rootNode : names_.value(files.at(qsizetype(index - 2)));
            entry.off = index + 1;
            entry.namelen = uint32_t(name.size());
            entry.type = index < 2 ? DT_DIR : DT_REG;
            QByteArray record(reinterpret_cast<const char*>(&entry), FUSE_NAME_OFFSET);
            record.append(name);
            record.append(QByteArray(qsizetype(FUSE_DIRENT_ALIGN(record.size()) - size_t(record.size())), '\0'));
            if (size_t(entries.size() + record.size()) > in.size)
                break;
            entries.append(record);
        }
        reply(header.unique, 0, entries.constData(), size_t(entries.size()));
        return;
    }
    case FUSE_STATFS: {
        fuse_statfs_out out = {};
        out.st.blocks = 1 << 20;
        out.st.bfree = 1 << 19;
        out.st.bavail = 1 << 19;
        out.st.bsize = 4096;
        out.st.frsize = 4096;
        out.st.namelen = 255;
        out.st.files = quint64(nodes_.size()) + 1;
        out.st.ffree = 1 << 16;
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_ACCESS:
    case FUSE_FLUSH:
    case FUSE_RELEASE:
    case FUSE_RELEASEDIR:
    case FUSE_FSYNC:
    case FUSE_FSYNCDIR:
        reply(header.unique, 0);
        return;
    case FUSE_MKDIR:
    case FUSE_RMDIR:
    case FUSE_SYMLINK:
        reply(header.unique, EPERM);
        return;
    default:
        reply(header.unique, ENOSYS);
        return;
    }
}

} // namespace corvelle::test
