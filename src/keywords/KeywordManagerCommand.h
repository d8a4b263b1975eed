#pragma once

namespace corvelle {

// The keyword manager's commands. Each value is one row of the window's table, which names it.
enum class KeywordManagerCommand {
    createKeyword,
    editKeyword,
    deleteKeywords,
    importKeywords,
    exportKeywords,
};

constexpr bool isCommandEnum(KeywordManagerCommand) { return true; }

} // namespace corvelle
