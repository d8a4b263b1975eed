#include "engine/halvex/tasks/ImportTagEditorsTask.h"

#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tasks/FolderListing.h"
#include "engine/halvex/tasks/FolderNames.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolCommand.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/FileFailure.h"
#include "engine/ostrak/FileSystemWait.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagRecordParser.h"
#include "engine/ostrak/TagRecordSet.h"
#include "engine/ostrak/WriteCopies.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <atomic>

namespace halvex {

namespace {

const QString titleKey = QStringLiteral("ImportTagEditorsTaskTitle");
const QString descriptionKey = QStringLiteral("ImportTagEditorsTaskDescription");
const QString listingDescriptionKey = QStringLiteral("ImportTagEditorsTaskListingDescription");
const QString notLocalKey = QStringLiteral("ImportNotLocalFileError");
const QString notFoundKey = QStringLiteral("ImportFileNotFoundError");
const QString unsupportedKey = QStringLiteral("ImportUnsupportedFileTypeError");
const QString truncatedKey = QStringLiteral("ImportTruncatedFileError");
const QString partlyReadKey = QStringLiteral("ImportPartlyReadFileError");
const QString mismatchKey = QStringLiteral("ImportFileTypeMismatchError");
const QString stoppedKey = QStringLiteral("ImportStoppedAfterErrorMessage");
const QString readErrorKey = QStringLiteral("ExifToolFileReadError");
const QString unreadableNameKey = QStringLiteral("ImportUnreadableNameError");
const QString noTagDatabaseKey = QStringLiteral("ImportNoTagDatabaseError");

// How long a cancelled open still waits for the batch ExifTool is reading: long enough for
// a disk that answers, short enough that Cancel is felt on a share that answers late.
constexpr auto cancelGrace = std::chrono::milliseconds(500);

// Files per ExifTool command: enough that the per-command cost stays small, few enough that
// every process of the pool gets a share of a batch.
constexpr int filesPerCommand = 4;
constexpr int commandsPerProcess = 4;

// File types of the ISO media file family: ExifTool names the type by the brand inside, which
// often differs from the extension (an .m4a with an "isom" brand is "MP4") without harm.
bool isIsoMediaType(const QString& identifier)
{
    static const QSet<QString> family{
        QStringLiteral("MOV"), QStringLiteral("MP4"),  QStringLiteral("M4V"),  QStringLiteral("3GP"),
        QStringLiteral("3G2"), QStringLiteral("F4V"),  QStringLiteral("LRV"),  QStringLiteral("MQV"),
        QStringLiteral("CRM"), QStringLiteral("360"),  QStringLiteral("INSV"), QStringLiteral("M4A"),
        QStringLiteral("M4B"), QStringLiteral("M4P"),  QStringLiteral("AAX"),  QStringLiteral("HEIC"),
        QStringLiteral("HEIF"), QStringLiteral("AVIF"), QStringLiteral("CR3"),
    };
    return family.contains(identifier);
}

QString recordValue(const ostrak::TagRecordSet& records, const QString& group, const QString& name)
{
    const ostrak::TagRecord* record = records.find(group, name);
    return record ? record->value : QString();
}

// The folder's own tags, as ExifTool names them for a file.
TagStorage folderStorage(const TagStorageSource& source, const QString& path)
{
    TagStorage storage(source);
    const QFileInfo info(path);
    storage.setValue(ostrak::TagName(QStringLiteral("System"), QStringLiteral("FileName")), TagValue(info.fileName()));
    storage.setValue(ostrak::TagName(QStringLiteral("System"), QStringLiteral("Directory")),
                     TagValue(info.absolutePath()));
    return storage;
}

TaskMessage unreadableNameError(const FolderListing::UnreadableName& name)
{
    return TaskMessage::error(name.lossyPath(), unreadableNameKey, {name.lossyPath(), name.folder, name.escapedName()});
}

// A path whose name Qt could not carry (a byte that is not UTF-8 turned into U+FFFD): the name
// in its folder that it stands for, if there is one.
std::optional<FolderListing::UnreadableName> unreadableNameOf(const QString& path)
{
    const QFileInfo info(path);
    if (!info.fileName().contains(QChar::ReplacementCharacter))
        return std::nullopt;
    // The listing outlives the loop: its names are read by reference.
    const FolderListing listing = FolderListing::list(info.absolutePath(), false);
    for (const FolderListing::UnreadableName& name : listing.unreadableNames()) {
        if (name.lossyPath() == info.absoluteFilePath())
            return name;
    }
    return std::nullopt;
}

// ExifTool stops at a part of the file it cannot step over ("End of processing at large atom")
// and only warns: the tags after that part would be missing without a word.
bool endsReadEarly(const QString& warning)
{
    return warning.startsWith(QLatin1String("End of processing at")) || warning.startsWith(QLatin1String("Stopped parsing at"))
        || warning.contains(QLatin1String("LargeFileSupport not"));
}

bool isPasswordRead(const TagStorageSource& source, const QString& path)
{
    // ExifTool only knows passwords of PDF files.
    const auto type = MediaType::type(QFileInfo(path).suffix());
    return source.password() && type && type->identifier() == QLatin1String("PDF");
}

// What opening a file asks of its file system first.
struct FileLook {
    bool exists = false;
    bool isDir = false;
    QString canonicalPath;
};

} // namespace

struct ImportTagEditorsTask::Item {
    TagStorageSource source;
    QString path;
    std::shared_ptr<TagEditor> reloadInto;
    std::shared_ptr<TagEditor> editor;
    std::optional<TaskMessage> message;
    bool needsRead = false;
};

ImportTagEditorsTask::Settings::Settings(QList<TagStorageSource> sources) : sources(std::move(sources)) {}

ImportTagEditorsTask::ImportTagEditorsTask(Settings settings) : settings_(std::move(settings))
{
    setTitle({titleKey, {}});
    setDescription({descriptionKey, {settings_.sources.size()}});
}

bool ImportTagEditorsTask::readsAgainOneOf(const AbstractTask* task, const QList<std::shared_ptr<TagEditor>>& editors)
{
    const auto* import = dynamic_cast<const ImportTagEditorsTask*>(task);
    if (!import)
        return false;
    const QList<std::shared_ptr<TagEditor>>& reread = import->settings_.editorsToReload;
    return std::any_of(reread.begin(), reread.end(), [&](const auto& editor) { return editors.contains(editor); });
}

QSet<MediaType> ImportTagEditorsTask::supportedTypes()
{
    return KitSettings::shared().supportedMediaTypes();
}

QList<std::shared_ptr<TagEditor>> ImportTagEditorsTask::editors() const
{
    QMutexLocker locker(&resultMutex_);
    return editors_;
}

QHash<QUrl, QString> ImportTagEditorsTask::canonicalPaths() const
{
    QMutexLocker locker(&resultMutex_);
    return canonicalPaths_;
}

QStringList ImportTagEditorsTask::leftOutFiles() const
{
    QMutexLocker locker(&resultMutex_);
    return leftOutFiles_;
}

void ImportTagEditorsTask::run()
{
    // Editors are made of the tag database's items: an open waits here while the database is
    // built, and when ExifTool gave none, no file opens as if every tag were read-only: each one
    // is named with the reason.
    const ostrak::TagDatabase& database = ostrak::TagDatabase::shared();
    if (database.origin() == ostrak::TagDatabase::Origin::Unavailable) {
        const ostrak::ExifToolMessage reason = database.failureMessage();
        setTotalCount(int(settings_.sources.size()));
        for (const TagStorageSource& source : settings_.sources) {
            const QString name = source.url().isLocalFile() ? source.url().toLocalFile() : source.url().toString();
            addMessage(TaskMessage::error(name, noTagDatabaseKey, {name, reason.toVariant()}));
        }
        advanceProgress(int(settings_.sources.size()));
        return;
    }
    ostrak::ExifToolPool& pool = settings_.pool ? *settings_.pool : ostrak::ExifToolPool::shared();
    QList<Item> items = collectItems(pool);
    if (isCancelled()) {
        // What was found wrong so far is still told.
        for (const Item& item : std::as_const(items)) {
            if (item.message)
                addMessage(*item.message);
        }
        return;
    }
    setDescription({descriptionKey, {items.size()}});
    setTotalCount(int(items.size()));

    // What killed saves left beside the files goes as their folders are opened.
    QSet<QString> folders;
    for (const Item& item : std::as_const(items)) {
        if (item.needsRead)
            folders.insert(QFileInfo(item.path).absolutePath());
        else if (item.editor && item.editor->isFolder())
            folders.insert(item.path);
    }
    for (const QString& folder : std::as_const(folders)) {
        ostrak::FileSystemWait::run([folder] { ostrak::WriteCopies::removeLeftovers(folder); },
                                    ostrak::FileSystemWait::deadline(), [this] { return isCancelled(); });
        if (isCancelled())
            return;
    }

    QList<QList<Item*>> batches;
    const int batchSize = std::max(1, pool.maximumProcessCount()) * commandsPerProcess * filesPerCommand;
    int settled = 0;
    for (Item& item : items) {
        if (!item.needsRead) {
            ++settled;
            continue;
        }
        if (batches.isEmpty() || batches.last().size() >= batchSize)
            batches.append(QList<Item*>());
        batches.last().append(&item);
    }
    if (settled > 0)
        advanceProgress(settled);

    std::atomic<bool> stopped = false;
    // Two batches at a time keep the processes busy while the slowest file of a batch ends.
    forEachItem(int(batches.size()), settings_.errorsIgnored ? 2 : 1, [&](int index) {
        const QList<Item*>& batch = batches[index];
        if (stopped)
            return;
        if (!readBatch(batch, pool)) {
            // Given up on: none of its files counts as read, not even the one counted for it.
            advanceProgress(-1);
            return;
        }
        advanceProgress(int(batch.size()) - 1);
        if (!settings_.errorsIgnored
            && std::any_of(batch.begin(), batch.end(), [](const Item* item) { return item->message.has_value(); }))
            stopped = true;
    });

    QList<std::shared_ptr<TagEditor>> opened;
    for (const Item& item : std::as_const(items)) {
        if (item.message)
            addMessage(*item.message);
        if (item.editor)
            opened.append(item.editor);
    }
    if (stopped)
        addMessage(TaskMessage::error({}, stoppedKey));
    QMutexLocker locker(&resultMutex_);
    editors_ = std::move(opened);
}

QList<ImportTagEditorsTask::Item> ImportTagEditorsTask::collectItems(ostrak::ExifToolPool& pool)
{
    const bool reloading = !settings_.editorsToReload.isEmpty();
    const QSet<MediaType> openable = supportedTypes();
    QHash<QUrl, QString> canonicalPaths;

    QList<Item> candidates;
    QStringList paths;
    for (qsizetype i = 0; i < settings_.sources.size(); ++i) {
        Item item{settings_.sources[i], {}, settings_.editorsToReload.value(i), {}, {}, false};
        if (reloading && !item.reloadInto)
            continue;
        const QUrl& url = item.source.url();
        if (!url.isLocalFile()) {
            item.message = TaskMessage::error(url.toString(), notLocalKey, {url.toString()});
        } else {
            item.path = ostrak::ExifToolCommand::absolutePath(url.toLocalFile());
            paths.append(item.path);
        }
        candidates.append(std::move(item));
    }

    // Every file is looked at on one thread: a thread of its own for each would cost more than
    // the look itself. A file whose disk stops answering is named and the files after it are
    // looked at again; cancelling ends the open at the file it waited on.
    // Each folder is asked for its names once, and each file found in its listing: on a share far
    // away a look at each file costs a request or more, a listing one for the whole folder.
    const auto folderNames = std::make_shared<FolderNames>([cancelled = cancelFlag()] { return cancelled->load(); });
    const auto looks = std::make_shared<std::vector<FileLook>>(paths.size());
    std::vector<std::optional<FileLook>> answers(paths.size());
    qsizetype waitedOn = paths.size();
    for (qsizetype start = 0; start < paths.size();) {
        ostrak::FileSystemWait::Outcome outcome = ostrak::FileSystemWait::Outcome::answered;
        const qsizetype answered = ostrak::FileSystemWait::runEach(
            paths.size() - start,
            [looks, paths, start, folderNames](qsizetype index) {
                const FolderNames::Look file = folderNames->look(paths.at(start + index));
                (*looks)[start + index] =
                    FileLook{file.kind != FolderNames::Kind::none, file.kind == FolderNames::Kind::folder, file.canonicalPath};
            },
            ostrak::FileSystemWait::deadline(), [this] { return isCancelled(); }, &outcome);
        // Only the looks that ended are taken: one given up on may still end later.
        for (qsizetype index = start; index < start + answered; ++index)
            answers[index] = (*looks)[index];
        if (outcome == ostrak::FileSystemWait::Outcome::cancelled)
            waitedOn = start + answered;
        if (outcome != ostrak::FileSystemWait::Outcome::notAnswering)
            break;
        start += answered + 1;
    }

    QList<Item> items;
    qsizetype pathIndex = 0;
    for (Item& item : candidates) {
        if (item.path.isEmpty()) {
            items.append(std::move(item));
            continue;
        }
        const qsizetype index = pathIndex++;
        const std::optional<FileLook>& info = answers[index];
        if (!info) {
            // Left to end whenever its disk answers; cancelling named the file it waited on.
            item.message = TaskMessage::error(item.path, readErrorKey,
                                              {item.path, ostrak::FileFailure::notAnsweringReason().toVariant()});
            items.append(std::move(item));
            if (index >= waitedOn)
                break;
            continue;
        }
        const QUrl& url = item.source.url();
        if (!info->canonicalPath.isEmpty())
            canonicalPaths.insert(url, info->canonicalPath);

        if (item.reloadInto && item.reloadInto->isFolder() != info->isDir) {
            // What the editor was opened from is gone, whatever now has its name.
            item.message = TaskMessage::error(item.path, notFoundKey, {item.path});
        } else if (info->isDir) {
            if (item.reloadInto) {
                item.reloadInto->reload(folderStorage(item.source, item.path));
                if (const auto* folder = dynamic_cast<const ETTagEditor*>(item.reloadInto.get()))
                    folder->listFileTypes(ostrak::FileSystemWait::deadline(), [this] { return isCancelled(); });
                item.editor = item.reloadInto;
            } else if (settings_.unfoldFolders) {
                if (!unfold(item.source, item.path, items))
                    break;
                continue;
            } else {
                auto folder = std::make_shared<ETTagEditor>(folderStorage(item.source, item.path), &pool);
                // The types of its files, for the rule of what it may stage: known from here on,
                // so that staging never lists the folder itself.
                folder->listFileTypes(ostrak::FileSystemWait::deadline(), [this] { return isCancelled(); });
                item.editor = std::move(folder);
            }
        } else if (const auto unreadable = info->exists ? std::optional<FolderListing::UnreadableName>() : unreadableNameOf(item.path)) {
            item.message = unreadableNameError(*unreadable);
        } else if (!item.reloadInto && info->exists
                   && !openable.contains(MediaType::type(url).value_or(MediaType::typeFolder()))) {
            item.message = TaskMessage::error(item.path, unsupportedKey, {item.path});
        } else {
            // A missing file goes to ExifTool too, which says why it cannot be read.
            item.needsRead = true;
        }
        items.append(std::move(item));
    }
    QMutexLocker locker(&resultMutex_);
    canonicalPaths_ = std::move(canonicalPaths);
    return items;
}

bool ImportTagEditorsTask::unfold(const TagStorageSource& folder, const QString& path, QList<Item>& items)
{
    const QSet<MediaType> allowed = settings_.supportedTypes.value_or(supportedTypes());
    // Listed on a thread of its own, so that a share that answers slowly, or not at all, holds
    // the open only until it is cancelled, or until the share stays silent past the deadline.
    struct Listing {
        std::atomic<bool> stop = false;
        std::atomic<int> found = 0;
        std::atomic<qint64> lastAnswer = 0;
        FolderListing result;
    };
    const auto listing = std::make_shared<Listing>();
    QElapsedTimer clock;
    clock.start();
    const bool subfolders = settings_.unfoldSubfolders;
    const auto deadline = ostrak::FileSystemWait::deadline();
    int shownCount = -1;
    bool silent = false;
    const auto outcome = ostrak::FileSystemWait::run(
        [listing, path, subfolders, clock] {
            listing->result = FolderListing::list(path, subfolders, [listing, clock](int found) {
                listing->found = found;
                listing->lastAnswer = clock.elapsed();
                return !listing->stop;
            });
        },
        std::nullopt,
        [&] {
            if (const int found = listing->found; found != shownCount) {
                shownCount = found;
                setDescription({listingDescriptionKey, {found}});
            }
            silent = clock.elapsed() - listing->lastAnswer > deadline.count();
            return isCancelled() || silent;
        });
    if (outcome != ostrak::FileSystemWait::Outcome::answered) {
        listing->stop = true;
        if (isCancelled())
            return false;
        items.append(Item{folder, path, {}, {}, TaskMessage::error(path, readErrorKey, {path, ostrak::FileFailure::notAnsweringReason().toVariant()}), false});
        return true;
    }
    for (const QString& file : listing->result.files()) {
        // By name only: looking into every file of a large folder would cost more than reading it.
        const auto type = MediaType::type(QFileInfo(file).suffix());
        if (!type || !allowed.contains(*type)) {
            // Left, and named once the open is done.
            QMutexLocker locker(&resultMutex_);
            leftOutFiles_.append(file);
            continue;
        }
        Item item{TagStorageSource(QUrl::fromLocalFile(file), std::nullopt, folder.password()), file, {}, {}, {}, true};
        items.append(std::move(item));
    }
    for (const FolderListing::UnreadableName& name : listing->result.unreadableNames()) {
        Item item{folder, name.folder, {}, {}, unreadableNameError(name), false};
        items.append(std::move(item));
    }
    return true;
}

bool ImportTagEditorsTask::readBatch(const QList<Item*>& batch, ostrak::ExifToolPool& pool)
{
    QStringList paths;
    QList<Item*> plain;
    for (Item* item : batch) {
        if (!isPasswordRead(item->source, item->path)) {
            paths.append(item->path);
            plain.append(item);
            continue;
        }
        ostrak::ExifToolRequest request;
        request.arguments = ostrak::ETTagStorageReader::readArguments();
        request.arguments << QStringLiteral("-password") << *item->source.password();
        request.files = {item->path};
        const auto identity = ostrak::FileIdentity::of(item->path);
        const ostrak::ExifToolResult result = pool.execute(std::move(request));
        ostrak::TagRecordSet records;
        records.path = item->path;
        const auto parsed = result.isFinished() ? ostrak::TagRecordParser::parse(result.output) : std::nullopt;
        if (parsed && parsed->size() == 1 && parsed->front().path == item->path)
            records = parsed->front();
        else
            records.error = ostrak::ExifToolMessage(readErrorKey, {item->path, ostrak::FileFailure::reasonOfResult(result, item->path, ostrak::FileFailure::Access::reading).toVariant()});
        records.identity = identity;
        settle(*item, records, pool);
    }
    if (plain.isEmpty())
        return true;
    // ExifTool reads a share far away as slowly as it answers: a cancelled open waits for it
    // only as long as a batch takes on a disk that answers; then the batch's reads still queued
    // never run and those running stop.
    const auto stop = std::make_shared<std::atomic<bool>>(false);
    const auto sets = ostrak::FileSystemWait::result<QList<ostrak::TagRecordSet>>(
        [&pool, paths, stop] { return ostrak::ETTagStorageReader(pool, stop).read(paths); }, std::nullopt,
        [this] { return isCancelled(); }, nullptr, cancelGrace);
    if (!sets) {
        *stop = true;
        return false;
    }
    for (qsizetype i = 0; i < plain.size() && i < sets->size(); ++i)
        settle(*plain[i], sets->at(i), pool);
    return true;
}

void ImportTagEditorsTask::settle(Item& item, const ostrak::TagRecordSet& records, ostrak::ExifToolPool& pool)
{
    if (!records.isRead()) {
        QVariantList arguments = records.error.arguments();
        // A file asked for by name that is not there may never have been: it is not found. Only
        // a file that was open is one that was moved, renamed or deleted.
        const QVariant reason = arguments.value(1);
        if (!item.reloadInto && reason.metaType() == QMetaType::fromType<ostrak::ExifToolMessage>()
            && reason.value<ostrak::ExifToolMessage>().key() == QLatin1String("FileReasonNotFound"))
            arguments[1] = ostrak::ExifToolMessage(QStringLiteral("FileReasonNoSuchFile")).toVariant();
        item.message = TaskMessage::error(item.path, records.error.key(), arguments);
        return;
    }
    // ExifTool reads what it can of a cut file and only warns; its tags would be a fraction of
    // the file's and a save would fail.
    for (const QString& warning : records.warnings) {
        if (warning.startsWith(QLatin1String("Truncated"))) {
            item.message = TaskMessage::error(item.path, truncatedKey, {item.path, warning});
            return;
        }
        if (endsReadEarly(warning)) {
            item.message = TaskMessage::error(item.path, partlyReadKey, {item.path, warning});
            return;
        }
    }
    // Content of another kind than the extension names (a text file named .jpg) reads as a few
    // file-system tags and cannot be written.
    if (const auto named = MediaType::type(QFileInfo(item.path).suffix())) {
        const QString fileType = recordValue(records, QStringLiteral("File"), QStringLiteral("FileType"));
        const auto content = MediaType::type(recordValue(records, QStringLiteral("File"), QStringLiteral("FileTypeExtension")));
        const bool matches = content
            && (*content == *named || content->kind() == named->kind()
                || (isIsoMediaType(content->identifier()) && isIsoMediaType(named->identifier())));
        if (!matches) {
            item.message = TaskMessage::error(item.path, mismatchKey, {item.path, fileType, named->identifier()});
            return;
        }
    }
    TagStorage storage(item.source, records);
    if (item.reloadInto) {
        item.reloadInto->reload(std::move(storage));
        item.editor = item.reloadInto;
    } else {
        item.editor = std::make_shared<TagEditor>(std::move(storage), &pool);
    }
}

} // namespace halvex
