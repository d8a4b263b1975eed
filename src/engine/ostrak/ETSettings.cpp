/*
 * Holds the process-wide settings for ExifTool reads and writes behind one read-write lock, so
 * setters on one thread and getters on others never see a half-changed value. Getters return
 * copies, so a caller keeps the value it fetched even if a setter runs later. The choice of
 * QuickTime blocks combines the stored levels with what the tag database says is writable.
 */
#include "engine/ostrak/ETSettings.h"

#include "engine/ostrak/TagDatabase.h"

#include <algorithm>

namespace ostrak {

// Never destroyed: a read or write given up on may still make its command while the program ends.
ETSettings& ETSettings::shared()
{
    static ETSettings* const settings = new ETSettings;
    return *settings;
}

QStringList ETSettings::apiArguments() const
{
    // The returned copy is made before the locker goes out of scope, so the lock covers it.
    QReadLocker locker(&lock_);
    return apiArguments_;
}

void ETSettings::setApiArguments(const QStringList& arguments)
{
    QWriteLocker locker(&lock_);
    apiArguments_ = arguments;
}

QString ETSettings::backupFolder() const
{
    QReadLocker locker(&lock_);
    return backupFolder_;
}

void ETSettings::setBackupFolder(const QString& path)
{
    QWriteLocker locker(&lock_);
    backupFolder_ = path;
}

std::chrono::milliseconds ETSettings::fileSystemTimeout() const
{
    QReadLocker locker(&lock_);
    return fileSystemTimeout_;
}

void ETSettings::setFileSystemTimeout(std::chrono::milliseconds timeout)
{
    QWriteLocker locker(&lock_);
    // Zero or a negative timeout falls back to the default of 30 seconds, so the stored value is
    // always positive.
    fileSystemTimeout_ = timeout > std::chrono::milliseconds::zero() ? timeout : defaultFileSystemTimeout;
}

int ETSettings::quickTimeKeysLevel() const
{
    QReadLocker locker(&lock_);
    return keysLevel_;
}

void ETSettings::setQuickTimeKeysLevel(int level)
{
    QWriteLocker locker(&lock_);
    keysLevel_ = level;
}

int ETSettings::quickTimeItemListLevel() const
{
    QReadLocker locker(&lock_);
    return itemListLevel_;
}

void ETSettings::setQuickTimeItemListLevel(int level)
{
    QWriteLocker locker(&lock_);
    itemListLevel_ = level;
}

int ETSettings::quickTimeUserDataLevel() const
{
    QReadLocker locker(&lock_);
    return userDataLevel_;
}

void ETSettings::setQuickTimeUserDataLevel(int level)
{
    QWriteLocker locker(&lock_);
    userDataLevel_ = level;
}

QStringList ETSettings::quickTimeGroupsToWrite(const QString& tagName, const TagDatabase& database) const
{
    struct Block {
        QString group;
        int level;
    };
    // Equal levels keep ExifTool's own order of preference.
    QList<Block> blocks;
    {
        // All three levels are taken under one lock, which is released before the database lookups
        // so that they don't hold up a setter.
        QReadLocker locker(&lock_);
        blocks = {{QStringLiteral("ItemList"), itemListLevel_},
                  {QStringLiteral("UserData"), userDataLevel_},
                  {QStringLiteral("Keys"), keysLevel_}};
    }
    blocks.removeIf([&](const Block& block) {
        const auto item = database.item(TagName(block.group, tagName));
        return !item || !item->isWritable();
    });
    std::stable_sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.level > b.level; });
    // Judged after the removal above, so a preferred block that can't hold the tag doesn't count.
    // With the default levels, a tag writable in all three gives Keys (2), then UserData (1),
    // without ItemList (0); a tag writable only in ItemList gives ItemList.
    const bool anyPreferred = std::any_of(blocks.begin(), blocks.end(), [](const Block& b) { return b.level > 0; });
    QStringList groups;
    for (const Block& block : std::as_const(blocks)) {
        if (block.level > 0 || !anyPreferred)
            groups.append(block.group);
    }
    return groups;
}

QStringList ETSettings::quickTimeGroupsToWrite(const QString& tagName) const
{
    return quickTimeGroupsToWrite(tagName, TagDatabase::shared());
}

} // namespace ostrak
