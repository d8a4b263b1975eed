#pragma once

#include "engine/halvex/kit/LocalizedText.h"
#include "engine/halvex/kit/TaskMessage.h"

#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace halvex {

// A unit of file work run by the TaskManager on its thread. Held by std::shared_ptr; every
// member is safe to call from any thread.
//
// Subclasses take their settings in the constructor and do the work in run(). A batch goes
// through forEachItem(), which stops before the next item once the task is cancelled (the item
// in flight completes) and advances the progress. Problems are reported with addMessage().
//
// The manager that runs the task announces its progress (at most once per percent) and its
// status changes (TaskManager::taskProgressed and taskStatusChanged).
class AbstractTask : public std::enable_shared_from_this<AbstractTask> {
public:
    enum class Status { waiting = 0, running = 1, finished = 2, cancelled = 3 };

    AbstractTask();
    virtual ~AbstractTask();
    AbstractTask(const AbstractTask&) = delete;
    AbstractTask& operator=(const AbstractTask&) = delete;

    // Unique within the run, increasing in creation order.
    quint64 identifier() const { return identifier_; }

    LocalizedText title() const;
    LocalizedText description() const;

    Status status() const;
    // Finished or cancelled: the task will not change any more.
    bool isDone() const;

    // Completed items over total items; 0 while the total is unknown (indeterminate).
    double progress() const;
    int completedCount() const;
    int totalCount() const;
    bool isIndeterminate() const;

    // Errors and warnings in the order reported; empty when all went well.
    QList<TaskMessage> messages() const;

    // A waiting task is cancelled at once and never runs. A running task stops before its next
    // item; its status becomes cancelled when run() returns. Nothing once the task is done.
    void cancel();
    bool isCancelled() const { return *cancelRequested_; }
    // The flag cancel() sets, shared with work the task gives up on: a thread left to end on its
    // own may outlive the task, and still stops at its next step once the task is cancelled.
    std::shared_ptr<const std::atomic<bool>> cancelFlag() const { return cancelRequested_; }

    // Edits tag editors in memory: saving waits until no edition is queued or running.
    virtual bool isEdition() const { return false; }

    // Called once, on the main thread, when the task manager is done with the task (finished,
    // failed or cancelled), just before its taskRemoved signal: the result reaches whoever
    // queued the task without watching the manager. Set it before adding the task; the handler is dropped
    // once called, so it may hold the task.
    void setCompletionHandler(std::function<void()> handler);

protected:
    // Runs on the task manager's thread. An exception that escapes is reported as a message.
    virtual void run() = 0;

    void setTitle(const LocalizedText& title);
    void setDescription(const LocalizedText& description);

    void setTotalCount(int total);
    void advanceProgress(int items = 1);

    void addMessage(const TaskMessage& message);

    // Calls work(i) for i in [0, count), at most `parallelism` calls at a time (in index order
    // when 1), starting none once the task is cancelled. Advances the progress by one per item
    // and reports an exception from an item as a message. Returns the number of items done.
    int forEachItem(int count, int parallelism, const std::function<void(int index)>& work);

private:
    friend class TaskManager;

    enum class Change { progress, status };
    using ChangeObserver = std::function<void(const std::shared_ptr<AbstractTask>& task, Change change)>;

    // Waiting to running; false when the task was cancelled first.
    bool begin();
    // Runs the work, then settles the final status.
    void execute();
    void setWaitingCancelHandler(std::function<void(AbstractTask*)> handler);
    bool hasWaitingCancelHandler() const;
    // Told of each progress and status change from then on, on the thread that made it.
    void setChangeObserver(ChangeObserver observer);
    // Runs and drops the completion handler; main thread.
    void complete();

    void runGuarded(const std::function<void()>& work);
    void announce(Change change);

    const quint64 identifier_;
    mutable QMutex mutex_;
    LocalizedText title_;
    LocalizedText description_;
    Status status_ = Status::waiting;
    const std::shared_ptr<std::atomic<bool>> cancelRequested_ = std::make_shared<std::atomic<bool>>(false);
    int completedCount_ = 0;
    int totalCount_ = 0;
    int postedPercent_ = -1;
    QList<TaskMessage> messages_;
    std::function<void(AbstractTask*)> waitingCancelHandler_;
    ChangeObserver changeObserver_;
    std::function<void()> completionHandler_;
};

} // namespace halvex

Q_DECLARE_METATYPE(std::shared_ptr<halvex::AbstractTask>)
