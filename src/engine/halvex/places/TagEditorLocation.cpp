#include "engine/halvex/places/TagEditorLocation.h"

#include "engine/halvex/dates/DateTextZone.h"
#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/places/CoordinateParser.h"
#include "engine/halvex/places/Country.h"
#include "engine/halvex/places/LocationFamilies.h"
#include "engine/halvex/tags/EditionManager.h"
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
    return StagedValues::decimalText(value, 8);
}

bool writeExifCoordinate(TagEditor& editor, const Coordinate& coordinate)
{
    // ExifTool drops the sign of an EXIF latitude: the hemisphere goes in the reference tag.
    bool changed = StagedValues::stage(editor, gps("GPSLatitude"), degreesText(std::abs(coordinate.latitude())));
    changed = StagedValues::stage(editor, gps("GPSLatitudeRef"), coordinate.latitude() < 0 ? QStringLiteral("S") : QStringLiteral("N")) || changed;
    changed = StagedValues::stage(editor, gps("GPSLongitude"), degreesText(std::abs(coordinate.longitude()))) || changed;
    changed = StagedValues::stage(editor, gps("GPSLongitudeRef"), coordinate.longitude() < 0 ? QStringLiteral("W") : QStringLiteral("E")) || changed;
    return changed;
}

bool writeXmpCoordinate(TagEditor& editor, const Coordinate& coordinate)
{
    bool changed = StagedValues::stage(editor, xmpExif("GPSLatitude"), degreesText(coordinate.latitude()));
    changed = StagedValues::stage(editor, xmpExif("GPSLongitude"), degreesText(coordinate.longitude())) || changed;
    return changed;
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
    constexpr qint64 steps = 100000000;
    const qint64 rounded = std::llround(std::abs(value) * double(steps));
    const bool negative = value < 0 && rounded != 0;
    return (negative ? QLatin1Char('-') : QLatin1Char('+'))
           + QStringLiteral("%1").arg(rounded / steps, degreeDigits, 10, QLatin1Char('0')) + QLatin1Char('.')
           + QStringLiteral("%1").arg(rounded % steps, quicktimeDecimals, 10, QLatin1Char('0'));
}

QString iso6709(const Coordinate& coordinate, std::optional<double> altitude)
{
    QString text = iso6709Part(coordinate.latitude(), 2) + iso6709Part(coordinate.longitude(), 3);
    if (altitude && std::isfinite(*altitude))
        text += (*altitude < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QString::number(std::abs(*altitude), 'f', 3);
    return text + QLatin1Char('/');
}

// The blocks that get GPSCoordinates: the preferred ones and every one that holds it already.
QList<TagName> quicktimeTargets(const TagEditor& editor)
{
    QList<TagName> targets;
    for (const QString& block : ostrak::ETSettings::shared().quickTimeGroupsToWrite(QStringLiteral("GPSCoordinates")))
        targets << TagName(block, QStringLiteral("GPSCoordinates"));
    for (const TagName& name : LocationTagNames::quicktimeLocationTagNames()) {
        if (!targets.contains(name) && editor.currentValue(name))
            targets << name;
    }
    return targets;
}

bool stageQuicktime(TagEditor& editor, const TagName& name, const Coordinate& coordinate, std::optional<double> altitude)
{
    // The file's own text when it names the same place (to the precision written): no edit.
    if (const auto stored = editor.originalValue(name); stored && !editor.isFolder()) {
        const std::optional<Coordinate> held = CoordinateParser::coordinate(stored->numericText());
        const std::optional<double> heldAltitude = quicktimeAltitude(stored->numericText());
        const auto near = [](double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; };
        if (held && near(held->latitude(), coordinate.latitude(), quicktimeTolerance)
            && near(held->longitude(), coordinate.longitude(), quicktimeTolerance)
            && heldAltitude.has_value() == altitude.has_value()
            && (!altitude || near(*heldAltitude, *altitude, 5e-4)))
            return editor.restoreValue(name);
    }
    return editor.setValue(iso6709(coordinate, altitude), name);
}

// A value and its reference tag: the magnitude and the sign's reference, or both removed.
bool stageSigned(TagEditor& editor, const TagName& value, const TagName& reference, std::optional<double> number,
                 const QString& positive, const QString& negative, int decimals)
{
    if (!number || !std::isfinite(*number)) {
        bool changed = StagedValues::stage(editor, value, std::nullopt);
        return StagedValues::stage(editor, reference, std::nullopt) || changed;
    }
    bool changed = StagedValues::stage(editor, value, StagedValues::decimalText(std::abs(*number), decimals));
    return StagedValues::stage(editor, reference, *number < 0 ? negative : positive) || changed;
}

// The held position is the given one, to the precision a GPSCoordinates value keeps.
bool isSameSpot(const std::optional<Coordinate>& held, const Coordinate& coordinate)
{
    return held && std::abs(held->latitude() - coordinate.latitude()) <= 5e-6
           && std::abs(held->longitude() - coordinate.longitude()) <= 5e-6;
}

// `altitude` given: written (none removes it); not given: a block that already names this
// position keeps its altitude, and one that named another place loses it (an altitude belongs to
// its place).
bool writeQuicktimeCoordinate(TagEditor& editor, const Coordinate& coordinate,
                              const std::optional<std::optional<double>>& altitude = std::nullopt)
{
    bool changed = false;
    for (const TagName& name : quicktimeTargets(editor)) {
        std::optional<double> kept;
        if (altitude)
            kept = *altitude;
        else if (isSameSpot(quicktimeCoordinateIn(editor, name), coordinate))
            kept = quicktimeAltitude(StagedValues::numericValue(editor, name));
        changed = stageQuicktime(editor, name, coordinate, kept) || changed;
    }
    return changed;
}

// The position alone. The family's altitude stays while the position names the same spot; a
// position that moves takes the old place's altitude away with it.
bool writeCoordinate(TagEditor& editor, Family family, const Coordinate& coordinate)
{
    switch (family) {
    case Family::exif:
    case Family::xmp: {
        const bool moved = !isSameSpot(coordinateOf(editor, family), coordinate);
        bool changed = family == Family::exif ? writeExifCoordinate(editor, coordinate) : writeXmpCoordinate(editor, coordinate);
        if (moved) {
            const TagName altitude = family == Family::exif ? gps("GPSAltitude") : xmpExif("GPSAltitude");
            const TagName reference = family == Family::exif ? gps("GPSAltitudeRef") : xmpExif("GPSAltitudeRef");
            changed = stageSigned(editor, altitude, reference, std::nullopt, QString(), QString(), 0) || changed;
        }
        return changed;
    }
    case Family::quicktime:
        return writeQuicktimeCoordinate(editor, coordinate);
    case Family::iptc:
        break;
    }
    return false;
}

const TagName& cameraDirection()
{
    static const TagName name(QStringLiteral("Keys"), QStringLiteral("CameraDirection"));
    return name;
}

std::optional<double> normalizedDirection(std::optional<double> direction)
{
    if (!direction || !std::isfinite(*direction))
        return std::nullopt;
    double degrees = std::fmod(*direction, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

bool writeGPSDetails(TagEditor& editor, Family family, const Location& location)
{
    const std::optional<double> direction = normalizedDirection(location.direction());
    const std::optional<QDateTime> date = location.date() && location.date()->isValid()
                                              ? std::optional<QDateTime>(location.date()->toUTC())
                                              : std::nullopt;
    const QString above = QStringLiteral("0");
    const QString below = QStringLiteral("1");
    const QString trueNorth = QStringLiteral("T");
    bool changed = false;
    switch (family) {
    case Family::exif:
        changed = stageSigned(editor, gps("GPSAltitude"), gps("GPSAltitudeRef"), location.altitude(), above, below, 3);
        changed = stageSigned(editor, gps("GPSImgDirection"), gps("GPSImgDirectionRef"), direction, trueNorth, trueNorth, 2) || changed;
        if (date) {
            changed = StagedValues::stage(editor, gps("GPSDateStamp"), date->toString(QStringLiteral("yyyy:MM:dd"))) || changed;
            changed = StagedValues::stage(editor, gps("GPSTimeStamp"), date->toString(QStringLiteral("HH:mm:ss"))) || changed;
        }
        break;
    case Family::xmp:
        changed = stageSigned(editor, xmpExif("GPSAltitude"), xmpExif("GPSAltitudeRef"), location.altitude(), above, below, 3);
        changed = stageSigned(editor, xmpExif("GPSImgDirection"), xmpExif("GPSImgDirectionRef"), direction, trueNorth, trueNorth, 2) || changed;
        if (date)
            changed = StagedValues::stage(editor, xmpExif("GPSDateTime"), date->toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) + QLatin1Char('Z')) || changed;
        break;
    case Family::quicktime:
        // QuickTime keeps the direction the camera faced beside the position, in the Keys block.
        changed = StagedValues::stage(editor, cameraDirection(),
                                      direction ? std::optional<QString>(StagedValues::decimalText(*direction, 2)) : std::nullopt);
        break;
    case Family::iptc:
        break;
    }
    return changed;
}

QString blankless(const std::optional<QString>& text)
{
    return text ? text->simplified() : QString();
}

// The place as one text: its name, or its street ("12 Rue de Rivoli") without one.
QString placeText(const TextLocation& address)
{
    const QString name = blankless(address.placeName());
    if (!name.isEmpty())
        return name;
    return QStringList{blankless(address.streetNumber()), blankless(address.streetName())}.join(QLatin1Char(' ')).simplified();
}

// IPTC takes the three-letter code; XMP takes it as well.
QString countryCodeText(const TextLocation& address)
{
    const QString code = blankless(address.countryCode());
    if (const auto country = Country::fromCode(code))
        return country->alpha3();
    return code;
}

// IPTC records have a length in bytes: the longest start of the text that fits, whole characters only.
QString fittedToIPTC(const TagName& name, const QString& text)
{
    const std::optional<int> limit = TagEditor::tagItem(name).count();
    if (!limit || text.toUtf8().size() <= *limit)
        return text;
    QString fitted;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString next = fitted + text.mid(i, length);
        if (next.toUtf8().size() > *limit)
            break;
        fitted = next;
        i += length;
    }
    return fitted.trimmed();
}

// Writes the address parts; with `onlyMissing`, only into tags that have no value, and never
// removes one.
bool writeAddress(TagEditor& editor, Family family, const TextLocation& address, bool onlyMissing)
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
    bool changed = false;
    for (const auto& [name, text] : parts) {
        if (onlyMissing && (text.isEmpty() || !editor.currentValue(name).value_or(QString()).trimmed().isEmpty()))
            continue;
        const QString value = iptc ? fittedToIPTC(name, text) : text;
        changed = StagedValues::stage(editor, name, value.isEmpty() ? std::nullopt : std::optional<QString>(value)) || changed;
    }
    return changed;
}

bool anyEdited(const TagEditor& editor, const QList<TagName>& names)
{
    return std::any_of(names.begin(), names.end(), [&](const TagName& name) { return editor.isEdited(name); });
}

AutocompleteResult outcome(bool changed)
{
    return changed ? AutocompleteResult::completed : AutocompleteResult::unchanged;
}

// Each public edit below opens one edition (EditionManager::Scope), so that every tag it writes
// is reported by a single history flush.

AutocompleteResult addressFrom(TagEditor& editor, const std::optional<Coordinate>& coordinate,
                               const std::shared_ptr<Geocoder>& geocoder)
{
    const EditionManager::Scope oneEdition;
    // A file with nothing to start from needs no geocoder.
    if (!coordinate)
        return AutocompleteResult::nothingToComplete;
    if (!geocoder)
        return AutocompleteResult::noGeocoder;
    const std::optional<Location> place = geocoder->reverseGeocode(*coordinate);
    if (!place || place->textLocation() == TextLocation())
        return AutocompleteResult::notFound;
    bool changed = false;
    for (Family family : families(editor, true))
        changed = writeAddress(editor, family, place->textLocation(), true) || changed;
    return outcome(changed);
}

AutocompleteResult coordinateFrom(TagEditor& editor, const std::optional<TextLocation>& address,
                                  const std::shared_ptr<Geocoder>& geocoder)
{
    const EditionManager::Scope oneEdition;
    // A file with nothing to start from needs no geocoder.
    if (!address)
        return AutocompleteResult::nothingToComplete;
    if (!geocoder)
        return AutocompleteResult::noGeocoder;
    const std::optional<Location> place = geocoder->geocode(*address);
    if (!place || !place->coordinate().isValid())
        return AutocompleteResult::notFound;
    bool changed = false;
    for (Family family : families(editor, false)) {
        if (!coordinateOf(editor, family))
            changed = writeCoordinate(editor, family, place->coordinate()) || changed;
    }
    return outcome(changed);
}

} // namespace

// --- Reads

std::optional<Coordinate> gpsCoordinate(const TagEditor& editor)
{
    for (Family family : coordinateReadOrder(editor)) {
        if (const auto coordinate = coordinateOf(editor, family))
            return coordinate;
    }
    return std::nullopt;
}

std::optional<Coordinate> exifGPSCoordinate(const TagEditor& editor)
{
    return validCoordinate(exifGPSLatitude(editor), exifGPSLongitude(editor));
}

std::optional<double> exifGPSLatitude(const TagEditor& editor)
{
    return signedValue(editor, gps("GPSLatitude"), gps("GPSLatitudeRef"), QLatin1Char('S'));
}

std::optional<double> exifGPSLongitude(const TagEditor& editor)
{
    return signedValue(editor, gps("GPSLongitude"), gps("GPSLongitudeRef"), QLatin1Char('W'));
}

std::optional<Coordinate> xmpGPSCoordinate(const TagEditor& editor)
{
    return validCoordinate(xmpGPSLatitude(editor), xmpGPSLongitude(editor));
}

std::optional<double> xmpGPSLatitude(const TagEditor& editor)
{
    return angle(StagedValues::numericValue(editor, xmpExif("GPSLatitude")));
}

std::optional<double> xmpGPSLongitude(const TagEditor& editor)
{
    return angle(StagedValues::numericValue(editor, xmpExif("GPSLongitude")));
}

std::optional<Coordinate> quicktimeGPSCoordinate(const TagEditor& editor)
{
    for (const TagName& name : LocationTagNames::quicktimeLocationTagNames()) {
        if (const auto coordinate = quicktimeCoordinateIn(editor, name))
            return coordinate;
    }
    return std::nullopt;
}

std::optional<TextLocation> iptcTextLocation(const TagEditor& editor)
{
    return textLocation(editor, iptcAddress());
}

std::optional<TextLocation> xmpTextLocation(const TagEditor& editor)
{
    return textLocation(editor, xmpAddress());
}

std::optional<QDateTime> exifGPSStamp(const TagEditor& editor)
{
    const std::optional<QString> date = editor.currentValue(gps("GPSDateStamp"));
    if (!date)
        return std::nullopt;
    QString text = date->trimmed();
    if (const auto time = editor.currentValue(gps("GPSTimeStamp")))
        text += QLatin1Char(' ') + time->trimmed().left(8);
    return utcDate(text);
}

std::optional<Location> location(const TagEditor& editor)
{
    std::optional<Coordinate> coordinate;
    std::optional<double> altitude;
    for (Family family : coordinateReadOrder(editor)) {
        if ((coordinate = coordinateOf(editor, family))) {
            altitude = altitudeOf(editor, family);
            break;
        }
    }
    if (!coordinate)
        return std::nullopt;
    std::optional<double> direction = angle(StagedValues::numericValue(editor, gps("GPSImgDirection")));
    if (!direction)
        direction = angle(StagedValues::numericValue(editor, xmpExif("GPSImgDirection")));
    if (!direction)
        direction = angle(StagedValues::numericValue(editor, cameraDirection()));
    std::optional<QDateTime> date = exifGPSStamp(editor);
    if (!date)
        date = utcDate(editor.currentValue(xmpExif("GPSDateTime")));
    const TextLocation address = iptcTextLocation(editor).value_or(xmpTextLocation(editor).value_or(TextLocation()));
    return Location(coordinate->latitude(), coordinate->longitude(), altitude, date, direction, address);
}

// --- Writes

bool setGPSCoordinate(TagEditor& editor, const TypedValue& value)
{
    const EditionManager::Scope oneEdition;
    const std::optional<Coordinate> coordinate = coordinateIn(value);
    if (!coordinate)
        return false;
    bool changed = false;
    for (Family family : families(editor, false))
        changed = writeCoordinate(editor, family, *coordinate) || changed;
    return changed;
}

bool setExifGPSCoordinate(TagEditor& editor, const TypedValue& value)
{
    const EditionManager::Scope oneEdition;
    const std::optional<Coordinate> coordinate = coordinateIn(value);
    return coordinate && canHold(editor, Family::exif) && writeCoordinate(editor, Family::exif, *coordinate);
}

bool setXmpGPSCoordinate(TagEditor& editor, const TypedValue& value)
{
    const EditionManager::Scope oneEdition;
    const std::optional<Coordinate> coordinate = coordinateIn(value);
    return coordinate && canHold(editor, Family::xmp) && writeCoordinate(editor, Family::xmp, *coordinate);
}

bool setQuicktimeGPSCoordinate(TagEditor& editor, const TypedValue& value)
{
    const EditionManager::Scope oneEdition;
    const std::optional<Coordinate> coordinate = coordinateIn(value);
    return coordinate && canHold(editor, Family::quicktime) && writeQuicktimeCoordinate(editor, *coordinate);
}

bool setLocation(TagEditor& editor, const TypedValue& value)
{
    const EditionManager::Scope oneEdition;
    const std::optional<Location> location = value.location();
    if (!location)
        return setGPSCoordinate(editor, value);
    const Coordinate coordinate = location->coordinate();
    if (!coordinate.isValid())
        return false;
    bool changed = false;
    for (Family family : families(editor, false)) {
        if (family == Family::quicktime)
            changed = writeQuicktimeCoordinate(editor, coordinate, location->altitude()) || changed;
        else
            changed = writeCoordinate(editor, family, coordinate) || changed;
        changed = writeGPSDetails(editor, family, *location) || changed;
    }
    for (Family family : families(editor, true))
        changed = writeAddress(editor, family, location->textLocation(), false) || changed;
    return changed;
}

bool setLocationTags(TagEditor& editor, const LocationTagTexts& values)
{
    const EditionManager::Scope oneEdition;
    // The place the values describe, read as from a file that holds them alone.
    TagStorage held;
    for (auto it = values.begin(); it != values.end(); ++it) {
        if (it.value() && !tagValueMarker(it.value()))
            held.setValue(it.key(), TagValue(TagEditorList::copiedItems(it.value()).value_or(QStringList()).value(0)));
    }
    const TagEditor source(held);
    const std::optional<Location> place = location(source);
    const std::optional<TextLocation> address = iptcTextLocation(source) ? iptcTextLocation(source) : xmpTextLocation(source);

    // The families that take the values as they are, and those that get the place written anew:
    // the ones the file takes, or holds a place in, that the values leave out.
    QList<Family> copiedPositions;
    for (Family family : {Family::exif, Family::xmp, Family::quicktime}) {
        if (coordinateOf(source, family) && canHold(editor, family))
            copiedPositions << family;
    }
    QList<Family> copiedAddresses;
    for (Family family : {Family::iptc, Family::xmp}) {
        if (holdsAddress(source, family) && canHold(editor, family))
            copiedAddresses << family;
    }
    QList<Family> writtenPositions;
    if (place) {
        for (Family family : families(editor, false)) {
            if (!copiedPositions.contains(family))
                writtenPositions << family;
        }
    }
    QList<Family> writtenAddresses;
    if (address) {
        for (Family family : families(editor, true)) {
            if (!copiedAddresses.contains(family))
                writtenAddresses << family;
        }
    }
    const QList<TagName> addressNames = LocationTagNames::iptcLocationTagNames()
                                        + QList<TagName>{xmpAddress().place, xmpAddress().city, xmpAddress().state,
                                                         xmpAddress().countryName, xmpAddress().countryCode};

    bool changed = false;
    for (Family family : std::as_const(writtenPositions)) {
        if (family == Family::quicktime)
            changed = writeQuicktimeCoordinate(editor, place->coordinate(), place->altitude()) || changed;
        else
            changed = writeCoordinate(editor, family, place->coordinate()) || changed;
        changed = writeGPSDetails(editor, family, *place) || changed;
    }
    for (Family family : std::as_const(writtenAddresses))
        changed = writeAddress(editor, family, *address, false) || changed;

    QList<TagName> names = values.keys();
    std::sort(names.begin(), names.end());
    for (const TagName& name : std::as_const(names)) {
        const std::optional<Family> family = TagFamilies::familyOf(name);
        if (!family || !TagFamilies::canHold(editor, name))
            continue;
        const bool isAddress = addressNames.contains(name);
        if ((isAddress ? writtenAddresses : writtenPositions).contains(*family))
            continue;
        const std::optional<QString> value = values.value(name);
        if (!value || value->trimmed().isEmpty()) {
            // Only a new place takes the old one's tags away.
            if (place || (isAddress && address))
                changed = editor.setValue(std::nullopt, name) || changed;
            continue;
        }
        if (tagValueMarker(value))
            changed = editor.setValue(value, name) || changed;
        else
            changed = editor.setValue(TagEditorList::copiedItems(value).value_or(QStringList()).value(0), name) || changed;
    }
    return changed;
}

// --- File filter

bool oneOrMoreExifLocationTagsAreEdited(const TagEditor& editor)
{
    return anyEdited(editor, LocationTagNames::gpsTagNames());
}

bool hasOneOrMoreExifLocationValues(const TagEditor& editor)
{
    return hasAnyValue(editor, LocationTagNames::gpsTagNames());
}

// --- Autocompletion

AutocompleteResult autocompleteUsingEXIFCoordinate(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    return addressFrom(editor, exifGPSCoordinate(editor), geocoder);
}

AutocompleteResult autocompleteUsingXMPCoordinate(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    return addressFrom(editor, xmpGPSCoordinate(editor), geocoder);
}

AutocompleteResult autocompleteUsingQuickTimeCoordinate(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    return addressFrom(editor, quicktimeGPSCoordinate(editor), geocoder);
}

AutocompleteResult autocompleteUsingIPTCAddress(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    return coordinateFrom(editor, iptcTextLocation(editor), geocoder);
}

AutocompleteResult autocompleteUsingXMPAddress(TagEditor& editor, const std::shared_ptr<Geocoder>& geocoder)
{
    return coordinateFrom(editor, xmpTextLocation(editor), geocoder);
}

std::optional<TaskMessage> autocompleteMessage(const TagEditor& editor, AutocompleteResult result)
{
    const QString path = editor.source().url().toLocalFile();
    switch (result) {
    case AutocompleteResult::noGeocoder:
        return TaskMessage::warning(path, QStringLiteral("AutocompleteNoGeocoderWarning"), {editor.fileName()});
    case AutocompleteResult::notFound:
        return TaskMessage::warning(path, QStringLiteral("AutocompleteNotFoundWarning"), {editor.fileName()});
    case AutocompleteResult::completed:
    case AutocompleteResult::unchanged:
    case AutocompleteResult::nothingToComplete:
        break;
    }
    return std::nullopt;
}

} // namespace halvex
