/*
 * Builds the shared signal source on the first call to shared().
 */
#include "engine/halvex/libraries/KeywordItemSignals.h"

namespace halvex {

KeywordItemSignals& KeywordItemSignals::shared()
{
    static KeywordItemSignals signalSource;
    return signalSource;
}

} // namespace halvex
