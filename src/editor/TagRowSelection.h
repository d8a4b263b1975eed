#pragma once

#include "engine/halvex/tables/TagValueTable.h"
#include "platform/brisa/core/IndexSet.h"

namespace corvelle {

// The tag rows a selection command of the Tags section selects: the row before or after the
// selection, all, none, the others, or every date.
class TagRowSelection {
public:
    enum class Kind { previous, next, all, none, invert, dates };

    // The rows `kind` selects in `content`, from its selection now.
    static brisa::IndexSet rows(Kind kind, const halvex::TagValueTable::Content& content);
    // A row of a date, a time, or a part of one.
    static bool isDateRow(const halvex::TagValueTable::Entry& entry);
};

} // namespace corvelle
