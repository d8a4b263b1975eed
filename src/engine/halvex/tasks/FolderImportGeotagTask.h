#pragma once

#include "engine/halvex/tasks/AbstractTask.h"

#include <QList>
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
// first; the editors are then read again by whoever queued the task (see editors()).
//
// Stills are timed by DateTimeOriginal, a local time in the zone of the offset (GeotagOffset);
// movies by their QuickTime CreateDate, which is UTC, so the offset does not apply to them. A
// movie gets the position in XMP, in Keys and in every other QuickTime block that held one, so
// that it never keeps two places; when the QuickTime write fails its XMP position is taken back
// and the movie is named in an error. ExifTool runs with the engine's options
// (ETSettings::apiArguments()), as opening reads the files.
//
// A file whose editor has a GPS edit or an edit of the date it is matched by (CreateDate,
// DateTimeOriginal) staged and not saved is not written: it is named with that reason. Writing it
// would leave it with two positions after the save, or match it at a time it is about to lose.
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
        ostrak::ExifToolPool* pool = nullptr;
    };

    explicit FolderImportGeotagTask(Settings settings);

    // The track-log extensions ExifTool reads, lower case.
    static QSet<QString> supportedGeotagTypes();
    // The movie extensions timed by CreateDate.
    static QStringList movieExtensions();

protected:
    void run() override;

private:
    Settings settings_;
};

} // namespace halvex
