/*
 * Builds the shared signal source on the first call to shared().
 */
#include "engine/halvex/libraries/LocationItemSignals.h"

namespace halvex {

LocationItemSignals& LocationItemSignals::shared()
{
    static LocationItemSignals signalSource;
    return signalSource;
}

} // namespace halvex
