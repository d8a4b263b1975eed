#pragma once

#include "engine/halvex/kit/Coordinate.h"
#include "platform/brisa/core/JsonCoding.h"

// The stored form of a coordinate: {"latitude": 48.8584, "longitude": 2.2945}, in degrees.
// Only a real place loads: a latitude beyond -90..90 or a longitude beyond -180..180 (not a number
// or infinite included) is a damaged value, refused as DataCorrupted naming its key, for the
// engine would write it into files.
template<>
struct brisa::JsonCoding<halvex::Coordinate> {
    static QJsonValue encode(const halvex::Coordinate& coordinate);
    static halvex::Coordinate decode(const QJsonValue& json, const QStringList& codingPath);
};
