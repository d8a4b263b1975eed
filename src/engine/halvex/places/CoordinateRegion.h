#pragma once

#include "engine/halvex/kit/Coordinate.h"
#include "platform/brisa/core/CoordinateRegion.h"

namespace halvex {

// The engine's map regions are the platform's own, which the map layer shares.
using brisa::CoordinateRegion;

} // namespace halvex
