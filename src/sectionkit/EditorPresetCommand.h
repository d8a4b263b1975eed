#pragma once

namespace corvelle {

// The editor window's command that saves the selected file's tags as a preset. Each value is one
// row of the family's table, which names it.
enum class EditorPresetCommand {
    savePreset,
};

constexpr bool isCommandEnum(EditorPresetCommand) { return true; }

} // namespace corvelle
