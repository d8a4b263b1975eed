#pragma once

#include "editionmodel/EditorEditionCacheStep.h"
#include "editionmodel/FlatActionEdition.h"

#include <memory>

namespace corvelle {

class EditionEditStepViewController;

// The pages of the step-by-step edition: a new page for a step; the settings step depends on the
// chosen action.
class EditionEditStepFactory {
public:
    static std::unique_ptr<EditionEditStepViewController> make(EditorEditionCacheStep step, const FlatActionEdition& action);
};

} // namespace corvelle
