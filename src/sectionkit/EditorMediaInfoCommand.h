#pragma once

namespace corvelle {

// The editor window's command that looks up a movie's information online. Each value is one row of
// the family's table, which names it.
enum class EditorMediaInfoCommand {
    downloadVideoInfo,
};

constexpr bool isCommandEnum(EditorMediaInfoCommand) { return true; }

} // namespace corvelle
