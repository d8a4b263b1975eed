#pragma once

namespace corvelle {

// The editor window's View commands: the sections, the file list's look, the sidebar, Quick Look
// and the task manager. Each value is one row of the family's table, which names it.
enum class EditorViewCommand {
    switchToPreviewSection,
    switchToTagsSection,
    switchToMapSection,
    switchToRawSection,
    toggleFileViewMode,
    toggleAllColumnsInFileList,
    toggleEditingSidebar,
    enableEditingSidebar,
    disableEditingSidebar,
    toggleQuickLook,
    showQuicklook,
    hideQuicklook,
    showTaskManager,
};

constexpr bool isCommandEnum(EditorViewCommand) { return true; }

} // namespace corvelle
