/*
 * Checks that a paste gets what the pasteboard holds when the paste runs, that pasting with
 * nothing copied does nothing, and that reads stay whole while other threads write. The first test
 * queues copy and paste closures on a task manager and holds them behind a semaphore, the second
 * works on one thread, and the last runs readers and writers in a thread pool. The tests build
 * their own pasteboards, so no copy carries over from one to the next.
 */
#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "engine/halvex/tags/TagValueMarker.h"

#include <QSemaphore>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>

using namespace halvex;
using ostrak::TagName;
using CopiedTags = TagPasteboard::CopiedTags;

namespace {

const TagName make(QStringLiteral("IFD0"), QStringLiteral("Make"));
const TagName title(QStringLiteral("XMP-dc"), QStringLiteral("Title"));
const TagName artist(QStringLiteral("IFD0"), QStringLiteral("Artist"));

// An edition task that runs a closure, as the copy and paste actions queue them.
class ClosureTask : public AbstractTask {
public:
    // The closures used here capture locals by reference, so those locals must outlive the task.
    explicit ClosureTask(std::function<void()> work) : work_(std::move(work)) {}
    bool isEdition() const override { return true; }

protected:
    void run() override { work_(); }

private:
    std::function<void()> work_;
};

// A copy of `count` tags whose values, and the text, all read "<copy>".
void copyWhole(TagPasteboard& pasteboard, const QString& copy, int count)
{
    CopiedTags tags;
    // The names run from Tag0 to Tag(count - 1), so no key repeats and the copy holds exactly
    // `count` tags.
    for (int i = 0; i < count; ++i)
        tags.insert(TagName(QStringLiteral("XMP-dc"), QStringLiteral("Tag%1").arg(i)), copy);
    // Tags and text are set by separate calls, so a reader may meet the tags of one copy beside
    // the text of another.
    pasteboard.setCopiedTags(tags);
    pasteboard.setText(copy);
}

} // namespace

class TagPasteboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pasteSeesTheCopyQueuedBeforeIt()
    {
        TagPasteboard pasteboard;
        pasteboard.setCopiedTags({{make, QStringLiteral("Old")}});
        pasteboard.setText(QStringLiteral("old"));
        // A plain value, no value and the clear marker, so the final comparison shows that all
        // three kinds come through unchanged.
        const CopiedTags copied{{make, QStringLiteral("New")}, {title, std::nullopt}, {artist, TagValueClear}};
        // Starts with no permit, so the first queued task blocks until the test releases it.
        QSemaphore gate;
        QSemaphore pasted;
        QString pastedText;
        CopiedTags pastedTags;
        // Made while the pasteboard still holds "old". Getting "new" later proves that the closure
        // reads the pasteboard when called, not when made.
        const std::function<void()> pasteText =
            pasteboard.pasteTextWhenRun([&pastedText](const TagPasteboard::CopiedText& copied) { pastedText = copied.text; });
        const std::function<void()> pasteTags =
            pasteboard.pasteTagsWhenRun([&pastedTags](const CopiedTags& tags) { pastedTags = tags; });
        // Gone before the locals its tasks use; the gate opens even when a check fails.
        TaskManager manager;
        // Declared after the manager and so destroyed before it. When the test passes the gate is
        // released twice, and the spare permit does no harm.
        const auto openGate = qScopeGuard([&gate] { gate.release(); });

        manager.add(std::make_shared<ClosureTask>([&gate] { gate.acquire(); }));
        manager.add(std::make_shared<ClosureTask>([&pasteboard, &copied] {
            pasteboard.setCopiedTags(copied);
            pasteboard.setText(QStringLiteral("new"));
        }));
        // The paste action builds its task while the copy still waits in the queue.
        manager.add(std::make_shared<ClosureTask>([&pasteText, &pasteTags, &pasted] {
            pasteText();
            pasteTags();
            pasted.release();
        }));
        // The gate is still shut, so the queued copy must not have run yet.
        QCOMPARE(pasteboard.text(), QStringLiteral("old"));

        gate.release();
        // The permit comes after both pastes, so once it is acquired the pasted text and tags can
        // be read without a race. A stuck queue fails here after 60 seconds instead of hanging.
        QVERIFY(pasted.tryAcquire(1, 60000));
        QCOMPARE(pastedText, QStringLiteral("new"));
        QCOMPARE(pastedTags, copied);
    }

    void pasteOfNothingDoesNothing()
    {
        QCOMPARE(&TagPasteboard::shared(), &TagPasteboard::shared());
        TagPasteboard pasteboard;
        int textPastes = 0;
        int tagPastes = 0;
        QStringList texts;
        const std::function<void()> pasteText = pasteboard.pasteTextWhenRun([&](const TagPasteboard::CopiedText& copied) {
            ++textPastes;
            texts << copied.text;
        });
        const std::function<void()> pasteTags = pasteboard.pasteTagsWhenRun([&](const CopiedTags&) { ++tagPastes; });

        pasteText();
        pasteTags();
        QCOMPARE(pasteboard.text(), std::nullopt);
        QVERIFY(!pasteboard.hasCopiedTags());
        QCOMPARE(textPastes + tagPastes, 0);

        // The empty text is a text; no copied tag is no copy.
        pasteboard.setText(QString());
        pasteboard.setCopiedTags({});
        pasteText();
        pasteTags();
        // One element, the null string: the first paste, before any text was set, added nothing.
        QCOMPARE(texts, QStringList{QString()});
        QCOMPARE(tagPastes, 0);
        QVERIFY(!pasteboard.hasCopiedTags());

        // A restore marker is a value like the others, so a single tag holding it already counts
        // as a copy.
        pasteboard.setCopiedTags({{make, TagValueRestore}});
        QVERIFY(pasteboard.hasCopiedTags());
        pasteTags();
        QCOMPARE(tagPastes, 1);
        QCOMPARE(pasteboard.copiedTags().value(make), TagValueRestore);
    }

    // Copies written on several threads while others read: each read holds one whole copy.
    void concurrentReadsSeeWholeCopies()
    {
        TagPasteboard pasteboard;
        // Filled before the readers start, since an empty pasteboard would be counted as torn.
        copyWhole(pasteboard, QStringLiteral("start"), 20);
        std::atomic<bool> writing = true;
        std::atomic<int> torn = 0;
        std::atomic<int> reads = 0;
        // Its own pool, large enough for every reader and writer to run at once.
        QThreadPool pool;
        // Three readers and four writers. With only three threads the readers could hold them all,
        // looping until the writers end, and the writers would never start.
        pool.setMaxThreadCount(7);

        QList<QFuture<void>> readers;
        for (int r = 0; r < 3; ++r) {
            readers << QtConcurrent::run(&pool, [&] {
                while (writing) {
                    // The tags are read once and judged from that result; a second read could
                    // return a later copy.
                    const CopiedTags tags = pasteboard.copiedTags();
                    // The 20 tags of one copy share one value, so the set has one element. Tags
                    // from both "w0-5" and "w1-3" would give two.
                    const QSet<std::optional<QString>> values(tags.cbegin(), tags.cend());
                    if (tags.size() != 20 || values.size() != 1 || !pasteboard.text())
                        ++torn;
                    ++reads;
                }
            });
        }
        QList<QFuture<void>> writers;
        for (int w = 0; w < 4; ++w) {
            writers << QtConcurrent::run(&pool, [&pasteboard, w] {
                for (int n = 0; n < 300; ++n)
                    copyWhole(pasteboard, QStringLiteral("w%1-%2").arg(w).arg(n), 20);
            });
        }
        for (QFuture<void>& writer : writers)
            writer.waitForFinished();
        // Cleared only after the writers are done and before the readers are waited for, because
        // they loop until they see it.
        writing = false;
        for (QFuture<void>& reader : readers)
            reader.waitForFinished();
        QCOMPARE(torn.load(), 0);
        // Without at least one read, a count of zero torn copies would prove nothing.
        QVERIFY(reads > 0);
        // Whichever writer finishes last, its final copy has n = 299, so the text that remains
        // ends in "-299".
        QVERIFY(pasteboard.text()->endsWith(QStringLiteral("-299")));
    }
};

QTEST_GUILESS_MAIN(TagPasteboardTest)
#include "TagPasteboardTest.moc"
