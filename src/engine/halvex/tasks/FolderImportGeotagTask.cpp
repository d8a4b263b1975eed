#include "engine/halvex/tasks/FolderImportGeotagTask.h"

#include "engine/halvex/places/GeotagOffset.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/BackupStore.h"
#include "engine/halvex/tasks/FolderListing.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QFile>
#include <QFileInfo>

namespace halvex {

namespace {

ostrak::ExifToolPool& poolOf(ostrak::ExifToolPool* pool)
{
    return pool ? *pool : ostrak::ExifToolPool::shared();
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
    QStringList targets;
    for (const std::shared_ptr<TagEditor>& editor : settings_.editors) {
        if (!editor)
            continue;
        const QString path = editor->source().url().toLocalFile();
        if (editor->isFolder())
            targets += FolderListing::list(path, settings_.recurseSubfolders).files();
        else
            targets << path;
    }
    const QStringList movies = movieExtensions();
    QStringList stills;
    QStringList films;
    for (const QString& path : std::as_const(targets)) {
        (movies.contains(QFileInfo(path).suffix().toLower()) ? films : stills) << path;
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
    const auto geotag = [&](const QStringList& files, const QStringList& timing) -> bool {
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
        // A track without a single timed point reads as a warning: nothing can be matched.
        const bool noPoints = result.errorOutput.contains(QLatin1String("No track points"));
        if (!result.isFinished() || result.failed > 0 || noPoints || (result.updated == 0 && result.unchanged == 0)) {
            // ExifTool names no file when the track itself is wrong ("No track points found").
            addMessage(TaskMessage::error(chosen.size() == 1 ? chosen.first() : track, QStringLiteral("GeotagImportError"),
                                          {reasonOf(result)}));
            return settings_.errorsIgnored;
        }
        // A file left unchanged is one whose time no point of the track matched (too far before,
        // after or between the points): it has no position from the track, and the user must know.
        const QStringList unmatched = unchangedFiles(result, chosen);
        for (const QString& file : unmatched)
            addMessage(TaskMessage::error(file, QStringLiteral("GeotagNoPointMatchedError"), {file, QFileInfo(track).fileName()}));
        return unmatched.isEmpty() || settings_.errorsIgnored;
    };
    if (!geotag(stills, {QStringLiteral("-geotime<${DateTimeOriginal}") + GeotagOffset::zone(offset)}))
        return;
    if (!geotag(films, {QStringLiteral("-api"), QStringLiteral("QuickTimeUTC"), QStringLiteral("-geotime<CreateDate")}))
        return;
    // Movies are read by their QuickTime position too.
    QStringList placed;
    for (const QString& film : std::as_const(films)) {
        if (writable.contains(film))
            placed << film;
    }
    if (!placed.isEmpty() && !isCancelled()) {
        ostrak::ExifToolRequest request;
        request.arguments = QStringList{QStringLiteral("-overwrite_original"), QStringLiteral("-if"), QStringLiteral("$XMP:GPSLatitude"),
                                        QStringLiteral("-Keys:GPSCoordinates<GPSPosition")}
                            + engineOptions;
        request.files = placed;
        const ostrak::ExifToolResult result = pool.execute(request);
        if (!result.isFinished() || result.failed > 0)
            addMessage(TaskMessage::error(placed.first(), QStringLiteral("GeotagImportError"), {reasonOf(result)}));
    }
}

} // namespace halvex
