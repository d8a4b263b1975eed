#pragma once

#include "engine/halvex/kit/AbstractTask.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace ostrak {
class ExifToolPool;
}

namespace halvex {

class TagEditor;

// Gives the files of opened folders (or opened files) the positions of a GPS track log,
// matched by time. Each file is written at once, in one write (GeotagFileWriter): backed up,
// given the track's point in every family it holds a position in, its address tags cleared, its
// modification date kept unless asked otherwise, and read back; the editors are then read again
// by whoever queued the task (the selected ones and writtenOpenEditors()).
//
// Each file is matched at the instant its date names, the date the window shows for it, edits
// not saved included: a file open in the window (on its own, or inside a selected folder) by its
// editor's date, any other by the date the file holds (GeotagFileDates). A date that states its
// zone (every QuickTime date, an EXIF date with its OffsetTimeOriginal) is that instant, whatever
// the zone of the camera clock says; that zone (GeotagOffset) places the dates that state none,
// a photo's DateTimeOriginal without its offset. A row with an edit not saved comes before the
// others.
//
// A file of a folder that the geotag cannot place (no media file, a type ExifTool does not write
// or that holds no position) is named with that reason and left; the others go on.
//
// A file whose editor (or whose folder's editor) has a GPS edit staged and not saved is not
// written: it is named with that reason, as it would hold two positions after the save; so is a
// folder whose editor has a date edit staged, which goes into every file it holds.
class FolderImportGeotagTask : public AbstractTask {
public:
    struct Settings {
        QList<std::shared_ptr<TagEditor>> editors;
        QString trackLogPath;
        // The zone of the camera clock, in the panel's text ("-03:30:00"; "-3:-30:00" is read
        // the same).
        QString timeOffsetText;
        bool errorsIgnored = true;
        bool recurseSubfolders = false;
        // As a save: the file modification date set to the time of writing, maker-note offsets
        // repaired.
        bool updateFileModifyDate = false;
        bool fixInvalidOffsets = true;
        // The editors of every file open in the window: a folder's file among them is matched by
        // what its editor shows, left alone when its position is edited, and read again once
        // written.
        QList<std::shared_ptr<TagEditor>> openFileEditors;
        // The selected files the command leaves (an MP3), each with why, in the user's words:
        // each is named in an error.
        QList<std::pair<QString, QString>> leftFiles;
        ostrak::ExifToolPool* pool = nullptr;
    };

    explicit FolderImportGeotagTask(Settings settings);

    // The track-log extensions ExifTool reads, lower case.
    static QSet<QString> supportedGeotagTypes();
    // The extensions timed by their QuickTime dates and placed in QuickTime: movies, M4A.
    static QStringList movieExtensions();
    // The extensions of the files a geotag writes a position into, lower case.
    static const QStringList& geotaggableExtensions();
    // Why a file of a folder is not geotagged before any look at its date: it is no media file,
    // ExifTool does not write its type (an MP3), or its type holds no position. None for a file
    // the geotag takes.
    static std::optional<TaskMessage> leftMessage(const QString& path);

    // The open editors (Settings::openFileEditors) of folder files this task wrote; complete
    // once the task has run.
    QList<std::shared_ptr<TagEditor>> writtenOpenEditors() const;

protected:
    void run() override;

private:
    Settings settings_;
    mutable QMutex writtenMutex_;
    QList<std::shared_ptr<TagEditor>> writtenOpenEditors_;
};

} // namespace halvex
