/*
 * Finds where a track was at an instant and writes that position into a file. pointAt() has
 * ExifTool do the matching and returns a Point with signed coordinates. write() then reads what
 * the file holds, lets arguments() build the ExifTool arguments from the point and those held
 * tags, hands them to the file writer, and reads the file again to compare. The held tags steer
 * the result: they decide which further copies of the position are updated and whether the old
 * address is cleared.
 */
#include "engine/halvex/tasks/GeotagFileWriter.h"

#include "engine/halvex/places/Gazetteer.h"
#include "engine/halvex/places/GeotagTrack.h"
#include "engine/halvex/tags/LocationTagNames.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <cmath>

namespace halvex {

namespace {

const QString xmpLatitude = QStringLiteral("XMP-exif:GPSLatitude");
const QString xmpLongitude = QStringLiteral("XMP-exif:GPSLongitude");
const QString keysCoordinates = QStringLiteral("Keys:GPSCoordinates");

// The order counts: positionFamilies() takes the blocks in this order, so Keys is consulted first.
// write() also reads entries 0 to 2 by index, so the list must keep at least three.
const QStringList& quickTimeBlocks()
{
    static const QStringList tags{keysCoordinates, QStringLiteral("UserData:GPSCoordinates"),
                                  QStringLiteral("ItemList:GPSCoordinates")};
    return tags;
}

// The address tags: IPTC's and XMP's city, state, country and location, and the place the
// IPTC extension says the file was made at.
const QStringList& addressTags()
{
    static const QStringList tags = [] {
        QStringList list;
        for (const ostrak::TagName& name : LocationTagNames::iptcLocationTagNames())
            list << name.group() + QLatin1Char(':') + name.name();
        for (const ostrak::TagName& name : LocationTagNames::xmpLocationTagNames()) {
            // The GPS names are left out because arguments() clears the tags of this list: with
            // them in it, the same command would set the XMP position and then delete it.
            if (!LocationTagNames::xmpGPSTagNames().contains(name))
                list << name.group() + QLatin1Char(':') + name.name();
        }
        for (const char* part : {"Sublocation", "City", "ProvinceState", "CountryName", "CountryCode", "WorldRegion"})
            list << QStringLiteral("XMP-iptcExt:LocationCreated") + QLatin1String(part);
        // A movie's own name of its place.
        list << QStringLiteral("Keys:LocationName");
        return list;
    }();
    return tags;
}


QString number(double value, int decimals)
{
    // Fixed notation, never an exponent: 0.00001 to 10 decimals is "0.0000100000". write() finds
    // an argument again by this text, so both places must ask for the same number of decimals.
    return QString::number(value, 'f', decimals);
}

// ExifTool's reason, first line, without its "Error: " or "Warning: " opening.
QString reasonOf(const ostrak::ExifToolResult& result)
{
    if (!result.isFinished())
        return result.error.text();
    // The first warning is preferred wherever it stands: "Error: a" followed by "Warning: b" gives
    // "b". Without a warning the first line is used, and empty output gives an empty reason.
    for (QString line : result.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.startsWith(QLatin1String("Warning:")))
            return line.mid(8).trimmed();
    }
    QString first = result.errorOutput.trimmed().section(QLatin1Char('\n'), 0, 0);
    if (first.startsWith(QLatin1String("Error:")))
        first = first.mid(6).trimmed();
    return first;
}

QJsonObject readTags(ostrak::ExifToolPool& pool, const QString& path, const QStringList& tags)
{
    ostrak::ExifToolRequest request;
    // With -n the values come as plain signed or unsigned numbers instead of degrees and minutes,
    // and with -G1 the keys carry the group, as in "XMP-exif:GPSLatitude", which is how the
    // callers look them up.
    request.arguments = QStringList{QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-G1")}
                        + ostrak::ETSettings::shared().apiArguments();
    for (const QString& tag : tags)
        request.arguments << QLatin1Char('-') + tag;
    request.files = {path};
    request.timeout = std::chrono::minutes(10);
    const ostrak::ExifToolResult result = pool.execute(request);
    // Output that is not JSON, or has no entry, ends as an empty object. To the callers that is
    // the same as a file holding none of the tags.
    return QJsonDocument::fromJson(result.output).array().at(0).toObject();
}

// The position a family holds, as read with -n: none when it holds none.
std::optional<std::pair<double, double>> positionIn(const QJsonObject& tags, const QString& family)
{
    if (family == QLatin1String("GPS")) {
        const auto latitude = GeotagTrack::numberIn(tags, QStringLiteral("GPS:GPSLatitude"));
        const auto longitude = GeotagTrack::numberIn(tags, QStringLiteral("GPS:GPSLongitude"));
        if (!latitude || !longitude)
            return std::nullopt;
        // EXIF keeps the size of a coordinate and its hemisphere apart. The size is made positive
        // before the sign is set, so 33.9 and -33.9 with "S" both give -33.9. A missing reference
        // counts as north or east.
        const bool south = tags.value(QStringLiteral("GPS:GPSLatitudeRef")).toString() == QLatin1String("S");
        const bool west = tags.value(QStringLiteral("GPS:GPSLongitudeRef")).toString() == QLatin1String("W");
        return std::make_pair(south ? -std::abs(*latitude) : std::abs(*latitude), west ? -std::abs(*longitude) : std::abs(*longitude));
    }
    if (family == QLatin1String("XMP-exif")) {
        const auto latitude = GeotagTrack::numberIn(tags, xmpLatitude);
        const auto longitude = GeotagTrack::numberIn(tags, xmpLongitude);
        if (!latitude || !longitude)
            return std::nullopt;
        // XMP coordinates carry their own sign when read with -n, so no reference is consulted.
        return std::make_pair(*latitude, *longitude);
    }
    // A QuickTime block: "lat lon [alt]".
    const QStringList parts = tags.value(family).toVariant().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // "48.8584 2.2945 35" gives 48.8584 and 2.2945, the altitude being ignored. An absent tag or a
    // single number leaves a part empty, which does not convert, and so gives no position.
    bool latitudeRead = false;
    bool longitudeRead = false;
    const double latitude = parts.value(0).toDouble(&latitudeRead);
    const double longitude = parts.value(1).toDouble(&longitudeRead);
    if (!latitudeRead || !longitudeRead)
        return std::nullopt;
    return std::make_pair(latitude, longitude);
}

// The families a file's position is read from, the one it shows first.
QStringList positionFamilies(GeotagFileDates::Kind kind)
{
    // movesAway() stops at the first family here that holds a position, so this order decides
    // which one the new point is compared with.
    switch (kind) {
    case GeotagFileDates::Kind::still:
        return {QStringLiteral("GPS"), QStringLiteral("XMP-exif")};
    case GeotagFileDates::Kind::quickTime:
        return quickTimeBlocks() + QStringList{QStringLiteral("XMP-exif")};
    case GeotagFileDates::Kind::sidecar:
        break;
    }
    return {QStringLiteral("XMP-exif")};
}

// The tag a family's position is named by in a message.
QString tagOfFamily(const QString& family)
{
    if (family == QLatin1String("GPS"))
        return QStringLiteral("GPS:GPSLatitude, GPS:GPSLongitude");
    if (family == QLatin1String("XMP-exif"))
        return xmpLatitude + QStringLiteral(", ") + xmpLongitude;
    return family;
}

} // namespace

GeotagFileWriter::GeotagFileWriter(ostrak::ExifToolPool& pool, const ImmediateFileWriter& writer, Options options)
    : pool_(pool), writer_(writer), options_(options)
{
}

std::optional<GeotagFileWriter::Point> GeotagFileWriter::pointAt(const QString& track, const QDateTime& instant, Match* match,
                                                                 QString* reason) const
{
    // Both out parameters may be null. A failure fills each one that is given, while success sets
    // the match alone and leaves the reason as it was.
    const auto fail = [&](Match outcome, const QString& why) -> std::optional<Point> {
        if (match)
            *match = outcome;
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    // A new directory for each call, removed when the method returns: ExifTool's -o creates a file
    // and does not overwrite one, and the check for point.xmp below must not find an earlier
    // answer.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return fail(Match::failed, scratch.errorString());
    const QString point = scratch.filePath(QStringLiteral("point.xmp"));
    ostrak::ExifToolRequest request;
    // No source file is given: ExifTool makes the XMP file from the geotag alone. The time goes in
    // UTC with its "Z", so 14:00 at +02:00 is sent as 12:00:00.000Z and the computer's own zone
    // plays no part.
    request.arguments = QStringList{QStringLiteral("-geotag"), track,
                                    QStringLiteral("-geotime=") + instant.toUTC().toString(QStringLiteral("yyyy:MM:dd HH:mm:ss.zzz"))
                                        + QLatin1Char('Z'),
                                    QStringLiteral("-o"), point};
    request.timeout = std::chrono::minutes(10);
    const ostrak::ExifToolResult result = pool_.execute(request);
    // A track without a single timed point, or an empty file, gives nothing for any file.
    if (result.errorOutput.contains(QLatin1String("No track points")) || result.errorOutput.contains(QLatin1String("Empty track file"))
        || result.errorOutput.contains(QLatin1String("Error loading GPS file")))
        return fail(Match::trackUnusable, reasonOf(result));
    // Asked after the track's messages, so that a run which did not finish but blamed the track is
    // still reported as trackUnusable.
    if (!result.isFinished())
        return fail(Match::failed, reasonOf(result));
    // No point near enough: ExifTool warns and has nothing to write.
    if (!QFileInfo::exists(point)) {
        // These two messages mean that the track has no point for this instant. A missing file
        // with another message is a failure of the run.
        if (result.errorOutput.contains(QLatin1String("Time is too far")) || result.errorOutput.contains(QLatin1String("Nothing to write")))
            return fail(Match::none, reasonOf(result));
        return fail(Match::failed, reasonOf(result));
    }
    const QJsonObject tags = readTags(pool_, point,
                                      {xmpLatitude, xmpLongitude, QStringLiteral("XMP-exif:GPSAltitude"),
                                       QStringLiteral("XMP-exif:GPSAltitudeRef")});
    const auto latitude = GeotagTrack::numberIn(tags, xmpLatitude);
    const auto longitude = GeotagTrack::numberIn(tags, xmpLongitude);
    if (!latitude || !longitude)
        return fail(Match::none, reasonOf(result));
    Point found;
    found.latitude = *latitude;
    found.longitude = *longitude;
    // The instant asked for, not the time of a track point. It is kept in UTC because arguments()
    // formats the GPS date and time stamps straight from it.
    found.time = instant.toUTC();
    if (std::optional<double> altitude = GeotagTrack::numberIn(tags, QStringLiteral("XMP-exif:GPSAltitude"))) {
        // Reference 1 means below sea level: 12.5 with it becomes -12.5. Without a reference the
        // altitude is kept as read.
        if (GeotagTrack::numberIn(tags, QStringLiteral("XMP-exif:GPSAltitudeRef")).value_or(0) == 1)
            *altitude = -std::abs(*altitude);
        found.altitude = altitude;
    }
    if (match)
        *match = Match::point;
    return found;
}

QStringList GeotagFileWriter::heldTags()
{
    // Whatever arguments() and movesAway() look up in the held tags must be listed here. A tag
    // that is not read looks absent, so its old value would be neither updated nor cleared.
    QStringList tags{QStringLiteral("GPS:GPSLatitude"), QStringLiteral("GPS:GPSLatitudeRef"), QStringLiteral("GPS:GPSLongitude"),
                     QStringLiteral("GPS:GPSLongitudeRef"), xmpLatitude, xmpLongitude, QStringLiteral("Photoshop:IPTCDigest")};
    tags << quickTimeBlocks() << addressTags();
    return tags;
}

bool GeotagFileWriter::movesAway(GeotagFileDates::Kind kind, const Point& point, const QJsonObject& held)
{
    for (const QString& family : positionFamilies(kind)) {
        if (const auto position = positionIn(held, family)) {
            const double kilometres = Gazetteer::kilometresBetween(Coordinate(position->first, position->second),
                                                                    Coordinate(point.latitude, point.longitude));
            // The first position found settles the answer, and later families are not compared. A
            // distance of exactly samePlaceMetres still counts as the same place.
            return kilometres * 1000.0 > samePlaceMetres;
        }
    }
    // Without a position, nothing says the address is of another place.
    return false;
}

QStringList GeotagFileWriter::arguments(GeotagFileDates::Kind kind, const Point& point, const QJsonObject& held) const
{
    // As a save writes: the file date kept unless asked, dates in UTC, offsets repaired.
    QStringList arguments;
    if (!options_.updateFileModifyDate)
        arguments << QStringLiteral("-P");
    arguments << ImmediateFileWriter::options(options_.fixInvalidOffsets, false);

    // The 0 stands in for a missing altitude and is never written: each use of it below is behind
    // a check of point.altitude.
    const double altitude = point.altitude.value_or(0);
    const QString altitudeRef = altitude < 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (kind == GeotagFileDates::Kind::still) {
        // The "#" has ExifTool take the value as it is, without converting from its printed form.
        // A latitude of -33.8568 goes out as 33.8568000000 with the reference "S".
        arguments << QStringLiteral("-GPS:GPSLatitude#=") + number(std::abs(point.latitude), 10)
                  << QStringLiteral("-GPS:GPSLatitudeRef#=") + (point.latitude < 0 ? QLatin1Char('S') : QLatin1Char('N'))
                  << QStringLiteral("-GPS:GPSLongitude#=") + number(std::abs(point.longitude), 10)
                  << QStringLiteral("-GPS:GPSLongitudeRef#=") + (point.longitude < 0 ? QLatin1Char('W') : QLatin1Char('E'));
        // Without an altitude the old one is deleted by the empty values, otherwise the new
        // position would stand beside the height of the old place.
        if (point.altitude)
            arguments << QStringLiteral("-GPS:GPSAltitude#=") + number(std::abs(altitude), 3)
                      << QStringLiteral("-GPS:GPSAltitudeRef#=") + altitudeRef;
        else
            arguments << QStringLiteral("-GPS:GPSAltitude=") << QStringLiteral("-GPS:GPSAltitudeRef=");
        arguments << QStringLiteral("-GPS:GPSDateStamp=") + point.time.toString(QStringLiteral("yyyy:MM:dd"))
                  << QStringLiteral("-GPS:GPSTimeStamp=") + point.time.toString(QStringLiteral("HH:mm:ss"));
    }
    // A still's XMP position only when it holds one, that it never keeps two places.
    const bool writesXmp = kind != GeotagFileDates::Kind::still || held.contains(xmpLatitude) || held.contains(xmpLongitude);
    if (writesXmp) {
        // XMP takes the coordinates with their sign, unlike EXIF, but its altitude is again a size
        // with a reference.
        arguments << QStringLiteral("-XMP-exif:GPSLatitude#=") + number(point.latitude, 10)
                  << QStringLiteral("-XMP-exif:GPSLongitude#=") + number(point.longitude, 10);
        if (point.altitude)
            arguments << QStringLiteral("-XMP-exif:GPSAltitude#=") + number(std::abs(altitude), 3)
                      << QStringLiteral("-XMP-exif:GPSAltitudeRef#=") + altitudeRef;
        else
            arguments << QStringLiteral("-XMP-exif:GPSAltitude=") << QStringLiteral("-XMP-exif:GPSAltitudeRef=");
    }
    if (kind == GeotagFileDates::Kind::quickTime) {
        // ISO 6709 holds the point to 8 decimals.
        QString position = number(point.latitude, 8) + QStringLiteral(", ") + number(point.longitude, 8);
        if (point.altitude)
            position += QStringLiteral(", ") + number(altitude, 3);
        // Keys is written whether or not the file has it. The other two blocks are rewritten when
        // held, so that no old position stays behind in them.
        for (const QString& block : quickTimeBlocks()) {
            if (block == keysCoordinates || held.contains(block))
                arguments << QLatin1Char('-') + block + QLatin1Char('=') + position;
        }
    }
    // The address of the old place goes with it; one that still names where the file is stays.
    const bool moves = movesAway(kind, point, held);
    bool clearsIptc = false;
    // An empty value deletes a tag. The deletions are limited to tags the file holds, and a
    // deleted IPTC one is remembered for the digest below.
    for (const QString& tag : addressTags()) {
        if (!moves || !held.contains(tag))
            continue;
        arguments << QLatin1Char('-') + tag + QLatin1Char('=');
        clearsIptc = clearsIptc || tag.startsWith(QLatin1String("IPTC:"));
    }
    // Readers check the IPTC against its digest: a digest the file kept follows the change.
    if (clearsIptc && held.contains(QStringLiteral("Photoshop:IPTCDigest")))
        arguments << QStringLiteral("-Photoshop:IPTCDigest=new");
    return arguments;
}

ImmediateFileWriter::Result GeotagFileWriter::write(const QString& path, GeotagFileDates::Kind kind, const Point& point,
                                                    QList<TaskMessage>& messages) const
{
    // Read before the write, since the old position and address are needed to tell whether the
    // file moves.
    const QJsonObject held = readTags(pool_, path, heldTags());
    const QStringList written = arguments(kind, point, held);
    const ImmediateFileWriter::Result result = writer_.write(path, written, messages);
    if (result == ImmediateFileWriter::Result::failed)
        return result;

    // Each family written holds the point.
    QStringList families;
    if (kind == GeotagFileDates::Kind::still)
        families << QStringLiteral("GPS");
    // The argument is rebuilt exactly as arguments() makes it, 10 decimals included. If the two
    // texts drift apart, the XMP position is no longer checked.
    if (written.contains(QStringLiteral("-XMP-exif:GPSLatitude#=") + number(point.latitude, 10)))
        families << QStringLiteral("XMP-exif");
    for (const QString& block : quickTimeBlocks()) {
        // The block's arguments are matched up to the "=", whatever position follows, so the
        // blocks checked are those arguments() chose to write.
        if (std::any_of(written.begin(), written.end(), [&](const QString& a) { return a.startsWith(QLatin1Char('-') + block + QLatin1Char('=')); }))
            families << block;
    }
    const QJsonObject after = readTags(pool_, path,
                                       {QStringLiteral("GPS:GPSLatitude"), QStringLiteral("GPS:GPSLatitudeRef"),
                                        QStringLiteral("GPS:GPSLongitude"), QStringLiteral("GPS:GPSLongitudeRef"), xmpLatitude,
                                        xmpLongitude, quickTimeBlocks().at(0), quickTimeBlocks().at(1), quickTimeBlocks().at(2)});
    const QString pointText = number(point.latitude, 8) + QStringLiteral(", ") + number(point.longitude, 8);
    bool holds = true;
    for (const QString& family : std::as_const(families)) {
        // positionIn() puts the sign back, so a southern latitude written as size and "S" compares
        // with the signed point. Each coordinate may differ by up to the tolerance, in degrees,
        // which leaves room for rounding in storage. A family that cannot be read counts as a
        // mismatch.
        const auto position = positionIn(after, family);
        if (position && std::abs(position->first - point.latitude) <= tolerance
            && std::abs(position->second - point.longitude) <= tolerance)
            continue;
        const QString read = position ? number(position->first, 8) + QStringLiteral(", ") + number(position->second, 8)
                                      : QString();
        // The loop goes on after a mismatch, so each family that differs gets its own message. The
        // read text is empty when no position came back.
        messages << TaskMessage::error(path, QStringLiteral("GeotagReadBackError"), {path, tagOfFamily(family), read, pointText});
        holds = false;
    }
    // One mismatch turns the outcome into failed, otherwise the writer's own result is passed on.
    return holds ? result : ImmediateFileWriter::Result::failed;
}

} // namespace halvex
