/*
 * Runs tasks one at a time, in the order they were added, on a single worker thread started by the
 * first add(). A task enters both the queue and the list shown to callers; the worker takes it,
 * runs it without the mutex, then has its completion and taskRemoved delivered on the main thread.
 * A task cancelled while it waits leaves the queue through its cancel handler and is reported the
 * same way. One mutex guards the queue, the running task and the list, and tasks are cancelled
 * only with it released. Once shutdown() has begun, added tasks are cancelled instead of queued.
 */
#include "engine/halvex/kit/TaskManager.h"

#include "engine/halvex/kit/KitDebugger.h"
#include "platform/brisa/core/MainThread.h"

#include <QCoreApplication>
#include <QMutex>
#include <QWaitCondition>

#include <thread>

#include <pthread.h>

namespace halvex {

namespace {

// How many done tasks stay in the list after trimDoneTasks(); waiting and running ones are not
// counted.
constexpr int kKeptDoneTasks = 32;

const char* statusName(AbstractTask::Status status)
{
    switch (status) {
    case AbstractTask::Status::waiting: return "waiting";
    case AbstractTask::Status::running: return "running";
    case AbstractTask::Status::finished: return "finished";
    case AbstractTask::Status::cancelled: return "cancelled";
    }
    return "";
}

} // namespace

// Lock order: the manager's mutex, then a task's. Signals emitted from another thread than the
// main one are emitted while the mutex is held, so that a task's taskAdded is always queued
// before its taskRemoved; on the main thread they reach their receivers at once, after
// unlocking, so that receivers may call back into the manager.
struct TaskManager::State : std::enable_shared_from_this<State> {
    explicit State(TaskManager* owner) : owner(owner) {}

    TaskManager* owner;
    mutable QMutex mutex;
    QWaitCondition wake;
    QList<std::shared_ptr<AbstractTask>> queue;
    // Set from the moment the worker takes a task until it is ready to report it, even if the task
    // already calls itself done.
    std::shared_ptr<AbstractTask> running;
    // What tasks() returns: waiting, running and recently done tasks, in the order they were
    // added.
    QList<std::shared_ptr<AbstractTask>> listed;
    // Stays true once set, so a manager that was shut down does not start again.
    bool stopping = false;
    std::thread worker;
    QMetaObject::Connection quitConnection;

    // With the mutex held: emits now off the main thread, else after unlocking.
    void emitAddedAndUnlock(const std::shared_ptr<AbstractTask>& task, QMutexLocker<QMutex>& lock) const
    {
        if (brisa::isMainThread()) {
            lock.unlock();
            Q_EMIT owner->taskAdded(task);
        } else {
            Q_EMIT owner->taskAdded(task);
            lock.unlock();
        }
    }

    // With the mutex held: the task's completion, then its taskRemoved, on the main thread and
    // in that order (both are queued there, in order, when emitted from another thread).
    void finishAndUnlock(const std::shared_ptr<AbstractTask>& task, QMutexLocker<QMutex>& lock) const
    {
        if (brisa::isMainThread()) {
            lock.unlock();
            task->complete();
            Q_EMIT owner->taskRemoved(task);
            return;
        }
        // The lambda holds its own reference, so the task lives until the main thread gets to it,
        // even if the list has dropped it meanwhile.
        if (auto* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [task] { task->complete(); }, Qt::QueuedConnection);
        Q_EMIT owner->taskRemoved(task);
        lock.unlock();
    }

    void announce(const std::shared_ptr<AbstractTask>& task, AbstractTask::Change change) const
    {
        if (change == AbstractTask::Change::progress)
            Q_EMIT owner->taskProgressed(task);
        else
            Q_EMIT owner->taskStatusChanged(task);
    }

    void add(const std::shared_ptr<AbstractTask>& task)
    {
        QMutexLocker lock(&mutex);
        if (stopping) {
            lock.unlock();
            task->cancel();
            return;
        }
        // The cancel handler set below also marks a task as added, which catches a second add()
        // while the first is still waiting.
        if (task->status() != AbstractTask::Status::waiting || task->hasWaitingCancelHandler()) {
            qWarning("TaskManager: task %llu was added twice or after it ran", task->identifier());
            return;
        }
        // The handlers hold the State weakly: the State owns its tasks, and a strong reference
        // back would keep both alive for good.
        task->setWaitingCancelHandler([weak = weak_from_this()](AbstractTask* cancelled) {
            if (auto state = weak.lock())
                state->removeQueued(cancelled);
        });
        task->setChangeObserver([weak = weak_from_this()](const std::shared_ptr<AbstractTask>& changed,
                                                          AbstractTask::Change change) {
            if (auto state = weak.lock())
                state->announce(changed, change);
        });
        queue.append(task);
        listed.append(task);
        startWorkerIfNeeded();
        wake.wakeOne();
        emitAddedAndUnlock(task, lock);
    }

    void startWorkerIfNeeded()
    {
        // Called with the mutex held, so two threads adding at once cannot both start a worker.
        // The new thread blocks on that mutex until add() releases it, and by then the task is
        // queued.
        if (worker.joinable())
            return;
        worker = std::thread([this] {
            // Named, so that what a task asks of a disk can be told from the rest.
            pthread_setname_np(pthread_self(), "tasks");
            work();
        });
        if (auto* app = QCoreApplication::instance()) {
            quitConnection = QObject::connect(app, &QCoreApplication::aboutToQuit, app,
                                              [weak = weak_from_this()] {
                                                  if (auto state = weak.lock())
                                                      state->shutdown();
                                              });
        }
    }

    void removeQueued(AbstractTask* task)
    {
        QMutexLocker lock(&mutex);
        const auto it = std::find_if(queue.begin(), queue.end(),
                                     [task](const auto& queued) { return queued.get() == task; });
        if (it == queue.end())
            return; // the worker took it first and reports it
        // Copied before erase(), which may drop the last other reference while the task still has
        // to be reported.
        const auto removed = *it;
        queue.erase(it);
        trimDoneTasks();
        finishAndUnlock(removed, lock);
    }

    void work()
    {
        for (;;) {
            std::shared_ptr<AbstractTask> task;
            {
                QMutexLocker lock(&mutex);
                // Checked in a loop, since a wait can end without cause. When stopping, the worker
                // leaves only once the queue is empty, so tasks still queued are taken and
                // reported too.
                while (queue.isEmpty() && !stopping)
                    wake.wait(&mutex);
                if (queue.isEmpty())
                    return;
                task = queue.takeFirst();
                // Set under the same lock as takeFirst(), so isBusy() cannot see a moment when the
                // task is in neither place.
                running = task;
            }
            // A task that refuses to begin is neither run nor logged, but is still finished below.
            if (task->begin()) {
                log(task, "started");
                task->execute();
                log(task, statusName(task->status()));
            }
            QMutexLocker lock(&mutex);
            // Cleared before trimming, so that the task that just ended counts among the done
            // ones.
            running.reset();
            trimDoneTasks();
            finishAndUnlock(task, lock);
        }
    }

    void log(const std::shared_ptr<AbstractTask>& task, const char* what) const
    {
        auto& debugger = KitDebugger::shared();
        if (!debugger.isEnabled())
            return;
        QString text = QStringLiteral("Task %1 (%2) %3")
                           .arg(task->identifier())
                           .arg(task->title().key, QLatin1String(what));
        for (const auto& message : task->messages()) {
            QStringList arguments;
            for (const auto& argument : message.reason.arguments)
                arguments << argument.toString();
            const bool error = message.severity == TaskMessage::Severity::error;
            // The four values go into one arg() call, which fills them all at once; a file path
            // containing "%3" is then left as it is.
            text += QStringLiteral("\n  %1 %2: %3 (%4)")
                        .arg(error ? QLatin1String("error") : QLatin1String("warning"), message.filePath,
                             message.reason.key, arguments.join(QLatin1String(", ")));
        }
        debugger.log(text);
    }

    bool isDoneAndIdle(const std::shared_ptr<AbstractTask>& task) const
    {
        return task != running && task->isDone();
    }

    void trimDoneTasks()
    {
        // With 35 done tasks, the three nearest the front of the list are erased and 32 stay;
        // tasks that still wait or run are stepped over.
        qsizetype done = std::count_if(listed.cbegin(), listed.cend(),
                                       [this](const auto& task) { return isDoneAndIdle(task); });
        for (auto it = listed.begin(); it != listed.end() && done > kKeptDoneTasks;) {
            if (isDoneAndIdle(*it)) {
                it = listed.erase(it);
                --done;
            } else {
                ++it;
            }
        }
    }

    void shutdown()
    {
        // Cancelled from a copy and without the mutex, because cancelling a waiting task comes
        // back through removeQueued(), which locks the mutex and changes the queue.
        QList<std::shared_ptr<AbstractTask>> toCancel;
        {
            QMutexLocker lock(&mutex);
            stopping = true;
            toCancel = queue;
            if (running)
                toCancel.append(running);
            wake.wakeAll();
        }
        for (const auto& task : toCancel)
            task->cancel();
        // False when no worker was started or it was already joined, so the call made on quitting
        // and the one in the destructor can follow each other. A thread cannot join itself, hence
        // the second test. join() waits for the running task to return.
        if (worker.joinable() && worker.get_id() != std::this_thread::get_id())
            worker.join();
    }
};

TaskManager& TaskManager::shared()
{
    // Made first, so that it outlives the manager, whose thread logs to it until joined.
    KitDebugger::shared();
    static TaskManager manager;
    return manager;
}

TaskManager::TaskManager() : state_(std::make_shared<State>(this)) {}

TaskManager::~TaskManager()
{
    state_->shutdown();
    QObject::disconnect(state_->quitConnection);
}

void TaskManager::add(const std::shared_ptr<AbstractTask>& task)
{
    if (task)
        state_->add(task);
}

bool TaskManager::isBusy() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->running || !state_->queue.isEmpty();
}

bool TaskManager::isEditing() const
{
    QMutexLocker lock(&state_->mutex);
    if (state_->running && state_->running->isEdition())
        return true;
    // A queued task that is already cancelled but not yet removed does not count as an edition to
    // come.
    return std::any_of(state_->queue.cbegin(), state_->queue.cend(), [](const auto& task) {
        return task->isEdition() && task->status() == AbstractTask::Status::waiting;
    });
}

QList<std::shared_ptr<AbstractTask>> TaskManager::tasks() const
{
    QMutexLocker lock(&state_->mutex);
    return state_->listed;
}

void TaskManager::clearFinishedTasks()
{
    QMutexLocker lock(&state_->mutex);
    state_->listed.removeIf([this](const auto& task) { return state_->isDoneAndIdle(task); });
}

void TaskManager::cancelAll()
{
    QList<std::shared_ptr<AbstractTask>> toCancel;
    {
        QMutexLocker lock(&state_->mutex);
        // Waiting tasks come before the running one, so that ending the latter does not let the
        // worker start a task about to be cancelled.
        toCancel = state_->queue;
        if (state_->running)
            toCancel.append(state_->running);
    }
    for (const auto& task : toCancel)
        task->cancel();
}

void TaskManager::shutdown()
{
    state_->shutdown();
}

} // namespace halvex
