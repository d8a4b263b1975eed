#pragma once

#include "widgets/CommandHandle.h"

#include <QAction>
#include <QList>
#include <QToolButton>
#include <QTest>

namespace corvelle::test {

// The action of the command among a window's command actions (each carries its command's
// handle); the test fails when there is none.
inline QAction* commandAction(const QList<QAction*>& actions, CommandHandle command)
{
    for (QAction* action : actions) {
        if (CommandHandle::of(action) == command)
            return action;
    }
    qFatal("no action for the command");
}

// The tool button under `parent` that stands for the command's action; null when there is none.
inline QToolButton* commandButton(const QObject* parent, CommandHandle command)
{
    for (QToolButton* button : parent->findChildren<QToolButton*>()) {
        if (CommandHandle::of(button->defaultAction()) == command)
            return button;
    }
    return nullptr;
}

} // namespace corvelle::test
