#include "WritingRoadExpectation.h"

#include "engine/ostrak/ETSettings.h"
#include "sectionkit/EditorImageCommand.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

#include <cstdlib>
#include <optional>
#include <utility>

namespace corvelle::test {

const QString WritingRoadExpectation::title = QStringLiteral("XMP-dc:Title");
const QString WritingRoadExpectation::movieCreateDate = QStringLiteral("QuickTime:CreateDate");
const QString WritingRoadExpectation::keysCreationDate = QStringLiteral("Keys:CreationDate");
const QString WritingRoadExpectation::xmpCreateDate = QStringLiteral("XMP-xmp:CreateDate");
const QString WritingRoadExpectation::syncSource = QStringLiteral("XMP-exif:DateTimeOriginal");
const QString WritingRoadExpectation::cover = QStringLiteral("ItemList:CoverArt");
const QString WritingRoadExpectation::newTitle = QStringLiteral("Quai de Seine, at dusk");
const QString WritingRoadExpectation::profileDescription = QStringLiteral("Dusk at the quay");
const QStringList WritingRoadExpectation::profileKeywords{QStringLiteral("lake"), QStringLiteral("evening")};
const QString WritingRoadExpectation::typedDate = QStringLiteral("2022-01-02 03:04:05");
const QString WritingRoadExpectation::syncedDate = QStringLiteral("2025:06:07 08:09:10+02:00");

namespace {

using Road = WritingRoadTable::Road;
using Prior = WritingRoadTable::Prior;
using Turn = WritingRoadTable::Turn;

// A date as ExifTool prints it, read as if in UTC, and its zone as printed; none for anything
// else and for a date never set (zeros, or the 1904 epoch that a zero reads as).
std::optional<std::pair<QDateTime, QString>> printedDate(const QStringList& copies)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\[\"(\\d{4}:\\d\\d:\\d\\d \\d\\d:\\d\\d:\\d\\d)([-+]\\d\\d:\\d\\d|Z)?\"\\]$"));
    if (copies.size() != 1)
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(copies.constFirst());
    if (!match.hasMatch() || match.captured(1).startsWith(QLatin1String("0000"))
        || match.captured(1).startsWith(QLatin1String("1904:01:01")))
        return std::nullopt;
    QDateTime dateTime = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    dateTime.setTimeZone(QTimeZone::utc());
    return std::pair{dateTime, match.captured(2)};
}

QString printed(const QDateTime& dateTime, const QString& zone)
{
    return dateTime.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) + zone;
}

// The seconds east of UTC of a printed zone ("+02:00").
int zoneSeconds(const QString& zone)
{
    if (zone.size() != 6)
        return 0;
    const int seconds = zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60;
    return zone.startsWith(QLatin1Char('-')) ? -seconds : seconds;
}

// A printed date whose zone is the computer's at its instant.
bool keepsComputerZone(const std::pair<QDateTime, QString>& held)
{
    if (held.second.isEmpty())
        return false;
    const int offset = zoneSeconds(held.second);
    const QDateTime instant(held.first.date(), held.first.time(), QTimeZone(offset));
    return instant.toLocalTime().offsetFromUtc() == offset;
}

// The instant as ExifTool prints it in the computer's zone.
QString inLocalZone(const QDateTime& instant)
{
    const QDateTime local = instant.toLocalTime();
    const int offset = local.offsetFromUtc();
    return local.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))
           + QStringLiteral("%1%2:%3")
                 .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                 .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                 .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
}

// The EXIF orientation after a command of the Image menu's plain and EXIF families, for the
// stored orientation 1 to 8; none for a command that does not turn or mirror.
std::optional<int> orientationAfter(WritingRoadTable::Turn turn, int orientation)
{
    using Turn = WritingRoadTable::Turn;
    static const QHash<Turn, QList<int>> tables{
        {Turn::horizontalFlip, {2, 1, 4, 3, 6, 5, 8, 7}},
        {Turn::verticalFlip, {4, 3, 2, 1, 8, 7, 6, 5}},
        {Turn::rotateLeft, {8, 5, 6, 7, 4, 1, 2, 3}},
        {Turn::rotateRight, {6, 7, 8, 5, 2, 3, 4, 1}},
    };
    if (!tables.contains(turn) || orientation < 1 || orientation > 8)
        return std::nullopt;
    return tables.value(turn).at(orientation - 1);
}

// The number a tag holds once, read with -n.
std::optional<int> heldNumber(const FileTags& tags, const QString& tag)
{
    const QStringList copies = tags.value(tag);
    if (copies.size() != 1)
        return std::nullopt;
    const QJsonValue value = QJsonDocument::fromJson(copies.constFirst().toUtf8()).array().at(0);
    return value.isDouble() ? std::optional<int>(value.toInt()) : std::nullopt;
}

} // namespace

bool WritingRoadExpectation::isQuickTime(const QString& fixture)
{
    return !fixture.endsWith(QLatin1String(".xmp"));
}

bool WritingRoadExpectation::isMovie(const QString& fixture)
{
    return fixture == u"movie.mp4" || fixture == u"movie.mov";
}

WritingRoadExpectation::WritingRoadExpectation(const WritingRoadTable::Row& row, QString targetTag, QString source,
                                               QString stagedPicture)
    : row_(row), targetTag_(std::move(targetTag)), source_(std::move(source)), stagedPicture_(std::move(stagedPicture))
{
}

QStringList WritingRoadExpectation::oracleArguments(const FileTags& before) const
{
    if (row_.road != Road::imageCommand)
        return {};
    if (row_.command == EditorImageCommand::clearEXIFThumbnail)
        return before.contains(QStringLiteral("IFD1:ThumbnailImage")) ? QStringList{QStringLiteral("-IFD1:ThumbnailImage=")}
                                                                      : QStringList();
    if (isMovie(row_.fixture)) {
        // A movie's track turns by quarters; it cannot be mirrored.
        const int turn = row_.prior == Prior::present ? 90 : 0;
        if (row_.turn == WritingRoadTable::Turn::rotateRight)
            return {QStringLiteral("-Rotation=%1").arg((turn + 90) % 360)};
        if (row_.turn == WritingRoadTable::Turn::rotateLeft)
            return {QStringLiteral("-Rotation=%1").arg((turn + 270) % 360)};
        return {};
    }
    if (row_.fixture == u"photo.jpg") {
        const std::optional<int> after =
            orientationAfter(row_.turn, heldNumber(before, QStringLiteral("IFD0:Orientation")).value_or(1));
        if (after)
            return {QStringLiteral("-n"), QStringLiteral("-IFD0:Orientation=%1").arg(*after)};
    }
    return {};
}

QHash<QString, QJsonValue> WritingRoadExpectation::tags(const FileTags& before) const
{
    QHash<QString, QJsonValue> tags;
    const bool quickTime = isQuickTime(row_.fixture);
    switch (row_.road) {
    case Road::sheet:
    case Road::sidebar:
    case Road::pasteValue:
    case Road::preset:
    case Road::csvImport:
    case Road::sidecarImport:
        tags.insert(title, newTitle);
        break;
    case Road::remoteProfile: {
        tags.insert(QStringLiteral("XMP-dc:Subject"), QJsonArray{profileKeywords.at(0), profileKeywords.at(1)});
        if (quickTime) {
            tags.insert(QStringLiteral("ItemList:Description"), profileDescription);
            for (const char* held : {"Keys:Description", "XMP-dc:Description"}) {
                if (before.contains(QLatin1String(held)))
                    tags.insert(QLatin1String(held), profileDescription);
            }
            // Keywords the file holds in other families take the profile's, as one text.
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                const QString name = it.key().section(QLatin1Char(':'), 1);
                if ((name == u"Keywords" || name == u"Keyword") && it.key() != u"XMP-dc:Subject")
                    tags.insert(it.key(), profileKeywords.join(QStringLiteral(", ")));
            }
        } else {
            tags.insert(QStringLiteral("XMP-dc:Description"), profileDescription);
        }
        break;
    }
    case Road::dateShift:
    case Road::dateSync:
        // Every date the file holds moves, or takes the chosen date's; a date never set and one
        // the file does not hold stay as they are.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const auto date = printedDate(it.value());
            if (!date || (row_.road == Road::dateSync && it.key() == syncSource))
                continue;
            if (row_.road == Road::dateShift) {
                tags.insert(it.key(), printed(date->first.addSecs(6 * 3600), date->second));
            } else {
                tags.insert(it.key(), syncedDate);
            }
        }
        break;
    case Road::dateTyped: {
        // Typed on the computer's clock, the time is told in the zone the computer has on the day
        // typed; only a date kept in another zone keeps it. A QuickTime date is kept in UTC and
        // read in the computer's zone.
        const QDateTime typed = QDateTime::fromString(typedDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime instant(typed.date(), typed.time(), Qt::LocalTime);
        const auto held = printedDate(before.value(targetTag_));
        if (held && !quickTime && !keepsComputerZone(*held))
            tags.insert(targetTag_, printed(instant.toOffsetFromUtc(zoneSeconds(held->second)), held->second));
        else
            tags.insert(targetTag_, inLocalZone(instant));
        break;
    }
    case Road::dateSpread: {
        // The one file takes the start, an instant, told as a typed date is; a tag that takes
        // any form and held nothing gets the wall time.
        const QDateTime start(QDate(2024, 12, 1), QTime(10, 0), Qt::LocalTime);
        const auto held = printedDate(before.value(targetTag_));
        if (quickTime || (held && keepsComputerZone(*held)))
            tags.insert(targetTag_, inLocalZone(start));
        else if (held)
            tags.insert(targetTag_, printed(start.toOffsetFromUtc(zoneSeconds(held->second)), held->second));
        else
            tags.insert(targetTag_, printed(start, QString()));
        break;
    }
    case Road::dateParsing:
        // The name's date and time, on the computer's clock.
        tags.insert(targetTag_, inLocalZone(QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7), Qt::LocalTime)));
        break;
    case Road::coverCommand:
        tags.insert(cover, stagedPicture_);
        break;
    case Road::locationFromFile:
    case Road::pasteLocation:
    case Road::sidebarPasteLocation:
    case Road::geotagImport: {
        // The position goes to XMP and to every QuickTime block the movie holds one in; into a
        // movie that holds none, a place goes to the blocks preferred, a track's point to Keys.
        // The photo's address goes to XMP.
        const bool track = row_.road == Road::geotagImport;
        const QList<double> position = track ? QList<double>{48.859, 2.295, 35.5} : QList<double>{47.3769, 8.5417, 408};
        QStringList blocks;
        for (const QString& block : {QStringLiteral("Keys"), QStringLiteral("UserData")}) {
            if (before.contains(block + QStringLiteral(":GPSCoordinates")))
                blocks << block;
        }
        if (blocks.isEmpty())
            blocks = track ? QStringList{QStringLiteral("Keys")}
                           : ostrak::ETSettings::shared().quickTimeGroupsToWrite(QStringLiteral("GPSCoordinates"));
        if (quickTime) {
            for (const QString& block : std::as_const(blocks))
                tags.insert(block + QStringLiteral(":GPSCoordinates"),
                            QStringLiteral("%1 %2 %3").arg(position.at(0)).arg(position.at(1)).arg(position.at(2)));
        }
        if (quickTime == track || !quickTime) {
            tags.insert(QStringLiteral("XMP-exif:GPSLatitude"), position.at(0));
            tags.insert(QStringLiteral("XMP-exif:GPSLongitude"), position.at(1));
            tags.insert(QStringLiteral("XMP-exif:GPSAltitude"), position.at(2));
            tags.insert(QStringLiteral("XMP-exif:GPSAltitudeRef"), 0);
        }
        if (!track) {
            tags.insert(QStringLiteral("XMP-iptcCore:Location"), QStringLiteral("Limmatquai"));
            tags.insert(QStringLiteral("XMP-photoshop:City"), QStringLiteral("Zürich"));
            tags.insert(QStringLiteral("XMP-photoshop:State"), QStringLiteral("Zürich"));
            tags.insert(QStringLiteral("XMP-photoshop:Country"), QStringLiteral("Switzerland"));
            tags.insert(QStringLiteral("XMP-iptcCore:CountryCode"), QStringLiteral("CHE"));
        }
        break;
    }
    case Road::imageCommand:
    case Road::exportKML:
    case Road::exportGPX:
        // Stated by the oracle, or nothing changes.
        break;
    case Road::pasteAllMerge:
    case Road::pasteAllReplace: {
        // Each tag copied goes into the file where the file can hold it: a photo's XMP into any
        // file, a song's item list into a movie. Binary data stays in its file. Clear and Paste
        // first empties those blocks of the file.
        const bool song = row_.source == u"audio.m4a";
        const auto pasted = [song](const QString& tag) {
            return song ? tag.startsWith(QLatin1String("ItemList:")) && tag != cover : tag.startsWith(QLatin1String("XMP-"));
        };
        const FileTags source = readFileTags(source_);
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            if (pasted(it.key()))
                tags.insert(it.key(), QJsonDocument::fromJson(it.value().constFirst().toUtf8()).array().at(0));
        }
        if (row_.road == Road::pasteAllReplace) {
            const auto cleared = [song, &pasted](const QString& tag) {
                return song ? tag.startsWith(QLatin1String("Keys:")) || tag.startsWith(QLatin1String("UserData:")) || pasted(tag)
                            : pasted(tag);
            };
            for (auto it = before.cbegin(); it != before.cend(); ++it) {
                if (cleared(it.key()) && !tags.contains(it.key()))
                    tags.insert(it.key(), absentTag());
            }
        }
        break;
    }
    case Road::tagCopies: {
        // The file's own date, as ExifTool reads it; a date never set is no date to copy.
        const auto held = printedDate(before.value(isQuickTime(row_.fixture) ? movieCreateDate : syncSource));
        if (held)
            tags.insert(xmpCreateDate, printed(held->first, held->second));
        break;
    }
    case Road::artworkDownload:
        // The record the stand-in of the store gives for "Glass Harbor", and its poster.
        tags.insert(cover, stagedPicture_);
        tags.insert(QStringLiteral("ItemList:Title"), QStringLiteral("Glass Harbor"));
        tags.insert(QStringLiteral("ItemList:Genre"), QStringLiteral("Drama"));
        tags.insert(QStringLiteral("ItemList:Description"), QStringLiteral("A keeper, a map, the sea."));
        tags.insert(QStringLiteral("ItemList:LongDescription"), QStringLiteral("A lighthouse keeper finds a map drawn in salt."));
        tags.insert(QStringLiteral("ItemList:Director"), QStringLiteral("Mira Okafor"));
        tags.insert(QStringLiteral("ItemList:MediaType"), QStringLiteral("Movie"));
        tags.insert(QStringLiteral("ItemList:ReleaseDate"), QStringLiteral("2019:04:12 07:00:00+00:00"));
        tags.insert(QStringLiteral("ItemList:AppleStoreCatalogID"), 9001);
        // The content rating, in the atom where an MP4 holds one.
        tags.insert(QStringLiteral("Microsoft:ParentalRating"), QStringLiteral("PG-13"));
        break;
    }
    return tags;
}

} // namespace corvelle::test
