#pragma once

#include "engine/halvex/kit/Coordinate.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/places/Location.h"
#include "engine/halvex/places/PlaceTags.h"
#include "engine/halvex/places/TextLocation.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/ostrak/TagName.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace halvex {

// How each family of tags (EXIF GPS, XMP, QuickTime, IPTC) holds a place in a file, and the
// numbers read from its tags: what the reads and the writes of a file's place share. Each reads
// the place as the file holds it, read once (PlaceTags).
namespace locationfamilies {

using Family = TagFamilies::Family;

ostrak::TagName gps(const char* name);
ostrak::TagName xmpExif(const char* name);
// Where QuickTime keeps the direction the camera faced beside the position (Keys).
const ostrak::TagName& cameraDirection();

// The five address tags of a family: place (sub-location), city, state, country name, country code.
struct AddressTags {
    ostrak::TagName place, city, state, countryName, countryCode;
};
const AddressTags& iptcAddress();
const AddressTags& xmpAddress();

// --- Families a file takes

bool hasAnyValue(const PlaceTags& place, const QList<ostrak::TagName>& names);
// The family holds a GPS position (or altitude, direction, stamp) or, for IPTC, an address.
bool holds(const PlaceTags& place, Family family);
bool holdsAddress(const PlaceTags& place, Family family);
bool canHold(const PlaceTags& place, Family family);
// The families a write of a position goes to, or of an address.
QList<Family> families(const PlaceTags& place, bool address);

// --- Reading numbers

// An angle in any form the tags give: signed decimal degrees ("-33.8568"), with a hemisphere
// letter or word ("33.8568 S"), degrees minutes seconds ("33 deg 51' 24.48\" S"), XMP's
// "33,51.408S".
std::optional<double> angle(const std::optional<QString>& text);
std::optional<double> number(const std::optional<QString>& text);
// A reference tag's hemisphere or side, stored ("S", "1") or printed ("South", "Below Sea Level").
bool isNegativeReference(const std::optional<QString>& text, QChar negativeLetter);
std::optional<double> signedValue(const PlaceTags& place, const ostrak::TagName& value, const ostrak::TagName& reference,
                                  QChar negativeLetter);
std::optional<Coordinate> validCoordinate(std::optional<double> latitude, std::optional<double> longitude);
// The altitude in a GPSCoordinates value: ISO 6709 ("+48.8584+002.2945+35.000/"), ExifTool's
// numbers ("48.8584 2.2945 35") or its printed form ("…, 35 m Below Sea Level").
std::optional<double> quicktimeAltitude(const std::optional<QString>& text);
std::optional<Coordinate> quicktimeCoordinateIn(const PlaceTags& place, const ostrak::TagName& name);
std::optional<TextLocation> textLocation(const PlaceTags& place, const AddressTags& tags);
std::optional<QDateTime> utcDate(const std::optional<QString>& text);
// The families a position is read from, in the order the file prefers.
QList<Family> coordinateReadOrder(const PlaceTags& place);
// The family's position: EXIF with its reference tags, XMP signed, QuickTime from the first
// block (Keys, UserData, ItemList) that holds one.
std::optional<Coordinate> coordinateOf(const PlaceTags& place, Family family);
std::optional<double> altitudeOf(const PlaceTags& place, Family family);
// GPSDateStamp and GPSTimeStamp as one UTC date and time (midnight without a time stamp).
std::optional<QDateTime> exifGPSStamp(const PlaceTags& place);
// The position, from the families in the order the file prefers, with its altitude, direction,
// date and address; none without a position.
std::optional<Location> location(const PlaceTags& place);

} // namespace locationfamilies

} // namespace halvex
