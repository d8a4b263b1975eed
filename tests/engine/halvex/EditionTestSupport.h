#pragma once

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>

#include <atomic>
#include <memory>

namespace halvex::test {

// An editor over values held in memory ("Group:Name" to text), for a file that is never read.
inline std::shared_ptr<TagEditor> memoryEditor(const QString& fileName, const QList<std::pair<QString, QString>>& values = {})
{
    TagStorage storage(TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/nowhere/") + fileName)));
    for (const auto& [name, value] : values)
        storage.setValue(ostrak::TagName::fromRawValue(name), TagValue(value));
    return std::make_shared<TagEditor>(std::move(storage));
}

// Processes events until the shared task manager is idle and its notes have been delivered.
inline void waitForSharedTasks()
{
    QDeadlineTimer deadline(std::chrono::minutes(5));
    while (TaskManager::shared().isBusy() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
    if (TaskManager::shared().isBusy())
        qFatal("the shared task manager did not become idle");
    QCoreApplication::processEvents();
}

// Queues an edition on the shared task manager and waits until it has run.
inline std::shared_ptr<EditionTask> runEdition(EditionTask::Edition edition)
{
    auto task = std::make_shared<EditionTask>(std::move(edition));
    TaskManager::shared().add(task);
    waitForSharedTasks();
    return task;
}

// Holds the shared task manager's thread until released, so that the tasks queued meanwhile are
// all waiting when it goes on.
class GateTask : public AbstractTask {
public:
    void open() { gate_.release(); }
    // Blocks until the task holds the thread.
    void waitUntilHeld() { held_.acquire(); }

protected:
    void run() override
    {
        held_.release();
        gate_.acquire();
    }

private:
    QSemaphore gate_;
    QSemaphore held_;
};

// Collects the history flushes delivered to a receiver on the main thread while it lives.
class FlushRecorder : public QObject {
public:
    FlushRecorder()
    {
        connect(&EditionManager::shared(), &EditionManager::historyFlushed, this, [this](const HistoryEdition& edition) {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                offMainThread_ = true;
            editions_.append(edition);
        });
    }

    const QList<HistoryEdition>& editions() const { return editions_; }
    // Every flush arrived on the main thread.
    bool allWell() const { return !offMainThread_; }
    void clear() { editions_.clear(); }

private:
    QList<HistoryEdition> editions_;
    bool offMainThread_ = false;
};

} // namespace halvex::test
