#include "engine/halvex/tasks/FolderImportGeotagTask.h"

#include "engine/halvex/places/GeotagOffset.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/BackupStore.h"
#include "engine/halvex/tasks/FolderListing.h"
#include "engine/halvex/tasks/OpenFileEditors.h"
#include "engine/ostrak/DateTimeText.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QMutexLocker>
#include <QSet>

#include <atomic>
#include <cmath>

namespace halvex {

namespace {

ostrak::ExifToolPool& poolOf(ostrak::ExifToolPool* pool)
{
    return pool ? *pool : ostrak::ExifToolPool::shared();
}

const QStringList& xmpPositionTags()
{
    static const QStringList tags{QStringLiteral("XMP-exif:GPSLatitude"), QStringLiteral("XMP-exif:GPSLongitude"),
                                  QStringLiteral("XMP-exif:GPSAltitude"), QStringLiteral("XMP-exif:GPSAltitudeRef"),
                                  QStringLiteral("XMP-exif:GPSDateTime")};
    return tags;
}

const QStringList& quickTimePositionTags()
{
    static const QStringList tags{QStringLiteral("Keys:GPSCoordinates"), QStringLiteral("UserData:GPSCoordinates"),
                                  QStringLiteral("ItemList:GPSCoordinates")};
    return tags;
}

// ExifTool's reason, first line, without its "Error: " or "Warning: " opening.
QString reasonOf(const ostrak::ExifToolResult& result)
{
    if (!result.isFinished())
        return result.error.text();
    for (QString line : result.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1String("Error:")))
            return line.mid(6).trimmed();
    }
    QString first = result.errorOutput.trimmed().section(QLatin1Char('\n'), 0, 0);
    if (first.startsWith(QLatin1String("Warning:")))
        first = first.mid(8).trimmed();
    return first;
}

// The XMP position of each file and the QuickTime blocks that hold one, as numbers, by path.
QHash<QString, QJsonObject> readPositions(ostrak::ExifToolPool& pool, const QStringList& files, const QStringList& engineOptions)
{
    QHash<QString, QJsonObject> positions;
    if (files.isEmpty())
        return positions;
    ostrak::ExifToolRequest request;
    request.arguments = QStringList{QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-G1")} + engineOptions;
    for (const QString& tag : xmpPositionTags() + quickTimePositionTags())
        request.arguments << QLatin1Char('-') + tag;
    request.files = files;
    request.timeout = std::chrono::minutes(10);
    const ostrak::ExifToolResult result = pool.execute(request);
    const QJsonArray read = QJsonDocument::fromJson(result.output).array();
    for (const QJsonValue& entry : read) {
        const QJsonObject tags = entry.toObject();
        positions.insert(tags.value(QStringLiteral("SourceFile")).toString(), tags);
    }
    return positions;
}

// A number of ExifTool's JSON, which may arrive as text.
std::optional<double> numberIn(const QJsonObject& tags, const QString& tag)
{
    const QJsonValue value = tags.value(tag);
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double number = value.toVariant().toString().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// Writes the movie's XMP position into Keys and into every other QuickTime block that holds a
// position, in one write; ExifTool's reason when it cannot (maybe empty).
std::optional<QString> placeInQuickTime(ostrak::ExifToolPool& pool, const QString& film, const QJsonObject& tags, const QStringList& engineOptions)
{
    const std::optional<double> latitude = numberIn(tags, QStringLiteral("XMP-exif:GPSLatitude"));
    const std::optional<double> longitude = numberIn(tags, QStringLiteral("XMP-exif:GPSLongitude"));
    if (!latitude || !longitude)
        return reasonOf(ostrak::ExifToolResult());
    QString position = QString::number(*latitude, 'f', 8) + QStringLiteral(", ") + QString::number(*longitude, 'f', 8);
    if (std::optional<double> altitude = numberIn(tags, QStringLiteral("XMP-exif:GPSAltitude"))) {
        if (numberIn(tags, QStringLiteral("XMP-exif:GPSAltitudeRef")).value_or(0) == 1)
            altitude = -std::abs(*altitude);
        position += QStringLiteral(", ") + QString::number(*altitude, 'f', 3);
    }
    ostrak::ExifToolRequest request;
    request.arguments = QStringList{QStringLiteral("-overwrite_original")} + engineOptions;
    for (const QString& tag : quickTimePositionTags()) {
        if (tag.startsWith(QLatin1String("Keys:")) || tags.contains(tag))
            request.arguments << QLatin1Char('-') + tag + QLatin1Char('=') + position;
    }
    request.files = {film};
    request.timeout = std::chrono::minutes(10);
    const ostrak::ExifToolResult result = pool.execute(request);
    if (!result.isFinished() || result.failed > 0 || result.updated == 0)
        return reasonOf(result);
    return std::nullopt;
}

// The XMP position tags back to what `before` read: restored, or removed when it held none.
void takeBackXmpPosition(ostrak::ExifToolPool& pool, const QString& film, const QJsonObject& before, const QStringList& engineOptions)
{
    ostrak::ExifToolRequest request;
    request.arguments = QStringList{QStringLiteral("-overwrite_original"), QStringLiteral("-n")} + engineOptions;
    for (const QString& tag : xmpPositionTags())
        request.arguments << QLatin1Char('-') + tag + QLatin1Char('=') + before.value(tag).toVariant().toString();
    request.files = {film};
    pool.execute(request);
}

enum class FileKind { still, movie, sidecar };

// The date rows a file is matched by, best first.
const QStringList& dateRows(FileKind kind)
{
    static const QStringList still{QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("XMP-exif:DateTimeOriginal")};
    // The QuickTime date first, then the content creation dates the file list shows when that
    // one is unset.
    static const QStringList movie{QStringLiteral("QuickTime:CreateDate"), QStringLiteral("ItemList:ContentCreateDate"),
                                   QStringLiteral("Keys:CreationDate"), QStringLiteral("UserData:ContentCreateDate")};
    static const QStringList sidecar{QStringLiteral("XMP-exif:DateTimeOriginal"), QStringLiteral("XMP-photoshop:DateCreated"),
                                     QStringLiteral("XMP-xmp:CreateDate")};
    switch (kind) {
    case FileKind::movie:
        return movie;
    case FileKind::sidecar:
        return sidecar;
    case FileKind::still:
        break;
    }
    return still;
}

// The tag names of the rows, without their groups, for a message.
QString rowNames(FileKind kind)
{
    QStringList names;
    for (const QString& row : dateRows(kind)) {
        const QString name = row.section(QLatin1Char(':'), 1);
        if (!names.contains(name))
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

FileKind kindOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xmp"))
        return FileKind::sidecar;
    return FolderImportGeotagTask::movieExtensions().contains(suffix) ? FileKind::movie : FileKind::still;
}

// A full date and time of ExifTool's text: with its zone when it has one, local time when not.
// None for no date: absent, zeros, a movie's 1904 epoch (what an unset movie date reads as).
std::optional<QDateTime> clockDate(const std::optional<QString>& text)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    const auto parts = ostrak::DateTimeText::parse(text->trimmed());
    if (!parts || !parts->hasFullDate() || !parts->hasTime())
        return std::nullopt;
    const std::optional<QDateTime> date = parts->toDateTime();
    if (!date || !date->isValid() || date->toUTC().date().year() < 1905)
        return std::nullopt;
    return date;
}

// The date the window shows for the file of `editor`, edits not saved included: the first row
// with an edit that gives a date, else the first row that does.
std::optional<QDateTime> shownDate(const TagEditor& editor, FileKind kind)
{
    std::optional<QDateTime> saved;
    for (const QString& row : dateRows(kind)) {
        const ostrak::TagName name = ostrak::TagName::fromRawValue(row);
        const std::optional<QDateTime> date = clockDate(editor.currentValue(name));
        if (!date)
            continue;
        if (editor.isEdited(name))
            return date;
        if (!saved)
            saved = date;
    }
    return saved;
}

// The dates of the files, read as opening reads them, by path.
QHash<QString, QDateTime> heldDates(ostrak::ExifToolPool& pool, const QStringList& files, const QStringList& engineOptions)
{
    QHash<QString, QDateTime> dates;
    if (files.isEmpty())
        return dates;
    ostrak::ExifToolRequest request;
    request.arguments = QStringList{QStringLiteral("-j"), QStringLiteral("-G1"), QStringLiteral("-api"),
                                    QStringLiteral("QuickTimeUTC")}
                        + engineOptions;
    QStringList rows;
    for (FileKind kind : {FileKind::still, FileKind::movie, FileKind::sidecar}) {
        for (const QString& row : dateRows(kind)) {
            if (!rows.contains(row))
                rows << row;
        }
    }
    for (const QString& row : std::as_const(rows))
        request.arguments << QLatin1Char('-') + row;
    request.files = files;
    request.timeout = std::chrono::minutes(10);
    const ostrak::ExifToolResult result = pool.execute(request);
    for (const QJsonValue& entry : QJsonDocument::fromJson(result.output).array()) {
        const QJsonObject tags = entry.toObject();
        const QString path = tags.value(QStringLiteral("SourceFile")).toString();
        for (const QString& row : dateRows(kindOf(path))) {
            const QJsonValue value = tags.value(row);
            if (const std::optional<QDateTime> date = clockDate(value.isString() ? value.toString() : QString())) {
                dates.insert(path, *date);
                break;
            }
        }
    }
    return dates;
}

// The moment a file's date names, as ExifTool's -geotime takes it, the camera clock set to
// `offset` seconds east of UTC. A date without a zone is a reading of that clock, taken in its
// zone, as a photo's DateTimeOriginal. A date with a zone (a movie's dates have one) names its
// instant already: the camera clock's zone moves it by as much as that zone differs from the
// computer's now, the zone the panel starts at, so that the panel as it opens leaves each movie
// at its own instant, and a camera clock set five hours east moves it five hours earlier.
QString geotime(const QDateTime& date, int offset)
{
    const QDateTime instant = date.timeSpec() == Qt::LocalTime
                                  ? QDateTime(date.date(), date.time(), Qt::OffsetFromUTC, offset)
                                  : date.toUTC().addSecs(QDateTime::currentDateTime().offsetFromUtc() - offset);
    return instant.toUTC().toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) + QLatin1Char('Z');
}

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
    return {QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("3gp")};
}

QList<std::shared_ptr<TagEditor>> FolderImportGeotagTask::writtenOpenEditors() const
{
    QMutexLocker lock(&writtenMutex_);
    return writtenOpenEditors_;
}

void FolderImportGeotagTask::run()
{
    const QString track = settings_.trackLogPath;
    const QString trackName = QFileInfo(track).fileName();
    QFile trackFile(track);
    if (!trackFile.open(QIODevice::ReadOnly)) {
        addMessage(TaskMessage::error(track, QStringLiteral("GeotagTrackUnreadableError"), {trackFile.errorString()}));
        return;
    }
    trackFile.close();
    const int offset = GeotagOffset::seconds(settings_.timeOffsetText).value_or(0);

    // Every file the command may write, with the editor that shows it when the window has one.
    struct Target {
        QString path;
        std::shared_ptr<TagEditor> editor;
        bool inFolder = false;
    };
    const OpenFileEditors open(settings_.openFileEditors);
    QList<Target> targets;
    QSet<QString> seen;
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
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (seen.contains(canonical.isEmpty() ? path : canonical))
            return;
        seen.insert(canonical.isEmpty() ? path : canonical);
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
        for (FileKind kind : {FileKind::still, FileKind::movie, FileKind::sidecar}) {
            for (const QString& row : dateRows(kind)) {
                if (dateEdited || !editor->isEdited(ostrak::TagName::fromRawValue(row)))
                    continue;
                addMessage(TaskMessage::error(path, QStringLiteral("GeotagUnsavedDateError"),
                                              {editor->fileName(), row.section(QLatin1Char(':'), 1), trackName}));
                dateEdited = true;
            }
        }
        if (dateEdited) {
            refused = true;
            continue;
        }
        const FolderListing listing = FolderListing::list(path, settings_.recurseSubfolders);
        for (const QString& file : listing.files())
            add(file, open.editorOf(file), true);
    }
    if (refused && !settings_.errorsIgnored)
        return;
    setTotalCount(int(targets.size()));
    const QString backupFolder = ostrak::ETSettings::shared().backupFolder();
    QList<Target> writable;
    for (const Target& target : std::as_const(targets)) {
        const BackupStore::Outcome backup = BackupStore::shared().backUp(target.path, backupFolder);
        if (!backup.succeeded()) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("GeotagBackupError"), {backup.error}));
            if (!settings_.errorsIgnored)
                return;
            continue;
        }
        writable << target;
    }

    ostrak::ExifToolPool& pool = poolOf(settings_.pool);
    // The files are read as when they are opened: a camera movie's tags after gigabytes of media
    // too.
    const QStringList engineOptions = ostrak::ETSettings::shared().apiArguments();
    // The date of each file: what its editor shows, or what the file holds.
    QStringList unopened;
    for (const Target& target : std::as_const(writable)) {
        if (!target.editor)
            unopened << target.path;
    }
    const QHash<QString, QDateTime> held = heldDates(pool, unopened, engineOptions);

    enum class Outcome { placed, missed, failed, trackUnusable };
    const auto geotagOne = [&](const Target& target) -> Outcome {
        const FileKind kind = kindOf(target.path);
        const QString name = QFileInfo(target.path).fileName();
        const std::optional<QDateTime> date = target.editor ? shownDate(*target.editor, kind)
                                              : held.contains(target.path) ? std::optional<QDateTime>(held.value(target.path))
                                                                           : std::nullopt;
        if (!date) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("GeotagNoDateError"), {target.path, rowNames(kind), trackName}));
            return Outcome::missed;
        }
        // ExifTool geotags a movie in XMP alone; its QuickTime blocks are written next, from what
        // the movie held before (to take the XMP position back should that write fail).
        const QJsonObject before = kind == FileKind::movie ? readPositions(pool, {target.path}, engineOptions).value(target.path)
                                                           : QJsonObject();
        ostrak::ExifToolRequest request;
        request.arguments = QStringList{QStringLiteral("-overwrite_original"), QStringLiteral("-v0"), QStringLiteral("-geotag"), track}
                            + engineOptions + QStringList{QStringLiteral("-geotime=") + geotime(*date, offset)};
        request.files = {target.path};
        request.timeout = std::chrono::minutes(10);
        const ostrak::ExifToolResult result = pool.execute(request);
        // A track without a single timed point, or an empty file, reads as a warning: nothing
        // can be matched, in this file or any other.
        if (result.errorOutput.contains(QLatin1String("No track points"))
            || result.errorOutput.contains(QLatin1String("Empty track file"))) {
            addMessage(TaskMessage::error(track, QStringLiteral("GeotagImportError"), {reasonOf(result)}));
            return Outcome::trackUnusable;
        }
        if (!result.isFinished() || result.failed > 0 || (result.updated == 0 && result.unchanged == 0)) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("GeotagImportError"), {reasonOf(result)}));
            return Outcome::failed;
        }
        // Left unchanged: no point of the track is near enough the file's time.
        if (result.updated == 0) {
            addMessage(TaskMessage::error(target.path, QStringLiteral("GeotagNoPointMatchedError"), {target.path, trackName}));
            return Outcome::missed;
        }
        if (kind == FileKind::movie) {
            const QJsonObject after = readPositions(pool, {target.path}, engineOptions).value(target.path);
            if (const std::optional<QString> reason = placeInQuickTime(pool, target.path, after, engineOptions)) {
                // The movie would hold two places: its XMP one goes back to what it was.
                takeBackXmpPosition(pool, target.path, before, engineOptions);
                addMessage(TaskMessage::error(target.path, QStringLiteral("GeotagQuickTimeNotWrittenError"), {name, *reason}));
                return Outcome::failed;
            }
        }
        if (target.inFolder && target.editor) {
            QMutexLocker lock(&writtenMutex_);
            writtenOpenEditors_ << target.editor;
        }
        return Outcome::placed;
    };
    if (writable.isEmpty() || isCancelled())
        return;
    // The first file alone: a track that gives no point is told once.
    const Outcome first = geotagOne(writable.first());
    advanceProgress(1);
    if (first == Outcome::trackUnusable || (first != Outcome::placed && !settings_.errorsIgnored))
        return;
    std::atomic<bool> stopped = false;
    const int parallelism = settings_.errorsIgnored ? pool.maximumProcessCount() : 1;
    forEachItem(int(writable.size()) - 1, parallelism, [&](int index) {
        if (stopped)
            return;
        const Outcome outcome = geotagOne(writable[index + 1]);
        if (outcome == Outcome::trackUnusable || (outcome != Outcome::placed && !settings_.errorsIgnored))
            stopped = true;
    });
}

} // namespace halvex
