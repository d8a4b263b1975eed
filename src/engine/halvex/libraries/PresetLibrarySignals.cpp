/*
 * Creates the one shared signal source on first use.
 */
#include "engine/halvex/libraries/PresetLibrarySignals.h"

namespace halvex {

PresetLibrarySignals& PresetLibrarySignals::shared()
{
    static PresetLibrarySignals signalSource;
    return signalSource;
}

} // namespace halvex
