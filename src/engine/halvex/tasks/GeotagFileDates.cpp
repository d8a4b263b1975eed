/*
 * Picks the one date a file is geotagged by from its several date tags. kindOf() sorts a path by
 * its extension, rows() gives that kind's tags in order of preference, and dateOf() passes their
 * texts through clockDate() to choose one. shownDate() and heldDates() differ in where the texts
 * come from: an editor with its edits, or one ExifTool read of many files.
 */
#include "engine/halvex/tasks/GeotagFileDates.h"

#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/DateTimeText.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagName.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace halvex {

namespace {

// These two rows are named because they are treated apart: the first has its zone in a tag of its
// own, the second is taken as UTC when no zone is stated.
const QString exifOriginal = QStringLiteral("ExifIFD:DateTimeOriginal");
const QString quickTimeCreateDate = QStringLiteral("QuickTime:CreateDate");

// The tag that holds the zone of a row's date, when the date does not hold it itself.
QString zoneTagOf(const QString& row)
{
    return row == exifOriginal ? QStringLiteral("ExifIFD:OffsetTimeOriginal") : QString();
}

// A full date and time of ExifTool's text, with its zone when it has one (or `zone` gives
// one), local time when not. None for no date: absent, zeros, a movie's 1904 epoch (what an
// unset QuickTime date reads as).
std::optional<QDateTime> clockDate(const std::optional<QString>& text, const std::optional<QString>& zone, bool utcWhenZoneless)
{
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    auto parts = ostrak::DateTimeText::parse(text->trimmed());
    if (!parts || !parts->hasFullDate() || !parts->hasTime())
        return std::nullopt;
    // A zone in the date itself wins over the separate tag. If the joined text does not parse with
    // a zone, the date goes on without one.
    if (!parts->hasZone() && zone && !zone->trimmed().isEmpty()) {
        // "+02:00" beside "2024:06:15 14:00:00".
        if (auto zoned = ostrak::DateTimeText::parse(QString(text->trimmed() + zone->trimmed())); zoned && zoned->hasZone())
            parts = zoned;
    }
    std::optional<QDateTime> date = parts->toDateTime();
    if (!date || !date->isValid())
        return std::nullopt;
    // A QuickTime date is stored in UTC: one typed without a zone is written from the computer's
    // local time, and is that instant.
    if (utcWhenZoneless && date->timeSpec() == Qt::LocalTime)
        date = date->toUTC();
    // The year is taken in UTC, whatever the date's zone: 1904:01:01 00:00:00 at +02:00 falls in
    // 1903 there and is refused too.
    if (date->toUTC().date().year() < 1905)
        return std::nullopt;
    return date;
}

} // namespace

const QStringList& GeotagFileDates::quickTimeExtensions()
{
    static const QStringList extensions{QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v"),
                                        QStringLiteral("3gp"), QStringLiteral("m4a")};
    return extensions;
}

GeotagFileDates::Kind GeotagFileDates::kindOf(const QString& path)
{
    // The last extension decides, in either case: "A.MOV" is a QuickTime file, "A.mov.xmp" a
    // sidecar. Other names, even without an extension, are stills.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xmp"))
        return Kind::sidecar;
    return quickTimeExtensions().contains(suffix) ? Kind::quickTime : Kind::still;
}

// dateOf() relies on the order of these lists, and heldDates() looks the same names up in
// ExifTool's -G1 output, so a row needs its group in that form.
const QStringList& GeotagFileDates::rows(Kind kind)
{
    static const QStringList still{exifOriginal, QStringLiteral("XMP-exif:DateTimeOriginal")};
    // The QuickTime date first, then the content creation dates the file list shows when that
    // one is unset.
    static const QStringList quickTime{quickTimeCreateDate, QStringLiteral("ItemList:ContentCreateDate"),
                                       QStringLiteral("Keys:CreationDate"), QStringLiteral("UserData:ContentCreateDate")};
    static const QStringList sidecar{QStringLiteral("XMP-exif:DateTimeOriginal"), QStringLiteral("XMP-photoshop:DateCreated"),
                                     QStringLiteral("XMP-xmp:CreateDate")};
    switch (kind) {
    case Kind::quickTime:
        return quickTime;
    case Kind::sidecar:
        return sidecar;
    case Kind::still:
        break;
    }
    return still;
}

QString GeotagFileDates::rowNames(Kind kind)
{
    QStringList names;
    for (const QString& row : rows(kind)) {
        // Rows of different groups can share a name: the four QuickTime rows give "CreateDate,
        // ContentCreateDate, CreationDate".
        const QString name = row.section(QLatin1Char(':'), 1);
        if (!names.contains(name))
            names << name;
    }
    return names.join(QStringLiteral(", "));
}

std::optional<QDateTime> GeotagFileDates::dateOf(Kind kind, const std::function<std::optional<QString>(const QString& tag)>& value,
                                                 const std::function<bool(const QString& row)>& edited)
{
    std::optional<QDateTime> unedited;
    for (const QString& row : rows(kind)) {
        const QString zoneTag = zoneTagOf(row);
        const std::optional<QDateTime> date
            = clockDate(value(row), zoneTag.isEmpty() ? std::nullopt : value(zoneTag), row == quickTimeCreateDate);
        if (!date)
            continue;
        // An edited row ends the search even after a better row gave a date: an edited XMP date
        // wins over an unedited EXIF one. An edited row without a usable date was passed over
        // above.
        if (edited && edited(row))
            return date;
        if (!unedited)
            unedited = date;
    }
    return unedited;
}

std::optional<QDateTime> GeotagFileDates::shownDate(const TagEditor& editor, Kind kind)
{
    return dateOf(
        kind, [&editor](const QString& tag) { return editor.currentValue(ostrak::TagName::fromRawValue(tag)); },
        [&editor](const QString& row) { return editor.isEdited(ostrak::TagName::fromRawValue(row)); });
}

QHash<QString, QDateTime> GeotagFileDates::heldDates(ostrak::ExifToolPool& pool, const QStringList& files,
                                                     const QStringList& engineOptions)
{
    QHash<QString, QDateTime> dates;
    if (files.isEmpty())
        return dates;
    ostrak::ExifToolRequest request;
    request.arguments = QStringList{QStringLiteral("-j"), QStringLiteral("-G1"), QStringLiteral("-api"),
                                    QStringLiteral("QuickTimeUTC")}
                        + engineOptions;
    // One request serves files of mixed kinds, so it asks for the rows of all three.
    // XMP-exif:DateTimeOriginal, a row of two kinds, is asked for once.
    QStringList tags;
    for (Kind kind : {Kind::still, Kind::quickTime, Kind::sidecar}) {
        for (const QString& row : rows(kind)) {
            for (const QString& tag : {row, zoneTagOf(row)}) {
                if (!tag.isEmpty() && !tags.contains(tag))
                    tags << tag;
            }
        }
    }
    for (const QString& tag : std::as_const(tags))
        request.arguments << QLatin1Char('-') + tag;
    request.files = files;
    request.timeout = std::chrono::minutes(10);
    const ostrak::ExifToolResult result = pool.execute(request);
    // Output that is not JSON reads as an empty array and so gives no dates.
    for (const QJsonValue& entry : QJsonDocument::fromJson(result.output).array()) {
        const QJsonObject read = entry.toObject();
        const QString path = read.value(QStringLiteral("SourceFile")).toString();
        const auto value = [&read](const QString& tag) -> std::optional<QString> {
            // A missing tag is undefined here, and a bare number is no date's text: both count as
            // no value.
            const QJsonValue text = read.value(tag);
            return text.isString() ? std::optional<QString>(text.toString()) : std::nullopt;
        };
        if (const std::optional<QDateTime> date = dateOf(kindOf(path), value))
            dates.insert(path, *date);
    }
    return dates;
}

} // namespace halvex
