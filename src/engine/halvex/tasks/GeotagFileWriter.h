#pragma once

#include "engine/halvex/kit/TaskMessage.h"
#include "engine/halvex/tasks/GeotagFileDates.h"
#include "engine/halvex/tasks/ImmediateFileWriter.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ostrak {
class ExifToolPool;
}

namespace halvex {

// Places one file at the point of a GPS track, in one write.
//
// The point is the track's at the file's instant, worked out by ExifTool's geotagging into a
// scratch XMP file, so that every track format ExifTool reads is matched as it matches it. The
// file then gets that point in one write through the immediate file writer (checked, backed up,
// replaced whole), with the options a save uses: QuickTime dates in UTC, maker-note offsets
// repaired when asked, and the file modification date kept unless asked otherwise.
//
// What is written: a still's EXIF GPS position and its GPS date and time stamps, and its XMP
// position when it holds one; a sidecar's XMP position; a QuickTime file's XMP position, its
// Keys GPSCoordinates and those of every other QuickTime block that held one. When the point lies
// away from the position the file held, the address tags it holds (IPTC and XMP city, state,
// country, location, a movie's Keys LocationName) are cleared, so that no file keeps a position
// beside an address it contradicts; a file already there, or that held no position, keeps its
// address. The file is read back: each family written
// must hold the point, within 5e-6 degrees, or the file is named in an error with the tag, what
// it holds and the point.
class GeotagFileWriter {
public:
    struct Point {
        double latitude = 0;
        double longitude = 0;
        std::optional<double> altitude;
        // UTC.
        QDateTime time;
    };

    struct Options {
        bool updateFileModifyDate = false;
        bool fixInvalidOffsets = true;
    };

    // How far a written position may lie from the point, in degrees.
    static constexpr double tolerance = 5e-6;

    // `pool` runs the reads of the track and of the file; `writer` the write.
    GeotagFileWriter(ostrak::ExifToolPool& pool, const ImmediateFileWriter& writer, Options options);

    enum class Match { point, none, trackUnusable, failed };
    // The track's point at `instant` (UTC). None with Match::none when no point of the track is
    // near enough, Match::trackUnusable when the track gives no timed point at all, and
    // Match::failed otherwise; `reason` is then ExifTool's.
    std::optional<Point> pointAt(const QString& track, const QDateTime& instant, Match* match, QString* reason) const;

    // Writes `point` into the file and reads it back: the writer's result, problems added to
    // `messages`. A read back that differs is Result::failed.
    ImmediateFileWriter::Result write(const QString& path, GeotagFileDates::Kind kind, const Point& point,
                                      QList<TaskMessage>& messages) const;

    // The ExifTool arguments of the write, given what the file holds (its tags as ExifTool's
    // JSON with -n -G1): options first, then assignments.
    QStringList arguments(GeotagFileDates::Kind kind, const Point& point, const QJsonObject& held) const;
    // The tags read before writing, to know what the file holds.
    static QStringList heldTags();

    // How far, in metres, a point may lie from the file's position and still be its place.
    static constexpr double samePlaceMetres = 5;
    // The point lies more than samePlaceMetres from the position the file holds (`held` as for
    // arguments(), read from the family the file shows first); false when it holds none.
    static bool movesAway(GeotagFileDates::Kind kind, const Point& point, const QJsonObject& held);

private:
    ostrak::ExifToolPool& pool_;
    const ImmediateFileWriter& writer_;
    Options options_;
};

} // namespace halvex
