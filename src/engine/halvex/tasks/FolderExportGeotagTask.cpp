/*
 * Turns the positions held by a set of files into one GPX or KML document. run() drops the editors
 * with unsaved position or date edits, reads the remaining paths in a single ExifTool request, and
 * makes each returned JSON object into a track point or a warning. The points are sorted and then
 * written through QSaveFile, so the destination changes only on a successful commit.
 */
#include "engine/halvex/tasks/FolderExportGeotagTask.h"

#include "engine/halvex/places/GeotagTrack.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/OpenFileEditors.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace halvex {

namespace {

// Whether the editor has an edit of a position or of a date a track point may take its time from.
bool placeOrDateEdited(const TagEditor& editor)
{
    // Compared with the whole raw name, group included, so an edited date in a group not listed
    // here does not count.
    static const QStringList dates{
        QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("XMP-exif:DateTimeOriginal"),
        QStringLiteral("ExifIFD:CreateDate"),       QStringLiteral("XMP-xmp:CreateDate"),
        QStringLiteral("QuickTime:CreateDate"),     QStringLiteral("Keys:CreationDate"),
        QStringLiteral("ItemList:ContentCreateDate"), QStringLiteral("UserData:ContentCreateDate"),
        QStringLiteral("XMP-photoshop:DateCreated"),  QStringLiteral("ExifIFD:SubSecTimeOriginal"),
    };
    if (oneOrMoreExifLocationTagsAreEdited(editor))
        return true;
    for (const ostrak::TagName& name : editor.editedTags()) {
        if (dates.contains(name.rawValue()))
            return true;
    }
    return false;
}

} // namespace

FolderExportGeotagTask::FolderExportGeotagTask(Settings settings)
    : settings_(std::move(settings))
{
    setTitle({QStringLiteral("FolderExportGeotagTaskTitle"), {}});
}

void FolderExportGeotagTask::run()
{
    const QString destination = settings_.destinationPath;
    // Reported before any return, so these files are named even when nothing is exported.
    for (const auto& [path, reason] : settings_.leftFiles)
        addMessage(TaskMessage::error(path, QStringLiteral("GeotagFileLeftError"), {QFileInfo(path).fileName(), reason}));
    QStringList paths;
    const auto leaveOut = [this](const TagEditor& editor, const QString& path) {
        addMessage(TaskMessage::error(path, QStringLiteral("GeotagExportUnsavedError"), {editor.fileName()}));
    };
    for (const std::shared_ptr<TagEditor>& editor : settings_.editors) {
        if (!editor)
            continue;
        const QString path = editor->source().url().toLocalFile();
        if (placeOrDateEdited(*editor)) {
            leaveOut(*editor, path);
            continue;
        }
        paths << path;
    }
    // With no path left, the messages added so far are the whole result and ExifTool is not asked.
    if (paths.isEmpty())
        return;
    const OpenFileEditors open(settings_.openFileEditors);
    ostrak::ExifToolRequest request;
    // The files are read as when they are opened: a camera movie's position after gigabytes of
    // media too.
    request.arguments = GeotagTrack::readArguments() + ostrak::ETSettings::shared().apiArguments();
    // With -r ExifTool descends into the subfolders of a folder path; without it only the folder's
    // own files are read.
    if (settings_.recurseSubfolders)
        request.arguments << QStringLiteral("-r");
    request.files = paths;
    request.timeout = std::chrono::minutes(10);
    ostrak::ExifToolPool& pool = settings_.pool ? *settings_.pool : ostrak::ExifToolPool::shared();
    const ostrak::ExifToolResult result = pool.execute(request);
    const QJsonDocument read = QJsonDocument::fromJson(result.output);
    // The destination has not been opened yet, so a failed read leaves an existing one as it was.
    if (!result.isFinished()) {
        addMessage(TaskMessage::error(destination, QStringLiteral("GeotagExportError"), {result.error.text()}));
        return;
    }
    QList<GeotagTrack::Point> points;
    bool anyPosition = false;
    for (const QJsonValue& entry : read.array()) {
        const QJsonObject tags = entry.toObject();
        // A folder's file open on its own, its place or date edited in the window.
        const QString source = tags.value(QStringLiteral("SourceFile")).toString();
        // A path in `paths` has already passed this test through its own editor, so only files
        // reached through a folder are tested here.
        if (const std::shared_ptr<TagEditor> own = open.editorOf(source); own && !paths.contains(source) && placeOrDateEdited(*own)) {
            leaveOut(*own, source);
            continue;
        }
        GeotagTrack::Lack lack = GeotagTrack::Lack::none;
        if (const auto point = GeotagTrack::pointOf(tags, &lack)) {
            points << *point;
            anyPosition = true;
            continue;
        }
        const QString path = tags.value(QStringLiteral("SourceFile")).toString();
        // A file that lacks only its date is taken to have a position. If two files both lack just
        // the date, points stays empty while anyPosition is true, and the closing warning is
        // GeotagExportNoDatedPositionWarning rather than GeotagExportNothingWarning.
        anyPosition = anyPosition || lack == GeotagTrack::Lack::date;
        addMessage(TaskMessage::warning(path, lack == GeotagTrack::Lack::date ? QStringLiteral("GeotagExportNoDateWarning")
                                                                              : QStringLiteral("GeotagExportNoPositionWarning"),
                                        {path.section(QLatin1Char('/'), -1)}));
    }
    if (points.isEmpty()) {
        // first() is valid here because an empty `paths` returned before the read.
        addMessage(TaskMessage::warning(paths.first(), anyPosition ? QStringLiteral("GeotagExportNoDatedPositionWarning")
                                                                   : QStringLiteral("GeotagExportNothingWarning")));
        return;
    }
    // Points arrive in the order in which ExifTool returned the files, which need not be their
    // order in time.
    GeotagTrack::sort(points);
    const QByteArray bytes = settings_.kml ? GeotagTrack::kml(points) : GeotagTrack::gpx(points);
    QSaveFile file(destination);
    // The conditions run from left to right: commit() is reached only once every byte was
    // accepted, and a short write takes the same error path. Without a commit QSaveFile discards
    // what it wrote, so an older destination survives.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        addMessage(TaskMessage::error(destination, QStringLiteral("GeotagExportError"), {file.errorString()}));
}

} // namespace halvex
