#pragma once

namespace corvelle {

// The commands of the Quick Look panel's context menu.
enum class QuickLookCommand {
    exifHorizontalFlip,
    exifVerticalFlip,
    exifRotateLeft,
    exifRotateRight,
    revealFileInFinder,
};

constexpr bool isCommandEnum(QuickLookCommand) { return true; }

} // namespace corvelle
