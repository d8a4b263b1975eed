#pragma once

#include "engine/halvex/kit/LocalizedText.h"
#include "engine/halvex/kit/TaskMessage.h"

#include <QString>

#include <memory>

namespace halvex {
class AbstractTask;
} // namespace halvex

namespace corvelle {

// The text of an engine text: its key localised with its arguments; empty without a key.
QString localizedText(const halvex::LocalizedText& text);

// What a task message tells the user: its reason, which names the file.
inline QString localizedDescription(const halvex::TaskMessage& message)
{
    return localizedText(message.reason);
}

// How far a task is, counted ("12 of 300 files"); empty while it does not know how many it has.
QString progressCountText(const halvex::AbstractTask& task);

// The task the window's Tasks button counts: the first running one that knows how many files it
// has; none when no task is that far.
std::shared_ptr<halvex::AbstractTask> countedRunningTask();

} // namespace corvelle
