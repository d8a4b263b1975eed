#include "sectionkit/EditorWindowHost.h"

#include <QVariant>
#include <QWidget>

namespace corvelle {

namespace {

const char* const hostProperty = "corvelleEditorWindowHost";

} // namespace

EditorWindowHost* EditorWindowHost::hostOf(const QWidget* widget)
{
    const QWidget* top = widget ? widget->window() : nullptr;
    return top ? qobject_cast<EditorWindowHost*>(top->property(hostProperty).value<QObject*>()) : nullptr;
}

void EditorWindowHost::attachToWindow(QWidget* window)
{
    window->setProperty(hostProperty, QVariant::fromValue(static_cast<QObject*>(this)));
}

} // namespace corvelle
