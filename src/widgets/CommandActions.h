#pragma once

#include "widgets/Command.h"

#include <QHash>
#include <QList>
#include <QObject>

class QAction;
class QMenu;

namespace corvelle {

// A table of commands made into actions: one QAction per row, made once, named after its
// command. The menus, toolbars, context menus and touch bars hold these very actions.
//
// An action's enabled and checked states come from its rule alone; refresh() sets them, and the
// owner calls it when what the rules read changes. A watched menu refreshes them just before it
// opens, and a triggered action asks its rule once more before it runs, so that a stale state
// never acts.
class CommandActions : public QObject {
    Q_OBJECT

public:
    explicit CommandActions(QObject* parent = nullptr);
    ~CommandActions() override;

    // The command's action, made now; its parent is this table.
    QAction* add(Command command);
    // An action as the table makes it: named after the command, titled, with its shortcut, its
    // symbol (shown by toolbars and touch bars, not menus) and, with a mark rule, checkable.
    static QAction* makeAction(const Command& command, QObject* parent);
    // A command titled by the localised text of `textKey`, without shortcut, symbol or mark.
    QAction* add(const QString& name, const QString& textKey, std::function<bool()> isEnabled,
                 std::function<void()> run);
    const QList<QAction*>& actions() const { return actions_; }
    bool contains(const QAction* action) const { return commands_.contains(action); }

    // Every rule, once.
    void refresh();
    // One action's rules; its enabled state. False for an action of another table.
    bool refresh(QAction* action);
    // The menu and its submenus refresh the actions before they open.
    void watch(QMenu* menu);

Q_SIGNALS:
    // A command ran (its rule agreed when it was triggered).
    void performed(QAction* action);

private:
    void trigger(QAction* action);

    QList<QAction*> actions_;
    QHash<const QAction*, Command> commands_;
};

} // namespace corvelle
