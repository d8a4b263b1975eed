#pragma once

namespace corvelle {

// The commands of the find-location sheet, one per button.
enum class FindLocationCommand {
    cancelSheet,
    applySheet,
    addToFavorites,
    deleteFavorite,
    renameFavorite,
    editFavorite,
    editCurrentLocation,
    mapZoomIn,
    mapZoomOut,
    mapZoomToFit,
    mapCenterSelection,
    changeMapStyle,
};

constexpr bool isCommandEnum(FindLocationCommand) { return true; }

} // namespace corvelle
