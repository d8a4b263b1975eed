#include "app/InterruptedSaveAlert.h"
#include "widgets/TextLocalizer.h"

#include <QtTest>

using namespace corvelle;
using State = ostrak::WriteJournal::FileState;

// The alert after an interrupted save of many files: how many files are in each state comes
// first, then the files named, those whose save had ended or that changed meanwhile before the
// many that hold their old values; the details name every file, each once, with its edits.
class InterruptedSaveAlertTest : public QObject {
    Q_OBJECT

    static ostrak::WriteJournal::InterruptedFile file(int number, State state)
    {
        ostrak::WriteJournal::InterruptedFile interrupted;
        interrupted.path = QStringLiteral("/clips/clip%1.mp4").arg(number, 3, 10, QLatin1Char('0'));
        interrupted.edits = {{QStringLiteral("ItemList:Title"), QStringLiteral("Second take"), -1}};
        interrupted.state = state;
        return interrupted;
    }

    static QString named(const QString& key, int number)
    {
        return localizedString(key, {QStringLiteral("/clips/clip%1.mp4").arg(number, 3, 10, QLatin1Char('0'))});
    }

private Q_SLOTS:
    void manyFilesAreCountedByStateAndTheFewComeFirst()
    {
        ostrak::WriteJournal::EarlierRuns found;
        for (int number = 1; number <= 14; ++number) {
            const State state = number == 9 || number == 12 ? State::newValues : number == 13 ? State::changed : State::oldValues;
            found.files.append(file(number, state));
        }
        found.clearedFolders = {QStringLiteral("/clips")};
        const auto [informative, details] = InterruptedSaveAlert::texts(found);

        const QStringList counts{localizedString(QStringLiteral("InterruptedSaveCountNewValues"), {qlonglong(2)}),
                                 localizedString(QStringLiteral("InterruptedSaveCountChanged"), {qlonglong(1)}),
                                 localizedString(QStringLiteral("InterruptedSaveCountOldValues"), {qlonglong(11)})};
        QVERIFY2(informative.contains(counts.join(QLatin1Char('\n'))), qPrintable(informative));
        const QStringList first{named(QStringLiteral("InterruptedSaveFileNewValues"), 9),
                                named(QStringLiteral("InterruptedSaveFileNewValues"), 12),
                                named(QStringLiteral("InterruptedSaveFileChanged"), 13),
                                named(QStringLiteral("InterruptedSaveFileOldValues"), 1)};
        QVERIFY2(informative.contains(first.join(QLatin1Char('\n'))), qPrintable(informative));
        QVERIFY2(informative.contains(localizedString(QStringLiteral("InterruptedSaveMoreFiles"), {qlonglong(4)})), qPrintable(informative));
        QVERIFY2(!informative.contains(named(QStringLiteral("InterruptedSaveFileOldValues"), 8)), qPrintable(informative));

        for (int number = 1; number <= 14; ++number) {
            const QString path = QStringLiteral("“/clips/clip%1.mp4”").arg(number, 3, 10, QLatin1Char('0'));
            QCOMPARE(details.count(path), 1);
        }
        QCOMPARE(details.count(localizedString(QStringLiteral("InterruptedSaveEditLine"), {QStringLiteral("ItemList:Title"), QStringLiteral("Second take")})), 14);
    }

    // Few enough files to name them all: no counts, each named.
    void fewFilesAreEachNamed()
    {
        ostrak::WriteJournal::EarlierRuns found;
        found.files = {file(1, State::oldValues), file(2, State::newValues)};
        const auto [informative, details] = InterruptedSaveAlert::texts(found);
        QVERIFY2(!informative.contains(localizedString(QStringLiteral("InterruptedSaveCountOldValues"), {qlonglong(1)})), qPrintable(informative));
        QVERIFY2(informative.contains(named(QStringLiteral("InterruptedSaveFileNewValues"), 2) + QLatin1Char('\n')
                                      + named(QStringLiteral("InterruptedSaveFileOldValues"), 1)),
                 qPrintable(informative));
        QVERIFY(!details.isEmpty());
    }

    // The alert says no file was damaged only when it looked at every file and found each with
    // its old or its new values; a file on a disk slow to answer is not looked at yet. The second
    // alert, told once the looks at such files ended, says the same of them, and names a file
    // whose disk never answered as one that could not be looked at.
    void noFileIsSaidWholeUnlessEachWasSeen_data()
    {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<bool>("saidWhole");
        QTest::newRow("old and new values") << QList<int>{int(State::oldValues), int(State::newValues)} << true;
        QTest::newRow("one not looked at") << QList<int>{int(State::oldValues), int(State::unknown)} << false;
        QTest::newRow("many not looked at") << QList<int>(12, int(State::unknown)) << false;
        QTest::newRow("one changed") << QList<int>{int(State::newValues), int(State::changed)} << false;
    }

    void noFileIsSaidWholeUnlessEachWasSeen()
    {
        QFETCH(QList<int>, states);
        QFETCH(bool, saidWhole);
        ostrak::WriteJournal::EarlierRuns found;
        for (int number = 1; number <= states.size(); ++number)
            found.files.append(file(number, State(states.at(number - 1))));
        const qsizetype unseen = states.count(int(State::unknown));
        // The first alert, then the second, whose files' looks ended.
        for (const bool followUp : {false, true}) {
            const auto [informative, details] =
                followUp ? InterruptedSaveAlert::followUpTexts(found.files, false) : InterruptedSaveAlert::texts(found);
            QCOMPARE(informative.contains(localizedString(QStringLiteral("InterruptedSaveNoFileDamaged"))), saidWhole);
            const QString fileKey = followUp ? QStringLiteral("InterruptedSaveFileNotReached") : QStringLiteral("InterruptedSaveFileUnknown");
            QCOMPARE(details.count(localizedString(fileKey, {QStringLiteral("x")}).section(u'”', 1)), unseen);
            const QString countKey = followUp ? QStringLiteral("InterruptedSaveCountNotReached") : QStringLiteral("InterruptedSaveCountUnknown");
            if (unseen > 0 && states.size() > 10)
                QVERIFY2(informative.contains(localizedString(countKey, {qlonglong(unseen)})), qPrintable(informative));
            QVERIFY2(informative.contains(localizedString(followUp ? QStringLiteral("InterruptedSaveFollowUpFiles") : QStringLiteral("InterruptedSaveAlertFiles"),
                                                          {qlonglong(states.size())})),
                     qPrintable(informative));
        }
    }
};

QTEST_MAIN(InterruptedSaveAlertTest)
#include "InterruptedSaveAlertTest.moc"
