#include "engine/ostrak/DetachedThreads.h"

#include "support/WaitDeadlines.h"

#include <QtTest>

#include <QSemaphore>
#include <QSet>

#include <memory>
#include <unistd.h>

using ostrak::DetachedThreads;

class DetachedThreadsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Work that never ends (a disk that stopped answering) holds its own thread only: the work
    // after it runs all the same, and what the held work owns goes once it ends at last.
    void heldWorkHoldsUpNoOtherWork()
    {
        auto release = std::make_shared<QSemaphore>();
        auto token = std::make_shared<int>(0);
        const std::weak_ptr<int> heldAlive = token;
        DetachedThreads::run([release, token = std::move(token)] { release->acquire(); });
        QSemaphore done;
        for (int i = 0; i < 3; ++i)
            DetachedThreads::run([&done] { done.release(); });
        QVERIFY(done.tryAcquire(3, corvelle::test::waitDeadline));
        QVERIFY(!heldAlive.expired());
        release->release();
        QTRY_VERIFY(heldAlive.expired());
    }

    // A thread whose work ended takes a later piece: work given one piece at a time is done by
    // a few threads, not by a new one each time.
    void workOneAfterAnotherReusesItsThreads()
    {
        QSet<pid_t> threads;
        for (int i = 0; i < 50; ++i) {
            QSemaphore done;
            pid_t thread = 0;
            DetachedThreads::run([&done, &thread] {
                thread = ::gettid();
                done.release();
            });
            QVERIFY(done.tryAcquire(1, corvelle::test::waitDeadline));
            threads.insert(thread);
            // Time for the thread to wait for work again.
            QTest::qSleep(10);
        }
        QVERIFY2(threads.size() <= 10, qPrintable(QString::number(threads.size())));
    }
};

QTEST_GUILESS_MAIN(DetachedThreadsTest)
#include "DetachedThreadsTest.moc"
