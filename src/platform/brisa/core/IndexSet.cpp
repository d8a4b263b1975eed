/*
 * Keeps the positions in one sorted list without duplicates; insert() maintains that order, and
 * the binary searches in contains() and countBefore() give right answers only because of it.
 */
#include "platform/brisa/core/IndexSet.h"

#include <algorithm>

namespace brisa {

IndexSet::IndexSet(std::initializer_list<int> indexes)
{
    for (int index : indexes)
        insert(index);
}

IndexSet::IndexSet(const QList<int>& indexes)
{
    for (int index : indexes)
        insert(index);
}

IndexSet IndexSet::range(int first, int count)
{
    IndexSet set;
    // A negative `first` loses its negative part: range(-2, 5) holds 0, 1 and 2.
    for (int i = 0; i < count; ++i)
        set.insert(first + i);
    return set;
}

void IndexSet::insert(int index)
{
    if (index < 0)
        return;
    const auto at = std::lower_bound(indexes_.begin(), indexes_.end(), index);
    if (at == indexes_.end() || *at != index)
        indexes_.insert(at, index);
}

bool IndexSet::contains(int index) const
{
    return std::binary_search(indexes_.cbegin(), indexes_.cend(), index);
}

int IndexSet::countBefore(int index) const
{
    // In {2, 5, 9}, countBefore(5) is 1 and countBefore(6) is 2.
    return int(std::lower_bound(indexes_.cbegin(), indexes_.cend(), index) - indexes_.cbegin());
}

} // namespace brisa
