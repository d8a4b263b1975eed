/*
 * Builds the inputs and the expected results of geotagging tests from one formula,
 * geotagInstantPoint(), which turns an instant into a position on a straight line. The track file
 * samples that formula, and the expected tags evaluate it at the instant of each case, so the two
 * agree without stored coordinates. A case carries the ExifTool arguments that date a fixture
 * copy, and prepareGeotagInstantFile() applies them. The expected tags also depend on what the
 * pristine copy held, so its tags must be read before it is geotagged.
 */
#include "support/GeotagInstantCases.h"

#include "support/TestEnvironment.h"

#include <QFile>
#include <QTimeZone>

#include <ctime>

namespace corvelle::test {

namespace {

const QDate summer(2024, 6, 15);
const QDate winter(2024, 1, 15);
const QTime trackStart(6, 0);
constexpr int trackMinutes = 600;

// The line walked on each day: its start and how far it goes each minute.
QPointF startOf(const QDate& day)
{
    // Any day but the summer one gets the winter start. The summer line begins west of Greenwich
    // and the winter line east of it, so both longitude signs occur.
    return day == summer ? QPointF(51.5, -0.12) : QPointF(48.85, 2.29);
}
constexpr double latitudePerMinute = 1e-4;
constexpr double longitudePerMinute = 2e-4;

// The offset is taken at noon UTC, well clear of the night hours when clocks change: 3600 for the
// winter day, 7200 for the summer day.
int zurichOffset(const QDate& day)
{
    return QTimeZone(geotagInstantTimeZone).offsetFromUtc(QDateTime(day, QTime(12, 0), Qt::UTC));
}

QDateTime utc(const QDate& day, int hours, int minutes, int seconds)
{
    return QDateTime(day, QTime(hours, minutes, seconds), Qt::UTC);
}

} // namespace

const QStringList& addressTagNames()
{
    // Spelled exactly as the keys of the tags read back, because geotagInstantExpected() looks
    // each one up by its full name.
    static const QStringList names{
        QStringLiteral("IPTC:Sub-location"), QStringLiteral("IPTC:City"), QStringLiteral("IPTC:Province-State"),
        QStringLiteral("IPTC:Country-PrimaryLocationName"), QStringLiteral("IPTC:Country-PrimaryLocationCode"),
        QStringLiteral("XMP-iptcCore:Location"), QStringLiteral("XMP-photoshop:City"), QStringLiteral("XMP-photoshop:State"),
        QStringLiteral("XMP-photoshop:Country"), QStringLiteral("XMP-iptcCore:CountryCode"),
        QStringLiteral("XMP-iptcExt:LocationCreatedSublocation"), QStringLiteral("XMP-iptcExt:LocationCreatedCity"),
        QStringLiteral("XMP-iptcExt:LocationCreatedProvinceState"), QStringLiteral("XMP-iptcExt:LocationCreatedCountryName"),
        QStringLiteral("XMP-iptcExt:LocationCreatedCountryCode"), QStringLiteral("XMP-iptcExt:LocationCreatedWorldRegion"),
        QStringLiteral("Keys:LocationName")};
    return names;
}

// Two days with three typed zones and two files each make twelve rows, and the photo that states
// its zone adds three. Every instant falls between 06:00 and 16:00 UTC, inside the track.
QList<std::pair<QString, GeotagInstantCase>> geotagInstantCases()
{
    QList<std::pair<QString, GeotagInstantCase>> cases;
    // The empty entry and "0" differ: empty falls back to the preset zone, while "0" is a typed
    // zone of UTC.
    const QStringList typed{QString(), QStringLiteral("0"), QStringLiteral("2")};
    const auto label = [](const QString& hours) { return hours.isEmpty() ? QStringLiteral("preset zone") : QStringLiteral("zone %1").arg(hours); };
    for (const QDate& day : {summer, winter}) {
        const QString season = day == summer ? QStringLiteral("summer day tagged in winter") : QStringLiteral("winter day tagged in summer");
        // The panel starts at the zone of the day the geotag runs.
        const int preset = zurichOffset(day == summer ? winter : summer);
        // 10:03:30 lies between the track points of 10:00 and 10:10, so the expected position has
        // to be interpolated and is no point of the file.
        const QDateTime filmed = utc(day, 10, 3, 30);
        for (const QString& hours : typed) {
            // Every QuickTime date is UTC: the instant, whatever is typed.
            cases.append({QStringLiteral("movie, %1, %2").arg(season, label(hours)),
                          {QStringLiteral("movie.mp4"),
                           {QStringLiteral("-QuickTime:CreateDate=") + filmed.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")) + QStringLiteral("+00:00"),
                            QStringLiteral("-Keys:CreationDate=") + filmed.toOffsetFromUtc(zurichOffset(day)).toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))
                                + (day == summer ? QStringLiteral("+02:00") : QStringLiteral("+01:00"))},
                           hours,
                           preset,
                           filmed}});
            // A clock that states no zone: read in the zone of the camera clock.
            const QDateTime clock(day, QTime(12, 3, 30), Qt::UTC);
            // Seconds east of UTC, taken off the clock below. On the summer day 12:03:30 becomes
            // 11:03:30 UTC with the preset of 3600, 12:03:30 with "0" typed and 10:03:30 with "2".
            const int zone = hours.isEmpty() ? preset : hours.toInt() * 3600;
            cases.append({QStringLiteral("photo without zone, %1, %2").arg(season, label(hours)),
                          {QStringLiteral("photo.jpg"),
                           {QStringLiteral("-ExifIFD:DateTimeOriginal=") + clock.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")),
                            QStringLiteral("-ExifIFD:OffsetTimeOriginal=")},
                           hours,
                           preset,
                           clock.addSecs(-zone)}});
        }
    }
    // A photo whose OffsetTimeOriginal states its zone: that instant, whatever is typed.
    for (const QString& hours : typed) {
        // 12:03:30 at +02:00 is 10:03:30 UTC, the same for all three typed zones. The preset is
        // the winter offset because the photo is of the summer day.
        cases.append({QStringLiteral("photo with OffsetTimeOriginal, %1").arg(label(hours)),
                      {QStringLiteral("photo.jpg"),
                       {QStringLiteral("-ExifIFD:DateTimeOriginal=2024:06:15 12:03:30"),
                        QStringLiteral("-ExifIFD:OffsetTimeOriginal=+02:00")},
                       hours,
                       zurichOffset(winter),
                       utc(summer, 10, 3, 30)}});
    }
    return cases;
}

// Returns an empty path when the file cannot be opened. Otherwise the file is closed as the
// function returns, so the caller can read it at once.
QString writeGeotagInstantTrack(const QString& folder)
{
    const QString path = folder + QStringLiteral("/walk.gpx");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray gpx = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\"><trk>\n";
    // Winter comes first so that the times rise through the whole file. Each day is a segment of
    // its own, which keeps the two lines from being joined across the months between.
    for (const QDate& day : {winter, summer}) {
        gpx += "<trkseg>\n";
        // The end is included, giving 61 points a day. Ten minutes move the latitude by 0.001 and
        // the longitude by 0.002, so six decimals lose nothing.
        for (int minute = 0; minute <= trackMinutes; minute += 10) {
            const QDateTime time = QDateTime(day, trackStart, Qt::UTC).addSecs(minute * 60);
            const QPointF point = geotagInstantPoint(time);
            gpx += QStringLiteral("<trkpt lat=\"%1\" lon=\"%2\"><ele>%3</ele><time>%4</time></trkpt>\n")
                       .arg(point.x(), 0, 'f', 6)
                       .arg(point.y(), 0, 'f', 6)
                       .arg(geotagInstantAltitude)
                       .arg(time.toString(Qt::ISODate))
                       .toUtf8();
        }
        gpx += "</trkseg>\n";
    }
    gpx += "</trk></gpx>\n";
    file.write(gpx);
    return path;
}

bool putClockInGeotagInstantZone()
{
    qputenv("TZ", geotagInstantTimeZone);
    // Makes the C library take up the new TZ in this process; processes started later inherit the
    // variable.
    tzset();
    return true;
}

// The day is taken in UTC, so an instant given in another zone yields the same point. For 10:03:30
// on the summer day, 243.5 minutes after the start, the result is 51.52435, -0.0713. An instant
// before 06:00 counts negative minutes and extends the line backwards.
QPointF geotagInstantPoint(const QDateTime& instant)
{
    const QDate day = instant.toUTC().date();
    const double minutes = QDateTime(day, trackStart, Qt::UTC).secsTo(instant) / 60.0;
    const QPointF start = startOf(day);
    return {start.x() + minutes * latitudePerMinute, start.y() + minutes * longitudePerMinute};
}

QStringList geotagMovieOffThePoint(const QDateTime& instant, double north, bool inUserData)
{
    const QPointF point = geotagInstantPoint(instant);
    // Only the latitude is shifted. Eight decimals keep an offset as small as 1e-5 visible in the
    // text.
    const QString position = QStringLiteral("%1, %2").arg(point.x() + north, 0, 'f', 8).arg(point.y(), 0, 'f', 8);
    QStringList arguments{QStringLiteral("-Keys:GPSCoordinates=") + position};
    if (inUserData)
        arguments << QStringLiteral("-UserData:GPSCoordinates=") + position;
    return arguments << QStringLiteral("-Keys:LocationName=Limmatquai");
}

QStringList geotagSidecarWithAddressOnly(const QDateTime& instant)
{
    // An empty value makes ExifTool delete the tag, so a position already in the sidecar goes
    // while the address is written.
    return {QStringLiteral("-XMP-exif:GPSLatitude="), QStringLiteral("-XMP-exif:GPSLongitude="),
            QStringLiteral("-XMP-exif:GPSAltitude="), QStringLiteral("-XMP-exif:GPSAltitudeRef="),
            QStringLiteral("-XMP-photoshop:City=Zürich"),
            QStringLiteral("-XMP-exif:DateTimeOriginal=") + instant.toUTC().toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"))
                + QStringLiteral("+00:00")};
}

QString prepareGeotagInstantFile(const QString& folder, const QString& name, const GeotagInstantCase& testCase)
{
    const QString path = copyFixture(folder, testCase.fixture, name);
    QStringList arguments{QStringLiteral("-q"), QStringLiteral("-overwrite_original")};
    arguments << testCase.dates;
    if (testCase.fixture.startsWith(QLatin1String("movie")))
        arguments << QStringLiteral("-XMP-photoshop:City=Zürich") << QStringLiteral("-XMP-photoshop:Country=Switzerland")
                  << QStringLiteral("-XMP-iptcCore:CountryCode=CH");
    // The path goes last, after all the assignments, as the file they apply to.
    runExifTool(arguments << path);
    return path;
}

QHash<QString, QJsonValue> geotagInstantExpected(const GeotagInstantCase& testCase, const FileTags& pristine)
{
    const QPointF point = geotagInstantPoint(testCase.instant);
    QHash<QString, QJsonValue> expected;
    if (testCase.fixture.startsWith(QLatin1String("photo"))) {
        // EXIF keeps the longitude unsigned with its side in a separate tag, so -0.0713 is
        // expected as 0.0713 and "W". The latitude reference is fixed, since both lines run north
        // of the equator.
        expected = {{QStringLiteral("GPS:GPSLatitude"), point.x()},
                    {QStringLiteral("GPS:GPSLatitudeRef"), QStringLiteral("N")},
                    {QStringLiteral("GPS:GPSLongitude"), std::abs(point.y())},
                    {QStringLiteral("GPS:GPSLongitudeRef"), point.y() < 0 ? QStringLiteral("W") : QStringLiteral("E")},
                    {QStringLiteral("GPS:GPSAltitude"), geotagInstantAltitude},
                    {QStringLiteral("GPS:GPSAltitudeRef"), 0},
                    {QStringLiteral("GPS:GPSDateStamp"), testCase.instant.toUTC().toString(QStringLiteral("yyyy:MM:dd"))},
                    {QStringLiteral("GPS:GPSTimeStamp"), testCase.instant.toUTC().toString(QStringLiteral("HH:mm:ss"))}};
    } else {
        const QString position = QStringLiteral("%1 %2 %3").arg(point.x(), 0, 'f', 8).arg(point.y(), 0, 'f', 8).arg(geotagInstantAltitude);
        // XMP takes signed numbers here, unlike the EXIF branch, and Keys holds the whole position
        // as one text separated by spaces.
        expected = {{QStringLiteral("XMP-exif:GPSLatitude"), point.x()},
                    {QStringLiteral("XMP-exif:GPSLongitude"), point.y()},
                    {QStringLiteral("XMP-exif:GPSAltitude"), geotagInstantAltitude},
                    {QStringLiteral("XMP-exif:GPSAltitudeRef"), 0},
                    {QStringLiteral("Keys:GPSCoordinates"), position}};
        // These two are expected only where the pristine copy already had them; Keys and XMP are
        // expected in every movie.
        for (const QString& block : {QStringLiteral("UserData:GPSCoordinates"), QStringLiteral("ItemList:GPSCoordinates")}) {
            if (pristine.contains(block))
                expected.insert(block, position);
        }
    }
    // A tag the copy never held gets no entry, so only addresses that were there are expected to
    // be gone.
    for (const QString& tag : addressTagNames()) {
        if (pristine.contains(tag))
            expected.insert(tag, absentTag());
    }
    return expected;
}

} // namespace corvelle::test
