/*
 * Holds date editions to exact expected texts: how components form a date, how an edition is
 * described and parsed back, and what it makes of the text of a date tag. Most tests are pairs: Qt
 * Test fills a table from the function ending in _data, then runs the slot of the same name once
 * per row, fetching columns by name and type. Expected times depend on the computer's zone, so the
 * process is put on UTC before main runs, and one test moves to Paris for the length of a row. An
 * edited text of none means the edition declines to change the tag.
 */
#include "engine/halvex/dates/DateEdition.h"
#include "engine/halvex/tags/TagValueMarker.h"

#include <QtTest>

#include <ctime>
#include <limits>

using halvex::DateEdition;
using halvex::DateValues;
using OptionalText = std::optional<QString>;

// QTest::addColumn and QFETCH carry these types through Qt's meta-type system, so they must be
// declared here, at global scope and before the tables that use them.
Q_DECLARE_METATYPE(DateEdition)
Q_DECLARE_METATYPE(DateValues)
Q_DECLARE_METATYPE(OptionalText)

namespace {

// Marks an absent component in the positional constructor, whose order is day, month, year, hour,
// minute, second: DateValues(no, no, 2024, 10) holds year 2024 and hour 10. Absent differs from 0,
// which is a value.
const std::nullopt_t no = std::nullopt;

// Components are read on the computer's clock: here UTC, unless a test says otherwise. Set before
// any date is read.
const bool onUtc = [] {
    // Runs as a static initializer, before main. tzset makes the C library take up the new TZ; the
    // returned bool only gives the constant something to hold.
    qputenv("TZ", "UTC");
    tzset();
    return true;
}();

// Sets the computer's zone for a while, and back to UTC.
struct ComputerZone {
    // The zone is process-wide, so it changes for everything that reads local time while the
    // object lives.
    explicit ComputerZone(const char* zone)
    {
        qputenv("TZ", zone);
        tzset();
    }
    // Also runs when a failing QCOMPARE returns early from the test, so the next row does not
    // inherit the zone. It goes back to UTC rather than to the zone found before, so nested
    // objects would not restore the outer one.
    ~ComputerZone()
    {
        qputenv("TZ", "UTC");
        tzset();
    }
};

DateValues ymd(int year, int month, int day)
{
    // The helper takes the year first, the constructor the day first: ymd(2024, 2, 29) becomes
    // DateValues(29, 2, 2024), with the time absent.
    return DateValues(day, month, year);
}

DateValues full(int year, int month, int day, int hour, int minute, int second)
{
    // Same turn of the date part as in ymd; the time keeps its order.
    return DateValues(day, month, year, hour, minute, second);
}

} // namespace

// Keeps no members, so a row cannot lean on what an earlier one left behind. The private slots are
// what Qt Test finds and runs, through the meta-object made by moc.
class DateEditionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valuesFormDates_data()
    {
        QTest::addColumn<DateValues>("values");
        QTest::addColumn<QDateTime>("date"); // invalid: none
        const QDateTime none;
        QTest::newRow("every component") << full(2021, 7, 4, 13, 5, 59)
                                         << QDateTime(QDate(2021, 7, 4), QTime(13, 5, 59));
        QTest::newRow("absent time is midnight") << ymd(2021, 7, 4) << QDateTime(QDate(2021, 7, 4), QTime(0, 0));
        // A gap in the middle counts as zero and does not discard what follows it: 13, none, 59
        // gives 13:00:59.
        QTest::newRow("absent minute") << DateValues(4, 7, 2021, 13, no, 59)
                                       << QDateTime(QDate(2021, 7, 4), QTime(13, 0, 59));
        QTest::newRow("29 February of a leap year") << ymd(2024, 2, 29) << QDateTime(QDate(2024, 2, 29), QTime(0, 0));
        QTest::newRow("29 February of another year") << ymd(2023, 2, 29) << none;
        // 1900 divides by 4 but also by 100 and not by 400, so it has no 29 February.
        QTest::newRow("29 February 1900") << ymd(1900, 2, 29) << none;
        QTest::newRow("31 April") << ymd(2021, 4, 31) << none;
        QTest::newRow("month 13") << ymd(2021, 13, 1) << none;
        QTest::newRow("day 0") << ymd(2021, 1, 0) << none;
        // Day and year have no default, unlike the time components, so without one of them no date
        // is formed.
        QTest::newRow("no day") << DateValues(no, 7, 2021) << none;
        QTest::newRow("no year") << DateValues(4, 7, no, 12) << none;
        // With the next row this fixes the bounds of the year: 0 and 10000 are both refused,
        // although QDate itself could represent the year 10000.
        QTest::newRow("year 0") << ymd(0, 1, 1) << none;
        QTest::newRow("year 10000") << ymd(10000, 1, 1) << none;
        // Numbers out of range are refused, not rolled over: hour 24 does not become midnight of
        // the next day, and second 60 does not become a new minute.
        QTest::newRow("hour 24") << full(2021, 7, 4, 24, 0, 0) << none;
        QTest::newRow("second 60") << full(2021, 7, 4, 23, 59, 60) << none;
        QTest::newRow("negative minute") << full(2021, 7, 4, 12, -1, 0) << none;
        QTest::newRow("nothing") << DateValues() << none;
    }

    void valuesFormDates()
    {
        QFETCH(DateValues, values);
        QFETCH(QDateTime, date);
        const std::optional<QDateTime> formed = values.date();
        // An invalid date in the table stands for no result, so these rows end here, before formed
        // is dereferenced below.
        if (!date.isValid()) {
            QCOMPARE(formed, std::nullopt);
            return;
        }
        QCOMPARE(formed, std::optional<QDateTime>(date));
        // QDateTime equality compares moments, and here local time is UTC, so a date wrongly made
        // in UTC would pass the comparison above. The time spec must be checked by itself.
        QCOMPARE(formed->timeSpec(), Qt::LocalTime);
    }

    void valuesOfADateAreItsWallClock()
    {
        const QDateTime local(QDate(2024, 5, 1), QTime(12, 30, 45, 500));
        QCOMPARE(DateValues(local), full(2024, 5, 1, 12, 30, 45));
        // The components hold no fraction, so the date formed again is 12:30:45.000, half a second
        // before the original.
        QCOMPARE(DateValues(local).date(), std::optional<QDateTime>(local.addMSecs(-500)));
        const QDateTime offset(QDate(2024, 5, 1), QTime(23, 0), Qt::OffsetFromUTC, -4 * 3600);
        // The hour is read on the date's own clock: 23:00 at four hours behind UTC stays 23 on 1
        // May, and does not become 03:00 on 2 May.
        QCOMPARE(DateValues(offset), full(2024, 5, 1, 23, 0, 0));
        QVERIFY(DateValues(std::nullopt).isEmpty());
        // An invalid date is treated like no date: both give values with every component absent.
        QVERIFY(DateValues(QDateTime()).isEmpty());
    }

    void descriptionsRoundTrip_data()
    {
        QTest::addColumn<DateEdition>("edition");
        QTest::addColumn<QString>("description");
        QTest::newRow("select") << DateEdition::select(full(2021, 7, 4, 13, 5, 59))
                                << "select(day=4,month=7,year=2021,hour=13,minute=5,second=59)";
        // Absent components are left out of the description, and the rest keep the order day,
        // month, year, hour, minute, second.
        QTest::newRow("update some") << DateEdition::update(DateValues(no, no, 2024, 10)) << "update(year=2024,hour=10)";
        QTest::newRow("shift with signs") << DateEdition::shift(DateValues(-1, no, no, 2, no, -30))
                                          << "shift(day=-1,hour=2,second=-30)";
        QTest::newRow("empty shift") << DateEdition::shift({}) << "shift()";
        // A description is not checked as a date: month 0 and the limits of int must survive the
        // round trip, even though no date could be formed from them.
        QTest::newRow("extreme numbers")
            << DateEdition::update(DateValues(std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max()))
            << "update(day=-2147483648,month=0,year=2147483647)";
        QTest::newRow("restore") << DateEdition::restore() << "restore()";
        QTest::newRow("remove") << DateEdition::remove() << "remove()";
    }

    void descriptionsRoundTrip()
    {
        QFETCH(DateEdition, edition);
        QFETCH(QString, description);
        QCOMPARE(edition.description(), description);
        // Reading back is compared by edition, not by text, so a component lost in either
        // direction makes the row fail.
        QCOMPARE(DateEdition::fromDescription(description), std::optional<DateEdition>(edition));
    }

    void readsOnlyDescriptions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<OptionalText>("reading"); // the description of the edition read
        // What is read loosely is written strictly: blanks and the plus sign vanish, and day comes
        // before hour again.
        QTest::newRow("blanks, plus sign, any order")
            << " shift( hour = +2 , day=-1 ) " << OptionalText(u"shift(day=-1,hour=2)"_qs);
        QTest::newRow("date value") << "2021:07:04 13:05:59" << OptionalText();
        QTest::newRow("case alone") << "restore" << OptionalText();
        QTest::newRow("capital case") << "Select(day=1)" << OptionalText();
        QTest::newRow("unknown case") << "set(day=1)" << OptionalText();
        QTest::newRow("unknown component") << "shift(week=1)" << OptionalText();
        QTest::newRow("component twice") << "shift(day=1,day=2)" << OptionalText();
        QTest::newRow("fraction") << "shift(day=1.5)" << OptionalText();
        // One above the largest int. The number must be refused, not wrapped to a negative one or
        // cut to the limit.
        QTest::newRow("beyond int") << "shift(day=2147483648)" << OptionalText();
        QTest::newRow("empty part") << "shift(day=1,)" << OptionalText();
        // Restore takes no values, so a component makes the text unreadable instead of being
        // ignored.
        QTest::newRow("restore with values") << "restore(day=1)" << OptionalText();
        QTest::newRow("trailing text") << "shift(day=1) now" << OptionalText();
        QTest::newRow("empty") << "" << OptionalText();
    }

    void readsOnlyDescriptions()
    {
        QFETCH(QString, text);
        QFETCH(OptionalText, reading);
        const std::optional<DateEdition> edition = DateEdition::fromDescription(text);
        // The edition is turned back into its description so that a row can state the reading as
        // text; no edition stays no text, which an empty description could not be confused with.
        QCOMPARE(edition ? OptionalText(edition->description()) : OptionalText(), reading);
    }

    void copiesKeepTheCase()
    {
        const DateValues values = ymd(2020, 1, 2);
        // withValues replaces the values and keeps the kind. Restore and remove have no values to
        // replace, so for remove the copy equals the original.
        QCOMPARE(DateEdition::shift({}).withValues(values), DateEdition::shift(values));
        QCOMPARE(DateEdition::select(ymd(1999, 1, 1)).withValues(values).kind(), DateEdition::Kind::select);
        QCOMPARE(DateEdition::remove().withValues(values), DateEdition::remove());
        QCOMPARE(DateEdition::restore().values(), std::nullopt);
        QCOMPARE(DateEdition::select(values).titleKey(), QStringLiteral("DateEditionSelectValueTitle"));
    }

    void describesForDisplay_data()
    {
        QTest::addColumn<DateEdition>("edition");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantList>("arguments");
        QTest::newRow("select") << DateEdition::select(full(2021, 7, 4, 13, 5, 9)) << "DateEditionSelectDescription"
                                << QVariantList{u"2021:07:04 13:05:09"_qs};
        // An absent component shows as two dashes, in the place of its two digits: month 3 and
        // hour 8 give --:03:-- 08:--:--.
        QTest::newRow("update") << DateEdition::update(DateValues(no, 3, no, 8)) << "DateEditionUpdateDescription"
                                << QVariantList{u"--:03:-- 08:--:--"_qs};
        // Shown as year, month, day, then the time. A given amount carries its sign, even zero,
        // while an absent one is a plain 0: day -1, month 0, no year and hour 2 give 0:+0:-1
        // +2:0:0.
        QTest::newRow("shift") << DateEdition::shift(DateValues(-1, 0, no, 2)) << "DateEditionShiftDescription"
                               << QVariantList{u"0:+0:-1 +2:0:0"_qs};
        QTest::newRow("restore") << DateEdition::restore() << "DateEditionRestoreDescription" << QVariantList{};
        QTest::newRow("remove") << DateEdition::remove() << "DateEditionRemoveDescription" << QVariantList{};
    }

    void describesForDisplay()
    {
        QFETCH(DateEdition, edition);
        QFETCH(QString, key);
        QFETCH(QVariantList, arguments);
        // The parentheses keep the preprocessor from splitting the macro's arguments at the comma
        // inside the braces.
        QCOMPARE(edition.localizedDescription(), (halvex::LocalizedText{key, arguments}));
    }

    void editsDateTexts_data()
    {
        QTest::addColumn<DateEdition>("edition");
        QTest::addColumn<OptionalText>("value");
        QTest::addColumn<OptionalText>("edited"); // none: leave the tag as it is
        // Shared by the select rows, with every component given, so each of them shows which
        // components the old value's form lets through.
        const DateEdition july = DateEdition::select(full(2021, 7, 4, 13, 5, 59));
        const auto text = [](const char16_t* t) { return OptionalText(QString::fromUtf16(t)); };

        // Picked on the computer's clock (UTC), told in the zone the date is kept in.
        QTest::newRow("select keeps the zone") << july << text(u"2020:01:01 10:00:00+02:00")
                                               << text(u"2021:07:04 15:05:59+02:00");
        // Selecting replaces the time to the whole second, so .25 of the old value must not
        // remain. Updating the hour keeps the fraction, as a later row shows.
        QTest::newRow("select drops the fraction") << july << text(u"2020:01:01 10:00:00.25Z")
                                                   << text(u"2021:07:04 13:05:59Z");
        // Hyphens and the T are understood but not written back. 13:05:59 in UTC is 09:05:59 at
        // -04:00.
        QTest::newRow("select reads hyphens and T") << july << text(u"2020-01-01T10:00:00-04:00")
                                                    << text(u"2021:07:04 09:05:59-04:00");
        // With no date there is no moment to convert, so the time is written as picked, 13:05:59,
        // and the offset is merely kept. Converting would have given 15:05:59.
        QTest::newRow("select into a time alone") << july << text(u"10:00:00+02:00") << text(u"13:05:59+02:00");
        QTest::newRow("select into a date alone") << july << text(u"2020:01:01") << text(u"2021:07:04");
        // A value of only a year grows to the whole selected date but gets no time, just as a date
        // alone does. A value with hours and minutes, in the next row, gains seconds.
        QTest::newRow("select into a year") << july << text(u"2020") << text(u"2021:07:04");
        QTest::newRow("select into hours and minutes") << july << text(u"2020:01:01 10:00")
                                                       << text(u"2021:07:04 13:05:59");
        QTest::newRow("select into no value") << july << OptionalText() << text(u"2021:07:04 13:05:59");
        QTest::newRow("select into a text that is no date") << july << text(u"unknown")
                                                            << text(u"2021:07:04 13:05:59");
        QTest::newRow("select a date alone into no value") << DateEdition::select(ymd(2024, 5, 1)) << text(u"")
                                                           << text(u"2024:05:01");
        // With nothing to go by in the tag, the text is as long as the selection: year and month
        // only.
        QTest::newRow("select a month into no value") << DateEdition::select(DateValues(no, 5, 2024)) << text(u"")
                                                      << text(u"2024:05");
        // A selected time replaces the old time whole, so the absent minute and second become 0
        // instead of staying 30 and 15. The date, of which nothing was selected, stays.
        QTest::newRow("select an hour: time reset, date kept")
            << DateEdition::select(DateValues(no, no, no, 10)) << text(u"2020:01:01 08:30:15") << text(u"2020:01:01 10:00:00");
        QTest::newRow("select 31 April") << DateEdition::select(ymd(2021, 4, 31)) << text(u"2020:01:01") << OptionalText();
        // Without its month the day has no place in the text, so nothing is written, not even the
        // year.
        QTest::newRow("select a day without a month") << DateEdition::select(DateValues(4, no, 2021)) << OptionalText()
                                                      << OptionalText();
        QTest::newRow("select nothing into no value") << DateEdition::select({}) << OptionalText() << OptionalText();
        // The all-zero date holds no real date and is replaced whole, with the same result as for
        // no value.
        QTest::newRow("select over the empty exif date") << july << text(u"0000:00:00 00:00:00")
                                                         << text(u"2021:07:04 13:05:59");

        const DateEdition yearAndHour = DateEdition::update(DateValues(no, no, 2024, 10));
        // 08:30 in New York is 12:30 on the computer's clock, which becomes 10:30.
        QTest::newRow("update keeps the others") << yearAndHour << text(u"2020:03:15 08:30:00.5-04:00")
                                                 << text(u"2024:03:15 06:30:00.5-04:00");
        // Updating limits the day to the length of the month, so 31 becomes 30. Selecting 31
        // April, above, is refused instead.
        QTest::newRow("update day 31 in April") << DateEdition::update(DateValues(31, no, no)) << text(u"2020:04:15 08:00:00")
                                                << text(u"2020:04:30 08:00:00");
        // Here the month changes and the old day must give way: 31 January becomes 29 February in
        // 2024, and 28 in 2023 in the next row.
        QTest::newRow("update February of a leap year") << DateEdition::update(DateValues(no, 2, no))
                                                        << text(u"2024:01:31") << text(u"2024:02:29");
        QTest::newRow("update February of another year") << DateEdition::update(DateValues(no, 2, no))
                                                         << text(u"2023:01:31") << text(u"2023:02:28");
        // The fraction belongs to the old second, so setting the second removes it.
        QTest::newRow("update a second drops its fraction") << DateEdition::update(DateValues(no, no, no, no, no, 7))
                                                            << text(u"2020:01:01 10:00:00.75") << text(u"2020:01:01 10:00:07");
        // The hour cannot go into a date alone and is ignored, while the year is still applied. A
        // date held only in part, as in the next row, is left alone instead.
        QTest::newRow("update an hour of a date alone") << yearAndHour << text(u"2020:01:01") << text(u"2024:01:01");
        // A date held in part takes the month, then the day, below what it holds; a component it
        // cannot take (a time, a day without its month) leaves it whole, not changed in part.
        QTest::newRow("update a time onto part of a date") << DateEdition::update(DateValues(3, no, no, 9))
                                                           << text(u"2020-05") << OptionalText();
        QTest::newRow("update a partial date") << DateEdition::update(DateValues(no, 7, no)) << text(u"2020:05")
                                               << text(u"2020:07");
        QTest::newRow("update a month onto a year") << DateEdition::update(DateValues(no, 6, no)) << text(u"1987")
                                                    << text(u"1987:06");
        QTest::newRow("update a day onto a year and month") << DateEdition::update(DateValues(14, no, no))
                                                            << text(u"1987-06") << text(u"1987:06:14");
        // The month fills in first, which gives the day its place: 1987, then 1987:06, then
        // 1987:06:14.
        QTest::newRow("update a month and day onto a year") << DateEdition::update(DateValues(14, 6, no))
                                                            << text(u"1987") << text(u"1987:06:14");
        QTest::newRow("update the year of a year") << DateEdition::update(DateValues(no, no, 1986)) << text(u"1987")
                                                   << text(u"1986");
        QTest::newRow("update a day onto a year") << DateEdition::update(DateValues(14, no, no)) << text(u"1987")
                                                  << OptionalText();
        // The year has nowhere to go in a time alone and is ignored; the hour is replaced and
        // minutes, seconds and zone stay.
        QTest::newRow("update a time alone") << yearAndHour << text(u"08:15:00Z") << text(u"10:15:00Z");
        // Only the day is brought into range. An hour of 24, or the month 0 of the next row, makes
        // the whole update fail.
        QTest::newRow("update hour 24") << DateEdition::update(DateValues(no, no, no, 24)) << text(u"2020:01:01 10:00:00")
                                        << OptionalText();
        QTest::newRow("update month 0") << DateEdition::update(DateValues(no, 0, no)) << text(u"2020:01:01") << OptionalText();
        QTest::newRow("update no value") << yearAndHour << OptionalText() << OptionalText();
        // Zeros cannot fill the components left out of the update, so a partial one changes
        // nothing. With all six given, as in the next row, the old text is not needed.
        QTest::newRow("update part of the empty exif date") << yearAndHour << text(u"0000:00:00 00:00:00")
                                                            << OptionalText();
        QTest::newRow("update all of the empty exif date") << DateEdition::update(full(2001, 2, 3, 4, 5, 6))
                                                           << text(u"0000:00:00 00:00:00") << text(u"2001:02:03 04:05:06");

        const auto shift = [](DateValues values) { return DateEdition::shift(values); };
        QTest::newRow("shift into 29 February") << shift(DateValues(1, no, no)) << text(u"2024:02:28 12:00:00")
                                                << text(u"2024:02:29 12:00:00");
        QTest::newRow("shift past 28 February") << shift(DateValues(1, no, no)) << text(u"2023:02:28 12:00:00")
                                                << text(u"2023:03:01 12:00:00");
        // 12:00 plus 13 hours is 25:00, which is 01:00 of the next day, and here of the next month
        // and year.
        QTest::newRow("shift hours into the next year") << shift(DateValues(no, no, no, 13))
                                                        << text(u"2023:12:31 12:00:00+01:00") << text(u"2024:01:01 01:00:00+01:00");
        QTest::newRow("shift back over midnight and a month")
            << shift(DateValues(no, no, no, no, -31)) << text(u"2024:03:01 00:30:00") << text(u"2024:02:29 23:59:00");
        // 49 hours are two days and one hour: from 2 January 00:00 back to 31 December 00:00, then
        // to 30 December 23:00.
        QTest::newRow("shift back a day and more") << shift(DateValues(no, no, no, -49)) << text(u"2024:01:02 00:00:00")
                                                   << text(u"2023:12:30 23:00:00");
        QTest::newRow("shift 31 January by a month") << shift(DateValues(no, 1, no)) << text(u"2024:01:31")
                                                     << text(u"2024:02:29");
        // 2025 has no 29 February, so the day falls back to the 28th and does not run over into
        // March.
        QTest::newRow("shift 29 February by a year") << shift(DateValues(no, no, 1)) << text(u"2024:02:29 08:00:00")
                                                     << text(u"2025:02:28 08:00:00");
        // One month back from January 2024 is December 2023, and twelve more give December 2022,
        // so a negative month must borrow from the year.
        QTest::newRow("shift back 13 months") << shift(DateValues(no, -13, no)) << text(u"2024:01:15") << text(u"2022:12:15");
        QTest::newRow("shift seconds keeps the fraction") << shift(DateValues(no, no, no, no, no, 1))
                                                          << text(u"2020:12:31 23:59:59.5") << text(u"2021:01:01 00:00:00.5");
        // Year and month lead to 2017:03:01, one day back to 2017:02:28. The time is 4 hours less
        // 5 minutes plus 6 seconds: 03:55:06.
        QTest::newRow("shift every component") << shift(DateValues(-1, 2, -3, 4, -5, 6)) << text(u"2020:01:01 00:00:00")
                                               << text(u"2017:02:28 03:55:06");
        // There is no day to carry into, so the time goes round at midnight and the offset is
        // untouched.
        QTest::newRow("shift a time alone wraps") << shift(DateValues(no, no, no, 1)) << text(u"23:30:00+02:00")
                                                  << text(u"00:30:00+02:00");
        // Hours are ignored for a date alone even when they add up to whole days, as these 48 do.
        QTest::newRow("shift a date alone ignores time") << shift(DateValues(no, no, no, 48)) << text(u"2020:01:01")
                                                         << text(u"2020:01:01");
        // November plus 3 months is February of the next year. The 5 days are ignored, where an
        // update with a day would have to find room for it.
        QTest::newRow("shift a partial date") << shift(DateValues(5, 3, no)) << text(u"2020:11") << text(u"2021:02");
        QTest::newRow("shift a year") << shift(DateValues(no, no, -1)) << text(u"2020") << text(u"2019");
        // The value has no seconds, so the 90 seconds are dropped whole and not carried over as a
        // minute: 11:30, not 11:31.
        QTest::newRow("shift seconds of a time without them") << shift(DateValues(no, no, no, no, 90, 90))
                                                              << text(u"2020:01:01 10:00") << text(u"2020:01:01 11:30");
        // Even a shift by nothing writes the date in its usual form, with colons and a blank.
        QTest::newRow("shift by nothing") << shift({}) << text(u"2020-01-01T10:00:00") << text(u"2020:01:01 10:00:00");
        QTest::newRow("shift past year 9999") << shift(DateValues(1, no, no)) << text(u"9999:12:31") << OptionalText();
        QTest::newRow("shift before year 1") << shift(DateValues(no, no, -1000000)) << text(u"2020:01:01")
                                             << OptionalText();
        // Amounts this large must end in no result, not in an overflow that happens to look like a
        // date.
        QTest::newRow("shift by the largest amounts") << shift(DateValues(std::numeric_limits<int>::max(), no, no,
                                                                          std::numeric_limits<int>::max()))
                                                      << text(u"2020:01:01 00:00:00") << OptionalText();
        QTest::newRow("shift the empty exif date") << shift(DateValues(1, no, no)) << text(u"0000:00:00 00:00:00") << OptionalText();
        QTest::newRow("shift no value") << shift(DateValues(1, no, no)) << OptionalText() << OptionalText();

        // No text already means "leave the tag as it is", so restoring and removing need markers
        // of their own. Remove gives its marker even when the tag has no value.
        QTest::newRow("restore") << DateEdition::restore() << text(u"2020:01:01") << halvex::TagValueRestore;
        QTest::newRow("remove") << DateEdition::remove() << OptionalText() << halvex::TagValueClear;
    }

    void editsDateTexts()
    {
        QFETCH(DateEdition, edition);
        QFETCH(OptionalText, value);
        QFETCH(OptionalText, edited);
        QCOMPARE(edition.editedValue(value), edited);
    }

    // On a computer in Paris: a date kept in Paris's zone is read on its clock and told in the
    // offset of its new day, summer or winter; a date kept in another zone keeps that zone.
    void editsOnTheComputersClock_data()
    {
        QTest::addColumn<DateEdition>("edition");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("edited");
        const DateEdition january = DateEdition::select(full(2022, 1, 2, 3, 4, 5));
        // The old offset of +02:00 is Paris in summer. On 2 January Paris is at +01:00, so the new
        // text takes that offset and keeps the picked 03:04:05.
        QTest::newRow("select a winter day over a summer date") << january << "2024:07:01 12:00:00+02:00"
                                                                << "2022:01:02 03:04:05+01:00";
        // 03:04:05 in Paris in winter is 02:04:05 UTC, which at -04:00 is 22:04:05 of the day
        // before. The text holds just an offset, so -04:00 stays although the new date is in
        // winter.
        QTest::newRow("select over a date kept in New York") << january << "2024:07:01 06:00:00-04:00"
                                                             << "2022:01:01 22:04:05-04:00";
        // The clock time stays 09:00 over the change to summer time; only the offset moves.
        QTest::newRow("shift into summer") << DateEdition::shift(DateValues(no, 6, no)) << "2024:01:15 09:00:00+01:00"
                                           << "2024:07:15 09:00:00+02:00";
        // 06:00 at -04:00 is noon in Paris. Setting that hour to 10 goes two hours back, which is
        // 04:00 at -04:00.
        QTest::newRow("update the hour of a New York date") << DateEdition::update(DateValues(no, no, no, 10))
                                                            << "2024:07:01 06:00:00-04:00"
                                                            << "2024:07:01 04:00:00-04:00";
        QTest::newRow("a date without zone is the clock's") << january << "2024:07:01 12:00:00"
                                                            << "2022:01:02 03:04:05";
        QTest::newRow("an untouched date stays as written") << DateEdition::update(DateValues(no, no, no, 8))
                                                            << "2024:07:01 08:00:00+02:00"
                                                            << "2024:07:01 08:00:00+02:00";
    }

    void editsOnTheComputersClock()
    {
        QFETCH(DateEdition, edition);
        QFETCH(QString, value);
        QFETCH(QString, edited);
        // Must stand before editedValue is called and live until the comparison is done. The table
        // was filled under UTC, which does not matter to it: it holds components and texts, not
        // moments.
        const ComputerZone paris("Europe/Paris");
        QCOMPARE(edition.editedValue(value), OptionalText(edited));
    }
};

// The tests need an application object but no window system. The moc file below is included
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(DateEditionTest)
#include "DateEditionTest.moc"
