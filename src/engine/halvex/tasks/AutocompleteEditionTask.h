#pragma once

#include "engine/halvex/editions/EditionTask.h"
#include "engine/halvex/places/TagEditorLocation.h"

#include <functional>

namespace halvex {

// Completes the location of several files as one edition, each file on its own (the geocoder is
// asked for the files side by side). A file that could not be completed, for want of a geocoder
// or of a place found, is reported by name, in list order, as a warning of the task.
class AutocompleteEditionTask : public EditionTask {
public:
    using Operation = std::function<AutocompleteResult(TagEditor& editor)>;

    AutocompleteEditionTask(const TagEditorList& editors, Operation operation);

protected:
    void run() override;

private:
    const Operation operation_;
};

} // namespace halvex
