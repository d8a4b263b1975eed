#pragma once

#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include <chrono>

namespace ostrak {

class TagDatabase;

// Engine settings for reading and writing with ExifTool. Set on the main thread at start-up and
// from the preferences; read by tasks on their threads.
class ETSettings {
public:
    static constexpr int defaultQuickTimeKeysLevel = 2;
    static constexpr int defaultQuickTimeItemListLevel = 0;
    static constexpr int defaultQuickTimeUserDataLevel = 1;

    static ETSettings& shared();

    ETSettings() = default;
    ETSettings(const ETSettings&) = delete;
    ETSettings& operator=(const ETSettings&) = delete;

    // The API options every read of tags runs with, as "-api" "NAME=VALUE" pairs: those the
    // engine is configured with (halvex::KitSettings hands them over), QuickTime dates as UTC and
    // large files (a camera movie keeps its metadata after gigabytes of media) until then.
    QStringList apiArguments() const;
    void setApiArguments(const QStringList& arguments);

    // Where originals are copied before a file is written.
    QString backupFolder() const;
    void setBackupFolder(const QString& path);

    // How long a file's file system may take to answer before the file is given up on as not
    // answering (FileSystemWait).
    static constexpr std::chrono::milliseconds defaultFileSystemTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds fileSystemTimeout() const;
    void setFileSystemTimeout(std::chrono::milliseconds timeout);

    // How much each QuickTime block is preferred when a QuickTime tag is written without naming
    // its block: higher first; 0 means never unless no preferred block holds the tag.
    int quickTimeKeysLevel() const;
    void setQuickTimeKeysLevel(int level);
    int quickTimeItemListLevel() const;
    void setQuickTimeItemListLevel(int level);
    int quickTimeUserDataLevel() const;
    void setQuickTimeUserDataLevel(int level);

    // The blocks ("Keys", "ItemList", "UserData") to write a QuickTime tag to, most preferred
    // first: every block with a level above 0 that has the tag writable; when none has, the
    // blocks at level 0 that have it. Empty when no block can hold the tag.
    QStringList quickTimeGroupsToWrite(const QString& tagName, const TagDatabase& database) const;
    QStringList quickTimeGroupsToWrite(const QString& tagName) const;

private:
    mutable QReadWriteLock lock_;
    QString backupFolder_;
    QStringList apiArguments_ {QStringLiteral("-api"), QStringLiteral("QuickTimeUTC=1"), QStringLiteral("-api"),
                               QStringLiteral("LargeFileSupport=1")};
    std::chrono::milliseconds fileSystemTimeout_ = defaultFileSystemTimeout;
    int keysLevel_ = defaultQuickTimeKeysLevel;
    int itemListLevel_ = defaultQuickTimeItemListLevel;
    int userDataLevel_ = defaultQuickTimeUserDataLevel;
};

} // namespace ostrak
