/*
 * Builds the values that describe one list change: each factory fixes the kind, passes rows where
 * the kind has them, and sets the destination to -1 except for a move.
 */
#include "engine/halvex/libraries/LibraryListEdition.h"

namespace halvex {

LibraryListEdition LibraryListEdition::insertion(const brisa::IndexSet& indexes)
{
    return {Kind::insertion, indexes, -1};
}

LibraryListEdition LibraryListEdition::removal(const brisa::IndexSet& indexes)
{
    return {Kind::removal, indexes, -1};
}

LibraryListEdition LibraryListEdition::move(const brisa::IndexSet& indexes, int destination)
{
    return {Kind::move, indexes, destination};
}

LibraryListEdition LibraryListEdition::reload()
{
    return {Kind::reload, {}, -1};
}

LibraryListEdition LibraryListEdition::selection()
{
    return {Kind::selection, {}, -1};
}

} // namespace halvex
