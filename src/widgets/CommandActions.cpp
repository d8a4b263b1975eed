#include "widgets/CommandActions.h"

#include "platform/brisa/ui/MenuTree.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "widgets/MenuItemAccessibility.h"
#include "widgets/TextLocalizer.h"
#include "widgets/TextResponder.h"

#include <QAccessible>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace corvelle {

CommandActions::CommandActions(QObject* parent)
    : CommandActions(nullptr, Refresh::whenAsked, parent)
{
}

CommandActions::CommandActions(QWidget* window, Refresh refresh, QObject* parent)
    : QObject(parent)
    , refresh_(refresh)
    , window_(window)
{
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(0);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { refreshStale(); });
    taskStartTimer_ = new QTimer(this);
    taskStartTimer_->setSingleShot(true);
    taskStartTimer_->setInterval(250);
    connect(taskStartTimer_, &QTimer::timeout, this, [this] { refreshStale(); });
    if (refresh_ == Refresh::scheduled)
        qApp->installEventFilter(this);
    MenuItemAccessibility::install();
}

CommandActions::~CommandActions() = default;

QAction* CommandActions::add(Command command)
{
    if (!command.handle.isNull() && byHandle_.contains(command.handle))
        return nullptr;
    auto* action = new QAction(command.textKey.isEmpty() ? QString() : localizedString(command.textKey), this);
    action->setObjectName(command.name);
    command.handle.attachTo(action);
    action->setShortcut(command.shortcut);
    if (!command.symbolName.isEmpty()) {
        action->setIcon(brisa::SymbolIcons::icon(command.symbolName));
        // The menus show titles only; the toolbars and the touch bar show the symbol.
        action->setIconVisibleInMenu(false);
    }
    action->setCheckable(bool(command.isChecked));
    connect(action, &QAction::triggered, this, [this, action] { trigger(action); });
    actions_ << action;
    if (!command.handle.isNull())
        byHandle_.insert(command.handle, action);
    commands_.insert(action, std::move(command));
    if (window_)
        window_->addAction(action);
    return action;
}

void CommandActions::add(const QList<Command>& family)
{
    for (const Command& command : family)
        add(command);
}

QAction* CommandActions::add(CommandHandle handle, const QString& name, const QString& textKey,
                             std::function<bool()> isEnabled, std::function<void()> run)
{
    Command command;
    command.handle = handle;
    command.name = name;
    command.textKey = textKey;
    command.isEnabled = std::move(isEnabled);
    command.run = std::move(run);
    return add(std::move(command));
}

QAction* CommandActions::action(CommandHandle command) const
{
    ++lookups_;
    return byHandle_.value(command);
}

void CommandActions::refresh()
{
    refreshTimer_->stop();
    taskStartTimer_->stop();
    for (QAction* action : std::as_const(actions_))
        refresh(action);
    Q_EMIT refreshed();
}

void CommandActions::refreshStale()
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

void CommandActions::scheduleRefresh()
{
    ++generation_;
    // While a task that has just started runs, the rules wait for its end.
    if (!taskStartTimer_->isActive() && !refreshTimer_->isActive())
        refreshTimer_->start();
}

void CommandActions::taskStarted()
{
    ++generation_;
    // Most tasks (an edit, the save of a few files) end within a moment: the rules are asked once,
    // as it ends. One that runs on shows its start after the delay. A later task does not put off
    // the refresh that an earlier one is waiting for.
    refreshTimer_->stop();
    if (!taskStartTimer_->isActive())
        taskStartTimer_->start();
}

void CommandActions::taskEnded()
{
    taskStartTimer_->stop();
    scheduleRefresh();
}

void CommandActions::setTaskStartDelay(int milliseconds)
{
    taskStartTimer_->setInterval(milliseconds);
}

bool CommandActions::isRefreshScheduled() const
{
    return refreshTimer_->isActive() || taskStartTimer_->isActive();
}

void CommandActions::perform(QAction* action)
{
    if (!refresh(action))
        return;
    askedNow_.insert(action);
    action->trigger();
    askedNow_.remove(action);
}

bool CommandActions::refresh(QAction* action)
{
    const auto command = commands_.constFind(action);
    if (command == commands_.cend())
        return false;
    ++evaluations_[action];
    askedAt_.insert(action, generation_);
    if (command->isVisible)
        action->setVisible(command->isVisible());
    const MenuValidation text = command->textCommand
        ? TextResponder::validate(QApplication::focusWidget(), *command->textCommand)
        : MenuValidation::notMine;
    const bool enabled = text != MenuValidation::notMine ? text == MenuValidation::enabled
                                                         : !command->isEnabled || command->isEnabled();
    action->setEnabled(enabled);
    if (command->offReason) {
        // An empty tooltip falls back on the title.
        const QString reason = enabled ? QString() : command->offReason();
        action->setToolTip(reason);
        // The status bar and assistive technologies read it too: a screen reader tells it as the
        // menu item's description (MenuItemAccessibility).
        if (action->statusTip() != reason) {
            action->setStatusTip(reason);
            if (QAccessible::isActive()) {
                QAccessibleEvent changed(action, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&changed);
            }
        }
    }
    if (command->isChecked) {
        if (const std::optional<bool> checked = command->isChecked())
            action->setChecked(*checked);
    }
    return enabled;
}

void CommandActions::trigger(QAction* action)
{
    const auto command = commands_.constFind(action);
    if (command == commands_.cend())
        return;
    // A shortcut's action was asked as its key was matched, in this very event; an action
    // performed was asked just before. A checkable action flips its mark as it is triggered: its
    // rule sets it back until the command has run.
    const bool asked = askedNow_.contains(action);
    askedNow_.clear();
    const bool tookByText
        = command->textCommand && TextResponder::perform(QApplication::focusWidget(), *command->textCommand);
    const QPointer<CommandActions> self(this);
    if (!tookByText && (asked ? action->isEnabled() : refresh(action))) {
        const std::function<void()> run = command->run;
        if (run)
            run();
        if (self)
            Q_EMIT performed(action);
    }
    // What the command changed is followed once the event loop is free.
    if (self && refresh_ == Refresh::scheduled)
        scheduleRefresh();
}

void CommandActions::watch(QMenu* menu)
{
    if (!menu)
        return;
    const QList<QMenu*> menus = refresh_ == Refresh::whenAsked ? brisa::MenuTree::allMenus(menu) : QList<QMenu*>{menu};
    for (QMenu* each : menus) {
        if (watched_.contains(each))
            continue;
        watched_.insert(each);
        connect(each, &QMenu::aboutToShow, this, [this, each] {
            if (refresh_ == Refresh::whenAsked)
                refresh();
            else
                refreshItemsOf(each);
        });
        connect(each, &QObject::destroyed, this, [this, each] { watched_.remove(each); });
    }
}

void CommandActions::refreshItemsOf(const QMenu* menu)
{
    for (QAction* action : menu->actions()) {
        if (commands_.contains(action))
            refresh(action);
    }
}

void CommandActions::refreshShortcutsOf(const QKeyEvent* key)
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
        QMetaObject::invokeMethod(
            this, [this] { askedNow_.clear(); }, Qt::QueuedConnection);
}

bool CommandActions::eventFilter(QObject* watched, QEvent* event)
{
    // A menu that takes one of these actions (the main menu, a context menu, a toolbar
    // button's menu, whichever window it belongs to) asks their rules as it is about to show.
    if (event->type() == QEvent::ActionAdded) {
        if (auto* menu = qobject_cast<QMenu*>(watched);
            menu && commands_.contains(static_cast<QActionEvent*>(event)->action()))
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
