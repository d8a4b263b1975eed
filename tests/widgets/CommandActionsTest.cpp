#include "widgets/CommandActions.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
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

    // Why a command is off is its tooltip, its status tip and, for an assistive technology
    // walking the menus, its item's description; the item's title, key, state and place are as
    // the menu shows them, and an item that opens a submenu leads to it.
    void anOffItemTellsWhyToAssistiveTechnologies()
    {
        CommandActions table;
        bool available = false;
        Command remove;
        remove.handle = TestCommand::remove;
        remove.name = QStringLiteral("remove");
        remove.shortcut = QKeySequence(QStringLiteral("Ctrl+D"));
        remove.isEnabled = [&available] { return available; };
        remove.offReason = [] { return QStringLiteral("Nothing is selected."); };
        remove.run = [] {};
        QAction* action = table.add(remove);
        action->setText(QStringLiteral("&Remove && Forget"));

        QMenu menu;
        QMenu* more = menu.addMenu(QStringLiteral("&More"));
        menu.addSeparator();
        menu.addAction(action);
        table.refresh();
        QAccessibleInterface* menuItems = QAccessible::queryAccessibleInterface(&menu);
        QVERIFY(menuItems);
        QCOMPARE(menuItems->childCount(), 3);
        QAccessibleInterface* item = menuItems->child(2);
        QVERIFY(item);
        QCOMPARE(item->object(), action);
        QCOMPARE(item->text(QAccessible::Name), QStringLiteral("Remove & Forget"));
        QCOMPARE(item->text(QAccessible::Accelerator), QKeySequence(QStringLiteral("Ctrl+D")).toString(QKeySequence::NativeText));
        QCOMPARE(item->text(QAccessible::Description), QStringLiteral("Nothing is selected."));
        QCOMPARE(action->toolTip(), QStringLiteral("Nothing is selected."));
        QCOMPARE(action->statusTip(), QStringLiteral("Nothing is selected."));
        QVERIFY(item->state().disabled);
        QCOMPARE(item->role(), QAccessible::MenuItem);
        QCOMPARE(item->parent(), menuItems);
        QCOMPARE(menuItems->indexOfChild(item), 2);
        QCOMPARE(item->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});

        // On, it has nothing to explain.
        available = true;
        table.refresh();
        QCOMPARE(item->text(QAccessible::Description), QString());
        QVERIFY(!item->state().disabled);

        QCOMPARE(menuItems->child(1)->role(), QAccessible::Separator);
        QAccessibleInterface* submenu = menuItems->child(0);
        QCOMPARE(submenu->text(QAccessible::Name), QStringLiteral("More"));
        QCOMPARE(submenu->childCount(), 1);
        QCOMPARE(submenu->child(0)->object(), more);
        QCOMPARE(submenu->actionInterface()->actionNames(), QStringList{QAccessibleActionInterface::showMenuAction()});
    }
};

QTEST_MAIN(CommandActionsTest)
#include "CommandActionsTest.moc"
