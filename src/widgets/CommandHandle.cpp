/*
 * Keeps a command's handle on its QAction as a dynamic property, so that the action itself tells
 * its command.
 */
#include "widgets/CommandHandle.h"

#include <QAction>

namespace corvelle {

namespace {

constexpr char handleProperty[] = "corvelleCommandHandle";

} // namespace

CommandHandle CommandHandle::of(const QAction* action)
{
    // Without the property the QVariant is invalid and converts to a null handle.
    return action ? action->property(handleProperty).value<CommandHandle>() : CommandHandle();
}

void CommandHandle::attachTo(QAction* action) const
{
    action->setProperty(handleProperty, QVariant::fromValue(*this));
}

void CommandHandle::nameAction(QAction* action, CommandHandle command, const char* name)
{
    action->setObjectName(QString::fromLatin1(name));
    command.attachTo(action);
}

} // namespace corvelle
