#include "widgets/CommandActions.h"

#include "platform/brisa/ui/MenuTree.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace corvelle {

CommandActions::CommandActions(QObject* parent)
    : QObject(parent)
{
}

CommandActions::~CommandActions() = default;

QAction* CommandActions::makeAction(const Command& command, QObject* parent)
{
    auto* action = new QAction(command.textKey.isEmpty() ? QString() : localizedString(command.textKey), parent);
    action->setObjectName(command.name);
    action->setShortcut(command.shortcut);
    if (!command.symbolName.isEmpty()) {
        action->setIcon(brisa::SymbolIcons::icon(command.symbolName));
        // The menus show titles only; the toolbars and the touch bar show the symbol.
        action->setIconVisibleInMenu(false);
    }
    action->setCheckable(bool(command.isChecked));
    return action;
}

QAction* CommandActions::add(Command command)
{
    QAction* action = makeAction(command, this);
    connect(action, &QAction::triggered, this, [this, action] { trigger(action); });
    actions_ << action;
    commands_.insert(action, std::move(command));
    return action;
}

QAction* CommandActions::add(const QString& name, const QString& textKey, std::function<bool()> isEnabled,
                             std::function<void()> run)
{
    Command command;
    command.name = name;
    command.textKey = textKey;
    command.isEnabled = std::move(isEnabled);
    command.run = std::move(run);
    return add(std::move(command));
}

void CommandActions::refresh()
{
    for (QAction* action : std::as_const(actions_))
        refresh(action);
}

bool CommandActions::refresh(QAction* action)
{
    const auto command = commands_.constFind(action);
    if (command == commands_.cend())
        return false;
    const bool enabled = !command->isEnabled || command->isEnabled();
    action->setEnabled(enabled);
    if (command->isVisible)
        action->setVisible(command->isVisible());
    if (command->isChecked) {
        if (const std::optional<bool> checked = command->isChecked())
            action->setChecked(*checked);
    }
    return enabled;
}

void CommandActions::trigger(QAction* action)
{
    // A checkable action flips its mark as it is triggered: its rule sets it back until the
    // command has run.
    if (!refresh(action))
        return;
    const std::function<void()> run = commands_.value(action).run;
    const QPointer<CommandActions> self(this);
    if (run)
        run();
    if (self)
        Q_EMIT performed(action);
}

void CommandActions::watch(QMenu* menu)
{
    if (!menu)
        return;
    for (QMenu* each : brisa::MenuTree::allMenus(menu))
        connect(each, &QMenu::aboutToShow, this, [this] { refresh(); });
}

} // namespace corvelle
