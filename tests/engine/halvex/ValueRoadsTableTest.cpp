#include "EditionTestSupport.h"
#include "EndToEndTestSupport.h"
#include "engine/halvex/libraries/ApplyPresetEntries.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "support/FileTagsReadBack.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace halvex;
using ostrak::TagName;

namespace {

// A kind of file and one writable tag of each type it holds.
struct Kind {
    QString name;
    QString fixture;
    QStringList tags;
};

const QList<Kind>& kinds()
{
    static const QList<Kind> all{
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
    };
    return all;
}

// The texts that ExifTool converts its own way, by a name for the row.
const QList<std::pair<QString, QString>>& values()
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

enum class Road { staging, presetEntry };

// What a file holds of a staged edit, as ExifTool's JSON reading gives it: a choice staged by
// its stored value ("7") as its description, and without the NUL characters the JSON form
// leaves out (the bytes are compared apart).
QJsonValue expectedOf(const TagName& tag, const std::optional<QStringList>& values)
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

} // namespace

Q_DECLARE_METATYPE(Road)

// Every road that stages a value into a file asks ExifTool what it makes of it in that kind of
// file: what is staged is then written exactly, and nothing staged is refused by the save.
class ValueRoadsTableTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        for (const Kind& kind : kinds()) {
            for (const QString& raw : kind.tags)
                QVERIFY2(StagingRule::isWritableTag(TagName::fromRawValue(raw)), qPrintable(raw));
        }
    }

    void valueIsWrittenAsStagedOrRefused_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("value");
        QTest::addColumn<Road>("road");
        for (int k = 0; k < kinds().size(); ++k) {
            for (int v = 0; v < values().size(); ++v) {
                QTest::addRow("%s %s staged", qPrintable(kinds().at(k).name), qPrintable(values().at(v).first))
                    << k << v << Road::staging;
                QTest::addRow("%s %s preset", qPrintable(kinds().at(k).name), qPrintable(values().at(v).first))
                    << k << v << Road::presetEntry;
            }
        }
    }

    void valueIsWrittenAsStagedOrRefused()
    {
        QFETCH(int, kind);
        QFETCH(int, value);
        QFETCH(Road, road);
        const Kind& file = kinds().at(kind);
        const QString text = values().at(value).second;
        test::EndToEnd end;
        QVERIFY(end.isValid());
        const QString path = end.copy(file.fixture);
        const corvelle::test::FileTags pristine = corvelle::test::readFileTags(path);
        const std::shared_ptr<TagEditor> editor = end.open(path);
        QVERIFY(editor);

        if (road == Road::staging) {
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

    // The values ExifTool would write as another value, or refuse, are refused at staging.
    void knownConversionsAreRefused_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("staged");
        QTest::addRow("hexadecimal letters into a whole number") << "audio.m4a" << "ItemList:TVSeason" << "abc" << QString();
        QTest::addRow("decimal into a track number") << "audio.m4a" << "ItemList:TrackNumber" << "12.5" << QString();
        QTest::addRow("exponent into a track number") << "audio.m4a" << "ItemList:TrackNumber" << "1e3" << QString();
        QTest::addRow("spaces around a season are dropped") << "audio.m4a" << "ItemList:TVSeason" << " 7 " << "7";
        QTest::addRow("control character into XMP") << "sidecar.xmp" << "XMP-dc:Title" << "bell\x01" << QString();
        QTest::addRow("rating outside its range") << "sidecar.xmp" << "XMP-xmp:Rating" << "12.5" << QString();
        QTest::addRow("rating in range") << "sidecar.xmp" << "XMP-xmp:Rating" << "2" << "2";
        QTest::addRow("long IPTC caption") << "photo.jpg" << "IPTC:Caption-Abstract" << QString(2100, QLatin1Char('c')) << QString();
        QTest::addRow("placeholder of binary data") << "photo.jpg" << "IFD0:ImageDescription"
                                                    << "(Binary data 966 bytes, use -b option to extract)" << QString();
        QTest::addRow("text as cover art") << "audio.m4a" << "ItemList:CoverArt" << "abc" << QString();
        QTest::addRow("a large value ExifTool warns of") << "photo.jpg" << "IFD0:ImageDescription"
                                                         << QString(64 * 1024, QLatin1Char('t'))
                                                         << QString(64 * 1024, QLatin1Char('t'));
    }

    void knownConversionsAreRefused()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QString, value);
        QFETCH(QString, staged);
        test::EndToEnd end;
        const std::shared_ptr<TagEditor> editor = end.open(end.copy(fixture));
        QVERIFY(editor);
        const TagName name = TagName::fromRawValue(tag);
        editor->setValue(value, name);
        if (staged.isNull()) {
            QVERIFY2(!editor->isEdited(name), qPrintable(editor->currentValue(name).value_or(QStringLiteral("(none)"))));
        } else {
            QVERIFY(editor->isEdited(name));
            QCOMPARE(editor->currentValue(name), staged);
        }
    }

    // A value staged into many files of one kind is tried once.
    void oneTrialForManyFilesOfOneKind()
    {
        test::EndToEnd end;
        QStringList paths;
        for (int i = 0; i < 6; ++i)
            paths << end.copy(QStringLiteral("photo.jpg"), QStringLiteral("photo%1.jpg").arg(i));
        const QList<std::shared_ptr<TagEditor>> editors = end.open(paths);
        QCOMPARE(editors.size(), paths.size());
        const TagName title = TagName::fromRawValue(QStringLiteral("IFD0:ImageDescription"));
        const QString value = QStringLiteral("once for all %1").arg(QDateTime::currentMSecsSinceEpoch());
        const int before = ValueJudge::shared().trialCount();
        for (const auto& editor : editors)
            QVERIFY(editor->setValue(value, title));
        QCOMPARE(ValueJudge::shared().trialCount(), before + 1);
    }
};

QTEST_GUILESS_MAIN(ValueRoadsTableTest)
#include "ValueRoadsTableTest.moc"
