#pragma once

#include "engine/halvex/kit/AbstractTask.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace halvex {

// Runs tasks one at a time, in the order they were added, on a thread of its own (a task may
// work in parallel inside itself). A reload or a save queued after an edit therefore sees it.
//
// Signals, each with the task, emitted on the thread that changed it: a receiver that lives on the
// main thread (connect with a context object there) gets them queued there, in the order they
// were emitted, and at once, inside the call, when the change was made on the main thread.
// - taskAdded when a task is added;
// - taskRemoved when a task is done: finished, failed or cancelled (the task's own completion
//   handler runs just before it). Its result, status and messages are final by then.
// - taskProgressed when a task's progress moves (at most once per percent);
// - taskStatusChanged when a task's status changes.
//
// tasks() keeps done tasks after their taskRemoved, so that the tasks popover can show how they
// ended, until clearFinishedTasks() (only the 32 latest are kept, as they may hold whole results).
//
// shutdown(), also run when the application is about to quit and when the manager is destroyed,
// cancels the queued tasks, asks the running one to cancel and waits for it: the file in flight
// is completed, never cut off. Tasks must therefore never wait for the main thread.
class TaskManager : public QObject {
    Q_OBJECT

public:
    static TaskManager& shared();

    TaskManager();
    ~TaskManager() override;
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Queues a waiting task and returns at once. Safe from any thread. A task that is not
    // waiting, or already queued, is refused; after shutdown() a task is cancelled instead.
    void add(const std::shared_ptr<AbstractTask>& task);

    // A task is queued or running.
    bool isBusy() const;
    // An edition task is queued or running.
    bool isEditing() const;

    // Queued, running and done tasks not yet cleared, in the order they were added.
    QList<std::shared_ptr<AbstractTask>> tasks() const;
    void clearFinishedTasks();

    void cancelAll();
    void shutdown();

Q_SIGNALS:
    void taskAdded(const std::shared_ptr<halvex::AbstractTask>& task);
    void taskRemoved(const std::shared_ptr<halvex::AbstractTask>& task);
    void taskProgressed(const std::shared_ptr<halvex::AbstractTask>& task);
    void taskStatusChanged(const std::shared_ptr<halvex::AbstractTask>& task);

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace halvex
