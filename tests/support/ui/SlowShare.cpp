/*
 * Serves copies of one movie from a FUSE mount that can be made slow or silent, and checks that a
 * cancelled task ends in time and leaves the share alone. setUpProgram() comes first, as it reads
 * the movie that mountClips() serves; a test then opens the clips, turns the share, cancels a task
 * and verifies. Calls under way are watched from Cancel on and later held against the mount's
 * requests, to tell old calls from new ones. A failed check only returns from its own step, so the
 * steps that call others look at currentTestFailed().
 */
#include "support/ui/SlowShare.h"

#include "app/EngineConfigurator.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ETSettings.h"
#include "filebrowser/FileImportOptionsViewController.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "support/TestEnvironment.h"
#include "support/ui/TaskListDriver.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace corvelle::test {

const ostrak::TagName& SlowShare::titleTag()
{
    static const ostrak::TagName tag = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));
    return tag;
}

void SlowShare::setUpProgram()
{
    EditorWindowDriver::openAsTheApplication();
    // A deadline far beyond the test's: only Cancel ends a wait on the share.
    brisa::UserDefaults::standard().set(Settings::editionFileSystemTimeout(), 600);
    // Comes after the timeout is set, since the engine is configured from these defaults.
    EngineConfigurator::configure(brisa::UserDefaults::standard());
    backupFolder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(backupFolder_->isValid());
    ostrak::ETSettings::shared().setBackupFolder(backupFolder_->path());
    QFile movie(fixturePath(QStringLiteral("movie.mp4")));
    QVERIFY(movie.open(QIODevice::ReadOnly));
    movie_ = movie.readAll();
}

void SlowShare::setUp()
{
    halvex::TaskManager::shared().clearFinishedTasks();
    window_ = EditorWindowDriver::showNew(QSize(1000, 650));
    QVERIFY(QTest::qWaitForWindowExposed(window_->controller().window()));
}

void SlowShare::tearDown()
{
    calls_.stop();
    // Ends the connection: whatever still waits on the share fails now.
    mount_.reset();
    // Comes after the mount has gone: a task stuck on a silent share could not end before, and the
    // wait below would run out.
    halvex::TaskManager::shared().cancelAll();
    QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
    TaskListDriver::close();
    window_.reset();
}

bool SlowShare::mountClips(int count)
{
    mount_ = std::make_unique<FuseMount>();
    names_.clear();
    for (int number = 1; number <= count; ++number) {
        // Number 7 gives "clip-0007.mp4". The leading zeros make the order of the names that of
        // the numbers up to 9999, which the comparisons with the sorted openNames() rely on.
        names_ << QStringLiteral("clip-%1.mp4").arg(number, 4, 10, QLatin1Char('0'));
        mount_->addFile(names_.last(), movie_);
    }
    if (!mount_->mountOrSkip(__FILE__, __LINE__)) {
        // Null again, so after a false result no step that uses the mount may follow.
        mount_.reset();
        return false;
    }
    return true;
}

QStringList SlowShare::backups() const
{
    QStringList files;
    // Takes in hidden and special entries at any depth, so that a backup under a dot name is found
    // as well.
    QDirIterator entry(backupFolder_->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (entry.hasNext())
        files << QDir(backupFolder_->path()).relativeFilePath(entry.next());
    return files;
}

QStringList SlowShare::openNames() const
{
    QStringList names;
    for (const MetadataFilePointer& file : window_->controller().metadataFileList()->files())
        names << file->filename();
    // Makes the result independent of the order in which the window lists its files.
    names.sort();
    return names;
}

void SlowShare::openTheFolder()
{
    window_->controller().addFiles({QUrl::fromLocalFile(mount_->path())});
    FileImportOptionsViewController* options = nullptr;
    // Each try looks the view up again and keeps it in `options`, so the lines below have it once
    // its button shows.
    QTRY_VERIFY((options = window_->controller().findChild<FileImportOptionsViewController*>()) && options->continueButton()->isVisible());
    if (!options->unfoldFoldersRadioButton()->isChecked())
        QTest::mouseClick(options->unfoldFoldersRadioButton(), Qt::LeftButton);
    QVERIFY(options->unfoldFoldersRadioButton()->isChecked());
    QTest::mouseClick(options->continueButton(), Qt::LeftButton);
}

void SlowShare::openAll()
{
    openTheFolder();
    // The checks in openTheFolder() return only from there; without this the waits below would run
    // out in vain.
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(openNames().size(), names_.size(), taskTimeout);
    QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
    // Compared once all is at rest: the right number of files could still be the wrong ones.
    QCOMPARE(openNames(), names_);
}

void SlowShare::editTitles(const QString& title)
{
    for (const MetadataFilePointer& file : window_->controller().metadataFileList()->files())
        QVERIFY(file->editor()->setValue(title, titleTag()));
}

void SlowShare::verifyShareUntouched() const
{
    // A file left beside the clips fails here just as a missing clip does; the loop then compares
    // the contents.
    QCOMPARE(mount_->fileNames(), names_);
    for (const QString& name : names_)
        QVERIFY2(mount_->fileBytes(name) == movie_, qPrintable(name));
}

void SlowShare::cancelInTheList(const std::shared_ptr<halvex::AbstractTask>& task, std::chrono::steady_clock::time_point* clicked)
{
    // A task that ended by itself would say nothing about Cancel, so this is checked before the
    // list opens and again before the click.
    QVERIFY2(!task->isDone(), "the task ended before the task list was opened");
    TaskListDriver list(window_->controller());
    list.open();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(!task->isDone(), "the task ended before Cancel was clicked");
    // Watched past the bound for as long as the test watches the share: a call under way then
    // is told from one begun later, and how long it went on is known.
    calls_.start(std::chrono::steady_clock::now() + std::chrono::milliseconds(taskTimeout));
    // Started before the click, so the time measured includes the click itself.
    QElapsedTimer clock;
    clock.start();
    if (clicked)
        *clicked = std::chrono::steady_clock::now();
    TaskListDriver::clickCancel(task);
    if (QTest::currentTestFailed())
        return;
    // Waits on past `cancelBound`, so that a task that ends late is reported with the time it
    // really took.
    while (!task->isDone() && clock.elapsed() < taskTimeout)
        QTest::qWait(10);
    const qint64 took = clock.elapsed();
    qInfo("The task ended %lld ms after the click on Cancel.", took);
    QVERIFY2(task->isDone(), "the task still runs a minute after Cancel");
    QCOMPARE(task->status(), halvex::AbstractTask::Status::cancelled);
    QVERIFY2(took <= cancelBound, qPrintable(QStringLiteral("the task ended %1 ms after Cancel").arg(took)));
    // The row says the task was cancelled, unless the alert that names the files left unsaved
    // came first: it closes the list, which clears the tasks that ended. Each is waited for as
    // long as a task may take, as the window tells it once the task's end reaches it.
    QTRY_VERIFY_WITH_TIMEOUT(!TaskListDriver::row(task).listed || TaskListDriver::row(task).statusSymbol == QLatin1String("xmark.circle"),
                             taskTimeout);
    // A row that has gone is accepted only with an alert on show.
    QTRY_VERIFY_WITH_TIMEOUT(TaskListDriver::row(task).listed || !window_->shownAlerts().isEmpty(), taskTimeout);
    QVERIFY(!TaskListDriver::row(task).cancelShown);
    TaskListDriver::close();
}

// The point of change is given as a count of requests, not as a time, so waitUntilTurned() has to
// tell when it has been reached.
void SlowShare::turn(Turn share, int afterRequests)
{
    if (share == Turn::slow)
        mount_->setDelay(slowAnswer, afterRequests);
    else
        mount_->hangAfter(afterRequests);
}

// Needs the same value as turn(): a slow share is seen by its delayed requests, a silent one by
// those left waiting.
void SlowShare::waitUntilTurned(Turn share)
{
    if (share == Turn::slow)
        QTRY_VERIFY_WITH_TIMEOUT(mount_->delayedRequests() > 0, taskTimeout);
    else
        QTRY_VERIFY_WITH_TIMEOUT(mount_->waitingRequests() > 0, taskTimeout);
}

void SlowShare::verifyQuietAfterCancel(std::chrono::steady_clock::time_point clicked, const QList<FuseMount::Asked>& kinds,
                                       Turn share)
{
    // Requests between the click and this moment are allowed, which leaves the program
    // `quietAfterCancel` to wind down.
    const auto quietFrom = clicked + quietAfterCancel;
    // On a silent share the watch lasts `slowAnswer` plus one second beyond that moment: were
    // `slowAnswer` 3000, it would end 4000 ms after `quietFrom`.
    const auto watchedUntil =
        quietFrom + std::chrono::milliseconds(share == Turn::slow ? watchedAfterTheBound(slowAnswer) : slowAnswer + 1000);
    // qWait keeps the event loop running, so that whatever the program would still ask for has its
    // chance to show.
    while (std::chrono::steady_clock::now() < watchedUntil)
        QTest::qWait(100);
    verifyNothingAskedAfresh(kinds, quietFrom);
}

void SlowShare::verifyNothingAskedAfresh(const QList<FuseMount::Asked>& kinds, std::chrono::steady_clock::time_point since)
{
    for (const FuseMount::Asked kind : kinds) {
        const QStringList asked = askedAfresh(kind, since);
        QVERIFY2(asked.isEmpty(), qPrintable(QStringLiteral("asked after Cancel: ") + asked.join(QStringLiteral(", "))));
    }
}

QStringList SlowShare::askedAfresh(FuseMount::Asked kind, std::chrono::steady_clock::time_point since)
{
    // Ends the watch before its record is used. With several kinds this runs once for each, on a
    // watch that has already stopped.
    calls_.stop();
    if (!calls_.canSee())
        qWarning("The calls under way cannot be seen here: each late request counts as new.");
    // The removal of a name made earlier looks the name up first: that look is the removal's.
    const QList<FuseMount::Request> requests =
            kind == FuseMount::Asked::lookingUp ? mount_->looksBesideRemovals() : mount_->requests(kind);
    // What remains are the requests from `since` on that no call already under way accounts for.
    return calls_.unexplained(requests, since);
}

void SlowShare::answerAgain()
{
    // Undoes both ways of turning the share, so it need not know which was used, then waits until
    // no request is held up.
    mount_->setDelay(0);
    mount_->setBehaviour(FuseMount::Behaviour::answer);
    QTRY_VERIFY_WITH_TIMEOUT(mount_->waitingRequests() == 0 && mount_->delayedRequests() == 0, taskTimeout);
}

void SlowShare::verifyOpenCancelled()
{
    // The folder is no longer on its way in: it can be opened again.
    QTRY_VERIFY_WITH_TIMEOUT(!window_->controller().session().isOpenOrOpening(QUrl::fromLocalFile(mount_->path())), taskTimeout);
    // Nothing of the cancelled folder may have reached the window.
    QCOMPARE(openNames(), QStringList());
    answerAgain();
    verifyShareUntouched();
    // Opening everything again shows that the cancelled attempt left nothing in the way; it needs
    // the share to answer, hence the order.
    openAll();
}

} // namespace corvelle::test
