/*
 * Works in up to three passes within one edition scope: planning, a single judgement of all the
 * planned values, then the edit of each file. The edits may finish in any order, so their messages
 * are collected in a hash under a mutex and added by a last loop in list order.
 */
#include "engine/halvex/tasks/ReportingEditionTask.h"

#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/StagingRule.h"
#include "engine/halvex/tags/TagEditor.h"

#include <QHash>
#include <QMutex>
#include <QtConcurrent>

namespace halvex {

ReportingEditionTask::ReportingEditionTask(const TagEditorList& editors, Operation operation, Planner planner)
    : EditionTask(editors, EditorEdition()), operation_(std::move(operation)), planner_(std::move(planner))
{
}

void ReportingEditionTask::run()
{
    EditionManager::Scope edition;
    if (!operation_)
        return;
    // The planner is called from several threads at once, so state it shares between files needs
    // its own guard.
    if (planner_) {
        // Each file's plan is its own: made side by side.
        const QList<QList<StagingRule::Planned>> plans = QtConcurrent::blockingMapped(
            editors().editors(), [this](const std::shared_ptr<TagEditor>& editor) {
                QList<StagingRule::Planned> planned;
                for (const auto& [name, value] : planner_(*editor))
                    planned.append({editor.get(), name, QStringList{value}});
                return planned;
            });
        QList<StagingRule::Planned> planned;
        for (const QList<StagingRule::Planned>& plan : plans)
            planned.append(plan);
        // Has to come before the edits below, which stage the values judged here.
        StagingRule::judgeAtOnce(planned);
    }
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
            // Taken out once reported, so that an editor listed twice gives one message.
            messages.erase(found);
        }
    }
}

} // namespace halvex
