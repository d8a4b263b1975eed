#pragma once

#include "widgets/CommandHandle.h"
#include "widgets/TextResponder.h"

#include <QKeySequence>
#include <QString>

#include <functional>
#include <optional>

namespace corvelle {

// One row of a command table: the command's handle (a value of its family's enum), its name
// (createGroup:), which its action carries as object name, the localisation key of its title,
// its shortcut and symbol, and its rules. The rules alone decide the action's enabled, checked
// and shown states. A row is the one place where a command's name, title and shortcut are
// written: the menus, bars and tests place and find it by its handle.
struct Command {
    CommandHandle handle;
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
    // The standard editing command that a focused text field takes before the rule is asked.
    std::optional<TextResponder::Command> textCommand = {};
    // Why the command is off, asked while its rule keeps it off: the action's tooltip and status
    // tip then. Empty for a command that has nothing to say, or an empty text.
    std::function<QString()> offReason = {};

    // The title key of a menu command named after it: importXMPSidecar: is
    // "MainMenuImportXMPSidecar".
    static QString menuTextKey(const QString& name);
};

} // namespace corvelle
