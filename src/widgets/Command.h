#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>
#include <optional>

namespace corvelle {

// One row of a command table: the command's name ("createGroup:"), which its action carries as
// object name, the localisation key of its title, its shortcut and symbol, and its rules. The
// rules alone decide the action's enabled, checked and shown states.
struct Command {
    QString name;
    QString textKey;
    QKeySequence shortcut;
    QString symbolName;
    std::function<bool()> isEnabled;
    // Empty for a command without a check mark.
    std::function<std::optional<bool>()> isChecked;
    std::function<void()> run;
    // Empty for a command that is always shown.
    std::function<bool()> isVisible = {};
};

} // namespace corvelle
