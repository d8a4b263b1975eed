/*
 * Builds the touch-bar buttons of the editor sections. Each single-button method describes its
 * button in a Button and passes it to addButton, which looks up the window's shared action for the
 * command and gives the container two closures: one fills in the look and the press handler, the
 * other sets the enabled state. The group methods call the single-button ones in the order the
 * buttons are to appear. No state is kept here; the closures carry all they need.
 */
#include "sectionkit/EditorTouchBarItems.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorViewCommand.h"

#include "platform/brisa/ui/DynamicTouchBarItemContainer.h"
#include "sectionkit/EditorWindowHost.h"
#include "widgets/TextLocalizer.h"

#include <QAction>

namespace corvelle {

namespace {

using Controller = EditorTouchBarItems::Controller;

// The fields are filled by position in the calls below, so their order matters. An empty title or
// a width of 0 means that addButton leaves that setting as the container made it.
struct Button {
    QString title;
    QString symbolName;
    CommandHandle action;
    double width = 0.0;
    bool accent = false;
};

// The button holds the window's action of its command: it shows the state the action's rule
// gave it when the bar is reloaded, and runs the action when its rule, asked again, allows it.
void addButton(brisa::DynamicTouchBarItemContainer& container, const Controller& controller, const Button& button)
{
    // The action is looked up once, when the button is added. If there is no window at that
    // moment, or it has no action for the command, the button stays disabled for good, even if an
    // action turns up later.
    const QPointer<QAction> shared = controller ? controller->commandAction(button.action) : nullptr;
    // The closures may run long after this function has returned, so they hold copies. Both
    // pointers are weak and have to be tested again at each use.
    container.addItem(
        [controller, button, shared](brisa::DynamicTouchBarItemButtonSettings& settings) {
            if (!button.title.isEmpty())
                settings.title = localizedString(button.title);
            settings.symbolName = button.symbolName;
            if (button.width > 0.0)
                settings.width = button.width;
            if (button.accent)
                settings.bezelColor = brisa::DynamicTouchBarItemButtonSettings::accentColor();
            // The press goes through the window's performAction instead of triggering the action
            // directly, so that the window can check the command again; the state shown may be out
            // of date by then.
            settings.action = [controller, shared] {
                if (controller && shared)
                    controller->performAction(shared);
            };
        },
        [controller, shared](brisa::DynamicTouchBarItem& item) {
            // Reads the action's current state at each reload. Between reloads the button does not
            // follow the action.
            item.setEnabled(controller && shared && shared->isEnabled());
        });
}

} // namespace

void EditorTouchBarItems::addOpenFilesItem(brisa::DynamicTouchBarItemContainer& container, const Controller& controller)
{
    // The empty title leaves an icon-only button; the toolbar buttons further down work the same
    // way.
    addButton(container, controller, {{}, QStringLiteral("plus"), EditorFileCommand::openFilesFromFinder});
}

void EditorTouchBarItems::addPreviousFileItem(brisa::DynamicTouchBarItemContainer& container, const Controller& controller)
{
    addButton(container, controller, {{}, QStringLiteral("arrow.left"), EditorFileCommand::selectPreviousFile});
}

void EditorTouchBarItems::addNextFileItem(brisa::DynamicTouchBarItemContainer& container, const Controller& controller)
{
    addButton(container, controller, {{}, QStringLiteral("arrow.right"), EditorFileCommand::selectNextFile});
}

void EditorTouchBarItems::addSaveAllItem(brisa::DynamicTouchBarItemContainer& container, const Controller& controller)
{
    addButton(container, controller,
              {{}, QStringLiteral("square.and.arrow.down"), EditorFileCommand::saveAllEditedFiles});
}

void EditorTouchBarItems::addQuickLookItem(brisa::DynamicTouchBarItemContainer& container, const Controller& controller)
{
    addButton(container, controller, {{}, QStringLiteral("eye"), EditorViewCommand::toggleQuickLook});
}

void EditorTouchBarItems::addWelcomeOpenFromFinderItem(brisa::DynamicTouchBarItemContainer& container,
                                                       const Controller& controller)
{
    // Here it is the symbol that is empty and the title that is set, so the button shows text at
    // the standard width.
    addButton(container, controller,
              {QStringLiteral("EditorWelcomeOpenFromFinderTouchButton"),
               {},
               EditorFileCommand::openFilesFromFinder,
               brisa::DynamicTouchBarItemButtonSettings::standardWidth});
}

void EditorTouchBarItems::addWelcomeOpenFromPhotosItem(brisa::DynamicTouchBarItemContainer& container,
                                                       const Controller& controller)
{
    // The final true asks for the accent colour, which sets this button apart from the one for
    // Finder.
    addButton(container, controller,
              {QStringLiteral("EditorWelcomeOpenFromPhotosTouchButton"),
               {},
               EditorFileCommand::openFilesFromPhotos,
               brisa::DynamicTouchBarItemButtonSettings::standardWidth,
               true});
}

void EditorTouchBarItems::addFileItems(brisa::DynamicTouchBarItemContainer& container, const Controller& controller)
{
    addOpenFilesItem(container, controller);
    addPreviousFileItem(container, controller);
    addNextFileItem(container, controller);
    addSaveAllItem(container, controller);
    addQuickLookItem(container, controller);
}

void EditorTouchBarItems::addFileSectionItems(brisa::DynamicTouchBarItemContainer& container,
                                              const Controller& controller)
{
    addOpenFilesItem(container, controller);
    addPreviousFileItem(container, controller);
    addNextFileItem(container, controller);
    addSaveAllItem(container, controller);
    // The flexible space takes up the spare width, which pushes the Quick Look button to the far
    // end. Without it this would be the same row as addFileItems.
    container.addItem(brisa::DynamicTouchBarItem::flexibleSpace());
    addQuickLookItem(container, controller);
}

void EditorTouchBarItems::addWelcomeItems(brisa::DynamicTouchBarItemContainer& container, const Controller& controller)
{
    addWelcomeOpenFromFinderItem(container, controller);
    addWelcomeOpenFromPhotosItem(container, controller);
}

} // namespace corvelle
