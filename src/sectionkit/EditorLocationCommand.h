/*
 * Lists the Location commands as plain values that carry no behaviour of their own. Code elsewhere
 * in the program picks one to say which command it means: the toolbar, for instance, puts
 * searchLocation, clearLocation and restoreLocation into its command handles. No value is given a
 * number, so each one is one more than the value before it, and inserting or moving a line
 * renumbers those after it.
 */
#pragma once

namespace corvelle {

// The editor window's Location commands. Each value is one row of the family's table, which names
// it.
enum class EditorLocationCommand {
    copyLocationTags,
    cutLocationTags,
    pasteLocationTags,
    searchLocation,
    restoreLocation,
    clearLocation,
    importLocation,
    copyEXIFGPSCoordinate,
    pasteEXIFGPSCoordinate,
    importEXIFGPSCoordinate,
    copyEXIFGPSLocationTags,
    pasteEXIFGPSLocationTags,
    restoreEXIFGPSLocation,
    clearEXIFGPSLocation,
    copyEXIFGPSStampTags,
    pasteEXIFGPSStampTags,
    restoreEXIFGPSStamp,
    clearEXIFGPSStamp,
    syncEXIFGPSStamp,
    copyIPTCLocationAddress,
    copyIPTCLocationTags,
    pasteIPTCLocationTags,
    restoreIPTCLocation,
    clearIPTCLocation,
    copyXMPCoordinate,
    pasteXMPCoordinate,
    importXMPCoordinate,
    copyXMPLocationTags,
    pasteXMPLocationTags,
    restoreXMPLocation,
    clearXMPLocation,
    copyQuicktimeCoordinate,
    pasteQuicktimeCoordinate,
    importQuicktimeCoordinate,
    copyQuicktimeLocationTags,
    pasteQuicktimeLocationTags,
    restoreQuicktimeLocation,
    clearQuicktimeLocation,
    copyCoordinates,
    copyCoordinatesDDddddd,
    copyCoordinatesPreDDMMmmm,
    copyCoordinatesPostDDMMSSs,
    copyCoordinatesISO6709,
    pasteCoordinates,
    autocompleteUsingEXIFCoordinate,
    autocompleteUsingIPTCAddress,
    autocompleteUsingXMPCoordinate,
    autocompleteUsingXMPAddress,
    autocompleteUsingQuickTimeCoordinate,
    importGeotags,
    exportKMLGeotags,
    exportGPXGeotags,
};

// Marks this enum as a command family at compile time. It stands in the enum's own namespace, so
// argument-dependent lookup finds it from code in other namespaces. The value passed plays no part
// in the answer.
constexpr bool isCommandEnum(EditorLocationCommand) { return true; }

} // namespace corvelle
