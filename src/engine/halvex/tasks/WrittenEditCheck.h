#pragma once

#include "engine/halvex/tags/SaveArguments.h"
#include "engine/ostrak/TagName.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ostrak {
struct ExifToolResult;
}

namespace halvex {

class TagStorage;

// Whether an edit written into a file is there when the file is read again. ExifTool says
// nothing of a tag the format cannot hold, so each written tag is looked for in the values read.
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
    // Whether the values read hold what was written into the tag (or its deletion).
    static bool lands(const TagStorage& storage, const ostrak::TagName& tag, const SaveArguments::Destination& destination);

private:
    static bool keepsText(const TagStorage& storage, const ostrak::TagName& tag, const ostrak::TagName& stored,
                          const QStringList& values);
};

} // namespace halvex
