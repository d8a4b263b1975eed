#pragma once

namespace corvelle {

// The editor window's Image and Date commands. Each value is one row of the family's table, which
// names it.
enum class EditorImageCommand {
    updateAllDates,
    syncAllDates,
    horizontalFlip,
    verticalFlip,
    rotateLeft,
    rotateRight,
    exifHorizontalFlip,
    exifVerticalFlip,
    exifRotateLeft,
    exifRotateRight,
    quicktimeHorizontalFlip,
    quicktimeVerticalFlip,
    quicktimeRotateLeft,
    quicktimeRotateRight,
    clearEXIFThumbnail,
    restoreEXIFThumbnail,
    exportEXIFThumbnail,
    exportJPGFromRaw,
    editQuicktimeCovertArt,
};

constexpr bool isCommandEnum(EditorImageCommand) { return true; }

} // namespace corvelle
