/*
 * Drives the application's menus and launch from a test without opening a menu on screen.
 * Functions that can fail return null or false and leave it to the caller to fail the test.
 */
#include "support/ui/MainMenuDriving.h"

#include "app/MainMenu.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/MenuTree.h"
#include "support/TestEnvironment.h"
#include "support/WaitDeadlines.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QUrl>

namespace corvelle::test {

void validateAllMenus(MainMenu& menu)
{
    for (QMenu* top : menu.menus()) {
        // The signal is sent by hand so that its handlers run as for a menu being opened. The top
        // menu goes first, so submenus its handler adds are found by the search that follows.
        Q_EMIT top->aboutToShow();
        for (QMenu* submenu : top->findChildren<QMenu*>())
            Q_EMIT submenu->aboutToShow();
    }
}

EditorWindowController* launchedEditor(AppController& controller)
{
    // A failed launch returns at once, without waiting for the libraries.
    if (!controller.launch() || !QTest::qWaitFor([] { return !halvex::LibraryLoader::shared().isLoading(); }, waitDeadline))
        return nullptr;
    return dynamic_cast<EditorWindowController*>(controller.existingEditorWindowController());
}

QMenu* topMenuOf(MainMenu& menu, const QAction* item)
{
    for (QMenu* top : menu.menus()) {
        for (QMenu* each : brisa::MenuTree::allMenus(top)) {
            // The item may sit in a nested menu, but the result is the top menu above it.
            if (each->actions().contains(item))
                return top;
        }
    }
    return nullptr;
}

bool loadFixture(EditorWindowController& editor)
{
    editor.addFiles({QUrl::fromLocalFile(fixturePath(u"movie.mp4"_qs))});
    // Start from an editor without files: the wait is for exactly one, and row 0 selected below
    // must be the movie.
    if (!QTest::qWaitFor([&] { return editor.metadataFileList()->files().size() == 1; }, 60000))
        return false;
    editor.metadataFileList()->setSelection(brisa::IndexSet{0});
    return true;
}

AppController::Environment withoutModifiers()
{
    AppController::Environment environment;
    // Reports no modifier held, whatever the keyboard's real state during the run.
    environment.keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    return environment;
}

} // namespace corvelle::test
