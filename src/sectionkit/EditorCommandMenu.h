#pragma once

#include "widgets/CommandHandle.h"

#include <QList>

class QMenu;

namespace corvelle {

class EditorWindowHost;

// Fills a section's menu with the editor window's own actions, once, when the section is made:
// the menu then holds the very actions of the main menu, with their titles, check marks and
// rules.
class EditorCommandMenu {
public:
    // Appends the window's action of each command, in order; a null handle stands for a
    // separator. A command the window has no action of is not offered, and a separator is only
    // put between two items.
    static void addCommands(QMenu* menu, const EditorWindowHost* window, const QList<CommandHandle>& commands);
};

} // namespace corvelle
