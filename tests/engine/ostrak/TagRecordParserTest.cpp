/*
 * Hands PHP-array text to TagRecordParser::parse and checks the optional it returns: a list with
 * one TagRecordSet per file, or nothing when the text is malformed. Blank text is well formed and
 * gives an empty list, so callers can tell "no files" from "unreadable output". records() reads a
 * fixture and compares its first set record by record, in order, while the other slots build their
 * text inline. A slot ending in `_data` fills the table that its namesake then runs through, one
 * row at a time.
 */
#include "engine/ostrak/TagRecordParser.h"

#include <QFile>
#include <QTest>

using namespace ostrak;

// ExifTool's `-php -G1:4 -l` output as it comes, parsed into records.
class TagRecordParserTest : public QObject {
    Q_OBJECT

private:
    // Two files whose tags share keys, so that what is worked out once per key is seen again.
    static QByteArray output()
    {
        // A fixture that can't be opened yields empty bytes and no message; records() then fails
        // at its check for two sets.
        QFile file(QStringLiteral(CORVELLE_FIXTURES_DIR "/tag-records.php"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void records()
    {
        const auto sets = TagRecordParser::parse(output());
        // QVERIFY leaves the slot on failure, so the dereferences below are reached only with a
        // list present.
        QVERIFY(sets);
        QCOMPARE(sets->size(), 2);
        const TagRecordSet& movie = sets->at(0);
        QCOMPARE(movie.path, QStringLiteral("/photos/a.mov"));
        // A warning alone leaves a file read, as here; the second set carries an error and must
        // answer false.
        QVERIFY(movie.isRead());
        QCOMPARE(movie.warnings, QStringList{QStringLiteral("Truncated mdat atom")});

        // Rows are filled by position, so the order of these fields is the order inside the braces
        // below. Fields a row omits keep their defaults: no list, no structure, no binary size.
        struct Expected {
            QString key, value, numeric;
            QStringList values;
            bool isStructure = false;
            qint64 binarySize = 0;
        };
        // The rows follow the order of the output, since they are compared by index. Numbers stay
        // as text: "1.10" keeps its last zero and the keyword "007" its leading ones, which a
        // detour through a numeric type would lose.
        const QList<Expected> expected{
            // An unset movie date is no date; the same text in XMP is a date like any other.
            {"Track1:MediaCreateDate", "0000:00:00 00:00:00", "0000:00:00 00:00:00"},
            {"XMP-xmp:CreateDate", "1904:01:01 00:00:00+00:00", "1904:01:01 00:00:00+00:00"},
            {"Track1:HandlerType", "Video Track", "vide"},
            {"Track1:Copy2:HandlerType", "Alias Data", "alis"},
            {"IFD0:Orientation", "Rotate 180", "3"},
            {"IFD0:XResolution", "1.10", "1.10"},
            {"IPTC:Keywords", "007, a \"b\" $c", "007, a \"b\" $c", {"007", "a \"b\" $c"}},
            {"XMP-iptcExt:LocationCreated", "{City=Paris,CountryName=Fr|,ance}", "{City=Paris,CountryName=Fr|,ance}", {}, true},
            {"IFD1:ThumbnailImage", "(Binary data 5448 bytes, use -b option to extract)",
             "(Binary data 5448 bytes, use -b option to extract)", {}, false, 5448},
            {"XMP-dc:OddAKey", "line1\nline2\ttab \\ end", "line1\nline2\ttab \\ end"},
            {"ExifTool:Warning", "Truncated mdat atom", "Truncated mdat atom"},
        };
        // Comparing the sizes first catches extra records and keeps at(i) in range.
        QCOMPARE(movie.records.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const TagRecord& record = movie.records.at(i);
            const Expected& want = expected.at(i);
            QCOMPARE(record.key(), want.key);
            QCOMPARE(record.value, want.value);
            QCOMPARE(record.numericValue, want.numeric);
            QCOMPARE(record.values, want.values);
            // The expected list serves for both forms, because the one list here, IPTC:Keywords,
            // has the same items printed and numeric.
            QCOMPARE(record.numericValues, want.values);
            QCOMPARE(record.isStructure, want.isStructure);
            // A binary record is expected exactly where a size is given: the thumbnail's 5448 is
            // taken out of its placeholder text, which still stays in the value.
            QCOMPARE(record.isBinary, want.binarySize > 0);
            QCOMPARE(record.binarySize, want.binarySize);
        }
        // The key of this record is Track1:Copy2:HandlerType: the copy part becomes the number 2
        // and does not stay in the group.
        QCOMPARE(movie.records.at(3).group, QStringLiteral("Track1"));
        QCOMPARE(movie.records.at(3).copy, 2);
        QCOMPARE(movie.records.at(4).description, QStringLiteral("Orientation"));

        const TagRecordSet& photo = sets->at(1);
        QCOMPARE(photo.path, QStringLiteral("/photos/b.jpg"));
        QVERIFY(!photo.isRead());
        QCOMPARE(photo.error.arguments(), (QVariantList{QStringLiteral("/photos/b.jpg"), QStringLiteral("File format error")}));
        // The second file's record of a key seen before has its own value, and the key's texts
        // are the ones the first file's record holds.
        const TagRecord& orientation = photo.records.at(1);
        QCOMPARE(orientation.value, QStringLiteral("Horizontal (normal)"));
        QCOMPARE(orientation.numericValue, QStringLiteral("1"));
        // isSharedWith compares buffers, not characters, so an equal but separately allocated
        // string fails. That is how the reuse of a key's texts across files is seen.
        QVERIFY(orientation.name.isSharedWith(movie.records.at(4).name));
        QVERIFY(orientation.group.isSharedWith(movie.records.at(4).group));
        QVERIFY(orientation.description.isSharedWith(movie.records.at(4).description));
    }

    // ExifTool prints a movie's zero date in the computer's zone, which for 1904 is often the local
    // mean time of its city; every spelling of that instant is no date, and a real date near it is.
    void unsetMovieDatesInEveryZone_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QString>("expected");
        const QString unset = QStringLiteral("0000:00:00 00:00:00");
        QTest::newRow("UTC") << "QuickTime:CreateDate" << "1904:01:01 00:00:00+00:00" << unset;
        // Worked out: 00:09:21 minus the printed +00:09 leaves 00:00:21 UTC. The printed offset
        // drops its seconds, so the match has to allow for an instant less than a minute off.
        QTest::newRow("Paris, local mean time") << "Track1:MediaModifyDate" << "1904:01:01 00:09:21+00:09" << unset;
        // 19:00 plus five hours is midnight on 1 January 1904 in UTC, so comparing the printed day
        // alone would miss this row.
        QTest::newRow("New York, the day before") << "Track2:TrackCreateDate" << "1903:12:31 19:00:00-05:00" << unset;
        QTest::newRow("Amsterdam, past its printed offset") << "QuickTime:ModifyDate" << "1904:01:01 00:19:32+00:19" << unset;
        QTest::newRow("without a zone") << "QuickTime:ModifyDate" << "1904:01:01 00:00:00" << unset;
        // One hour from the epoch is beyond what a printed offset can lose, so the text must come
        // through unchanged.
        QTest::newRow("a real date an hour on") << "QuickTime:CreateDate" << "1904:01:01 01:00:00+00:00"
                                                << "1904:01:01 01:00:00+00:00";
        // The printed text is the one of the Paris row; only the key differs, so the key decides
        // whether the rule applies.
        QTest::newRow("the epoch in XMP is a date") << "XMP-xmp:CreateDate" << "1904:01:01 00:09:21+00:09"
                                                    << "1904:01:01 00:09:21+00:09";
    }

    void unsetMovieDatesInEveryZone()
    {
        QFETCH(QString, key);
        QFETCH(QString, printed);
        QFETCH(QString, expected);
        // `%2` stands twice and gets the same text, so both the printed and the numeric value have
        // to be replaced.
        const QByteArray output = QStringLiteral("Array(Array(\n  \"SourceFile\" => \"/m.mov\",\n  \"%1\" => Array(\n"
                                                 "    \"desc\" => \"Date\",\n    \"num\" => \"%2\",\n    \"val\" => \"%2\"\n  )\n));\n")
                                      .arg(key, printed)
                                      .toUtf8();
        const auto sets = TagRecordParser::parse(output);
        QVERIFY(sets);
        QCOMPARE(sets->size(), 1);
        // The map holds two keys, but SourceFile names the file and makes no record.
        QCOMPARE(sets->at(0).records.size(), 1);
        QCOMPARE(sets->at(0).records.at(0).value, expected);
        QCOMPARE(sets->at(0).records.at(0).numericValue, expected);
    }

    void badOutput_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("unclosed list") << QByteArray("Array(Array(\"SourceFile\" => \"/a.jpg\",");
        QTest::newRow("unclosed string") << QByteArray("Array(Array(\"SourceFile\" => \"/a.jpg))");
        // The brackets balance here; what is refused is a list element that is plain text where a
        // file's map is expected.
        QTest::newRow("file not a map") << QByteArray("Array(\"a\", \"b\")");
        QTest::newRow("map key not a text") << QByteArray("Array(Array(Array(1) => 2))");
        QTest::newRow("trailing text") << QByteArray("Array() junk");
    }

    void badOutput()
    {
        QFETCH(QByteArray, output);
        QVERIFY(!TagRecordParser::parse(output));
    }

    void emptyOutput()
    {
        // Whitespace alone must give a list that is present and empty, unlike the rows of
        // badOutput, which give no list.
        const auto sets = TagRecordParser::parse(" \n");
        QVERIFY(sets);
        QVERIFY(sets->isEmpty());
    }
};

QTEST_GUILESS_MAIN(TagRecordParserTest)
#include "TagRecordParserTest.moc"
