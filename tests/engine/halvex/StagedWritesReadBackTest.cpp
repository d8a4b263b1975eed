/*
 * Takes one value at a time through a whole staged write on a real file: the rule judges it, the
 * editor stages it, the save writes it, and a separate ExifTool run reads the file again. The data
 * function describes each case as a row, and the test function runs once for each row. A row goes
 * one of two ways: a refusal must leave the editor without an edit and ends there, while an
 * accepted value goes on to the save and the read-back. Because judging comes before staging, the
 * two are also checked against each other: what the rule refuses the editor must refuse, and what
 * it accepts the editor must take.
 */
#include "EndToEndTestSupport.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/ostrak/ValueTrial.h"
#include "support/FileTagsReadBack.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace halvex;
using ostrak::TagName;

namespace {

// ExifTool's reading of the tags, one line each, with `options` before them.
QString readBack(const QString& path, const QStringList& options, const QStringList& tags)
{
    // With -s3 ExifTool prints values without tag names, and with -f it prints "-" for a tag the
    // file lacks. Each tag asked for thus keeps its own line, so a missing offset shows up as "-"
    // instead of shifting the lines after it.
    QStringList arguments{QStringLiteral("-s3"), QStringLiteral("-f")};
    arguments << options;
    for (const QString& tag : tags)
        arguments << QLatin1Char('-') + tag;
    arguments << path;
    // ExifTool ends its output with a newline, which the expected texts do not have. Trimming also
    // drops white space at either end of the values, so a row cannot check for it.
    return QString::fromUtf8(corvelle::test::runExifTool(arguments)).trimmed();
}

const QStringList noOptions;
// A movie's dates as the seconds since 1970: the same whatever zone the test runs in.
const QStringList asSeconds{QStringLiteral("-d"), QStringLiteral("%s")};

} // namespace

// The values whose write the save shapes itself (items joined into one text, a zone written beside
// an EXIF date) or that ExifTool reads back in forms of its own: each is judged as the save will
// write it, and what is staged is what the file holds, read back by ExifTool. A value the kind of
// file cannot hold is refused by name at staging.
class StagedWritesReadBackTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows fill the columns in the order they are added here, and the test fetches them by the
    // same names and types.
    void stagedValueIsHeldOrRefusedByName_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("readOptions");
        // The tags read back, and what ExifTool prints of them once saved.
        QTest::addColumn<QStringList>("readTags");
        // One line for each entry of readTags, in that order. A refused row never gets as far as
        // the read-back, so its text here is not compared.
        QTest::addColumn<QString>("expected");
        // The refusal when the value cannot be held; -1 when it is staged.
        QTest::addColumn<int>("refusal");

        const QString movie = QStringLiteral("movie.mp4");
        const QString photo = QStringLiteral("photo.jpg");
        const QString tiff = QStringLiteral("sample.tif");
        const int staged = -1;
        QTest::newRow("keywords into an item list's one text")
            << movie << "ItemList:Keyword" << QStringList{"alps", "lake"} << noOptions << QStringList{"ItemList:Keyword"}
            << "alps, lake" << staged;
        QTest::newRow("keywords into the keys' one text")
            << movie << "Keys:Keywords" << QStringList{"alps", "lake", "dawn"} << noOptions << QStringList{"Keys:Keywords"}
            << "alps, lake, dawn" << staged;
        // One value ends up in two tags, so both are read: the date without its zone, then the
        // zone from the offset tag.
        QTest::newRow("a date with its zone into a photo's EXIF")
            << photo << "ExifIFD:DateTimeOriginal" << QStringList{"2024:05:01 10:00:00+02:00"} << noOptions
            << QStringList{"ExifIFD:DateTimeOriginal", "ExifIFD:OffsetTimeOriginal"} << "2024:05:01 10:00:00\n+02:00"
            << staged;
        // The Z comes back as +00:00, and the offset lies in ExifIFD although the date itself is
        // in IFD0.
        QTest::newRow("a date in UTC into a photo's modify date")
            << photo << "IFD0:ModifyDate" << QStringList{"2024:05:01 10:00:00Z"} << noOptions
            << QStringList{"IFD0:ModifyDate", "ExifIFD:OffsetTime"} << "2024:05:01 10:00:00\n+00:00" << staged;
        // Each EXIF date has an offset tag of its own: for CreateDate it is OffsetTimeDigitized.
        QTest::newRow("a date with its zone into a TIFF's EXIF")
            << tiff << "ExifIFD:CreateDate" << QStringList{"2024:05:01 10:00:00-04:30"} << noOptions
            << QStringList{"ExifIFD:CreateDate", "ExifIFD:OffsetTimeDigitized"} << "2024:05:01 10:00:00\n-04:30" << staged;
        QTest::newRow("fractions of a second into an EXIF date")
            << photo << "ExifIFD:DateTimeOriginal" << QStringList{"2024:05:01 10:00:00.25+02:00"} << noOptions
            << QStringList{"ExifIFD:DateTimeOriginal"} << "2024:05:01 10:00:00"
            << int(ValueProblem::Kind::fractionNotHeld);
        // 10:00:09 at +02:00 is 08:00:09 UTC, which is 1714550409 seconds after 1970 began. A zone
        // dropped on the way would give 1714557609, 7200 more.
        QTest::newRow("a movie header date with its zone")
            << movie << "QuickTime:CreateDate" << QStringList{"2024:05:01 10:00:09+02:00"} << asSeconds
            << QStringList{"QuickTime:CreateDate"} << "1714550409" << staged;
        QTest::newRow("fractions of a second into a movie header date")
            << movie << "QuickTime:CreateDate" << QStringList{"2024:05:01 10:00:09.123+02:00"} << asSeconds
            << QStringList{"QuickTime:CreateDate"} << "" << int(ValueProblem::Kind::fractionNotHeld);
        // The movie has two tracks, the sample one: each track's headers are written alike.
        QTest::newRow("a second track's date with its zone")
            << QStringLiteral("movie.mov") << "Track2:MediaCreateDate" << QStringList{"2024:05:01 10:00:09+02:00"}
            << asSeconds << QStringList{"Track2:MediaCreateDate"} << "1714550409" << staged;
        QTest::newRow("fractions of a second into a second track's date")
            << QStringLiteral("movie.mov") << "Track2:TrackCreateDate" << QStringList{"2024:05:01 10:00:09.123+02:00"}
            << asSeconds << QStringList{"Track2:TrackCreateDate"} << "" << int(ValueProblem::Kind::fractionNotHeld);
        // The same value that the movie header date refuses is held here whole, fraction and zone
        // included.
        QTest::newRow("fractions of a second into the keys' date")
            << movie << "Keys:CreationDate" << QStringList{"2024:05:01 10:00:09.123+02:00"} << noOptions
            << QStringList{"Keys:CreationDate"} << "2024:05:01 10:00:09.123+02:00" << staged;
        QTest::newRow("an XMP date with fractions and zone")
            << QStringLiteral("sidecar.xmp") << "XMP-xmp:CreateDate" << QStringList{"2024:05:01 10:00:09.5+02:00"}
            << noOptions << QStringList{"XMP-xmp:CreateDate"} << "2024:05:01 10:00:09.5+02:00" << staged;
        QTest::newRow("a photo's XMP date with its zone")
            << photo << "XMP-exif:DateTimeOriginal" << QStringList{"2024:05:01 10:00:00-07:00"} << noOptions
            << QStringList{"XMP-exif:DateTimeOriginal"} << "2024:05:01 10:00:00-07:00" << staged;
        // The altitude is given as a bare 5 and read back with its unit and reference; the seconds
        // gain two decimals.
        QTest::newRow("a movie's position in degrees, minutes and seconds")
            << movie << "Keys:GPSCoordinates" << QStringList{"48 deg 51' 30\" N, 2 deg 17' 40\" W, 5"} << noOptions
            << QStringList{"Keys:GPSCoordinates"} << "48 deg 51' 30.00\" N, 2 deg 17' 40.00\" W, 5 m Above Sea Level" << staged;
        // The N is missing from the read-back because EXIF keeps the hemisphere in a tag of its
        // own, which this row does not read.
        QTest::newRow("a photo's latitude in degrees, minutes and seconds")
            << photo << "GPS:GPSLatitude" << QStringList{"48 deg 51' 30\" N"} << noOptions << QStringList{"GPS:GPSLatitude"}
            << "48 deg 51' 30.00\"" << staged;
        QTest::newRow("a photo's altitude") << photo << "GPS:GPSAltitude" << QStringList{"35"} << noOptions
                                            << QStringList{"GPS:GPSAltitude"} << "35 m" << staged;
        // 65536 ASCII characters, one more than the 65535 that a JPEG segment's 16-bit length can
        // state, so the text cannot fit into a single segment.
        const QString large(64 * 1024, QLatin1Char('t'));
        QTest::newRow("64 KiB into a photo's EXIF description")
            << photo << "IFD0:ImageDescription" << QStringList{large} << noOptions << QStringList{"IFD0:ImageDescription"}
            << large << staged;
    }

    void stagedValueIsHeldOrRefusedByName()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tag);
        QFETCH(QStringList, values);
        QFETCH(QStringList, readOptions);
        QFETCH(QStringList, readTags);
        QFETCH(QString, expected);
        QFETCH(int, refusal);
        test::EndToEnd end;
        QVERIFY(end.isValid());
        // The TIFF row has no file to copy; the photo is copied in its place to obtain a folder,
        // then removed and replaced by the sample.
        QString path = end.copy(fixture == u"sample.tif" ? QStringLiteral("photo.jpg") : fixture);
        if (fixture == u"sample.tif") {
            // The kind's own sample, the smallest TIFF at hand.
            QFile::remove(path);
            path = QFileInfo(path).dir().filePath(fixture);
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Requiring more than zero bytes catches an empty sample as well as a failed write,
            // which returns -1. The file object ends with this block, which closes and flushes the
            // file before ExifTool opens it.
            QVERIFY(file.write(ostrak::ValueTrial::sample(QStringLiteral("TIFF"))) > 0);
        }
        // The zone the file states before: the one staged must take its place.
        if (!fixture.endsWith(u".mp4") && !fixture.endsWith(u".mov") && !fixture.endsWith(u".xmp"))
            test::EndToEnd::exifTool({QStringLiteral("-ExifIFD:OffsetTimeOriginal=+01:00"), QStringLiteral("-ExifIFD:OffsetTime=+01:00"),
                                      QStringLiteral("-ExifIFD:OffsetTimeDigitized=+01:00"), path});
        // Opened after the offsets are put in, so the editor meets a file that already states
        // +01:00, a zone that no row stages.
        const std::shared_ptr<TagEditor> editor = end.open(path);
        QVERIFY(editor);
        const TagName name = TagName::fromRawValue(tag);

        // Judging does not stage anything, so the editor's own answer is asked for separately in
        // both branches below.
        const std::optional<ValueProblem> problem = StagingRule::judge(*editor, name, values);
        if (refusal >= 0) {
            QVERIFY2(problem, qPrintable(tag));
            QCOMPARE(int(problem->kind), refusal);
            // The editor has to turn the value down by itself, and the refused attempt must not
            // leave the tag marked as edited.
            QVERIFY(!editor->setValues(values, name));
            QVERIFY(!editor->isEdited(name));
            return;
        }
        // Built ahead of the check because the problem may be read only when there is one; the
        // detail is cut to 200 characters to keep the failure message short.
        const QString refused = problem ? QStringLiteral("%1 refused (%2): %3").arg(tag).arg(int(problem->kind)).arg(problem->detail.left(200))
                                        : QString();
        QVERIFY2(!problem, qPrintable(refused));
        QVERIFY(editor->setValues(values, name));
        QVERIFY(editor->isEdited(name));
        // ExifTool's minor warnings are passed on as warnings; the read-back judges the value.
        QStringList messages = end.save({editor}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A line is dropped only if it has both the warning's key and the [minor] mark; any other
        // message left over fails the comparison with the empty list.
        messages.removeIf([](const QString& line) { return line.startsWith(u"SaveExifToolWarning:") && line.contains(u"[minor]"); });
        QCOMPARE(messages, QStringList());
        // A finished save leaves nothing staged. The value is then read from the file on disk, not
        // from the editor, so an editor that merely remembered it would not pass.
        QVERIFY(!editor->hasEdits());
        QCOMPARE(readBack(path, readOptions, readTags), expected);
    }
};

// Runs without a GUI application. The moc output is included below because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(StagedWritesReadBackTest)
#include "StagedWritesReadBackTest.moc"
