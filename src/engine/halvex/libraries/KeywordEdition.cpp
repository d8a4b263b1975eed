/*
 * Builds the values that tell a view what changed: an insertion or a removal carries its rows, a
 * reload or a selection an empty set.
 */
#include "engine/halvex/libraries/KeywordEdition.h"

namespace halvex {

KeywordEdition KeywordEdition::insertion(const brisa::IndexSet& indexes)
{
    return {Kind::insertion, indexes};
}

KeywordEdition KeywordEdition::removal(const brisa::IndexSet& indexes)
{
    return {Kind::removal, indexes};
}

KeywordEdition KeywordEdition::reload()
{
    return {Kind::reload, {}};
}

KeywordEdition KeywordEdition::selection()
{
    return {Kind::selection, {}};
}

} // namespace halvex
