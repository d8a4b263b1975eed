/*
 * Runs editions through the shared task manager on editors held in memory, then checks what they
 * leave behind: the editors' values, the task's counts and messages, and the history flushed to a
 * recorder. A test queues its task, waits until the manager is idle and only then compares. The
 * wait also processes the main thread's events, which delivers the flushes. A recorder has to
 * exist before the edition it is to see, and each test that queues work leaves the shared manager
 * idle for the next.
 */
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"

#include "EditionTestSupport.h"

#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSet>
#include <QTest>

#include <atomic>
#include <memory>
#include <stdexcept>

using namespace halvex;
using ostrak::TagName;
using EditorPtr = std::shared_ptr<TagEditor>;

namespace {

const TagName title(QStringLiteral("XMP-dc"), QStringLiteral("Title"));

// Distinct tags a JPEG can hold, as many as wanted: a language-alternative text in a three-letter
// language ("Title-aab").
TagName languageTag(const QString& name, int i)
{
    QString language;
    // Writes i in base 26, last digit first, so each letter goes in front: 27 gives b, b, a and
    // reads "abb". Three letters tell 17576 numbers apart; larger ones would repeat a name.
    for (int digit = 0; digit < 3; ++digit, i /= 26)
        language.prepend(QChar(u'a' + i % 26));
    return TagName(QStringLiteral("XMP-dc"), name + QLatin1Char('-') + language);
}

// The file names differ and every title starts as "old", so a test can tell editors apart and an
// edit from the value the storage came with.
QList<EditorPtr> memoryEditors(int count)
{
    QList<EditorPtr> editors;
    for (int i = 0; i < count; ++i)
        editors.append(test::memoryEditor(QStringLiteral("file%1.jpg").arg(i), {{QStringLiteral("XMP-dc:Title"), QStringLiteral("old")}}));
    return editors;
}

} // namespace

class EditionTaskTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The form of the task decides how often its closure runs, and nothing else.
    void closureRule()
    {
        const QList<EditorPtr> editors = memoryEditors(3);
        test::FlushRecorder flushes;

        std::atomic<int> runs = 0;
        std::atomic<bool> onMainThread = false;
        // The closure runs on another thread and refers to this function's locals, hence the
        // atomics and the need to wait for the task before they go out of scope.
        auto once = std::make_shared<EditionTask>([&, list = TagEditorList(editors)] {
            ++runs;
            onMainThread = QThread::currentThread() == QCoreApplication::instance()->thread();
            list.setValue(QStringLiteral("new"), title);
        });
        QVERIFY(once->isEdition());
        QVERIFY(!once->label());
        TaskManager::shared().add(once);
        test::waitForSharedTasks();
        QCOMPARE(runs.load(), 1);
        QVERIFY(!onMainThread);
        for (const EditorPtr& editor : editors)
            QCOMPARE(editor->currentValue(title), QStringLiteral("new"));

        // Per editor: once each, in order, an editor listed twice once.
        QList<const TagEditor*> seen;
        // The order differs from that of `editors` and editors[2] comes twice: 2, 0, 2, 1 has to
        // be seen as 2, 0, 1.
        auto perEditor = std::make_shared<EditionTask>(QList<EditorPtr>{editors[2], editors[0], editors[2], editors[1]},
                                                       [&](const EditorPtr& editor) {
                                                           // Appending without a lock needs the calls to come
                                                           // one after another, and `seen` to be read only once
                                                           // the task is done.
                                                           seen.append(editor.get());
                                                           editor->setValue(QStringLiteral("each"), title);
                                                       });
        TaskManager::shared().add(perEditor);
        test::waitForSharedTasks();
        QCOMPARE(seen, (QList<const TagEditor*>{editors[2].get(), editors[0].get(), editors[1].get()}));
        // Counts go by distinct editors: four were listed, three are counted.
        QCOMPARE(perEditor->completedCount(), 3);
        QCOMPARE(perEditor->totalCount(), 3);

        // Each task is one edition.
        QCOMPARE(flushes.editions().size(), 2);
        QVERIFY(flushes.allWell());
        // Both forms give the same history: one entry for each of the three editors, naming the
        // title alone.
        for (const HistoryEdition& edition : flushes.editions()) {
            QCOMPARE(edition.entries().size(), 3);
            QCOMPARE(edition.tagNames(editors), QList<TagName>{title});
        }
    }

    void labelIsTheDescription()
    {
        // The task is never queued, so label and description must come from construction alone.
        const EditionTask task([] {}, QStringLiteral("Renaming"));
        QCOMPARE(task.label(), QStringLiteral("Renaming"));
        QCOMPARE(task.description().arguments, QVariantList{QStringLiteral("Renaming")});
        QVERIFY(!task.title().isEmpty());
    }

    // editConcurrently runs the block once for each distinct editor, as one edition.
    void editConcurrentlyTouchesEachEditorOnce()
    {
        QList<EditorPtr> editors = memoryEditors(24);
        // The list now has 25 entries for 24 editors; a block run for each entry would count the
        // first editor twice.
        editors.append(editors.first());
        test::FlushRecorder flushes;

        QMutex mutex;
        QHash<const TagEditor*, int> calls;
        test::runEdition([&, list = TagEditorList(editors)] {
            list.editConcurrently([&](const EditorPtr& editor) {
                {
                    // Blocks may run on several threads at once and QHash does not allow that by
                    // itself. The lock ends before setValue, so the edits themselves can still
                    // overlap.
                    QMutexLocker lock(&mutex);
                    ++calls[editor.get()];
                }
                // Each editor gets its own file name as value, so a value that landed on the wrong
                // editor would show.
                editor->setValue(editor->fileName(), title);
            });
        });

        QCOMPARE(calls.size(), 24);
        for (auto it = calls.begin(); it != calls.end(); ++it)
            QCOMPARE(it.value(), 1);
        for (const EditorPtr& editor : editors)
            QCOMPARE(editor->currentValue(title), editor->fileName());
        QCOMPARE(flushes.editions().size(), 1);
        QCOMPARE(flushes.editions().first().entries().size(), 24);
    }

    // A failing block stops neither the other blocks nor the history of what they did.
    void failingBlock()
    {
        const QList<EditorPtr> editors = memoryEditors(6);
        test::FlushRecorder flushes;
        // The raw pointer serves only to recognise the editor; `editors` keeps it alive.
        const auto task = test::runEdition([list = TagEditorList(editors), failing = editors[3].get()] {
            list.editConcurrently([failing](const EditorPtr& editor) {
                if (editor.get() == failing)
                    throw std::runtime_error("no value for this file");
                editor->setValue(QStringLiteral("done"), title);
            });
        });
        QCOMPARE(task->messages().size(), 1);
        QCOMPARE(task->messages().first().reason.arguments, QVariantList{QStringLiteral("no value for this file")});
        // An exception from a block becomes a message carrying its text, while the task as a whole
        // still counts as finished.
        QCOMPARE(task->status(), AbstractTask::Status::finished);
        for (int i = 0; i < editors.size(); ++i)
            QCOMPARE(editors[i]->isEdited(title), i != 3);
        QCOMPARE(flushes.editions().size(), 1);
        // Five entries for six editors: the one whose block threw has no edit to record.
        QCOMPARE(flushes.editions().first().entries().size(), 5);
    }

    // The main thread edits an editor directly while a task edits it: every edit lands, and each
    // edition reports its own edits only.
    void directEditDuringTask()
    {
        const EditorPtr editor = test::memoryEditor(QStringLiteral("shared.jpg"));
        constexpr int count = 3000;
        test::FlushRecorder flushes;

        QSemaphore started;
        auto task = std::make_shared<EditionTask>([&, editor] {
            started.release();
            for (int i = 0; i < count; ++i)
                editor->setValue(QString::number(i), languageTag(QStringLiteral("Title"), i));
        });
        TaskManager::shared().add(task);
        // Waits until the closure has begun. Otherwise the direct edit could be over before the
        // task starts, and the two would never overlap.
        started.acquire();
        TagEditorList::Values values;
        for (int i = 0; i < count; ++i)
            values.insert(languageTag(QStringLiteral("Description"), i), QString::number(i));
        // One call with all the values, made outside any task, is an edition of its own beside the
        // task's 3000 separate writes.
        TagEditorList{editor}.setValues(values);
        test::waitForSharedTasks();

        // The two sides write different names, so neither replaces the other's values and 6000
        // edits remain.
        QCOMPARE(editor->edits().size(), 2 * count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(editor->currentValue(languageTag(QStringLiteral("Title"), i)), QString::number(i));
            QCOMPARE(editor->currentValue(languageTag(QStringLiteral("Description"), i)), QString::number(i));
        }
        QCOMPARE(flushes.editions().size(), 2);
        for (const HistoryEdition& edition : flushes.editions()) {
            const QList<TagName> names = edition.tagNames({editor});
            QCOMPARE(names.size(), count);
            // "Title-aab" gives "Title". Taking the stem from the first name leaves open which
            // edition is flushed first, while a single foreign name in either would fail.
            const QString stem = names.first().name().section(QLatin1Char('-'), 0, 0);
            QVERIFY(std::all_of(names.begin(), names.end(), [&](const TagName& name) { return name.name().startsWith(stem + QLatin1Char('-')); }));
        }
    }

    // Saving refuses while an edition waits; the edition counts until it has run.
    void queuedEditionIsEditing()
    {
        auto gate = std::make_shared<test::GateTask>();
        TaskManager::shared().add(gate);
        // From here the gate occupies the manager's thread, so the edition added below can only
        // wait.
        gate->waitUntilHeld();
        // A failing check returns from the test early; without this the gate would stay shut and
        // block the manager for later tests. Opening it a second time on the normal path only
        // leaves a spare permit in its semaphore.
        const auto release = qScopeGuard([gate] { gate->open(); });
        // The gate task is running but is no edition, so being busy does not count as editing.
        QVERIFY(!TaskManager::shared().isEditing());
        TaskManager::shared().add(std::make_shared<EditionTask>([] {}));
        QVERIFY(TaskManager::shared().isEditing());
        gate->open();
        test::waitForSharedTasks();
        QVERIFY(!TaskManager::shared().isEditing());
    }
};

// Creates a QCoreApplication without a GUI, which the event processing and the main thread checks
// rely on.
QTEST_GUILESS_MAIN(EditionTaskTest)
#include "EditionTaskTest.moc"
