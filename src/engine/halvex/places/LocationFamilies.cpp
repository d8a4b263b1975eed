/*
 * Reads a place out of a file's tags and decides which tag families a write of one goes to.
 * Reading runs through location(), which takes position and altitude from the first family with a
 * valid coordinate, then looks for direction, date and address independently of that family.
 * Writing asks families(), which chooses by the file's type and adds families that already hold a
 * value. Both work on a PlaceTags snapshot; the only state kept here is constant tag names and
 * patterns.
 */
#include "engine/halvex/places/LocationFamilies.h"

#include "engine/halvex/dates/DateTextZone.h"
#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/places/CoordinateParser.h"
#include "engine/halvex/tags/LocationTagNames.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace halvex::locationfamilies {

using ostrak::TagName;

TagName gps(const char* name)
{
    return TagName(QStringLiteral("GPS"), QString::fromLatin1(name));
}

TagName xmpExif(const char* name)
{
    return TagName(QStringLiteral("XMP-exif"), QString::fromLatin1(name));
}

const TagName& cameraDirection()
{
    static const TagName name(QStringLiteral("Keys"), QStringLiteral("CameraDirection"));
    return name;
}

const AddressTags& iptcAddress()
{
    static const AddressTags tags{TagName(QStringLiteral("IPTC"), QStringLiteral("Sub-location")),
                                  TagName(QStringLiteral("IPTC"), QStringLiteral("City")),
                                  TagName(QStringLiteral("IPTC"), QStringLiteral("Province-State")),
                                  TagName(QStringLiteral("IPTC"), QStringLiteral("Country-PrimaryLocationName")),
                                  TagName(QStringLiteral("IPTC"), QStringLiteral("Country-PrimaryLocationCode"))};
    return tags;
}

const AddressTags& xmpAddress()
{
    static const AddressTags tags{TagName(QStringLiteral("XMP-iptcCore"), QStringLiteral("Location")),
                                  TagName(QStringLiteral("XMP-photoshop"), QStringLiteral("City")),
                                  TagName(QStringLiteral("XMP-photoshop"), QStringLiteral("State")),
                                  TagName(QStringLiteral("XMP-photoshop"), QStringLiteral("Country")),
                                  TagName(QStringLiteral("XMP-iptcCore"), QStringLiteral("CountryCode"))};
    return tags;
}

// --- Families a file takes

bool hasAnyValue(const PlaceTags& place, const QList<TagName>& names)
{
    // A text that is missing or only spaces counts as no value. current() looks at staged edits
    // first, so a tag with a staged edit that has no text counts as empty even if the file still
    // stores one.
    return std::any_of(names.begin(), names.end(), [&](const TagName& name) {
        return !place.current(name).value_or(QString()).trimmed().isEmpty();
    });
}

// The family holds a GPS position (or altitude, direction, stamp) or, for IPTC, an address.
bool holds(const PlaceTags& place, Family family)
{
    switch (family) {
    case Family::exif:
        return hasAnyValue(place, LocationTagNames::exifLocationTagNames());
    case Family::xmp:
        return hasAnyValue(place, LocationTagNames::xmpGPSTagNames());
    case Family::quicktime:
        return hasAnyValue(place, LocationTagNames::quicktimeLocationTagNames());
    case Family::iptc:
        return hasAnyValue(place, LocationTagNames::iptcLocationTagNames());
    }
    return false;
}

// Every family but IPTC is answered from the XMP address tags, so the result means something only
// for iptc and xmp, the two that families() asks about.
bool holdsAddress(const PlaceTags& place, Family family)
{
    const AddressTags& tags = family == Family::iptc ? iptcAddress() : xmpAddress();
    return hasAnyValue(place, {tags.place, tags.city, tags.state, tags.countryName, tags.countryCode});
}

bool canHold(const PlaceTags& place, Family family)
{
    const std::optional<MediaType> type = place.mediaType();
    // An unknown file type, or a type with no known answer for the family, counts as able to hold
    // it. Only a definite no goes on to look at what the file already holds.
    if (!type || TagFamilies::typeCanHold(*type, family).value_or(true))
        return true;
    // What the file holds, its type holds.
    return holds(place, family);
}

// The families a write of a position goes to, or of an address.
QList<Family> families(const PlaceTags& place, bool address)
{
    const std::optional<MediaType> type = place.mediaType();
    // Without a type there is nothing to choose by, so the full list is returned and what the file
    // holds is not looked at.
    if (!type)
        return address ? QList<Family>{Family::iptc, Family::xmp} : QList<Family>{Family::exif, Family::xmp, Family::quicktime};
    QList<Family> list;
    if (address) {
        if (type->kind() == MediaKind::image && canHold(place, Family::iptc))
            list << Family::iptc;
        list << Family::xmp;
    } else if (type->kind() == MediaKind::image) {
        // XMP stands in only when the image cannot hold EXIF. An image that takes EXIF gets XMP as
        // well only through the loop below.
        list << (canHold(place, Family::exif) ? Family::exif : Family::xmp);
    } else if (TagFamilies::typeCanHold(*type, Family::quicktime).value_or(false)) {
        // Here an unknown answer counts as no, the opposite of canHold(), so QuickTime is chosen
        // only for types known to take it.
        list << Family::quicktime;
    } else if (type->kind() == MediaKind::sidecar && type->identifier() != u"XMP") {
        list << Family::exif << Family::xmp;
    } else {
        list << Family::xmp;
    }
    const QList<Family> others = address ? QList<Family>{Family::iptc, Family::xmp}
                                         : QList<Family>{Family::exif, Family::xmp, Family::quicktime};
    // Adds the families that were not chosen but hold a value already. An image that takes EXIF
    // and has a position in XMP too ends up with EXIF and XMP; without this the old XMP position
    // would stay beside the new EXIF one.
    for (Family family : others) {
        const bool held = address ? holdsAddress(place, family) : holds(place, family);
        if (!list.contains(family) && held && canHold(place, family))
            list << family;
    }
    return list;
}

// --- Reading numbers

// An angle in any form the tags give: signed decimal degrees ("-33.8568"), with a hemisphere
// letter or word ("33.8568 S"), degrees minutes seconds ("33 deg 51' 24.48\" S"), XMP's
// "33,51.408S".
std::optional<double> angle(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    static const QRegularExpression numberForm(QStringLiteral(R"([+-]?\d+(?:\.\d+)?)"));
    static const QRegularExpression hemisphereForm(
        QStringLiteral(R"((?<![A-Za-z])(N|S|E|W|North|South|East|West)(?![A-Za-z]))"));
    QList<double> numbers;
    bool negative = false;
    // Takes at most three numbers, as degrees, minutes and seconds; whatever stands between them
    // only separates. XMP's "33,51.408S" gives 33 and 51.408, so 33 + 51.408 / 60 = 33.8568, and
    // the S makes it -33.8568.
    for (auto it = numberForm.globalMatch(*text); it.hasNext() && numbers.size() < 3;) {
        const QString number = it.next().captured();
        // Only the sign of the first number counts, and it is kept apart from the magnitudes so
        // that it applies to the whole sum. "-0 30 0" thus gives -0.5, though its degrees are
        // zero.
        if (numbers.isEmpty())
            negative = number.startsWith(QLatin1Char('-'));
        numbers << std::abs(number.toDouble());
    }
    if (numbers.isEmpty())
        return std::nullopt;
    // The letter or word must not touch other letters, so the S of "Seconds" is not taken for
    // south, and it must be in the case shown. A minus sign and an S together still mean negative
    // once: "-33.8568 S" is not flipped back to positive.
    const QString hemisphere = hemisphereForm.match(*text).captured(1);
    negative = negative || hemisphere.startsWith(QLatin1Char('S')) || hemisphere.startsWith(QLatin1Char('W'));
    // value() gives 0 past the end of the list, so plain decimal degrees pass through unchanged.
    // 33 deg 51' 24.48" becomes 33 + 0.85 + 0.0068 = 33.8568.
    const double degrees = numbers.value(0) + numbers.value(1) / 60.0 + numbers.value(2) / 3600.0;
    if (!std::isfinite(degrees))
        return std::nullopt;
    return negative ? -degrees : degrees;
}

// Takes the first number anywhere in the text and ignores the rest, so " 35 m" gives 35. Unlike
// angle(), it adds nothing up and knows no hemisphere.
std::optional<double> number(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    static const QRegularExpression numberForm(QStringLiteral(R"([+-]?\d+(?:\.\d+)?)"));
    const QRegularExpressionMatch match = numberForm.match(*text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured().toDouble();
}

// A reference tag's hemisphere or side, stored ("S", "1") or printed ("South", "Below Sea Level").
bool isNegativeReference(const std::optional<QString>& text, QChar negativeLetter)
{
    if (!text)
        return false;
    const QString trimmed = text->trimmed();
    return trimmed.startsWith(negativeLetter, Qt::CaseInsensitive) || trimmed == u"1"
           || trimmed.startsWith(QLatin1String("Below"), Qt::CaseInsensitive);
}

std::optional<double> signedValue(const PlaceTags& place, const TagName& value, const TagName& reference,
                                  QChar negativeLetter)
{
    std::optional<double> result = angle(place.numeric(value));
    // The reference can only make a value negative. "33.8568" with "S" gives -33.8568; a value
    // that is negative already stays so with any reference, as std::abs() keeps the two signs from
    // cancelling out. Without a reference the value keeps its own sign.
    if (result && isNegativeReference(place.numeric(reference), negativeLetter))
        result = -std::abs(*result);
    return result;
}

// Both halves or nothing: a latitude without a longitude, or a pair that isValid() turns down,
// counts as no position, which lets location() go on to the next family.
std::optional<Coordinate> validCoordinate(std::optional<double> latitude, std::optional<double> longitude)
{
    if (!latitude || !longitude)
        return std::nullopt;
    const Coordinate coordinate(*latitude, *longitude);
    return coordinate.isValid() ? std::optional<Coordinate>(coordinate) : std::nullopt;
}

// The altitude in a GPSCoordinates value: ISO 6709 ("+48.8584+002.2945+35.000/"), ExifTool's
// numbers ("48.8584 2.2945 35") or its printed form ("…, 35 m Below Sea Level").
std::optional<double> quicktimeAltitude(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    static const QRegularExpression iso(QStringLiteral(R"(^([+-][\d.]+)([+-][\d.]+)([+-][\d.]+)?)"));
    // The ISO form is tried first, as its signed groups follow each other without separators:
    // "+48.8584+002.2945+35.000/" gives 35 from the third. When only two groups match, the answer
    // is none and the other forms are not tried.
    if (const QRegularExpressionMatch match = iso.match(trimmed); match.hasMatch()) {
        if (match.captured(3).isEmpty())
            return std::nullopt;
        return match.captured(3).toDouble();
    }
    const QStringList parts = trimmed.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // In the printed form the altitude is the third part between commas. It carries its side as
    // words, so "35 m Below Sea Level" gives -35.
    if (parts.size() == 3) {
        const std::optional<double> value = number(parts[2]);
        if (value && parts[2].contains(QLatin1String("Below"), Qt::CaseInsensitive))
            return -std::abs(*value);
        return value;
    }
    const QStringList words = trimmed.split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
    // Exactly three words and no comma: "48.8584 2.2945 35" gives 35. With two words there is only
    // a position, and the longitude must not pass for an altitude.
    if (parts.size() == 1 && words.size() == 3)
        return number(words[2]);
    return std::nullopt;
}

std::optional<Coordinate> quicktimeCoordinateIn(const PlaceTags& place, const TagName& name)
{
    const std::optional<QString> text = place.numeric(name);
    if (!text)
        return std::nullopt;
    const std::optional<Coordinate> coordinate = CoordinateParser::coordinate(*text);
    // A text that parses to an invalid coordinate counts as none, so the loops over the QuickTime
    // tags move on to the next one.
    return coordinate && coordinate->isValid() ? coordinate : std::nullopt;
}

std::optional<TextLocation> textLocation(const PlaceTags& place, const AddressTags& tags)
{
    auto part = [&](const TagName& name) -> std::optional<QString> {
        const QString value = place.current(name).value_or(QString()).trimmed();
        return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    };
    // Street name, street number and zip code have no tag in AddressTags, so these three are left
    // out of an address read from a file.
    const TextLocation address(part(tags.place), std::nullopt, std::nullopt, part(tags.city), part(tags.state),
                               std::nullopt, part(tags.countryName), part(tags.countryCode));
    // None rather than an empty address when all five tags are blank: location() falls back from
    // IPTC to XMP only on none.
    if (address == TextLocation())
        return std::nullopt;
    return address;
}

std::optional<QDateTime> utcDate(const std::optional<QString>& text)
{
    const std::optional<DateText> date = DateText::parse(text.value_or(QString()));
    return date ? DateTextZone::utcDateTime(*date) : std::nullopt;
}

// The file's preference moves QuickTime from last to first; EXIF comes before XMP either way. IPTC
// is not listed because it holds no position.
QList<Family> coordinateReadOrder(const PlaceTags& place)
{
    if (place.prefersQuicktime())
        return {Family::quicktime, Family::exif, Family::xmp};
    return {Family::exif, Family::xmp, Family::quicktime};
}

std::optional<Coordinate> coordinateOf(const PlaceTags& place, Family family)
{
    switch (family) {
    case Family::exif:
        return validCoordinate(signedValue(place, gps("GPSLatitude"), gps("GPSLatitudeRef"), QLatin1Char('S')),
                               signedValue(place, gps("GPSLongitude"), gps("GPSLongitudeRef"), QLatin1Char('W')));
    case Family::xmp:
        return validCoordinate(angle(place.numeric(xmpExif("GPSLatitude"))), angle(place.numeric(xmpExif("GPSLongitude"))));
    case Family::quicktime:
        for (const TagName& name : LocationTagNames::quicktimeLocationTagNames()) {
            if (const auto coordinate = quicktimeCoordinateIn(place, name))
                return coordinate;
        }
        break;
    case Family::iptc:
        break;
    }
    return std::nullopt;
}

std::optional<double> altitudeOf(const PlaceTags& place, Family family)
{
    switch (family) {
    case Family::exif:
        // Here the negative side is below sea level, so a reference of "1" or one starting with B
        // turns 12 into -12.
        return signedValue(place, gps("GPSAltitude"), gps("GPSAltitudeRef"), QLatin1Char('B'));
    case Family::xmp:
        return signedValue(place, xmpExif("GPSAltitude"), xmpExif("GPSAltitudeRef"), QLatin1Char('B'));
    case Family::quicktime:
        for (const TagName& name : LocationTagNames::quicktimeLocationTagNames()) {
            // Stops at the first tag with a valid coordinate, the same one coordinateOf() took,
            // even if that tag has no altitude. One from a later tag might belong to a different
            // position.
            if (quicktimeCoordinateIn(place, name))
                return quicktimeAltitude(place.numeric(name));
        }
        break;
    case Family::iptc:
        break;
    }
    return std::nullopt;
}

std::optional<QDateTime> exifGPSStamp(const PlaceTags& place)
{
    const std::optional<QString> date = place.current(gps("GPSDateStamp"));
    if (!date)
        return std::nullopt;
    QString text = date->trimmed();
    // Keeps the first eight characters of the time, so "12:30:45.50" adds "12:30:45" and the
    // fraction is dropped. A time stamp without a date stamp is not used at all.
    if (const auto time = place.current(gps("GPSTimeStamp")))
        text += QLatin1Char(' ') + time->trimmed().left(8);
    return utcDate(text);
}

std::optional<Location> location(const PlaceTags& place)
{
    std::optional<Coordinate> coordinate;
    std::optional<double> altitude;
    for (Family family : coordinateReadOrder(place)) {
        // The altitude comes from the family that gave the position and from no other, so both
        // describe one place. If that family lacks it, the location has none, even where another
        // family has one.
        if ((coordinate = coordinateOf(place, family))) {
            altitude = altitudeOf(place, family);
            break;
        }
    }
    if (!coordinate)
        return std::nullopt;
    // Direction does not depend on where the position came from: EXIF, then XMP, then the Keys
    // tag. A text without a number counts as missing and passes the search on.
    std::optional<double> direction = angle(place.numeric(gps("GPSImgDirection")));
    if (!direction)
        direction = angle(place.numeric(xmpExif("GPSImgDirection")));
    if (!direction)
        direction = angle(place.numeric(cameraDirection()));
    std::optional<QDateTime> date = exifGPSStamp(place);
    if (!date)
        date = utcDate(place.current(xmpExif("GPSDateTime")));
    // The address comes whole from one family and is not merged: an IPTC address with only a city
    // wins over a fuller one in XMP.
    const TextLocation address = textLocation(place, iptcAddress()).value_or(textLocation(place, xmpAddress()).value_or(TextLocation()));
    return Location(coordinate->latitude(), coordinate->longitude(), altitude, date, direction, address);
}

} // namespace halvex::locationfamilies
