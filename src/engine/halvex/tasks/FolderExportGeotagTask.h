#pragma once

#include "engine/halvex/tasks/AbstractTask.h"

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
class FolderExportGeotagTask : public AbstractTask {
public:
    struct Settings {
        QList<std::shared_ptr<TagEditor>> editors;
        QString destinationPath;
        bool kml = false;
        bool errorsIgnored = true;
        bool recurseSubfolders = false;
        ostrak::ExifToolPool* pool = nullptr;
    };

    explicit FolderExportGeotagTask(Settings settings);

protected:
    void run() override;

private:
    Settings settings_;
};

} // namespace halvex
