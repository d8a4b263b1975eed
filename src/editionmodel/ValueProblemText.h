#pragma once

#include "engine/halvex/tags/ValueProblem.h"

#include <QString>

namespace corvelle {

// What the user is told of a value a tag cannot hold: the value, the tag and what the tag holds,
// in the words the value editors use for the same refusal.
class ValueProblemText {
public:
    static QString text(const halvex::ValueProblem& problem);
};

} // namespace corvelle
