/*
 * Turns a tag-set choice into the list of tags a picker searches. The whole database keeps the
 * order it comes in, while the chosen and popular sets arrive as unordered sets and pass through
 * one sorting helper.
 */
#include "tagpickers/ReducedTagSetTagItems.h"

#include "engine/halvex/libraries/TagSetManager.h"

#include <algorithm>

namespace corvelle {

namespace {

QList<ostrak::TagItem> sortedByTagName(const QSet<ostrak::TagItem>& items)
{
    // A QSet has no fixed iteration order, so without the sort the rows could change places
    // between runs.
    QList<ostrak::TagItem> list(items.cbegin(), items.cend());
    std::sort(list.begin(), list.end(),
              [](const ostrak::TagItem& a, const ostrak::TagItem& b) { return a.tagName() < b.tagName(); });
    return list;
}

} // namespace

QList<ostrak::TagItem> reducedTagSetTagItems(ReducedTagSetUserChoice choice)
{
    switch (choice) {
    case ReducedTagSetUserChoice::all:
        return ostrak::TagItem::allCases();
    case ReducedTagSetUserChoice::choosen:
        return sortedByTagName(halvex::TagSetManager::shared().chosenTagSet().tagItems());
    case ReducedTagSetUserChoice::popular:
        return sortedByTagName(halvex::TagSetManager::shared().popularTagSet().tagItems());
    }
    // Reached only for a value outside the enumerators, which yields an empty list.
    return {};
}

} // namespace corvelle
