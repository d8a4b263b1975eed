#pragma once

#include "platform/brisa/core/Coordinate.h"

namespace halvex {

// The engine's positions are the platform's own, which the map layer shares.
using brisa::Coordinate;

} // namespace halvex
