#pragma once

namespace corvelle {

// The remote control window's commands on its profiles. Each value is one row of the window's
// table, which names it.
enum class RemoteControlCommand {
    createProfile,
    deleteProfiles,
    importProfiles,
    exportProfiles,
    applyProfile,
    editProperty,
};

constexpr bool isCommandEnum(RemoteControlCommand) { return true; }

} // namespace corvelle
