#pragma once

#include "engine/ostrak/TagName.h"

#include <QString>

#include <optional>

namespace halvex {

class TagEditor;

// The value of a tag as a copy of tags takes it. A position the file holds (the latitude and
// longitude of GPS and XMP, a QuickTime GPSCoordinates) goes in decimal degrees as stored, not
// as its printed text, whose seconds keep two decimals and would move a pasted point by some
// decimetres; ExifTool writes a typed value in degrees as it reads it. Any other value, or an
// edited one, is what TagEditor::currentValue() gives.
class CopiedPosition {
public:
    static std::optional<QString> text(const TagEditor& editor, const ostrak::TagName& tagName);
};

} // namespace halvex
