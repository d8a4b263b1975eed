#pragma once

#include <QString>

namespace corvelle {

// Who the application says it is: its name, maker and version, the desktop entry it is started
// from (so that the desktop groups its windows under that entry's name and icon), and the icon
// its windows carry: the desktop's "corvelle" icon, else the one built into the program.
class ApplicationIdentity {
public:
    // The desktop entry's name, without ".desktop".
    static const QString desktopFileName;
    // The icon built into the program.
    static const QString iconResource;

    // Names and version can be set before the application exists; the icon is set once it does.
    static void apply();
};

} // namespace corvelle
