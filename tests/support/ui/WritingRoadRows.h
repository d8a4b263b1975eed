#pragma once

#include "support/ui/WritingRoadTable.h"

namespace corvelle::test {

// The rows of the writing-road table: each road crossed with the file kinds it writes and the
// states the target tag is in before, one slice at a time.
class WritingRoadRows {
public:
    // Adds the slice's rows to the current test function's data, in the column "row", each named
    // after its road, its file and the state before.
    static void add(WritingRoadTable::Slice slice);
};

} // namespace corvelle::test
