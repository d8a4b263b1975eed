#pragma once

#include "engine/ostrak/TagItem.h"

#include <QString>

#include <optional>

namespace halvex {

// The tags that hold several numbers as one text: a GPS coordinate ("48 deg 51' 30\" N"), a
// position (latitude, longitude), an altitude ("408 m"), or a fixed count of numbers separated by
// spaces (an EXIF white point, "0.3127 0.329"). ExifTool picks the numbers out of whatever text it
// is given for them and writes what it found: "abc" fails at every save, "1e3" becomes 1 deg 3',
// "ab12" becomes 12, "-12" an altitude of 12 above the sea. This judges a text by the form the tag
// takes, so that only what it would hold exactly as shown is staged.
class SeveralNumbersText {
public:
    enum class Form {
        // Degrees, or degrees and minutes, or degrees, minutes and seconds, each below its bound
        // (90 or 180 degrees, 60 minutes or seconds), with "deg", ', " or none between them; a
        // sign in front or the hemisphere's letter at the end, not both.
        latitude,
        longitude,
        // A latitude and a longitude, separated by one comma.
        position,
        // A height in metres without sign ("408", "408 m"): its side of the sea level is kept in
        // a tag of its own.
        altitude,
        // numberCount() numbers without sign separated by spaces: decimal, or whole ones from 0
        // to 65,535.
        decimalNumbers,
        wholeNumbers,
    };

    // The form of the tag's text; none for a tag that holds no several numbers as one text.
    static std::optional<Form> formOf(const ostrak::TagItem& item);
    // How many numbers the tag holds, for the forms with a fixed count; 0 for the others.
    static int numberCount(const ostrak::TagItem& item);
    // Whether the tag holds the text exactly as shown.
    static bool holds(const ostrak::TagItem& item, const QString& text);
};

} // namespace halvex
