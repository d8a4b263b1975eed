#pragma once

namespace corvelle {

// The raw section's own commands: going back, the search field, the tag rows' menu and the table's
// export menu.
enum class EditorRawCommand {
    goBack,
    focusSearchField,
    copyTagsNames,
    addToDisplayedTags,
    exportTableToTXT,
    exportTableToRTF,
    exportTableToCSV,
};

constexpr bool isCommandEnum(EditorRawCommand) { return true; }

} // namespace corvelle
