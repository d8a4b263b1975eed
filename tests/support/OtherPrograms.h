#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvelle::test {

// Files the application writes for other programs, read as those programs read them.

// xmllint's complaints about an XML file; empty when it is well-formed.
QString xmlProblems(const QString& path);

// The rows of a CSV file as Python's csv module reads them (cells as it gives them, UTF-8); none
// when it cannot read the file, with its words in `error`.
std::optional<QList<QStringList>> csvRows(const QString& path, QString* error = nullptr);

// The points of a GPX or KML file as gpsbabel reads them, in file order.
struct TrackPoint {
    double latitude = 0;
    double longitude = 0;
    std::optional<double> elevation;
    // "2021/09/03 04:12:00" in UTC, as gpsbabel writes it; empty without a time.
    QString time;
    QString name;
};
// The names of a GPX track's points, or of a KML file's placemarks, in their order, as Python's
// XML parser reads them; none when it refuses the file, with its words in `error`.
std::optional<QStringList> xmlPointNames(const QString& path, QString* error = nullptr);
// None when gpsbabel refuses the file, with its words in `error`.
std::optional<QList<TrackPoint>> gpsbabelPoints(const QString& path, QString* error = nullptr);

} // namespace corvelle::test
