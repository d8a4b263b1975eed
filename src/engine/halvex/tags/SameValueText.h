#pragma once

#include "engine/ostrak/TagItem.h"

#include <QString>
#include <QStringList>

namespace halvex {

// Whether two texts of one tag's value say the same thing: the same text, or, for a date, the
// same moment ("12:00:00+02:00" and "10:00:00Z"), for a number the same number ("7" and "7.0").
// A value the file holds already is not staged again; a value read back after a write is the
// one shown.
class SameValueText {
public:
    enum class Zone {
        // A date with a zone and one without are different values.
        required,
        // A date read back from a tag that has no room for a zone may have lost it: the same
        // day and time then say the same.
        mayBeDropped,
    };

    static bool same(const ostrak::TagItem& item, const QString& a, const QString& b, Zone zone = Zone::required);
    // Item by item; a tag of one text compares its items as one text.
    static bool same(const ostrak::TagItem& item, const QStringList& a, const QStringList& b, Zone zone = Zone::required);
};

} // namespace halvex
