/*
 * Turns the engine's text keys and task counts into text for the user, and finds the running task
 * whose count can be shown. A key and its arguments go to the localiser, after any argument that
 * is itself a message has been turned into text.
 */
#include "sectionkit/LocalizedTaskText.h"

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/ostrak/ExifToolMessage.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

QString localizedText(const halvex::LocalizedText& text)
{
    if (text.isEmpty())
        return {};
    if (text.arguments.isEmpty())
        return localizedString(text.key);
    // A reason given as a message is shown in its own words.
    QVariantList arguments = text.arguments;
    // Works on a copy, as the text is const. The recursive call also resolves messages nested in a
    // reason's own arguments; other arguments stay as they are.
    for (QVariant& argument : arguments) {
        if (argument.metaType() == QMetaType::fromType<ostrak::ExifToolMessage>()) {
            const auto reason = argument.value<ostrak::ExifToolMessage>();
            argument = localizedText(halvex::LocalizedText{reason.key(), reason.arguments()});
        }
    }
    return localizedString(text.key, arguments);
}

QString progressCountText(const halvex::AbstractTask& task)
{
    const int total = task.totalCount();
    if (total <= 0)
        return {};
    // A completed count past the total is capped: 305 of 300 shows as 300 of 300.
    return localizedString(QStringLiteral("TaskProgressCount"), {std::min(task.completedCount(), total), total});
}

std::shared_ptr<halvex::AbstractTask> countedRunningTask()
{
    for (const std::shared_ptr<halvex::AbstractTask>& task : halvex::TaskManager::shared().tasks()) {
        if (task->status() == halvex::AbstractTask::Status::running && !task->isIndeterminate())
            return task;
    }
    return nullptr;
}

} // namespace corvelle
