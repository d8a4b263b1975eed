/*
 * Runs ExifTool and turns its JSON output into maps from a tag to the sorted texts of its values,
 * which tests can compare before and after a write. Each value is kept as the text of a
 * one-element JSON array, and the code that needs the value itself parses that text again and
 * takes element 0. Reading several files is the base: the single-file reader goes through it, and
 * the comparison with ExifTool's own write and the positions build on the single-file reader. No
 * state is kept between calls; each read starts a process and waits for it.
 */
#include "FileTagsReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QSet>

#include <cmath>

namespace corvelle::test {

namespace {

QString jsonText(const QJsonValue& value)
{
    // The value is wrapped in an array because a QJsonDocument holds only an array or an object at
    // its top: the number 5 becomes "[5]", the text "5" becomes "["5"]".
    return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
}

// The numbers of a value that is a number or a text of numbers; none for anything else.
std::optional<QList<double>> numbersOf(const QJsonValue& value)
{
    if (value.isDouble())
        return QList<double>{value.toDouble()};
    if (!value.isString())
        return std::nullopt;
    QList<double> numbers;
    // "47.3769 8.5417 408" gives three numbers, while "12 May" gives none at all, since one part
    // that is no number rules out the whole text.
    for (const QString& part : value.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        numbers << part.toDouble(&isNumber);
        if (!isNumber)
            return std::nullopt;
    }
    if (numbers.isEmpty())
        return std::nullopt;
    return numbers;
}

// Whether the copy read (as jsonText() gives it) holds the expected value.
bool holds(const QString& read, const QJsonValue& expected)
{
    // Equal text settles it at once. Otherwise both sides must be numbers, equally many, so that
    // the number 5 matches the text "5" and 8.5417 matches 8.5417004.
    if (read == jsonText(expected))
        return true;
    const std::optional<QList<double>> wanted = numbersOf(expected);
    const std::optional<QList<double>> got = numbersOf(QJsonDocument::fromJson(read.toUtf8()).array().at(0));
    if (!wanted || !got || wanted->size() != got->size())
        return false;
    for (qsizetype i = 0; i < wanted->size(); ++i) {
        if (std::abs(wanted->at(i) - got->at(i)) > 1e-6)
            return false;
    }
    return true;
}

QByteArray exifToolOutput(const QStringList& arguments)
{
    QProcess exiftool;
    exiftool.start(QStringLiteral("exiftool"), arguments);
    // Waits up to 60 seconds. The wait also fails when the program could not be started, and
    // qFatal() then ends the whole test program, not just the current test.
    if (!exiftool.waitForFinished(60000))
        qFatal("exiftool did not finish");
    return exiftool.readAllStandardOutput();
}

} // namespace

FileTags tagsWrittenByExifToolAlone(const QString& path, const QStringList& arguments)
{
    const QFileInfo file(path);
    const QString copy = file.dir().filePath(QStringLiteral("exiftool-alone.") + file.suffix());
    // QFile::copy() does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        return {};
    runExifTool(QStringList{QStringLiteral("-q"), QStringLiteral("-overwrite_original")} + arguments + QStringList{copy});
    const FileTags tags = readFileTags(copy);
    QFile::remove(copy);
    return tags;
}

QHash<QString, QJsonValue> xmpValuesOf(const FileTags& tags)
{
    QHash<QString, QJsonValue> values;
    for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
        // constFirst() needs a list that is not empty; readFilesTags() creates a key only while
        // adding a value to it.
        if (it.key().startsWith(QLatin1String("XMP-")))
            values.insert(it.key(), QJsonDocument::fromJson(it.value().constFirst().toUtf8()).array().at(0));
    }
    return values;
}

QByteArray runExifTool(QStringList arguments)
{
    // Prepended in reverse, so that the arguments begin with "-api", "QuickTimeUTC".
    arguments.prepend(QStringLiteral("QuickTimeUTC"));
    arguments.prepend(QStringLiteral("-api"));
    return exifToolOutput(arguments);
}

QString exifToolText(const QStringList& arguments)
{
    return QString::fromUtf8(exifToolOutput(arguments)).trimmed();
}

FileTags readFileTags(const QString& path, TagValueForm form)
{
    // The result is keyed by the SourceFile that ExifTool reports, so a file missing from its
    // output gives an empty map here.
    return readFilesTags({path}, form).value(path);
}

QMap<QString, FileTags> readFilesTags(const QStringList& paths, TagValueForm form)
{
    // Repeated tags are kept apart by a copy number in the key, which the loop below takes out
    // again to gather them under one key.
    QStringList arguments{QStringLiteral("-j"), QStringLiteral("-a"), QStringLiteral("-b"), QStringLiteral("-G1:4")};
    if (form == TagValueForm::numbers)
        arguments.prepend(QStringLiteral("-n"));
    QMap<QString, FileTags> files;
    // Qt's JSON reader drops a byte order mark inside a string; as an escape it keeps it.
    QByteArray output = runExifTool(arguments + paths);
    output.replace("\xef\xbb\xbf", "\\ufeff");
    for (const QJsonValue& file : QJsonDocument::fromJson(output).array()) {
        const QJsonObject read = file.toObject();
        FileTags tags;
        for (auto it = read.begin(); it != read.end(); ++it) {
            QStringList parts = it.key().split(QLatin1Char(':'));
            // "Keys:Copy3:Title" becomes "Keys:Title"; a key of two parts stays as it is.
            if (parts.size() == 3 && parts.at(1).startsWith(QLatin1String("Copy")))
                parts.removeAt(1);
            const QString key = parts.join(QLatin1Char(':'));
            const QString& group = parts.constFirst();
            if (key == QLatin1String("SourceFile") || group == QLatin1String("System") || group == QLatin1String("ExifTool")
                || group == QLatin1String("Composite") || key == QLatin1String("File:CurrentIPTCDigest")
                || key == QLatin1String("QuickTime:MediaDataOffset") || key == QLatin1String("QuickTime:HandlerType")
                || key == QLatin1String("IFD1:ThumbnailOffset") || key == QLatin1String("XMP-x:XMPToolkit"))
                continue;
            // Where a TIFF or raw file's image data start: a rewrite moves them by nature.
            static const QSet<QString> imageDataOffsets{QStringLiteral("StripOffsets"), QStringLiteral("TileOffsets"),
                                                        QStringLiteral("PreviewImageStart"), QStringLiteral("JpgFromRawStart"),
                                                        QStringLiteral("OtherImageStart")};
            // Looks at the tag name alone, so these offsets are left out whatever group they stand
            // in.
            if (imageDataOffsets.contains(parts.constLast()))
                continue;
            tags[key] << jsonText(it.value());
        }
        // With the values sorted, two reads compare equal even if the copies come in another
        // order.
        for (QStringList& values : tags)
            values.sort();
        files.insert(read.value(QStringLiteral("SourceFile")).toString(), tags);
    }
    return files;
}

QStringList tagDifferences(const FileTags& before, const FileTags& after, const QHash<QString, QJsonValue>& expected)
{
    QStringList differences;
    QSet<QString> keys;
    // The three key lists overlap; the set lets each tag be compared, and reported, once.
    for (const QString& key : before.keys() + after.keys() + expected.keys()) {
        if (keys.contains(key))
            continue;
        keys.insert(key);
        const QStringList& read = after.value(key);
        bool same = false;
        QString wanted;
        // A tag nobody named must be unchanged, copies included, which is how an unintended side
        // effect of a write shows up.
        if (!expected.contains(key)) {
            same = read == before.value(key);
            wanted = before.value(key).join(QLatin1Char(' '));
        } else if (const QJsonValue value = expected.value(key); value.isUndefined()) {
            same = read.isEmpty();
            wanted = QStringLiteral("(none)");
        } else {
            // A tag with two copies before must have two after, both holding the value; a tag that
            // was absent must have exactly one.
            const qsizetype copies = std::max<qsizetype>(1, before.value(key).size());
            same = read.size() == copies
                   && std::all_of(read.cbegin(), read.cend(), [&value](const QString& copy) { return holds(copy, value); });
            wanted = QStringList(copies, jsonText(value)).join(QLatin1Char(' '));
        }
        if (!same)
            differences << QStringLiteral("%1: %2 -> %3 (wanted %4)")
                               .arg(key, before.value(key).join(QLatin1Char(' ')), read.join(QLatin1Char(' ')), wanted);
    }
    return differences;
}

QHash<QString, QPointF> heldPositions(const QString& path)
{
    const FileTags tags = readFileTags(path, TagValueForm::numbers);
    // Going through QVariant gives text for a JSON number and a JSON string alike; an absent tag
    // gives empty text, which number() turns into 0.
    const auto text = [&tags](const QString& tag) {
        return QJsonDocument::fromJson(tags.value(tag).value(0).toUtf8()).array().at(0).toVariant().toString();
    };
    const auto number = [&text](const QString& tag) { return text(tag).toDouble(); };
    QHash<QString, QPointF> positions;
    // The EXIF values have no sign; the hemisphere is in a tag of its own. 33.8688 with "S"
    // becomes -33.8688. The XMP and QuickTime values below are taken with the sign they have.
    if (tags.contains(QStringLiteral("GPS:GPSLatitude")))
        positions.insert(QStringLiteral("GPS"),
                         {number(QStringLiteral("GPS:GPSLatitude")) * (text(QStringLiteral("GPS:GPSLatitudeRef")) == u"S" ? -1 : 1),
                          number(QStringLiteral("GPS:GPSLongitude")) * (text(QStringLiteral("GPS:GPSLongitudeRef")) == u"W" ? -1 : 1)});
    if (tags.contains(QStringLiteral("XMP-exif:GPSLatitude")))
        positions.insert(QStringLiteral("XMP-exif"), {number(QStringLiteral("XMP-exif:GPSLatitude")), number(QStringLiteral("XMP-exif:GPSLongitude"))});
    for (const QString& block : {QStringLiteral("Keys:GPSCoordinates"), QStringLiteral("UserData:GPSCoordinates"),
                                 QStringLiteral("ItemList:GPSCoordinates")}) {
        if (!tags.contains(block))
            continue;
        // "47.3769 8.5417 408" gives latitude and longitude; the height is not used.
        const QStringList parts = text(block).split(u' ');
        positions.insert(block, {parts.value(0).toDouble(), parts.value(1).toDouble()});
    }
    return positions;
}

} // namespace corvelle::test
