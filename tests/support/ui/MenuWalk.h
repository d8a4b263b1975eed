#pragma once

#include <QAction>
#include <QList>
#include <QMenu>
#include <QString>

namespace corvelle::test {

// An item of a menu, with the titles of the menus above it ("Tags > Copy Section > Camera").
struct MenuItem {
    QString path;
    QAction* action = nullptr;
};

// The items of a menu and of its submenus at any depth, as they show once opened: each menu is
// told it is about to show (menus that fill themselves then do) before its items are read.
// Separators, hidden items and the items that only hold a submenu are left out.
inline QList<MenuItem> menuItems(QMenu* menu, const QString& path = {})
{
    QList<MenuItem> items;
    if (!menu)
        return items;
    Q_EMIT menu->aboutToShow();
    const QString here = path.isEmpty() ? QString(menu->title()).remove(u'&') : path;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString title = QString(action->text()).remove(u'&');
        if (QMenu* submenu = action->menu())
            items << menuItems(submenu, here + QStringLiteral(" > ") + title);
        else
            items << MenuItem{here + QStringLiteral(" > ") + title, action};
    }
    return items;
}

} // namespace corvelle::test
