/*
 * Ties a host to its window through a dynamic property on the top-level widget, so that a widget
 * inside finds the host through its window, and triggers actions only while they are enabled.
 */
#include "sectionkit/EditorWindowHost.h"

#include <QAction>
#include <QVariant>
#include <QWidget>

namespace corvelle {

namespace {

const char* const hostProperty = "corvelleEditorWindowHost";

} // namespace

EditorWindowHost* EditorWindowHost::hostOf(const QWidget* widget)
{
    const QWidget* top = widget ? widget->window() : nullptr;
    // An unset property gives a null pointer, which the cast passes on.
    return top ? qobject_cast<EditorWindowHost*>(top->property(hostProperty).value<QObject*>()) : nullptr;
}

bool EditorWindowHost::validateAction(QAction* action) const
{
    return action && action->isEnabled();
}

void EditorWindowHost::performAction(QAction* action)
{
    if (validateAction(action))
        action->trigger();
}

void EditorWindowHost::attachToWindow(QWidget* window)
{
    window->setProperty(hostProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

} // namespace corvelle
