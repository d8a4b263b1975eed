#pragma once

#include "engine/halvex/EndToEndTestSupport.h"
#include "engine/halvex/libraries/ApplyPresetEntries.h"
#include "engine/halvex/tags/TagEditor.h"
#include "support/FileTagsReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// The table of values staged on each road into each kind of file, which the tests of the value
// roads share: each program takes the kinds of its own.
namespace halvex::test {

using ostrak::TagName;

// A kind of file and one writable tag of each type it holds: the movie, song, sidecar and photo
// whose samples the judge keeps first, then kinds it tries in samples of their own or of a block.
struct ValueKind {
    QString name;
    QString fixture;
    QStringList tags;
};

inline const QList<ValueKind>& valueKinds()
{
    static const QList<ValueKind> all{
        {QStringLiteral("movie"), QStringLiteral("movie.mp4"),
         {QStringLiteral("ItemList:Title"), QStringLiteral("ItemList:TVSeason"), QStringLiteral("ItemList:TrackNumber"),
          QStringLiteral("ItemList:BeatsPerMinute"), QStringLiteral("ItemList:ContentCreateDate"),
          QStringLiteral("ItemList:Rating"), QStringLiteral("Keys:Keywords"), QStringLiteral("Keys:CreationDate"),
          QStringLiteral("XMP-xmp:Rating"), QStringLiteral("XMP-dc:Subject")}},
        {QStringLiteral("song"), QStringLiteral("audio.m4a"),
         {QStringLiteral("ItemList:Title"), QStringLiteral("ItemList:TVSeason"), QStringLiteral("ItemList:TrackNumber"),
          QStringLiteral("ItemList:DiskNumber"), QStringLiteral("ItemList:BeatsPerMinute"),
          QStringLiteral("ItemList:ContentCreateDate"), QStringLiteral("ItemList:Compilation"),
          QStringLiteral("XMP-xmp:Rating")}},
        {QStringLiteral("sidecar"), QStringLiteral("sidecar.xmp"),
         {QStringLiteral("XMP-dc:Title"), QStringLiteral("XMP-dc:Subject"), QStringLiteral("XMP-xmp:Rating"),
          QStringLiteral("XMP-xmp:CreateDate"), QStringLiteral("XMP-exif:FNumber"), QStringLiteral("XMP-tiff:Orientation"),
          QStringLiteral("XMP-tiff:ImageWidth"), QStringLiteral("XMP-photoshop:DateCreated")}},
        {QStringLiteral("photo"), QStringLiteral("photo.jpg"),
         {QStringLiteral("IFD0:ImageDescription"), QStringLiteral("IFD0:Orientation"), QStringLiteral("IFD0:XResolution"),
          QStringLiteral("ExifIFD:FNumber"), QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("ExifIFD:ISO"),
          QStringLiteral("IPTC:Caption-Abstract"), QStringLiteral("IPTC:Keywords"), QStringLiteral("XMP-xmp:Rating"),
          QStringLiteral("XMP-dc:Description")}},
        {QStringLiteral("QuickTime movie"), QStringLiteral("movie.mov"),
         {QStringLiteral("Keys:Title"), QStringLiteral("Keys:Keywords"), QStringLiteral("Keys:CreationDate"),
          QStringLiteral("UserData:Artist"), QStringLiteral("ItemList:TVSeason"), QStringLiteral("ItemList:TrackNumber"),
          QStringLiteral("XMP-xmp:Rating")}},
        {QStringLiteral("PNG"), QStringLiteral("photo.png"),
         {QStringLiteral("IFD0:ImageDescription"), QStringLiteral("IFD0:Orientation"), QStringLiteral("ExifIFD:ISO"),
          QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("XMP-dc:Title"), QStringLiteral("XMP-xmp:Rating"),
          QStringLiteral("XMP-xmp:CreateDate")}},
        {QStringLiteral("TIFF"), QStringLiteral("photo.tif"),
         {QStringLiteral("IFD0:ImageDescription"), QStringLiteral("IFD0:Orientation"), QStringLiteral("IFD0:PageNumber"),
          QStringLiteral("ExifIFD:FNumber"), QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("ExifIFD:ISO"),
          QStringLiteral("IPTC:Caption-Abstract"), QStringLiteral("IPTC:Keywords"), QStringLiteral("XMP-dc:Subject")}},
    };
    return all;
}

// The texts that ExifTool converts its own way, by a name for the row.
inline const QList<std::pair<QString, QString>>& roadValues()
{
    static const QList<std::pair<QString, QString>> all{
        {QStringLiteral("letters"), QStringLiteral("abc")},
        {QStringLiteral("exponent"), QStringLiteral("1e3")},
        {QStringLiteral("decimal"), QStringLiteral("12.5")},
        {QStringLiteral("hexadecimal"), QStringLiteral("0x10")},
        {QStringLiteral("spaced number"), QStringLiteral(" 7 ")},
        {QStringLiteral("empty"), QString()},
        {QStringLiteral("unset date"), QStringLiteral("0000:00:00 00:00:00")},
        {QStringLiteral("control character"), QStringLiteral("bell") + QChar(0x0001)},
        {QStringLiteral("nul"), QStringLiteral("before") + QChar(0) + QStringLiteral("after")},
        {QStringLiteral("byte order mark"), QChar(0xfeff) + QStringLiteral("title")},
        {QStringLiteral("long caption"), QString(2100, QLatin1Char('c'))},
        {QStringLiteral("64 KiB"), QString(64 * 1024, QLatin1Char('t'))},
    };
    return all;
}

enum class ValueRoad { staging, presetEntry };

} // namespace halvex::test

Q_DECLARE_METATYPE(halvex::test::ValueRoad)

namespace halvex::test {

// What a file holds of a staged edit, as ExifTool's JSON reading gives it: a choice staged by
// its stored value ("7") as its description, and without the NUL characters the JSON form
// leaves out (the bytes are compared apart).
inline QJsonValue expectedOf(const TagName& tag, const std::optional<QStringList>& values)
{
    const ostrak::TagItem item = TagEditor::tagItem(tag);
    QStringList items;
    for (const QString& value : values.value_or(QStringList())) {
        if (value.isEmpty())
            continue;
        if (const auto description = item.descriptionOfValue(value))
            items << *description;
        else
            items << QString(value).remove(QChar(0));
    }
    if (items.isEmpty())
        return corvelle::test::absentTag();
    if (items.size() == 1)
        return items.constFirst();
    return QJsonArray::fromStringList(items);
}

// The movie, song, sidecar and photo: the kinds whose samples the judge keeps first.
constexpr int firstKinds = 4;

// The rows of a table over the kinds [from, to) of valueKinds(): each road value staged, and
// put in by a preset, into each kind. The columns are "kind", "value" and "road".
inline void addValueRoadRows(int from, int to)
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<ValueRoad>("road");
    for (int k = from; k < to; ++k) {
        for (int v = 0; v < roadValues().size(); ++v) {
            const QString& kindName = valueKinds().at(k).name;
            QTest::addRow("%s %s staged", qPrintable(kindName), qPrintable(roadValues().at(v).first)) << k << v << ValueRoad::staging;
            QTest::addRow("%s %s preset", qPrintable(kindName), qPrintable(roadValues().at(v).first)) << k << v << ValueRoad::presetEntry;
        }
    }
}

// Stages `text` into every tag of a copy of the kind's file, on the road given, saves it and
// reads it back: nothing staged is refused by the save, and each tag holds exactly what was
// staged, every other tag what it held.
inline void verifyValueRoad(const ValueKind& file, const QString& text, ValueRoad road)
{
    test::EndToEnd end;
    QVERIFY(end.isValid());
    const QString path = end.copy(file.fixture);
    const corvelle::test::FileTags pristine = corvelle::test::readFileTags(path);
    const std::shared_ptr<TagEditor> editor = end.open(path);
    QVERIFY(editor);

    if (road == ValueRoad::staging) {
        for (const QString& raw : file.tags)
            editor->setValue(text, TagName::fromRawValue(raw));
    } else {
        QList<PresetItem::Entry> entries;
        for (const QString& raw : file.tags)
            entries.append(PresetItem::Entry(TagName::fromRawValue(raw), PresetEdition::useCustomValue({text, PresetValueInsertion::replace})));
        applyPresetEntries({editor}, entries);
    }
    QHash<QString, QJsonValue> expected;
    QHash<QString, QString> single;
    for (const TagEdit& edit : editor->edits()) {
        expected.insert(edit.tagName.rawValue(), expectedOf(edit.tagName, edit.values));
        if (edit.values && edit.values->size() == 1 && edit.values->constFirst().contains(QChar(0)))
            single.insert(edit.tagName.rawValue(), edit.values->constFirst());
    }
    if (expected.isEmpty())
        return;
    // Nothing staged is refused by the save (no edit stuck) ...
    // ExifTool's minor warnings are passed on as warnings; the read-back judges the value.
    QStringList messages = end.save({editor}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    messages.removeIf([](const QString& line) { return line.startsWith(u"SaveExifToolWarning:") && line.contains(u"[minor]"); });
    QCOMPARE(messages, QStringList());
    QVERIFY(!editor->hasEdits());
    // ... and each tag holds exactly what was staged, every other tag what it held. A value
    // past the room of a JPEG's XMP block goes on in its extended XMP, which the block marks.
    const corvelle::test::FileTags saved = corvelle::test::readFileTags(path);
    const QString extended = QStringLiteral("XMP-xmpNote:HasExtendedXMP");
    if (!pristine.contains(extended) && saved.value(extended).size() == 1)
        expected.insert(extended, QJsonDocument::fromJson(saved.value(extended).constFirst().toUtf8()).array().at(0));
    CORVELLE_VERIFY_TAGS(pristine, saved, expected);
    for (auto it = single.cbegin(); it != single.cend(); ++it)
        QCOMPARE(corvelle::test::runExifTool({QStringLiteral("-b"), QLatin1Char('-') + it.key(), path}), it.value().toUtf8());
}

} // namespace halvex::test
