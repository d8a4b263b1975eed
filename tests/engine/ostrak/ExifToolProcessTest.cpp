/*
 * Drives one long-lived ExifTool process through successive requests and checks that answers stay
 * separate, that failures have distinct states and keys, and that stopping works. Several tests
 * follow one pattern: a version request starts the process, its id is noted, the request under
 * test runs, and an ordinary read follows. The same id afterwards means the process survived; a
 * different one means it was replaced.
 */
#include "engine/ostrak/ExifToolProcess.h"

#include "ExifToolTestFiles.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ostrak;
using namespace std::chrono_literals;

class ExifToolProcessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        jpeg_ = test::makeJpeg(QDir(dir_.path()), QStringLiteral("image.jpg"));
    }

    // Each answer is cut at its own markers: the error output of one request never shows up
    // in the next, and the same process serves them all.
    void requestsInARowAreDelimited()
    {
        ExifToolProcess process;
        const ExifToolResult version = process.execute({{QStringLiteral("-ver")}, {}});
        QCOMPARE(version.state, ExifToolResult::State::Finished);
        QCOMPARE(version.exitStatus, 0);
        // The anchors allow nothing but the version line, so a leftover end marker in the output
        // would fail.
        QVERIFY(QString::fromUtf8(version.output).contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\n$"))));
        QVERIFY(version.errorOutput.isEmpty());
        const qint64 pid = process.processId();
        QVERIFY(pid > 0);

        const QString missing = dir_.filePath(QStringLiteral("missing.jpg"));
        const ExifToolResult failed = process.execute({{QStringLiteral("-php")}, {missing}});
        // A missing file is still a completed request: ExifTool answered, and the exit status of 1
        // carries the failure. The other states are for requests that got no proper answer.
        QCOMPARE(failed.state, ExifToolResult::State::Finished);
        QCOMPARE(failed.exitStatus, 1);
        QVERIFY(failed.output.isEmpty());
        // An exact match, so the text must come without ExifTool's trailing line break and without
        // any marker.
        QCOMPARE(failed.errorText(), QStringLiteral("File not found - ") + missing);

        const ExifToolResult read = process.execute({{QStringLiteral("-s3"), QStringLiteral("-FileType")}, {jpeg_}});
        QCOMPARE(read.exitStatus, 0);
        QCOMPARE(read.output, QByteArray("JPEG\n"));
        QVERIFY(read.errorOutput.isEmpty());
        QCOMPARE(process.processId(), pid);
    }

    // A request that hangs or kills ExifTool fails alone, with a clear reason; the process is
    // reaped (no zombie) and a fresh one answers the next request.
    void failedRequestIsReplaced_data()
    {
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("messageKey");
        // Only the hanging request gets a short limit: on a loaded machine the others may need
        // longer than a second to reach the point where they end the process.
        QTest::addColumn<int>("limitSeconds");
        // ExifTool evaluates an -if condition as Perl inside its own process, so sleep, exit and
        // kill act on that very process. The 60-second sleep far outlasts the 1-second limit.
        QTest::newRow("hangs past its time limit") << QStringLiteral("sleep 60; 1")
            << int(ExifToolResult::State::TimedOut) << QStringLiteral("ExifToolTimedOutError") << 1;
        QTest::newRow("exits mid-request") << QStringLiteral("exit 3")
            << int(ExifToolResult::State::Crashed) << QStringLiteral("ExifToolExitedError") << 30;
        // ExifTool turns "$$" in a condition into a single "$", so four of them leave Perl's "$$",
        // its own process id. Death by signal shares the Crashed state with an early exit but has
        // a different message key.
        QTest::newRow("killed by a signal") << QStringLiteral("kill 9, $$$$")
            << int(ExifToolResult::State::Crashed) << QStringLiteral("ExifToolCrashedError") << 30;
    }

    void failedRequestIsReplaced()
    {
        QFETCH(QString, condition);
        QFETCH(int, state);
        QFETCH(QString, messageKey);
        QFETCH(int, limitSeconds);

        ExifToolProcess process;
        // Brings the process up first, so that there is an id to check and start-up does not count
        // against the short limit.
        QCOMPARE(process.execute({{QStringLiteral("-ver")}, {}}).exitStatus, 0);
        const qint64 pid = process.processId();

        const ExifToolResult failed = process.execute({{QStringLiteral("-if"), condition}, {jpeg_}, std::chrono::seconds(limitSeconds)});
        QCOMPARE(int(failed.state), state);
        QCOMPARE(failed.error.key(), messageKey);
        QVERIFY(!failed.errorText().isEmpty());
        // Must be checked before the next request, which starts a new process.
        QVERIFY(!process.isRunning());
        QVERIFY(!test::processExists(pid));

        const ExifToolResult next = process.execute({{QStringLiteral("-s3"), QStringLiteral("-FileType")}, {jpeg_}});
        QCOMPARE(next.exitStatus, 0);
        QCOMPARE(next.output, QByteArray("JPEG\n"));
        QVERIFY(process.processId() != pid);
    }

    // Arguments that would end the command or the process early are refused before anything
    // is written, and the process goes on serving.
    void refusesProtocolWords_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("execute") << QStringList {QStringLiteral("-execute")} << QStringList();
        // The check has to see through upper case, a trailing number and the Unicode minus sign
        // used in place of a hyphen.
        QTest::newRow("numbered execute, minus sign") << QStringList {QStringLiteral("\u2212EXECUTE12")} << QStringList();
        QTest::newRow("stay_open") << QStringList {QStringLiteral("-stay_open"), QStringLiteral("False")} << QStringList();
        QTest::newRow("empty file name") << QStringList() << QStringList {QString()};
        // The same combination of line break and "$" is refused here for a file name, although no
        // such file needs to exist.
        QTest::newRow("file name with newline and dollar") << QStringList() << QStringList {QStringLiteral("/tmp/a\n$b.jpg")};
    }

    void refusesProtocolWords()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        ExifToolProcess process;
        QCOMPARE(process.execute({{QStringLiteral("-ver")}, {}}).exitStatus, 0);
        const qint64 pid = process.processId();

        const ExifToolResult refused = process.execute({arguments, files});
        QCOMPARE(refused.state, ExifToolResult::State::InvalidRequest);
        QCOMPARE(refused.error.key(), QStringLiteral("ExifToolArgumentError"));

        const ExifToolResult next = process.execute({{QStringLiteral("-s3"), QStringLiteral("-FileType")}, {jpeg_}});
        // A correct answer from the same process shows that nothing of the refused request reached
        // it; stray input would have upset this reply.
        QCOMPARE(next.output, QByteArray("JPEG\n"));
        QCOMPARE(process.processId(), pid);
    }

    void missingProgramFailsEveryRequest()
    {
        ExifToolProcess process(QStringLiteral("corvelle-no-such-exiftool"));
        // The second round shows that a failed start leaves the object usable and gives the same
        // clear error again.
        for (int i = 0; i < 2; ++i) {
            const ExifToolResult result = process.execute({{QStringLiteral("-ver")}, {}});
            QCOMPARE(result.state, ExifToolResult::State::FailedToStart);
            QCOMPARE(result.error.key(), QStringLiteral("ExifToolNotStartedError"));
            QVERIFY(result.errorText().contains(QStringLiteral("corvelle-no-such-exiftool")));
            QVERIFY(!process.isRunning());
        }
    }

    void shutdownEndsTheProcess()
    {
        ExifToolProcess process;
        QCOMPARE(process.execute({{QStringLiteral("-ver")}, {}}).exitStatus, 0);
        const qint64 pid = process.processId();
        process.shutdown();
        QVERIFY(!process.isRunning());
        // Looks the id up separately, since the object saying it is not running does not prove
        // that the process has ended.
        QVERIFY(!test::processExists(pid));
    }

    void abortedProcessRefusesWork()
    {
        ExifToolProcess process;
        // Aborting before anything has started still has a lasting effect: the later request is
        // cancelled and launches no process.
        process.abort();
        const ExifToolResult result = process.execute({{QStringLiteral("-ver")}, {}});
        QCOMPARE(result.state, ExifToolResult::State::Cancelled);
        QVERIFY(!process.isRunning());
    }

private:
    QTemporaryDir dir_;
    QString jpeg_;
};

QTEST_GUILESS_MAIN(ExifToolProcessTest)
#include "ExifToolProcessTest.moc"
