/*
 * Builds each kind of change through one private constructor. Fields a kind does not use get the
 * same fillers each time (0, -1 or an empty set), so the memberwise equality compares only what
 * matters to that kind.
 */
#include "platform/brisa/core/SelectableArrayEdition.h"

namespace brisa {

SelectableArrayEdition::SelectableArrayEdition(Kind kind, int count, int index, const IndexSet& indexes)
    : kind_(kind), count_(count), index_(index), indexes_(indexes)
{
}

SelectableArrayEdition SelectableArrayEdition::insertion(int count, int index)
{
    return {Kind::Insertion, count, index, {}};
}

SelectableArrayEdition SelectableArrayEdition::removal(const IndexSet& indexes)
{
    return {Kind::Removal, 0, -1, indexes};
}

// The destination is stored in the index field, which index() and destination() both return:
// moving {1, 2} to 5 gives count 0 and index 5.
SelectableArrayEdition SelectableArrayEdition::move(const IndexSet& indexes, int destination)
{
    return {Kind::Move, 0, destination, indexes};
}

SelectableArrayEdition SelectableArrayEdition::selection(const IndexSet& selection)
{
    return {Kind::Selection, 0, -1, selection};
}

SelectableArrayEdition SelectableArrayEdition::reload(const IndexSet& selection)
{
    return {Kind::Reload, 0, -1, selection};
}

} // namespace brisa
