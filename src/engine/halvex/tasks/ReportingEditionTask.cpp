#include "engine/halvex/tasks/ReportingEditionTask.h"

#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"

#include <QHash>
#include <QMutex>

namespace halvex {

ReportingEditionTask::ReportingEditionTask(const TagEditorList& editors, Operation operation)
    : EditionTask(editors, EditorEdition()), operation_(std::move(operation))
{
}

void ReportingEditionTask::run()
{
    EditionManager::Scope edition;
    if (!operation_)
        return;
    QMutex mutex;
    QHash<const TagEditor*, TaskMessage> messages;
    editors().editConcurrently([&](const std::shared_ptr<TagEditor>& editor) {
        if (std::optional<TaskMessage> message = operation_(*editor)) {
            const QMutexLocker locker(&mutex);
            messages.insert(editor.get(), std::move(*message));
        }
    });
    for (const std::shared_ptr<TagEditor>& editor : editors().editors()) {
        if (const auto found = messages.constFind(editor.get()); found != messages.cend()) {
            addMessage(*found);
            messages.erase(found);
        }
    }
}

} // namespace halvex
