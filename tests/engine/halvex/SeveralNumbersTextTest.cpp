/*
 * Holds StagingRule::valueProblem and ExifTool to one table of tags and texts. A row without
 * numbers must be refused, with a problem that names the text and the tag, and ends there without
 * touching a file. Any other row must be accepted; ExifTool then writes the text into a copied
 * photo and reads it back with -n, and the numbers are compared one by one. The application's own
 * save takes no part in this.
 */
#include "engine/halvex/tags/StagingRule.h"
#include "engine/ostrak/TagDatabase.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace corvelle;
using ostrak::TagName;

// Texts brought into the tags that hold several numbers as one text (a coordinate, a position,
// an altitude, an EXIF white point): the staging rule takes those that ExifTool writes exactly as
// shown, and refuses those it reads as other numbers ("1e3" as 1 deg 3', "ab12" as 12, "-12" as
// an altitude of 12 above the sea) or fails on at every save. Each text taken is written by
// ExifTool into a copy of a photo and read back as the numbers it shows.
class SeveralNumbersTextTest : public QObject {
    Q_OBJECT

private:
    // Shared by all rows and deleted with its contents when the test object goes.
    QTemporaryDir folder_;

private Q_SLOTS:
    // Qt Test runs this once before the rows and skips them all if it fails, so a missing tag
    // database shows as one failure with its reason.
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        QVERIFY2(ostrak::TagDatabase::shared().origin() != ostrak::TagDatabase::Origin::Unavailable,
                 qPrintable(ostrak::TagDatabase::shared().errorString()));
    }

    void takesWhatExifToolWritesAsShown_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("text");
        // The numbers ExifTool reads back (-n) for a text taken; empty for one refused.
        QTest::addColumn<QString>("numbers");

        // Minutes count as 1/60 and seconds as 1/3600 of a degree: 48 + 51/60 + 30/3600 =
        // 48.8583333333333. This tag stores no sign, so "12.5 S" and "-12.5" both read back as
        // 12.5, while XMP-exif:GPSLongitude keeps its direction and gives -70.5.
        const QString latitude = QStringLiteral("GPS:GPSLatitude");
        // Refused rows mark the limits: 90 degrees for a latitude, 180 for a longitude, fewer than
        // 60 minutes, and exactly two numbers for a white point. A page number is a pair of 16-bit
        // integers, so 1.5 and 70000 (above 65535) do not fit.
        const QList<std::tuple<const char*, QString, QString, QString>> rows{
            {"degrees, minutes, seconds", latitude, "48 deg 51' 30\"", "48.8583333333333"},
            {"as the photo shows it", latitude, "47 deg 22' 36.84\"", "47.3769"},
            {"decimal degrees", latitude, "48.8584", "48.8584"},
            {"numbers alone", latitude, "48 51 30", "48.8583333333333"},
            {"degrees and minutes", latitude, "48 51.5", "48.8583333333333"},
            {"a southern one", latitude, "12.5 S", "12.5"},
            {"signed", latitude, "-12.5", "12.5"},
            {"no number", latitude, "abc", ""},
            {"a word", latitude, "north", ""},
            {"an exponent", latitude, "1e3", ""},
            {"letters before the number", latitude, "ab12", ""},
            {"beyond a pole", latitude, "91", ""},
            {"sixty minutes", latitude, "48 60 0", ""},
            {"two points", latitude, "12.5.3", ""},
            {"fractions", latitude, "12/1 13/1 14/1", ""},
            {"four numbers", latitude, "12 13 14 15", ""},
            {"a longitude's letter", latitude, "12.5 E", ""},
            {"a sign and a letter", latitude, "-12.5 S", ""},
            {"XMP longitude, signed", "XMP-exif:GPSLongitude", "-70.5", "-70.5"},
            {"XMP longitude, with its letter", "XMP-exif:GPSLongitude", "2 deg 17' 40\" E", "2.29444444444444"},
            {"XMP longitude, beyond 180", "XMP-exif:GPSLongitude", "181", ""},
            {"XMP longitude, a latitude's letter", "XMP-exif:GPSLongitude", "2 17 40 N", ""},
            {"position", "Composite:GPSPosition", "48.8584, 2.2945", "48.8584 2.2945"},
            {"position as shown", "Composite:GPSPosition", "48 deg 51' 30\" N, 2 deg 17' 40\" E", "48.8583333333333 2.29444444444444"},
            {"position without comma", "Composite:GPSPosition", "48.8584 2.2945", ""},
            {"position, no number", "Composite:GPSPosition", "abc", ""},
            {"altitude as shown", "GPS:GPSAltitude", "408 m", "408"},
            {"altitude, a number", "GPS:GPSAltitude", "12.5", "12.5"},
            {"altitude below the sea", "GPS:GPSAltitude", "-12", ""},
            {"altitude, an exponent", "GPS:GPSAltitude", "1e3", ""},
            {"altitude, no number", "GPS:GPSAltitude", "abc", ""},
            {"altitude, with its side", "GPS:GPSAltitude", "12 m Below Sea Level", ""},
            {"white point", "IFD0:WhitePoint", "0.3127 0.329", "0.3127 0.329"},
            {"white point, one number", "IFD0:WhitePoint", "0.3127", ""},
            {"white point, three numbers", "IFD0:WhitePoint", "1 2 3", ""},
            {"white point, a comma", "IFD0:WhitePoint", "0.3127, 0.329", ""},
            {"white point, negative", "IFD0:WhitePoint", "-1 2", ""},
            {"page number", "IFD0:PageNumber", "1 2", "1 2"},
            {"page number, a fraction", "IFD0:PageNumber", "1.5 2", ""},
            {"page number, too large", "IFD0:PageNumber", "70000 2", ""},
        };
        for (const auto& [name, tag, text, numbers] : rows)
            QTest::newRow(name) << tag << text << numbers;
    }

    void takesWhatExifToolWritesAsShown()
    {
        QFETCH(QString, tag);
        QFETCH(QString, text);
        QFETCH(QString, numbers);
        const TagName name = TagName::fromRawValue(tag);
        // The tag itself must be writable, so that a refusal below is due to the text alone.
        QVERIFY2(halvex::StagingRule::isWritableTag(name), qPrintable(tag));
        const std::optional<halvex::ValueProblem> problem = halvex::StagingRule::valueProblem(name, QStringList{text});
        if (numbers.isEmpty()) {
            // QVERIFY2 leaves the function on failure, so the problem is known to exist where it
            // is dereferenced next.
            QVERIFY2(problem, qPrintable(text));
            QCOMPARE(problem->value, text);
            QCOMPARE(problem->item.tagName(), name);
            return;
        }
        QVERIFY2(!problem, qPrintable(text));

        const QString path = test::copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("written.jpg"));
        // The two-argument form of arg fills both places in one pass, so a "%" in the text would
        // not be taken for a placeholder. Tag and text form one list item, spaces and quotes
        // included. With -m ExifTool goes on past minor errors.
        const QString said = QString::fromUtf8(test::runExifTool(
            {QStringLiteral("-overwrite_original"), QStringLiteral("-m"), QStringLiteral("-%1=%2").arg(tag, text), path}));
        // Without this check a write that failed could go unnoticed, and the read below would
        // return whatever the photo held before.
        QVERIFY2(said.contains(QStringLiteral("1 image files updated")), qPrintable(said));
        const QStringList read =
            QString::fromUtf8(test::runExifTool({QStringLiteral("-n"), QStringLiteral("-s3"), QLatin1Char('-') + tag, path}))
                .split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList expected = numbers.split(QLatin1Char(' '));
        // Equal sizes keep at(i) within both lists, and a tag that reads as nothing fails here
        // instead of passing through a loop with no turns.
        QCOMPARE(read.size(), expected.size());
        for (qsizetype i = 0; i < read.size(); ++i) {
            const double value = read.at(i).toDouble();
            // The tolerance covers the digits cut off in the table, such as 48.8583333333333 for
            // 48 + 51.5/60, and is far too small to hide a wrong second, which is about 0.00028
            // degrees.
            QVERIFY2(std::abs(value - expected.at(i).toDouble()) < 1e-9, qPrintable(read.join(QLatin1Char(' '))));
        }
    }
};

QTEST_GUILESS_MAIN(SeveralNumbersTextTest)
#include "SeveralNumbersTextTest.moc"
