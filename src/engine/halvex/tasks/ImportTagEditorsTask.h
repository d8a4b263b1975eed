#pragma once

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagStorageSource.h"

#include <QHash>
#include <QList>
#include <QUrl>
#include <QMutex>
#include <QSet>

#include <memory>
#include <optional>

namespace ostrak {
class ExifToolPool;
struct TagRecordSet;
} // namespace ostrak

namespace halvex {

// Opens files and folders as tag editors, or reads opened editors again in place.
//
// Files are read in batches spread over every process of the ExifTool pool; cancelling stops
// before the next batch. Each file that cannot be opened becomes a message naming it and the
// reason, and the others are opened all the same: a file ExifTool cannot read, a truncated one
// ("Truncated ..." warning), one ExifTool stopped reading early ("End of processing at ..."), one
// whose content is of another kind than its extension says (a text file named .jpg), one of a
// type the engine does not handle, a folder that is gone. Reads run with the engine's options
// (ETSettings), as saves do: a movie over 4 GB opens whole. Progress counts files.
//
// The folders opened lose what killed saves left in them (WriteCopies::removeLeftovers).
//
// Each file is first looked at on a thread of its own (FileSystemWait): one on a disk or share
// that does not answer within the settings' deadline is named as not answering and the others
// open all the same; cancelling ends the wait at once. So does it end the listing of an unfolded
// folder (whose description counts the files found so far); the batches ExifTool is reading get
// half a second to end, and what is still being read then is left to end on its own and opens
// nothing.
class ImportTagEditorsTask : public AbstractTask {
public:
    struct Settings {
        explicit Settings(QList<TagStorageSource> sources);

        QList<TagStorageSource> sources;
        // Go on after a file that cannot be opened; otherwise stop after the batch holding it.
        bool errorsIgnored = true;
        // A folder opens as the files in it rather than as a folder editor,
        bool unfoldFolders = false;
        // with the files in its subfolders too.
        bool unfoldSubfolders = false;
        // The types an unfolded folder's files must have; none: supportedTypes().
        std::optional<QSet<MediaType>> supportedTypes;
        // Reload these editors in place, editor i from source i, instead of opening new ones.
        // Staged edits are kept; folders are never unfolded.
        QList<std::shared_ptr<TagEditor>> editorsToReload;
        // Null: ExifToolPool::shared().
        ostrak::ExifToolPool* pool = nullptr;
    };

    explicit ImportTagEditorsTask(Settings settings);

    // The openable types: the engine's supported media types (KitSettings), each with an extension.
    static QSet<MediaType> supportedTypes();

    // Whether the task is a reload of one of the editors (a reload changes no edit: what reads
    // the editors learns of it only here, once the task is removed).
    static bool readsAgainOneOf(const AbstractTask* task, const QList<std::shared_ptr<TagEditor>>& editors);

    const Settings& settings() const { return settings_; }
    // Once done: one editor per file opened (or reloaded), in source order, an unfolded folder's
    // files in place of the folder, sorted by path.
    QList<std::shared_ptr<TagEditor>> editors() const;
    // Once done: the path with links resolved of each local source that could be looked at, by
    // the source's URL, so that the caller knows one file under its other names without asking
    // the file system itself.
    QHash<QUrl, QString> canonicalPaths() const;
    // Once done: the files of the unfolded folders left out as not of an openable type, by path.
    QStringList leftOutFiles() const;

protected:
    void run() override;

private:
    struct Item;

    QList<Item> collectItems(ostrak::ExifToolPool& pool);
    // False when the open was cancelled meanwhile.
    bool unfold(const TagStorageSource& folder, const QString& path, QList<Item>& items);
    // False when the open was cancelled before ExifTool answered: the batch is left unread.
    bool readBatch(const QList<Item*>& batch, ostrak::ExifToolPool& pool);
    static void settle(Item& item, const ostrak::TagRecordSet& records, ostrak::ExifToolPool& pool);

    const Settings settings_;
    mutable QMutex resultMutex_;
    QList<std::shared_ptr<TagEditor>> editors_;
    mutable QHash<QUrl, QString> canonicalPaths_;
    QStringList leftOutFiles_;
};

} // namespace halvex
