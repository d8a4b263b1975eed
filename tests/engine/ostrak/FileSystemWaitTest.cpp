#include "engine/ostrak/FileSystemWait.h"

#include <QtTest>

#include <QMutex>
#include <QSemaphore>

#include <atomic>
#include <memory>

using ostrak::FileSystemWait;

namespace {

// What the calls of one wait did, shared with the thread that makes them.
struct Calls {
    QMutex mutex;
    QList<qsizetype> made;
    QSemaphore release; // a hanging call waits here
    std::atomic<bool> hanging = false;

    void note(qsizetype index)
    {
        QMutexLocker lock(&mutex);
        made.append(index);
    }

    QList<qsizetype> list()
    {
        QMutexLocker lock(&mutex);
        return made;
    }
};

} // namespace

class FileSystemWaitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every call answers: all of them are made once, in order, and all count as answered.
    void everyCallAnswers()
    {
        auto calls = std::make_shared<Calls>();
        FileSystemWait::Outcome outcome = FileSystemWait::Outcome::cancelled;
        const qsizetype answered = FileSystemWait::runEach(
            500, [calls](qsizetype index) { calls->note(index); }, std::chrono::seconds(60), {}, &outcome);
        QCOMPARE(answered, 500);
        QCOMPARE(outcome, FileSystemWait::Outcome::answered);
        QList<qsizetype> expected;
        for (qsizetype index = 0; index < 500; ++index)
            expected.append(index);
        QCOMPARE(calls->list(), expected);
        QCOMPARE(FileSystemWait::runEach(0, [](qsizetype) {}, std::chrono::seconds(1)), 0);
    }

    // The deadline is each call's own: slow calls that together take far longer than it, each
    // well within it, all answer (a slow share, not a hanging one).
    void theDeadlineCountsFromTheCallBefore()
    {
        auto calls = std::make_shared<Calls>();
        FileSystemWait::Outcome outcome = FileSystemWait::Outcome::cancelled;
        const qsizetype answered = FileSystemWait::runEach(
            8,
            [calls](qsizetype index) {
                QThread::msleep(150);
                calls->note(index);
            },
            std::chrono::milliseconds(1000), {}, &outcome);
        QCOMPARE(answered, 8);
        QCOMPARE(outcome, FileSystemWait::Outcome::answered);
        QCOMPARE(calls->list().size(), 8);
    }

    // A call that hangs (a disk that stopped answering, or a wait cancelled by the user) ends the
    // wait at its index: what answered before it counts, and nothing after it is called, also
    // once the hanging call ends at last.
    void aHangingCallEndsTheWaitAtItsIndex_data()
    {
        QTest::addColumn<bool>("cancelling");
        QTest::addColumn<int>("expectedOutcome");
        QTest::newRow("deadline") << false << int(FileSystemWait::Outcome::notAnswering);
        QTest::newRow("cancelled") << true << int(FileSystemWait::Outcome::cancelled);
    }

    void aHangingCallEndsTheWaitAtItsIndex()
    {
        QFETCH(bool, cancelling);
        QFETCH(int, expectedOutcome);
        auto calls = std::make_shared<Calls>();
        // Held by the waiting thread's call only: gone once that thread has ended.
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> threadAlive = token;
        FileSystemWait::Outcome outcome = FileSystemWait::Outcome::answered;
        const auto deadline = cancelling ? std::optional<std::chrono::milliseconds>() : std::chrono::milliseconds(300);
        const qsizetype answered = FileSystemWait::runEach(
            10,
            [calls, token = std::move(token)](qsizetype index) {
                calls->note(index);
                if (index == 3) {
                    calls->hanging = true;
                    calls->release.acquire();
                }
            },
            deadline, [calls, cancelling] { return cancelling && calls->hanging; }, &outcome);
        QCOMPARE(answered, 3);
        QCOMPARE(int(outcome), expectedOutcome);
        // The call given up on ends; its thread then calls nothing more.
        calls->release.release();
        QTRY_VERIFY(threadAlive.expired());
        QCOMPARE(calls->list(), (QList<qsizetype>{0, 1, 2, 3}));
    }
};

QTEST_GUILESS_MAIN(FileSystemWaitTest)
#include "FileSystemWaitTest.moc"
