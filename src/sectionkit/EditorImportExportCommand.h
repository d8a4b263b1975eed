#pragma once

namespace corvelle {

// The editor window's commands that import and export tags: sidecars, copies and tables. Each value
// is one row of the family's table, which names it.
enum class EditorImportExportCommand {
    exportTagsToEXIFSidecar,
    importEXIFSidecar,
    exportEXIFSidecar,
    exportTagsToMIESidecar,
    importMIESidecar,
    exportMIESidecar,
    exportTagsToEXVSidecar,
    importEXVSidecar,
    exportEXVSidecar,
    exportTagsToICCSidecar,
    importICCSidecar,
    exportICCSidecar,
    exportTagsToVRDSidecar,
    importVRDSidecar,
    exportVRDSidecar,
    exportTagsToXMPSidecar,
    importXMPSidecar,
    exportXMPSidecar,
    exportTagsToCSVSidecar,
    exportTagsToJSONSidecar,
    importTagsWithFastOptions,
    importTagsWithTagOptions,
    importTagsWithStreamOptions,
    importCopiesSidecar,
    importCSVTable,
    exportCSVTableWithOptions,
    exportCSVTableWithAllTags,
};

constexpr bool isCommandEnum(EditorImportExportCommand) { return true; }

} // namespace corvelle
