#include "support/FuseMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <linux/fuse.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace corvelle::test {

namespace {

// Whether the thread has a kill waiting for it, as /proc tells.
bool isBeingKilled(pid_t thread)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(thread));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const quint64 kill = quint64(1) << (SIGKILL - 1);
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) {
            bool parsed = false;
            if ((line.mid(7).trimmed().toULongLong(&parsed, 16) & kill) && parsed)
                return true;
        }
    }
    return false;
}

// The largest request the kernel sends with the default limits, and some room.
constexpr size_t bufferSize = 256 * 1024;

} // namespace

FuseMount::FuseMount() = default;

FuseMount::~FuseMount()
{
    abort();
}

void FuseMount::addFile(const QString& name, const QByteArray& bytes)
{
    QMutexLocker lock(&stateLock_);
    const quint64 node = makeFile(name, 0644, 0, 0);
    nodes_[node].bytes = bytes;
}

quint64 FuseMount::makeFile(const QString& name, quint32 mode, quint32 uid, quint32 gid)
{
    const quint64 node = nextNode_++;
    Node file;
    file.mode = S_IFREG | (mode & 07777);
    file.uid = uid;
    file.gid = gid;
    nodes_.insert(node, file);
    names_.insert(name, node);
    return node;
}

QStringList FuseMount::fileNames() const
{
    QMutexLocker lock(&stateLock_);
    return names_.keys();
}

QByteArray FuseMount::fileBytes(const QString& name) const
{
    QMutexLocker lock(&stateLock_);
    return nodes_.value(names_.value(name)).bytes;
}

void FuseMount::failAfterRenamingOnto(const QString& name)
{
    QMutexLocker lock(&stateLock_);
    failAfterRenaming_ = name;
}

void FuseMount::hangWhenWriting(const QString& nameSuffix, qint64 afterBytes)
{
    QMutexLocker lock(&stateLock_);
    writeTrigger_ = WriteTrigger{nameSuffix, afterBytes};
}

void FuseMount::fillAttributes(fuse_attr& attributes, quint64 node) const
{
    std::memset(&attributes, 0, sizeof attributes);
    attributes.ino = node;
    attributes.blksize = 4096;
    attributes.atime = 1700000000;
    if (node == FUSE_ROOT_ID) {
        attributes.mode = S_IFDIR | 0755;
        attributes.nlink = 2;
        attributes.mtime = attributes.ctime = 1700000000;
        return;
    }
    const Node& file = nodes_[node];
    attributes.size = quint64(file.bytes.size());
    attributes.blocks = (attributes.size + 511) / 512;
    attributes.mode = file.mode;
    attributes.nlink = file.links;
    attributes.uid = file.uid;
    attributes.gid = file.gid;
    attributes.mtime = quint64(file.mtime);
    attributes.mtimensec = file.mtimeNanoseconds;
    attributes.ctime = quint64(file.ctime);
    attributes.ctimensec = file.ctimeNanoseconds;
}

QString FuseMount::filePath(const QString& name) const
{
    return mountPoint_ + QLatin1Char('/') + name;
}

bool FuseMount::mountOrSkip(const char* file, int line)
{
    QString why;
    if (mount(&why))
        return true;
    QTest::qSkip(qPrintable(QStringLiteral("no FUSE mount on this machine: ") + why), file, line);
    return false;
}

bool FuseMount::mount(QString* why)
{
    if (::geteuid() != 0) {
        *why = QStringLiteral("mounting a FUSE file system needs the superuser");
        return false;
    }
    // The mount point lies in a folder of its own: whatever lists the temporary folder, and looks
    // at each entry, never waits on a share that does not answer.
    QByteArray parent = QFile::encodeName(QDir::tempPath() + QStringLiteral("/corvelle-fuse-XXXXXX"));
    if (!::mkdtemp(parent.data())) {
        *why = QStringLiteral("no mount point: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const QByteArray folder = parent + "/share";
    if (::mkdir(folder.constData(), 0700) != 0) {
        *why = QStringLiteral("no mount point: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::rmdir(parent.constData());
        return false;
    }
    mountPoint_ = QFile::decodeName(folder);
    if (!attach(why)) {
        ::rmdir(folder.constData());
        ::rmdir(parent.constData());
        mountPoint_.clear();
        return false;
    }
    return true;
}

bool FuseMount::attach(QString* why)
{
    const QByteArray folder = QFile::encodeName(mountPoint_);
    const QByteArray parent = QFile::encodeName(QFileInfo(mountPoint_).path());
    device_ = ::open("/dev/fuse", O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (device_ < 0) {
        *why = QStringLiteral("/dev/fuse cannot be opened: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const QByteArray options = "fd=" + QByteArray::number(device_) + ",rootmode=40000,user_id=0,group_id=0,allow_other";
    if (::mount("corvelle-test", folder.constData(), "fuse", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        *why = QStringLiteral("mount(2) of a FUSE file system failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(device_);
        device_ = -1;
        return false;
    }
    mounted_ = true;
    if (::pipe2(wake_, O_CLOEXEC) != 0) {
        *why = QStringLiteral("no pipe");
        abort();
        return false;
    }
    stopping_ = false;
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

    // Whatever way this process ends, the connection ends with it.
    guardian_.start(serverThread.load(), abortPath_, folder, parent);
    return true;
}

void FuseMount::setBehaviour(Behaviour behaviour)
{
    behaviour_ = behaviour;
    // The server answers what it held.
    if (behaviour != Behaviour::hang && wake_[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
    }
}

void FuseMount::failWhenCreating(const QString& nameSuffix)
{
    QMutexLocker lock(&stateLock_);
    failingCreations_ = nameSuffix;
}

void FuseMount::setDelay(int milliseconds, int afterRequests, int upToMilliseconds)
{
    slowAnswers_.set(milliseconds, received_ + std::max(0, afterRequests), upToMilliseconds);
}

void FuseMount::setDelayFromMaking(const QString& namePrefix, int milliseconds, int upToMilliseconds)
{
    slowAnswers_.setFromMaking(namePrefix, milliseconds, upToMilliseconds);
}

void FuseMount::hangAfter(int afterRequests)
{
    hangFrom_ = received_ + std::max(0, afterRequests);
}

int FuseMount::waitingRequests() const
{
    return waiting_;
}

void FuseMount::pullAway()
{
    endConnection();
}

bool FuseMount::putBack()
{
    if (!mounted_ || server_.joinable())
        return false;
    // The dead mount goes; a new one takes its place, serving the files as they were left.
    ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
    mounted_ = false;
    {
        QMutexLocker lock(&stateLock_);
        held_.clear();
    }
    slowAnswers_.clear();
    waiting_ = 0;
    behaviour_ = Behaviour::answer;
    QString why;
    if (!attach(&why)) {
        qWarning("The share could not be mounted again: %s", qPrintable(why));
        return false;
    }
    return true;
}

void FuseMount::abort()
{
    endConnection();
    if (mounted_) {
        ::umount2(QFile::encodeName(mountPoint_).constData(), MNT_DETACH);
        ::rmdir(QFile::encodeName(mountPoint_).constData());
        ::rmdir(QFile::encodeName(QFileInfo(mountPoint_).path()).constData());
        mounted_ = false;
    }
}

void FuseMount::endConnection()
{
    // Whatever waits on the file system, in this process or a child, fails now.
    if (!abortPath_.isEmpty()) {
        const int descriptor = ::open(abortPath_.constData(), O_WRONLY | O_CLOEXEC);
        if (descriptor >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(descriptor, "1", 1);
            ::close(descriptor);
        }
        abortPath_.clear();
    }
    guardian_.stop();
    if (server_.joinable()) {
        stopping_ = true;
        const char byte = 0;
        [[maybe_unused]] const ssize_t written = ::write(wake_[1], &byte, 1);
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
}

void FuseMount::serve()
{
    QByteArray buffer(bufferSize, Qt::Uninitialized);
    for (;;) {
        pollfd descriptors[2] = {{device_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        const int ready = ::poll(descriptors, 2, dispatchDue());
        if (ready == 0)
            continue;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        if (descriptors[1].revents != 0) {
            char byte = 0;
            [[maybe_unused]] const ssize_t got = ::read(wake_[0], &byte, 1);
            if (stopping_)
                return;
            QList<QByteArray> held;
            {
                QMutexLocker lock(&stateLock_);
                if (behaviour_ != Behaviour::hang)
                    held.swap(held_);
            }
            waiting_ = 0;
            for (const QByteArray& request : std::as_const(held))
                handle(request);
            continue;
        }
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
    log_.answered(unique);
    QMutexLocker lock(&writeLock_);
    [[maybe_unused]] const ssize_t written = ::write(device_, message.constData(), size_t(message.size()));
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
    case FUSE_DESTROY:
        return; // never answered
    case FUSE_INTERRUPT: {
        // The caller of a request still held is being killed (a program that ends kills each of
        // its threads): the request is given up and answered at once as interrupted, as a network
        // file system lets a killed program go without waiting for its server. Any other signal
        // leaves the request held, as such a file system leaves it; so is a request under way or
        // already answered.
        fuse_interrupt_in in = {};
        std::memcpy(&in, body, std::min(bodySize, sizeof in));
        if (slowAnswers_.withdraw(in.unique, isBeingKilled))
            reply(in.unique, EINTR);
        return;
    }
    case FUSE_INIT: {
        fuse_init_in in = {};
        std::memcpy(&in, body, std::min(bodySize, sizeof in));
        fuse_init_out out = {};
        out.major = FUSE_KERNEL_VERSION;
        out.minor = FUSE_KERNEL_MINOR_VERSION;
        out.max_readahead = in.max_readahead;
        // Writes of more than a page at a time.
        out.flags = in.flags & FUSE_BIG_WRITES;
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
    note(request);
    const int number = received_++;
    if (const int from = hangFrom_; from >= 0 && number >= from) {
        hangFrom_ = -1;
        behaviour_ = Behaviour::hang;
    }
    if (slowAnswers_.hold(number, request))
        return;
    dispatch(request);
}

int FuseMount::dispatchDue()
{
    for (;;) {
        int wait = -1;
        const std::optional<QByteArray> request = slowAnswers_.takeDue(wait);
        if (!request)
            return wait;
        dispatch(*request);
    }
}

void FuseMount::dispatch(const QByteArray& request)
{
    fuse_in_header header;
    std::memcpy(&header, request.constData(), sizeof header);
    if (behaviour_ == Behaviour::answer && triggersHang(request))
        behaviour_ = Behaviour::hang;
    switch (behaviour_.load()) {
    case Behaviour::hang: {
        QMutexLocker lock(&stateLock_);
        held_ << request;
        ++waiting_;
        return;
    }
    case Behaviour::fail:
        reply(header.unique, EIO);
        return;
    case Behaviour::answer:
        break;
    }
    handle(request);
}

bool FuseMount::triggersHang(const QByteArray& request)
{
    fuse_in_header header;
    std::memcpy(&header, request.constData(), sizeof header);
    if (header.opcode != FUSE_WRITE)
        return false;
    QMutexLocker lock(&stateLock_);
    if (!writeTrigger_)
        return false;
    fuse_write_in in = {};
    std::memcpy(&in, request.constData() + sizeof header, std::min(size_t(request.size()) - sizeof header, sizeof in));
    for (auto name = names_.cbegin(); name != names_.cend(); ++name) {
        if (name.value() == header.nodeid && name.key().endsWith(writeTrigger_->nameSuffix)
            && qint64(in.offset + in.size) > writeTrigger_->afterBytes) {
            // Once.
            writeTrigger_.reset();
            return true;
        }
    }
    return false;
}

QString FuseMount::heldName(const QString& name) const
{
    if (!caseInsensitive_ || names_.contains(name))
        return name;
    for (auto held = names_.cbegin(); held != names_.cend(); ++held) {
        if (held.key().compare(name, Qt::CaseInsensitive) == 0)
            return held.key();
    }
    return name;
}

QString FuseMount::nameOf(quint64 node) const
{
    if (node == FUSE_ROOT_ID)
        return QStringLiteral("/");
    for (auto name = names_.cbegin(); name != names_.cend(); ++name) {
        if (name.value() == node)
            return name.key();
    }
    return QStringLiteral("#%1").arg(node);
}

void FuseMount::note(const QByteArray& request)
{
    QMutexLocker lock(&stateLock_);
    const std::optional<Request> noted = log_.note(request, [this](quint64 node) { return nameOf(node); });
    // The request that makes the name is the first one slowed: it is counted once noted.
    if (noted && noted->kind == Asked::making)
        slowAnswers_.madeName(nameMade(noted->what), received_);
}

void FuseMount::replyEntry(quint64 unique, quint64 node)
{
    fuse_entry_out out = {};
    out.nodeid = node;
    fillAttributes(out.attr, node);
    reply(unique, 0, &out, sizeof out);
}

} // namespace corvelle::test
