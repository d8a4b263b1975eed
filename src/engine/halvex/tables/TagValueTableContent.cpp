/*
 * Bundles a table's entries with the request and selection they belong to, and turns positions
 * into tag names.
 */
#include "engine/halvex/tables/TagValueTableContent.h"

namespace halvex {

TagValueTableContent::TagValueTableContent(TagValueTableRequest request, QList<TagValueTableEntry> entries,
                                           brisa::IndexSet selectedEntryIndexes, TagValueTableValueSet valueSet)
    : request_(std::move(request)), entries_(std::move(entries)),
      selectedEntryIndexes_(std::move(selectedEntryIndexes)), valueSet_(std::move(valueSet))
{
    // The request may arrive with positions meant for earlier entries; overwriting them keeps both
    // selections equal.
    request_.selectedEntryIndexes = selectedEntryIndexes_;
}

QList<ostrak::TagName> TagValueTableContent::names(const brisa::IndexSet& indexes) const
{
    QList<ostrak::TagName> names;
    for (int index : indexes) {
        // Stopping here relies on ascending positions: after one past the end, the rest are too.
        if (index >= entries_.size())
            break;
        if (const auto name = entries_.at(index).tagName())
            names.append(*name);
    }
    return names;
}

} // namespace halvex
