#include "support/ui/TextDirection.h"
#include "widgets/LocalizerString.h"
#include "widgets/TextLocalizer.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QProcess>
#include <QSet>
#include <QTest>

#include <sys/resource.h>

using corvelle::LocalizerString;
using corvelle::localizedString;
using corvelle::TextLocalizer;

namespace {

const char* const childSwitch = "--localizer-child";

// Runs in a child process: each case stops the program, which the parent observes.
int runChild(const QByteArray& which)
{
    if (which == "empty-key")
        localizedString(QString());
    else if (which == "five-arguments")
        localizedString(QStringLiteral("AboutGenericMenuItem"), {1, 2, 3, 4, 5});
    return 0;
}

} // namespace

class TextLocalizerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void formats_data()
    {
        QTest::addColumn<QString>("key");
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
        QTest::newRow("percent signs stay without arguments")
            << "100% of %1 done" << false << QVariantList{} << "100% of %1 done";
        QTest::newRow("missing key is the format with arguments")
            << "%1 of %2 files" << true << QVariantList{3, 7} << "3 of 7 files";
        QTest::newRow("four arguments in order")
            << "%1-%2-%3-%4" << true
            << QVariantList{QStringLiteral("a"), 2, 2.5, QStringLiteral("d")} << "a-2-2.5-d";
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
        localizedString(QStringLiteral("KeywordStateNo"));
        QCOMPARE(qtTrId("MediaKindShow"), QStringLiteral("TV Show"));
    }

    void numbersFollowTheLocale()
    {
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
        QTest::newRow("no tags") << tags << QVariantList{0} << "0 tags";
        QTest::newRow("two tags, a long long") << tags << QVariantList{qlonglong(2)} << "2 tags";
        QTest::newRow("grouped digits") << QStringLiteral("EditorMetadataWindowSubtitle") << QVariantList{12345}
                                        << "12,345 files";
        QTest::newRow("one file") << QStringLiteral("EditorMetadataWindowSubtitle") << QVariantList{1} << "1 file";
        QTest::newRow("count after a name")
            << QStringLiteral("ImportTagValuesTaskDescription") << QVariantList{QStringLiteral("a.mov"), 1}
            << "Copying the tags of “a.mov” into 1 file";
        QTest::newRow("count before a name")
            << QStringLiteral("FileExportToPhotosTaskDescription") << QVariantList{3, QStringLiteral("/out")}
            << "Copying 3 files into “/out”";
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
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(localizedString(key, arguments), expected);
    }

    void localizerStringValue()
    {
        QCOMPARE(LocalizerString::keywordStateNo().rawValue, QStringLiteral("KeywordStateNo"));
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
        QTest::newRow("override") << QStringLiteral("clip\u202Eelif.mp4") << true;
        QTest::newRow("embedding left open") << QStringLiteral("clip\u202Bmovie.mp4") << true;
        QTest::newRow("Hebrew") << QStringLiteral("\u05E1\u05E8\u05D8.mp4") << true;
        QTest::newRow("Latin") << QStringLiteral("clip.mp4") << false;
    }

    void namesKeepTheirDirectionToThemselves()
    {
        QFETCH(QString, name);
        QFETCH(bool, isolated);
        const QString reason = QStringLiteral("cannot be read");
        // "%1: %2", as a task entry names a file and its reason.
        const QString line = localizedString(QStringLiteral("TaskItemMessageLine"), {name, reason});
        QCOMPARE(line.contains(QChar(0x2068)), isolated);
        QVERIFY2(line.contains(name), qPrintable(line));
        QVERIFY2(corvelle::test::runsLeftToRight(line, reason), qPrintable(line));
        if (name.contains(QChar(0x202E))) {
            // Put in as it stands, the override would turn the reason around.
            QVERIFY(!corvelle::test::runsLeftToRight(QStringLiteral("%1: %2").arg(name, reason), reason));
        }
    }

    void programmingErrorsStop_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty key") << "empty-key" << "No localized string has been set.";
        QTest::newRow("five arguments")
            << "five-arguments" << "TextLocalizer requires less than 4 arguments.";
    }

    void programmingErrorsStop()
    {
        QFETCH(QString, which);
        QFETCH(QString, message);
        QProcess child;
        child.setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            setrlimit(RLIMIT_CORE, &noCore);
        });
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(childSwitch), which});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
        QVERIFY2(errors.contains(message), qPrintable(errors));
    }
};

int main(int argc, char* argv[])
{
    // Texts are laid out as the program draws them.
    QGuiApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], childSwitch) == 0)
        return runChild(argv[2]);
    TextLocalizerTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "TextLocalizerTest.moc"
