/*
 * Edits and copies dates in copies of real files and compares the results with what ExifTool reads
 * back after saving. A test takes a copy from files_, opens an editor on it, calls editDate() or
 * copyDate(), saves and reads the tags again. Edits stay in the editor until the save, so reading
 * back has to come last; only the restore test stops before saving. The expected values depend on
 * the time zone being UTC, which is set once before the first test.
 */
#include "engine/halvex/dates/TagEditorDates.h"

#include "EndToEndTestSupport.h"
#include "support/FileTagsReadBack.h"

#include <QTest>

using namespace halvex;
using ostrak::TagName;

namespace {

TagName tag(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

} // namespace

class TagEditorDatesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Child processes inherit the variable, so it has to be set before ExifTool is first started.
    // It also makes this process's own local time UTC, which the zoned select row counts on.
    void initTestCase()
    {
        // ExifTool reads QuickTime's UTC dates in the local zone.
        qputenv("TZ", "UTC");
    }

    // QTest calls this before each test and each data row, and cleanup() afterwards even if a
    // check failed. Every run therefore starts from fresh copies, untouched by an earlier save.
    void init()
    {
        files_.emplace();
        QVERIFY(files_->isValid());
    }

    void cleanup() { files_.reset(); }

    // Each edition on a real date tag, saved and read back by ExifTool.
    void editionReadBack_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<QString>("edition");
        // The result expected from editDate() and, after it, from hasEdits().
        QTest::addColumn<bool>("changes");
        QTest::addColumn<QString>("expected"); // "-": absent

        const QString photo = QStringLiteral("photo.jpg");
        const QString original = QStringLiteral("ExifIFD:DateTimeOriginal"); // 2022:07:14 18:45:12
        // This select names all six fields, so nothing of the old date is left.
        QTest::newRow("EXIF select") << photo << original << "select(day=2,month=1,year=2023,hour=3,minute=4,second=5)"
                                     << true << "2023:01:02 03:04:05";
        // 14 + 18 = 32, one more than July has days, which gives August 1.
        QTest::newRow("EXIF shift over a month end") << photo << original << "shift(day=18)" << true << "2022:08:01 18:45:12";
        // Month 7 + 6 = 13 is January of the following year.
        QTest::newRow("EXIF shift over a year end") << photo << original << "shift(month=6)" << true << "2023:01:14 18:45:12";
        // 18 + 6 = 24 hours, so the time becomes 00:45:12 and the day moves on by one.
        QTest::newRow("EXIF shift hours into the next day") << photo << original << "shift(hour=6)" << true
                                                            << "2022:07:15 00:45:12";
        // Month 7 - 7 = 0 is December of the year before.
        QTest::newRow("EXIF shift back over a year start") << photo << original << "shift(month=-7)" << true
                                                           << "2021:12:14 18:45:12";
        // A day past the month's end is cut to its last day, 28 in February 2022, and does not run
        // over into March. Year and time are not named and stay.
        QTest::newRow("EXIF update to a day the month lacks") << photo << original << "update(month=2,day=31)" << true
                                                              << "2022:02:28 18:45:12";
        // The tag itself is deleted, not emptied, so reading it back gives the mark for an absent
        // tag.
        QTest::newRow("EXIF remove") << photo << original << "remove()" << true << "-";
        // A date stamp the file lacks gets the date alone.
        QTest::newRow("GPS date stamp created") << photo << "GPS:GPSDateStamp" << "select(day=5,month=3,year=2024,hour=10)"
                                                << true << "2024:03:05";
        // Make holds text, so the edition is turned down: no edit arises and the old value is read
        // back.
        QTest::newRow("not a date tag") << photo << "IFD0:Make" << "select(day=5,month=3,year=2024)" << false << "Corvelle";

        const QString movie = QStringLiteral("movie.mp4");
        const QString creation = QStringLiteral("Keys:CreationDate"); // 2024:05:01 12:00:00+02:00
        // The shift works on the date as written, and the +02:00 stays.
        QTest::newRow("QuickTime zoned shift") << movie << creation << "shift(day=1)" << true << "2024:05:02 12:00:00+02:00";
        // Month 5 - 5 = 0 is December 2023, and the minutes go from 0 to 30 in the same step.
        QTest::newRow("QuickTime zoned shift back over a year end") << movie << creation << "shift(month=-5,minute=30)"
                                                                    << true << "2023:12:01 12:30:00+02:00";
        // 08:00 on the computer's clock (UTC), told in the zone the date is kept in.
        QTest::newRow("QuickTime zoned select keeps the zone") << movie << creation << "select(day=29,month=2,year=2020,hour=8)"
                                                               << true << "2020:02:29 10:00:00+02:00";
        // The file states August 15, and 15 + 17 = 32 runs one day past the month's 31, which
        // gives September 1.
        QTest::newRow("QuickTime UTC movie date") << QStringLiteral("movie.mov") << "QuickTime:CreateDate" << "shift(day=17)"
                                                  << true << "2023:09:01 13:30:00+00:00";

        const QString sidecar = QStringLiteral("sidecar.xmp");
        // September 3 less three days is day 0, the last day of August.
        QTest::newRow("XMP shift back over a month start") << sidecar << "XMP-exif:DateTimeOriginal" << "shift(day=-3)"
                                                           << true << "2021:08:31 06:12:00+02:00";
        // Update replaces only the field it names; month, day, time and zone stay.
        QTest::newRow("XMP update") << sidecar << "XMP-xmp:CreateDate" << "update(year=2020)" << true
                                    << "2020:09:03 06:12:00+02:00";
    }

    void editionReadBack()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, tagName);
        QFETCH(QString, edition);
        QFETCH(bool, changes);
        QFETCH(QString, expected);

        const QString path = files_->copy(fixture);
        const auto editor = files_->open(path);
        QVERIFY(editor);
        // A description that cannot be parsed stops the test here and does not surface later as a
        // wrong date.
        const std::optional<DateEdition> dateEdition = DateEdition::fromDescription(edition);
        QVERIFY(dateEdition);
        QCOMPARE(editDate(*editor, *dateEdition, TagEditor::tagItem(tag(tagName))), changes);
        // The return value and the editor's state have to agree, so a refused edition must leave
        // no edit behind.
        QCOMPARE(editor->hasEdits(), changes);

        // The save also runs for the row without an edit, whose value must come through unchanged.
        QCOMPARE(files_->save({editor}), QString());
        QCOMPARE(test::EndToEnd::read(path, {tagName}), expected);
    }

    // Restoring drops the edit; nothing is written.
    void restoreDropsTheEdit()
    {
        const QString path = files_->copy(QStringLiteral("photo.jpg"));
        const auto editor = files_->open(path);
        const QList<TagName> names{tag(QStringLiteral("ExifIFD:DateTimeOriginal")), tag(QStringLiteral("ExifIFD:CreateDate"))};
        // The first of the DateValues is the day, so both dates move from July 14 to 15.
        QVERIFY(editDate(*editor, DateEdition::shift(DateValues(1, std::nullopt, std::nullopt)), names));
        QCOMPARE(editor->currentValue(names[1]), QStringLiteral("2022:07:15 18:45:12"));
        // Restoring has to cover both names, because a single remaining edit would keep hasEdits()
        // true.
        QVERIFY(editDate(*editor, DateEdition::restore(), names));
        QVERIFY(!editor->hasEdits());
        QCOMPARE(editor->currentValue(names[0]), QStringLiteral("2022:07:14 18:45:12"));
    }

    // "Update all dates": every tag the editor reports goes through editDate; the date tags of
    // the file move, derived and file system dates are left alone, and the save takes them all.
    void walkOverEveryTag_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QStringList>("expected");
        // The composite date is never written. ExifTool derives it from DateTimeOriginal and its
        // offset tag, so it follows the shift from 18:45:12 to 19:45:12 by itself.
        QTest::newRow("photo") << QStringLiteral("photo.jpg")
                               << QStringList{"ExifIFD:DateTimeOriginal", "ExifIFD:CreateDate", "Composite:SubSecDateTimeOriginal"}
                               << QStringList{"2022:07:14 19:45:12", "2022:07:14 19:45:12", "2022:07:14 19:45:12+02:00"};
        // The first date keeps its own zone and the others are read in UTC, yet they name the same
        // instant: 10:30 at -04:00 is 14:30 UTC.
        QTest::newRow("movie") << QStringLiteral("movie.mov")
                               << QStringList{"Keys:CreationDate", "QuickTime:CreateDate", "Track1:TrackCreateDate",
                                              "Track2:MediaModifyDate"}
                               << QStringList{"2023:08:15 10:30:00-04:00", "2023:08:15 14:30:00+00:00",
                                              "2023:08:15 14:30:00+00:00", "2023:08:15 14:30:00+00:00"};
    }

    void walkOverEveryTag()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, tags);
        QFETCH(QStringList, expected);
        const QString path = files_->copy(fixture);
        const auto editor = files_->open(path);
        // Read before anything is edited, as the baseline for the last check: a save must not give
        // the file a new modification date.
        const QString fileDate = test::EndToEnd::read(path, {QStringLiteral("System:FileModifyDate")});

        // The fourth of the DateValues is the hour, so each date moves on by one hour.
        const DateEdition edition = DateEdition::shift(DateValues(std::nullopt, std::nullopt, std::nullopt, 1));
        // Names without an item are skipped. The result of editDate() is ignored because many tags
        // are not dates; editedTags() tells afterwards what was changed.
        for (const TagName& name : editor->tagNames()) {
            if (const auto item = name.item())
                editDate(*editor, edition, *item);
        }
        for (const TagName& edited : editor->editedTags()) {
            QVERIFY2(edited.group() != u"Composite" && edited.group() != u"System", qPrintable(edited.rawValue()));
            QVERIFY(TagEditor::tagItem(edited).type().isDateTimeOrPartial());
        }

        QCOMPARE(files_->save({editor}), QString());
        // read() gives one line per tag in the order asked for, so the two lists match by
        // position.
        QCOMPARE(test::EndToEnd::read(path, tags).split(QLatin1Char('\n')), expected);
        QCOMPARE(test::EndToEnd::read(path, {QStringLiteral("System:FileModifyDate")}), fileDate);
    }

    void copyDateIntoTheTargetForm_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<QStringList>("expected");
        const QString photo = QStringLiteral("photo.jpg");
        const QString original = QStringLiteral("ExifIFD:DateTimeOriginal"); // 18:45:12, offset tag +02:00
        // 18:45:12 at +02:00 is 16:45:12 in UTC. One source fills two tags, and each takes the
        // part it can hold.
        QTest::newRow("GPS stamps in UTC") << photo << original << QStringList{"GPS:GPSDateStamp", "GPS:GPSTimeStamp"}
                                           << QStringList{"2022:07:14", "16:45:12"};
        // IPTC's time has room for a zone, so it is not converted but stored with its +02:00.
        QTest::newRow("IPTC date and zoned time") << photo << original << QStringList{"IPTC:DateCreated", "IPTC:TimeCreated"}
                                                  << QStringList{"2022:07:14", "18:45:12+02:00"};
        // The EXIF date itself has no place for a zone, so the clock time is taken over as it
        // stands.
        QTest::newRow("EXIF date") << photo << original << QStringList{"IFD0:ModifyDate"} << QStringList{"2022:07:14 18:45:12"};
        // The GPS tag is kept in UTC, so 06:12 at +02:00 becomes 04:12 with a Z, while the other
        // tag keeps time and zone as they were.
        QTest::newRow("zoned XMP date into a UTC and a zoned tag") << QStringLiteral("sidecar.xmp") << "XMP-exif:DateTimeOriginal"
                                                   << QStringList{"XMP-exif:GPSDateTime", "XMP-photoshop:DateCreated"}
                                                   << QStringList{"2021:09:03 04:12:00Z", "2021:09:03 06:12:00+02:00"};
        // A source without a date leaves the target absent; no empty tag is created.
        QTest::newRow("no date in the source") << photo << "IFD0:Make" << QStringList{"IFD0:ModifyDate"} << QStringList{"-"};
    }

    void copyDateIntoTheTargetForm()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, from);
        QFETCH(QStringList, to);
        QFETCH(QStringList, expected);
        const QString path = files_->copy(fixture);
        const auto editor = files_->open(path);
        // The result is not checked here, since one of the rows has nothing to copy. What is read
        // back decides.
        for (const QString& target : to)
            copyDate(*editor, tag(from), tag(target));
        QCOMPARE(files_->save({editor}), QString());
        QCOMPARE(test::EndToEnd::read(path, to).split(QLatin1Char('\n')), expected);
    }

    // A zoned date copied into the EXIF dates states its instant there: its zone goes into the
    // offset tag beside each, in place of the one the photo stated (DateTimeOriginal, +02:00) or
    // where there was none (CreateDate, and ModifyDate, which the photo lacks); the fraction,
    // which none of them holds, is left out. Nothing else changes.
    void copyDateIntoEXIFKeepsItsInstant()
    {
        const QString path = files_->copy(QStringLiteral("photo.jpg"));
        test::EndToEnd::exifTool({QStringLiteral("-XMP-xmp:CreateDate=2021:09:03 06:12:09.5+05:00"), path});
        // Taken after ExifTool has added the source date and before the editor opens the file, so
        // the comparison sees only what the editor's save changed.
        const corvelle::test::FileTags before = corvelle::test::readFileTags(path);
        const auto editor = files_->open(path);
        QVERIFY(editor);
        for (const char* target : {"ExifIFD:DateTimeOriginal", "ExifIFD:CreateDate", "IFD0:ModifyDate"})
            QVERIFY(copyDate(*editor, tag(QStringLiteral("XMP-xmp:CreateDate")), tag(QLatin1String(target))));
        // The editor already shows date and offset as one value before the save, although the file
        // keeps them in two tags.
        QCOMPARE(editor->currentValue(tag(QStringLiteral("ExifIFD:DateTimeOriginal"))),
                 std::optional<QString>(QStringLiteral("2021:09:03 06:12:09+05:00")));
        QCOMPARE(files_->save({editor}), QString());
        const QString date = QStringLiteral("2021:09:03 06:12:09");
        const QString zone = QStringLiteral("+05:00");
        // The expected changes come in pairs of a date and its offset tag: OffsetTimeDigitized
        // belongs to CreateDate, and OffsetTime to ModifyDate.
        CORVELLE_VERIFY_TAGS(before, corvelle::test::readFileTags(path),
                             {{QStringLiteral("ExifIFD:DateTimeOriginal"), date},
                              {QStringLiteral("ExifIFD:OffsetTimeOriginal"), zone},
                              {QStringLiteral("ExifIFD:CreateDate"), date},
                              {QStringLiteral("ExifIFD:OffsetTimeDigitized"), zone},
                              {QStringLiteral("IFD0:ModifyDate"), date},
                              {QStringLiteral("ExifIFD:OffsetTime"), zone}});
    }

    // A date with fractions of a second copied into a tag that keeps whole seconds is copied to the
    // second, as the tag can hold it: the dates of a movie's header and of its tracks, IPTC's time.
    // A tag that holds fractions takes them.
    void copyDateToTheSecond_data()
    {
        // The source is 06:12:09.5 at +05:00, which is 01:12:09.5 in UTC. The half second is cut
        // off and not rounded up, so whole-second tags end in 09.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QStringList>("to");
        QTest::addColumn<QStringList>("expected");
        // Read back in UTC.
        QTest::newRow("movie header dates") << QStringLiteral("movie.mov")
                                            << QStringList{"QuickTime:CreateDate", "Track1:TrackCreateDate", "Track2:MediaModifyDate"}
                                            << QStringList{"2021:09:03 01:12:09+00:00", "2021:09:03 01:12:09+00:00",
                                                           "2021:09:03 01:12:09+00:00"};
        QTest::newRow("IPTC time") << QStringLiteral("photo.jpg") << QStringList{"IPTC:TimeCreated"}
                                   << QStringList{"06:12:09+05:00"};
        // A movie's date kept as text holds the fraction.
        QTest::newRow("the keys' date") << QStringLiteral("movie.mov") << QStringList{"Keys:CreationDate"}
                                        << QStringList{"2021:09:03 06:12:09.5+05:00"};
    }

    void copyDateToTheSecond()
    {
        QFETCH(QString, fixture);
        QFETCH(QStringList, to);
        QFETCH(QStringList, expected);
        const QString path = files_->copy(fixture);
        // Puts the source date into the copy before the editor opens it, so that the editor finds
        // it there.
        test::EndToEnd::exifTool({QStringLiteral("-XMP-xmp:CreateDate=2021:09:03 06:12:09.5+05:00"), path});
        const auto editor = files_->open(path);
        QVERIFY(editor);
        // A row may have several targets, so a failure prints the one that was refused.
        for (const QString& target : to)
            QVERIFY2(copyDate(*editor, tag(QStringLiteral("XMP-xmp:CreateDate")), tag(target)), qPrintable(target));
        QCOMPARE(files_->save({editor}), QString());
        QCOMPARE(test::EndToEnd::read(path, to).split(QLatin1Char('\n')), expected);
    }

    // The date distribution gives each file of a list the same date in every chosen tag.
    void listSelectsOneDateEverywhere()
    {
        // The second copy of the same photo needs a name of its own, or both would claim one path.
        const QStringList paths{files_->copy(QStringLiteral("photo.jpg")), files_->copy(QStringLiteral("photo.jpg"), "b.jpg")};
        const auto editors = files_->open(paths);
        QCOMPARE(editors.size(), 2);
        // A QDateTime built without a zone is in local time, and both tags are expected to read
        // back without a zone.
        const QDateTime when(QDate(2019, 12, 31), QTime(23, 59, 58));
        const QList<TagName> names{tag(QStringLiteral("ExifIFD:DateTimeOriginal")), tag(QStringLiteral("XMP-xmp:CreateDate"))};
        // This overload takes the whole list of editors, so one call sets two tags in two files,
        // and a single save then writes both files.
        QVERIFY(editDate(editors, DateEdition::select(DateValues(when)), names));
        QCOMPARE(files_->save(editors), QString());
        for (const QString& path : paths) {
            QCOMPARE(test::EndToEnd::read(path, {QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("XMP-xmp:CreateDate")}),
                     QStringLiteral("2019:12:31 23:59:58\n2019:12:31 23:59:58"));
        }
    }

private:
    // Optional so that init() can build a new one for each run and cleanup() can destroy it. Tests
    // use it without asking because init() has filled and checked it.
    std::optional<test::EndToEnd> files_;
};

QTEST_GUILESS_MAIN(TagEditorDatesTest)
#include "TagEditorDatesTest.moc"
