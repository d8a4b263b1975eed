#pragma once

#include "sectionkit/EditorCommand.h"

#include <QList>
#include <QString>

namespace corvelle {

// One family of editor window commands (the file commands, copy and paste, ...): its table of
// commands and rules, in menu order. A command is named by its action ("removeSelectedFiles:").
class EditorCommandFamily {
public:
    virtual ~EditorCommandFamily() = default;

    const QList<EditorCommand>& commands() const { return commands_; }
    // The title key of a menu command: "importXMPSidecar:" is "MainMenuImportXMPSidecar".
    static QString menuTextKey(const QString& action);

protected:
    // Each family sets its table once, when it is made.
    void setCommands(QList<EditorCommand> commands) { commands_ = std::move(commands); }

private:
    QList<EditorCommand> commands_;
};

} // namespace corvelle
