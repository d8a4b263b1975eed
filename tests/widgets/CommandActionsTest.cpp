#include "widgets/CommandActions.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using corvelle::Command;
using corvelle::CommandActions;
using corvelle::CommandHandle;

// The command table that the library windows and the application make their actions with.
namespace {

enum class TestCommand { remove, toggle };
constexpr bool isCommandEnum(TestCommand)
{
    return true;
}

} // namespace

class CommandActionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A state shown before the rule changed never acts: the rule is asked again as the action
    // is triggered, and the action then shows what it says.
    void aStaleActionDoesNotAct()
    {
        CommandActions table;
        bool allowed = true;
        int runs = 0;
        QAction* action = table.add(
            TestCommand::remove, QStringLiteral("remove"), QString(), [&allowed] { return allowed; },
            [&runs] { ++runs; });
        QSignalSpy performed(&table, &CommandActions::performed);
        table.refresh();
        QVERIFY(action->isEnabled());
        QCOMPARE(action->objectName(), QStringLiteral("remove"));
        QCOMPARE(CommandHandle::of(action), CommandHandle(TestCommand::remove));
        QCOMPARE(table.action(TestCommand::remove), action);
        // One action per command: a second row of it makes none.
        QVERIFY(!table.add(TestCommand::remove, QStringLiteral("again"), QString(), {}, {}));
        QVERIFY(!table.action(TestCommand::toggle));

        allowed = false;
        action->trigger();
        QCOMPARE(runs, 0);
        QCOMPARE(performed.count(), 0);
        QVERIFY(!action->isEnabled());

        allowed = true;
        table.refresh();
        action->trigger();
        QCOMPARE(runs, 1);
        QCOMPARE(performed.count(), 1);
        QCOMPARE(performed.first().first().value<QAction*>(), action);
    }

    // A watched menu, and each of its submenus, sets the enabled states and check marks from
    // the rules just before it opens; a triggered mark is the rule's once the table refreshes.
    void menusShowWhatTheRulesSay()
    {
        CommandActions table;
        bool available = false;
        bool shown = false;
        Command toggle;
        toggle.handle = TestCommand::toggle;
        toggle.name = QStringLiteral("toggle");
        toggle.isEnabled = [&available] { return available; };
        toggle.isChecked = [&shown]() -> std::optional<bool> { return shown; };
        toggle.run = [&shown] { shown = !shown; };
        QAction* action = table.add(toggle);
        QVERIFY(action->isCheckable());
        connect(&table, &CommandActions::performed, &table, [&table] { table.refresh(); });

        QMenu menu;
        QMenu* window = menu.addMenu(QStringLiteral("Window"));
        window->addAction(action);
        table.watch(&menu);
        table.refresh();
        QVERIFY(!action->isEnabled());

        available = true;
        shown = true;
        Q_EMIT window->aboutToShow();
        QVERIFY(action->isEnabled());
        QVERIFY(action->isChecked());

        action->trigger();
        QVERIFY(!shown);
        QVERIFY(!action->isChecked());
    }
};

QTEST_MAIN(CommandActionsTest)
#include "CommandActionsTest.moc"
