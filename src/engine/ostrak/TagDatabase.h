#pragma once

#include "engine/ostrak/ExifToolMessage.h"
#include "engine/ostrak/TagItem.h"
#include "engine/ostrak/TagName.h"
#include "engine/ostrak/TagStream.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ostrak {

struct TagDatabaseContents;

// Every tag ExifTool knows, built from `exiftool -listx` and kept in a cache file keyed by
// ExifTool's version. Immutable once loaded: any thread may look items up.
class TagDatabase {
public:
    struct Options {
        QString exifToolProgram = QStringLiteral("exiftool");
        QString cacheFilePath; // empty: defaultCacheFilePath()
        // Asked while ExifTool runs: once true, its programs are killed and the load ends as
        // failed (Failure::Stopped), writing no cache.
        std::function<bool()> abandoned;
    };

    enum class Origin {
        Cache,       // read from the cache file
        ExifTool,    // built from ExifTool's tag list (and cached for the next start)
        Unavailable, // neither worked: the database is empty and every lookup falls back
    };

    // Why ExifTool gave no tag list.
    enum class Failure {
        None,
        NotInstalled, // no ExifTool program on PATH
        NotStarted,   // the program could not be run
        Stopped,      // it ended with an error, or was killed
        TimedOut,     // it did not answer in time
        TooOld,       // its version is below minimumExifToolVersion()
        BadOutput,    // what it printed was no version or no tag list
    };

    // A failed run of ExifTool: the failure, the program, its own words, and the English text
    // for the log.
    struct Problem {
        Failure kind = Failure::None;
        QString program;
        QString detail;
        QString message;
    };

    TagDatabase();

    // The oldest ExifTool whose tag list and protocol this program relies on.
    static QString minimumExifToolVersion();

    // The application's database (TagDatabaseLoader): waits for the load started in the
    // background when there is one; else loads it on this thread, on first use, from the cache
    // when it fits the installed ExifTool, else from ExifTool.
    static const TagDatabase& shared();
    // The cache when it belongs to this ExifTool (same program file, or same version); otherwise a
    // fresh build, which replaces the cache. A missing or damaged cache is rebuilt, never fatal.
    static TagDatabase load();
    static TagDatabase load(const Options& options);
    // Always from ExifTool; leaves the cache alone.
    static TagDatabase build(const Options& options);
    static QString defaultCacheFilePath();

    Origin origin() const;
    // Why ExifTool or the cache could not be used, when one of them failed; empty otherwise.
    QString errorString() const;
    // Why ExifTool failed (None when it worked or was not needed); failureMessage() names the
    // program and gives its own words (or the version found, for TooOld).
    Failure failure() const;
    // Why ExifTool gave no tag list and what to do, for the user (empty when it did); ExifTool's
    // own words as its detail.
    ExifToolMessage failureMessage() const;
    // The cache's file and the disk's reason, when a load that wrote the cache could not store
    // it; none otherwise. The next start tries again.
    struct CacheWriteFailure {
        QString path;
        QString reason;
    };
    std::optional<CacheWriteFailure> cacheWriteFailure() const;
    QString exifToolVersion() const;
    int tableCount() const;

    const QList<TagItem>& allItems() const;
    // The item of a tag. Tags that ExifTool reports in numbered or compound groups ("Track2",
    // "IFD1", "Track1:Copy1") or with a language suffix ("Title-fr") find the item they repeat,
    // under the name asked for. None when the database does not know the tag.
    std::optional<TagItem> item(const TagName& name) const;
    TagItem itemOrFallback(const TagName& name) const;
    // Items of a stream, matched by family-0 or family-1 group, in database order.
    QList<TagItem> items(const TagStream& stream) const;

private:
    struct Index;
    static TagDatabase fromContents(TagDatabaseContents contents, Origin origin, QString error,
                                    const Problem* problem = nullptr,
                                    std::optional<CacheWriteFailure> cacheWriteFailure = std::nullopt);

    std::shared_ptr<const Index> index_;
};

} // namespace ostrak
