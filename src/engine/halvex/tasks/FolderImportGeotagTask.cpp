/*
 * Matches media files to a GPS track by their dates and writes the positions into them at once.
 * run() reports what cannot be used, gathers targets without duplicates, and looks up held dates
 * for those that have no editor. Each target then goes through date, track point and write, the
 * first one alone and the rest through forEachItem(). With errorsIgnored off, the first miss or
 * failure ends the run. The parallel part shares writtenOpenEditors_, guarded by writtenMutex_,
 * and an atomic stop flag.
 */
#include "engine/halvex/tasks/FolderImportGeotagTask.h"

#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/places/GeotagOffset.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/GeotagFileDates.h"
#include "engine/halvex/tasks/GeotagFileWriter.h"
#include "engine/halvex/tasks/ImmediateFileWriter.h"
#include "engine/halvex/tasks/FolderListing.h"
#include "engine/halvex/tasks/OpenFileEditors.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QFile>
#include <QFileInfo>

#include <QMutexLocker>
#include <QUrl>
#include <QSet>

#include <atomic>

namespace halvex {

namespace {

ostrak::ExifToolPool& poolOf(ostrak::ExifToolPool* pool)
{
    return pool ? *pool : ostrak::ExifToolPool::shared();
}

using Kind = GeotagFileDates::Kind;

} // namespace

FolderImportGeotagTask::FolderImportGeotagTask(Settings settings)
    : settings_(std::move(settings))
{
    setTitle({QStringLiteral("FolderImportGeotagTaskTitle"), {}});
}

QSet<QString> FolderImportGeotagTask::supportedGeotagTypes()
{
    return {QStringLiteral("gpx"), QStringLiteral("kml"), QStringLiteral("nmea"), QStringLiteral("log"),
            QStringLiteral("txt"), QStringLiteral("igc"), QStringLiteral("tcx"), QStringLiteral("csv"),
            QStringLiteral("xml")};
}

QStringList FolderImportGeotagTask::movieExtensions()
{
    return GeotagFileDates::quickTimeExtensions();
}

QList<std::shared_ptr<TagEditor>> FolderImportGeotagTask::writtenOpenEditors() const
{
    // The same mutex guards the append in run(), which can happen from parallel work; the list is
    // returned as a copy, so the caller needs no lock.
    QMutexLocker lock(&writtenMutex_);
    return writtenOpenEditors_;
}

const QStringList& FolderImportGeotagTask::geotaggableExtensions()
{
    static const QStringList types{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"),
                                   QStringLiteral("tiff"), QStringLiteral("dng"), QStringLiteral("heic"),
                                   QStringLiteral("heif"), QStringLiteral("png"), QStringLiteral("mov"),
                                   QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("3gp"),
                                   QStringLiteral("m4a"), QStringLiteral("xmp")};
    return types;
}

std::optional<TaskMessage> FolderImportGeotagTask::leftMessage(const QString& path)
{
    const QFileInfo info(path);
    // The extension decides first: "photo.JPG" is lowered to "jpg", found in the list and accepted
    // without a MediaType lookup. The remaining files get the first reason that fits: no known
    // type or a folder, then a type that is not writable, then a writable type that is not in the
    // list.
    if (geotaggableExtensions().contains(info.suffix().toLower()))
        return std::nullopt;
    const std::optional<MediaType> type = MediaType::type(QUrl::fromLocalFile(path));
    if (!type || type->isFolder())
        return TaskMessage::error(path, QStringLiteral("GeotagNotMediaFileError"), {path});
    // A file without an extension has no suffix to show, so the message names the type's
    // identifier instead.
    const QString kind = info.suffix().isEmpty() ? type->identifier() : info.suffix().toUpper();
    if (!type->isWritable())
        return TaskMessage::error(path, QStringLiteral("GeotagFileNotWritableError"), {path, kind});
    return TaskMessage::error(path, QStringLiteral("GeotagFileHoldsNoPositionError"), {path, kind});
}

void FolderImportGeotagTask::run()
{
    const QString track = settings_.trackLogPath;
    const QString trackName = QFileInfo(track).fileName();
    // Opened only to learn whether it can be read, so an unreadable track is told once and not for
    // each file. The handle is closed again, and later steps get the track by its path.
    QFile trackFile(track);
    if (!trackFile.open(QIODevice::ReadOnly)) {
        addMessage(TaskMessage::error(track, QStringLiteral("GeotagTrackUnreadableError"), {trackFile.errorString()}));
        return;
    }
    trackFile.close();
    for (const auto& [path, reason] : settings_.leftFiles)
        addMessage(TaskMessage::error(path, QStringLiteral("GeotagFileLeftError"), {QFileInfo(path).fileName(), reason}));
    // Text that gives no offset counts as zero seconds and does not stop the run.
    const int offset = GeotagOffset::seconds(settings_.timeOffsetText).value_or(0);

    // Every file the command may write, with the editor that shows it when the window has one.
    struct Target {
        QString path;
        std::shared_ptr<TagEditor> editor;
        // Set for files that came from a folder's listing. Only these are recorded in
        // writtenOpenEditors_ after a write, since the caller already knows the editors it
        // selected.
        bool inFolder = false;
    };
    const OpenFileEditors open(settings_.openFileEditors);
    QList<Target> targets;
    QSet<QString> seen;
    // Remembers a refusal over unsaved edits, so that the run can end before its first write when
    // errors are not ignored. Files turned away by leftMessage() do not set it.
    bool refused = false;
    // The geotag writes the file at once, while a position staged in an editor waits for a save:
    // the file would get the track's position beside the staged one. Such a file is left alone,
    // named, and the user saves (or restores) its edits before geotagging it.
    const auto refusesPlace = [&](const TagEditor& editor, const QString& path) {
        if (!oneOrMoreExifLocationTagsAreEdited(editor))
            return false;
        addMessage(TaskMessage::error(path, QStringLiteral("GeotagUnsavedLocationError"), {editor.fileName()}));
        refused = true;
        return true;
    };
    const auto add = [&](const QString& path, const std::shared_ptr<TagEditor>& editor, bool inFolder) {
        // The canonical path resolves links, so a file selected directly and met again through a
        // link or a folder is one target. It is empty for a file that does not exist, and the
        // given path is then the key.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (seen.contains(canonical.isEmpty() ? path : canonical))
            return;
        seen.insert(canonical.isEmpty() ? path : canonical);
        // The path is already in `seen` at this point, so a refused file that turns up again is
        // not reported twice.
        if (editor && refusesPlace(*editor, path))
            return;
        targets.append({path, editor, inFolder});
    };
    for (const std::shared_ptr<TagEditor>& editor : settings_.editors) {
        if (!editor)
            continue;
        const QString path = editor->source().url().toLocalFile();
        if (!editor->isFolder()) {
            add(path, editor, false);
            continue;
        }
        // A folder's staged edits go into each of its files on the next save.
        if (refusesPlace(*editor, path))
            continue;
        bool dateEdited = false;
        for (Kind kind : {Kind::still, Kind::quickTime, Kind::sidecar}) {
            for (const QString& row : GeotagFileDates::rows(kind)) {
                // Once one edited row is found the flag skips the others, so a folder gets a
                // single date message however many of its dates are edited.
                if (dateEdited || !editor->isEdited(ostrak::TagName::fromRawValue(row)))
                    continue;
                addMessage(TaskMessage::error(path, QStringLiteral("GeotagUnsavedDateError"),
                                              {editor->fileName(), row.section(QLatin1Char(':'), 1), trackName}));
                dateEdited = true;
            }
        }
        // Skipped before it is listed, so none of the folder's files becomes a target through it.
        if (dateEdited) {
            refused = true;
            continue;
        }
        const FolderListing listing = FolderListing::list(path, settings_.recurseSubfolders);
        for (const QString& file : listing.files()) {
            // Named with its own reason, not as a file without a date.
            if (const std::optional<TaskMessage> left = leftMessage(file)) {
                addMessage(*left);
                continue;
            }
            // A file that is also open on its own brings its editor along, and add() then tests
            // that editor for position edits as well.
            add(file, open.editorOf(file), true);
        }
    }
    if (refused && !settings_.errorsIgnored)
        return;
    setTotalCount(int(targets.size()));

    ostrak::ExifToolPool& pool = poolOf(settings_.pool);
    // The files are read as when they are opened: a camera movie's tags after gigabytes of media
    // too.
    const QStringList engineOptions = ostrak::ETSettings::shared().apiArguments();
    // The date of each file: what its editor shows, or what the file holds.
    QStringList unopened;
    for (const Target& target : std::as_const(targets)) {
        if (!target.editor)
            unopened << target.path;
    }
    // Fetched in one call before any file is written, so geotagOne() only reads the finished hash,
    // also when several run in parallel.
    const QHash<QString, QDateTime> held = GeotagFileDates::heldDates(pool, unopened, engineOptions);
    const ImmediateFileWriter immediate(pool, ostrak::ETSettings::shared().backupFolder());
    const GeotagFileWriter writer(pool, immediate, {settings_.updateFileModifyDate, settings_.fixInvalidOffsets});

    // trackUnusable ends the run whatever errorsIgnored says, because the same track serves every
    // file. missed and failed end it only when errors are not ignored.
    enum class Outcome { placed, missed, failed, trackUnusable };
    const auto geotagOne = [&](const Target& target) -> Outcome {
        const Kind kind = GeotagFileDates::kindOf(target.path);
        // A target with an editor does not fall back to the date held in the file: when
        // shownDate() gives none, the file is reported and missed.
        const std::optional<QDateTime> date = target.editor ? GeotagFileDates::shownDate(*target.editor, kind)
                                              : held.contains(target.path) ? std::optional<QDateTime>(held.value(target.path))
                                                                           : std::nullopt;
        if (!date) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("GeotagNoDateError"),
                                          {target.path, GeotagFileDates::rowNames(kind), trackName}));
            return Outcome::missed;
        }
        // A date that states its zone is its instant; the camera clock's zone places the others.
        GeotagFileWriter::Match match = GeotagFileWriter::Match::failed;
        QString reason;
        const std::optional<GeotagFileWriter::Point> point
            = writer.pointAt(track, GeotagOffset::instant(*date, offset), &match, &reason);
        // The match is judged before the point, because an unusable track and a time without a
        // point have their own messages. A point still absent after both checks is a failure of
        // this file alone, explained by `reason`.
        if (match == GeotagFileWriter::Match::trackUnusable) {
            addMessage(TaskMessage::error(track, QStringLiteral("GeotagImportError"), {reason}));
            return Outcome::trackUnusable;
        }
        if (match == GeotagFileWriter::Match::none) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("GeotagNoPointMatchedError"), {target.path, trackName}));
            return Outcome::missed;
        }
        if (!point) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("GeotagImportError"), {reason}));
            return Outcome::failed;
        }
        QList<TaskMessage> problems;
        const ImmediateFileWriter::Result result = writer.write(target.path, kind, *point, problems);
        // Passed on whatever the result, so a file that was written can still bring messages with
        // it.
        for (const TaskMessage& problem : std::as_const(problems))
            addMessage(problem);
        if (result == ImmediateFileWriter::Result::failed)
            return Outcome::failed;
        if (target.inFolder && target.editor) {
            QMutexLocker lock(&writtenMutex_);
            writtenOpenEditors_ << target.editor;
        }
        return Outcome::placed;
    };
    if (targets.isEmpty() || isCancelled())
        return;
    // The first file alone: a track that gives no point is told once.
    const Outcome first = geotagOne(targets.first());
    advanceProgress(1);
    // With errors ignored, a missed or failed first file does not hold back the others; an
    // unusable track does.
    if (first == Outcome::trackUnusable || (first != Outcome::placed && !settings_.errorsIgnored))
        return;
    // Looked at as each item starts: work already under way finishes, and items that start later
    // return at once.
    std::atomic<bool> stopped = false;
    // One file at a time when an error must stop the run, so that no other file is being written
    // when it occurs; otherwise up to the pool's process count.
    const int parallelism = settings_.errorsIgnored ? pool.maximumProcessCount() : 1;
    forEachItem(int(targets.size()) - 1, parallelism, [&](int index) {
        if (stopped)
            return;
        // The first target is already done, hence the shift by one: with 5 targets the indexes 0
        // to 3 stand for targets 1 to 4, and with a single target the count is 0.
        const Outcome outcome = geotagOne(targets[index + 1]);
        if (outcome == Outcome::trackUnusable || (outcome != Outcome::placed && !settings_.errorsIgnored))
            stopped = true;
    });
}

} // namespace halvex
