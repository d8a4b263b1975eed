#pragma once

#include <QDate>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace halvex {

// Keeps a copy of each original before the first time it is rewritten in this run, as
// "<folder>/<yyyy-MM-dd>/<file name>". A backup is never replaced: a second one of the same day
// takes a numbered name ("photo 2.jpg"). Backups are never deleted here, but for a link whose
// rewrite failed (withdraw()).
//
// A caller that replaces the file by renaming a new one over it, and so never changes the old
// file's data, may ask for a link: the backup is then a second name of the original (no data
// copied) where the backup folder lies on the file's file system, and a copy elsewhere.
//
// Safe to use from any thread.
class BackupStore {
public:
    struct Outcome {
        // The copy made; empty when none was needed.
        QString backupPath;
        // Why no copy could be made; empty when all went well.
        QString error;
        // The backup is a second name of the file itself, not a copy.
        bool linked = false;
        // The file backed up, its links resolved: what withdraw() and discard() forget.
        QString original = QString();

        bool succeeded() const { return error.isEmpty(); }
    };

    // The store of this run.
    static BackupStore& shared();

    BackupStore() = default;
    BackupStore(const BackupStore&) = delete;
    BackupStore& operator=(const BackupStore&) = delete;

    // Copies the file into `folder` unless this store did already. An empty folder asks for no
    // backups.
    Outcome backUp(const QString& filePath, const QString& folder, QDate day = QDate::currentDate());
    // The same, as a link where it can be: only for a file that will be replaced by a rename.
    // Once `stopped` answers true (asked before the link and before each read of a copy), the
    // file is read no further and no backup is left: the answer is then a failure.
    Outcome linkOrBackUp(const QString& filePath, const QString& folder, QDate day = QDate::currentDate(),
                         const std::function<bool()>& stopped = {});
    // The same, for a file the caller looked at just before: `resolvedPath` has its links
    // resolved, and `device` is the file's. The file's disk, a share far away perhaps, is asked
    // nothing the look told already: its path is not resolved again, and no link is tried into a
    // backup folder on another device.
    Outcome linkOrBackUpLooked(const QString& resolvedPath, quint64 device, const QString& folder,
                               QDate day = QDate::currentDate(), const std::function<bool()>& stopped = {});

    // Takes back a linked backup after the file's rewrite failed: the link would follow
    // whatever is later written into the file in place. The next rewrite backs it up again. The
    // file is forgotten before its link goes, without a look at it: a rewrite meanwhile makes a
    // backup of its own.
    void withdraw(const Outcome& outcome);
    // Takes back a backup, link or copy, made for a save that was given up before it wrote: no
    // backup is kept of a save that never happened. The next rewrite backs the file up again.
    void discard(const Outcome& outcome);

private:
    // `device`: the file's, when the caller knows it; its path then has its links resolved.
    Outcome store(const QString& filePath, const QString& folder, QDate day, bool link, const std::function<bool()>& stopped,
                  std::optional<quint64> device = std::nullopt);
    // The device of the backup folder, looked at once it is there; before, the device it will be
    // made on. None when it cannot be told.
    std::optional<quint64> folderDevice(const QString& folder);

    QMutex mutex_;
    QSet<QString> backedUp_;
    QHash<QString, quint64> folderDevices_;
};

} // namespace halvex
