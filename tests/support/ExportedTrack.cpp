/*
 * Reads an exported track file back as XML and compares the one position in it with the position
 * ExifTool reads from the media file.
 */
#include "support/ExportedTrack.h"

#include "support/FileTagsReadBack.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>

namespace corvelle::test {

void verifyExportedTrack(const QString& folder, const QString& kind, const QString& mediaPath)
{
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("geotags.") + kind});
    QFile file(QDir(folder).filePath(QStringLiteral("geotags.") + kind));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString root;
    QList<std::pair<double, double>> positions;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Only the first start element sets the root, whose name must equal the kind.
        if (root.isEmpty())
            root = xml.name().toString();
        if (xml.name() == u"trkpt") {
            positions.append({xml.attributes().value(QLatin1String("lat")).toDouble(), xml.attributes().value(QLatin1String("lon")).toDouble()});
        } else if (xml.name() == u"coordinates") {
            // This text puts longitude first, so the parts are swapped to keep latitude first, as
            // in the other branch: "8.5417,47.3769,408" is kept as (47.3769, 8.5417).
            const QStringList parts = xml.readElementText().trimmed().split(QLatin1Char(','));
            if (parts.size() >= 2)
                positions.append({parts.at(1).toDouble(), parts.at(0).toDouble()});
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(root, kind);
    const QJsonObject held = QJsonDocument::fromJson(runExifTool({QStringLiteral("-j"), QStringLiteral("-n"),
                                                                  QStringLiteral("-Composite:GPSLatitude"),
                                                                  QStringLiteral("-Composite:GPSLongitude"), mediaPath}))
                                 .array().at(0).toObject();
    QVERIFY(held.contains(u"GPSLatitude") && held.contains(u"GPSLongitude"));
    // Must come before the at(0) calls below: a failed QCOMPARE returns from the function, so an
    // empty list is never indexed.
    QCOMPARE(positions.size(), 1);
    // The tolerance is in degrees; 0.00001 of latitude is about a metre, which leaves room for
    // rounding in the export.
    QVERIFY2(std::abs(positions.at(0).first - held.value(u"GPSLatitude").toDouble()) < 1e-5
                 && std::abs(positions.at(0).second - held.value(u"GPSLongitude").toDouble()) < 1e-5,
             qPrintable(QStringLiteral("%1, %2").arg(positions.at(0).first).arg(positions.at(0).second)));
}

} // namespace corvelle::test
