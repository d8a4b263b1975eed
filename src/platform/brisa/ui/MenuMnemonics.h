#pragma once

#include <QList>

class QAction;
class QMenu;

namespace brisa {

// Alt mnemonics for menu items: an item without one gets the first letter of a word of its
// title, or else any letter or digit of it, that no other item of its menu uses; the items
// higher in the menu choose first. Items that have one keep it.
class MenuMnemonics {
public:
    // The items of one menu (or of a menu bar).
    static void assign(const QList<QAction*>& items);
    // The menu and every submenu, each on its own.
    static void assignTree(QMenu* menu);
    // The item's mnemonic character, lower case; a null character when it has none.
    static QChar mnemonic(const QString& text);

    // Text the user wrote (a preset's name, a section's, a search) as an item's title: shown as
    // written, an "&" as itself, and never given a mnemonic by assign().
    static void setUserText(QAction* item, const QString& text);
    // The same for a submenu's title.
    static void setUserTitle(QMenu* menu, const QString& text);
    // `text` with each "&" doubled, so that a menu shows it as written.
    static QString escaped(const QString& text);
    // Whether the item's title is the user's own text.
    static bool isUserText(const QAction* item);
};

} // namespace brisa
