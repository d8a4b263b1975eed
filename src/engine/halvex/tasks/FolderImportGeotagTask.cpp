#include "engine/halvex/tasks/FolderImportGeotagTask.h"

#include "engine/halvex/places/GeotagOffset.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/BackupStore.h"
#include "engine/halvex/tasks/FolderListing.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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

// The files ExifTool reports as left as they were ("Nothing changed in <file>"), among those
// asked; when it names none while it counts some, every file asked.
QStringList unchangedFiles(const ostrak::ExifToolResult& result, const QStringList& files)
{
    if (result.unchanged == 0)
        return {};
    static const QLatin1String prefix("Nothing changed in ");
    QStringList named;
    for (const QString& line : QString::fromUtf8(result.output).split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(prefix))
            continue;
        const QString file = trimmed.mid(prefix.size());
        if (files.contains(file) && !named.contains(file))
            named << file;
    }
    if (named.isEmpty() && result.unchanged >= files.size())
        return files;
    return named;
}

// The files among `files` whose `tag` holds no date: absent, zeros, or a movie's 1904 epoch
// (what an unset movie date reads as).
QStringList undatedFiles(ostrak::ExifToolPool& pool, const QStringList& files, const QString& tag,
                         const QStringList& engineOptions)
{
    if (files.isEmpty())
        return {};
    ostrak::ExifToolRequest request;
    // As seconds since 1970: a date that is no date gives no number.
    request.arguments = QStringList{QStringLiteral("-j"), QStringLiteral("-d"), QStringLiteral("%s")} + engineOptions
                        + QStringList{QLatin1Char('-') + tag};
    request.files = files;
    request.timeout = std::chrono::minutes(10);
    const ostrak::ExifToolResult result = pool.execute(request);
    if (!result.isFinished())
        return {};
    constexpr double movieEpoch = -2082844800;
    QStringList undated;
    for (const QJsonValue& entry : QJsonDocument::fromJson(result.output).array()) {
        const QJsonObject tags = entry.toObject();
        const QJsonValue value = tags.value(tag);
        bool ok = value.isDouble();
        const double seconds = ok ? value.toDouble() : value.toString().trimmed().toDouble(&ok);
        if (!ok || std::abs(seconds - movieEpoch) < 60)
            undated << tags.value(QStringLiteral("SourceFile")).toString();
    }
    return undated;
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

// The dates a geotag matches with: a movie's QuickTime CreateDate, a still's DateTimeOriginal.
const QString movieDateTag = QStringLiteral("CreateDate");
const QString stillDateTag = QStringLiteral("DateTimeOriginal");

// The date tag among `dateTags` that has an edit staged in the editor, if any.
std::optional<QString> editedDateTag(const TagEditor& editor, const QStringList& dateTags)
{
    for (const ostrak::TagName& name : editor.editedTags()) {
        if (dateTags.contains(name.name()))
            return name.name();
    }
    return std::nullopt;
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

void FolderImportGeotagTask::run()
{
    const QString track = settings_.trackLogPath;
    QFile trackFile(track);
    if (!trackFile.open(QIODevice::ReadOnly)) {
        addMessage(TaskMessage::error(track, QStringLiteral("GeotagTrackUnreadableError"), {trackFile.errorString()}));
        return;
    }
    trackFile.close();
    const int offset = GeotagOffset::seconds(settings_.timeOffsetText).value_or(0);

    // Every file the command may write, backed up first.
    const QStringList movieTypes = movieExtensions();
    QStringList targets;
    bool refused = false;
    for (const std::shared_ptr<TagEditor>& editor : settings_.editors) {
        if (!editor)
            continue;
        const QString path = editor->source().url().toLocalFile();
        // The geotag writes the file at once, while a position or a matching date staged in the
        // editor waits for a save: the file would get the track's position beside the staged
        // one, or be matched at a time it is about to lose. Such a file is left alone, named,
        // and the user saves (or restores) its edits before geotagging it.
        if (oneOrMoreExifLocationTagsAreEdited(*editor)) {
            addMessage(TaskMessage::error(path, QStringLiteral("GeotagUnsavedLocationError"), {editor->fileName()}));
            refused = true;
            continue;
        }
        const QStringList dateTags = editor->isFolder() ? QStringList{movieDateTag, stillDateTag}
                                     : movieTypes.contains(QFileInfo(path).suffix().toLower()) ? QStringList{movieDateTag}
                                                                                                 : QStringList{stillDateTag};
        if (const std::optional<QString> dateTag = editedDateTag(*editor, dateTags)) {
            addMessage(TaskMessage::error(path, QStringLiteral("GeotagUnsavedDateError"),
                                          {editor->fileName(), *dateTag, QFileInfo(track).fileName()}));
            refused = true;
            continue;
        }
        if (editor->isFolder())
            targets += FolderListing::list(path, settings_.recurseSubfolders).files();
        else
            targets << path;
    }
    if (refused && !settings_.errorsIgnored)
        return;
    QStringList stills;
    QStringList movies;
    for (const QString& path : std::as_const(targets)) {
        (movieTypes.contains(QFileInfo(path).suffix().toLower()) ? movies : stills) << path;
    }
    setTotalCount(int(targets.size()));
    const QString backupFolder = ostrak::ETSettings::shared().backupFolder();
    QStringList writable;
    for (const QString& path : std::as_const(targets)) {
        const BackupStore::Outcome backup = BackupStore::shared().backUp(path, backupFolder);
        if (!backup.succeeded()) {
            addMessage(TaskMessage::error(path, QStringLiteral("GeotagBackupError"), {backup.error}));
            if (!settings_.errorsIgnored)
                return;
            continue;
        }
        writable << path;
    }

    ostrak::ExifToolPool& pool = poolOf(settings_.pool);
    // The files are read as when they are opened: a camera movie's tags after gigabytes of media
    // too.
    const QStringList engineOptions = ostrak::ETSettings::shared().apiArguments();
    QStringList unmatched;
    const auto geotag = [&](const QStringList& files, const QString& dateTag, const QStringList& timing) -> bool {
        QStringList chosen;
        for (const QString& file : files) {
            if (writable.contains(file))
                chosen << file;
        }
        if (chosen.isEmpty() || isCancelled())
            return true;
        ostrak::ExifToolRequest request;
        // -v0 names each file left as it was.
        request.arguments = QStringList{QStringLiteral("-overwrite_original"), QStringLiteral("-v0"), QStringLiteral("-geotag"),
                                        track} + engineOptions + timing;
        request.files = chosen;
        request.timeout = std::chrono::minutes(10);
        const ostrak::ExifToolResult result = pool.execute(request);
        advanceProgress(int(chosen.size()));
        // A track without a single timed point, or an empty file, reads as a warning: nothing
        // can be matched.
        const bool noPoints = result.errorOutput.contains(QLatin1String("No track points"))
                              || result.errorOutput.contains(QLatin1String("Empty track file"));
        if (!result.isFinished() || result.failed > 0 || noPoints || (result.updated == 0 && result.unchanged == 0)) {
            // ExifTool names no file when the track itself is wrong ("No track points found").
            addMessage(TaskMessage::error(chosen.size() == 1 ? chosen.first() : track, QStringLiteral("GeotagImportError"),
                                          {reasonOf(result)}));
            unmatched += chosen;
            return settings_.errorsIgnored;
        }
        // A file left unchanged is one without a date, or one whose time no point of the track
        // matched (too far before, after or between the points): it has no position from the
        // track, and the user must know which of the two it is.
        const QStringList missed = unchangedFiles(result, chosen);
        const QStringList undated = undatedFiles(pool, missed, dateTag, engineOptions);
        for (const QString& file : missed) {
            if (undated.contains(file))
                addMessage(TaskMessage::error(file, QStringLiteral("GeotagNoDateError"),
                                              {file, dateTag, QFileInfo(track).fileName()}));
            else
                addMessage(TaskMessage::error(file, QStringLiteral("GeotagNoPointMatchedError"),
                                              {file, QFileInfo(track).fileName()}));
        }
        unmatched += missed;
        return missed.isEmpty() || settings_.errorsIgnored;
    };
    if (!geotag(stills, QStringLiteral("DateTimeOriginal"),
                {QStringLiteral("-geotime<${DateTimeOriginal}") + GeotagOffset::zone(offset)}))
        return;
    // ExifTool geotags a movie in XMP alone; its QuickTime blocks are written next, from what
    // the movie held before (to take the XMP position back should that write fail).
    QStringList films;
    for (const QString& film : std::as_const(movies)) {
        if (writable.contains(film))
            films << film;
    }
    const QHash<QString, QJsonObject> before = readPositions(pool, films, engineOptions);
    if (!geotag(movies, QStringLiteral("CreateDate"),
                {QStringLiteral("-api"), QStringLiteral("QuickTimeUTC"), QStringLiteral("-geotime<CreateDate")}))
        return;
    QStringList placed;
    for (const QString& film : std::as_const(films)) {
        if (!unmatched.contains(film))
            placed << film;
    }
    if (placed.isEmpty() || isCancelled())
        return;
    const QHash<QString, QJsonObject> after = readPositions(pool, placed, engineOptions);
    for (const QString& film : std::as_const(placed)) {
        const std::optional<QString> reason = placeInQuickTime(pool, film, after.value(film), engineOptions);
        if (!reason)
            continue;
        // The movie would hold two places: its XMP one goes back to what it was.
        takeBackXmpPosition(pool, film, before.value(film), engineOptions);
        addMessage(TaskMessage::error(film, QStringLiteral("GeotagQuickTimeNotWrittenError"), {QFileInfo(film).fileName(), *reason}));
        if (!settings_.errorsIgnored)
            return;
    }
}

} // namespace halvex
