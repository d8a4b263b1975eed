/*
 * Tests across a real process death by running one executable in two ways: main runs the test
 * unless the role variable is set, and then becomes the program itself. The test starts an "add"
 * child, waits for its ADDED line, kills it, then starts a "next" child and compares the keywords
 * it prints. Both children get their environment from one AppHome, and what they report comes back
 * as lines on stdout.
 */
#include "app/AppController.h"
#include "app/ApplicationIdentity.h"
#include "app/GraphicsCaches.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "keywords/KeywordEditItemWindowController.h"
#include "keywords/KeywordManagerCommand.h"
#include "keywords/KeywordManagerWindowController.h"
#include "keywords/KeywordOutlineViewController.h"
#include "support/AppHome.h"
#include "support/TaskWaits.h"
#include "support/ui/CommandLookup.h"
#include "widgets/ApplicationCommands.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include <QTreeView>

#include <cstdio>

using namespace corvelle;

namespace {

// Milliseconds, applied to each wait on its own and not to the whole run.
constexpr int deadline = 60000;
// Set in the children that run as the program: "add" or "next".
constexpr char roleVariable[] = "CORVELLE_KEYWORD_KILL_ROLE";
const QString added = QStringLiteral("Kept through a crash");

// The text reaches the parent through stdout and ends up in its failure message; the non-zero exit
// code makes the parent's check of the "next" run fail.
int childFailed(const QString& why)
{
    std::fprintf(stdout, "CHILD FAILED: %s\n", qPrintable(why));
    std::fflush(stdout);
    return 3;
}

QStringList names(const QList<halvex::KeywordItemPtr>& items)
{
    QStringList result;
    for (const halvex::KeywordItemPtr& item : items)
        result << item->name();
    return result;
}

// The program as the user runs it: "add" opens the Keyword Manager, types a new keyword in its
// sheet, ends it with Return and clicks in the list, says so and goes on until it is killed;
// "next" is the start after, which prints the keywords it has once its libraries are in.
int runAsTheProgram(int argc, char** argv)
{
    const QString role = qEnvironmentVariable(roleVariable);
    ApplicationIdentity::apply();
    GraphicsCaches::keepOffDisk();
    QApplication app(argc, argv);
    ApplicationIdentity::apply();
    AppController controller;
    if (!controller.launch())
        return childFailed(QStringLiteral("the program did not start"));
    // Loading goes on after launch() returns, so without this wait "next" could print a list that
    // is not filled yet.
    if (!test::waitUntil([] { return !halvex::LibraryLoader::shared().isLoading(); }, deadline))
        return childFailed(QStringLiteral("the libraries were not loaded"));

    if (role == QLatin1String("next")) {
        // Names are joined with '|', so an extra or doubled keyword changes the line and fails the
        // parent's exact comparison.
        std::fprintf(stdout, "KEYWORDS: %s\n", qPrintable(names(halvex::KeywordManager::shared().items()).join(u'|')));
        std::fflush(stdout);
        return 0;
    }

    controller.commandAction(ApplicationCommands::showKeywordManager)->trigger();
    KeywordManagerWindowController* window = KeywordManagerWindowController::existing();
    if (!window || !test::waitUntil([window] { return window->isVisible(); }, deadline))
        return childFailed(QStringLiteral("no keyword window"));
    window->activateWindow();
    test::commandAction(window->commandActions(), KeywordManagerCommand::createKeyword)->trigger();
    KeywordEditItemWindowController* sheet = window->editItemWindowController();
    if (!sheet || !test::waitUntil([sheet] { return sheet->isVisible(); }, deadline))
        return childFailed(QStringLiteral("no keyword sheet"));
    auto* name = sheet->findChild<QLineEdit*>(QStringLiteral("valueTextField"));
    name->setFocus();
    QTest::keyClicks(name, added);
    QTest::keyClick(name, Qt::Key_Return);
    // The window hands out no sheet controller once the sheet has closed, which is how the end of
    // the edit is seen.
    if (!test::waitUntil([window] { return !window->editItemWindowController(); }, deadline))
        return childFailed(QStringLiteral("the sheet stayed open"));
    QWidget* list = window->outlineViewController()->outlineView()->viewport();
    // Viewport coordinates, halfway across and two pixels above the bottom edge: in a viewport of
    // 300 by 200 the click lands at (150, 198).
    QTest::mouseClick(list, Qt::LeftButton, {}, QPoint(list->width() / 2, list->height() - 2));
    // This looks at the keywords in memory; whether they were stored is for the "next" run to
    // show.
    if (!names(halvex::KeywordManager::shared().items()).contains(added))
        return childFailed(QStringLiteral("the list does not show the keyword"));
    // Stdout is a pipe here and therefore buffered: without the flush the line could stay in this
    // process while app.exec() runs, and the parent would wait in vain.
    std::fprintf(stdout, "ADDED\n");
    std::fflush(stdout);
    return app.exec();
}

} // namespace

// A keyword added in the Keyword Manager (typed, Return, a click in the list) while the window
// keeps the focus, then the program killed (kill -9) half a second later: the next start has it.
class KeywordKilledAfterAddTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addedKeywordOutlivesAKill()
    {
        const test::AppHome home;
        QVERIFY(home.isValid());
        // The role variable is what sends the child's main to runAsTheProgram; without it the
        // child would run this test again.
        const auto start = [&](QProcess& program, const QString& role) {
            QProcessEnvironment environment = home.environment();
            environment.insert(QString::fromLatin1(roleVariable), role);
            program.setProcessEnvironment(environment);
            program.setProcessChannelMode(QProcess::MergedChannels);
            program.start(QCoreApplication::applicationFilePath(), {});
            return program.waitForStarted();
        };
        QString said;
        // Collects output as a side effect, so it stands first in the conditions below: the text
        // is fresh when they search it.
        const auto ended = [&](QProcess& program) {
            said += QString::fromUtf8(program.readAll());
            return program.state() == QProcess::NotRunning;
        };

        QProcess adding;
        QVERIFY(start(adding, QStringLiteral("add")));
        QTRY_VERIFY2_WITH_TIMEOUT(ended(adding) || said.contains(QLatin1String("ADDED")), qPrintable(said), deadline);
        QVERIFY2(said.contains(QLatin1String("ADDED")), qPrintable(said));
        // kill() gives the program no chance to save on its way out, so the keyword has to be
        // stored within this half second.
        QTest::qWait(500);
        adding.kill();
        QVERIFY(adding.waitForFinished(deadline));

        QProcess next;
        said.clear();
        QVERIFY(start(next, QStringLiteral("next")));
        QTRY_VERIFY2_WITH_TIMEOUT(ended(next), qPrintable(said), deadline);
        const qsizetype at = said.indexOf(QLatin1String("KEYWORDS: "));
        QVERIFY2(at >= 0 && next.exitCode() == 0, qPrintable(said));
        // "KEYWORDS: " is 10 characters long, so the text from at + 10 to the line end is the
        // list: "KEYWORDS: Kept through a crash" leaves "Kept through a crash".
        QCOMPARE(said.mid(at + 10).section(u'\n', 0, 0), added);
    }
};

int main(int argc, char** argv)
{
    // Decided before a QApplication is made, because the program role creates its own and a
    // process can hold just one.
    if (qEnvironmentVariableIsSet(roleVariable))
        return runAsTheProgram(argc, argv);
    QApplication app(argc, argv);
    KeywordKilledAfterAddTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "KeywordKilledAfterAddTest.moc"
