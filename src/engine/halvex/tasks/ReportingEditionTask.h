#pragma once

#include "engine/halvex/kit/TaskMessage.h"
#include "engine/halvex/tags/EditionTask.h"

#include <functional>
#include <optional>

namespace halvex {

// Edits several files as one edition, each file on its own (the files are edited side by side).
// What the edit of a file has to tell the user (a movie that cannot keep a mirroring, a location
// that could not be completed) is reported as a message of the task, in list order.
class ReportingEditionTask : public EditionTask {
public:
    using Operation = std::function<std::optional<TaskMessage>(TagEditor& editor)>;

    ReportingEditionTask(const TagEditorList& editors, Operation operation);

protected:
    void run() override;

private:
    const Operation operation_;
};

} // namespace halvex
