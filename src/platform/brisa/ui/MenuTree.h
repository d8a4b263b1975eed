#pragma once

#include <QList>

class QAction;
class QMenu;

namespace brisa {

class MenuTree {
public:
    // The menu, then the submenus of its items in item order, each followed by its own
    // submenus before the next item's (depth first). A menu met twice is listed once.
    static QList<QMenu*> allMenus(QMenu* menu);
    // Removes every item of the menu, last first. Items in `kept` are only taken out; the items
    // and submenus the menu owns are deleted later (one may be the sender of the action that
    // asked for the removal).
    static void removeAllItems(QMenu* menu, const QList<QAction*>& kept);
    // Adds a separator when the menu has items and its last one is not a separator.
    static void appendSeparatorIfNeeded(QMenu* menu);
};

} // namespace brisa
