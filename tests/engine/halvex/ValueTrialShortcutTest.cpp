#include "engine/halvex/tags/SaveArguments.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/ValueTrial.h"

#include <QTest>

using namespace halvex;
using ostrak::TagName;
using ostrak::ValueTrial;

namespace {

// A value staged into a tag of a kind of file, and whether the tag reader answers its trial from
// ExifTool's conversions alone, without writing the sample: only short printable ASCII texts
// into text tags that the file holds as written (XMP texts and dates, the text atoms of Keys and
// ItemList, EXIF's texts). Every other trial is written into the sample and read back.
struct Row {
    const char* name;
    const char* sample;
    const char* tag;
    QStringList values;
    bool converted;
};

const QList<Row>& rows()
{
    const QString large(65536, QLatin1Char('t'));
    static const QList<Row> all{
        // Movies: QuickTime dates with and without zone and fractions, positions, keyword lists.
        {"Keys date", "MP4", "Keys:CreationDate", {"2024:05:17 14:30:00"}, true},
        {"Keys date with zone", "MP4", "Keys:CreationDate", {"2024:05:17 14:30:00+02:00"}, true},
        {"Keys date with fractions", "MP4", "Keys:CreationDate", {"2024:05:17 14:30:09.123+02:00"}, true},
        {"Keys date in UTC", "MOV", "Keys:CreationDate", {"2024:05:17 14:30:00Z"}, true},
        {"Keys date of a month", "MOV", "Keys:CreationDate", {"1987:06"}, false},
        {"ItemList date", "MP4", "ItemList:ContentCreateDate", {"2024:05:17 14:30:00+02:00"}, true},
        {"QuickTime date", "MP4", "QuickTime:CreateDate", {"2024:05:17 14:30:00"}, false},
        {"QuickTime date with zone", "MOV", "QuickTime:CreateDate", {"2024:05:17 14:30:00+02:00"}, false},
        {"QuickTime date before its epoch", "MP4", "QuickTime:CreateDate", {"1903:01:01 00:00:00"}, false},
        {"movie position in DMS", "MP4", "Keys:GPSCoordinates", {R"(48 deg 51' 30" N, 2 deg 17' 40" W, 5)"}, true},
        {"movie position in decimal", "MOV", "Keys:GPSCoordinates", {"48.8583, -2.2944, 5"}, true},
        {"movie keywords joined", "MP4", "ItemList:Keyword", {"alps", "lake"}, true},
        {"movie keys keywords", "MP4", "Keys:Keywords", {"alps", "lake"}, true},
        {"movie title non-ASCII", "MP4", "Keys:Title", {"Été à Zürich"}, false},
        {"movie title of 64 KiB", "MP4", "Keys:Title", {large}, false},
        {"movie title of tab", "MP4", "Keys:Title", {"tab\there"}, false},
        {"largest beats per minute", "MP4", "ItemList:BeatsPerMinute", {"65535"}, false},
        {"beats per minute past its format", "MP4", "ItemList:BeatsPerMinute", {"65536"}, false},
        {"largest episode", "MP4", "ItemList:TVEpisode", {"4294967295"}, false},
        {"episode below zero", "MP4", "ItemList:TVEpisode", {"-1"}, false},
        {"movie XMP date", "MP4", "XMP-xmp:CreateDate", {"2024:05:17 14:30:00+02:00"}, true},
        // Photos: EXIF dates with their offset written beside, texts, positions, whole numbers.
        {"EXIF date", "JPEG", "ExifIFD:DateTimeOriginal", {"2024:05:17 14:30:00"}, true},
        {"EXIF date with zone", "JPEG", "ExifIFD:DateTimeOriginal", {"2024:05:17 14:30:00+02:00"}, true},
        {"EXIF date with fractions", "JPEG", "ExifIFD:DateTimeOriginal", {"2024:05:17 14:30:09.5+02:00"}, true},
        {"EXIF date of letters", "JPEG", "ExifIFD:DateTimeOriginal", {"abc"}, false},
        {"EXIF date out of the calendar", "TIFF", "ExifIFD:DateTimeOriginal", {"2024:13:45 10:00:00"}, false},
        {"EXIF modify date", "TIFF", "IFD0:ModifyDate", {"2024:05:17 14:30:00-05:00"}, true},
        {"EXIF description", "JPEG", "IFD0:ImageDescription", {"Lake & <alps>"}, true},
        {"EXIF description non-ASCII", "JPEG", "IFD0:ImageDescription", {"Été"}, false},
        {"EXIF description of 64 KiB", "JPEG", "IFD0:ImageDescription", {large}, false},
        {"EXIF description with spaces at its ends", "TIFF", "IFD0:ImageDescription", {" lake "}, false},
        {"EXIF latitude in DMS", "JPEG", "GPS:GPSLatitude", {R"(48 deg 51' 30.00" N)"}, false},
        {"EXIF latitude in decimal", "TIFF", "GPS:GPSLatitude", {"48.8583"}, false},
        {"largest ISO", "JPEG", "ExifIFD:ISO", {"65535"}, false},
        {"ISO past its format", "JPEG", "ExifIFD:ISO", {"65536"}, false},
        {"photo keywords", "JPEG", "XMP-dc:Subject", {"alps", "lake"}, false},
        {"photo XMP date", "TIFF", "XMP-xmp:CreateDate", {"2024:05:17 14:30:00"}, true},
        // Sidecars: XMP dates whole and partial, positions, lists, texts.
        {"XMP date of a month", "XMP", "XMP-xmp:CreateDate", {"1987-06"}, true},
        {"XMP date of a month, EXIF form", "XMP", "XMP-xmp:CreateDate", {"1987:06"}, true},
        {"XMP date with fractions", "XMP", "XMP-exif:DateTimeOriginal", {"2024:05:17 14:30:09.123+02:00"}, true},
        {"XMP date of letters", "XMP", "XMP-photoshop:DateCreated", {"garbage"}, false},
        {"XMP latitude in DMS", "XMP", "XMP-exif:GPSLatitude", {R"(48 deg 51' 30" N)"}, true},
        {"XMP latitude in decimal", "XMP", "XMP-exif:GPSLatitude", {"-48.8583"}, true},
        {"XMP keywords", "XMP", "XMP-dc:Subject", {"alps", "lake"}, false},
        {"XMP rating", "XMP", "XMP-xmp:Rating", {"6"}, false},
        {"XMP title", "XMP", "XMP-dc:Title", {"Lake"}, false},
    };
    return all;
}

QList<QStringList> writesOf(const QString& sample)
{
    QList<QStringList> writes;
    for (const Row& row : rows()) {
        if (QLatin1String(row.sample) != sample)
            continue;
        const SaveArguments arguments({TagEdit{TagName::fromRawValue(QString::fromLatin1(row.tag)), row.values}},
                                      SaveArguments::Options(), {}, ostrak::ETSettings::shared(),
                                      ostrak::TagDatabase::shared());
        writes.append(arguments.arguments());
    }
    return writes;
}

// An outcome as text, every part of it: what a verdict is made of.
QString textOf(const ValueTrial::Outcome& outcome)
{
    QString text = outcome.tried ? QStringLiteral("tried") : QStringLiteral("not tried");
    text += QStringLiteral("; errors: ") + outcome.errors.join(QLatin1Char('|'));
    text += QStringLiteral("; warnings: ") + outcome.warnings.join(QLatin1Char('|'));
    if (!outcome.readBack)
        return text + QStringLiteral("; no read-back");
    text += QStringLiteral("; read back: ") + outcome.readBack->error.text();
    for (const ostrak::TagRecord& record : outcome.readBack->records) {
        text += QStringLiteral(" [") + record.key() + QLatin1Char('=') + record.value.left(200)
                + QStringLiteral(" (") + QString::number(record.value.size()) + QStringLiteral(") num ")
                + record.numericValue.left(200) + QStringLiteral(" desc ") + record.description
                + QStringLiteral(" list ") + record.values.join(QLatin1Char('|')) + QLatin1Char(']');
    }
    return text;
}

// The outcomes of the writes in the sample, from a tag reader started with `variable` set (none:
// as the program runs it).
QStringList outcomesWith(const char* variable, const QString& sample, const QList<QStringList>& writes)
{
    if (variable)
        qputenv(variable, "1");
    QStringList texts;
    {
        ostrak::ExifToolPool pool(1);
        for (const ValueTrial::Outcome& outcome : ValueTrial(&pool).runMany(sample, writes))
            texts.append(textOf(outcome));
        pool.shutdown(std::chrono::seconds(5));
    }
    if (variable)
        qunsetenv(variable);
    return texts;
}

} // namespace

// A trial answered from ExifTool's conversions alone gives exactly what the trial written into
// the sample and read back gives: the same errors, warnings and read-back, for every value the
// shortcut takes; the others are written. As the program runs the reader, each outcome is the
// written one.
class ValueTrialShortcutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        qunsetenv("CORVELLE_TRIALS_WRITTEN");
        qunsetenv("CORVELLE_TRIALS_CONVERTED");
    }

    void convertedOutcomesAreThoseWritten_data()
    {
        QTest::addColumn<QString>("sample");
        for (const char* sample : {"MP4", "MOV", "JPEG", "TIFF", "XMP"})
            QTest::addRow("%s", sample) << QString::fromLatin1(sample);
    }

    void convertedOutcomesAreThoseWritten()
    {
        QFETCH(QString, sample);
        const QList<QStringList> writes = writesOf(sample);
        QVERIFY(!writes.isEmpty());
        const QStringList written = outcomesWith("CORVELLE_TRIALS_WRITTEN", sample, writes);
        const QStringList converted = outcomesWith("CORVELLE_TRIALS_CONVERTED", sample, writes);
        // Twice in one request, so that the reader has found the shortcut's answers right for
        // each kind of write before it takes it.
        const QStringList asRun = outcomesWith(nullptr, sample, writes + writes);
        QCOMPARE(written.size(), writes.size());
        QCOMPARE(converted.size(), writes.size());
        QCOMPARE(asRun.size(), 2 * writes.size());
        const QString notConverted = QStringLiteral("tried; errors: Not converted; warnings: ; no read-back");
        qsizetype index = 0;
        for (const Row& row : rows()) {
            if (QLatin1String(row.sample) != sample)
                continue;
            const QString& expected = written.at(index);
            QVERIFY2(expected.startsWith(u"tried"), row.name);
            if (row.converted)
                QVERIFY2(converted.at(index) == expected,
                         qPrintable(QStringLiteral("%1:\n  written   %2\n  converted %3")
                                        .arg(QLatin1String(row.name), expected, converted.at(index))));
            else
                QVERIFY2(converted.at(index) == notConverted,
                         qPrintable(QStringLiteral("%1 taken: %2").arg(QLatin1String(row.name), converted.at(index))));
            for (const qsizetype run : {index, index + writes.size()})
                QVERIFY2(asRun.at(run) == expected,
                         qPrintable(QStringLiteral("%1:\n  written %2\n  as run  %3")
                                        .arg(QLatin1String(row.name), expected, asRun.at(run))));
            ++index;
        }
    }
};

QTEST_GUILESS_MAIN(ValueTrialShortcutTest)
#include "ValueTrialShortcutTest.moc"
