#include "engine/halvex/tasks/BackupStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <climits>
#include <limits>
#include <optional>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace halvex {

namespace {

// `base` + `tail`, the base cut short, whole characters at a time, where the name would be
// longer than a folder can hold: a long name numbered would otherwise never back up twice.
QString fittingName(QString base, const QString& tail)
{
    while (!base.isEmpty() && QFile::encodeName(base + tail).size() > NAME_MAX)
        base.chop(base.size() > 1 && base.back().isLowSurrogate() ? 2 : 1);
    return base + tail;
}

// Copies the data of `source` into a new file `target` that takes its permission bits, reading
// the file once: QFile::copy() also looks the file up and asks for its attributes and access a
// dozen times, each look a request on a share far away. The copy is made under a temporary name
// and takes the target's name only if nothing holds it. False, with nothing left, when it could
// not be made, or when `stopped` answered true (asked before each read; `wasStopped` says so).
bool copyData(const QString& source, const QString& target, const std::function<bool()>& stopped, bool* wasStopped)
{
    const auto isStopped = [&stopped, wasStopped] { return (*wasStopped = stopped && stopped()); };
    *wasStopped = false;
    int input = -1;
    do {
        input = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    } while (input < 0 && errno == EINTR);
    if (input < 0)
        return false;
    const auto closeInput = qScopeGuard([input] { ::close(input); });
    struct stat status = {};
    if (::fstat(input, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    // Named as QFile::copy() names its own, and there from the start.
    QByteArray temporary = QFile::encodeName(QFileInfo(target).absolutePath()) + "/qt_temp.XXXXXX";
    const int output = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (output < 0)
        return false;
    bool copied = ::fchmod(output, status.st_mode & 07777) == 0;
    // A read a share answers in one request: a copy given up on asks for no more than one after.
    // Read up to the size the file has, not past it: a read past the size a share told asks the
    // share for the file's attributes again, once for each such read. A file that says it is
    // empty is read to its end all the same.
    QByteArray buffer(128 << 10, Qt::Uninitialized);
    for (off_t left = status.st_size > 0 ? status.st_size : std::numeric_limits<off_t>::max(); copied && left > 0;) {
        if (isStopped()) {
            copied = false;
            break;
        }
        const ssize_t size = ::read(input, buffer.data(), size_t(std::min<off_t>(left, buffer.size())));
        if (size < 0 && errno == EINTR)
            continue;
        if (size <= 0) {
            copied = size == 0;
            break;
        }
        left -= size;
        for (ssize_t written = 0; copied && written < size;) {
            const ssize_t part = ::write(output, buffer.constData() + written, size_t(size - written));
            if (part < 0 && errno == EINTR)
                continue;
            copied = part > 0;
            written += std::max<ssize_t>(part, 0);
        }
    }
    copied = ::close(output) == 0 && copied;
    // The copy takes the name only if nothing holds it.
    copied = copied && ::link(temporary.constData(), QFile::encodeName(target).constData()) == 0;
    ::unlink(temporary.constData());
    return copied;
}

} // namespace

// Never destroyed: a save given up on may still back a file up, its call on a slow share
// returning while the program ends.
BackupStore& BackupStore::shared()
{
    static BackupStore* const store = new BackupStore;
    return *store;
}

BackupStore::Outcome BackupStore::backUp(const QString& filePath, const QString& folder, QDate day)
{
    return store(filePath, folder, day, false, {});
}

BackupStore::Outcome BackupStore::linkOrBackUp(const QString& filePath, const QString& folder, QDate day,
                                               const std::function<bool()>& stopped)
{
    return store(filePath, folder, day, true, stopped);
}

BackupStore::Outcome BackupStore::linkOrBackUpLooked(const QString& resolvedPath, quint64 device, const QString& folder,
                                                     QDate day, const std::function<bool()>& stopped)
{
    return store(resolvedPath, folder, day, true, stopped, device);
}

std::optional<quint64> BackupStore::folderDevice(const QString& folder)
{
    {
        QMutexLocker locker(&mutex_);
        if (const auto known = folderDevices_.constFind(folder); known != folderDevices_.constEnd())
            return *known;
    }
    // A folder not made yet will be made on the device of the nearest folder above it that is
    // there: it cannot be a mount point of its own.
    struct stat status = {};
    QString there = QDir::cleanPath(QDir(folder).absolutePath());
    while (::stat(QFile::encodeName(there).constData(), &status) != 0) {
        const QString above = QFileInfo(there).path();
        if (errno != ENOENT || above == there)
            return std::nullopt;
        there = above;
    }
    if (there == QDir::cleanPath(QDir(folder).absolutePath())) {
        QMutexLocker locker(&mutex_);
        folderDevices_.insert(folder, quint64(status.st_dev));
    }
    return quint64(status.st_dev);
}

void BackupStore::withdraw(const Outcome& outcome)
{
    if (!outcome.linked || outcome.backupPath.isEmpty())
        return;
    {
        QMutexLocker locker(&mutex_);
        backedUp_.remove(outcome.original);
    }
    ::unlink(QFile::encodeName(outcome.backupPath).constData());
}

void BackupStore::discard(const Outcome& outcome)
{
    if (outcome.linked) {
        withdraw(outcome);
        return;
    }
    if (outcome.backupPath.isEmpty())
        return;
    {
        QMutexLocker locker(&mutex_);
        backedUp_.remove(outcome.original);
    }
    ::unlink(QFile::encodeName(outcome.backupPath).constData());
}

BackupStore::Outcome BackupStore::store(const QString& filePath, const QString& folder, QDate day, bool link,
                                        const std::function<bool()>& stopped, std::optional<quint64> device)
{
    const auto stoppedOutcome = [] { return Outcome{{}, qt_error_string(ECANCELED)}; };
    if (folder.isEmpty())
        return {};
    const QFileInfo original(filePath);
    // A path the caller resolved is not resolved again: on a share far away, each look is a request.
    const QString key = device ? QDir::cleanPath(original.absoluteFilePath()) : original.canonicalFilePath();
    if (key.isEmpty())
        return {{}, qt_error_string(ENOENT)};
    {
        QMutexLocker locker(&mutex_);
        if (backedUp_.contains(key))
            return {};
    }

    const QDir dayFolder(QDir(folder).filePath(day.toString(QStringLiteral("yyyy-MM-dd"))));
    // A link into a day folder that is there needs no look at it first: the folder is made when
    // the link finds none, or before a copy.
    bool folderMade = false;
    const auto makeFolder = [&]() -> std::optional<Outcome> {
        folderMade = true;
        if (dayFolder.mkpath(QStringLiteral(".")))
            return std::nullopt;
        return Outcome{{}, dayFolder.path() + QStringLiteral(": ") + qt_error_string(errno)};
    };
    // A link into another device fails: the data are copied without a try, which would be one
    // more request of a share far away. Where the device cannot be told, the link is tried.
    if (link && device) {
        const std::optional<quint64> backupDevice = folderDevice(folder);
        link = !backupDevice || *backupDevice == *device;
    }
    if (!link) {
        if (const auto failure = makeFolder())
            return *failure;
    }

    const QString name = original.fileName();
    // "photo.jpg" becomes "photo 2.jpg"; a name without suffix or with a leading dot keeps its end.
    const QString base = original.completeBaseName().isEmpty() ? name : original.completeBaseName();
    const QString suffix = original.completeBaseName().isEmpty() ? QString() : original.suffix();
    for (int number = 1;; ++number) {
        QString candidateName = name;
        if (number > 1) {
            QString tail = QLatin1Char(' ') + QString::number(number);
            if (!suffix.isEmpty())
                tail += QLatin1Char('.') + suffix;
            candidateName = fittingName(base, tail);
        }
        const QString candidate = dayFolder.filePath(candidateName);
        // A link never replaces a name either; across file systems, or where links are not
        // allowed, the data are copied.
        if (link) {
            if (stopped && stopped())
                return stoppedOutcome();
            if (::link(QFile::encodeName(key).constData(), QFile::encodeName(candidate).constData()) == 0) {
                QMutexLocker locker(&mutex_);
                backedUp_.insert(key);
                return {candidate, {}, true, key};
            }
            if (errno == EEXIST)
                continue;
            const bool noFolder = errno == ENOENT && !folderMade;
            if (!folderMade) {
                if (const auto failure = makeFolder())
                    return *failure;
            }
            // The same name again, now that the folder is there.
            if (noFolder) {
                --number;
                continue;
            }
        }
        if (QFileInfo::exists(candidate))
            continue;
        // QFile::copy writes a temporary file and renames it without replacing anything, so a
        // failed copy leaves no partial backup and an older backup is never overwritten.
        // Where the short way fails, QFile::copy() says why.
        QFile source(key);
        bool copyStopped = false;
        if (copyData(key, candidate, stopped, &copyStopped) || (!copyStopped && source.copy(candidate))) {
            QMutexLocker locker(&mutex_);
            backedUp_.insert(key);
            return {candidate, {}, false, key};
        }
        if (copyStopped)
            return stoppedOutcome();
        if (!QFileInfo::exists(candidate))
            return {{}, source.errorString()};
    }
}

} // namespace halvex
