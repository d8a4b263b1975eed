#pragma once

namespace corvelle {

// The standard editing commands of the editor window's Edit menu, which a focused text field takes
// first. Each value is one row of the family's table, which names it.
enum class EditorCopyCutPasteCommand {
    cut,
    copy,
    paste,
    undo,
    redo,
    del,
};

constexpr bool isCommandEnum(EditorCopyCutPasteCommand) { return true; }

} // namespace corvelle
