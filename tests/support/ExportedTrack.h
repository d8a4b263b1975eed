#pragma once

#include <QString>

namespace corvelle::test {

// The one file exported into `folder` is of the kind `kind` ("kml" or "gpx") under its suffix
// (geotags.KIND), and holds the position the media file at `mediaPath` holds, once: a GPX track
// point's attributes, a KML point's "longitude,latitude,altitude". A difference fails the
// current test.
void verifyExportedTrack(const QString& folder, const QString& kind, const QString& mediaPath);

} // namespace corvelle::test
