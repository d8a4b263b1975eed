/*
 * Describes menu actions to assistive technologies through Qt's accessibility factory mechanism.
 * Once install() has run, Qt asks menuItemFactory() for an interface, and it answers for an action
 * that sits in a menu or menu bar. The interface stores no state: each query reads the action
 * afresh and, where place or visibility matters, looks up the menu that holds it. Both can
 * disappear while a client still holds the interface, so the methods test for null and give empty
 * answers.
 */
#include "widgets/MenuItemAccessibility.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <QWindow>

namespace corvelle {

namespace {

// The title without its mnemonic marks: "&Open" reads "Open", "Save && Close" "Save & Close".
QString withoutMnemonics(const QString& text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&'))
                plain += QLatin1Char('&');
            // Steps onto the character after the mark. In "&Open" that is "O", which is added
            // below; in "&&" it is the second "&", already added above and so skipped. A single
            // "&" at the end of the text is dropped.
            ++i;
            if (i < text.size() && text.at(i) != QLatin1Char('&'))
                plain += text.at(i);
            continue;
        }
        plain += text.at(i);
    }
    return plain;
}

// An action can sit in several menus and in toolbars at once. The first visible menu or bar wins,
// else the first one found; an action held by toolbars alone gives null.
QWidget* menuOf(QAction* action)
{
    QWidget* found = nullptr;
    for (QObject* object : action->associatedObjects()) {
        auto* widget = qobject_cast<QWidget*>(object);
        // qobject_cast of a null pointer is null, so associated objects that are not widgets are
        // passed over here too.
        if (!qobject_cast<QMenu*>(widget) && !qobject_cast<QMenuBar*>(widget))
            continue;
        if (widget->isVisible())
            return widget;
        if (!found)
            found = widget;
    }
    return found;
}

QAccessibleInterface* menuItemFactory(const QString& className, QObject* object)
{
    // Asked once per class up the object's hierarchy: answered for the action's own class only.
    auto* action = qobject_cast<QAction*>(object);
    if (!action || className != QLatin1String(object->metaObject()->className()) || !menuOf(action))
        return nullptr;
    return new MenuItemAccessibility(action);
}

} // namespace

void MenuItemAccessibility::install()
{
    // The initialiser of a function-local static runs once, even with concurrent callers, so the
    // factory is not registered twice.
    static const bool installed = [] {
        QAccessible::installFactory(menuItemFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

MenuItemAccessibility::MenuItemAccessibility(QAction* action)
    : QAccessibleObject(action)
{
}

QAction* MenuItemAccessibility::action() const
{
    // QAccessibleObject tracks its object with a guarded pointer, so this turns null when the
    // action is deleted.
    return qobject_cast<QAction*>(object());
}

QWidget* MenuItemAccessibility::owner() const
{
    QAction* shown = action();
    return shown ? menuOf(shown) : nullptr;
}

QAccessibleInterface* MenuItemAccessibility::parent() const
{
    QWidget* menu = owner();
    return menu ? QAccessible::queryAccessibleInterface(menu) : nullptr;
}

QAccessibleInterface* MenuItemAccessibility::child(int index) const
{
    // A submenu is the item's single child, at index 0; childCount() and indexOfChild() follow the
    // same rule.
    QAction* shown = action();
    if (index != 0 || !shown || !shown->menu())
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown->menu());
}

int MenuItemAccessibility::childCount() const
{
    QAction* shown = action();
    return shown && shown->menu() ? 1 : 0;
}

int MenuItemAccessibility::indexOfChild(const QAccessibleInterface* child) const
{
    // Comparing pointers is enough because Qt caches one interface per object, so asking again for
    // the submenu yields the same pointer.
    return child && child == this->child(0) ? 0 : -1;
}

QAccessibleInterface* MenuItemAccessibility::childAt(int, int) const
{
    return nullptr;
}

QAccessible::Role MenuItemAccessibility::role() const
{
    QAction* shown = action();
    return shown && shown->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State MenuItemAccessibility::state() const
{
    QAccessible::State state;
    QAction* shown = action();
    QWidget* menu = owner();
    if (!shown)
        return state;
    // An item counts as visible when both it and its menu are: the items of a closed menu are
    // reported invisible even though their actions are not hidden.
    if (!menu || !menu->isVisible() || !shown->isVisible())
        state.invisible = true;
    if (auto* popup = qobject_cast<QMenu*>(menu); popup && popup->activeAction() == shown)
        state.focused = true;
    if (auto* bar = qobject_cast<QMenuBar*>(menu); bar && bar->activeAction() == shown)
        state.focused = true;
    if (shown->isSeparator() || !shown->isEnabled())
        state.disabled = true;
    state.checkable = shown->isCheckable();
    state.checked = shown->isChecked();
    state.hasPopup = shown->menu() != nullptr;
    return state;
}

QString MenuItemAccessibility::text(QAccessible::Text kind) const
{
    QAction* shown = action();
    if (!shown)
        return {};
    switch (kind) {
    case QAccessible::Name:
        return withoutMnemonics(shown->text());
    case QAccessible::Accelerator:
        return shown->shortcut().toString(QKeySequence::NativeText);
    case QAccessible::Description:
        // Why the item is off, as its status tip and tooltip say.
        return shown->statusTip();
    default:
        return {};
    }
}

QRect MenuItemAccessibility::rect() const
{
    QAction* shown = action();
    QWidget* menu = owner();
    // A deleted action has no owner, so neither cast below succeeds, actionGeometry() is not
    // called with null, and the result is an empty rectangle.
    QRect area;
    if (auto* popup = qobject_cast<QMenu*>(menu))
        area = popup->actionGeometry(shown);
    else if (auto* bar = qobject_cast<QMenuBar*>(menu))
        area = bar->actionGeometry(shown);
    if (!menu || area.isNull())
        return {};
    // actionGeometry() is in the menu's own coordinates, while accessibility clients expect screen
    // coordinates.
    return QRect(menu->mapToGlobal(area.topLeft()), area.size());
}

QWindow* MenuItemAccessibility::window() const
{
    QWidget* menu = owner();
    return menu ? menu->window()->windowHandle() : nullptr;
}

void* MenuItemAccessibility::interface_cast(QAccessible::InterfaceType type)
{
    // The action interface is the second base class, at another address than the object itself.
    // The cast adjusts the pointer before it becomes void*, where the type is lost.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList MenuItemAccessibility::actionNames() const
{
    QAction* shown = action();
    if (!shown || shown->isSeparator())
        return {};
    // One action is offered per item: showing the menu for an item with a submenu, pressing for
    // the rest. doAction() compares against these same names.
    return {shown->menu() ? showMenuAction() : pressAction()};
}

void MenuItemAccessibility::doAction(const QString& actionName)
{
    QAction* shown = action();
    if (!shown || !shown->isEnabled())
        return;
    if (actionName == pressAction()) {
        shown->trigger();
        return;
    }
    if (actionName != showMenuAction())
        return;
    // Showing a submenu goes through the menu or bar that holds the item, by making the item its
    // active one; without an owner nothing happens.
    if (auto* popup = qobject_cast<QMenu*>(owner()))
        popup->setActiveAction(shown);
    else if (auto* bar = qobject_cast<QMenuBar*>(owner()))
        bar->setActiveAction(shown);
}

QStringList MenuItemAccessibility::keyBindingsForAction(const QString& actionName) const
{
    QAction* shown = action();
    if (!shown || actionName != pressAction() || shown->shortcut().isEmpty())
        return {};
    return {shown->shortcut().toString(QKeySequence::NativeText)};
}

} // namespace corvelle
