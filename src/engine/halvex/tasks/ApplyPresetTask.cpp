/*
 * Hands EditionTask a closure that runs applyPresetEntries and turns each problem it returns into
 * an error message.
 */
#include "engine/halvex/tasks/ApplyPresetTask.h"

#include "engine/halvex/libraries/ApplyPresetEntries.h"

namespace halvex {

// The lists are captured by copy, since the closure can outlive the arguments these references
// name.
ApplyPresetTask::ApplyPresetTask(const TagEditorList& editors, const QList<PresetItem::Entry>& entries)
    : EditionTask([this, editors, entries] {
        for (const LocalizedText& problem : applyPresetEntries(editors, entries))
            addMessage(TaskMessage::error(QString(), problem.key, problem.arguments));
    })
{
}

} // namespace halvex
