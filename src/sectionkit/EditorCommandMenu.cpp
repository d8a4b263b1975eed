/*
 * Holds a separator back until an action follows it, so several null handles in a row yield one
 * line.
 */
#include "sectionkit/EditorCommandMenu.h"

#include "sectionkit/EditorWindowHost.h"

#include <QAction>
#include <QMenu>

namespace corvelle {

void EditorCommandMenu::addCommands(QMenu* menu, const EditorWindowHost* window, const QList<CommandHandle>& commands)
{
    bool separated = false;
    for (const CommandHandle command : commands) {
        if (command.isNull()) {
            // Looks at the whole menu: a leading null handle still separates new items from those
            // already there.
            separated = !menu->actions().isEmpty();
            continue;
        }
        QAction* action = window ? window->commandAction(command) : nullptr;
        if (!action)
            continue;
        if (separated)
            menu->addSeparator();
        separated = false;
        menu->addAction(action);
    }
}

} // namespace corvelle
