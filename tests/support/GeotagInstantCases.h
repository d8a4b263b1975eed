#pragma once

#include "support/FileTagsReadBack.h"

#include <QDateTime>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPointF>
#include <QString>

namespace corvelle::test {

// Files of a summer and a winter day geotagged from one track, each at the instant its date
// states or, for a date that states no zone, in the zone typed as the camera clock's. The
// computer is in Zürich (+1 in winter, +2 in summer), where the panel's fields start at the
// zone of the day the geotag runs: a winter day for the summer files and the reverse.
//
// The track walks a straight line on each day, a point every ten minutes from 06:00 to 16:00
// UTC, so that the point of any instant is known and an hour off lies hundreds of metres away.
struct GeotagInstantCase {
    // "movie.mp4" or "photo.jpg".
    QString fixture;
    // The ExifTool arguments that give the copy its dates (run with QuickTime dates in UTC).
    QStringList dates;
    // The hours typed as the zone of the camera clock; empty leaves the panel's preset.
    QString typedHours;
    // The zone the panel starts at on the day of the geotag, in seconds east of UTC.
    int presetZone = 0;
    // Where the file must land: the track's point at this instant.
    QDateTime instant;
};

// The zone of the computer, set before any ExifTool process or window starts.
inline constexpr const char* geotagInstantTimeZone = "Europe/Zurich";
// Puts the computer in that zone; each program calls it before any window or ExifTool process
// starts (a QuickTime date is then read with a zone an hour or two east of UTC).
bool putClockInGeotagInstantZone();

// By row name: a movie (its QuickTime dates UTC) on a summer day tagged in winter and on a
// winter day tagged in summer, a photo whose DateTimeOriginal states no zone on the same days,
// a photo with OffsetTimeOriginal; each with the preset zone, 0 and +2 typed.
QList<std::pair<QString, GeotagInstantCase>> geotagInstantCases();

// Writes the track into `folder`; its path.
QString writeGeotagInstantTrack(const QString& folder);
// The track's point at `instant`.
QPointF geotagInstantPoint(const QDateTime& instant);
// The elevation of every point.
inline constexpr double geotagInstantAltitude = 100;

// A copy of the case's fixture in `folder`, named `name`, with its dates and an address (a
// movie "saved at Zürich": XMP city, country and country code; the photo has its own).
QString prepareGeotagInstantFile(const QString& folder, const QString& name, const GeotagInstantCase& testCase);

// The tags a geotag of the case writes, as numbers, given the pristine copy's tags: the
// position in each family the file takes, the address tags it held removed.
QHash<QString, QJsonValue> geotagInstantExpected(const GeotagInstantCase& testCase, const FileTags& pristine);

// The ExifTool arguments that put a movie `north` degrees of latitude from the track's point at
// `instant` (1e-5 is about 1.1 m), in Keys (and UserData too with `inUserData`), named
// "Limmatquai" in Keys.
QStringList geotagMovieOffThePoint(const QDateTime& instant, double north, bool inUserData = false);
// The ExifTool arguments that leave a sidecar with an address (XMP City "Zürich") and no
// position, dated `instant` in UTC.
QStringList geotagSidecarWithAddressOnly(const QDateTime& instant);

// The address tags a new position takes away, as "Group:Name".
const QStringList& addressTagNames();

} // namespace corvelle::test
