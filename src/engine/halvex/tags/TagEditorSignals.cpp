/*
 * Hands every caller one signal source, built on first use.
 */
#include "engine/halvex/tags/TagEditorSignals.h"

namespace halvex {

TagEditorSignals& TagEditorSignals::shared()
{
    // Concurrent first calls still construct it once.
    static TagEditorSignals signalSource;
    return signalSource;
}

} // namespace halvex
