/*
 * Gives all profiles one shared signal source, created on first use.
 */
#include "engine/halvex/libraries/PhotosRemoteProfileSignals.h"

namespace halvex {

PhotosRemoteProfileSignals& PhotosRemoteProfileSignals::shared()
{
    static PhotosRemoteProfileSignals signalSource;
    return signalSource;
}

} // namespace halvex
