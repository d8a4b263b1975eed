#include "support/FuseMount.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <csignal>
#include <ctime>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvelle::test {

namespace {

constexpr quint64 rootNode = FUSE_ROOT_ID;
// The largest request the kernel sends with the default limits, and some room.
constexpr size_t bufferSize = 256 * 1024;

void fillAttributes(fuse_attr& attributes, quint64 node, bool folder, quint64 size)
{
    std::memset(&attributes, 0, sizeof attributes);
    attributes.ino = node;
    attributes.size = size;
    attributes.blocks = (size + 511) / 512;
    attributes.mode = folder ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    attributes.nlink = folder ? 2 : 1;
    attributes.blksize = 4096;
    attributes.atime = attributes.mtime = attributes.ctime = 1700000000;
}

} // namespace

FuseMount::FuseMount() = default;

FuseMount::~FuseMount()
{
    abort();
}

void FuseMount::addFile(const QString& name, const QByteArray& bytes)
{
    files_ << Node{name, bytes};
}

QString FuseMount::filePath(const QString& name) const
{
    return mountPoint_ + QLatin1Char('/') + name;
}

bool FuseMount::mount(QString* why)
{
    if (::geteuid() != 0) {
        *why = QStringLiteral("mounting a FUSE file system needs the superuser");
        return false;
    }
    device_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (device_ < 0) {
        *why = QStringLiteral("/dev/fuse cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    QByteArray folder = QFile::encodeName(QDir::tempPath() + QStringLiteral("/corvelle-fuse-XXXXXX"));
    if (!::mkdtemp(folder.data())) {
        *why = QStringLiteral("no mount point: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    mountPoint_ = QFile::decodeName(folder);
    const QByteArray options = "fd=" + QByteArray::number(device_) + ",rootmode=40000,user_id=0,group_id=0,allow_other";
    if (::mount("corvelle-test", folder.constData(), "fuse", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        *why = QStringLiteral("mount(2) of a FUSE file system failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::rmdir(folder.constData());
        mountPoint_.clear();
        return false;
    }
    mounted_ = true;
    if (::pipe2(wake_, O_CLOEXEC) != 0) {
        *why = QStringLiteral("no pipe");
        abort();
        return false;
    }
    std::atomic<pid_t> serverThread {0};
    server_ = std::thread([this, &serverThread] {
        serverThread = ::gettid();
        serve();
    });
    while (serverThread == 0)
        std::this_thread::yield();

    // The kernel's handle on the connection, to end it however this process ends.
    if (::access("/sys/fs/fuse/connections", F_OK) == 0
        && ::mount("fusectl", "/sys/fs/fuse/connections", "fusectl", 0, nullptr) != 0 && errno != EBUSY) {
        // Already there, or not to be had: the connection then ends with the device.
    }
    struct stat root = {};
    if (::stat(folder.constData(), &root) == 0)
        abortPath_ = "/sys/fs/fuse/connections/" + QByteArray::number(::minor(root.st_dev)) + "/abort";

    // A process that dies while something of it waits on its own file system cannot end: that
    // thread waits for the server, which was one of its threads. A child ends the connection
    // once the server's thread is gone without abort().
    const QByteArray serverTask = "/proc/" + QByteArray::number(::getpid()) + "/task/" + QByteArray::number(serverThread.load());
    const QByteArray abortFile = abortPath_;
    guardian_ = ::fork();
    if (guardian_ == 0) {
        // Only calls that are safe after a fork of a process with threads.
        const timespec pause = {0, 100 * 1000 * 1000};
        while (::access(serverTask.constData(), F_OK) == 0)
            ::nanosleep(&pause, nullptr);
        const int descriptor = ::open(abortFile.constData(), O_WRONLY);
        if (descriptor >= 0) {
            (void)::write(descriptor, "1", 1);
            ::close(descriptor);
        }
        ::_exit(0);
    }
    return true;
}

void FuseMount::setBehaviour(Behaviour behaviour)
{
    behaviour_ = behaviour;
}

int FuseMount::waitingRequests() const
{
    return waiting_;
}

void FuseMount::abort()
{
    // Whatever waits on the file system, in this process or a child, fails now.
    if (!abortPath_.isEmpty()) {
        const int descriptor = ::open(abortPath_.constData(), O_WRONLY | O_CLOEXEC);
        if (descriptor >= 0) {
            (void)::write(descriptor, "1", 1);
            ::close(descriptor);
        }
        abortPath_.clear();
    }
    if (guardian_ > 0) {
        ::kill(guardian_, SIGKILL);
        ::waitpid(guardian_, nullptr, 0);
        guardian_ = -1;
    }
    if (server_.joinable()) {
        const char byte = 0;
        (void)::write(wake_[1], &byte, 1);
        server_.join();
    }
    // The last descriptor of the device gone, the kernel ends the connection: whatever waits on
    // the file system fails, and so does whatever comes later.
    if (device_ >= 0) {
        ::close(device_);
        device_ = -1;
    }
    for (int& end : wake_) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    if (mounted_) {
        ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
        ::rmdir(QFile::encodeName(mountPoint_).constData());
        mounted_ = false;
    }
}

void FuseMount::serve()
{
    QByteArray buffer(bufferSize, Qt::Uninitialized);
    for (;;) {
        pollfd descriptors[2] = {{device_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(descriptors, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (descriptors[1].revents != 0)
            return;
        const ssize_t size = ::read(device_, buffer.data(), buffer.size());
        if (size < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == ENOENT)
                continue;
            return;
        }
        if (size_t(size) >= sizeof(fuse_in_header))
            answer(buffer.left(size));
    }
}

void FuseMount::reply(quint64 unique, int error, const void* data, size_t size)
{
    fuse_out_header header = {};
    header.len = uint32_t(sizeof header + (error == 0 ? size : 0));
    header.error = -error;
    header.unique = unique;
    QByteArray message(reinterpret_cast<const char*>(&header), sizeof header);
    if (error == 0 && size > 0)
        message.append(static_cast<const char*>(data), qsizetype(size));
    QMutexLocker lock(&writeLock_);
    (void)::write(device_, message.constData(), size_t(message.size()));
}

void FuseMount::answer(const QByteArray& request)
{
    fuse_in_header header;
    std::memcpy(&header, request.constData(), sizeof header);
    const char* body = request.constData() + sizeof header;
    const size_t bodySize = size_t(request.size()) - sizeof header;

    switch (header.opcode) {
    case FUSE_FORGET:
    case FUSE_BATCH_FORGET:
    case FUSE_INTERRUPT:
    case FUSE_DESTROY:
        return; // never answered
    case FUSE_INIT: {
        fuse_init_in in = {};
        std::memcpy(&in, body, std::min(bodySize, sizeof in));
        fuse_init_out out = {};
        out.major = FUSE_KERNEL_VERSION;
        out.minor = FUSE_KERNEL_MINOR_VERSION;
        out.max_readahead = in.max_readahead;
        out.max_write = 128 * 1024;
        out.max_background = 16;
        out.congestion_threshold = 12;
        out.time_gran = 1;
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    default:
        break;
    }

    switch (behaviour_.load()) {
    case Behaviour::hang:
        ++waiting_;
        return;
    case Behaviour::fail:
        reply(header.unique, EIO);
        return;
    case Behaviour::answer:
        break;
    }

    const auto node = [this](quint64 id) -> const Node* {
        return id >= rootNode + 1 && id <= rootNode + quint64(files_.size()) ? &files_.at(qsizetype(id - rootNode - 1)) : nullptr;
    };
    switch (header.opcode) {
    case FUSE_LOOKUP: {
        const QString name = QFile::decodeName(QByteArray(body, qsizetype(strnlen(body, bodySize))));
        for (qsizetype index = 0; index < files_.size(); ++index) {
            if (header.nodeid == rootNode && files_.at(index).name == name) {
                fuse_entry_out out = {};
                out.nodeid = rootNode + 1 + quint64(index);
                fillAttributes(out.attr, out.nodeid, false, quint64(files_.at(index).bytes.size()));
                reply(header.unique, 0, &out, sizeof out);
                return;
            }
        }
        reply(header.unique, ENOENT);
        return;
    }
    case FUSE_GETATTR: {
        fuse_attr_out out = {};
        const Node* file = node(header.nodeid);
        if (header.nodeid != rootNode && !file) {
            reply(header.unique, ENOENT);
            return;
        }
        fillAttributes(out.attr, header.nodeid, !file, file ? quint64(file->bytes.size()) : 0);
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_OPEN:
    case FUSE_OPENDIR: {
        fuse_open_in in = {};
        std::memcpy(&in, body, std::min(bodySize, sizeof in));
        if (header.opcode == FUSE_OPEN && (in.flags & O_ACCMODE) != O_RDONLY) {
            reply(header.unique, EROFS);
            return;
        }
        fuse_open_out out = {};
        reply(header.unique, 0, &out, sizeof out);
        return;
    }
    case FUSE_READ: {
        fuse_read_in in = {};
        std::memcpy(&in, body, std::min(bodySize, sizeof in));
        const Node* file = node(header.nodeid);
        if (!file) {
            reply(header.unique, EISDIR);
            return;
        }
        const QByteArray part = in.offset < quint64(file->bytes.size()) ? file->bytes.mid(qsizetype(in.offset), qsizetype(in.size))
                                                                      : QByteArray();
        reply(header.unique, 0, part.constData(), size_t(part.size()));
        return;
    }
    case FUSE_READDIR: {
        fuse_read_in in = {};
        std::memcpy(&in, body, std::min(bodySize, sizeof in));
        QByteArray entries;
        // Offsets count entries: ".", "..", then the files.
        for (quint64 index = in.offset; index < quint64(files_.size()) + 2; ++index) {
            const QByteArray name = index == 0 ? QByteArray(".") : index == 1 ? QByteArray("..")
                                                                              : QFile::encodeName(files_.at(qsizetype(index - 2)).name);
            fuse_dirent entry = {};
            entry.ino = index < 2 ? rootNode : rootNode + index - 1;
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
        out.st.blocks = 1024;
        out.st.bsize = 4096;
        out.st.frsize = 4096;
        out.st.namelen = 255;
        out.st.files = quint64(files_.size()) + 1;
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
    case FUSE_CREATE:
    case FUSE_MKNOD:
    case FUSE_MKDIR:
    case FUSE_UNLINK:
    case FUSE_RMDIR:
    case FUSE_RENAME:
    case FUSE_RENAME2:
    case FUSE_LINK:
    case FUSE_SETATTR:
    case FUSE_SYMLINK:
    case FUSE_WRITE:
        reply(header.unique, EROFS);
        return;
    default:
        reply(header.unique, ENOSYS);
        return;
    }
}

} // namespace corvelle::test
