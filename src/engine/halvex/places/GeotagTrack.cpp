/*
 * Turns the JSON that ExifTool reports for a file into a dated point, and writes lists of points
 * as GPX or KML. readArguments() requests the tags that pointOf() looks up, both taking the date
 * tags from dateTags(). pointOf() gives no point without a position and a valid date, so the
 * writers print the time unchecked. They keep the order of the list they get; sorting is a
 * separate step for the caller.
 */
#include "engine/halvex/places/GeotagTrack.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace halvex {

namespace {

// Tags that date a file, best first: the GPS receiver's UTC time, then when the picture was
// taken, then when the file was made.
const QStringList& dateTags()
{
    static const QStringList tags{
        QStringLiteral("Composite:GPSDateTime"),   QStringLiteral("Composite:SubSecDateTimeOriginal"),
        QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("XMP-exif:DateTimeOriginal"),
        QStringLiteral("Keys:CreationDate"),        QStringLiteral("QuickTime:CreateDate"),
        QStringLiteral("ExifIFD:CreateDate"),       QStringLiteral("XMP-xmp:CreateDate"),
    };
    return tags;
}

// Short decimal text: 8 places at most (about a millimetre), no trailing zeros.
QString decimal(double value)
{
    // The fixed format always has a decimal point, so the loop cannot eat zeros of the whole part:
    // 100.00000000 becomes "100." and then "100", and 12.50000000 becomes "12.5".
    QString text = QString::number(value, 'f', 8);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A tiny negative value such as -0.000000001 rounds to -0.00000000, which is trimmed to "-0".
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// The Z is plain text in the format and converts nothing, so the date must already be in UTC, as
// utcDate() returns it.
QString isoTime(const QDateTime& utc)
{
    return utc.time().msec() != 0 ? utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"))
                                  : utc.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

// XML 1.0 holds no other control characters, nor lone surrogates or U+FFFE/U+FFFF.
QString xmlText(const QString& text)
{
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A proper surrogate pair is one character above U+FFFF and is copied whole. Either half
        // alone falls through to the range check, which replaces it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean += c;
            clean += text.at(++i);
            continue;
        }
        const char16_t unit = c.unicode();
        const bool allowed = unit == u'\t' || unit == u'\n' || unit == u'\r' || (unit >= 0x20 && unit < 0xD800)
                          || (unit >= 0xE000 && unit <= 0xFFFD);
        clean += allowed ? c : QChar(QChar::ReplacementCharacter);
    }
    return clean;
}

} // namespace

QStringList GeotagTrack::readArguments()
{
    // With -n the position arrives as plain signed numbers separated by a blank, which pointOf()
    // splits. With -G1 the keys carry the group name, as in "ExifIFD:DateTimeOriginal", and so
    // match dateTags().
    QStringList arguments{QStringLiteral("-j"), QStringLiteral("-n"), QStringLiteral("-G1"), QStringLiteral("-a"),
                          QStringLiteral("-Composite:GPSPosition"), QStringLiteral("-Composite:GPSAltitude")};
    for (const QString& tag : dateTags())
        arguments << QLatin1Char('-') + tag;
    return arguments;
}

QDateTime GeotagTrack::utcDate(const QString& text)
{
    // Group 7 is the fraction and group 8 the zone, both optional. The pattern has no end anchor,
    // so text after the date is ignored.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\s*(\\d{4}):(\\d{2}):(\\d{2}) (\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d+))?\\s*(Z|[+-]\\d{2}:?\\d{2})?"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return {};
    const QDate date(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    // The digits are read as a decimal fraction, so their count does not matter: "5" gives 500 and
    // "123456" gives 123. A fraction like "9996" rounds to 1000, which QTime would reject;
    // addMSecs() at the end carries it into the next second.
    const int milliseconds = match.hasCaptured(7) ? int(std::lround(QStringLiteral("0.%1").arg(match.captured(7)).toDouble() * 1000)) : 0;
    QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    // A date of all zeros ends here, because month 0 and day 0 are invalid.
    if (!date.isValid() || !time.isValid())
        return {};
    // A movie's date never set reads as its epoch, 1904.
    if (date.year() <= 1904)
        return {};
    QDateTime moment;
    const QString zone = match.captured(8);
    if (zone.isEmpty()) {
        moment = QDateTime(date, time, Qt::LocalTime);
    } else if (zone == QLatin1String("Z")) {
        moment = QDateTime(date, time, Qt::UTC);
    } else {
        // Without the colon both spellings have their digits at the same places: "+05:30" and
        // "+0530" give 5 * 3600 + 30 * 60 = 19800.
        const QString digits = QString(zone).remove(QLatin1Char(':'));
        const int seconds = (digits.mid(1, 2).toInt() * 3600 + digits.mid(3, 2).toInt() * 60) * (zone.startsWith(u'-') ? -1 : 1);
        moment = QDateTime(date, time, Qt::OffsetFromUTC, seconds);
    }
    return moment.isValid() ? moment.addMSecs(milliseconds).toUTC() : QDateTime();
}

std::optional<double> GeotagTrack::numberIn(const QJsonObject& tags, const QString& tag)
{
    const QJsonValue value = tags.value(tag);
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok && std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
}

std::optional<GeotagTrack::Point> GeotagTrack::pointOf(const QJsonObject& tags, Lack* lack)
{
    const auto fail = [lack](Lack why) {
        if (lack)
            *lack = why;
        return std::nullopt;
    };
    const QStringList position =
        tags.value(QStringLiteral("Composite:GPSPosition")).toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool latitudeOk = false;
    bool longitudeOk = false;
    Point point;
    // value() gives an empty string past the end of the list, so a missing or short position is
    // read without harm and rejected by the check below.
    point.latitude = position.value(0).toDouble(&latitudeOk);
    point.longitude = position.value(1).toDouble(&longitudeOk);
    if (position.size() < 2 || !latitudeOk || !longitudeOk || std::abs(point.latitude) > 90 || std::abs(point.longitude) > 180)
        return fail(Lack::position);
    point.elevation = numberIn(tags, QStringLiteral("Composite:GPSAltitude"));
    // The first tag with a valid date wins. An absent or unset one gives an invalid date, and the
    // search moves on to the next.
    for (const QString& tag : dateTags()) {
        const QDateTime time = utcDate(tags.value(tag).toString());
        if (time.isValid()) {
            point.time = time;
            break;
        }
    }
    if (!point.time.isValid())
        return fail(Lack::date);
    point.name = tags.value(QStringLiteral("SourceFile")).toString().section(QLatin1Char('/'), -1);
    if (lack)
        *lack = Lack::none;
    return point;
}

void GeotagTrack::sort(QList<Point>& points)
{
    std::stable_sort(points.begin(), points.end(), [](const Point& a, const Point& b) {
        return a.time != b.time ? a.time < b.time : a.name < b.name;
    });
}

QByteArray GeotagTrack::gpx(const QList<Point>& points)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("gpx"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.topografix.com/GPX/1/1"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml.writeAttribute(QStringLiteral("creator"), QStringLiteral("Corvelle"));
    xml.writeStartElement(QStringLiteral("trk"));
    xml.writeStartElement(QStringLiteral("trkseg"));
    for (const Point& point : points) {
        xml.writeStartElement(QStringLiteral("trkpt"));
        xml.writeAttribute(QStringLiteral("lat"), decimal(point.latitude));
        xml.writeAttribute(QStringLiteral("lon"), decimal(point.longitude));
        // The schema's order: elevation, time, name.
        if (point.elevation)
            xml.writeTextElement(QStringLiteral("ele"), decimal(*point.elevation));
        xml.writeTextElement(QStringLiteral("time"), isoTime(point.time));
        xml.writeTextElement(QStringLiteral("name"), xmlText(point.name));
        xml.writeEndElement();
    }
    // Also closes the trkseg, trk and gpx elements, which are still open here.
    xml.writeEndDocument();
    return bytes;
}

QByteArray GeotagTrack::kml(const QList<Point>& points)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("kml"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.opengis.net/kml/2.2"));
    xml.writeStartElement(QStringLiteral("Document"));
    for (const Point& point : points) {
        xml.writeStartElement(QStringLiteral("Placemark"));
        xml.writeTextElement(QStringLiteral("name"), xmlText(point.name));
        xml.writeStartElement(QStringLiteral("TimeStamp"));
        xml.writeTextElement(QStringLiteral("when"), isoTime(point.time));
        xml.writeEndElement();
        xml.writeStartElement(QStringLiteral("Point"));
        // KML puts longitude first, the reverse of the usual order: latitude 48.5, longitude 2.25
        // and elevation 35 are written as "2.25,48.5,35".
        QString coordinates = decimal(point.longitude) + QLatin1Char(',') + decimal(point.latitude);
        if (point.elevation) {
            // Without it a map lays the point on the ground and drops the elevation.
            xml.writeTextElement(QStringLiteral("altitudeMode"), QStringLiteral("absolute"));
            coordinates += QLatin1Char(',') + decimal(*point.elevation);
        }
        xml.writeTextElement(QStringLiteral("coordinates"), coordinates);
        xml.writeEndElement();
        xml.writeEndElement();
    }
    // Closes Document and kml as well.
    xml.writeEndDocument();
    return bytes;
}

} // namespace halvex
