#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace halvex {

// What a task learns of the files it works on from their folders' listings: each folder is
// listed once, when the first of its files is asked about, and its names are kept for the task.
// On a share far away a listing is one request for a whole folder, where a look at each file
// (and at each name beside it) is one request or more per file.
//
// A name the listing does not tell well enough (a symbolic link, a kind the file system does not
// say) is looked at on its own, as is every name of a folder that cannot be listed. The asking
// threads may be given up on while a folder is listed: the object is shared with them.
class FolderNames {
public:
    // What a path is: nothing (its folder does not hold the name), a plain file, a folder, or
    // something else (a device, a socket...).
    enum class Kind { none, file, folder, other };

    struct Look {
        Kind kind = Kind::none;
        // The path with links resolved; empty when nothing is there.
        QString canonicalPath;
    };

    // `stopped`, when given, is asked before each step of a listing: once it says so, a listing
    // under way ends with its next step and asks the disk nothing more, and no look at a name is
    // made on its own. Any thread may ask it, also after the task that gave it has ended.
    explicit FolderNames(std::function<bool()> stopped = {}) : stopped_(std::move(stopped)) {}
    // Closes the folders still open from their listings.
    ~FolderNames();
    FolderNames(const FolderNames&) = delete;
    FolderNames& operator=(const FolderNames&) = delete;

    // What `path` (absolute) is, as its folder's listing tells; the listing is made on the first
    // question about one of its files. Links are followed, as QFileInfo does.
    Look look(const QString& path);

    // Whether `path` exists, as QFileInfo::exists() answers.
    bool exists(const QString& path) { return look(path).kind != Kind::none; }

    // Every name of the folder (absolute) with what it is, links followed; none when the folder
    // cannot be listed.
    std::optional<QHash<QString, Kind>> namesIn(const QString& folder);
    // Every name of the folder (absolute) as listed, without a look at what each is; none when
    // the folder cannot be listed.
    std::optional<QStringList> listedNames(const QString& folder);

    // The names of a folder listed already, found by its path with links resolved; none when no
    // folder listed so far is that one. Nothing is listed or asked of the disk.
    std::optional<QSet<QString>> namesListedIn(const QString& canonicalFolder) const;

    // The folder listed as `canonicalFolder` (found by its path with links resolved), still open
    // from its listing, handed over once: the caller owns the descriptor and closes it. -1 when
    // no folder listed is that one, it was handed over already, or it was listed while sixteen
    // others were held open. Opening the folder again is a request on a share far away.
    int takeOpenedFolder(const QString& canonicalFolder);

    // How many folders were listed so far.
    int listedFolders() const;

private:
    struct Folder {
        bool listed = false;
        // The folder with links resolved.
        QString canonicalPath;
        // The names it holds and what each is; those the listing does not tell are absent from
        // here and in `unsure`.
        QHash<QString, Kind> kinds;
        QHash<QString, bool> unsure;
        // Every name above, once asked for by namesListedIn(). Guarded by mutex_.
        std::optional<QSet<QString>> names;
        // The folder as its listing opened it, until handed over; -1 after. Guarded by mutex_.
        int descriptor = -1;
    };

    // The folder listed, under its own lock.
    std::shared_ptr<Folder> folder(const QString& path);

    // How many folders stay open from their listings at most, and how many do now.
    static constexpr int mostKeptOpen = 16;

    bool isStopped() const { return stopped_ && stopped_(); }

    const std::function<bool()> stopped_;
    mutable QMutex mutex_;
    QHash<QString, std::shared_ptr<Folder>> folders_;
    int keptOpen_ = 0;
    QHash<QString, std::shared_ptr<QMutex>> listingLocks_;
};

} // namespace halvex
