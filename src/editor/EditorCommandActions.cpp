#include "editor/EditorCommandActions.h"

#include "editor/EditorCommandChain.h"
#include "sectionkit/EditorCommandFamily.h"
#include "widgets/CommandActions.h"
#include "widgets/TextResponder.h"

#include <QAction>
#include <QApplication>
#include <QActionEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace corvelle {

EditorCommandActions::EditorCommandActions(const EditorCommandChain& chain, QWidget* window, QObject* parent)
    : QObject(parent)
    , window_(window)
{
    for (const EditorCommandFamily* family : chain.families()) {
        for (const EditorCommand& command : family->commands()) {
            if (command.textKey.isEmpty() || byName_.contains(command.name))
                continue;
            QAction* action = CommandActions::makeAction(command, this);
            connect(action, &QAction::triggered, this, [this, action] { trigger(action); });
            actions_ << action;
            byName_.insert(command.name, action);
            commands_.insert(action, &command);
            if (const std::optional<TextResponder::Command> text = TextResponder::commandNamed(command.name))
                textCommands_.insert(action, *text);
        }
    }
    if (window_)
        window_->addActions(actions_);
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(0);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { refreshStale(); });
    taskStartTimer_ = new QTimer(this);
    taskStartTimer_->setSingleShot(true);
    taskStartTimer_->setInterval(250);
    connect(taskStartTimer_, &QTimer::timeout, this, [this] { refreshStale(); });
    qApp->installEventFilter(this);
}

EditorCommandActions::~EditorCommandActions() = default;

QAction* EditorCommandActions::action(const QString& name) const
{
    ++nameLookups_;
    return byName_.value(name);
}

void EditorCommandActions::refresh()
{
    refreshTimer_->stop();
    taskStartTimer_->stop();
    for (QAction* action : std::as_const(actions_))
        refresh(action);
    Q_EMIT refreshed();
}

void EditorCommandActions::refreshStale()
{
    refreshTimer_->stop();
    taskStartTimer_->stop();
    ++refreshes_;
    for (QAction* action : std::as_const(actions_)) {
        if (askedAt_.value(action) != generation_)
            refresh(action);
    }
    Q_EMIT refreshed();
}

void EditorCommandActions::scheduleRefresh()
{
    ++generation_;
    // While a task that has just started runs, the rules wait for its end.
    if (!taskStartTimer_->isActive() && !refreshTimer_->isActive())
        refreshTimer_->start();
}

void EditorCommandActions::taskStarted()
{
    ++generation_;
    // Most tasks (an edit, the save of a few files) end within a moment: the rules are asked once,
    // as it ends. One that runs on shows its start after the delay. A later task does not put off
    // the refresh that an earlier one is waiting for.
    refreshTimer_->stop();
    if (!taskStartTimer_->isActive())
        taskStartTimer_->start();
}

void EditorCommandActions::taskEnded()
{
    taskStartTimer_->stop();
    scheduleRefresh();
}

int EditorCommandActions::taskStartDelay() const
{
    return taskStartTimer_->interval();
}

void EditorCommandActions::setTaskStartDelay(int milliseconds)
{
    taskStartTimer_->setInterval(milliseconds);
}

void EditorCommandActions::perform(QAction* action)
{
    if (!refresh(action))
        return;
    askedNow_.insert(action);
    action->trigger();
    askedNow_.remove(action);
}

bool EditorCommandActions::isRefreshScheduled() const
{
    return refreshTimer_->isActive() || taskStartTimer_->isActive();
}

bool EditorCommandActions::refresh(QAction* action)
{
    const EditorCommand* command = commands_.value(action);
    if (!command)
        return false;
    ++evaluations_[action];
    askedAt_.insert(action, generation_);
    if (command->isVisible)
        action->setVisible(command->isVisible());
    const auto textCommand = textCommands_.constFind(action);
    const MenuValidation text = textCommand != textCommands_.cend()
        ? TextResponder::validate(QApplication::focusWidget(), *textCommand)
        : MenuValidation::notMine;
    const bool enabled = text != MenuValidation::notMine ? text == MenuValidation::enabled : command->isEnabled();
    action->setEnabled(enabled);
    if (command->isChecked) {
        if (const std::optional<bool> checked = command->isChecked())
            action->setChecked(*checked);
    }
    return enabled;
}

void EditorCommandActions::trigger(QAction* action)
{
    const EditorCommand* command = commands_.value(action);
    if (!command)
        return;
    // A shortcut's action was asked as its key was matched, in this very event; an action
    // performed was asked just before.
    const bool asked = askedNow_.contains(action);
    askedNow_.clear();
    const auto textCommand = textCommands_.constFind(action);
    const bool tookByText = textCommand != textCommands_.cend() && TextResponder::perform(QApplication::focusWidget(), *textCommand);
    if (!tookByText && (asked ? action->isEnabled() : refresh(action)))
        command->run();
    // What the command changed is followed once the event loop is free.
    scheduleRefresh();
}

void EditorCommandActions::watch(QMenu* menu)
{
    if (!menu || watched_.contains(menu))
        return;
    watched_.insert(menu);
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { refreshItemsOf(menu); });
    connect(menu, &QObject::destroyed, this, [this, menu] { watched_.remove(menu); });
}

void EditorCommandActions::refreshItemsOf(const QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (commands_.contains(action))
            refresh(action);
    }
}

void EditorCommandActions::refreshShortcutsOf(const QKeyEvent* key)
{
    askedNow_.clear();
    const QKeySequence pressed(key->keyCombination());
    for (QAction* action : std::as_const(actions_)) {
        const QList<QKeySequence> shortcuts = action->shortcuts();
        if (std::any_of(shortcuts.begin(), shortcuts.end(), [&pressed](const QKeySequence& shortcut) {
                return shortcut.matches(pressed) != QKeySequence::NoMatch;
            })) {
            refresh(action);
            askedNow_.insert(action);
        }
    }
    // Only the trigger of this key's event may rely on it.
    if (!askedNow_.isEmpty())
        QMetaObject::invokeMethod(this, [this] { askedNow_.clear(); }, Qt::QueuedConnection);
}

bool EditorCommandActions::eventFilter(QObject* watched, QEvent* event)
{
    // A menu that takes one of these actions (the main menu, a context menu, a toolbar
    // button's menu, whichever window it belongs to) asks their rules as it is about to show.
    if (event->type() == QEvent::ActionAdded) {
        if (auto* menu = qobject_cast<QMenu*>(watched); menu && commands_.contains(static_cast<QActionEvent*>(event)->action()))
            watch(menu);
    }
    // A sheet came or went: the commands that need the window free follow.
    if ((event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowUnblocked) && watched == window_)
        scheduleRefresh();
    // Sent to the focused widget before a key press is matched against the shortcuts.
    if (event->type() == QEvent::ShortcutOverride && window_ && watched->isWidgetType()
        && static_cast<QWidget*>(watched)->window() == window_) {
        auto* widget = static_cast<QWidget*>(watched);
        // The event goes on to the parents of a widget that does not take it: it is followed
        // once, where it starts.
        const bool passedOn = event == overrideEvent_ && overrideReceiver_ && widget->isAncestorOf(overrideReceiver_);
        overrideEvent_ = event;
        overrideReceiver_ = widget;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!passedOn && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            refreshShortcutsOf(key);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvelle
