#pragma once

#include "sectionkit/EditorCommand.h"
#include "widgets/TextResponder.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QAction;
class QKeyEvent;
class QMenu;
class QTimer;
class QWidget;

namespace corvelle {

class EditorCommandChain;

// The editor window's actions: one QAction per command of its families' tables, named after the
// command, asked in the chain's order (the first family that lists a name owns it). The main
// menu, the toolbars, the context menus and the touch bar hold these very actions.
//
// An action's enabled and checked states come from its rule alone. The window calls
// scheduleRefresh() when what the rules read changes: the rules are asked once, when the event
// loop is next free, however many changes came in the meantime; while a task that has just
// started runs, they are asked as it ends (see taskStarted()). The actions a menu holds (the
// main menu, a context menu, a toolbar button's menu) are asked once more just before it
// opens, the actions of a shortcut before it is matched, and an action when it is triggered,
// so that a stale state never acts. A text field with the focus takes the editing commands it
// knows (copy:, selectAll:, ...) before the rule is asked.
class EditorCommandActions : public QObject {
    Q_OBJECT

public:
    // `window` receives the actions, so that their shortcuts work in it.
    EditorCommandActions(const EditorCommandChain& chain, QWidget* window, QObject* parent = nullptr);
    ~EditorCommandActions() override;

    // Null for a command that has no action. A look-up by name, for the code that places the
    // actions when it is made: a command is run or checked through its action.
    QAction* action(const QString& name) const;
    const QList<QAction*>& actions() const { return actions_; }
    // How many look-ups by name there were: none while the window is used.
    int nameLookups() const { return nameLookups_; }

    // Every action's states, from its rule, now.
    void refresh();
    // One action's states, now; its enabled state. False for an action of no command here.
    bool refresh(QAction* action);
    // What the rules read changed: the actions not asked since are asked once, when the event
    // loop is next free, however many changes come until then.
    void scheduleRefresh();
    bool isRefreshScheduled() const;
    // A task started: the rules are asked when it ends (taskEnded()), or once the task start
    // delay has passed while it still runs; other changes until then wait with it.
    void taskStarted();
    void taskEnded();
    int taskStartDelay() const;
    void setTaskStartDelay(int milliseconds);
    // The menu's actions of these commands are asked as it is about to show; a menu that takes
    // one of the actions is watched from then on.
    void watch(QMenu* menu);
    // Triggers the action when its rule, asked now, allows it.
    void perform(QAction* action);
    // How many times the rules of the action were asked, and how many refreshes of every stale
    // action there were.
    int evaluations(const QAction* action) const { return evaluations_.value(action); }
    int refreshes() const { return refreshes_; }

Q_SIGNALS:
    // Every action the last changes left stale was asked again.
    void refreshed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void trigger(QAction* action);
    // The actions whose shortcut is the key; they are asked before it is matched.
    void refreshShortcutsOf(const QKeyEvent* key);
    // The actions of these commands that the menu holds.
    void refreshItemsOf(const QMenu* menu);
    // The actions not asked since the last change.
    void refreshStale();

    QPointer<QWidget> window_;
    QTimer* refreshTimer_ = nullptr;
    QTimer* taskStartTimer_ = nullptr;
    mutable int nameLookups_ = 0;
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
    QHash<QString, QAction*> byName_;
    QHash<const QAction*, const EditorCommand*> commands_;
    // The actions of the standard editing commands, which a focused text field takes first.
    QHash<const QAction*, TextResponder::Command> textCommands_;
};

} // namespace corvelle
