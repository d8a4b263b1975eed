#pragma once

namespace corvelle {

// The commands of the preset manager's list of one preset's entries. Each value is one row of the
// window's table, which names it.
enum class PresetEditionsCommand {
    createPresetItem,
    createPresetEdition,
    editSelectedEntries,
    deleteSelectedEntries,
};

constexpr bool isCommandEnum(PresetEditionsCommand) { return true; }

} // namespace corvelle
