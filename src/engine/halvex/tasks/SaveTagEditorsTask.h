#pragma once

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/IPTCDigestUpdate.h"
#include "engine/halvex/tags/TagEdit.h"
#include "engine/halvex/tasks/SaveFileLooks.h"
#include "engine/ostrak/ExifToolWriter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace ostrak {
class ExifToolPool;
class TagName;
struct TagRecordSet;
} // namespace ostrak

namespace halvex {

class FolderNames;
class TagEditor;
class TagStorage;

namespace savefiles {
struct FirstCopy;
}

// Writes the staged edits of tag editors into their files: only the edited tags. A folder
// editor's edits go into each file its folder holds (see ETTagEditor), whatever those files hold.
//
// For each file, in order: the file is checked (it exists, is a file, it and its folder can be
// written, by their permission bits even for root); the original is copied into ETSettings'
// backup folder before its first rewrite in the run (BackupStore); ExifToolWriter writes a new
// copy (through the pool's tag readers) that replaces the original in one step, so a failure at
// any point leaves the file as it was; the file is read again and every edit is looked for. Files are saved in parallel over the
// pool, one file never by two processes at once; files of one folder with the same edits are
// written a few at a time by one ExifTool command and read again together, each on its own all
// the same (its checks, backup, outcome and messages). A folder editor whose folder holds no file to
// write, or a file whose name is not UTF-8, saves nothing and keeps its edits, and says so. The editor then holds the values read; edits that did not land, and edits staged
// since the task began, stay staged.
//
// A file that another program wrote, replaced or deleted since its editor read it is not
// written: its editor keeps its edits, and a reload shows the file's new values with them. Our
// own writes are not another program's: a folder editor and the file's own editor may both be
// saved, in one task or one after the other, and the file's editor then expects the file as the
// last write left it. A file
// that cannot be written for want of room on its disk (or on the backup folder's) says so,
// naming the disk. What killed saves left in the files' folders is cleared first.
//
// Each problem is a message naming the file and the reason: a file that could not be written,
// edits the file did not take (a value its format cannot hold: ExifTool then reports the file
// "unchanged"; a picture is looked for by its bytes, so an old one left in place does not pass
// for the new), a tag that holds another value than the window showed (WrittenEditCheck: the
// value ExifTool made of it is what the editor then shows), ExifTool's warnings. With ignoreErrors the other files go on; without, the first
// failed file stops the batch and each file left is reported unsaved.
class SaveTagEditorsTask : public AbstractTask {
public:
    struct Settings {
        // Editors without edits are passed over.
        QList<std::shared_ptr<TagEditor>> editors;
        // Editors of other open files, not saved here. One whose file a folder editor's edits go
        // into, and that read the file just as this save found it, is reloaded with the values
        // written, its edits kept: its own save then finds the file as it read it.
        QList<std::shared_ptr<TagEditor>> openFileEditors;
        // ExifTool's -F: repairs maker-note offsets that another program broke.
        bool fixInvalidOffsets = true;
        // Writes IPTC as UTF-8 and marks it so.
        bool iptcAsUTF8 = true;
        IPTCDigestUpdate iptcDigestUpdate = IPTCDigestUpdate::updateIfExists;
        bool ignoreErrors = true;
        // Off: the file keeps its modification date (-P).
        bool updateFileModifyDate = false;
        // Runs ExifTool; null: ExifToolPool::shared().
        ostrak::ExifToolPool* pool = nullptr;
    };

    explicit SaveTagEditorsTask(Settings settings);
    ~SaveTagEditorsTask() override;

    const Settings& settings() const { return settings_; }
    // The paths of the files whose write ended (the file replaced, or found to hold the edits
    // already) so far: those a cancelled save leaves as they were are not among them.
    QSet<QString> writtenPaths() const;

protected:
    void run() override;

private:
    struct Target;
    struct Prepared;
    struct Written;

    // True when every edit is in the file. `canonical`: the target's path with links resolved,
    // when known.
    bool save(const Target& target, const QString& backupFolder, const QString& canonical);
    // Checks, backs up and writes the file; none when it could not be written.
    std::optional<Written> write(const Target& target, const QString& backupFolder, const QString& canonical);
    // Checks the files (of one folder) and backs them up: one result for each, none for a file
    // that is not to be written. `canonicals`: their paths with links resolved, where known.
    QList<std::optional<Prepared>> prepareEach(const QList<const Target*>& targets, const QString& backupFolder,
                                               const QStringList& canonicals);
    // Writes the files, those with the same write by one ExifTool command, those with writes of
    // their own by one request to the tag reader: what was written of each, none for a file not
    // written.
    QList<std::optional<Written>> writeTogether(const QList<Prepared>& files);
    // The same, for files of one folder: their writes the same, or (`apart`) each its own.
    QList<std::optional<Written>> writeGroup(const QList<Prepared>& files, bool apart);
    // Takes what the writer did to the file: its messages, and what was written.
    std::optional<Written> finishWrite(const Prepared& prepared, const ostrak::ExifToolWriter::Outcome& outcome);
    // Reads the written files again and finishes each; true for each whose edits all landed.
    // A cancelled save does not wait for ExifTool: each file replaced is then this program's own
    // write, its edits kept for the next save, and a read that ends later changes nothing.
    std::optional<QList<bool>> finishWritten(const QList<std::pair<Target, Written>>& written);
    // The file holds this task's write but could not be read again: the editors that read it
    // before expect it as written.
    void takeOwnWrite(const Target& target, const QString& file, const ostrak::ExifToolWriter::Replacement& replacement);
    // Looks for the edits in the file read again, and gives the editor the values read.
    bool finish(const Target& target, const Written& written, const ostrak::TagRecordSet& reread);
    // Whether the file holds exactly these bytes in the tag: read from the file, for a write that
    // left the file as it was, where an old picture of the same size would pass for the new.
    bool holdsBytes(const TagStorage& storage, const ostrak::TagName& tag, const QString& file, const QByteArray& bytes) const;

    const Settings settings_;
    ostrak::ExifToolPool* pool_;

    // While the task runs, by the file's path with links resolved: the editors of the files
    // (those saved and the open ones) that a folder editor writes, and what this task's writes
    // of a file made of it, from the file before the first to the file after the last. Both
    // guarded by rewritesMutex_: a file finished after a cancel is finished on a thread of its own.
    QHash<QString, QList<std::shared_ptr<TagEditor>>> fileEditors_;
    mutable QMutex rewritesMutex_;
    QHash<QString, ostrak::ExifToolWriter::Replacement> rewrites_;
    // The targets' paths whose write ended, the file replaced or found to hold the edits already.
    QSet<QString> writtenPaths_;
    // The save's number in the write journal, which lists its files while it runs.
    quint64 journalSave_ = 0;
    // The save's first file, and what the other files of its folder wait on until its copy is
    // made (see run()).
    const Target* firstTarget_ = nullptr;
    std::shared_ptr<savefiles::FirstCopy> firstCopy_;
    // The files' folders as the save listed them: their names answer what the writes would
    // otherwise look for beside each file.
    std::shared_ptr<FolderNames> folderNames_;
    // The files' folders found writable: each looked at once for all its files.
    std::shared_ptr<SaveFileLooks::WritableFolders> writableFolders_ = std::make_shared<SaveFileLooks::WritableFolders>();
};

} // namespace halvex
