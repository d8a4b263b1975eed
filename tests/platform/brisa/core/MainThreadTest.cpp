#include "platform/brisa/core/MainThread.h"

#include <QtConcurrent>
#include <QtTest>

class MainThreadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The check the main-thread-only classes make: the application's thread passes, a worker
    // does not.
    void onlyTheApplicationsThreadIsMain()
    {
        QVERIFY(brisa::isMainThread());
        QFuture<bool> worker = QtConcurrent::run([] { return brisa::isMainThread(); });
        worker.waitForFinished();
        QVERIFY(!worker.result());
    }
};

QTEST_GUILESS_MAIN(MainThreadTest)
#include "MainThreadTest.moc"
