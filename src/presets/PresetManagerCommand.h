#pragma once

namespace corvelle {

// The preset manager's commands on its groups, presets and entries. Each value is one row of the
// window's table, which names it.
enum class PresetManagerCommand {
    createGroup,
    createPreset,
    duplicateItem,
    deleteItem,
    importPresets,
    exportPresets,
    pasteMultipleTags,
    searchLocation,
    editEntries,
};

constexpr bool isCommandEnum(PresetManagerCommand) { return true; }

} // namespace corvelle
