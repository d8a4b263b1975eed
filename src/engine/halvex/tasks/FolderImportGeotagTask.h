#pragma once

#include "engine/halvex/kit/AbstractTask.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <memory>

namespace ostrak {
class ExifToolPool;
}

namespace halvex {

class TagEditor;

// Gives the files of opened folders (or opened files) the positions of a GPS track log,
// matched by time, through ExifTool's geotagging. The files are written at once, each backed up
// first; the editors are then read again by whoever queued the task (the selected ones and
// writtenOpenEditors()).
//
// Each file is matched at the date the window shows for it, edits not saved included: a file
// open in the window (on its own, or inside a selected folder) by its editor's date, any other by
// the date the file holds. A still is dated by DateTimeOriginal; a movie by its QuickTime
// CreateDate, else its content creation date (ItemList, Keys or UserData); an XMP sidecar, as its movie
// or photo, by its XMP DateTimeOriginal, DateCreated or CreateDate. A row with an edit not saved
// comes before the others. The zone of the camera clock (GeotagOffset) moves movies as stills:
// a date without a zone is read in it; a date with one, an instant already, is moved by as much
// as that zone differs from the computer's now, where the panel's fields start.
//
// A movie gets the position in XMP, in Keys and in every other QuickTime block that held one, so
// that it never keeps two places; when the QuickTime write fails its XMP position is taken back
// and the movie is named in an error. ExifTool runs with the engine's options
// (ETSettings::apiArguments()), as opening reads the files.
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
        // The editors of every file open in the window: a folder's file among them is matched by
        // what its editor shows, left alone when its position is edited, and read again once
        // written.
        QList<std::shared_ptr<TagEditor>> openFileEditors;
        ostrak::ExifToolPool* pool = nullptr;
    };

    explicit FolderImportGeotagTask(Settings settings);

    // The track-log extensions ExifTool reads, lower case.
    static QSet<QString> supportedGeotagTypes();
    // The movie extensions timed by CreateDate.
    static QStringList movieExtensions();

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
