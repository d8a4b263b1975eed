/*
 * Exercises a task manager from the outside: queue order, cancellation, signals, progress,
 * failures, the list of done tasks and shutdown. Scripted tasks write what they do to a shared
 * journal, a recorder keeps the manager's signals, and a gate holds chosen items so that a test
 * can act while a task is known to be running. A typical test adds tasks, waits until an item has
 * entered the gate, acts, opens the gate, waits for the remove notes and then compares journal,
 * notes and statuses. The journal and the gate are declared before the manager because tasks use
 * them through plain pointers while they run, and locals are destroyed in reverse order.
 */
#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"

#include <QSemaphore>
#include <QtConcurrent>
#include <QtTest>

#include <stdexcept>

using halvex::AbstractTask;
using halvex::TaskManager;
using halvex::TaskMessage;
using Status = AbstractTask::Status;
using TaskPtr = std::shared_ptr<AbstractTask>;

namespace {

// What the tasks did, in the order they did it, across threads.
class Journal {
public:
    // Called from whichever thread runs an item, so entries of parallel items may come in any
    // order.
    void append(const QString& entry)
    {
        QMutexLocker lock(&mutex_);
        entries_ << entry;
    }
    QStringList entries() const
    {
        QMutexLocker lock(&mutex_);
        return entries_;
    }
    QStringList entriesOf(const QString& task) const
    {
        // Takes no lock itself: entries() does, and locking this non-recursive mutex twice in one
        // thread would deadlock. The anchor and the colon make the name match whole, so "1" picks
        // "1:0" but not "11:0". The name goes into the pattern unescaped, so it must hold no
        // regular expression characters.
        return entries().filter(QRegularExpression(QLatin1Char('^') + task + QLatin1Char(':')));
    }

private:
    mutable QMutex mutex_;
    QStringList entries_;
};

// A batch of `items` items; each item runs `onItem` (if any) and is written to the journal.
class ScriptedTask : public AbstractTask {
public:
    // The journal is not owned and must outlive the task's run.
    ScriptedTask(QString name, int items, Journal* journal, bool edition = false)
        : name_(std::move(name)), items_(items), journal_(journal), edition_(edition)
    {
        setTitle({QStringLiteral("ScriptedTaskTitle"), {name_}});
    }

    bool isEdition() const override { return edition_; }

    // Set this and the hooks before the task is added, since nothing guards them once run() reads
    // them.
    int parallelism = 1;
    std::function<void(ScriptedTask&, int)> onItem;
    std::function<void(ScriptedTask&)> onRun;

    // Lets the hooks, which are written outside the class, add messages to the task.
    void report(const TaskMessage& message) { addMessage(message); }

protected:
    void run() override
    {
        // Written before onRun, so a task whose onRun throws still leaves its start entry, and
        // nothing after it.
        journal_->append(name_ + ":start");
        if (onRun)
            onRun(*this);
        // Until this call the task has no total and counts as indeterminate.
        setTotalCount(items_);
        forEachItem(items_, parallelism, [this](int index) {
            if (onItem)
                onItem(*this, index);
            // Comes after the hook, so an entry means the item completed. An item whose hook
            // throws leaves none, while one that leaves the gate because of a cancel still does.
            journal_->append(name_ + ':' + QString::number(index));
        });
        // Reached after a cancel as well: the batch then just returns early, giving for example
        // "t:start", "t:0", "t:end" for a task of ten items.
        journal_->append(name_ + ":end");
    }

private:
    QString name_;
    int items_;
    Journal* journal_;
    bool edition_;
};

std::shared_ptr<ScriptedTask> makeTask(const QString& name, int items, Journal& journal,
                                       bool edition = false)
{
    return std::make_shared<ScriptedTask>(name, items, &journal, edition);
}

// What each of the manager's signals is recorded as.
const QString addedNote = QStringLiteral("taskAdded");
const QString removedNote = QStringLiteral("taskRemoved");
const QString progressNote = QStringLiteral("taskProgressed");
const QString statusNote = QStringLiteral("taskStatusChanged");

// Every signal of a manager, as a receiver living on the main thread gets it. A manager's signal
// is recorded with the manager as its object, a task's progress and status with the task.
class NoteRecorder : public QObject {
public:
    // The shared pointer keeps the task alive for as long as the note exists, so a test that
    // checks that tasks are freed has to clear the notes first. The object pointer serves only as
    // a key to compare.
    struct Note {
        QString name;
        const void* object;
        TaskPtr task;
        bool onMainThread;
        double progress; // of the task, when the note arrived
    };

    explicit NoteRecorder(TaskManager& manager)
    {
        // Reads thread and progress at delivery, not at emission. A queued progress note may
        // therefore show a later value than the one that triggered it.
        const auto record = [this](const QString& name, const void* object, const TaskPtr& task) {
            notes << Note{name, object, task, QThread::currentThread() == qApp->thread(), task ? task->progress() : 0.0};
        };
        // Passing this as the context makes Qt deliver in the recorder's thread. A signal emitted
        // on that thread arrives within the emitting call, while one from another thread is queued
        // until the event loop runs.
        connect(&manager, &TaskManager::taskAdded, this,
                [record, &manager](const TaskPtr& task) { record(addedNote, &manager, task); });
        connect(&manager, &TaskManager::taskRemoved, this,
                [record, &manager](const TaskPtr& task) { record(removedNote, &manager, task); });
        connect(&manager, &TaskManager::taskProgressed, this,
                [record](const TaskPtr& task) { record(progressNote, task.get(), task); });
        connect(&manager, &TaskManager::taskStatusChanged, this,
                [record](const TaskPtr& task) { record(statusNote, task.get(), task); });
    }

    // A null object matches notes about any object. The order of arrival is kept.
    QList<Note> named(const QString& name, const void* object = nullptr) const
    {
        QList<Note> result;
        for (const auto& note : notes) {
            if (note.name == name && (!object || note.object == object))
                result << note;
        }
        return result;
    }
    QList<TaskPtr> tasksOf(const QString& name, const void* object = nullptr) const
    {
        QList<TaskPtr> result;
        for (const auto& note : named(name, object))
            result << note.task;
        return result;
    }
    // Gives the position of the first matching note, or -1 if there is none, so two results can be
    // compared to tell which note came first.
    int indexOf(const QString& name, const TaskPtr& task) const
    {
        for (int i = 0; i < notes.size(); ++i) {
            if (notes[i].name == name && notes[i].task == task)
                return i;
        }
        return -1;
    }

    // Needs no lock, since the slots that fill it and the tests that read it run on the same
    // thread.
    QList<Note> notes;
};

// Holds a task inside an item until released, and lets the test know it got there. A failed
// test cancels the task when its manager goes, which lets the item go too.
struct Gate {
    // Gets one permit from each held item as it arrives, so acquire(n) returns once n items are
    // inside.
    QSemaphore entered;
    // Each permit lets one held item go. The gate can be used again, as permits are consumed.
    QSemaphore released;

    // Holds the items with an index below count and lets the others pass: with a count of 3, items
    // 0, 1 and 2 wait and item 3 runs straight through. The returned function points to this gate,
    // which must outlive the tasks that use it.
    std::function<void(ScriptedTask&, int)> holdItemsBelow(int count)
    {
        return [this, count](ScriptedTask& task, int index) {
            if (index >= count)
                return;
            entered.release();
            // Waits in slices of 10 ms instead of blocking for good, so a cancelled task leaves
            // even if no permit ever comes.
            while (!released.tryAcquire(1, 10)) {
                if (task.isCancelled())
                    return;
            }
        };
    }
};

} // namespace

class TaskManagerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        // Notes still queued from a finished test must not reach the next one.
        QCoreApplication::sendPostedEvents();
    }

    void runsTasksOneAtATimeInOrderAdded()
    {
        Journal journal;
        TaskManager manager;
        NoteRecorder recorder(manager);
        const QList<TaskPtr> tasks{makeTask("a", 2, journal), makeTask("b", 2, journal),
                                   makeTask("c", 2, journal)};
        for (const auto& task : tasks)
            manager.add(task);

        // Added on the main thread: each taskAdded reached the main-thread receiver within add().
        QCOMPARE(recorder.tasksOf(addedNote, &manager), tasks);
        // Runs the event loop while it waits, which is what delivers notes queued from other
        // threads. A plain compare would not see them.
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 3);

        // The full sequence shows that no task starts before the previous one has written its end.
        QCOMPARE(journal.entries(),
                 QStringList({"a:start", "a:0", "a:1", "a:end", "b:start", "b:0", "b:1", "b:end",
                              "c:start", "c:0", "c:1", "c:end"}));
        QCOMPARE(recorder.tasksOf(removedNote, &manager), tasks);
        for (const auto& note : recorder.notes)
            QVERIFY(note.onMainThread);
        for (const auto& task : tasks) {
            QCOMPARE(task->status(), Status::finished);
            QVERIFY(task->messages().isEmpty());
        }
        QVERIFY(!manager.isBusy());
        // A remove note tells that a task has left the queue, not the list: done tasks stay
        // listed.
        QCOMPARE(manager.tasks(), tasks);
    }

    void addsFromWorkerThreads()
    {
        Journal journal;
        TaskManager manager;
        NoteRecorder recorder(manager);
        QList<TaskPtr> tasks;
        for (int i = 0; i < 24; ++i)
            tasks << makeTask(QString::number(i), 1, journal);

        QList<QFuture<void>> adders;
        for (int thread = 0; thread < 4; ++thread) {
            adders << QtConcurrent::run([&, thread] {
                // Each adder takes every fourth task, so thread 1 adds 1, 5, 9 and so on up to 21.
                // Together they add all 24 tasks once.
                for (int i = thread; i < tasks.size(); i += 4)
                    manager.add(tasks[i]);
            });
        }
        for (auto& adder : adders)
            adder.waitForFinished();

        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), tasks.size());
        for (const auto& note : recorder.notes)
            QVERIFY(note.onMainThread);
        for (const auto& task : tasks) {
            QCOMPARE(task->status(), Status::finished);
            const int added = recorder.indexOf(addedNote, task);
            const int removed = recorder.indexOf(removedNote, task);
            // Checked on its own because a missing add note gives -1, which would pass the order
            // check below.
            QVERIFY(added >= 0);
            QVERIFY2(added < removed, "a task was reported removed before it was reported added");
        }
        // Still one at a time, whichever thread added them.
        const QStringList entries = journal.entries();
        // A task with one item writes exactly three entries, so each group of three must belong to
        // one task. Which task comes first is left open, as the adders race.
        for (int i = 0; i < entries.size(); i += 3) {
            const QString name = entries[i].section(':', 0, 0);
            QCOMPARE(entries.mid(i, 3), QStringList({name + ":start", name + ":0", name + ":end"}));
        }
    }

    void cancelsQueuedTaskAtOnce()
    {
        Journal journal;
        Gate gate;
        TaskManager manager;
        NoteRecorder recorder(manager);
        auto first = makeTask("first", 1, journal);
        first->onItem = gate.holdItemsBelow(1);
        auto second = makeTask("second", 3, journal);
        manager.add(first);
        manager.add(second);
        // Returns once the first task is inside its item, so the second is surely still waiting.
        // The main thread blocks here without an event loop, so starting a task must not depend on
        // one.
        gate.entered.acquire();

        second->cancel();
        QCOMPARE(second->status(), Status::cancelled);
        // No event loop has run since the cancel, so the note must have arrived within cancel()
        // itself.
        QCOMPARE(recorder.tasksOf(removedNote, &manager), QList<TaskPtr>{second});
        QCOMPARE(first->status(), Status::running);
        QVERIFY(manager.isBusy());

        gate.released.release();
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 2);
        QCOMPARE(first->status(), Status::finished);
        QVERIFY(journal.entriesOf("second").isEmpty());
        // A single change, straight from waiting to cancelled. A task that runs has two: to
        // running and to its end.
        QCOMPARE(recorder.named(statusNote, second.get()).size(), 1);

        // Done tasks ignore a late cancel.
        first->cancel();
        QCOMPARE(first->status(), Status::finished);
    }

    // Whoever queued a task hears of its end from the task: once, on the main thread, before the
    // manager's taskRemoved, whether it ran or was cancelled while waiting.
    void completesEachTaskBeforeItsRemoveNote()
    {
        Journal journal;
        Gate gate;
        TaskManager manager;
        NoteRecorder recorder(manager);
        auto ran = makeTask("ran", 2, journal);
        ran->onItem = gate.holdItemsBelow(1);
        auto cancelled = makeTask("cancelled", 1, journal);
        QStringList completions;
        for (const auto& task : {ran, cancelled}) {
            // The handler may hold its task: it is dropped once called.
            task->setCompletionHandler([&completions, &recorder, task] {
                // Looks at what the recorder holds at the moment of the call, which shows whether
                // the completion came before the remove note.
                const bool removed = recorder.indexOf(removedNote, task) >= 0;
                completions << QStringLiteral("%1 done:%2 main:%3 removed:%4")
                                   .arg(task->title().arguments.value(0).toString())
                                   .arg(task->isDone())
                                   .arg(QThread::currentThread() == qApp->thread())
                                   .arg(removed);
            });
        }
        manager.add(ran);
        manager.add(cancelled);
        gate.entered.acquire();
        cancelled->cancel();
        gate.released.release();
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 2);
        // Delivers whatever is still queued, so that a second call of a handler would show up in
        // the list below.
        QCoreApplication::sendPostedEvents();
        // The cancelled task comes first although it was added last: it ends within cancel(),
        // while the other is still held at the gate.
        QCOMPARE(completions, (QStringList{"cancelled done:1 main:1 removed:0", "ran done:1 main:1 removed:0"}));
        // Each handler captured its own task, a cycle that would keep the task alive if the
        // handler were kept after its call. With the local pointers, the recorder's notes and the
        // manager's list emptied, the weak pointers expire only if that cycle is gone.
        const std::weak_ptr<ScriptedTask> weakRan = ran, weakCancelled = cancelled;
        ran.reset();
        cancelled.reset();
        recorder.notes.clear();
        manager.clearFinishedTasks();
        QVERIFY(weakRan.expired());
        QVERIFY(weakCancelled.expired());
    }

    void cancelsRunningBatchBeforeItsNextItem_data()
    {
        QTest::addColumn<int>("parallelism");
        QTest::newRow("one item at a time") << 1;
        QTest::newRow("three items at a time") << 3;
    }

    void cancelsRunningBatchBeforeItsNextItem()
    {
        QFETCH(int, parallelism);
        Journal journal;
        Gate gate;
        TaskManager manager;
        NoteRecorder recorder(manager);
        auto task = makeTask("t", 10, journal);
        task->parallelism = parallelism;
        // Holds just as many items as there are workers. Later items would pass the gate freely,
        // so one started after the cancel would leave an entry and fail the comparison below.
        task->onItem = gate.holdItemsBelow(parallelism);
        auto next = makeTask("next", 1, journal);
        manager.add(task);
        manager.add(next);

        gate.entered.acquire(parallelism); // every worker holds one item
        task->cancel();
        QCOMPARE(task->status(), Status::running); // until the items in flight complete
        gate.released.release(parallelism);

        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 2);
        QCOMPARE(task->status(), Status::cancelled);
        QStringList expected{"t:start"};
        for (int i = 0; i < parallelism; ++i)
            expected << "t:" + QString::number(i);
        expected << "t:end";
        QStringList done = journal.entriesOf("t");
        // Parallel items finish in any order, so the entries between start and end are sorted:
        // "t:2", "t:0", "t:1" becomes "t:0", "t:1", "t:2".
        std::sort(done.begin() + 1, done.end() - 1);
        QCOMPARE(done, expected);
        // Items in flight at the time of the cancel still count as completed.
        QCOMPARE(task->completedCount(), parallelism);
        QCOMPARE(next->status(), Status::finished);
        // One change to running and one to cancelled. The cancel request itself is not reported as
        // a change.
        QCOMPARE(recorder.named(statusNote, task.get()).size(), 2);
    }

    void postsProgressOnTheMainThread_data()
    {
        QTest::addColumn<int>("items");
        QTest::newRow("few items") << 4;
        QTest::newRow("many items") << 5000;
    }

    void postsProgressOnTheMainThread()
    {
        QFETCH(int, items);
        Journal journal;
        TaskManager manager;
        NoteRecorder recorder(manager);
        auto task = makeTask("p", items, journal);
        QCOMPARE(task->progress(), 0.0);
        QVERIFY(task->isIndeterminate());
        manager.add(task);
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 1);

        const auto progressNotes = recorder.named(progressNote, task.get());
        QVERIFY(progressNotes.size() >= 2);
        // With 5000 items, one note for each item would go far beyond this limit, so the notes
        // have to be thinned out.
        QVERIFY2(progressNotes.size() <= 102, "progress notes must not grow with the number of items");
        QList<double> seen;
        for (const auto& note : progressNotes) {
            QVERIFY(note.onMainThread);
            QCOMPARE(note.task, task);
            seen << note.progress;
        }
        // Equal neighbours are allowed, since several queued notes may read the same progress when
        // they are delivered.
        QVERIFY(std::is_sorted(seen.begin(), seen.end()));
        QCOMPARE(seen.last(), 1.0);
        QCOMPARE(task->completedCount(), items);
        QCOMPARE(task->totalCount(), items);
        QVERIFY(!task->isIndeterminate());
        QCOMPARE(recorder.named(statusNote, task.get()).size(), 2);
    }

    void tellsWhetherBusyAndEditing()
    {
        Journal journal;
        Gate gate;
        TaskManager manager;
        NoteRecorder recorder(manager);
        QVERIFY(!manager.isBusy());
        QVERIFY(!manager.isEditing());

        auto save = makeTask("save", 1, journal);
        save->onItem = gate.holdItemsBelow(1);
        // The only edition task queued so far, so isEditing() depends on it alone while the plain
        // task runs.
        auto queuedEdit = makeTask("edit1", 1, journal, true);
        manager.add(save);
        manager.add(queuedEdit);
        gate.entered.acquire();
        QVERIFY(manager.isBusy());
        QVERIFY(manager.isEditing()); // queued

        queuedEdit->cancel();
        QVERIFY(manager.isBusy());
        QVERIFY(!manager.isEditing());

        auto runningEdit = makeTask("edit2", 1, journal, true);
        runningEdit->onItem = gate.holdItemsBelow(1);
        manager.add(runningEdit);
        // The one permit goes to the held save task, the only one at the gate. The next arrival at
        // the gate can then only be the second edit, which stays held because no permit is left.
        gate.released.release();
        gate.entered.acquire();
        QCOMPARE(runningEdit->status(), Status::running);
        QVERIFY(manager.isEditing()); // running

        gate.released.release();
        // Three notes, as the edit cancelled while queued is reported removed too.
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 3);
        QVERIFY(!manager.isBusy());
        QVERIFY(!manager.isEditing());
    }

    void collectsMessagesAndSurvivesFailures()
    {
        Journal journal;
        TaskManager manager;
        NoteRecorder recorder(manager);
        auto reporting = makeTask("report", 3, journal);
        // Items run one at a time here, so the order of the messages is fixed. The exception from
        // item 1 becomes a message, and item 2 still runs.
        reporting->onItem = [](ScriptedTask& task, int index) {
            if (index == 0)
                task.report(TaskMessage::warning("/media/a.mov", "WarningKey", {"minor"}));
            if (index == 1)
                throw std::runtime_error("item failed");
            if (index == 2)
                task.report(TaskMessage::error("/media/c.mov", "ErrorKey", {"broken"}));
        };
        auto throwing = makeTask("throw", 2, journal);
        // Thrown outside any item, so it leaves run() before the batch begins. The task still ends
        // as finished, with the failure kept as a message, and the queue moves on.
        throwing->onRun = [](ScriptedTask&) { throw std::runtime_error("run failed"); };
        auto after = makeTask("after", 1, journal);
        manager.add(reporting);
        manager.add(throwing);
        manager.add(after);
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 3);

        QCOMPARE(reporting->status(), Status::finished);
        QCOMPARE(reporting->messages(),
                 QList<TaskMessage>({TaskMessage::warning("/media/a.mov", "WarningKey", {"minor"}),
                                     TaskMessage::error({}, "TaskUnexpectedFailure", {"item failed"}),
                                     TaskMessage::error("/media/c.mov", "ErrorKey", {"broken"})}));
        // Item 1 has no entry because its exception skipped the journal line.
        QCOMPARE(journal.entriesOf("report"), QStringList({"report:start", "report:0", "report:2", "report:end"}));

        QCOMPARE(throwing->status(), Status::finished);
        QCOMPARE(throwing->messages(),
                 QList<TaskMessage>({TaskMessage::error({}, "TaskUnexpectedFailure", {"run failed"})}));
        QCOMPARE(after->status(), Status::finished);
        QVERIFY(after->messages().isEmpty());
    }

    void keepsDoneTasksListedUntilCleared()
    {
        Journal journal;
        Gate gate;
        TaskManager manager;
        NoteRecorder recorder(manager);
        QList<TaskPtr> quick;
        for (int i = 0; i < 40; ++i) {
            quick << makeTask(QString::number(i), 1, journal);
            manager.add(quick.last());
        }
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 40);
        // Of 40 done tasks the oldest eight, 0 to 7, have been dropped, which leaves 8 to 39.
        QCOMPARE(manager.tasks(), quick.mid(8)); // the latest 32 done tasks

        auto running = makeTask("running", 1, journal);
        running->onItem = gate.holdItemsBelow(1);
        auto queued = makeTask("queued", 1, journal);
        manager.add(running);
        manager.add(queued);
        gate.entered.acquire();
        manager.clearFinishedTasks();
        // Clearing drops done tasks only. The held task and the waiting one stay, in the order
        // they were added.
        QCOMPARE(manager.tasks(), QList<TaskPtr>({running, queued}));

        gate.released.release();
        // The recorder still holds the 40 earlier notes, so two more make 42.
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 42);
        QCOMPARE(manager.tasks(), QList<TaskPtr>({running, queued}));
        manager.clearFinishedTasks();
        QVERIFY(manager.tasks().isEmpty());
    }

    void cancelsAllAndGoesOn()
    {
        Journal journal;
        Gate gate;
        TaskManager manager;
        NoteRecorder recorder(manager);
        auto running = makeTask("running", 3, journal);
        running->onItem = gate.holdItemsBelow(1);
        auto queued = makeTask("queued", 1, journal);
        manager.add(running);
        manager.add(queued);
        gate.entered.acquire();

        manager.cancelAll();
        QCOMPARE(queued->status(), Status::cancelled);
        // The held item may already have left through its own cancel check. Either way it writes
        // its entry, and items 1 and 2 never start.
        gate.released.release();
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 2);
        QCOMPARE(running->status(), Status::cancelled);
        QCOMPARE(journal.entriesOf("running"), QStringList({"running:start", "running:0", "running:end"}));

        // Unlike shutdown(), cancelAll() leaves the manager open: a task added afterwards runs as
        // usual.
        auto later = makeTask("later", 1, journal);
        manager.add(later);
        QTRY_COMPARE(later->status(), Status::finished);
    }

    void shutdownWaitsForTheRunningTask()
    {
        Journal journal;
        QSemaphore entered;
        TaskManager manager;
        NoteRecorder recorder(manager);
        auto running = makeTask("running", 3, journal);
        // An item that lasts until the task is cancelled: shutdown must let it complete.
        running->onItem = [&](ScriptedTask& task, int) {
            entered.release();
            while (!task.isCancelled())
                QThread::msleep(1);
        };
        auto queued = makeTask("queued", 1, journal);
        manager.add(running);
        manager.add(queued);
        entered.acquire();

        // Blocks until the running item has seen the cancel and the task has ended, which is why
        // the checks after it are plain compares without waiting.
        manager.shutdown();
        QCOMPARE(running->status(), Status::cancelled);
        QCOMPARE(journal.entriesOf("running"), QStringList({"running:start", "running:0", "running:end"}));
        QCOMPARE(queued->status(), Status::cancelled);
        QVERIFY(journal.entriesOf("queued").isEmpty());
        QVERIFY(!manager.isBusy());

        // After a shutdown, add() cancels the task at once and does not list it.
        auto late = makeTask("late", 1, journal);
        manager.add(late);
        QCOMPARE(late->status(), Status::cancelled);
        QVERIFY(!manager.tasks().contains(late));
        // Notes sent from another thread during the shutdown wait for the event loop, which this
        // compare runs.
        QTRY_COMPARE(recorder.named(removedNote, &manager).size(), 2);
    }
};

// Creates a QCoreApplication without a GUI, which gives the tests qApp and an event loop. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TaskManagerTest)
#include "TaskManagerTest.moc"
