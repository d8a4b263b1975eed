#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace halvex {

// The positions of files as a track that map and GPS programs read: a GPX track of one segment,
// or KML placemarks, UTF-8, each point with its file's name, its time in UTC and its elevation
// when known. Any file name is written as XML text; characters XML cannot hold at all (control
// characters other than tab and line breaks) are written as U+FFFD.
class GeotagTrack {
public:
    struct Point {
        QString name;
        double latitude = 0;
        double longitude = 0;
        std::optional<double> elevation;
        // UTC.
        QDateTime time;
    };

    // Why a file read by ExifTool gives no point.
    enum class Lack { none, position, date };

    // The point of one file of ExifTool's JSON (read with -n -G1 and the tags of readArguments()):
    // its position and elevation, its time from the GPS date, else the date it was taken, else
    // the date it was made. A date without a zone is the computer's local time.
    static std::optional<Point> pointOf(const QJsonObject& tags, Lack* lack = nullptr);
    // A number of ExifTool's JSON, which may arrive as text; none when it is no finite number.
    static std::optional<double> numberIn(const QJsonObject& tags, const QString& tag);
    static QStringList readArguments();

    // Points in time order (by name where the times are equal).
    static void sort(QList<Point>& points);

    static QByteArray gpx(const QList<Point>& points);
    static QByteArray kml(const QList<Point>& points);

    // ExifTool's date text ("2024:05:01 12:00:00.5+02:00", "...Z", or without zone) in UTC;
    // invalid for no date, zeros, or a movie's unset date.
    static QDateTime utcDate(const QString& text);
};

} // namespace halvex
