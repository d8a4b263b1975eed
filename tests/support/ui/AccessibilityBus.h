#pragma once

#include <QList>
#include <QString>

namespace corvelle::test {

// A screen and an accessibility bus of the test's own, for a test that reads its windows as a
// screen reader does, over AT-SPI. The offscreen platform carries no accessibility bridge: the
// program draws on a virtual X server (Xvfb) instead, and AT-SPI's bus launcher runs in the test's
// private session bus (PrivateSessionBus), which starts nothing on demand.
class AccessibilityBus {
public:
    // A menu item as the bus gives it.
    struct Item {
        QString name;
        QString description;
        bool enabled = false;
    };

    // Call in main() after PrivateSessionBus::enter() and before the QApplication is made: starts
    // the X server and the bus, and points this program at both with its accessibility on. Why
    // not, when they cannot be started (empty when they were).
    static QString enter();
    // Ends what enter() started; call once the QApplication is gone.
    static void leave();
    // Every menu item of this program's windows, read over the bus by pyatspi, the library a
    // screen reader uses, run in a process of its own while this one answers. Why not, in
    // `error`, when they could not be read.
    static QList<Item> menuItems(QString* error);
};

} // namespace corvelle::test
