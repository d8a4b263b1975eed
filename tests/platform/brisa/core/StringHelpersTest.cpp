/*
 * Checks the small text, fraction and date helpers, the first two groups mostly through data
 * tables. The word search is pinned down as an ordered one that ignores case, accents and
 * character width, and the fraction search as one that stops at a simple ratio within a tolerance.
 * Date checks cover a fixed UTC form in both directions.
 */
#include "platform/brisa/core/DateHelpers.h"
#include "platform/brisa/core/RealNumber.h"
#include "platform/brisa/core/StringHelpers.h"

#include <QtTest>

using namespace brisa;

class StringHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void containsAllWords_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");

        QTest::newRow("in order, any case") << QStringList{"blue", "sky"} << "Blue and a clear SKY" << true;
        QTest::newRow("out of order") << QStringList{"blue", "sky"} << "sky so blue" << false;
        // After "blue" is found, the search goes on behind it and meets the second "sky"; the
        // first one does not count.
        QTest::newRow("out of order, repeated after") << QStringList{"blue", "sky"} << "sky so blue sky" << true;
        // Matches may not share characters: "ab" uses up the first two of "aba", and the "a" left
        // over cannot hold "ba".
        QTest::newRow("no overlap") << QStringList{"ab", "ba"} << "aba" << false;
        QTest::newRow("same word twice needs two") << QStringList{"sea", "sea"} << "seaside" << false;
        QTest::newRow("same word twice") << QStringList{"sea", "sea"} << "sea and sea" << true;
        QTest::newRow("inside words") << QStringList{"ach", "ach"} << "beach reach" << true;
        QTest::newRow("missing word") << QStringList{"blue", "green"} << "blue sky" << false;
        QTest::newRow("empty list") << QStringList{} << "anything" << true;
        QTest::newRow("empty list, empty text") << QStringList{} << "" << true;
        QTest::newRow("only empty words") << QStringList{"", ""} << "" << true;
        QTest::newRow("empty words skipped") << QStringList{"", "sky", ""} << "blue sky" << true;
        QTest::newRow("word in empty text") << QStringList{"a"} << "" << false;
        QTest::newRow("accent in word") << QStringList{"café"} << "CAFE NOIR" << true;
        QTest::newRow("accent in text") << QStringList{"resume"} << "Résumé.pdf" << true;
        // The word spells its accent as a separate combining character, the text as a single one;
        // both must reduce to the same letters.
        QTest::newRow("decomposed accent") << QStringList{"cafe\u0301"} << "Café" << true;
        QTest::newRow("full width") << QStringList{"abc"} << "\uFF21\uFF22\uFF23" << true;
        QTest::newRow("half width katakana") << QStringList{"\u30AB"} << "\uFF76" << true;
        // The stroke of U+00F8 is part of the letter and not a combining accent, so stripping
        // accents does not turn it into "o".
        QTest::newRow("different letter") << QStringList{"o"} << "\u00F8" << false;
    }

    void containsAllWords()
    {
        QFETCH(QStringList, words);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        // Qualified because the plain name means this test method inside the class.
        QCOMPARE(brisa::containsAllWords(words, text), expected);
    }

    void textHelpers()
    {
        // The text comes back untrimmed; blanks matter only for the decision.
        QCOMPARE(nonBlank(" a "), std::optional<QString>(" a "));
        QVERIFY(!nonBlank(""));
        QVERIFY(!nonBlank(" \t\n"));

        QCOMPARE(reducedStringAtEnd("abcdef", 3), QString("abc"));
        QCOMPARE(reducedStringAtEnd("ab", 3), QString("ab"));
        // A character outside the basic plane is two UTF-16 units: never cut in half.
        QCOMPARE(reducedStringAtEnd("a\U0001F600b", 2), QString("a"));

        const QString home = QDir::homePath();
        QCOMPARE(abbreviateTildeInPath(home + "/Movies/a.mov"), QString("~/Movies/a.mov"));
        QCOMPARE(abbreviateTildeInPath(home), QString("~"));
        // The home path is a prefix here but does not end at a slash, so it names a different
        // folder and must stay.
        QCOMPARE(abbreviateTildeInPath(home + "other/a.mov"), home + "other/a.mov");
        QCOMPARE(abbreviateTildeInPath("/tmp/a.mov"), QString("/tmp/a.mov"));
    }

    void fractions_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("numerator");
        QTest::addColumn<qint64>("denominator");
        QTest::newRow("1/250") << 0.004 << qint64(1) << qint64(250);
        QTest::newRow("1/3") << 1.0 / 3 << qint64(1) << qint64(3);
        QTest::newRow("whole") << 2.0 << qint64(2) << qint64(1);
        QTest::newRow("zero") << 0.0 << qint64(0) << qint64(1);
        QTest::newRow("negative") << -0.5 << qint64(-1) << qint64(2);
        // 1/7950 also lies within 1e-06 of this value, so the search must not simply take the
        // smallest denominator that fits.
        QTest::newRow("1/8000") << 0.000125 << qint64(1) << qint64(8000);
        // 22/7 is off by about 0.0013, while 355/113 is off by about 0.0000003 and so falls within
        // the tolerance.
        QTest::newRow("pi") << M_PI << qint64(355) << qint64(113);
    }

    void fractions()
    {
        QFETCH(double, value);
        QFETCH(qint64, numerator);
        QFETCH(qint64, denominator);
        const std::optional<Fraction> found = fraction(value, 1e-06);
        QVERIFY(found.has_value());
        QCOMPARE(found->numerator, numerator);
        QCOMPARE(found->denominator, denominator);
        QVERIFY(!fraction(qInf(), 1e-06));
        QVERIFY(!fraction(qQNaN(), 1e-06));
    }

    void utcDates()
    {
        const QDateTime date(QDate(2021, 7, 4), QTime(13, 5, 59), Qt::UTC);
        QCOMPARE(utcFormatted(date), QString("2021-07-04T13:05:59Z"));
        QCOMPARE(dateFromUTCFormatted("2021-07-04T13:05:59Z"), date);
        // A space in place of the T and a missing Z make the text unacceptable, and the result is
        // an invalid date.
        QVERIFY(!dateFromUTCFormatted("2021-07-04 13:05:59").isValid());
        // One day is 86400 seconds; the minute of slack covers the time between the two clock
        // readings.
        QVERIFY(qAbs(yesterday().secsTo(QDateTime::currentDateTime()) - 86400) < 60);
    }
};

QTEST_GUILESS_MAIN(StringHelpersTest)
#include "StringHelpersTest.moc"
