/*
 * Checks the main menu that a launched AppController builds around a real editor window. Each
 * test, and each row of a data-driven test, starts its own controller, takes the editor window
 * from it and then reads or triggers the menu's actions. Actions are identified by their command,
 * so the same handle finds the item in the menu, the action of the window and the action of the
 * application, and the tests compare these as pointers. Ticks and enabled states are read after
 * validateAllMenus has brought them up to date. Some windows and settings are shared by the whole
 * process, so a test that depends on them first puts them into a known state.
 */
#include "FakeEditorWindow.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorMediaInfoCommand.h"
#include "sectionkit/EditorPresetCommand.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/EditorTagPanelCommand.h"
#include "sectionkit/EditorViewCommand.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/Command.h"

#include "app/AppController.h"
#include "app/MainMenu.h"
#include "app/preferences/PreferencesController.h"
#include "editor/EditorImportExportActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "keywords/KeywordManagerWindowController.h"
#include "map/FindLocationWindowController.h"
#include "photos/RCWindowController.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/MenuMnemonics.h"
#include "platform/brisa/ui/MenuTree.h"
#include "presets/PresetManagerWindowController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/TasksPopoverController.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/MainMenuDriving.h"
#include "support/ui/PrivateSessionBus.h"
#include "support/ui/SectionViewStandIn.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(std::function<QWidget*()>)

using corvelle::AppController;
using corvelle::MainMenu;
using namespace corvelle;
using test::launchedEditor;
using test::loadFixture;
using test::topMenuOf;
using test::validateAllMenus;
using test::withoutModifiers;

// Where the main menu puts its items: the frequent commands in the menus a Linux user looks in,
// every key shown and held by one action, each shown state one ticked item, and mnemonics that
// no two items of a menu share.
class MainMenuLayoutTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The tags, map and raw sections are offered as in the finished window.
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    // The frequent commands: where a Linux user looks for them, with their keys.
    void frequentCommandsSitInTheirMenuWithTheirKeys_data()
    {
        // QFETCH looks a column up by name and type, so these three names must match the variables
        // in the test function, and the values have to be streamed in the order in which the
        // columns are added here.
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QKeySequence>("key");
        // Builds a row from plain literals and names it after the menu key and the shortcut, for
        // example "MainMenuFileMenu Ctrl+S", so that a failure tells which entry of the table it
        // belongs to.
        const auto row = [](CommandHandle command, const char* menuKey, const char* key) {
            QTest::addRow("%s %s", menuKey, key)
                << command << QString::fromLatin1(menuKey) << QKeySequence(QString::fromLatin1(key));
        };
        row(ApplicationCommands::openFiles, "MainMenuFileMenu", "Ctrl+O");
        row(EditorFileCommand::saveSelectedFiles, "MainMenuFileMenu", "Ctrl+S");
        row(ApplicationCommands::closeWindow, "MainMenuFileMenu", "Ctrl+W");
        row(ApplicationCommands::quit, "MainMenuFileMenu", "Ctrl+Q");
        row(EditorCopyCutPasteCommand::undo, "MainMenuEditMenu", "Ctrl+Z");
        row(EditorCopyCutPasteCommand::redo, "MainMenuEditMenu", "Ctrl+Shift+Z");
        row(ApplicationCommands::preferences, "MainMenuEditMenu", "Ctrl+,");
        row(EditorTagPanelCommand::showTagFilterPanel, "MainMenuTagsMenu", "Ctrl+Shift+F");
        row(EditorTagPanelCommand::showTagManagePanel, "MainMenuTagsMenu", "Ctrl+Shift+D");
        row(EditorTagPanelCommand::showTagSelectPanel, "MainMenuTagsMenu", "Ctrl+Shift+M");
        row(EditorLocationCommand::searchLocation, "MainMenuLocationMenu", "Ctrl+L");
        row(EditorViewCommand::toggleFileViewMode, "MainMenuViewMenu", "Ctrl+Shift+G");
        row(EditorViewCommand::toggleQuickLook, "MainMenuViewMenu", "Ctrl+Y");
        row(EditorViewCommand::showTaskManager, "MainMenuViewMenu", "Ctrl+Shift+T");
        row(ApplicationCommands::toggleEditor, "MainMenuWindowMenu", "Ctrl+0");
        row(ApplicationCommands::help, "MainMenuHelpMenu", "F1");
        row(ApplicationCommands::about, "MainMenuHelpMenu", "");
    }

    void frequentCommandsSitInTheirMenuWithTheirKeys()
    {
        QFETCH(CommandHandle, command);
        QFETCH(QString, menuKey);
        QFETCH(QKeySequence, key);
        // Each row launches a controller of its own, so nothing that an earlier row did to the
        // menu's actions is carried over into this one.
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        MainMenu& menu = controller.mainMenu();
        QAction* item = menu.item(command);
        QVERIFY(item);
        QMenu* top = topMenuOf(menu, item);
        QVERIFY(top);
        // The title on the menu bar may carry an "&" for its mnemonic at a place chosen by the
        // menu, so both sides are compared without it: "&File" and "File" count as equal.
        QCOMPARE(top->title().remove(QLatin1Char('&')), corvelle::localizedString(menuKey).remove(QLatin1Char('&')));
        // The item shows its key, and the window's action in its place is the one with the key.
        QCOMPARE(item->shortcut(), key);
        // Commands that belong to the application have no action in the editor window, and the
        // lookup then gives null. For the others the pointers must be equal: a second action with
        // the same title and key would make the shortcut ambiguous in Qt.
        if (QAction* action = editor->commandAction(command))
            QCOMPARE(item, action);
        // No application-name menu: File comes first, Help last.
        QCOMPARE(menu.menus().first()->title().remove(QLatin1Char('&')),
                 corvelle::localizedString(u"MainMenuFileMenu"_qs));
        QCOMPARE(menu.menus().last()->title().remove(QLatin1Char('&')),
                 corvelle::localizedString(u"MainMenuHelpMenu"_qs));
        // Quit has to be the very last entry of the File menu, so an item added to that menu goes
        // above it.
        QCOMPARE(menu.menus().first()->actions().last(), menu.item(ApplicationCommands::quit));
    }

    // Over the real editor window in each of its sections: every key of an action that can act
    // at that moment (the menu's items, the window's actions and those of its shown widgets)
    // belongs to one action only, and an item of the menu shows it.
    void everyKeyIsUniqueAndShownInTheMenu()
    {
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        QVERIFY(loadFixture(*editor));
        MainMenu& menu = controller.mainMenu();
        // Filled once, before the sections are switched, and then used for all four of them. Two
        // items with the same key would overwrite each other here without notice; sharing is found
        // further down, where the owners of each key are compared.
        QHash<QKeySequence, QAction*> shownKeys;
        for (QMenu* top : menu.menus()) {
            for (QMenu* each : brisa::MenuTree::allMenus(top)) {
                for (QAction* item : each->actions()) {
                    // Hidden items are left out, as they show the user nothing. A key held by such
                    // an item alone therefore counts as not shown.
                    if (item->isVisible() && !item->shortcut().isEmpty())
                        shownKeys.insert(item->shortcut(), item);
                }
            }
        }
        // Each key once, no key of the desktop's own (Ctrl+Alt+T opens a terminal).
        QVERIFY(!shownKeys.contains(QKeySequence(u"Ctrl+Alt+T"_qs)));
        QVERIFY(!shownKeys.contains(QKeySequence(u"Ctrl+H"_qs)));

        using S = corvelle::EditorContentSection;
        for (const S section : {S::preview, S::tags, S::map, S::raw}) {
            editor->setContentSection(section);
            // Switching the section shows and hides widgets, and the visibility test below decides
            // whose actions are collected. The pending events are handled first so that the
            // widgets of the new section are the ones found.
            QCoreApplication::processEvents();
            // The same action can enter this list more than once, for example as a menu item and
            // again as an action of the window. That is why the owner test below accepts a key
            // that is met again on the same pointer.
            QList<QAction*> reachable = menu.items() + editor->window()->actions();
            for (QWidget* widget : editor->window()->findChildren<QWidget*>()) {
                // Qt does not fire the shortcuts of a widget that is not visible, so the actions
                // of hidden widgets cannot compete for a key at this moment.
                if (widget->isVisible())
                    reachable += widget->actions();
            }
            // Starts empty for each section. Two actions may hold the same key as long as they are
            // never reachable in the same section.
            QHash<QKeySequence, QAction*> owners;
            for (QAction* action : std::as_const(reachable)) {
                if (action->menu() || action->isSeparator())
                    continue;
                // This takes in alternative shortcuts too, while shownKeys holds just the first
                // one of each menu item. A second key added to an action therefore fails the test
                // unless it is the first key of some visible item.
                for (const QKeySequence& key : action->shortcuts()) {
                    if (key.isEmpty())
                        continue;
                    // The key and the name go into one arg call, which fills both places in a
                    // single pass, so a "%" in either text cannot be mistaken for another place
                    // marker.
                    const QString where = QStringLiteral("section %1, %2 (%3)")
                                              .arg(int(section))
                                              .arg(key.toString(), action->objectName().isEmpty() ? action->text()
                                                                                                  : action->objectName());
                    QAction* owner = owners.value(key);
                    QVERIFY2(!owner || owner == action,
                             qPrintable(where + u" also on "_qs + (owner ? owner->objectName() + owner->text() : QString())));
                    owners.insert(key, action);
                    QVERIFY2(shownKeys.contains(key), qPrintable(where + u" is shown by no menu item"_qs));
                }
            }
        }
    }

    // Each shown state is one checkable item of its menu, with no Show and Hide items beside
    // it; choosing it shows and hides, its tick follows, and the show commands that the other
    // windows' buttons send bring it back.
    void eachShownStateIsOneTickedItem_data()
    {
        QTest::addColumn<CommandHandle>("command");
        // Lists the one-way commands that the ticked item replaces, which must not turn up in the
        // same top menu. An empty list leaves nothing to look for.
        QTest::addColumn<QList<CommandHandle>>("notInMenu");
        QTest::addColumn<CommandHandle>("show");
        QTest::newRow("editing sidebar") << CommandHandle(EditorViewCommand::toggleEditingSidebar)
                                         << QList<CommandHandle>{EditorViewCommand::enableEditingSidebar,
                                                                 EditorViewCommand::disableEditingSidebar}
                                         << CommandHandle(EditorViewCommand::enableEditingSidebar);
        QTest::newRow("Quick Look") << CommandHandle(EditorViewCommand::toggleQuickLook)
                                    << QList<CommandHandle>{EditorViewCommand::showQuicklook,
                                                            EditorViewCommand::hideQuicklook}
                                    << CommandHandle(EditorViewCommand::showQuicklook);
        // The task list has no separate show command. Its null handle in the last column makes the
        // test return after the round trip through the item.
        QTest::newRow("task list") << CommandHandle(EditorViewCommand::showTaskManager) << QList<CommandHandle>{}
                                   << CommandHandle();
        QTest::newRow("editor") << CommandHandle(ApplicationCommands::toggleEditor)
                                << QList<CommandHandle>{ApplicationCommands::showEditor}
                                << CommandHandle(ApplicationCommands::showEditor);
        QTest::newRow("preset manager") << CommandHandle(ApplicationCommands::togglePresetManager)
                                        << QList<CommandHandle>{ApplicationCommands::showPresetManager}
                                        << CommandHandle(ApplicationCommands::showPresetManager);
        QTest::newRow("keyword manager") << CommandHandle(ApplicationCommands::toggleKeywordManager)
                                         << QList<CommandHandle>{ApplicationCommands::showKeywordManager}
                                         << CommandHandle(ApplicationCommands::showKeywordManager);
        QTest::newRow("remote profiles") << CommandHandle(ApplicationCommands::toggleRemoteControl)
                                         << QList<CommandHandle>{ApplicationCommands::showRemoteControl}
                                         << CommandHandle(ApplicationCommands::showRemoteControl);
    }

    void eachShownStateIsOneTickedItem()
    {
        QFETCH(CommandHandle, command);
        QFETCH(QList<CommandHandle>, notInMenu);
        QFETCH(CommandHandle, show);
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        MainMenu& menu = controller.mainMenu();
        // The outer lambda runs at once and picks one test of visibility for this row. Its return
        // type is spelled out because every inner lambda has a type of its own. The picked
        // function reads the real state on each call, independently of the item's tick, so the two
        // can be compared.
        const std::function<bool()> isShown = [&]() -> std::function<bool()> {
            if (command == EditorViewCommand::toggleEditingSidebar)
                return [editor] {
                    // The sidebar's state is stored under a key for each section, so the key is
                    // asked for anew on every call and follows a later change of section. A
                    // section without a key counts as not shown.
                    const auto* key = corvelle::Settings::editingSidebarStateKey(editor->effectiveSection());
                    return key && brisa::UserDefaults::standard().value(*key) == corvelle::EditingSidebarState::enabled;
                };
            if (command == EditorViewCommand::toggleQuickLook)
                return [editor] {
                    // Whether a controller exists is asked first, so a Quick Look window that was
                    // never opened counts as hidden and the accessor is not called for it.
                    return editor->hasQuickLookWindowController() && editor->quickLookWindowController().isShown();
                };
            if (command == EditorViewCommand::showTaskManager)
                return [] { return corvelle::TasksPopoverController::isSharedShown(); };
            if (command == ApplicationCommands::toggleEditor)
                return [editor] { return editor->window()->isVisible(); };
            if (command == ApplicationCommands::togglePresetManager)
                return [] {
                    // A null pointer means that the window has not been made yet, which counts as
                    // hidden. The keyword manager and the remote profiles window are treated the
                    // same way.
                    auto* window = corvelle::PresetManagerWindowController::existing();
                    return window && window->window()->isVisible();
                };
            if (command == ApplicationCommands::toggleKeywordManager)
                return [] {
                    auto* window = corvelle::KeywordManagerWindowController::existing();
                    return window && window->isVisible();
                };
            return [] {
                auto* window = corvelle::RCWindowController::existing();
                return window && window->isVisible();
            };
        }();
        // The shared windows live for the whole run: none is left open by an earlier row.
        for (QWidget* window : {static_cast<QWidget*>(corvelle::KeywordManagerWindowController::existing()),
                                static_cast<QWidget*>(corvelle::RCWindowController::existing())})
            if (window)
                window->close();
        // This controller is not handled in the loop above, because its window is reached through
        // window() and the controller is not closed as a widget itself.
        if (auto* presets = corvelle::PresetManagerWindowController::existing())
            presets->window()->close();
        // The sidebar's state depends on the effective section, so the file is loaded and the tags
        // section chosen before the starting state is read below. Otherwise the two readings could
        // come from different keys.
        if (command == EditorViewCommand::toggleEditingSidebar) {
            QVERIFY(loadFixture(*editor));
            editor->setContentSection(corvelle::EditorContentSection::tags);
        }
        // Closing the editor window, the last one, would quit.
        if (command == ApplicationCommands::toggleEditor)
            controller.commandAction(ApplicationCommands::showKeywordManager)->trigger();

        QAction* item = menu.item(command);
        QVERIFY(item && item->isCheckable());
        QMenu* top = topMenuOf(menu, item);
        QVERIFY(top);
        // The search covers the item's own top menu with all its submenus, so a leftover Show or
        // Hide item is found at any depth below it.
        for (QMenu* each : brisa::MenuTree::allMenus(top)) {
            for (QAction* other : each->actions())
                QVERIFY2(!notInMenu.contains(CommandHandle::of(other)), qPrintable(other->objectName()));
        }
        if (QAction* action = editor->commandAction(command))
            QCOMPARE(item, action);

        // The starting state differs between the rows: the editor window, for instance, can be
        // open already. It is read rather than assumed, and the tick has to agree with it before
        // anything is triggered.
        const bool before = isShown();
        validateAllMenus(menu);
        QCOMPARE(item->isChecked(), before);
        // Goes to the opposite state and back. With before false the expected values are true,
        // then false; with before true they are false, then true. Either way the row ends this
        // loop in the state it started from.
        for (const bool expected : {!before, before}) {
            item->trigger();
            // Showing and hiding may finish only after some events have been handled, so the state
            // is polled. The menus are validated afterwards, since the tick is compared with the
            // state that was reached.
            QTRY_COMPARE(isShown(), expected);
            validateAllMenus(menu);
            QCOMPARE(item->isChecked(), expected);
        }
        if (show.isNull())
            return;
        // The show command proves something only from the hidden state. A row that started shown
        // is shown again after the loop, so it is hidden once more here.
        if (isShown())
            item->trigger();
        QTRY_VERIFY(!isShown());
        // The show command of a shared window is the application's; the others the editor window's.
        const QList<QAction*>& application = controller.commandActions();
        // The application's actions are searched first, and the editor window's serve when none
        // matches. The search goes through the lists of actions and not through the menu, because
        // these show commands have no item there.
        const auto shows = std::find_if(application.cbegin(), application.cend(),
                                        [&show](const QAction* action) { return CommandHandle::of(action) == show; });
        if (shows != application.cend())
            (*shows)->trigger();
        else
            editor->performAction(corvelle::test::commandAction(editor->commandActions(), show));
        QTRY_VERIFY(isShown());
        validateAllMenus(menu);
        QVERIFY(item->isChecked());
        // Hiding the editor window in its row must not have started the application's shutdown,
        // which is why the keyword manager was opened before.
        QVERIFY(!controller.isTerminating());
    }

    // Every item of every menu, the menu bar's titles and the file context menu carry an Alt
    // mnemonic that no other item of their menu uses.
    void everyMenuHasUniqueMnemonics()
    {
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        MainMenu& menu = controller.mainMenu();
        validateAllMenus(menu);
        // Gives an empty string when all is well and otherwise a message about the first item that
        // fails. Comparing the result with an empty QString prints that message. The QVERIFY
        // macros could not be used in here, since they return without a value.
        const auto check = [](const QString& where, const QList<QAction*>& items) {
            QHash<QChar, QString> seen;
            for (QAction* item : items) {
                // A name the user gave (a preset's, a section's) is shown as written.
                if (item->isSeparator() || brisa::MenuMnemonics::isUserText(item))
                    continue;
                const QChar letter = brisa::MenuMnemonics::mnemonic(item->text());
                if (letter.isNull())
                    return QStringLiteral("%1: no mnemonic in \"%2\"").arg(where, item->text());
                if (seen.contains(letter))
                    return QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(where, seen[letter], item->text(), letter);
                seen.insert(letter, item->text());
            }
            return QString();
        };
        QCOMPARE(check(QStringLiteral("menu bar"), editor->window()->menuBar()->actions()), QString());
        // The letters a reader expects: the first of a word, the items higher up first.
        const auto letterOf = [](QAction* item) { return brisa::MenuMnemonics::mnemonic(item->text()); };
        // The letters are expected in lower case, whatever the case in the title. These fixed
        // examples catch an assignment that is unique but picks an unexpected letter.
        QCOMPARE(letterOf(menu.menus().first()->menuAction()), QLatin1Char('f'));
        QCOMPARE(letterOf(menu.menus().last()->menuAction()), QLatin1Char('h'));
        QCOMPARE(letterOf(menu.item(ApplicationCommands::openFiles)), QLatin1Char('o'));
        QCOMPARE(letterOf(menu.item(EditorFileCommand::saveSelectedFiles)), QLatin1Char('s'));
        QCOMPARE(letterOf(menu.item(ApplicationCommands::quit)), QLatin1Char('q'));
        QCOMPARE(letterOf(menu.item(EditorCopyCutPasteCommand::undo)), QLatin1Char('u'));
        for (QMenu* top : menu.menus()) {
            for (QMenu* each : brisa::MenuTree::allMenus(top))
                QCOMPARE(check(each->title(), each->actions()), QString());
        }
        QMenu* context = editor->fileContextualMenu();
        QVERIFY(context && !context->isEmpty());
        // Qt emits this signal just before a menu is shown. The menu is not popped up here, so the
        // signal is sent by hand to let whatever prepares the menu run before its titles are read.
        Q_EMIT context->aboutToShow();
        QCOMPARE(check(QStringLiteral("context menu"), context->actions()), QString());
        // The context menu shares its actions with the main menu, text and mnemonic included. A
        // letter given to such an action therefore has to be free in both menus at once.
        for (QAction* item : context->actions())
            QCOMPARE(menu.item(CommandHandle::of(item)), item);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included after
// it; without that include its meta-object code would be missing when the program is linked.
CORVELLE_TEST_MAIN_WITH_PRIVATE_BUS(MainMenuLayoutTest)
#include "MainMenuLayoutTest.moc"
