#pragma once

namespace corvelle {

// The editor window's commands on tags: the selected value, the tag groups restored, cleared and
// copied, pasting, date syncing and the tag selection. Each value is one row of the family's table,
// which names it.
enum class EditorTagCommand {
    restoreEXIFTags,
    restoreIPTCTags,
    restoreXMPTags,
    restoreQuicktimeTags,
    restoreSelectedTags,
    restoreDisplayedTags,
    restoreChosenSection,
    restoreChosenStreams,
    restoreAllStreams,
    clearEXIFTags,
    clearIPTCTags,
    clearXMPTags,
    clearQuicktimeTags,
    clearSelectedTags,
    clearDisplayedTags,
    clearChosenSection,
    clearChosenStreams,
    clearAllStreams,
    copyEXIFTags,
    copyIPTCTags,
    copyXMPTags,
    copyQuicktimeTags,
    copySelectedTags,
    copyDisplayedTags,
    copyChosenSection,
    copyChosenStreams,
    copyAllStreams,
    syncSelectedDateTags,
    syncDisplayedDateTags,
    editSelectedTableValue,
    quickActionSelectedTableValue,
    rawEditSelectedTableValue,
    restoreSelectedTableValue,
    clearSelectedTableValue,
    forceSelectedTableValue,
    copySelectedTableValue,
    cutSelectedTableValue,
    pasteSelectedTableValue,
    clearAndPasteTags,
    pasteAndMergeTags,
    selectPreviousTags,
    selectNextTags,
    selectAllTags,
    deselectAllTags,
    invertTagSelection,
    selectDateTags,
};

constexpr bool isCommandEnum(EditorTagCommand) { return true; }

} // namespace corvelle
