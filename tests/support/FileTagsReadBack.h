#pragma once

#include <QHash>
#include <QJsonValue>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace corvelle::test {

// ExifTool's output for the arguments, run with the QuickTime dates read in UTC as the
// application reads them.
QByteArray runExifTool(QStringList arguments);
// ExifTool's output for the arguments as it prints it with its own defaults (QuickTime dates as
// the file holds them), trimmed.
QString exifToolText(const QStringList& arguments);

// How ExifTool gives the values: as it prints them, or as the numbers stored ("-n").
enum class TagValueForm { printed, numbers };

// Every tag of a file as ExifTool reads it, by "Group:Name", each holding the values of all its
// copies (ExifTool numbers a tag's repeats across groups, "Keys:Copy3:Title", so a tag added in
// one group renumbers the others) as compact JSON, sorted; binary values as "base64:" text of
// their bytes. What describes the file system's entry and the reading rather than the file
// (System, ExifTool, Composite), where the media data and the EXIF thumbnail start, the digest of
// the IPTC block as it now is and the XMP toolkit's name are left out: they change with any write.
// So are the handlers of a movie's boxes: a box that a write adds (the item list a movie lacked)
// brings its handler.
using FileTags = QMap<QString, QStringList>;
FileTags readFileTags(const QString& path, TagValueForm form = TagValueForm::printed);
// The same for several files at once, by path as given.
QMap<QString, FileTags> readFilesTags(const QStringList& paths, TagValueForm form = TagValueForm::printed);

// What ExifTool alone makes of the file with `arguments` (a write of its own): the tags of a copy
// it wrote, beside the file, which is then removed.
FileTags tagsWrittenByExifToolAlone(const QString& path, const QStringList& arguments);
// The file's XMP tags as expected values: one value each, as its first copy holds it.
QHash<QString, QJsonValue> xmpValuesOf(const FileTags& tags);

// The position each family of a file holds, read with ExifTool as numbers: "GPS", "XMP-exif" and
// each QuickTime block ("Keys:GPSCoordinates"), as latitude (x) and longitude (y), signed.
QHash<QString, QPointF> heldPositions(const QString& path);

// The expected value of a tag the file must no longer hold.
inline QJsonValue absentTag()
{
    return QJsonValue(QJsonValue::Undefined);
}

// How `after` differs from `before` with every tag named in `expected` holding that value in
// each of its copies (one copy where it had none; none at all for absentTag()); one line per
// tag, empty when none differs. An expected number, or a text of numbers ("47.3769 8.5417 408"),
// matches to a millionth; anything else exactly.
QStringList tagDifferences(const FileTags& before, const FileTags& after, const QHash<QString, QJsonValue>& expected);

} // namespace corvelle::test

// Fails the current test function, naming each tag that differs, unless `after` differs from
// `before` by the tags the expected values (the rest of the arguments, as tagDifferences() takes
// them) name alone.
#define CORVELLE_VERIFY_TAGS(before, after, ...)                                                                        \
    do {                                                                                                                \
        const QStringList corvelleDifferences = corvelle::test::tagDifferences(before, after, __VA_ARGS__);             \
        QVERIFY2(corvelleDifferences.isEmpty(), qPrintable(corvelleDifferences.join(QLatin1Char('\n'))));               \
    } while (false)
