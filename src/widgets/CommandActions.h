#pragma once

#include "widgets/Command.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>

class QAction;
class QKeyEvent;
class QMenu;
class QTimer;
class QWidget;

namespace corvelle {

// A table of commands made into actions: one QAction per row, made once, named after its command
// and carrying its handle. The menus, toolbars, context menus and touch bars hold these very
// actions, found by handle. A window's table lists its families' rows in order: a command two
// families list belongs to the earlier one (its action takes that family's rule).
//
// An action's enabled and checked states come from its rule alone (an action that is off shows
// its row's reason, if any, as tooltip and status tip); a triggered action asks its
// rule once more before it runs, so that a stale state never acts, and a focused text field takes
// the editing commands it knows (copy, select all, ...) before the rule is asked.
//
// How the rules are asked otherwise is the table's option:
// - whenAsked: refresh() asks them all, and the owner calls it when what the rules read changes;
//   a watched menu asks them all just before it opens.
// - scheduled: the owner calls scheduleRefresh() when what the rules read changes, and the rules
//   are asked once, when the event loop is next free, however many changes came in the meantime;
//   while a task that has just started runs, they are asked as it ends (see taskStarted()). The
//   actions a menu holds (the main menu, a context menu, a toolbar button's menu) are asked once
//   more just before it opens, and the actions of a shortcut pressed in the window before it is
//   matched.
class CommandActions : public QObject {
    Q_OBJECT

public:
    enum class Refresh { whenAsked, scheduled };

    explicit CommandActions(QObject* parent = nullptr);
    // `window`, when given, receives the actions, so that their shortcuts work in it.
    CommandActions(QWidget* window, Refresh refresh, QObject* parent = nullptr);
    ~CommandActions() override;

    // The command's action, made now; its parent is this table. None for a row whose command the
    // table already has.
    QAction* add(Command command);
    // Each row, in order, as add() takes it.
    void add(const QList<Command>& family);
    // A command titled by the localised text of `textKey`, without shortcut, symbol or mark.
    QAction* add(CommandHandle handle, const QString& name, const QString& textKey, std::function<bool()> isEnabled,
                 std::function<void()> run);

    // The action of the command; null for a command the table has none of. A look-up for the code
    // that places the actions when it is made: a command is run or checked through its action.
    QAction* action(CommandHandle command) const;
    const QList<QAction*>& actions() const { return actions_; }
    // How many look-ups there were: none while the window is used.
    int lookups() const { return lookups_; }

    // Every action's states, from its rule, now.
    void refresh();
    // One action's states, now; its enabled state. False for an action of another table.
    bool refresh(QAction* action);
    // What the rules read changed: the actions not asked since are asked once, when the event
    // loop is next free, however many changes come until then.
    void scheduleRefresh();
    bool isRefreshScheduled() const;
    // A task started: the rules are asked when it ends (taskEnded()), or once the task start
    // delay has passed while it still runs; other changes until then wait with it.
    void taskStarted();
    void taskEnded();
    void setTaskStartDelay(int milliseconds);
    // The menu's actions are asked as it (or, when the rules are asked when asked, one of its
    // submenus) is about to show.
    void watch(QMenu* menu);
    // Triggers the action when its rule, asked now, allows it.
    void perform(QAction* action);
    // How many times the rules of the action were asked, and how many refreshes of every stale
    // action there were.
    int evaluations(const QAction* action) const { return evaluations_.value(action); }
    int refreshes() const { return refreshes_; }

Q_SIGNALS:
    // A command ran (its rule agreed when it was triggered).
    void performed(QAction* action);
    // Every action the last changes left stale was asked again.
    void refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void trigger(QAction* action);
    // The actions whose shortcut is the key; they are asked before it is matched.
    void refreshShortcutsOf(const QKeyEvent* key);
    // The actions of this table that the menu holds.
    void refreshItemsOf(const QMenu* menu);
    // The actions not asked since the last change.
    void refreshStale();

    Refresh refresh_ = Refresh::whenAsked;
    QPointer<QWidget> window_;
    QTimer* refreshTimer_ = nullptr;
    QTimer* taskStartTimer_ = nullptr;
    mutable int lookups_ = 0;
    QHash<const QAction*, int> evaluations_;
    int refreshes_ = 0;
    // One more for each change; the change each action was last asked after.
    quint64 generation_ = 1;
    QHash<const QAction*, quint64> askedAt_;
    // Asked for the key being matched or by perform(): their trigger, in the same event, does
    // not ask again.
    QSet<const QAction*> askedNow_;
    QSet<const QMenu*> watched_;
    // The key event last followed and the widget it last reached.
    const QEvent* overrideEvent_ = nullptr;
    QPointer<QWidget> overrideReceiver_;
    QList<QAction*> actions_;
    QHash<CommandHandle, QAction*> byHandle_;
    QHash<const QAction*, Command> commands_;
};

} // namespace corvelle
