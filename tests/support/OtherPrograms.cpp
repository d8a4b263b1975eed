/*
 * Reads files through xmllint, Python and gpsbabel, each run as a child process whose result comes
 * back in a Run. A reader takes the result as good only when the process ended normally with code
 * 0, and otherwise hands the program's error text to the caller. gpsbabelPoints() goes through two
 * programs: gpsbabel writes a table into a temporary folder, and csvRows() reads that table.
 */
#include "OtherPrograms.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace corvelle::test {

namespace {

struct Run {
    // False after a timeout, a crash or a failed start; the exit code means something only when
    // this is true.
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

Run run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    result.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = process.readAllStandardOutput();
    result.errors = process.readAllStandardError();
    // A program that could not be started has printed nothing, so Qt's own words stand in for its
    // errors.
    if (!result.finished && result.errors.isEmpty())
        result.errors = process.errorString().toUtf8();
    return result;
}

} // namespace

QString xmlProblems(const QString& path)
{
    const Run result = run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    // A warning printed with exit code 0 counts as a problem too.
    if (result.finished && result.exitCode == 0 && result.errors.isEmpty())
        return {};
    return QStringLiteral("xmllint (%1): %2").arg(result.exitCode).arg(QString::fromUtf8(result.errors));
}

std::optional<QList<QStringList>> csvRows(const QString& path, QString* error)
{
    // utf-8-sig drops a byte order mark that would otherwise stick to the first cell, newline=''
    // leaves line breaks inside quoted cells to the csv module, and strict makes malformed input
    // an error. JSON brings the cells back whole, commas and line breaks included.
    static const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
        "    rows = list(csv.reader(f, strict=True))\n"
        "sys.stdout.write(json.dumps(rows))\n");
    const Run result = run(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    const QJsonDocument document = QJsonDocument::fromJson(result.output);
    if (!result.finished || result.exitCode != 0 || !document.isArray()) {
        if (error)
            *error = QString::fromUtf8(result.errors);
        return std::nullopt;
    }
    QList<QStringList> rows;
    for (const QJsonValue& row : document.array()) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

std::optional<QStringList> xmlPointNames(const QString& path, QString* error)
{
    // ElementTree gives a tag with its namespace, as "{ns}trkpt", which local() cuts to "trkpt". A
    // point without a name child gives null, one with an empty name gives an empty string.
    static const QString script = QStringLiteral(
        "import json, sys, xml.etree.ElementTree as ET\n"
        "def local(tag):\n"
        "    return tag.rsplit('}', 1)[-1]\n"
        "names = []\n"
        "for element in ET.parse(sys.argv[1]).getroot().iter():\n"
        "    if local(element.tag) in ('trkpt', 'wpt', 'Placemark'):\n"
        "        name = [child.text or '' for child in element if local(child.tag) == 'name']\n"
        "        names.append(name[0] if name else None)\n"
        "sys.stdout.write(json.dumps(names))\n");
    const Run result = run(QStringLiteral("python3"), {QStringLiteral("-c"), script, path});
    const QJsonDocument document = QJsonDocument::fromJson(result.output);
    if (!result.finished || result.exitCode != 0 || !document.isArray()) {
        if (error)
            *error = QString::fromUtf8(result.errors);
        return std::nullopt;
    }
    QStringList names;
    // Null and an empty name stay apart: [null, ""] becomes "(no name)" and an empty string.
    for (const QJsonValue& name : document.array())
        names << (name.isNull() ? QStringLiteral("(no name)") : name.toString());
    return names;
}

std::optional<QList<TrackPoint>> gpsbabelPoints(const QString& path, QString* error)
{
    QTemporaryDir folder;
    const QString table = folder.filePath(QStringLiteral("points.csv"));
    const QString format = QFileInfo(path).suffix().toLower() == QLatin1String("kml") ? QStringLiteral("kml") : QStringLiteral("gpx");
    // -t: the track's points (a KML file's placemarks are waypoints either way).
    QStringList arguments{QStringLiteral("-i"), format, QStringLiteral("-f"), path, QStringLiteral("-o"),
                          QStringLiteral("unicsv,utc=0"), QStringLiteral("-F"), table};
    if (format == QLatin1String("gpx"))
        arguments.prepend(QStringLiteral("-t"));
    const Run result = run(QStringLiteral("gpsbabel"), arguments);
    if (!result.finished || result.exitCode != 0) {
        if (error)
            *error = QStringLiteral("gpsbabel (%1): %2").arg(result.exitCode).arg(QString::fromUtf8(result.errors));
        return std::nullopt;
    }
    // The table goes with `folder` on return, so it is read here.
    const std::optional<QList<QStringList>> rows = csvRows(table, error);
    if (!rows)
        return std::nullopt;
    QList<TrackPoint> points;
    if (rows->isEmpty())
        return points;
    const QStringList header = rows->front();
    // Columns are found by their heading, not their place; a missing column or a short row gives
    // an empty string.
    const auto cell = [&header](const QStringList& row, const char* column) {
        const qsizetype at = header.indexOf(QString::fromLatin1(column));
        return at < 0 ? QString() : row.value(at);
    };
    for (qsizetype i = 1; i < rows->size(); ++i) {
        const QStringList& row = rows->at(i);
        TrackPoint point;
        point.latitude = cell(row, "Latitude").toDouble();
        point.longitude = cell(row, "Longitude").toDouble();
        bool hasElevation = false;
        // An empty cell fails to convert and leaves the elevation unset, whereas "0" gives an
        // elevation of 0.
        const double elevation = cell(row, "Altitude").toDouble(&hasElevation);
        if (hasElevation)
            point.elevation = elevation;
        if (!cell(row, "Date").isEmpty())
            point.time = cell(row, "Date") + QLatin1Char(' ') + cell(row, "Time");
        point.name = cell(row, "Name");
        points << point;
    }
    return points;
}

} // namespace corvelle::test
