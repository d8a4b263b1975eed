/*
 * Turns the edition description it was built with into one background task over the files selected
 * at the moment of the call. An empty selection ends in a refusal posted to the event loop;
 * otherwise the task goes to the shared task manager with a handler that gathers its messages.
 * Both paths answer through the same completion, with maps told apart by their keys.
 */
#include "engine/halvex/libraries/PhotosAppRemote.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PhotosAppAuthorizer.h"
#include "engine/halvex/libraries/PhotosRemoteEditionTask.h"
#include "platform/brisa/core/MainThread.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace halvex {

PhotosAppRemote::PhotosAppRemote(int version, const QJsonObject& editions) : version_(version), editions_(editions)
{
}

void PhotosAppRemote::performInBackground(Completion completion) const
{
    BRISA_ASSERT_MAIN_THREAD("PhotosAppRemote::performInBackground");
    const TagEditorList editors = PhotosAppAuthorizer::selectedEditors();
    if (editors.isEmpty()) {
        const QVariantMap refusal{{QStringLiteral("errorKey"), PhotosAppAuthorizer::refusalReason().key}};
        // Posted rather than called here, so that the completion does not run inside
        // performInBackground() itself.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [completion = std::move(completion), refusal] { completion(refusal); },
            Qt::QueuedConnection);
        return;
    }
    auto task = std::make_shared<PhotosRemoteEditionTask>(editors,
                                                          PhotosRemoteEditionTask::Edits::fromDescription(editions_));
    // The task keeps this handler, so a shared pointer captured in it would make the task own
    // itself and never be freed.
    const std::weak_ptr<PhotosRemoteEditionTask> weakTask = task;
    const int fileCount = int(editors.size());
    task->setCompletionHandler([weakTask, fileCount, completion = std::move(completion)] {
        const std::shared_ptr<PhotosRemoteEditionTask> task = weakTask.lock();
        QVariantList failures;
        bool cancelled = false;
        // If the task is already gone, the result still gives the file count, with no failures and
        // cancelled false.
        if (task) {
            for (const TaskMessage& message : task->messages()) {
                failures << QVariantMap{{QStringLiteral("path"), message.filePath},
                                        {QStringLiteral("reasonKey"), message.reason.key},
                                        {QStringLiteral("arguments"), message.reason.arguments}};
            }
            cancelled = task->status() == AbstractTask::Status::cancelled;
        }
        completion(QVariantMap{{QStringLiteral("fileCount"), fileCount},
                               {QStringLiteral("failures"), failures},
                               {QStringLiteral("cancelled"), cancelled}});
    });
    TaskManager::shared().add(task);
}

} // namespace halvex
