#pragma once

#include "widgets/Command.h"

#include <QList>

namespace corvelle {

// One family of editor window commands (the file commands, copy and paste, ...): its table of
// commands and rules, in menu order, one row per value of the family's command enum.
class EditorCommandFamily {
public:
    virtual ~EditorCommandFamily() = default;

    const QList<Command>& commands() const { return commands_; }

protected:
    // Each family sets its table once, when it is made.
    void setCommands(QList<Command> commands) { commands_ = std::move(commands); }

private:
    QList<Command> commands_;
};

} // namespace corvelle
