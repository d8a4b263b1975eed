#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QPointer>

class QAction;
class QWidget;

namespace corvelle {

// What an assistive technology (a screen reader, over the accessibility bus) learns of an item of
// a menu or a menu bar: its title, key and state as the toolkit tells them, and as its description
// the action's status tip, which says why an item that is off is off. The toolkit's own menu items
// tell no description at all.
//
// install() makes every action of a menu described so, from then on; the menus' own interfaces
// find each item's through the action.
class MenuItemAccessibility : public QAccessibleObject, public QAccessibleActionInterface {
public:
    // Once per program; later calls do nothing.
    static void install();

    explicit MenuItemAccessibility(QAction* action);

    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QRect rect() const override;
    QWindow* window() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    QAction* action() const;
    // The menu or menu bar that shows the action, the one open first.
    QWidget* owner() const;
};

} // namespace corvelle
