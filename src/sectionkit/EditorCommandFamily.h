#pragma once

#include "sectionkit/EditorCommand.h"

#include <QList>
#include <QString>

class QAction;

namespace corvelle {

// One family of editor window commands (the file commands, copy and paste, ...): its table of
// commands and rules, in menu order. A command is named by its action ("removeSelectedFiles:").
class EditorCommandFamily {
public:
    virtual ~EditorCommandFamily() = default;

    const QList<EditorCommand>& commands() const { return commands_; }
    // The title key of a menu command: "importXMPSidecar:" is "MainMenuImportXMPSidecar".
    static QString menuTextKey(const QString& action);

    // The item's other states (whether it is shown), set with its enabled state; `item` is the
    // action of one of this family's commands.
    virtual void updateItem(const QString& action, QAction* item) const
    {
        Q_UNUSED(action);
        Q_UNUSED(item);
    }

protected:
    // Each family sets its table once, when it is made.
    void setCommands(QList<EditorCommand> commands) { commands_ = std::move(commands); }

private:
    QList<EditorCommand> commands_;
};

} // namespace corvelle
