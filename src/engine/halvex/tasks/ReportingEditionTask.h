#pragma once

#include "engine/halvex/kit/TaskMessage.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/ostrak/TagName.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace halvex {

// Edits several files as one edition, each file on its own (the files are edited side by side).
// What the edit of a file has to tell the user (a movie that cannot keep a mirroring, a location
// that could not be completed) is reported as a message of the task, in list order.
//
// An edit that stages values of its own making into each file (a date shifted or copied) can
// say first what it will stage (`planner`, the editor left as it is): ExifTool then judges the
// values of all the files at once, many a request, before the files stage them one by one.
class ReportingEditionTask : public EditionTask {
public:
    using Operation = std::function<std::optional<TaskMessage>(TagEditor& editor)>;
    using Planner = std::function<QList<std::pair<ostrak::TagName, QString>>(const TagEditor& editor)>;

    ReportingEditionTask(const TagEditorList& editors, Operation operation, Planner planner = {});

protected:
    void run() override;

private:
    const Operation operation_;
    const Planner planner_;
};

} // namespace halvex
