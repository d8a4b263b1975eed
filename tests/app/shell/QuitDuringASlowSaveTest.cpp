#include "AlertAnswerer.h"

#include "app/AppController.h"
#include "app/ApplicationIdentity.h"
#include "app/GraphicsCaches.h"
#include "app/InterruptedSaveAlert.h"
#include "app/ProgramEnd.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/ostrak/WriteJournal.h"
#include "filemodel/ThumbnailQueue.h"
#include "support/AppHome.h"
#include "support/CallsUnderWay.h"
#include "support/FileTagsReadBack.h"
#include "support/FolderWatch.h"
#include "support/FuseMount.h"
#include "support/ShareClips.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/InterruptedSaveReport.h"
#include "support/ui/SaveTitleOnShare.h"
#include "widgets/TextLocalizer.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonObject>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

using namespace corvelle;

namespace {

constexpr int deadline = 120000;
// Set in the child that runs as the program: the folder through which it and the test signal
// each other.
constexpr char childVariable[] = "CORVELLE_QUIT_DURING_SAVE_CHILD";
constexpr char shareVariable[] = "CORVELLE_QUIT_DURING_SAVE_SHARE";
// Set in the child that runs as the program's next start, which reports its alert and ends.
constexpr char nextVariable[] = "CORVELLE_QUIT_DURING_SAVE_NEXT";
const QString titled = QStringLiteral("Far away");
// The longest a user waits, from the click that confirms Quit, for the program to end: on a
// loaded two-core machine, whatever the share does meanwhile.
constexpr qint64 quitBound = 3000;
// The longest the program goes on taking work for its stills after that click: it stops them as
// it takes the click, a loaded machine may hold it up.
constexpr qint64 stopBound = 1000;
// How late the share answers each request while the program saves and quits: a share far away
// over a line that comes and goes.
constexpr int quickestAnswer = 300;
constexpr int slowestAnswer = 2000;
// How long the calls of the program's threads are watched from the signal to quit: past the
// click, the program's end and the share's last answer.
constexpr int quitWatched = 15000;
constexpr char confirmedLine[] = "QUIT CONFIRMED AT ";
constexpr char returnedLine[] = "QUIT RETURNED AT ";
constexpr char runningLine[] = "STILLS LAST RUNNING AT ";

// A moment of the machine's one steady clock, as the child prints it.
void printMoment(const char* line, std::chrono::steady_clock::time_point moment)
{
    std::fprintf(stdout, "%s%lld\n", line, qlonglong(std::chrono::nanoseconds(moment.time_since_epoch()).count()));
    std::fflush(stdout);
}

std::optional<std::chrono::steady_clock::time_point> momentIn(const QString& said, const char* line)
{
    const qsizetype at = said.indexOf(QLatin1String(line));
    if (at < 0)
        return std::nullopt;
    const qlonglong count = said.mid(at + qsizetype(qstrlen(line))).section(QLatin1Char('\n'), 0, 0).toLongLong();
    return std::chrono::steady_clock::time_point(
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::nanoseconds(count)));
}

// The child's road, as the program's own start: the program opens the share's files, the user
// stages a title on each and saves them all, and while the share answers each request a second
// late, quits with Ctrl+Q and answers Quit to both questions. The program then ends as it does.
int runAsTheProgram(int argc, char** argv)
{
    const QDir signalFolder(qEnvironmentVariable(childVariable));
    const QDir share(qEnvironmentVariable(shareVariable));
    const auto fail = [](const QString& why) {
        std::fprintf(stdout, "CHILD FAILED: %s\n", qPrintable(why));
        std::fflush(stdout);
        return 3;
    };
    ApplicationIdentity::apply();
    GraphicsCaches::keepOffDisk();
    QApplication app(argc, argv);
    ApplicationIdentity::apply();
    AppController controller;
    QObject::connect(&controller, &AppController::terminated, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    if (!controller.launch())
        return fail(QStringLiteral("the program did not start"));
    if (qEnvironmentVariableIsSet(nextVariable)) {
        if (const QString failure = test::reportAlert(InterruptedSaveAlert::stem, controller.existingEditorWindowController()->window(), deadline);
            !failure.isEmpty())
            return fail(failure);
        return 0;
    }
    if (const QString failure = test::saveTitleOnShare(controller, share, signalFolder, titled, deadline); !failure.isEmpty())
        return fail(failure);
    auto* editor = dynamic_cast<EditorWindowController*>(controller.existingEditorWindowController());
    if (!test::waitUntil([&] { return signalFolder.exists(QStringLiteral("quit")); }, deadline))
        return fail(QStringLiteral("not told to quit"));
    if (!halvex::TaskManager::shared().isBusy())
        return fail(QStringLiteral("the save ended before the quit"));

    AlertAnswerer answerer({QStringLiteral("QuitAppWhileProcessingAlertQuitButton"),
                            QStringLiteral("QuitAppWhileHaveUnsavedChangesAlertQuitButton")});
    editor->window()->activateWindow();
    // The last moment the queue of stills was seen taking work before it was seen stopped,
    // looked at every few tens of microseconds while the user quits: no sooner than this can the
    // program have stopped its threads' looks at files, however quick it is after the click that
    // confirms Quit. Not seen stopped, it counts as stopped before the click.
    std::atomic<bool> quitHandled = false;
    std::chrono::steady_clock::time_point stillsRunning;
    std::thread stillsWatch([&quitHandled, &stillsRunning] {
        std::chrono::steady_clock::time_point lastRunning;
        while (!quitHandled) {
            const auto moment = std::chrono::steady_clock::now();
            if (ThumbnailQueue::shared().isStopped()) {
                stillsRunning = lastRunning;
                return;
            }
            lastRunning = moment;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    });
    QTest::keyClick(editor->window(), Qt::Key_Q, Qt::ControlModifier);
    quitHandled = true;
    stillsWatch.join();
    printMoment(runningLine, stillsRunning);
    const QStringList asked = answerer.stems();
    std::fprintf(stdout, "ASKED: %s\n", qPrintable(asked.join(QStringLiteral(", "))));
    std::fflush(stdout);
    if (!answerer.alerts().isEmpty())
        printMoment(confirmedLine, answerer.alerts().constLast().answeredAt);
    if (!controller.isTerminating())
        return fail(QStringLiteral("the program goes on after Quit"));
    return app.exec();
}

} // namespace

// Quitting during a save of 40 movies on a share that answers each request 0.3 to 2 seconds late
// from the save's first hidden copy on, in several runs: the program's way out returns within
// three seconds of the click on Quit; from that click on it asked the share to make, link, rename
// or write no name, and from the moment it took the click (its stills stopped) it began no call
// that read a file or looked a name up; what its save left beside the files, hidden copies of its
// own, the next start removes, and it tells the save the quit stopped as after a kill: each file
// named with what it holds, and the edits not written.
// Each file holds its old bytes or its new title whole, nothing else changed.
class QuitDuringASlowSaveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quitLeavesNothingForGood_data()
    {
        // The quit ends within the bound in every run, not in most: a slow end shows up in one
        // run of several.
        QTest::addColumn<int>("run");
        for (int run = 1; run <= 3; ++run)
            QTest::newRow(qPrintable(QStringLiteral("run %1").arg(run))) << run;
    }

    void quitLeavesNothingForGood()
    {
        test::FuseMount mount;
        const QStringList names = test::addClips(mount, QStringLiteral("movie.mp4"), 40);
        QVERIFY(!names.isEmpty());
        const QByteArray movie = mount.fileBytes(names.first());
        if (!mount.mountOrSkip(__FILE__, __LINE__))
            return;

        // The program's own home, in which the next start finds what this run left listed.
        const test::AppHome home;
        QVERIFY(home.isValid());
        const QDir signalFolder = home.signalFolder();
        QProcessEnvironment environment = home.environment();
        environment.insert(QString::fromLatin1(childVariable), signalFolder.path());
        environment.insert(QString::fromLatin1(shareVariable), mount.path());
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        std::optional<std::chrono::steady_clock::time_point> ended;
        connect(&program, &QProcess::finished, this, [&ended] { ended = std::chrono::steady_clock::now(); });
        program.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(program.waitForStarted());
        const auto output = [&program] { return QString::fromUtf8(program.readAll()); };
        QString said;
        const auto childEnded = [&] {
            said += output();
            return program.state() == QProcess::NotRunning;
        };

        QTRY_VERIFY2_WITH_TIMEOUT(signalFolder.exists(QStringLiteral("staged")) || childEnded(), qPrintable(said), deadline);
        QVERIFY2(signalFolder.exists(QStringLiteral("staged")), qPrintable(said));
        const test::FolderWatch watch([&mount] { return mount.fileNames(); });
        // The share turns slow as the save makes its first hidden copy.
        mount.setDelayFromMaking(QStringLiteral(".corvelle-save-"), quickestAnswer, slowestAnswer);
        QVERIFY(QFile(signalFolder.filePath(QStringLiteral("save"))).open(QIODevice::WriteOnly));
        // Quit once the save has made a hidden copy beside a file.
        QTRY_VERIFY2_WITH_TIMEOUT(!watch.hiddenNames().isEmpty() || childEnded(), qPrintable(said), deadline);
        QVERIFY2(!watch.hiddenNames().isEmpty(), qPrintable(said));
        // The calls of the program's threads under way from now until well after it ended.
        test::CallsUnderWay calls;
        calls.start(std::chrono::steady_clock::now() + std::chrono::milliseconds(quitWatched));
        QVERIFY(QFile(signalFolder.filePath(QStringLiteral("quit"))).open(QIODevice::WriteOnly));

        QTRY_VERIFY2_WITH_TIMEOUT(childEnded(), qPrintable(said), deadline);
        // What it said last, as it ended.
        said += output();
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
                 qPrintable(QStringLiteral("%1 (exit code %2)\n%3")
                                    .arg(program.exitStatus() == QProcess::NormalExit ? QStringLiteral("ended") : QStringLiteral("crashed"))
                                    .arg(program.exitCode())
                                    .arg(said)));
        QVERIFY2(said.contains(QStringLiteral("ASKED: QuitAppWhileProcessingAlert, QuitAppWhileHaveUnsavedChangesAlert")),
                 qPrintable(said));
        const auto confirmedAt = momentIn(said, confirmedLine);
        const auto returnedAt = momentIn(said, returnedLine);
        const auto stillsRunningAt = momentIn(said, runningLine);
        QVERIFY2(confirmedAt && returnedAt && stillsRunningAt && ended, qPrintable(said));
        const std::chrono::steady_clock::time_point confirmed = *confirmedAt;
        const auto since = [&confirmed](std::chrono::steady_clock::time_point moment) {
            return qlonglong(std::chrono::duration_cast<std::chrono::milliseconds>(moment - confirmed).count());
        };
        // The program is gone within the bound: its own way out, then the system ending the
        // threads still in a call on the share (the share lets a killed caller's request go, as a
        // network file system does) and closing what they opened. The end is told with what the
        // share answered last before it.
        QString heldBy;
        std::chrono::steady_clock::time_point lastAnswer;
        for (const test::FuseMount::Request& request : mount.everySince(confirmed - std::chrono::seconds(slowestAnswer / 1000 + 1))) {
            if (request.answered <= *ended + std::chrono::milliseconds(100) && request.answered >= lastAnswer) {
                lastAnswer = request.answered;
                heldBy = QStringLiteral("\"%1\" by thread %2 (%3), asked at %4 ms and answered at %5 ms after the click")
                                 .arg(request.what)
                                 .arg(request.thread)
                                 .arg(request.threadName)
                                 .arg(since(request.came))
                                 .arg(since(request.answered));
            }
        }
        qInfo("After Quit was confirmed the program returned in %lld ms and was gone in %lld ms; the share answered last %s.",
              since(*returnedAt), since(*ended), qPrintable(heldBy));
        QVERIFY2(since(*ended) <= quitBound,
                 qPrintable(QStringLiteral("the program was gone %1 ms after Quit was confirmed (it returned after %2 ms); the share answered last %3")
                                    .arg(since(*ended))
                                    .arg(since(*returnedAt))
                                    .arg(heldBy)));

        // Still slow, the share is watched for longer than it takes to answer a request: nothing
        // of the run asked it to make, rename or write a name from the click on Quit on, and no
        // name appeared in the folder.
        QTest::qWait(slowestAnswer + 1000);
        for (const auto kind : {test::FuseMount::Asked::making, test::FuseMount::Asked::writing}) {
            const QStringList asked = mount.askedSince(kind, confirmed);
            QVERIFY2(asked.isEmpty(), qPrintable(QStringLiteral("asked after Quit: ") + asked.join(QStringLiteral(", "))));
        }
        // Nor was a file read or a name looked up by a call begun after the click, or after the
        // program last took work for its stills where a thread began a call while the click was
        // handled, within the fraction of a millisecond before the program could stop it: only
        // the calls under way then went on to the share's answers.
        const std::chrono::steady_clock::time_point stopped = std::max(confirmed, *stillsRunningAt);
        const qlonglong stoppedAfter = qlonglong(std::chrono::duration_cast<std::chrono::microseconds>(stopped - confirmed).count());
        qInfo("The stills were last seen taking work %lld us after the click.", stoppedAfter);
        QVERIFY2(stoppedAfter <= stopBound * 1000,
                 qPrintable(QStringLiteral("the stills took work %1 ms after Quit was confirmed").arg(stoppedAfter / 1000)));
        calls.finish();
        QVERIFY(calls.canSee());
        // A hidden copy the save made goes now or at the next start: the look at its name that
        // begins its removal is the removal's.
        for (const auto& requests : {mount.looksBesideRemovals(), mount.requests(test::FuseMount::Asked::reading)}) {
            const QStringList asked = calls.unexplained(requests, stopped);
            QVERIFY2(asked.isEmpty(), qPrintable(QStringLiteral("asked after Quit: ") + asked.join(QStringLiteral(", "))));
        }
        // A name made just before the click is seen up to one look later.
        const QStringList appeared = watch.appearedSince(confirmed + test::FolderWatch::interval);
        QVERIFY2(appeared.isEmpty(), qPrintable(QStringLiteral("made after Quit: ") + appeared.join(QStringLiteral(", "))));

        // The share answers at once again, and goes quiet.
        mount.setDelay(0);
        QVERIFY(test::waitUntilQuiet(mount, 3000, deadline));
        qInfo("Left beside the files by the run: %s", qPrintable(watch.hiddenNames().join(QStringLiteral(", "))));

        // The next start clears the share of them, and tells the save the quit stopped as after
        // a kill; then nothing is listed any more.
        const auto listsLeft = [&home] {
            QStringList lists;
            QDirIterator entry(home.path(), {QStringLiteral("SavesUnderWay")}, QDir::Files, QDirIterator::Subdirectories);
            while (entry.hasNext())
                lists << entry.next();
            return lists;
        };
        QVERIFY2(!listsLeft().isEmpty(), "the save the quit stopped was not listed for the next start");
        QProcess nextStart;
        QProcessEnvironment nextEnvironment = environment;
        nextEnvironment.insert(QString::fromLatin1(nextVariable), QStringLiteral("1"));
        nextStart.setProcessEnvironment(nextEnvironment);
        nextStart.setProcessChannelMode(QProcess::MergedChannels);
        nextStart.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(nextStart.waitForStarted());
        QVERIFY(nextStart.waitForFinished(deadline));
        const QString nextSaid = QString::fromUtf8(nextStart.readAll());
        QVERIFY2(nextStart.exitCode() == 0, qPrintable(nextSaid));
        const QJsonObject told = test::reportedAlert(nextSaid, InterruptedSaveAlert::stem);
        QVERIFY2(told.value(QStringLiteral("window")).toBool(), qPrintable(nextSaid));
        const QString informative = told.value(QStringLiteral("informative")).toString();
        QVERIFY2(informative.contains(localizedString(QStringLiteral("InterruptedSaveAlertFiles"), {qlonglong(names.size())})),
                 qPrintable(informative));
        QVERIFY2(informative.contains(localizedString(QStringLiteral("InterruptedSaveNoFileDamaged"))), qPrintable(informative));
        int saved = 0;
        const QStringList faults = test::interruptedSaveFaults(told, mount, names, movie, titled, &saved);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(mount.fileNames(), names);
        QCOMPARE(listsLeft(), QStringList());

        // Each file as it was, or with its new title and nothing else changed.
        const test::FileTags pristine = test::readFileTags(test::fixturePath(QStringLiteral("movie.mp4")));
        for (const QString& name : std::as_const(names)) {
            if (mount.fileBytes(name) == movie)
                continue;
            const QStringList differences = test::tagDifferences(
                    pristine, test::readFileTags(mount.filePath(name)), {{QStringLiteral("ItemList:Title"), titled}});
            QVERIFY2(differences.isEmpty(), qPrintable(name + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
        qInfo("%d of %lld files were saved before the program ended.", saved, qint64(names.size()));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(childVariable)) {
        // Once the program's objects are gone, as when its main() returns; it then ends as the
        // program does.
        const int code = runAsTheProgram(argc, argv);
        printMoment(returnedLine, std::chrono::steady_clock::now());
        corvelle::ProgramEnd::leave(code);
    }
    QApplication app(argc, argv);
    QuitDuringASlowSaveTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "QuitDuringASlowSaveTest.moc"
