#include "platform/brisa/core/UserDefaults.h"

#include "platform/brisa/core/DateHelpers.h"
#include "platform/brisa/core/IntUDC.h"
#include "platform/brisa/core/JsonSettingsFormat.h"
#include "platform/brisa/core/NotificationCenter.h"
#include "platform/brisa/core/StringUDC.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisa {

namespace {

Q_LOGGING_CATEGORY(defaultsLog, "corvelle.settings")

// The domains in use: each one joins at its making and leaves as it is destroyed. Never
// destroyed itself, so that the end of the process can still reach it.
struct LiveDomains {
    std::mutex mutex;
    std::vector<UserDefaults*> domains;
};

LiveDomains& liveDomains()
{
    static LiveDomains* const live = new LiveDomains;
    return *live;
}

std::unique_ptr<QSettings> makeSettings(std::unique_ptr<QSettings> settings)
{
    // Every write is synced by the domain's writer; QSettings' own deferred sync would run on
    // the thread the object belongs to, so the object is given none.
    settings->setAtomicSyncRequired(true);
    settings->moveToThread(nullptr);
    return settings;
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why the disk refused the file, in the system's own words: QSettings tells only that it did.
// The folders are made as QSettings makes them, then `size` bytes go to a file of their own
// beside it, which is removed again: a full disk, a spent quota, a folder that may not be
// written or a read-only file system refuses them as it refused the settings.
QString writeFailureReason(const QString& path, qint64 size)
{
    const QFileInfo file(path);
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? folder : folder.left(slash);
        struct stat status {};
        if (::stat(part.constData(), &status) != 0) {
            if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
                return systemReason(errno);
        } else if (!S_ISDIR(status.st_mode)) {
            return systemReason(ENOTDIR);
        }
        if (slash < 0)
            break;
    }
    // A folder where the file should be takes no settings, whatever the disk allows.
    if (file.isDir())
        return systemReason(EISDIR);
    // The settings are written aside and renamed, which a read-only file refuses.
    if (file.exists() && !file.isWritable())
        return systemReason(EACCES);
    QByteArray probe = folder + "/." + QFile::encodeName(file.fileName()) + ".probe-XXXXXX";
    const int descriptor = ::mkostemp(probe.data(), O_CLOEXEC);
    if (descriptor < 0)
        return systemReason(errno);
    int error = 0;
    const QByteArray bytes(qMax<qint64>(size, 1), ' ');
    for (qsizetype done = 0; done < bytes.size() && !error;) {
        const ssize_t written = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (written >= 0)
            done += written;
        else if (errno != EINTR)
            error = errno;
    }
    if (!error && ::fsync(descriptor) != 0)
        error = errno;
    ::close(descriptor);
    ::unlink(probe.constData());
    return error ? systemReason(error) : QStringLiteral("the disk refused the write");
}

// The size of the file that `settings` would write.
qint64 fileSize(const QSettings& settings)
{
    QSettings::SettingsMap map;
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys)
        map.insert(key, settings.value(key));
    return JsonSettingsFormat::text(map).size();
}

} // namespace

const QString UserDefaults::didSetKeyNotification = QStringLiteral("BrisaUserDefaultsDidSetKeyNotification");
const QString UserDefaults::keyNameUserInfoKey = QStringLiteral("BrisaUserDefaultsKeyName");
const QString UserDefaults::writeDidFailNotification = QStringLiteral("BrisaUserDefaultsWriteDidFailNotification");
const QString UserDefaults::filePathUserInfoKey = QStringLiteral("BrisaUserDefaultsFilePath");
const QString UserDefaults::reasonUserInfoKey = QStringLiteral("BrisaUserDefaultsReason");
const QString UserDefaults::launchCountKey = QStringLiteral("BrisaLaunchCount");
const QString UserDefaults::firstLaunchDateKey = QStringLiteral("BrisaFirstLaunchDate");
const QString UserDefaults::lastLaunchDateKey = QStringLiteral("BrisaLastLaunchDate");

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults(QStringLiteral("Corvelle"), QStringLiteral("Corvelle"));
    return defaults;
}

UserDefaults& UserDefaults::suite()
{
    static UserDefaults defaults(QStringLiteral("Corvelle"), QStringLiteral("Engine"));
    return defaults;
}

UserDefaults::UserDefaults(const QString& filePath)
    : UserDefaults(std::make_unique<QSettings>(filePath, JsonSettingsFormat::format()))
{
}

UserDefaults::UserDefaults(const QString& organization, const QString& application)
    : UserDefaults(std::make_unique<QSettings>(JsonSettingsFormat::format(), QSettings::UserScope,
                                               organization, application))
{
}

// The thread that brings the writes to the file, started at the first write: a sync writes the
// file aside, waits for the disk and renames it, which may take tens of milliseconds on a busy
// disk; the main thread does not wait for it.
struct UserDefaults::Writer {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    // Writes not yet handed to QSettings, in order; an invalid value removes the key.
    std::vector<std::pair<QString, QVariant>> queue;
    bool busy = false;
    bool stopping = false;
    // The last write failed; used by the writer's thread alone.
    bool failing = false;
    std::thread thread;

    // Call with `mutex` held.
    bool isIdle() const { return queue.empty() && !busy; }

    void run(UserDefaults& owner)
    {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
                return;
            const std::vector<std::pair<QString, QVariant>> batch = std::exchange(queue, {});
            busy = true;
            lock.unlock();
            write(owner, batch, failing);
            lock.lock();
            busy = false;
            idle.notify_all();
        }
    }

    static void write(UserDefaults& owner, const std::vector<std::pair<QString, QVariant>>& batch, bool& failing)
    {
        std::unique_ptr<QSettings>& settings = owner.settings_;
        // QSettings keeps an error status for good: after a failed write, a fresh object over
        // the same cached file retries the unwritten changes and reports only this write.
        if (settings->status() != QSettings::NoError)
            settings = makeSettings(std::make_unique<QSettings>(settings->fileName(), JsonSettingsFormat::format()));
        QStringList keys;
        for (const auto& [key, value] : batch) {
            if (value.isValid())
                settings->setValue(key, value);
            else
                settings->remove(key);
            if (!keys.contains(key))
                keys << key;
        }
        settings->sync();
        const bool failed = settings->status() != QSettings::NoError;
        if (failed) {
            const QString path = settings->fileName();
            const QString reason = writeFailureReason(path, fileSize(*settings));
            qCWarning(defaultsLog).noquote()
                << QStringLiteral("The settings file \"%1\" could not be written: %2. The change of \"%3\" is kept in memory and written with the next change that succeeds.")
                       .arg(path, reason, keys.join(QStringLiteral("\", \"")));
            if (!failing) {
                NotificationCenter::defaultCenter().post(writeDidFailNotification, &owner,
                                                         {{filePathUserInfoKey, path}, {reasonUserInfoKey, reason}});
            }
        }
        failing = failed;
    }
};

UserDefaults::UserDefaults(std::unique_ptr<QSettings> settings)
    : settings_(makeSettings(std::move(settings)))
    , filePath_(settings_->fileName())
    , writer_(std::make_unique<Writer>())
{
    readAll();
    LiveDomains& live = liveDomains();
    std::lock_guard lock(live.mutex);
    live.domains.push_back(this);
}

UserDefaults::~UserDefaults()
{
    {
        LiveDomains& live = liveDomains();
        std::lock_guard lock(live.mutex);
        std::erase(live.domains, this);
    }
    {
        std::lock_guard lock(writer_->mutex);
        writer_->stopping = true;
    }
    writer_->wake.notify_all();
    // The writer leaves once every write is in the file.
    if (writer_->thread.joinable())
        writer_->thread.join();
}

void UserDefaults::readAll()
{
    values_.clear();
    const QStringList keys = settings_->allKeys();
    for (const QString& key : keys)
        values_.insert(key, settings_->value(key));
}

QString UserDefaults::filePath() const
{
    return filePath_;
}

QVariant UserDefaults::object(const QString& key) const
{
    QMutexLocker lock(&mutex_);
    return values_.value(key);
}

void UserDefaults::setObject(const QString& key, const QVariant& value)
{
    {
        QMutexLocker lock(&mutex_);
        if (value.isValid())
            values_.insert(key, value);
        else
            values_.remove(key);
        // Handed over under the same lock: the writes reach the file in the order of values_.
        std::lock_guard writerLock(writer_->mutex);
        writer_->queue.emplace_back(key, value);
        if (!writer_->thread.joinable())
            writer_->thread = std::thread([this] { writer_->run(*this); });
        writer_->wake.notify_one();
    }
    // Observers often read the defaults again: post outside the lock.
    NotificationCenter::defaultCenter().post(didSetKeyNotification, this,
                                             {{keyNameUserInfoKey, key}});
}

void UserDefaults::removeObject(const QString& key)
{
    setObject(key, QVariant());
}

void UserDefaults::flush()
{
    std::unique_lock lock(writer_->mutex);
    writer_->idle.wait(lock, [this] { return writer_->isIdle(); });
}

void UserDefaults::flushAll()
{
    LiveDomains& live = liveDomains();
    std::lock_guard lock(live.mutex);
    for (UserDefaults* domain : live.domains)
        domain->flush();
}

void UserDefaults::updateStatisticsAtLaunch()
{
    const QString now = utcFormatted(QDateTime::currentDateTimeUtc());
    if (!firstLaunchDate().isValid())
        setObject(firstLaunchDateKey, now);
    setObject(lastLaunchDateKey, now);
    setObject(launchCountKey, launchCount() + 1);
}

int UserDefaults::launchCount() const
{
    return qMax(0, IntUDC::decode(*this, launchCountKey).value_or(0));
}

QDateTime UserDefaults::firstLaunchDate() const
{
    return storedDate(firstLaunchDateKey);
}

QDateTime UserDefaults::storedDate(const QString& key) const
{
    return dateFromUTCFormatted(StringUDC::decode(*this, key).value_or(QString()));
}

QString UserDefaults::editedKeyName(const Notification& note)
{
    if (note.name != didSetKeyNotification)
        return {};
    return note.userInfo.value(keyNameUserInfoKey).toString();
}

} // namespace brisa
