#pragma once

#include "engine/ostrak/TagItem.h"

#include <QString>
#include <QStringList>

namespace halvex {

class TagValue;

// Whether a value ExifTool reads back from a file is the one the window showed, in ExifTool's own
// forms of it: exact, but fair. Texts are the same text; ExifTool's reading may drop the trailing
// spaces of a text, print a number otherwise ("2.80" for "2.8", "1/250" for 0.004), a date in
// another zone form (the same moment, to the fraction of a second; a format without zone keeps the
// clock reading), a position in another form (ISO 6709 or degrees, minutes and seconds with any
// decimals: the same numbers), an altitude with or without "m Above Sea Level", and a boolean in
// another case. A value is compared with ExifTool's printed reading and with its numeric one.
class WrittenValueMatch {
public:
    // Whether `held`, as read back from the tag, is what `shown` (the values written, list items
    // apart) stands for.
    static bool matches(const ostrak::TagItem& item, const QStringList& shown, const TagValue& held);
    // One text shown against one text read.
    static bool sameText(const ostrak::TagItem& item, const QString& shown, const QString& held);
};

} // namespace halvex
