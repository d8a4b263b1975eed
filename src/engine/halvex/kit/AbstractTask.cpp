/*
 * Holds the state of a unit of work that one thread runs while others watch or cancel it: status,
 * counts, messages and handlers, guarded by one mutex. begin() takes a task from waiting to
 * running, then execute() does the work and sets the final status; begin() has to succeed first,
 * since execute() does not check. Observers and handlers are called after the mutex is released,
 * so they can use the locking getters of the same task.
 */
#include "engine/halvex/kit/AbstractTask.h"

#include <QThreadPool>

#include <algorithm>
#include <exception>

namespace halvex {

namespace {

std::atomic<quint64> nextIdentifier{1};

const QString unexpectedFailureKey = QStringLiteral("TaskUnexpectedFailure");

} // namespace

AbstractTask::AbstractTask() : identifier_(nextIdentifier++) {}

AbstractTask::~AbstractTask() = default;

LocalizedText AbstractTask::title() const
{
    QMutexLocker lock(&mutex_);
    return title_;
}

LocalizedText AbstractTask::description() const
{
    QMutexLocker lock(&mutex_);
    return description_;
}

void AbstractTask::setTitle(const LocalizedText& title)
{
    QMutexLocker lock(&mutex_);
    title_ = title;
}

void AbstractTask::setDescription(const LocalizedText& description)
{
    {
        QMutexLocker lock(&mutex_);
        if (description_ == description)
            return;
        description_ = description;
    }
    // Shown with the progress: a description that counts as the work goes is seen at once.
    announce(Change::progress);
}

AbstractTask::Status AbstractTask::status() const
{
    QMutexLocker lock(&mutex_);
    return status_;
}

bool AbstractTask::isDone() const
{
    const Status current = status();
    return current == Status::finished || current == Status::cancelled;
}

double AbstractTask::progress() const
{
    QMutexLocker lock(&mutex_);
    if (totalCount_ <= 0)
        return 0.0;
    return std::min(1.0, double(completedCount_) / double(totalCount_));
}

int AbstractTask::completedCount() const
{
    QMutexLocker lock(&mutex_);
    return completedCount_;
}

int AbstractTask::totalCount() const
{
    QMutexLocker lock(&mutex_);
    return totalCount_;
}

bool AbstractTask::isIndeterminate() const
{
    QMutexLocker lock(&mutex_);
    return totalCount_ <= 0;
}

QList<TaskMessage> AbstractTask::messages() const
{
    QMutexLocker lock(&mutex_);
    return messages_;
}

void AbstractTask::addMessage(const TaskMessage& message)
{
    QMutexLocker lock(&mutex_);
    messages_.append(message);
}

void AbstractTask::setTotalCount(int total)
{
    {
        QMutexLocker lock(&mutex_);
        totalCount_ = std::max(0, total);
        // Items finished before the total was known count too: with 30 done, a total of 120 stores
        // 25, and the next progress note comes at 26.
        postedPercent_ = totalCount_ > 0 ? int(qint64(completedCount_) * 100 / totalCount_) : -1;
    }
    announce(Change::progress);
}

void AbstractTask::advanceProgress(int items)
{
    bool moved = false;
    {
        QMutexLocker lock(&mutex_);
        completedCount_ += items;
        if (totalCount_ > 0) {
            // Large batches would otherwise flood the main thread with one note per file.
            const int percent = int(std::min<qint64>(100, qint64(completedCount_) * 100 / totalCount_));
            // With 1000 items advanced one by one, the first nine leave the percentage at 0 and
            // post nothing; the tenth makes it 1 and does.
            moved = percent != postedPercent_;
            postedPercent_ = percent;
        }
    }
    if (moved)
        announce(Change::progress);
}

void AbstractTask::cancel()
{
    std::function<void(AbstractTask*)> handler;
    {
        QMutexLocker lock(&mutex_);
        if (status_ == Status::finished || status_ == Status::cancelled)
            return;
        *cancelRequested_ = true;
        // A running task only gets the flag: its work has to notice it and return, and execute()
        // then sets the cancelled status. A waiting task is cancelled here at once, so a later
        // begin() returns false.
        if (status_ != Status::waiting)
            return;
        status_ = Status::cancelled;
        handler = waitingCancelHandler_;
    }
    announce(Change::status);
    if (handler)
        handler(this);
}

bool AbstractTask::begin()
{
    {
        QMutexLocker lock(&mutex_);
        if (status_ != Status::waiting)
            return false;
        status_ = Status::running;
    }
    announce(Change::status);
    return true;
}

void AbstractTask::execute()
{
    runGuarded([this] { run(); });
    {
        QMutexLocker lock(&mutex_);
        // Decided under the lock that cancel() takes: a request before this point makes the task
        // cancelled even if its work is done, a later one changes nothing. An exception from run()
        // leaves just a message and does not affect the status.
        status_ = *cancelRequested_ ? Status::cancelled : Status::finished;
    }
    announce(Change::status);
}

void AbstractTask::setWaitingCancelHandler(std::function<void(AbstractTask*)> handler)
{
    QMutexLocker lock(&mutex_);
    waitingCancelHandler_ = std::move(handler);
}

bool AbstractTask::hasWaitingCancelHandler() const
{
    QMutexLocker lock(&mutex_);
    return bool(waitingCancelHandler_);
}

void AbstractTask::setChangeObserver(ChangeObserver observer)
{
    QMutexLocker lock(&mutex_);
    changeObserver_ = std::move(observer);
}

void AbstractTask::setCompletionHandler(std::function<void()> handler)
{
    QMutexLocker lock(&mutex_);
    completionHandler_ = std::move(handler);
}

void AbstractTask::complete()
{
    std::function<void()> handler;
    {
        QMutexLocker lock(&mutex_);
        // Taking the handler out leaves none behind, so a second complete() does not run it again.
        std::swap(handler, completionHandler_);
    }
    if (handler)
        handler();
}

void AbstractTask::runGuarded(const std::function<void()>& work)
{
    // One failing task must neither stop the task thread nor the tasks queued after it.
    try {
        work();
    } catch (const std::exception& error) {
        addMessage(TaskMessage::error({}, unexpectedFailureKey, {QString::fromLocal8Bit(error.what())}));
    } catch (...) {
        addMessage(TaskMessage::error({}, unexpectedFailureKey, {QString()}));
    }
}

int AbstractTask::forEachItem(int count, int parallelism, const std::function<void(int)>& work)
{
    std::atomic<int> next = 0;
    std::atomic<int> done = 0;
    auto worker = [&] {
        for (;;) {
            if (isCancelled())
                return;
            // The atomic increment gives each index to one worker, so no item runs twice.
            const int index = next++;
            if (index >= count)
                return;
            runGuarded([&] { work(index); });
            ++done;
            advanceProgress();
        }
    };

    // No more threads than items: parallelism 8 with 3 items gives 3. With no items the upper
    // bound is still 1, as std::clamp needs it no lower than the lower one.
    const int threads = std::clamp(parallelism, 1, std::max(1, count));
    if (threads == 1) {
        worker();
    } else {
        QThreadPool pool;
        pool.setMaxThreadCount(threads);
        for (int i = 0; i < threads; ++i)
            pool.start(worker);
        pool.waitForDone();
    }
    // Includes items whose work threw, as runGuarded() turns the exception into a message; a
    // cancellation can leave it below count.
    return done;
}

void AbstractTask::announce(Change change)
{
    ChangeObserver observer;
    {
        QMutexLocker lock(&mutex_);
        observer = changeObserver_;
    }
    if (!observer)
        return;
    // lock() gives null when no shared_ptr owns the task, as in its constructor, and nothing is
    // announced then; otherwise the pointer keeps the task alive during the call.
    if (const std::shared_ptr<AbstractTask> self = weak_from_this().lock())
        observer(self, change);
}

} // namespace halvex
