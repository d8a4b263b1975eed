/*
 * Appends families in call order, skipping null and those already held.
 */
#include "editor/EditorCommandChain.h"

namespace corvelle {

void EditorCommandChain::append(EditorCommandFamily* family)
{
    if (family && !families_.contains(family))
        families_ << family;
}

} // namespace corvelle
