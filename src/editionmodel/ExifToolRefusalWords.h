#pragma once

#include <QString>

#include <optional>

namespace corvelle {

// ExifTool's refusal of a value ("Not enough values specified (8 required) for
// ItemList:PlayListID") told in plain words of what the tag takes ("8 values, separated by
// spaces"), so that the user is not left with ExifTool's own line alone. The ranges are those of
// the format ExifTool names in its line, which is the one it enforces.
class ExifToolRefusalWords {
public:
    // What the tag takes, in the user's language; none for a line whose meaning is not known.
    static std::optional<QString> words(const QString& line);
};

} // namespace corvelle
