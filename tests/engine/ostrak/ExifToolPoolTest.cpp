#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"

#include "ExifToolTestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

using namespace ostrak;
using namespace std::chrono_literals;

namespace {

// The tag readers this process runs ("perl -e SCRIPT"), by process id.
QList<qint64> readerProcesses()
{
    QList<qint64> found;
    const QByteArray parent = QByteArray::number(QCoreApplication::applicationPid());
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        if (!isNumber)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!stat.open(QIODevice::ReadOnly) || !commandLine.open(QIODevice::ReadOnly))
            continue;
        // "pid (name) state ppid ...": the name may hold spaces, the part after it does not.
        const QByteArray status = stat.readAll();
        const QList<QByteArray> fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1) == parent && commandLine.readAll().contains(QByteArrayLiteral("perl\0-e\0")))
            found << pid;
    }
    return found;
}

ExifToolRequest readOf(const QStringList& files)
{
    ExifToolRequest request;
    request.arguments = ETTagStorageReader::readArguments();
    request.files = files;
    request.readsEveryTag = true;
    request.timeout = 300s;
    return request;
}

} // namespace

class ExifToolPoolTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        jpeg_ = test::makeJpeg(QDir(dir_.path()), QStringLiteral("image.jpg"));
    }

    // Prestarting brings up every process at once, and they serve the requests that follow.
    void prestartStartsEveryProcess()
    {
        ExifToolPool pool(3);
        pool.prestart();
        QCOMPARE(pool.processCount(), 3);
        QCOMPARE(pool.execute({{QStringLiteral("-ver")}, {}}).exitStatus, 0);
        QCOMPARE(pool.processCount(), 3);
    }

    // Processes start only when requests need them, and callers on many threads each get
    // their own answer.
    void startsLazilyAndServesManyThreads()
    {
        ExifToolPool pool(3);
        QCOMPARE(pool.processCount(), 0);
        QCOMPARE(pool.execute({{QStringLiteral("-ver")}, {}}).exitStatus, 0);
        QCOMPARE(pool.processCount(), 1);

        constexpr int callers = 12;
        QList<QByteArray> outputs(callers);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int i = 0; i < callers; ++i) {
            threads.emplace_back(QThread::create([&pool, &outputs, i, jpeg = jpeg_] {
                const ExifToolResult result = pool.execute(
                    {{QStringLiteral("-echo"), QStringLiteral("caller %1").arg(i), QStringLiteral("-s3"),
                      QStringLiteral("-FileType")}, {jpeg}});
                outputs[i] = result.output;
            }));
            threads.back()->start();
        }
        for (auto& thread : threads)
            QVERIFY(thread->wait(60000));
        for (int i = 0; i < callers; ++i)
            QCOMPARE(outputs[i], QStringLiteral("caller %1\nJPEG\n").arg(i).toUtf8());
        QVERIFY(pool.processCount() <= 3);
    }

    // A short request goes to an idle process instead of waiting behind a long one; shutting
    // down cancels what still runs after the grace time and what still waits.
    void shortRequestPassesLongOne()
    {
        ExifToolPool pool(2);
        QFuture<ExifToolResult> slow = pool.submit({{QStringLiteral("-if"), QStringLiteral("sleep 60; 1")}, {jpeg_}, 120s});
        const ExifToolResult quick = pool.execute({{QStringLiteral("-s3"), QStringLiteral("-FileType")}, {jpeg_}});
        QCOMPARE(quick.output, QByteArray("JPEG\n"));
        QVERIFY(!slow.isFinished());

        QFuture<ExifToolResult> second = pool.submit({{QStringLiteral("-if"), QStringLiteral("sleep 60; 1")}, {jpeg_}, 120s});
        QFuture<ExifToolResult> queued = pool.submit({{QStringLiteral("-ver")}, {}});
        pool.shutdown(200ms);
        QCOMPARE(slow.result().state, ExifToolResult::State::Cancelled);
        QCOMPARE(second.result().state, ExifToolResult::State::Cancelled);
        QCOMPARE(queued.result().state, ExifToolResult::State::Cancelled);
        QCOMPARE(queued.result().error.key(), QStringLiteral("ExifToolCancelledError"));
        QCOMPARE(pool.processCount(), 0);

        // Shut down is not broken: the next request starts a process again.
        QCOMPARE(pool.execute({{QStringLiteral("-ver")}, {}}).exitStatus, 0);
    }

    // A request whose caller stopped waiting: still queued, it leaves the queue at once and never
    // runs; running, its process is stopped at once, not when its command would have ended, and
    // the next request gets a fresh process. Both fail as cancelled.
    void cancelledRequestsStop()
    {
        ExifToolPool pool(1);
        const auto stopLong = std::make_shared<std::atomic<bool>>(false);
        const auto stopQueued = std::make_shared<std::atomic<bool>>(false);
        ExifToolRequest longRequest{{QStringLiteral("-if"), QStringLiteral("sleep 60; 1")}, {jpeg_}, 120s};
        longRequest.cancelled = stopLong;
        // Behind it, a write that would leave a file if it ran.
        const QString marker = QDir(dir_.path()).filePath(QStringLiteral("written-by-a-cancelled-request.jpg"));
        ExifToolRequest queuedRequest{{QStringLiteral("-o"), marker}, {jpeg_}, 120s};
        queuedRequest.cancelled = stopQueued;
        ExifToolResult longResult;
        ExifToolResult queuedResult;
        std::unique_ptr<QThread> longCaller(QThread::create([&] { longResult = pool.execute(longRequest); }));
        longCaller->start();
        QTRY_COMPARE_WITH_TIMEOUT(pool.processCount(), 1, 30000);
        std::unique_ptr<QThread> queuedCaller(QThread::create([&] { queuedResult = pool.execute(queuedRequest); }));
        queuedCaller->start();

        *stopQueued = true;
        QVERIFY(queuedCaller->wait(10000));
        QCOMPARE(queuedResult.state, ExifToolResult::State::Cancelled);
        QVERIFY(!longCaller->isFinished());

        *stopLong = true;
        QVERIFY(longCaller->wait(15000));
        QCOMPARE(longResult.state, ExifToolResult::State::Cancelled);
        QVERIFY(!QFileInfo::exists(marker));
        QCOMPARE(pool.execute({{QStringLiteral("-s3"), QStringLiteral("-FileType")}, {jpeg_}}).output, QByteArray("JPEG\n"));
    }

    // A tag reader that has read as many files as the pool lets it gives way to a fresh one, which
    // reads on: what its library learnt of the files it read is let go.
    void aReaderIsRenewedAfterItsFileLimit()
    {
        ExifToolPool pool(1);
        pool.setReaderFileLimit(20);
        QVERIFY(pool.execute(readOf({jpeg_})).output.contains("image.jpg"));
        const QList<qint64> first = readerProcesses();
        QCOMPARE(first.size(), 1);
        // Up to the limit, the same reader.
        QVERIFY(pool.execute(readOf(QStringList(18, jpeg_))).isFinished());
        QCOMPARE(readerProcesses(), first);
        QVERIFY(pool.execute(readOf({jpeg_})).isFinished());
        // It ends once its answer is given.
        QTRY_VERIFY_WITH_TIMEOUT(readerProcesses().isEmpty(), 30000);
        const ExifToolResult next = pool.execute(readOf({jpeg_}));
        QVERIFY(next.isFinished());
        QVERIFY(next.output.contains("image.jpg"));
        const QList<qint64> second = readerProcesses();
        QCOMPARE(second.size(), 1);
        QVERIFY(second != first);
    }

    void missingExecutableGivesClearErrors()
    {
        ExifToolPool pool(2);
        pool.setExecutable(QStringLiteral("corvelle-no-such-exiftool"));
        for (int i = 0; i < 3; ++i) {
            const ExifToolResult result = pool.execute({{QStringLiteral("-ver")}, {}});
            QCOMPARE(result.state, ExifToolResult::State::FailedToStart);
            QVERIFY(result.errorText().contains(QStringLiteral("corvelle-no-such-exiftool")));
        }
        QVERIFY(pool.version().isEmpty());

        pool.setExecutable(QStringLiteral("exiftool"));
        QCOMPARE(pool.version(), QStringLiteral("12.57"));
    }

private:
    QTemporaryDir dir_;
    QString jpeg_;
};

QTEST_GUILESS_MAIN(ExifToolPoolTest)
#include "ExifToolPoolTest.moc"
