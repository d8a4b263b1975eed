/*
 * Checks how a key and its arguments become the text on screen: lookup in the table, filling of
 * placeholders, singular and plural, numbers in the locale's style, and names that run right to
 * left. Most tests take their cases from the _data() function beside them, while the last one
 * reads the translation source itself and formats each text that has a placeholder or a count. The
 * default QLocale is state shared by all tests, so cleanup() puts it back after each. main() makes
 * the application object before any test runs.
 */
#include "support/ui/TextDirection.h"
#include "widgets/LocalizerString.h"
#include "widgets/TextLocalizer.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>

using corvelle::LocalizerString;
using corvelle::localizedString;
using corvelle::TextLocalizer;


class TextLocalizerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Some tests change the default locale of the whole process. Without this, German separators
    // would turn up in the tests that follow. It runs after each data row as well.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void formats_data()
    {
        QTest::addColumn<QString>("key");
        // Tells "no list" from "empty list": formats() calls a different overload for each, and
        // both must leave the placeholder in the text.
        QTest::addColumn<bool>("hasArguments");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("expected");

        const QString about = QStringLiteral("AboutGenericMenuItem");
        QTest::newRow("table text with its argument")
            << about << true << QVariantList{QStringLiteral("Corvelle")} << "About Corvelle";
        QTest::newRow("no argument list keeps the placeholder")
            << about << false << QVariantList{} << "About %1";
        QTest::newRow("empty argument list keeps the placeholder")
            << about << true << QVariantList{} << "About %1";
        QTest::newRow("missing key yields the key") << "NoSuchKey" << false << QVariantList{}
                                                    << "NoSuchKey";
        // This text is no key of the table, so it comes back as it is, with its lone percent sign.
        QTest::newRow("percent signs stay without arguments")
            << "100% of %1 done" << false << QVariantList{} << "100% of %1 done";
        // A key the table lacks becomes the format itself, so 3 and 7 go straight into "%1 of %2
        // files".
        QTest::newRow("missing key is the format with arguments")
            << "%1 of %2 files" << true << QVariantList{3, 7} << "3 of 7 files";
        QTest::newRow("four arguments in order")
            << "%1-%2-%3-%4" << true
            << QVariantList{QStringLiteral("a"), 2, 2.5, QStringLiteral("d")} << "a-2-2.5-d";
        // All placeholders are filled in one pass. Replacing them one after the other would turn
        // "x%2 and %2" into "xy and y".
        QTest::newRow("placeholder inside an argument is not replaced again")
            << "%1 and %2" << true << QVariantList{QStringLiteral("x%2"), QStringLiteral("y")}
            << "x%2 and y";
        QTest::newRow("constant key")
            << LocalizerString::keywordStateYes().rawValue << false << QVariantList{} << "Yes";
    }

    void formats()
    {
        QFETCH(QString, key);
        QFETCH(bool, hasArguments);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, expected);
        const QString text = hasArguments ? TextLocalizer::localizedString(key, arguments)
                                          : TextLocalizer::localizedString(key);
        QCOMPARE(text, expected);
    }

    void installsTableForQtTrId()
    {
        // Called for its effect alone: the test needs the table installed even when it is run by
        // itself, as qtTrId() returns the bare id when no translator knows it.
        localizedString(QStringLiteral("KeywordStateNo"));
        QCOMPARE(qtTrId("MediaKindShow"), QStringLiteral("TV Show"));
    }

    void numbersFollowTheLocale()
    {
        // German groups digits with dots and writes a decimal comma, so 1234567 becomes 1.234.567
        // and 2.5 becomes 2,5. The key is not in the table and serves as the format.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(localizedString(QStringLiteral("%1 files, %2 MB"), {1234567, 2.5}),
                 QStringLiteral("1.234.567 files, 2,5 MB"));
    }

    // A count takes the singular or the plural form, written in the locale; the other arguments
    // keep their places whichever argument the count is.
    void countsTakeTheirPluralForm_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("expected");
        const QString tags = QStringLiteral("TableCellTitleTagsCount");
        QTest::newRow("one tag") << tags << QVariantList{1} << "1 tag";
        // Zero takes the plural form in English.
        QTest::newRow("no tags") << tags << QVariantList{0} << "0 tags";
        // A count may arrive as a 64-bit integer as well as an int.
        QTest::newRow("two tags, a long long") << tags << QVariantList{qlonglong(2)} << "2 tags";
        // The count is written with the locale's grouping, 12,345, and still picks the plural.
        QTest::newRow("grouped digits") << QStringLiteral("EditorMetadataWindowSubtitle") << QVariantList{12345}
                                        << "12,345 files";
        QTest::newRow("one file") << QStringLiteral("EditorMetadataWindowSubtitle") << QVariantList{1} << "1 file";
        // Here the count is the second argument and the name the first; the next row has them the
        // other way round.
        QTest::newRow("count after a name")
            << QStringLiteral("ImportTagValuesTaskDescription") << QVariantList{QStringLiteral("a.mov"), 1}
            << "Copying the tags of “a.mov” into 1 file";
        QTest::newRow("count before a name")
            << QStringLiteral("FileExportToPhotosTaskDescription") << QVariantList{3, QStringLiteral("/out")}
            << "Copying 3 files into “/out”";
        // Of three numbers only the last is the count: the form follows 1 and gives "level",
        // whatever 12 and 4 would ask for.
        QTest::newRow("count after two numbers")
            << QStringLiteral("KeywordFileTooDeepError") << QVariantList{12, 4, 1}
            << "Line 12, column 4: keywords cannot be nested deeper than 1 level.";
        QTest::newRow("presets") << QStringLiteral("PresetManagerPresetCount") << QVariantList{1} << "1 preset";
        QTest::newRow("items") << QStringLiteral("ImportTagEditorsTaskDescription") << QVariantList{1}
                               << "Reading the tags of 1 item";
    }

    void countsTakeTheirPluralForm()
    {
        QFETCH(QString, key);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, expected);
        // Set for each row, as cleanup() has put the C locale back after the row before, and the
        // grouped digits need the US style.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(localizedString(key, arguments), expected);
    }

    void localizerStringValue()
    {
        QCOMPARE(LocalizerString::keywordStateNo().rawValue, QStringLiteral("KeywordStateNo"));
        // Equality goes by the key, so a value made by hand from the same key equals the named
        // constant.
        QVERIFY(LocalizerString{QStringLiteral("KeywordStateYes")}
                == LocalizerString::keywordStateYes());
        QVERIFY(LocalizerString::keywordStateNo() != LocalizerString::keywordStateYes());
    }

    // A name holding a right-to-left override (U+202E), or written right to left, turns only
    // itself around: the text after it in the same line reads as it should. Arguments without
    // either are put in as they stand.
    void namesKeepTheirDirectionToThemselves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isolated");
        // The override stands inside the name and is never closed, so its effect would run on into
        // the text that follows.
        QTest::newRow("override") << QStringLiteral("clip\u202Eelif.mp4") << true;
        // An embedding with no closing character after it, which also reaches past the end of the
        // name.
        QTest::newRow("embedding left open") << QStringLiteral("clip\u202Bmovie.mp4") << true;
        // No control characters here: the Hebrew letters alone set the direction.
        QTest::newRow("Hebrew") << QStringLiteral("\u05E1\u05E8\u05D8.mp4") << true;
        // The counter-case: a plain name must not gain any invisible characters.
        QTest::newRow("Latin") << QStringLiteral("clip.mp4") << false;
    }

    void namesKeepTheirDirectionToThemselves()
    {
        QFETCH(QString, name);
        QFETCH(bool, isolated);
        const QString reason = QStringLiteral("cannot be read");
        // "%1: %2", as a task entry names a file and its reason.
        const QString line = localizedString(QStringLiteral("TaskItemMessageLine"), {name, reason});
        // U+2068 opens a directional isolate, so finding it shows that the name was wrapped. The
        // name itself must still be inside, unchanged.
        QCOMPARE(line.contains(QChar(0x2068)), isolated);
        QVERIFY2(line.contains(name), qPrintable(line));
        QVERIFY2(corvelle::test::runsLeftToRight(line, reason), qPrintable(line));
        // Only the override row gets here. It shows that runsLeftToRight() can say no, without
        // which the check above would mean little.
        if (name.contains(QChar(0x202E))) {
            // Put in as it stands, the override would turn the reason around.
            QVERIFY(!corvelle::test::runsLeftToRight(QStringLiteral("%1: %2").arg(name, reason), reason));
        }
    }

    // The program's own slips never end it: a text asked for without its key is empty, and a
    // text of five arguments and more takes each where its placeholder stands.
    void slipsAreNoEnd()
    {
        QCOMPARE(localizedString(QString()), QString());
        QCOMPARE(localizedString(QString(), {1}), QString());
        // Each placeholder takes its argument by number and not by position: %5 comes first in the
        // text and still gets the fifth.
        QCOMPARE(TextLocalizer::localizedString(QStringLiteral("%5 %1-%2-%3-%4 %6"), QVariantList{1, 2, 3, 4, 5, 6}),
                 QStringLiteral("5 1-2-3-4 6"));
    }

    // Every text of the table, formatted with as many arguments as its placeholders ask for,
    // holds each argument and no placeholder left: no text the program shows can stop it or
    // show a bare "%3".
    void everyTextTakesItsArguments()
    {
        // Reads the translation source from the source tree, whose path the build passes in as a
        // macro, so that folder must exist where the test runs.
        QFile table(QStringLiteral(CORVELLE_SOURCE_DIR "/resources/i18n/corvelle_en.ts"));
        QVERIFY(table.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&table);
        // Captures one digit from 1 to 9, with or without the L that asks for the locale's number
        // style.
        static const QRegularExpression placeholder(QStringLiteral("%L?([1-9])"));
        // Wider than the pattern above: it also finds %n, the placeholder of a count.
        static const QRegularExpression leftOver(QStringLiteral("%L?[1-9n]"));
        int formatted = 0;
        while (!xml.atEnd()) {
            // Everything outside a message element is passed over token by token.
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"message")
                continue;
            const QString id = xml.attributes().value(QStringLiteral("id")).toString();
            const bool counts = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
            QString source;
            // Reads on to the end of this message. The atEnd() test also ends the loop on broken
            // XML, where the closing tag would never come.
            while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"message") && !xml.atEnd()) {
                if (xml.isStartElement() && xml.name() == u"source")
                    source = xml.readElementText();
            }
            // The highest number counts, not how many placeholders there are: "%2 of %1, %2" has
            // three but needs two arguments.
            int highest = 0;
            for (auto it = placeholder.globalMatch(source); it.hasNext();)
                highest = std::max(highest, it.next().captured(1).toInt());
            // A text with neither placeholder nor count has nothing to fill in, and is not counted
            // as formatted.
            if (highest == 0 && !counts)
                continue;
            // Each argument carries its own number, so one that is missing can be told from the
            // others. With a highest number of 2 and a count, the list is "<argument 1>",
            // "<argument 2>", 3.
            QVariantList arguments;
            for (int i = 1; i <= highest; ++i)
                arguments << QStringLiteral("<argument %1>").arg(i);
            // A count goes after the numbered arguments, the one no placeholder names.
            if (counts)
                arguments << 3;
            const QString text = localizedString(id, arguments);
            // Gaps in the numbering are allowed: a text with only %1 and %3 gets three arguments,
            // and the second is not looked for.
            for (int i = 1; i <= highest; ++i) {
                if (source.contains(QStringLiteral("%") + QString::number(i)))
                    QVERIFY2(text.contains(QStringLiteral("<argument %1>").arg(i)), qPrintable(id + QLatin1String(": ") + text));
            }
            // The arguments hold no percent sign, so a match can only come from the text itself.
            QVERIFY2(!text.contains(leftOver), qPrintable(id + QLatin1String(": ") + text));
            ++formatted;
        }
        // The loop also stops at an XML error, so without this check a file broken halfway would
        // pass on its first texts alone.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Guards against passing with nothing checked, as when no message element is found.
        QVERIFY(formatted > 0);
    }
};

// Laying out text needs fonts, and so a QGuiApplication, which has to exist before the first test
// and outlive the last.
int main(int argc, char* argv[])
{
    // Texts are laid out as the program draws them.
    QGuiApplication app(argc, argv);
    TextLocalizerTest test;
    // Tells Qt Test where this source file lies, which QTEST_MAIN would otherwise do. The value
    // returned below is not zero when a test fails.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TextLocalizerTest.moc"
