#pragma once

#include "engine/ostrak/TagName.h"
#include "support/CallsUnderWay.h"
#include "support/FuseMount.h"
#include "support/ui/EditorWindowDriver.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>

namespace halvex {
class AbstractTask;
} // namespace halvex

namespace corvelle::test {

// An editor window over a folder of small movies on a share of the test's own, which answers
// every request late, or not at all, on command: what the tests of an open or a save cancelled
// in the task list share. Each step that fails fails the current test (check
// QTest::currentTestFailed() after it).
class SlowShare {
public:
    static constexpr int taskTimeout = 60000;
    // The longest a user waits, from the click on Cancel, for the task to end as cancelled: on a
    // loaded two-core machine, whatever the share does meanwhile.
    static constexpr qint64 cancelBound = 2000;
    // How late a slow share answers each request, as a share far away over a bad line does:
    // later than the bound, so that a task that waits for the share's next answer before it
    // ends fails it.
    static constexpr int slowAnswer = 5000;
    // From this long after the click on Cancel, no request of the cancelled work comes to the share.
    static constexpr auto quietAfterCancel = std::chrono::milliseconds(cancelBound);
    // A share far away over a line that comes and goes: each request answered this late.
    static constexpr int quickestAnswer = 300;
    static constexpr int slowestAnswer = 2000;

    // How long the share is watched after the bound, answering each request `answer` ms late:
    // longer than a new call takes to reach it. A call waits in the system for the folder behind
    // a change under way there, such as the rename of a temporary file by an ExifTool process
    // stopped at Cancel, which asks the share about both names before it asks for the change;
    // then the system has the share look up the name the call makes.
    static constexpr int watchedAfterTheBound(int answer) { return 5 * answer + 1000; }

    // What the share does while the task works on it.
    enum class Turn { slow, hanging };

    static const ostrak::TagName& titleTag();

    // Once per test program: the application set up, a deadline far beyond the tests' for a
    // share that does not answer, backups in a folder of the program's run, and the fixture
    // movie read.
    void setUpProgram();
    // Before each test: a new window on screen.
    void setUp();
    // After each test: the share's connection ended, every task ended, the window gone.
    void tearDown();

    EditorWindowDriver& window() { return *window_; }
    FuseMount& mount() { return *mount_; }
    const QStringList& names() const { return names_; }
    const QByteArray& movie() const { return movie_; }
    // Every file in the backup folder, by its path inside it.
    QStringList backups() const;

    // A share of `count` small movies (clip-0001.mp4 ...), answering at once; false when the
    // machine cannot mount (then skipped).
    bool mountClips(int count);

    // The names of the files open in the window, sorted.
    QStringList openNames() const;
    // The share's folder opened as the user opens it from the window, each of its files an item.
    void openTheFolder();
    // Every file opened, each once.
    void openAll();
    // Every open file given the same new title.
    void editTitles(const QString& title);
    // The share holds its files as they were, and nothing else: no copy, hidden or not.
    void verifyShareUntouched() const;

    // Clicks Cancel in the task's row and waits for the task to end: it ends cancelled within
    // the bound, and its row says so. `clicked`: when Cancel was clicked.
    void cancelInTheList(const std::shared_ptr<halvex::AbstractTask>& task,
                         std::chrono::steady_clock::time_point* clicked = nullptr);

    // The share answers `afterRequests` more requests at once, then each five seconds late or
    // none at all.
    void turn(Turn share, int afterRequests);
    // Until the task waits on an answer of the share that turned.
    void waitUntilTurned(Turn share);

    // Still slow or silent, the share is watched for longer than a new call takes to reach it:
    // work that went on after Cancel would ask it something new meanwhile. From two seconds
    // after the click on, nothing of the kinds given came but the requests of calls under way by
    // then. Such a call may still wait in the system for the folder behind a change under way
    // there, each of its steps answered late; it is undone once it returns.
    void verifyQuietAfterCancel(std::chrono::steady_clock::time_point clicked, const QList<FuseMount::Asked>& kinds,
                                Turn share);
    // Nothing of the kinds given was asked from `since` on but by the calls under way until then.
    void verifyNothingAskedAfresh(const QList<FuseMount::Asked>& kinds, std::chrono::steady_clock::time_point since);
    // The requests of that kind asked from `since` on by no call under way until then, each as
    // CallsUnderWay::unexplained() tells it. A look at a name made earlier, which its thread then
    // removes, is the removal's own and not told.
    QStringList askedAfresh(FuseMount::Asked kind, std::chrono::steady_clock::time_point since);

    // The share answers at once from now on, those it holds too, and has answered them all.
    void answerAgain();
    // A cancelled open: no file opened, the share answering again is as it was, and the folder
    // opened again holds each file once.
    void verifyOpenCancelled();

private:
    QByteArray movie_;
    // Backups made by this run only: a run's count of requests does not grow with the backups
    // earlier runs left.
    std::unique_ptr<QTemporaryDir> backupFolder_;
    std::unique_ptr<EditorWindowDriver> window_;
    std::unique_ptr<FuseMount> mount_;
    QStringList names_;
    // The calls under way from just before a click on Cancel until the test looks at what the
    // share was asked.
    CallsUnderWay calls_;
};

} // namespace corvelle::test

Q_DECLARE_METATYPE(corvelle::test::SlowShare::Turn)
