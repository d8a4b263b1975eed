#pragma once

#include "platform/brisa/core/EvaluedUserDefaultsKey.h"
#include "platform/brisa/core/Notification.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace brisa {

// A settings domain: one typed store file (QSettings in a JSON format of ours, so that
// numbers, booleans, lists and JSON values keep their types), read and written through
// typed keys. Every write posts `didSetKeyNotification` with this object as sender and
// the key's name in the user info.
//
// Reads and writes may come from any thread, and never wait for the disk: the values are read
// once from the file and then kept in memory. Each write reaches the file soon after, in the
// order written, on a thread of the domain's own, atomically (written aside, flushed to the disk,
// then renamed over the old file); flush() waits for it, and so does the domain's end. A corrupt
// file reads as empty and is kept aside before the first write replaces it (see
// JsonSettingsFormat). A write the disk refuses stays in memory and goes to the file with the
// next write; the first refusal after a write that reached the file posts
// writeDidFailNotification, so that the user hears of it once and not at every change.
class UserDefaults {
public:
    // The application's own domain ($XDG_CONFIG_HOME/Corvelle/Corvelle.json), and the domain it
    // shares with the tag engine ($XDG_CONFIG_HOME/Corvelle/Engine.json).
    static UserDefaults& standard();
    static UserDefaults& suite();

    explicit UserDefaults(const QString& filePath);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    QString filePath() const;

    // The stored value, or an invalid QVariant when nothing is stored under the key.
    QVariant object(const QString& key) const;
    // Stores the value (an invalid QVariant removes the key) and posts didSetKeyNotification.
    void setObject(const QString& key, const QVariant& value);
    void removeObject(const QString& key);
    // Waits until every write made so far has reached the file (or failed, with its warning).
    void flush();
    // The same for every domain in use, as the process ends without destroying them.
    static void flushAll();

    // The stored value decoded by the key's coder, else the key's default.
    template<class Coder>
    typename Coder::Value value(const EvaluedUserDefaultsKey<Coder>& key) const
    {
        if (auto decoded = Coder::decode(*this, key.name()))
            return *decoded;
        return key.defaultValue();
    }

    template<class Coder>
    void set(const EvaluedUserDefaultsKey<Coder>& key, const typename Coder::Value& value)
    {
        setObject(key.name(), Coder::encode(value));
    }

    // Launch statistics: launch count and first and last launch dates.
    void updateStatisticsAtLaunch();
    int launchCount() const;
    QDateTime firstLaunchDate() const;

    static const QString launchCountKey;
    static const QString firstLaunchDateKey;
    static const QString lastLaunchDateKey;

    static const QString didSetKeyNotification;
    static const QString keyNameUserInfoKey;
    // Posted (on the main thread) when the file could not be written and the write before
    // reached it, or none was made before; the user info names the file and gives the system's
    // reason ("No space left on device", "Permission denied", ...).
    static const QString writeDidFailNotification;
    static const QString filePathUserInfoKey;
    static const QString reasonUserInfoKey;
    // The name of the key whose write posted `note`; empty for any other notification.
    static QString editedKeyName(const Notification& note);

private:
    UserDefaults(const QString& organization, const QString& application);
    explicit UserDefaults(std::unique_ptr<QSettings> settings);

    QDateTime storedDate(const QString& key) const;
    void readAll();

    struct Writer;

    // Guards values_ and the order of the writes handed to the writer.
    mutable QMutex mutex_;
    QHash<QString, QVariant> values_;
    // Used by the writer's thread alone once the values are read.
    std::unique_ptr<QSettings> settings_;
    QString filePath_;
    std::unique_ptr<Writer> writer_;
};

} // namespace brisa
