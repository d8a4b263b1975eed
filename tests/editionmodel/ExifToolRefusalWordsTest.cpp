#include "editionmodel/ExifToolRefusalWords.h"
#include "editionmodel/ValueProblemText.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QTest>

using namespace corvelle;
using ostrak::TagName;

// ExifTool's refusals are told in plain words of what the tag takes, its own line kept beside.
class ExifToolRefusalWordsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void knownLinesAreToldInWords_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("words");
        QTest::addRow("too few values") << "Not enough values specified (8 required) for ItemList:PlayListID"
                                        << "8 values, separated by spaces";
        QTest::addRow("too many values") << "Too many values specified (8 required) for ItemList:PlayListID"
                                         << "8 values, separated by spaces";
        QTest::addRow("below an unsigned format") << "Value below int32u minimum for ItemList:TVEpisode"
                                                  << "a whole number from 0 to 4,294,967,295";
        QTest::addRow("above an unsigned format") << "Value above int16u maximum for ItemList:BeatsPerMinute"
                                                  << "a whole number from 0 to 65,535";
        QTest::addRow("above a signed format") << "Value above int16s maximum for ExifIFD:Something"
                                               << "a whole number from -32,768 to 32,767";
        QTest::addRow("not a number") << "Not a floating point number for ExifIFD:FNumber" << "a number";
        QTest::addRow("not in the choices") << "Can't convert IPTC:Urgency (not in PrintConv)" << "only one of its listed values";
        QTest::addRow("not a date and time")
            << "Invalid date/time (use YYYY:mm:dd HH:MM:SS[.ss][+/-HH:MM|Z]) in ExifIFD:DateTimeOriginal (PrintConvInv)"
            << "a date and time, such as 2024:05:17 14:30:00";
        QTest::addRow("not a date") << "Invalid date format (use YYYY:mm:dd) in IPTC:DateCreated (ValueConvInv)"
                                    << "a date, such as 2024:05:17";
        QTest::addRow("minor length limit") << "[Minor] IPTC:Caption-Abstract exceeds length limit (truncated)"
                                            << "a shorter text: this one is over its length limit and would be cut";
        QTest::addRow("unknown line") << "Something ExifTool never said" << QString();
    }

    void knownLinesAreToldInWords()
    {
        QFETCH(QString, line);
        QFETCH(QString, words);
        const std::optional<QString> told = ExifToolRefusalWords::words(line);
        QCOMPARE(told.value_or(QString()), words);
    }

    // The refusal of a value ExifTool takes only as several numbers, as the user reads it.
    void aRefusalSaysWhatTheTagTakes()
    {
        ostrak::ExifToolPool pool(1);
        halvex::ValueJudge judge(&pool);
        const TagName tag = TagName::fromRawValue(QStringLiteral("ItemList:PlayListID"));
        const std::optional<halvex::ValueProblem> problem =
            judge.judge(*halvex::MediaType::type(QStringLiteral("mp4")), tag, {QStringLiteral("7")});
        QVERIFY(problem);
        QCOMPARE(problem->kind, halvex::ValueProblem::Kind::refusedByExifTool);
        QCOMPARE(ValueProblemText::text(*problem),
                 QStringLiteral("“7” cannot be written into ItemList:PlayListID, which takes 8 values, separated by "
                                "spaces (ExifTool: Not enough values specified (8 required) for ItemList:PlayListID)"));
        pool.shutdown(std::chrono::seconds(5));
    }
};

QTEST_GUILESS_MAIN(ExifToolRefusalWordsTest)
#include "ExifToolRefusalWordsTest.moc"
