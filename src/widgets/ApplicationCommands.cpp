/*
 * Keeps one registered command set for the process and connects buttons to its actions.
 */
#include "widgets/ApplicationCommands.h"

#include <QAbstractButton>
#include <QAction>

namespace corvelle {

namespace {

ApplicationCommands* currentCommands = nullptr;

} // namespace

ApplicationCommands::~ApplicationCommands()
{
    // A set that is no longer the registered one must not clear its successor.
    if (currentCommands == this)
        currentCommands = nullptr;
}

ApplicationCommands* ApplicationCommands::current()
{
    return currentCommands;
}

QAction* ApplicationCommands::action(Id command)
{
    // Also null when the registered set has no action for this command.
    return currentCommands ? currentCommands->commandAction(command) : nullptr;
}

void ApplicationCommands::bindButton(QAbstractButton* button, Id command)
{
    QAction* target = action(command);
    button->setEnabled(target && target->isEnabled());
    if (!target)
        return;
    QObject::connect(button, &QAbstractButton::clicked, target, &QAction::trigger);
    // The button is the connection's context, so the lambda is not called after the button is
    // destroyed.
    QObject::connect(target, &QAction::changed, button, [button, target] { button->setEnabled(target->isEnabled()); });
}

void ApplicationCommands::setCurrent(ApplicationCommands* commands)
{
    currentCommands = commands;
}

} // namespace corvelle
