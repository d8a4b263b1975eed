#pragma once

#include "engine/halvex/kit/Coordinate.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/places/TextLocation.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/ostrak/TagName.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace halvex {

class TagEditor;

// How each family of tags (EXIF GPS, XMP, QuickTime, IPTC) holds a place in a file, and the
// numbers read from its tags: what the reads and the writes of a file's place share.
namespace locationfamilies {

using Family = TagFamilies::Family;

ostrak::TagName gps(const char* name);
ostrak::TagName xmpExif(const char* name);

// The five address tags of a family: place (sub-location), city, state, country name, country code.
struct AddressTags {
    ostrak::TagName place, city, state, countryName, countryCode;
};
const AddressTags& iptcAddress();
const AddressTags& xmpAddress();

// --- Families a file takes

// The file's type; none for a folder or a file of unknown type.
std::optional<MediaType> mediaTypeOf(const TagEditor& editor);
bool hasAnyValue(const TagEditor& editor, const QList<ostrak::TagName>& names);
// The family holds a GPS position (or altitude, direction, stamp) or, for IPTC, an address.
bool holds(const TagEditor& editor, Family family);
bool holdsAddress(const TagEditor& editor, Family family);
bool canHold(const TagEditor& editor, Family family);
// The families a write of a position goes to, or of an address.
QList<Family> families(const TagEditor& editor, bool address);

// --- Reading numbers

// An angle in any form the tags give: signed decimal degrees ("-33.8568"), with a hemisphere
// letter or word ("33.8568 S"), degrees minutes seconds ("33 deg 51' 24.48\" S"), XMP's
// "33,51.408S".
std::optional<double> angle(const std::optional<QString>& text);
std::optional<double> number(const std::optional<QString>& text);
// A reference tag's hemisphere or side, stored ("S", "1") or printed ("South", "Below Sea Level").
bool isNegativeReference(const std::optional<QString>& text, QChar negativeLetter);
std::optional<double> signedValue(const TagEditor& editor, const ostrak::TagName& value, const ostrak::TagName& reference,
                                  QChar negativeLetter);
std::optional<Coordinate> validCoordinate(std::optional<double> latitude, std::optional<double> longitude);
// The altitude in a GPSCoordinates value: ISO 6709 ("+48.8584+002.2945+35.000/"), ExifTool's
// numbers ("48.8584 2.2945 35") or its printed form ("…, 35 m Below Sea Level").
std::optional<double> quicktimeAltitude(const std::optional<QString>& text);
std::optional<Coordinate> quicktimeCoordinateIn(const TagEditor& editor, const ostrak::TagName& name);
std::optional<TextLocation> textLocation(const TagEditor& editor, const AddressTags& tags);
std::optional<QDateTime> utcDate(const std::optional<QString>& text);
// The families a position is read from, in the order the file prefers.
QList<Family> coordinateReadOrder(const TagEditor& editor);
std::optional<Coordinate> coordinateOf(const TagEditor& editor, Family family);
std::optional<double> altitudeOf(const TagEditor& editor, Family family);

} // namespace locationfamilies

} // namespace halvex
