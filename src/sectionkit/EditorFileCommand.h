#pragma once

namespace corvelle {

// The editor window's commands on its files: opening, saving, reloading and removing them,
// selecting, sorting, inspecting and sending them elsewhere. Each value is one row of the family's
// table, which names it.
enum class EditorFileCommand {
    openFilesFromFinder,
    openFilesFromPhotos,
    saveSelectedFiles,
    saveAllEditedFiles,
    reloadSelectedFiles,
    restoreSelectedFiles,
    removeSelectedFiles,
    removeAllFiles,
    selectPreviousFile,
    selectNextFile,
    selectAllFiles,
    deselectAllFiles,
    invertFileSelection,
    selectAll,
    deselectAll,
    inspectSelectedFiles,
    uninspectSelectedFiles,
    revealSelectedFilesInFinder,
    sortFilesUsingAscendingFilename,
    sortFilesUsingDescendingFilename,
    sortFilesUsingAscendingPath,
    sortFilesUsingDescendingPath,
    showFileSelectPanel,
    showFileSortPanel,
    showFolderSettingsPanel,
    exportFilesToPhotosApp,
    transferFilesToLindmere,
};

constexpr bool isCommandEnum(EditorFileCommand) { return true; }

} // namespace corvelle
