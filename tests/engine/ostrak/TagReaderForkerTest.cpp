// The tag readers forked from one loaded reader: what they read, how a hung or killed reader is
// replaced, what happens when the forker itself goes, and the forker's life in the pool.
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolProcess.h"
#include "engine/ostrak/TagReaderForker.h"

#include "ExifToolTestFiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <unistd.h>

using namespace ostrak;
using namespace std::chrono_literals;

namespace {

// The parent of a process, -1 when it does not exist.
qint64 parentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

// Whether the process has ended (gone, or ended and not yet reaped by its parent).
bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    return text.isEmpty() || text.mid(text.lastIndexOf(')') + 2).startsWith('Z');
}

// The tags of a read's output, without their values.
QList<QByteArray> tagNames(const QByteArray& output)
{
    QList<QByteArray> names;
    static const QRegularExpression tag(QStringLiteral("^  \"([^\"]+:[^\"]+)\" =>"), QRegularExpression::MultilineOption);
    for (auto match = tag.globalMatch(QString::fromUtf8(output)); match.hasNext();)
        names << match.next().captured(1).toUtf8();
    return names;
}

// This program's running children whose command line ends with `lastWord`.
QList<qint64> childrenEndingWith(const QByteArray& lastWord)
{
    QList<qint64> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const qint64 pid = entry.toLongLong();
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        QFile commandLine(QStringLiteral("/proc/%1/cmdline").arg(entry));
        if (pid <= 0 || !stat.open(QIODevice::ReadOnly) || !commandLine.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.value(0) == "Z" || fields.value(1).toLongLong() != ::getpid())
            continue;
        QByteArray line = commandLine.readAll();
        line.chop(1);
        if (line.endsWith(lastWord))
            found << pid;
    }
    return found;
}

ExifToolRequest readOf(const QString& file, std::chrono::milliseconds timeout = 60s)
{
    ExifToolRequest request;
    request.arguments = {QStringLiteral("-php"), QStringLiteral("-G1:4"), QStringLiteral("-a"), QStringLiteral("-l"),
                         QStringLiteral("-struct"), QStringLiteral("-All"), QStringLiteral("-FilePath")};
    request.files = {file};
    request.readsEveryTag = true;
    request.timeout = timeout;
    return request;
}

} // namespace

class TagReaderForkerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        jpeg_ = test::makeJpeg(QDir(dir_.path()), QStringLiteral("image.jpg"));
    }

    // A forked reader answers as a reader started on its own does, and is the forker's child.
    void forkedReaderReadsAsAStartedOne()
    {
        TagReaderForker forker;
        ExifToolProcess forked(forker);
        ExifToolProcess started(ExifToolProcess::tagReaderProgram(), ExifToolProcess::tagReaderArguments());
        const ExifToolResult fromForked = forked.execute(readOf(jpeg_));
        const ExifToolResult fromStarted = started.execute(readOf(jpeg_));
        QCOMPARE(fromForked.state, ExifToolResult::State::Finished);
        QCOMPARE(fromForked.exitStatus, 0);
        QVERIFY(fromForked.output.contains(":ImageWidth\""));
        // The same tags (the file's access time may differ between the reads).
        QVERIFY(tagNames(fromForked.output).size() > 10);
        QCOMPARE(tagNames(fromForked.output), tagNames(fromStarted.output));
        QCOMPARE(fromForked.errorOutput, fromStarted.errorOutput);

        QVERIFY(forker.processId() > 0);
        QCOMPARE(parentOf(forked.processId()), forker.processId());
        QCOMPARE(parentOf(forker.processId()), qint64(::getpid()));

        // A file that cannot be read fails alone, with the reader's own words.
        const QString missing = QDir(dir_.path()).filePath(QStringLiteral("missing.jpg"));
        const ExifToolResult failed = forked.execute(readOf(missing));
        QCOMPARE(failed.exitStatus, 1);
        QCOMPARE(failed.errorText(), QStringLiteral("File not found - ") + missing);
        QCOMPARE(tagNames(forked.execute(readOf(jpeg_)).output), tagNames(fromStarted.output));
    }

    // A reader that stops answering past its time limit, or is killed, fails that request
    // alone: it is gone at once, and a new reader forked from the same forker serves the next.
    void failedReaderIsReplaced_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("messageKey");
        QTest::newRow("stops answering") << SIGSTOP << int(ExifToolResult::State::TimedOut)
                                         << QStringLiteral("ExifToolTimedOutError");
        QTest::newRow("killed by a signal") << SIGKILL << int(ExifToolResult::State::Crashed)
                                            << QStringLiteral("ExifToolCrashedError");
    }

    void failedReaderIsReplaced()
    {
        QFETCH(int, signal);
        QFETCH(int, state);
        QFETCH(QString, messageKey);

        TagReaderForker forker;
        ExifToolProcess reader(forker);
        QCOMPARE(reader.execute(readOf(jpeg_)).exitStatus, 0);
        const qint64 pid = reader.processId();
        const qint64 forkerPid = forker.processId();

        QCOMPARE(::kill(pid_t(pid), signal), 0);
        const ExifToolResult failed = reader.execute(readOf(jpeg_, 1s));
        QCOMPARE(int(failed.state), state);
        QCOMPARE(failed.error.key(), messageKey);
        QVERIFY(!reader.isRunning());
        // The forker reaps its readers.
        QTRY_VERIFY_WITH_TIMEOUT(!test::processExists(pid), 30000);

        const ExifToolResult next = reader.execute(readOf(jpeg_));
        QCOMPARE(next.exitStatus, 0);
        QVERIFY(next.output.contains(":ImageWidth\""));
        QVERIFY(reader.processId() != pid);
        QCOMPARE(forker.processId(), forkerPid);
        QCOMPARE(parentOf(reader.processId()), forkerPid);
    }

    // The forker's end does not end the readers it made; the next reader starts a new forker.
    // A reader that stops answering after its forker went is still ended at its time limit.
    void readersOutliveTheirForker()
    {
        TagReaderForker forker;
        ExifToolProcess first(forker);
        QCOMPARE(first.execute(readOf(jpeg_)).exitStatus, 0);
        const qint64 firstForker = forker.processId();
        ::kill(pid_t(firstForker), SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(!test::processExists(firstForker), 30000);

        QCOMPARE(first.execute(readOf(jpeg_)).exitStatus, 0);
        ExifToolProcess second(forker);
        QCOMPARE(second.execute(readOf(jpeg_)).exitStatus, 0);
        QVERIFY(forker.processId() > 0);
        QVERIFY(forker.processId() != firstForker);

        const qint64 orphan = first.processId();
        QCOMPARE(::kill(pid_t(orphan), SIGSTOP), 0);
        const ExifToolResult stopped = first.execute(readOf(jpeg_, 1s));
        QCOMPARE(stopped.state, ExifToolResult::State::TimedOut);
        QVERIFY(hasEnded(orphan));
        QCOMPARE(second.execute(readOf(jpeg_)).exitStatus, 0);
    }

    // Without a forker that starts, readers are started on their own and read as well.
    void readersStartWithoutAForker()
    {
        TagReaderForker forker(QStringLiteral("corvelle-no-such-perl"));
        ExifToolProcess reader(forker);
        for (int i = 0; i < 2; ++i) {
            const ExifToolResult result = reader.execute(readOf(jpeg_));
            QCOMPARE(result.exitStatus, 0);
            QVERIFY(result.output.contains(":ImageWidth\""));
            QCOMPARE(forker.processId(), 0);
            QCOMPARE(parentOf(reader.processId()), qint64(::getpid()));
        }
    }

    // In the pool, one forker makes every reader, and goes with the last reader to retire.
    void poolForksItsReadersAndRetiresTheForker()
    {
        ExifToolPool pool(3);
        pool.setIdleRetireTime(60s);
        std::vector<QFuture<ExifToolResult>> reads;
        for (int i = 0; i < 6; ++i)
            reads.push_back(pool.submit(readOf(jpeg_)));
        for (auto& read : reads) {
            QCOMPARE(read.result().exitStatus, 0);
            QVERIFY(read.result().output.contains(":ImageWidth\""));
        }
        const QList<qint64> forkers = childrenEndingWith("forker");
        QCOMPARE(forkers.size(), 1);
        int readers = 0;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            readers += parentOf(entry.toLongLong()) == forkers.first() ? 1 : 0;
        // A worker starts its reader with its first read.
        QVERIFY(readers >= 1);
        QVERIFY(readers <= pool.processCount());

        pool.setIdleRetireTime(200ms);
        QTRY_COMPARE_WITH_TIMEOUT(pool.processCount(), 0, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!test::processExists(forkers.first()), 30000);
        QVERIFY(childrenEndingWith("forker").isEmpty());

        // A later read starts them again.
        QCOMPARE(pool.execute(readOf(jpeg_)).exitStatus, 0);
        QCOMPARE(childrenEndingWith("forker").size(), 1);
    }

private:
    QTemporaryDir dir_;
    QString jpeg_;
};

QTEST_GUILESS_MAIN(TagReaderForkerTest)
#include "TagReaderForkerTest.moc"
