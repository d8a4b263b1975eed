/*
 * Reads a file's GPS position and postal address out of its tags, and turns a coordinate, a
 * location, another file's tags or a geocoder's answer into staged tag edits. A write checks its
 * input, takes one PlaceTags snapshot, picks the families to touch, collects edits in a PlaceEdits
 * built on that snapshot, and hands them to the editor with stageInto(), whose result says whether
 * something changed. The small writers in the unnamed namespace each know one family's form of a
 * value and add to the PlaceEdits they are given; they never touch the editor. Altitude needs care
 * throughout, because it must not outlive the position it was measured at.
 */
#include "engine/halvex/places/TagEditorLocation.h"

#include "engine/halvex/dates/DateTextZone.h"
#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/places/CoordinateParser.h"
#include "engine/halvex/places/Country.h"
#include "engine/halvex/places/LocationFamilies.h"
#include "engine/halvex/places/PlaceEdits.h"
#include "engine/halvex/places/PlaceTags.h"
#include "engine/halvex/tags/LocationTagNames.h"
#include "engine/halvex/tags/StagedValues.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagFamilies.h"
#include "engine/halvex/tags/TagValueMarker.h"
#include "engine/ostrak/ETSettings.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace halvex {

namespace {

using ostrak::TagName;
using namespace locationfamilies;

// --- Writing

std::optional<Coordinate> coordinateIn(const TypedValue& value)
{
    // The later form wins: a location replaces the coordinate and a text replaces both, even when
    // CoordinateParser cannot read it and gives none. The validity test then covers all three
    // forms, so callers get a usable position or nothing.
    std::optional<Coordinate> coordinate = value.coordinate();
    if (const auto location = value.location())
        coordinate = location->coordinate();
    if (const auto text = value.text())
        coordinate = CoordinateParser::coordinate(*text);
    if (!coordinate || !coordinate->isValid())
        return std::nullopt;
    return coordinate;
}

QString degreesText(double value)
{
    // The same number of decimals as quicktimeDecimals, so that the families written from one
    // coordinate keep it equally fine.
    return StagedValues::decimalText(value, 8);
}

void writeExifCoordinate(PlaceEdits& edits, const Coordinate& coordinate)
{
    // ExifTool drops the sign of an EXIF latitude: the hemisphere goes in the reference tag.
    edits.stage(gps("GPSLatitude"), degreesText(std::abs(coordinate.latitude())));
    // The reference is staged with every magnitude, since an "S" left from the old place would
    // mirror a northern latitude. For -33.8568, 151.2153 the tags get 33.8568 with S and 151.2153
    // with E. Zero counts as north and east.
    edits.stage(gps("GPSLatitudeRef"), coordinate.latitude() < 0 ? QStringLiteral("S") : QStringLiteral("N"));
    edits.stage(gps("GPSLongitude"), degreesText(std::abs(coordinate.longitude())));
    edits.stage(gps("GPSLongitudeRef"), coordinate.longitude() < 0 ? QStringLiteral("W") : QStringLiteral("E"));
}

void writeXmpCoordinate(PlaceEdits& edits, const Coordinate& coordinate)
{
    // XMP keeps the sign in the value itself, so no reference tag is staged here.
    edits.stage(xmpExif("GPSLatitude"), degreesText(coordinate.latitude()));
    edits.stage(xmpExif("GPSLongitude"), degreesText(coordinate.longitude()));
}

// Decimals of a GPSCoordinates text the engine writes: a hundred-millionth of a degree (about a
// millimetre), as the other families and a copy between movies keep it.
constexpr int quicktimeDecimals = 8;
// How far a held GPSCoordinates text may lie from a position and still name it.
constexpr double quicktimeTolerance = 5e-9;

// "+12.34567891-000.00012346": sign, two or three degree digits, the decimals above. A value that
// rounds to zero is positive.
QString iso6709Part(double value, int degreeDigits)
{
    // Ten to the power of quicktimeDecimals: the two must change together, or the fraction is
    // padded to the wrong width.
    constexpr qint64 steps = 100000000;
    // Rounding the whole value before splitting it lets a carry reach the degrees: 9.999999999
    // becomes 1000000000 steps, then 10 and 00000000. Rounding the fraction alone could give a
    // fraction of a full degree.
    const qint64 rounded = std::llround(std::abs(value) * double(steps));
    // The sign is judged after rounding: -0.000000001 comes to 0 steps and is written with a plus,
    // while -0.00012346 comes to 12346 steps and keeps its minus.
    const bool negative = value < 0 && rounded != 0;
    return (negative ? QLatin1Char('-') : QLatin1Char('+'))
           + QStringLiteral("%1").arg(rounded / steps, degreeDigits, 10, QLatin1Char('0')) + QLatin1Char('.')
           + QStringLiteral("%1").arg(rounded % steps, quicktimeDecimals, 10, QLatin1Char('0'));
}

QString iso6709(const Coordinate& coordinate, std::optional<double> altitude)
{
    QString text = iso6709Part(coordinate.latitude(), 2) + iso6709Part(coordinate.longitude(), 3);
    // The altitude carries its own sign and three decimals, straight after the longitude: 35.5
    // adds "+35.500". A missing or non-finite altitude adds nothing, and the closing slash follows
    // the longitude directly.
    if (altitude && std::isfinite(*altitude))
        text += (*altitude < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(std::abs(*altitude), 'f', 3);
    return text + QLatin1Char('/');
}

// The blocks that get GPSCoordinates: the preferred ones and every one that holds it already.
QList<TagName> quicktimeTargets(const PlaceTags& held)
{
    QList<TagName> targets;
    for (const QString& block : ostrak::ETSettings::shared().quickTimeGroupsToWrite(QStringLiteral("GPSCoordinates")))
        targets << TagName(block, QStringLiteral("GPSCoordinates"));
    // A block outside the preferred ones joins only when it has a current value, so one whose
    // value is staged for deletion is not brought back. Updating the others keeps a reader of any
    // block from finding the old place. The contains() test avoids staging a block twice.
    for (const TagName& name : LocationTagNames::quicktimeLocationTagNames()) {
        if (!targets.contains(name) && held.current(name))
            targets << name;
    }
    return targets;
}

void stageQuicktime(PlaceEdits& edits, const TagName& name, const Coordinate& coordinate, std::optional<double> altitude)
{
    // The file's own text when it names the same place (to the precision written): no edit.
    if (const auto stored = edits.held().stored(name); stored && !edits.held().isFolder()) {
        // The comparison uses the stored value, edits aside, because the question is whether the
        // file itself already says this. If so, an earlier staged edit is dropped by restore() and
        // the file's text stays, even when it is spelled differently from what iso6709() would
        // write.
        const std::optional<Coordinate> held = CoordinateParser::coordinate(stored->numericText());
        const std::optional<double> heldAltitude = quicktimeAltitude(stored->numericText());
        const auto near = [](double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; };
        // The altitude must agree too, both in being there and in value: a text without one is
        // rewritten when an altitude is given. The presence test comes first so that both
        // optionals hold a number when they are dereferenced. 5e-4 is half a step of the three
        // decimals that iso6709() writes.
        if (held && near(held->latitude(), coordinate.latitude(), quicktimeTolerance)
            && near(held->longitude(), coordinate.longitude(), quicktimeTolerance)
            && heldAltitude.has_value() == altitude.has_value()
            && (!altitude || near(*heldAltitude, *altitude, 5e-4))) {
            edits.restore(name);
            return;
        }
    }
    edits.set(name, iso6709(coordinate, altitude));
}

// A value and its reference tag: the magnitude and the sign's reference, or both removed.
void stageSigned(PlaceEdits& edits, const TagName& value, const TagName& reference, std::optional<double> number,
                 const QString& positive, const QString& negative, int decimals)
{
    // The two tags go together: a reference without its value would attach itself to whatever
    // value is written next. On this path the reference texts and `decimals` are unused, which is
    // why writeCoordinate() can pass empty ones.
    if (!number || !std::isfinite(*number)) {
        edits.stage(value, std::nullopt);
        edits.stage(reference, std::nullopt);
        return;
    }
    edits.stage(value, StagedValues::decimalText(std::abs(*number), decimals));
    // An altitude of -12.5 is staged as 12.5 with the negative reference; zero takes the positive
    // one.
    edits.stage(reference, *number < 0 ? negative : positive);
}

// The held position is the given one, to the precision a GPSCoordinates value keeps.
bool isSameSpot(const std::optional<Coordinate>& held, const Coordinate& coordinate)
{
    // No held position is never the same spot, so callers treat it as a move. 5e-6 degrees is
    // about half a metre of latitude, a thousand times wider than quicktimeTolerance: a position
    // can be rewritten for its finer digits and still keep its altitude.
    return held && std::abs(held->latitude() - coordinate.latitude()) <= 5e-6
           && std::abs(held->longitude() - coordinate.longitude()) <= 5e-6;
}

// `altitude` given: written (none removes it); not given: a block that already names this
// position keeps its altitude, and one that named another place loses it (an altitude belongs to
// its place).
void writeQuicktimeCoordinate(PlaceEdits& edits, const Coordinate& coordinate,
                              const std::optional<std::optional<double>>& altitude = std::nullopt)
{
    const PlaceTags& held = edits.held();
    // Each block is judged by its own held position, since blocks may disagree: one that names
    // this spot keeps its altitude while its neighbour loses one. The outer optional says whether
    // the caller decides the altitude at all; an empty inner one is still a decision, and removes
    // it.
    for (const TagName& name : quicktimeTargets(held)) {
        std::optional<double> kept;
        if (altitude)
            kept = *altitude;
        else if (isSameSpot(quicktimeCoordinateIn(held, name), coordinate))
            kept = quicktimeAltitude(held.numeric(name));
        stageQuicktime(edits, name, coordinate, kept);
    }
}

// The position alone. The family's altitude stays while the position names the same spot; a
// position that moves takes the old place's altitude away with it.
void writeCoordinate(PlaceEdits& edits, Family family, const Coordinate& coordinate)
{
    switch (family) {
    case Family::exif:
    case Family::xmp: {
        // A family without a readable position counts as moved, so an altitude standing there
        // alone is removed rather than joined to a position it was not measured at.
        const bool moved = !isSameSpot(coordinateOf(edits.held(), family), coordinate);
        if (family == Family::exif)
            writeExifCoordinate(edits, coordinate);
        else
            writeXmpCoordinate(edits, coordinate);
        if (moved) {
            const TagName altitude = family == Family::exif ? gps("GPSAltitude") : xmpExif("GPSAltitude");
            const TagName reference = family == Family::exif ? gps("GPSAltitudeRef") : xmpExif("GPSAltitudeRef");
            // Only the removal is staged here. A caller with an altitude of its own must call
            // writeGPSDetails() after this function, as setLocation() does, or the new altitude
            // would be taken away again.
            stageSigned(edits, altitude, reference, std::nullopt, QString(), QString(), 0);
        }
        return;
    }
    // QuickTime has no altitude tag to clear here: the altitude is part of the coordinate text, so
    // writeQuicktimeCoordinate() settles both at once.
    case Family::quicktime:
        writeQuicktimeCoordinate(edits, coordinate);
        return;
    // IPTC gets addresses only; there is no position to write.
    case Family::iptc:
        break;
    }
}

std::optional<double> normalizedDirection(std::optional<double> direction)
{
    if (!direction || !std::isfinite(*direction))
        return std::nullopt;
    // std::fmod() keeps the sign of its first argument, hence the correction below: 450 gives 90,
    // 360 gives 0, and -90 stays -90 until 360 is added to make 270.
    double degrees = std::fmod(*direction, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

void writeGPSDetails(PlaceEdits& edits, Family family, const Location& location)
{
    const std::optional<double> direction = normalizedDirection(location.direction());
    // The stamps are in UTC, and the conversion can change the day: 01:30 at two hours ahead of
    // UTC becomes 23:30 of the day before. Date and time must therefore both come from the
    // converted value.
    const std::optional<QDateTime> date = location.date() && location.date()->isValid()
                                              ? std::optional<QDateTime>(location.date()->toUTC())
                                              : std::nullopt;
    const QString above = QStringLiteral("0");
    const QString below = QStringLiteral("1");
    const QString trueNorth = QStringLiteral("T");
    switch (family) {
    case Family::exif:
        stageSigned(edits, gps("GPSAltitude"), gps("GPSAltitudeRef"), location.altitude(), above, below, 3);
        // Both references are true north because a normalized direction is never negative;
        // stageSigned() is used here for removing value and reference together.
        stageSigned(edits, gps("GPSImgDirection"), gps("GPSImgDirectionRef"), direction, trueNorth, trueNorth, 2);
        // Unlike altitude and direction, a missing or invalid date stages nothing, so the file's
        // own stamps stay.
        if (date) {
            edits.stage(gps("GPSDateStamp"), date->toString(QStringLiteral("yyyy:MM:dd")));
            edits.stage(gps("GPSTimeStamp"), date->toString(QStringLiteral("HH:mm:ss")));
        }
        break;
    case Family::xmp:
        stageSigned(edits, xmpExif("GPSAltitude"), xmpExif("GPSAltitudeRef"), location.altitude(), above, below, 3);
        stageSigned(edits, xmpExif("GPSImgDirection"), xmpExif("GPSImgDirectionRef"), direction, trueNorth, trueNorth, 2);
        if (date)
            edits.stage(xmpExif("GPSDateTime"), date->toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) + QLatin1Char('Z'));
        break;
    // The altitude is not handled here, since it was already written inside the coordinate text.
    case Family::quicktime:
        // QuickTime keeps the direction the camera faced beside the position, in the Keys block.
        edits.stage(cameraDirection(), direction ? std::optional<QString>(StagedValues::decimalText(*direction, 2)) : std::nullopt);
        break;
    case Family::iptc:
        break;
    }
}

QString blankless(const std::optional<QString>& text)
{
    // An absent part and one of nothing but blanks both come out empty, so callers need only
    // isEmpty(). Runs of blanks inside the text shrink to one space.
    return text ? text->simplified() : QString();
}

// The place as one text: its name, or its street ("12 Rue de Rivoli") without one.
QString placeText(const TextLocation& address)
{
    const QString name = blankless(address.placeName());
    if (!name.isEmpty())
        return name;
    // The second simplified() removes the space that join() leaves when the number or the street
    // is missing: an empty number with "Rue de Rivoli" gives "Rue de Rivoli", and neither gives an
    // empty text.
    return QStringList{blankless(address.streetNumber()), blankless(address.streetName())}.join(QLatin1Char(' ')).simplified();
}

// IPTC takes the three-letter code; XMP takes it as well.
QString countryCodeText(const TextLocation& address)
{
    // A code that Country does not know is passed on as given; writeAddress() decides whether the
    // family can take it.
    const QString code = blankless(address.countryCode());
    if (const auto country = Country::fromCode(code))
        return country->alpha3();
    return code;
}

// IPTC records have a length in bytes: the longest start of the text that fits, whole characters only.
QString fittedToIPTC(const TagName& name, const QString& text)
{
    // A tag without a count has no limit, and a text that fits is returned untouched, without the
    // trimming at the end.
    const std::optional<int> limit = TagEditor::tagItem(name).count();
    if (!limit || text.toUtf8().size() <= *limit)
        return text;
    QString fitted;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one step, since half of it is not a character and has no
        // UTF-8 form. The limit counts bytes, not characters: with a limit of 3, "éé" is cut to
        // "é", because the second letter would bring it to 4 bytes.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = fitted + text.mid(i, length);
        if (next.toUtf8().size() > *limit)
            break;
        fitted = next;
        i += length;
    }
    // The cut may fall just after a space, which would otherwise stay at the end of the value.
    return fitted.trimmed();
}

// Writes the address parts; with `onlyMissing`, only into tags that have no value, and never
// removes one.
void writeAddress(PlaceEdits& edits, Family family, const TextLocation& address, bool onlyMissing)
{
    const bool iptc = family == Family::iptc;
    const AddressTags& tags = iptc ? iptcAddress() : xmpAddress();
    QString code = countryCodeText(address);
    // A code IPTC cannot hold is left out rather than cut into another one.
    if (iptc && code.size() > 3)
        code.clear();
    const QList<std::pair<TagName, QString>> parts{
        {tags.place, placeText(address)},
        {tags.city, blankless(address.city())},
        {tags.state, blankless(address.state())},
        {tags.countryName, blankless(address.countryName())},
        {tags.countryCode, code},
    };
    for (const auto& [name, text] : parts) {
        // A tag holding only blanks counts as missing and is filled. An empty text is skipped,
        // because further down it would stage a removal.
        if (onlyMissing && (text.isEmpty() || !edits.held().current(name).value_or(QString()).trimmed().isEmpty()))
            continue;
        const QString value = iptc ? fittedToIPTC(name, text) : text;
        // In a full write an empty part removes its tag, so that the old place's city cannot stand
        // beside the new place's country. This includes an IPTC country code cleared above for its
        // length.
        edits.stage(name, value.isEmpty() ? std::nullopt : std::optional<QString>(value));
    }
}

AutocompleteResult outcome(bool changed)
{
    return changed ? AutocompleteResult::completed : AutocompleteResult::unchanged;
}

// Each public edit below reads the file's place once (PlaceTags), decides its edits from it and
// stages them at once, as one edition, so that every tag it writes is reported by a single
// history flush.

AutocompleteResult addressFrom(TagEditor& editor, const PlaceTags& held, const std::optional<Coordinate>& coordinate,
                               const std::shared_ptr<Geocoder>& geocoder)
{
    // A file with nothing to start from needs no geocoder.
    if (!coordinate)
        return AutocompleteResult::nothingToComplete;
    if (!geocoder)
        return AutocompleteResult::noGeocoder;
    const std::optional<Location> place = geocoder->reverseGeocode(*coordinate);
    // A place whose address is wholly empty is reported as not found; otherwise it would come out
    // as unchanged, as if the file were already complete.
    if (!place || place->textLocation() == TextLocation())
        return AutocompleteResult::notFound;
    PlaceEdits edits(held);
    // The second argument of families() chooses the address families; false, as in
    // coordinateFrom(), chooses those that take a position.
    for (Family family : families(held, true))
        writeAddress(edits, family, place->textLocation(), true);
    return outcome(edits.stageInto(editor));
}

AutocompleteResult coordinateFrom(TagEditor& editor, const PlaceTags& held, const std::optional<TextLocation>& address,
                                  const std::shared_ptr<Geocoder>& geocoder)
{
    // A file with nothing to start from needs no geocoder.
    if (!address)
        return AutocompleteResult::nothingToComplete;
    if (!geocoder)
        return AutocompleteResult::noGeocoder;
    const std::optional<Location> place = geocoder->geocode(*address);
    if (!place || !place->coordinate().isValid())
        return AutocompleteResult::notFound;
    PlaceEdits edits(held);
    // Families that have a position keep it, even when it differs from the geocoder's. The rest go
    // through writeCoordinate(), which sees no held position and so also clears a stray EXIF or
    // XMP altitude.
    for (Family family : families(held, false)) {
        if (!coordinateOf(held, family))
            writeCoordinate(edits, family, place->coordinate());
    }
    return outcome(edits.stageInto(editor));
}

} // namespace

// --- Reads

std::optional<Coordinate> gpsCoordinate(const TagEditor& editor)
{
    const PlaceTags held = PlaceTags::read(editor);
    // The first family with a position answers alone; a latitude from one family is never paired
    // with a longitude from another.
    for (Family family : coordinateReadOrder(held)) {
        if (const auto coordinate = coordinateOf(held, family))
            return coordinate;
    }
    return std::nullopt;
}

std::optional<Coordinate> exifGPSCoordinate(const TagEditor& editor)
{
    return coordinateOf(PlaceTags::read(editor), Family::exif);
}

std::optional<double> exifGPSLatitude(const TagEditor& editor)
{
    // Only the latitude and its reference are asked for, so the longitude has no bearing on the
    // result. "S" is the reference that makes the value negative, the reverse of what
    // writeExifCoordinate() stages.
    return signedValue(PlaceTags::read(editor), gps("GPSLatitude"), gps("GPSLatitudeRef"), QLatin1Char('S'));
}

std::optional<double> exifGPSLongitude(const TagEditor& editor)
{
    return signedValue(PlaceTags::read(editor), gps("GPSLongitude"), gps("GPSLongitudeRef"), QLatin1Char('W'));
}

std::optional<Coordinate> xmpGPSCoordinate(const TagEditor& editor)
{
    return coordinateOf(PlaceTags::read(editor), Family::xmp);
}

std::optional<double> xmpGPSLatitude(const TagEditor& editor)
{
    // One signed tag is the whole answer, so it is read directly, without a PlaceTags snapshot and
    // without a reference.
    return angle(StagedValues::numericValue(editor, xmpExif("GPSLatitude")));
}

std::optional<double> xmpGPSLongitude(const TagEditor& editor)
{
    return angle(StagedValues::numericValue(editor, xmpExif("GPSLongitude")));
}

std::optional<Coordinate> quicktimeGPSCoordinate(const TagEditor& editor)
{
    return coordinateOf(PlaceTags::read(editor), Family::quicktime);
}

std::optional<TextLocation> iptcTextLocation(const TagEditor& editor)
{
    return textLocation(PlaceTags::read(editor), iptcAddress());
}

std::optional<TextLocation> xmpTextLocation(const TagEditor& editor)
{
    return textLocation(PlaceTags::read(editor), xmpAddress());
}

std::optional<QDateTime> exifGPSStamp(const TagEditor& editor)
{
    // Calls the overload that takes a PlaceTags, not this function again.
    return exifGPSStamp(PlaceTags::read(editor));
}

std::optional<Location> location(const TagEditor& editor)
{
    return location(PlaceTags::read(editor));
}

// --- Writes

bool setGPSCoordinate(TagEditor& editor, const TypedValue& value)
{
    // Checked before the file's place is read, so an unusable value returns false with nothing
    // staged.
    const std::optional<Coordinate> coordinate = coordinateIn(value);
    if (!coordinate)
        return false;
    const PlaceTags held = PlaceTags::read(editor);
    PlaceEdits edits(held);
    for (Family family : families(held, false))
        writeCoordinate(edits, family, *coordinate);
    return edits.stageInto(editor);
}

namespace {

// The position into one family, when the file's type can hold it.
bool setFamilyCoordinate(TagEditor& editor, const TypedValue& value, Family family)
{
    const std::optional<Coordinate> coordinate = coordinateIn(value);
    if (!coordinate)
        return false;
    const PlaceTags held = PlaceTags::read(editor);
    // Here the caller names the family and families() is not consulted: the others keep their
    // position, even if it now differs from this one.
    if (!canHold(held, family))
        return false;
    PlaceEdits edits(held);
    writeCoordinate(edits, family, *coordinate);
    return edits.stageInto(editor);
}

} // namespace

bool setExifGPSCoordinate(TagEditor& editor, const TypedValue& value)
{
    return setFamilyCoordinate(editor, value, Family::exif);
}

bool setXmpGPSCoordinate(TagEditor& editor, const TypedValue& value)
{
    return setFamilyCoordinate(editor, value, Family::xmp);
}

bool setQuicktimeGPSCoordinate(TagEditor& editor, const TypedValue& value)
{
    return setFamilyCoordinate(editor, value, Family::quicktime);
}

bool setLocation(TagEditor& editor, const TypedValue& value)
{
    const std::optional<Location> location = value.location();
    if (!location)
        return setGPSCoordinate(editor, value);
    const Coordinate coordinate = location->coordinate();
    // The position is required: a location with a good address but an invalid position writes
    // neither.
    if (!coordinate.isValid())
        return false;
    const PlaceTags held = PlaceTags::read(editor);
    PlaceEdits edits(held);
    for (Family family : families(held, false)) {
        // QuickTime needs the altitude together with the coordinate, as both share one text. For
        // the other families writeCoordinate() may stage the altitude's removal, so
        // writeGPSDetails() has to follow it and put the location's own in place.
        if (family == Family::quicktime)
            writeQuicktimeCoordinate(edits, coordinate, location->altitude());
        else
            writeCoordinate(edits, family, coordinate);
        writeGPSDetails(edits, family, *location);
    }
    for (Family family : families(held, true))
        writeAddress(edits, family, location->textLocation(), false);
    return edits.stageInto(editor);
}

bool setLocationTags(TagEditor& editor, const LocationTagTexts& values)
{
    // The place the values describe, read as from a file that holds them alone.
    TagStorage given;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // Markers are instructions for an edit, not values, so they say nothing about the place
        // and are left out of it. Of a copied list the first item is used; with no list or an
        // empty one, value(0) gives an empty string.
        if (it.value() && !tagValueMarker(it.value()))
            given.setValue(it.key(), TagValue(TagEditorList::copiedItems(it.value()).value_or(QStringList()).value(0)));
    }
    // Wrapping the values in an editor of their own lets location() and textLocation() read them
    // by the same rules as a file, signs and references included. The snapshot holds its values
    // itself, so it outlives the temporary editor.
    const PlaceTags source = PlaceTags::read(TagEditor(given));
    const std::optional<Location> place = location(source);
    std::optional<TextLocation> address = textLocation(source, iptcAddress());
    if (!address)
        address = textLocation(source, xmpAddress());
    // The file's own place, read once: every decision below is taken from it.
    const PlaceTags held = PlaceTags::read(editor, true);

    // The families that take the values as they are, and those that get the place written anew:
    // the ones the file takes, or holds a place in, that the values leave out.
    QList<Family> copiedPositions;
    for (Family family : {Family::exif, Family::xmp, Family::quicktime}) {
        // The values must form a position in this family, not merely hold one of its tags: a lone
        // latitude does not make the family a copied one, and it is then written anew if a place
        // was found elsewhere.
        if (coordinateOf(source, family) && canHold(held, family))
            copiedPositions << family;
    }
    QList<Family> copiedAddresses;
    for (Family family : {Family::iptc, Family::xmp}) {
        if (holdsAddress(source, family) && canHold(held, family))
            copiedAddresses << family;
    }
    QList<Family> writtenPositions;
    if (place) {
        // With a photo's EXIF position and a movie that cannot hold EXIF, nothing is copied,
        // QuickTime lands in this list, and the position reaches the movie's blocks through
        // writeQuicktimeCoordinate().
        for (Family family : families(held, false)) {
            if (!copiedPositions.contains(family))
                writtenPositions << family;
        }
    }
    QList<Family> writtenAddresses;
    if (address) {
        for (Family family : families(held, true)) {
            if (!copiedAddresses.contains(family))
                writtenAddresses << family;
        }
    }
    // XMP holds both a position and an address, so the family alone cannot tell which of the two
    // lists governs a tag; membership here does.
    const QList<TagName> addressNames = LocationTagNames::iptcLocationTagNames()
                                        + QList<TagName>{xmpAddress().place, xmpAddress().city, xmpAddress().state,
                                                         xmpAddress().countryName, xmpAddress().countryCode};

    PlaceEdits edits(held);
    for (Family family : std::as_const(writtenPositions)) {
        if (family == Family::quicktime)
            writeQuicktimeCoordinate(edits, place->coordinate(), place->altitude());
        else
            writeCoordinate(edits, family, place->coordinate());
        writeGPSDetails(edits, family, *place);
    }
    for (Family family : std::as_const(writtenAddresses))
        writeAddress(edits, family, *address, false);

    QList<TagName> names = values.keys();
    // QHash gives its keys in no fixed order; sorting makes the edits be collected in the same
    // order each time.
    std::sort(names.begin(), names.end());
    for (const TagName& name : std::as_const(names)) {
        const std::optional<Family> family = TagFamilies::familyOf(name);
        if (!family || !held.canHold(name))
            continue;
        const bool isAddress = addressNames.contains(name);
        // A family written anew is already complete, and single tags from the values would spoil
        // it. If the values hold an XMP address and the IPTC city as none, the city has just been
        // written from the XMP one, and the none must not delete it.
        if ((isAddress ? writtenAddresses : writtenPositions).contains(*family))
            continue;
        const std::optional<QString> value = values.value(name);
        // Blank text is treated as none. With an address but no position in the values, only
        // address tags may be removed: a latitude given as none then leaves the file's latitude
        // alone.
        if (!value || value->trimmed().isEmpty()) {
            // Only a new place takes the old one's tags away.
            if (place || (isAddress && address))
                edits.set(name, std::nullopt);
            continue;
        }
        // A marker has to be staged whole to keep its meaning; anything else is reduced to its
        // first item, as when the place was read from the values above.
        if (tagValueMarker(value))
            edits.set(name, value);
        else
            edits.set(name, TagEditorList::copiedItems(value).value_or(QStringList()).value(0));
    }
    return edits.stageInto(editor);
}

// --- File filter

bool oneOrMoreExifLocationTagsAreEdited(const TagEditor& editor)
{
    const QList<TagName>& names = LocationTagNames::gpsTagNames();
    // Asks the editor for its edits alone, so the file's place is not read; the first edited tag
    // settles it.
    return std::any_of(names.begin(), names.end(), [&](const TagName& name) { return editor.isEdited(name); });
}

bool hasOneOrMoreExifLocationValues(const TagEditor& editor)
{
    return hasAnyValue(PlaceTags::read(editor), LocationTagNames::gpsTagNames());
}

// --- Autocompletion

AutocompleteResult autocompleteUsingEXIFCoordinate(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    const PlaceTags held = PlaceTags::read(editor);
    // The same snapshot supplies the starting position and the check for missing address parts, so
    // both see the same state of the file.
    return addressFrom(editor, held, coordinateOf(held, Family::exif), geocoder);
}

AutocompleteResult autocompleteUsingXMPCoordinate(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    const PlaceTags held = PlaceTags::read(editor);
    return addressFrom(editor, held, coordinateOf(held, Family::xmp), geocoder);
}

AutocompleteResult autocompleteUsingQuickTimeCoordinate(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    const PlaceTags held = PlaceTags::read(editor);
    return addressFrom(editor, held, coordinateOf(held, Family::quicktime), geocoder);
}

AutocompleteResult autocompleteUsingIPTCAddress(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    const PlaceTags held = PlaceTags::read(editor);
    // An address in one family can supply the position for all the families the file takes, not
    // just the one it was read from.
    return coordinateFrom(editor, held, textLocation(held, iptcAddress()), geocoder);
}

AutocompleteResult autocompleteUsingXMPAddress(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    const PlaceTags held = PlaceTags::read(editor);
    return coordinateFrom(editor, held, textLocation(held, xmpAddress()), geocoder);
}

std::optional<TaskMessage> autocompleteMessage(const TagEditor& editor, AutocompleteResult result)
{
    const QString path = editor.source().url().toLocalFile();
    switch (result) {
    case AutocompleteResult::noGeocoder:
        return TaskMessage::warning(path, QStringLiteral("AutocompleteNoGeocoderWarning"), {editor.fileName()});
    case AutocompleteResult::notFound:
        return TaskMessage::warning(path, QStringLiteral("AutocompleteNotFoundWarning"), {editor.fileName()});
    // The silent results are listed instead of using a default, so that the compiler can warn when
    // a new result is added and not handled here.
    case AutocompleteResult::completed:
    case AutocompleteResult::unchanged:
    case AutocompleteResult::nothingToComplete:
        break;
    }
    return std::nullopt;
}

} // namespace halvex
