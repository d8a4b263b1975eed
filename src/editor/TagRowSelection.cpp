/*
 * Works out which entries of the tag table a selection command picks, from the content and its
 * present selection. The result is a new index set; the content itself is only read. Entries need
 * not be rows: the searches for the previous row, the next row and the dates test isRow(), while
 * all and invert go by index alone.
 */
#include "editor/TagRowSelection.h"

#include "engine/ostrak/TagItem.h"

#include <algorithm>

namespace corvelle {

bool TagRowSelection::isDateRow(const halvex::TagValueTable::Entry& entry)
{
    // isRow() comes first, so that rowValue() is asked only of an entry that is a row.
    return entry.isRow() && entry.rowValue().tagItem().type().isDateTimeOrPartial();
}

brisa::IndexSet TagRowSelection::rows(Kind kind, const halvex::TagValueTable::Content& content)
{
    const QList<halvex::TagValueTable::Entry>& entries = content.entries();
    const int count = int(entries.size());
    const brisa::IndexSet& selected = content.selectedEntryIndexes();
    switch (kind) {
    case Kind::previous: {
        const int first = selected.isEmpty() ? 0 : selected.first();
        // Searches upwards from just above the first selected entry. min() keeps a selection
        // beyond the end in range: first 9 with 4 entries starts at index 3. With nothing selected
        // the start is -1 and the loop does not run.
        for (int index = std::min(first, count) - 1; index >= 0; --index) {
            if (entries.at(index).isRow())
                return brisa::IndexSet{index};
        }
        // Nothing selected: the first row; the first row selected: it stays.
        if (selected.isEmpty()) {
            for (int index = 0; index < count; ++index) {
                if (entries.at(index).isRow())
                    return brisa::IndexSet{index};
            }
        }
        return selected;
    }
    case Kind::next: {
        // The search goes down from below the last selected entry: a selection of 2 and 5 starts
        // at 6.
        const int start = selected.isEmpty() ? 1 : selected.last() + 1;
        for (int index = start; index < count; ++index) {
            if (entries.at(index).isRow())
                return brisa::IndexSet{index};
        }
        return brisa::IndexSet{count - 1};
    }
    case Kind::all:
        return brisa::IndexSet::range(0, count);
    case Kind::none:
        return {};
    case Kind::invert: {
        brisa::IndexSet inverted;
        for (int index = 0; index < count; ++index) {
            if (!selected.contains(index))
                inverted.insert(index);
        }
        return inverted;
    }
    case Kind::dates: {
        brisa::IndexSet dates;
        for (int index = 0; index < count; ++index) {
            if (isDateRow(entries.at(index)))
                dates.insert(index);
        }
        return dates;
    }
    }
    return {};
}

} // namespace corvelle
