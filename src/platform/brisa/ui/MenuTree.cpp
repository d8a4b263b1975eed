/*
 * Lists the menus of a tree and empties or extends a single menu, keeping no state between calls.
 */
#include "platform/brisa/ui/MenuTree.h"

#include <QAction>
#include <QMenu>

namespace brisa {

namespace {

void collect(QMenu* menu, QList<QMenu*>& menus)
{
    // Null is an item without a submenu. Since a menu is listed before its items are followed, one
    // that leads back to itself ends the recursion here.
    if (!menu || menus.contains(menu))
        return;
    menus.append(menu);
    const QList<QAction*> actions = menu->actions();
    for (QAction* action : actions)
        collect(action->menu<QMenu*>(), menus);
}

} // namespace

QList<QMenu*> MenuTree::allMenus(QMenu* menu)
{
    QList<QMenu*> menus;
    collect(menu, menus);
    return menus;
}

void MenuTree::removeAllItems(QMenu* menu, const QList<QAction*>& kept)
{
    // A copy of the list, so removeAction() below doesn't disturb the iteration.
    const QList<QAction*> items = menu->actions();
    for (auto item = items.crbegin(); item != items.crend(); ++item) {
        QAction* action = *item;
        menu->removeAction(action);
        if (kept.contains(action))
            continue;
        // A submenu's own menuAction() is its child and goes with it; a submenu with another
        // parent survives.
        if (QMenu* submenu = action->menu(); submenu && submenu->parent() == menu)
            submenu->deleteLater();
        else if (action->parent() == menu)
            action->deleteLater();
    }
}

void MenuTree::appendSeparatorIfNeeded(QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    if (!items.isEmpty() && !items.last()->isSeparator())
        menu->addSeparator();
}

} // namespace brisa
