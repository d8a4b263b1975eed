#include "sectionkit/EditorCommandMenu.h"

#include "sectionkit/EditorWindowHost.h"

#include <QAction>
#include <QMenu>

namespace corvelle {

void EditorCommandMenu::addCommands(QMenu* menu, const EditorWindowHost* window, const QStringList& commands)
{
    bool separated = false;
    for (const QString& command : commands) {
        if (command.isEmpty()) {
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
