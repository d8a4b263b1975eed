#pragma once

#include "engine/halvex/kit/AbstractTask.h"

#include <QList>
#include <QString>

#include <memory>

namespace ostrak {
class ExifToolPool;
}

namespace halvex {

class TagEditor;

// Writes the positions of the files of opened folders (or opened files) as one GPX track or one
// set of KML placemarks (see GeotagTrack), in time order, into one destination: several folders
// give one file with all their positions. A file without a position or without a date is left
// out and named in a warning. Nothing is written when ExifTool cannot read them or no file has a
// dated position; the destination is replaced whole. The files are read with the engine's
// options (ETSettings::apiArguments()), as opening reads them.
//
// What is exported is what the files hold. A file whose editor (its own, open in the window, or
// its folder's) has an edit of its position or of a date it is dated by, not saved yet, is left
// out and named with that reason: the track would show a place or a time the window no longer
// shows.
class FolderExportGeotagTask : public AbstractTask {
public:
    struct Settings {
        QList<std::shared_ptr<TagEditor>> editors;
        QString destinationPath;
        bool kml = false;
        bool errorsIgnored = true;
        bool recurseSubfolders = false;
        // The editors of every file open in the window (see above).
        QList<std::shared_ptr<TagEditor>> openFileEditors;
        // The selected files the command leaves (an MP3), each with why, in the user's words:
        // each is named in an error.
        QList<std::pair<QString, QString>> leftFiles;
        ostrak::ExifToolPool* pool = nullptr;
    };

    explicit FolderExportGeotagTask(Settings settings);

protected:
    void run() override;

private:
    Settings settings_;
};

} // namespace halvex
