#pragma once

namespace corvelle {

// The commands of the tag value sync sheet.
enum class TagValueSyncCommand {
    deletePairs,
};

constexpr bool isCommandEnum(TagValueSyncCommand) { return true; }

} // namespace corvelle
