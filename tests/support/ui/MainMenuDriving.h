#pragma once

#include "app/AppController.h"

class QAction;
class QMenu;

namespace corvelle {
class EditorWindowController;
class MainMenu;
} // namespace corvelle

// The steps the tests of the main menu take with the application: launch it, open its menus,
// find where an item sits, give its editor window a file.
namespace corvelle::test {

// Every menu and submenu of the main menu is told it is about to show, so that each item
// validates as it does when the user opens the menu.
void validateAllMenus(MainMenu& menu);

// The editor window of the application once launched and its libraries in; null when launching
// failed.
EditorWindowController* launchedEditor(AppController& controller);

// The top-level menu that holds the item, at any depth; null when none does.
QMenu* topMenuOf(MainMenu& menu, const QAction* item);

// Loads one small fixture into the editor window and selects it.
bool loadFixture(EditorWindowController& editor);

// The application's environment with no key held down while it starts.
AppController::Environment withoutModifiers();

} // namespace corvelle::test
