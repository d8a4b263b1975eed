#pragma once

namespace corvelle {

// The editor window's commands on whole blocks of tags and on folders' tags. Each value is one row
// of the family's table, which names it.
enum class EditorTagBlockCommand {
    deleteEXIFStreamBlock,
    deleteXMPStreamBlock,
    deleteIPTCStreamBlock,
    deleteQuicktimeStreamBlock,
    deleteChosenStreamBlock,
    deleteAllStreamBlocks,
    showSyncFolderTagsPanel,
    deleteItunMoviPlist,
};

constexpr bool isCommandEnum(EditorTagBlockCommand) { return true; }

} // namespace corvelle
