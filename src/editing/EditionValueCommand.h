#pragma once

namespace corvelle {

// The commands of an edition step: one per segment of the step's action row, in its order, then
// going back and continuing.
enum class EditionValueCommand {
    copyValues,
    cutValues,
    pasteValues,
    clearValues,
    restoreValues,
    useQuickActions,
    rawEditValues,
    forceValues,
    goBackEdition,
    continueEdition,
};

constexpr bool isCommandEnum(EditionValueCommand) { return true; }

} // namespace corvelle
