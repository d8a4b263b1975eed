#pragma once

namespace corvelle {

// The editor window's commands that open the tag panels. Each value is one row of the family's
// table, which names it.
enum class EditorTagPanelCommand {
    showTagSelectPanel,
    showTagFilterPanel,
    showTagManagePanel,
};

constexpr bool isCommandEnum(EditorTagPanelCommand) { return true; }

} // namespace corvelle
