#pragma once

#include "widgets/Command.h"

#include <QString>

namespace corvelle {

class EditorWindowController;

// Why an editor window command is off, for every command of the window: a row's own reason when
// it gives one, else the state that keeps it off (no file, no selection, no tag row selected, the
// Raw Tags section, ...), worded for the command. A command that writes the selected files is
// also off over files none of which ExifTool writes (each an MP3), and says so.
class EditorCommandOffReasons {
public:
    // The row with these rules added to its own.
    static Command withReasons(const EditorWindowController& controller, Command command);
    // Why the command is off in the window's state; empty for a command this table does not know.
    static QString stateReason(const EditorWindowController& controller, CommandHandle command);
    // Whether the command writes into the selected files.
    static bool writesSelectedFiles(CommandHandle command);
};

} // namespace corvelle
