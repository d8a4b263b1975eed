#pragma once

#include <QAction>
#include <QList>
#include <QString>
#include <QTest>

namespace corvelle::test {

// The action of the command among a window's command actions (its object name is the command's
// name, as the menu shows it); the test fails when there is none.
inline QAction* commandAction(const QList<QAction*>& actions, const QString& name)
{
    for (QAction* action : actions) {
        if (action->objectName() == name)
            return action;
    }
    qFatal("no action for the command %s", qPrintable(name));
}

} // namespace corvelle::test
