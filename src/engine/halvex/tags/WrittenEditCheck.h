#pragma once

#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagValue.h"
#include "engine/ostrak/TagName.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace ostrak {
struct ExifToolResult;
}

namespace halvex {

class TagStorage;

// Whether an edit written into a file is there when the file is read again, as the window showed
// it. ExifTool says nothing of a tag the format cannot hold, and may hold a value otherwise than
// asked (an IPTC text cut to its record's length, a number rounded to what the tag takes), so each
// written tag is looked for in the values read and compared with what was written.
class WrittenEditCheck {
public:
    // ExifTool's "Warning: ..." lines of a write, without the prefix and the file name it may
    // append.
    static QStringList warningsOf(const ostrak::ExifToolResult& result, const QString& file);
    // Whether a warning names the tag: a tag ExifTool warned about was not written as asked.
    static bool namesTag(const QStringList& warnings, const ostrak::TagName& tag);
    // The stored name the values read give the tag: the same group, whatever copy number
    // ExifTool gave it, or the family-0 group it was written with ("EXIF" for "IFD0"); with
    // `fields`, an XMP structure read whole that holds the tag as a field.
    static std::optional<ostrak::TagName> storedName(const TagStorage& storage, const ostrak::TagName& tag, bool fields);
    // The texts shown and held as a message names them: a long text cut to the part around the
    // first character where the two part ways, with an ellipsis where it was cut.
    static std::pair<QString, QString> namedTexts(const QString& shown, const QString& held);
    // What the file read again holds of one tag written.
    enum class Outcome {
        // What the window showed, in one of ExifTool's forms of it (WrittenValueMatch).
        holds,
        // Not in the file: the tag is absent, or holds what it held before the write.
        missing,
        // Another value than the window showed.
        differs,
    };
    struct Result {
        Outcome outcome = Outcome::missing;
        // For a difference: the value the file holds, as ExifTool prints it.
        QString held;
    };
    // Compares the tag as read again with what was written into it (or its deletion). `before`:
    // the tag's value as the file held it before the write, when known; `warned`: ExifTool warned
    // about the tag. A tag that still holds what it held before was not written; one that holds any
    // other value than the one shown was written otherwise. A picture, or a field of a structure,
    // is there or not: where ExifTool warned about it, not.
    static Result compare(const TagStorage& storage, const ostrak::TagName& tag, const SaveArguments::Destination& destination,
                          const std::optional<TagValue>& before, bool warned);
    // For a date written with its zone into the offset tag beside it: the zone that tag holds now
    // when it is another than the one written (empty when the tag is gone); none when it holds
    // that zone, or when the destination writes no zone.
    static std::optional<QString> otherZone(const TagStorage& storage, const SaveArguments::Destination& destination);
};

} // namespace halvex
