/*
 * Ends an AppController that runs over a fake editor window and checks what is asked on the way
 * out. A data-driven test crosses three ways of asking to quit with running tasks and unsaved
 * changes, then compares the alerts, their order and the final state with the row. Two more tests
 * cover a second open window and a save still pending at the end. The task and keyword managers
 * are shared objects that outlive each controller, so the task test has to leave its manager idle
 * for the next row.
 */
#include "AlertAnswerer.h"
#include "FakeEditorWindow.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/CommandHandle.h"

#include "app/AppController.h"
#include "app/MainMenu.h"
#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "keywords/KeywordManagerWindowController.h"

#include <QAction>
#include <QSemaphore>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using corvelle::AppController;

namespace {

// Runs until released.
class BlockingTask : public halvex::AbstractTask {
public:
    // Starts with no permits, so run() keeps waiting until the test calls release() on it once or
    // the task is cancelled.
    QSemaphore release;

protected:
    void run() override
    {
        // Each turn waits at most 10 ms for the permit and then looks at the cancel flag. A plain
        // acquire() would sleep through a cancellation, and the rows that quit would depend on the
        // later release to end the task.
        while (!release.tryAcquire(1, 10) && !isCancelled()) {
        }
    }
};

} // namespace

class QuitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Ten cases for each of three ways make 30 rows. Entries of "answers" and "stems" pair up by
    // position: the first answer is for the first alert expected.
    void questionsBeforeQuitting_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("tasksRunning");
        QTest::addColumn<bool>("unsavedChanges");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("stems");
        QTest::addColumn<bool>("terminates");

        const QString processing = QStringLiteral("QuitAppWhileProcessingAlert");
        const QString unsaved = QStringLiteral("QuitAppWhileHaveUnsavedChangesAlert");
        // Button names are the alert's stem plus a suffix, so cancel(processing) gives
        // "QuitAppWhileProcessingAlertCancelButton".
        const auto cancel = [](const QString& stem) -> QString { return stem + QStringLiteral("CancelButton"); };
        const auto quit = [](const QString& stem) -> QString { return stem + QStringLiteral("QuitButton"); };

        // Quit by its key, and closing the editor window, the last one, by its shortcut or its
        // close button: the same questions, the same answers.
        for (const QString& way : {QStringLiteral("Ctrl+Q"), QStringLiteral("Ctrl+W"), QStringLiteral("close button")}) {
            // Fills the first column, so each row below goes on with tasksRunning and must keep
            // the order of the addColumn calls. The reference return type is spelled out because a
            // deduced one would try to copy QTestData, which can't be copied.
            const auto row = [&way](const char* name) -> QTestData& {
                return QTest::addRow("%s, %s", qPrintable(way), name) << way;
            };
            row("nothing to lose") << false << false << QStringList{} << QStringList{} << true;
            row("tasks, quit") << true << false << QStringList{quit(processing)} << QStringList{processing} << true;
            row("tasks, cancel") << true << false << QStringList{cancel(processing)} << QStringList{processing} << false;
            row("tasks, Return cancels") << true << false << QStringList{"Return"} << QStringList{processing} << false;
            row("unsaved, quit") << false << true << QStringList{quit(unsaved)} << QStringList{unsaved} << true;
            row("unsaved, cancel") << false << true << QStringList{cancel(unsaved)} << QStringList{unsaved} << false;
            row("unsaved, Return cancels") << false << true << QStringList{"Return"} << QStringList{unsaved} << false;
            // The second question is asked even after the first was cancelled.
            row("both, cancel then quit") << true << true << QStringList{cancel(processing), quit(unsaved)}
                                          << QStringList{processing, unsaved} << false;
            row("both, quit then cancel") << true << true << QStringList{quit(processing), cancel(unsaved)}
                                          << QStringList{processing, unsaved} << false;
            // Of the rows with both questions, only this one terminates: a single cancel, first or
            // second, is enough to keep the application running.
            row("both, quit twice") << true << true << QStringList{quit(processing), quit(unsaved)}
                                    << QStringList{processing, unsaved} << true;
        }
    }

    // As the user asks: the menu's Quit item, or closing the only window.
    void questionsBeforeQuitting()
    {
        QFETCH(QString, way);
        QFETCH(bool, tasksRunning);
        QFETCH(bool, unsavedChanges);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, stems);
        QFETCH(bool, terminates);

        // Null at first and filled in by way of the environment, so it is dereferenced only after
        // launch() has succeeded.
        FakeEditorWindow* editor = nullptr;
        const auto environment = fakeEditorEnvironment(editor);
        AppController controller(environment);
        QVERIFY(controller.launch());
        editor->unsavedChanges = unsavedChanges;

        halvex::TaskManager& tasks = halvex::TaskManager::shared();
        // Made in every row but added only when the row wants a running task, so the checks and
        // the release at the end need no null test.
        auto task = std::make_shared<BlockingTask>();
        if (tasksRunning)
            tasks.add(task);
        // Also catches work left over from an earlier row: with tasksRunning false, a manager that
        // is still busy fails here.
        QCOMPARE(tasks.isBusy(), tasksRunning);

        QSignalSpy terminated(&controller, &AppController::terminated);
        {
            // Has to be in place before the key press or close() that brings up the alerts; the
            // block ends it before the final state is checked.
            AlertAnswerer answerer(answers);
            QMainWindow* window = editor->window();
            if (way == QLatin1String("Ctrl+Q")) {
                // The last item of File.
                QAction* quit = controller.mainMenu().quitAppMenuItem();
                QCOMPARE(corvelle::CommandHandle::of(quit),
                         corvelle::CommandHandle(corvelle::ApplicationCommands::quit));
                QCOMPARE(controller.mainMenu().menus().first()->actions().last(), quit);
                // Qt matches shortcuts against the active window, so a key sent before activation
                // could go unnoticed.
                QVERIFY(QTest::qWaitForWindowActive(window));
                QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
            } else if (way == QLatin1String("Ctrl+W")) {
                QVERIFY(QTest::qWaitForWindowActive(window));
                QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
            } else {
                window->close();
            }
            // Compares order as well as content: with both reasons present, the processing alert
            // must come before the unsaved one.
            QCOMPARE(answerer.stems(), stems);
            // A cancelled close keeps the window on the screen; no window stays behind an
            // application that goes on.
            if (way != QLatin1String("Ctrl+Q"))
                QCOMPARE(window->isVisible(), !terminates);
            for (const AlertAnswerer::Alert& alert : answerer.alerts())
                QVERIFY(!alert.answer.isEmpty());
        }
        QCOMPARE(terminated.count(), terminates ? 1 : 0);
        QCOMPARE(controller.isTerminating(), terminates);

        // Quitting stops the work; cancelling leaves it as it was.
        QCOMPARE(task->isCancelled(), tasksRunning && terminates);
        if (!terminates)
            QCOMPARE(tasks.isBusy(), tasksRunning);
        // Lets the task finish in rows where quitting was cancelled; elsewhere the extra permit
        // has no effect. The wait that follows keeps a busy manager from reaching the next row.
        task->release.release();
        QTRY_VERIFY(!tasks.isBusy());
    }

    // While another window of the application is open, closing the editor window asks nothing
    // and leaves the application running; closing that last window then asks, so that no
    // application runs on without a window.
    void closingTheLastWindowOfAnyKindAsks()
    {
        FakeEditorWindow* editor = nullptr;
        AppController controller(fakeEditorEnvironment(editor));
        QVERIFY(controller.launch());
        editor->unsavedChanges = true;
        controller.commandAction(corvelle::ApplicationCommands::showKeywordManager)->trigger();
        corvelle::KeywordManagerWindowController* keywords = corvelle::KeywordManagerWindowController::existing();
        QVERIFY(keywords && keywords->isVisible());
        QSignalSpy terminated(&controller, &AppController::terminated);
        const QString unsaved = QStringLiteral("QuitAppWhileHaveUnsavedChangesAlert");
        {
            // No answers are supplied because no alert is expected while the keyword window is
            // still open.
            AlertAnswerer answerer({});
            editor->window()->close();
            QVERIFY(!editor->window()->isVisible());
            QVERIFY(answerer.alerts().isEmpty());
        }
        {
            AlertAnswerer answerer({unsaved + QStringLiteral("CancelButton")});
            QVERIFY(QTest::qWaitForWindowActive(keywords));
            QTest::keyClick(keywords, Qt::Key_W, Qt::ControlModifier);
            QCOMPARE(answerer.stems(), QStringList{unsaved});
            QVERIFY(keywords->isVisible());
            QCOMPARE(terminated.count(), 0);
        }
        {
            // The earlier cancel left the count at 0, so the 1 below belongs to this close alone.
            AlertAnswerer answerer({unsaved + QStringLiteral("QuitButton")});
            keywords->close();
            QCOMPARE(answerer.stems(), QStringList{unsaved});
            QVERIFY(!keywords->isVisible());
            QCOMPARE(terminated.count(), 1);
        }
    }

    // Changes of the keyword window not saved yet (it saves as it loses the focus) are saved
    // as the application ends.
    void keywordChangesAreSavedAtQuit()
    {
        FakeEditorWindow* editor = nullptr;
        AppController controller(fakeEditorEnvironment(editor));
        QVERIFY(controller.launch());
        controller.commandAction(corvelle::ApplicationCommands::showKeywordManager)->trigger();
        corvelle::KeywordManagerWindowController* window = corvelle::KeywordManagerWindowController::existing();
        QVERIFY(window && window->isVisible());
        halvex::KeywordManager& keywords = halvex::KeywordManager::shared();
        // The item goes straight into the shared manager and not through the window, so the
        // pending save is marked by hand on the next line.
        keywords.insertItems({std::make_shared<halvex::KeywordItem>(QStringLiteral("Kept at quit"))}, 0);
        window->setItemsShouldBeSaved();

        controller.mainMenu().quitAppMenuItem()->trigger();
        QVERIFY(controller.isTerminating());
        QVERIFY(!window->itemsShouldBeSaved());
        // A separate manager reads the file back, so the item still held in memory by the shared
        // one cannot satisfy the check.
        halvex::KeywordManager stored(halvex::LibraryFile::dataPath(QStringLiteral("Keywords.json")));
        stored.load();
        QVERIFY(!stored.items().isEmpty());
        QCOMPARE(stored.items().first()->name(), QStringLiteral("Kept at quit"));
    }
};

QTEST_MAIN(QuitTest)
#include "QuitTest.moc"
