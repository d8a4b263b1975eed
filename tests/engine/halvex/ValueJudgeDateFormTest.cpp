#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QTest>

#include <ctime>

using namespace halvex;
using ostrak::TagName;

namespace {

// A date without a zone is told on the computer's clock: the rows are those of a computer on UTC.
const bool onUTC = [] {
    qputenv("TZ", "UTC");
    tzset();
    return true;
}();

// A date judged after another of its form (the first one) was judged in the same kind of file:
// whether it is taken without a trial of its own, as a date of a form ExifTool kept as it is.
struct Row {
    const char* name;
    const char* extension;
    const char* tag;
    const char* first;
    const char* value;
    bool untried;
};

const QList<Row>& rows()
{
    static const QList<Row> all{
        // XMP dates, in a sidecar, a photo and movies.
        {"XMP leap day", "xmp", "XMP-xmp:CreateDate", "2024:05:17 14:30:00", "2024:02:29 23:59:59", true},
        {"XMP February 29 of a year not leap", "xmp", "XMP-xmp:CreateDate", "2024:05:17 14:30:00", "2023:02:29 10:00:00", false},
        {"XMP February 29 of 1900", "jpg", "XMP-xmp:CreateDate", "2024:05:17 14:30:00", "1900:02:29 10:00:00", false},
        {"XMP April 31", "mp4", "XMP-xmp:CreateDate", "2024:05:17 14:30:00", "2024:04:31 10:00:00", false},
        {"XMP midnight as 24:00:00", "xmp", "XMP-xmp:CreateDate", "2024:05:17 14:30:00", "2024:05:17 24:00:00", false},
        {"XMP leap second", "mov", "XMP-xmp:CreateDate", "2024:05:17 14:30:00", "2016:12:31 23:59:60", false},
        {"XMP date before 1904", "mov", "XMP-xmp:CreateDate", "2024:05:17 14:30:00", "1850:01:01 00:00:00", true},
        {"XMP year before 1000", "xmp", "XMP-xmp:CreateDate", "2024:05:17 14:30:00", "0999:01:01 00:00:00", false},
        {"XMP date of an M4A", "m4a", "XMP-xmp:CreateDate", "2024:05:17 14:30:00", "2031:12:31 00:00:01", true},
        {"XMP zone +14:00", "jpg", "XMP-xmp:CreateDate", "2024:05:17 14:30:00+02:00", "2024:01:01 00:00:00+14:00", true},
        {"XMP zone past +14:00", "jpg", "XMP-xmp:CreateDate", "2024:05:17 14:30:00+02:00", "2024:01:01 00:00:00+14:30", false},
        {"XMP zone -12:00", "mp4", "XMP-xmp:CreateDate", "2024:05:17 14:30:00-05:00", "2024:01:01 00:00:00-12:00", true},
        {"XMP zone of another sign", "mp4", "XMP-xmp:CreateDate", "2024:05:17 14:30:00+05:00", "2024:01:01 00:00:00-05:00", false},
        {"XMP date in UTC", "xmp", "XMP-xmp:CreateDate", "2024:05:17 14:30:00Z", "1999:12:31 23:59:59Z", true},
        {"XMP fractions", "xmp", "XMP-exif:DateTimeOriginal", "2024:05:17 14:30:00.50+02:00", "1999:12:31 23:59:59.99+02:00", true},
        {"XMP fractions of another length", "xmp", "XMP-exif:DateTimeOriginal", "2024:05:17 14:30:00.5", "1999:12:31 23:59:59.99", false},
        {"XMP day alone", "jpg", "XMP-photoshop:DateCreated", "2024:05:17", "2024:02:29", true},
        // Dates of a movie's atoms kept as text, and those kept as seconds since 1904.
        {"Keys date with zone", "mp4", "Keys:CreationDate", "2024:05:17 14:30:00+02:00", "2000:02:29 06:00:00+14:00", true},
        {"Keys date without zone, read back with one", "mov", "Keys:CreationDate", "2024:05:17 14:30:00", "2000:02:29 06:00:00", true},
        {"Keys date past 2040", "mov", "Keys:CreationDate", "2024:05:17 14:30:00+02:00", "2061:02:28 06:00:00+02:00", true},
        {"Keys date of a century not leap", "mov", "Keys:CreationDate", "2024:05:17 14:30:00+02:00", "2100:02:29 06:00:00+02:00", false},
        {"ItemList date with zone", "m4a", "ItemList:ContentCreateDate", "2024:05:17 14:30:00+02:00", "1999:01:31 23:00:00+02:00", true},
        {"QuickTime date", "mp4", "QuickTime:CreateDate", "2024:05:17 14:30:00", "2024:01:15 09:00:00", true},
        {"QuickTime date with zone", "mov", "QuickTime:ModifyDate", "2024:05:17 14:30:00+02:00", "2031:01:15 09:00:00+05:00", true},
        {"QuickTime date of 1905", "mp4", "QuickTime:CreateDate", "2024:05:17 14:30:00", "1905:01:01 00:00:00", true},
        {"track date", "mov", "Track1:TrackCreateDate", "2024:05:17 14:30:00", "1999:12:31 23:59:59", true},
        {"second track's date", "mov", "Track2:MediaModifyDate", "2024:05:17 14:30:00+02:00", "2010:06:01 00:00:00+02:00", true},
        {"QuickTime date before 1904", "mov", "QuickTime:CreateDate", "2024:05:17 14:30:00", "1903:12:31 00:00:00", false},
        {"QuickTime date past its seconds", "mp4", "QuickTime:CreateDate", "2024:05:17 14:30:00", "2041:01:01 00:00:00", false},
        // EXIF dates: the zone goes into a tag beside, and a day alone is not an EXIF date.
        {"EXIF date before 1904", "jpg", "ExifIFD:DateTimeOriginal", "2024:05:17 14:30:00", "1850:02:28 12:00:00", true},
        {"EXIF date with zone", "jpg", "ExifIFD:DateTimeOriginal", "2024:05:17 14:30:00+02:00", "2024:02:29 12:00:00+14:00", false},
        {"EXIF day alone", "jpg", "ExifIFD:DateTimeOriginal", "2024:05:17", "2024:02:29", false},
        {"EXIF modify date", "jpg", "IFD0:ModifyDate", "2024:05:17 14:30:00", "2024:12:31 23:59:59", true},
    };
    return all;
}

MediaType typeOf(const char* extension)
{
    return *MediaType::type(QString::fromLatin1(extension));
}

TagName tagOf(const Row& row)
{
    return TagName::fromRawValue(QString::fromLatin1(row.tag));
}

QString verdictText(const std::optional<ValueProblem>& problem)
{
    return problem ? QStringLiteral("refused %1: %2").arg(int(problem->kind)).arg(problem->detail) : QStringLiteral("staged");
}

} // namespace

// A date taken untried, as one of a form ExifTool kept as it is, gets the verdict ExifTool gives
// it when it is written into the sample and read back on its own; dates outside the calendar,
// other forms, dates with a zone written beside and dates kept as seconds past the years those
// seconds hold are tried each.
class ValueJudgeDateFormTest : public QObject {
    Q_OBJECT

private:
    // Each row's value judged on its own, written and read back: ExifTool's own word.
    QHash<QString, QString> writtenVerdicts_;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("CORVELLE_TRIALS_WRITTEN", "1");
        ostrak::ExifToolPool pool(1);
        for (const Row& row : rows()) {
            ValueJudge alone(&pool);
            writtenVerdicts_.insert(QString::fromLatin1(row.name),
                                    verdictText(alone.judge(typeOf(row.extension), tagOf(row), {QString::fromLatin1(row.value)})));
            QCOMPARE(alone.trialCount(), 1);
        }
        pool.shutdown(std::chrono::seconds(5));
        qunsetenv("CORVELLE_TRIALS_WRITTEN");
    }

    void untriedDatesGetExifToolsVerdict_data()
    {
        QTest::addColumn<bool>("atOnce");
        QTest::addRow("judged at once") << true;
        QTest::addRow("judged one by one") << false;
    }

    void untriedDatesGetExifToolsVerdict()
    {
        QFETCH(bool, atOnce);
        ostrak::ExifToolPool pool(2);
        for (const Row& row : rows()) {
            ValueJudge judge(&pool);
            const MediaType type = typeOf(row.extension);
            const QString value = QString::fromLatin1(row.value);
            if (atOnce)
                judge.prepare({{type, tagOf(row), {QString::fromLatin1(row.first)}}, {type, tagOf(row), {value}}});
            else
                judge.judge(type, tagOf(row), {QString::fromLatin1(row.first)});
            const int trials = judge.trialCount();
            const QString verdict = verdictText(judge.judge(type, tagOf(row), {value}));
            const QString written = writtenVerdicts_.value(QString::fromLatin1(row.name));
            QVERIFY2(verdict == written,
                     qPrintable(QStringLiteral("%1: %2, written %3").arg(QLatin1String(row.name), verdict, written)));
            // A value untaken is tried on its own; judged at once, every verdict is in before it
            // is asked for.
            const int expected = row.untried ? 1 : 2;
            QVERIFY2(judge.trialCount() == expected,
                     qPrintable(QStringLiteral("%1: %2 trials").arg(QLatin1String(row.name)).arg(judge.trialCount())));
            if (atOnce)
                QCOMPARE(trials, expected);
        }
        pool.shutdown(std::chrono::seconds(5));
    }

    // On a computer whose clock changes with the seasons, a movie's date without a zone, which
    // ExifTool tells on that clock, stands only for those told at the same offset from UTC and
    // away from a change of the clock; a date with a zone stands for those of any day.
    void secondsDatesFollowTheClock()
    {
        qputenv("TZ", "Europe/Paris");
        tzset();
        struct ClockRow {
            const char* name;
            const char* tag;
            const char* first;
            const char* value;
            bool untried;
        };
        const QList<ClockRow> clockRows{
            // Written as 03:30 by ExifTool: refused, never staged untried.
            {"an hour the clock skips", "QuickTime:CreateDate", "2024:05:17 14:30:00", "2024:03:31 02:30:00", false},
            {"summer after summer", "QuickTime:CreateDate", "2024:05:17 14:30:00", "2024:07:01 09:00:00", true},
            {"winter after summer", "QuickTime:CreateDate", "2024:05:17 14:30:00", "2024:01:15 09:00:00", false},
            {"an hour the clock repeats", "QuickTime:CreateDate", "2024:05:17 14:30:00", "2024:10:27 02:30:00", false},
            {"with a zone, winter after summer", "QuickTime:CreateDate", "2024:05:17 14:30:00+02:00",
             "2024:01:15 09:00:00+02:00", true},
            // Written with the clock's zone of that day.
            {"Keys, summer after summer", "Keys:CreationDate", "2024:05:17 14:30:00", "2024:07:01 09:00:00", true},
            {"Keys, winter after summer", "Keys:CreationDate", "2024:05:17 14:30:00", "2024:01:15 09:00:00", false},
        };
        const MediaType type = typeOf("mp4");
        const auto tagOf = [](const ClockRow& row) { return TagName::fromRawValue(QString::fromLatin1(row.tag)); };
        // Each value on its own, written and read back: ExifTool's own word.
        QStringList written;
        {
            qputenv("CORVELLE_TRIALS_WRITTEN", "1");
            ostrak::ExifToolPool pool(1);
            for (const ClockRow& row : clockRows) {
                ValueJudge alone(&pool);
                written.append(verdictText(alone.judge(type, tagOf(row), {QString::fromLatin1(row.value)})));
            }
            pool.shutdown(std::chrono::seconds(5));
            qunsetenv("CORVELLE_TRIALS_WRITTEN");
        }
        ostrak::ExifToolPool pool(2);
        for (qsizetype i = 0; i < clockRows.size(); ++i) {
            const ClockRow& row = clockRows.at(i);
            ValueJudge judge(&pool);
            judge.judge(type, tagOf(row), {QString::fromLatin1(row.first)});
            const QString verdict = verdictText(judge.judge(type, tagOf(row), {QString::fromLatin1(row.value)}));
            QVERIFY2(verdict == written.at(i),
                     qPrintable(QStringLiteral("%1: %2, written %3").arg(QLatin1String(row.name), verdict, written.at(i))));
            QVERIFY2(judge.trialCount() == (row.untried ? 1 : 2),
                     qPrintable(QStringLiteral("%1: %2 trials").arg(QLatin1String(row.name)).arg(judge.trialCount())));
        }
        pool.shutdown(std::chrono::seconds(5));
        qputenv("TZ", "UTC");
        tzset();
    }
};

QTEST_GUILESS_MAIN(ValueJudgeDateFormTest)
#include "ValueJudgeDateFormTest.moc"
