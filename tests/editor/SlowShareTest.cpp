#include "app/EngineConfigurator.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/TagName.h"
#include "filebrowser/FileImportOptionsViewController.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/LocalizedTaskText.h"
#include "support/CallsUnderWay.h"
#include "support/FileTagsReadBack.h"
#include "support/FolderWatch.h"
#include "support/FuseMount.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/TaskListDriver.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;
// The longest a user waits, from the click on Cancel, for the task to end as cancelled: on a
// loaded two-core machine, whatever the share does meanwhile.
constexpr qint64 cancelBound = 2000;
// How late a slow share answers each request, as a share far away over a bad line does: later
// than the bound, so that a task that waits for the share's next answer before it ends fails it.
constexpr int slowAnswer = 5000;
// From this long after the click on Cancel, no request of the cancelled work comes to the share.
constexpr auto quietAfterCancel = std::chrono::milliseconds(cancelBound);
// A share far away over a line that comes and goes: each request answered this late.
constexpr int quickestAnswer = 300;
constexpr int slowestAnswer = 2000;
using Asked = test::FuseMount::Asked;

// How long the share is watched after the bound, answering each request `answer` ms late: longer
// than a new call takes to reach it. A call waits in the system for the folder behind a change
// under way there, such as the rename of a temporary file by an ExifTool process stopped at
// Cancel, which asks the share about both names before it asks for the change; then the system
// has the share look up the name the call makes.
constexpr int watchedAfterTheBound(int answer)
{
    return 5 * answer + 1000;
}
const ostrak::TagName titleTag = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));

// What the share does while the task works on it.
enum class Share { slow, hanging };

} // namespace

Q_DECLARE_METATYPE(Share)

// A folder on a share that answers every request late, or not at all: Cancel in the task list
// ends an open or a save of its files within two seconds, whatever the task waits on, and the
// folder is left as it was: from two seconds after Cancel on, no name is made and nothing is
// written in it, nor is any file read further for an open. The task list and the Tasks button
// count the files while an open or a save goes on.
class SlowShareTest : public QObject {
    Q_OBJECT

private:
    QByteArray movie_;
    std::unique_ptr<test::EditorWindowDriver> window_;
    std::unique_ptr<test::FuseMount> mount_;
    QStringList names_;
    // The calls under way from just before a click on Cancel until the bound.
    test::CallsUnderWay calls_;

    // A share of `count` small movies (clip-0001.mp4 ...), answering at once; false when the
    // machine cannot mount (then skipped).
    bool mountClips(int count)
    {
        mount_ = std::make_unique<test::FuseMount>();
        names_.clear();
        for (int number = 1; number <= count; ++number) {
            names_ << QStringLiteral("clip-%1.mp4").arg(number, 4, 10, QLatin1Char('0'));
            mount_->addFile(names_.last(), movie_);
        }
        if (!mount_->mountOrSkip(__FILE__, __LINE__)) {
            mount_.reset();
            return false;
        }
        return true;
    }

    QStringList openNames() const
    {
        QStringList names;
        for (const MetadataFilePointer& file : window_->controller().metadataFileList()->files())
            names << file->filename();
        names.sort();
        return names;
    }

    // The share's folder opened as the user opens it from the window, each of its files an item.
    void openTheFolder()
    {
        window_->controller().addFiles({QUrl::fromLocalFile(mount_->path())});
        FileImportOptionsViewController* options = nullptr;
        QTRY_VERIFY((options = window_->controller().findChild<FileImportOptionsViewController*>()) && options->continueButton()->isVisible());
        if (!options->unfoldFoldersRadioButton()->isChecked())
            QTest::mouseClick(options->unfoldFoldersRadioButton(), Qt::LeftButton);
        QVERIFY(options->unfoldFoldersRadioButton()->isChecked());
        QTest::mouseClick(options->continueButton(), Qt::LeftButton);
    }

    // Every file opened, each once.
    void openAll()
    {
        openTheFolder();
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(openNames().size(), names_.size(), taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QCOMPARE(openNames(), names_);
    }

    // The share holds its files as they were, and nothing else: no copy, hidden or not.
    void verifyShareUntouched() const
    {
        QCOMPARE(mount_->fileNames(), names_);
        for (const QString& name : names_)
            QVERIFY2(mount_->fileBytes(name) == movie_, qPrintable(name));
    }

    // Clicks Cancel in the task's row and waits for the task to end: it ends cancelled within
    // the bound, and its row says so. `clicked`: when Cancel was clicked.
    void cancelInTheList(const std::shared_ptr<halvex::AbstractTask>& task,
                         std::chrono::steady_clock::time_point* clicked = nullptr)
    {
        QVERIFY2(!task->isDone(), "the task ended before the task list was opened");
        test::TaskListDriver list(window_->controller());
        list.open();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!task->isDone(), "the task ended before Cancel was clicked");
        calls_.start(std::chrono::steady_clock::now() + quietAfterCancel);
        QElapsedTimer clock;
        clock.start();
        if (clicked)
            *clicked = std::chrono::steady_clock::now();
        test::TaskListDriver::clickCancel(task);
        if (QTest::currentTestFailed())
            return;
        while (!task->isDone() && clock.elapsed() < taskTimeout)
            QTest::qWait(10);
        const qint64 took = clock.elapsed();
        qInfo("The task ended %lld ms after the click on Cancel.", took);
        QVERIFY2(task->isDone(), "the task still runs a minute after Cancel");
        QCOMPARE(task->status(), halvex::AbstractTask::Status::cancelled);
        QVERIFY2(took <= cancelBound, qPrintable(QStringLiteral("the task ended %1 ms after Cancel").arg(took)));
        // The row says the task was cancelled, unless the alert that names the files left unsaved
        // came first: it closes the list, which clears the tasks that ended.
        QTRY_VERIFY(!test::TaskListDriver::row(task).listed
                    || test::TaskListDriver::row(task).statusSymbol == QLatin1String("xmark.circle"));
        QTRY_VERIFY(test::TaskListDriver::row(task).listed || !window_->shownAlerts().isEmpty());
        QVERIFY(!test::TaskListDriver::row(task).cancelShown);
        test::TaskListDriver::close();
    }

    // The share answers `afterRequests` more requests at once, then each five seconds late or
    // none at all.
    void turn(Share share, int afterRequests)
    {
        if (share == Share::slow)
            mount_->setDelay(slowAnswer, afterRequests);
        else
            mount_->hangAfter(afterRequests);
    }

    // Until the task waits on an answer of the share that turned.
    void waitUntilTurned(Share share)
    {
        if (share == Share::slow)
            QTRY_VERIFY_WITH_TIMEOUT(mount_->delayedRequests() > 0, taskTimeout);
        else
            QTRY_VERIFY_WITH_TIMEOUT(mount_->waitingRequests() > 0, taskTimeout);
    }

    // Still slow or silent, the share is watched for longer than a new call takes to reach it:
    // work that went on after Cancel would ask it something new meanwhile. From two seconds after
    // the click on, nothing of the kinds given came but the requests of calls under way by then.
    // Such a call may still wait in the system for the folder behind a change under way there,
    // each of its steps answered late; it is undone once it returns.
    void verifyQuietAfterCancel(std::chrono::steady_clock::time_point clicked, const QList<Asked>& kinds, Share share)
    {
        const auto quietFrom = clicked + quietAfterCancel;
        const auto watchedUntil = quietFrom + std::chrono::milliseconds(share == Share::slow ? watchedAfterTheBound(slowAnswer) : slowAnswer + 1000);
        while (std::chrono::steady_clock::now() < watchedUntil)
            QTest::qWait(100);
        verifyNothingAskedAfresh(kinds, quietFrom);
    }

    // Nothing of the kinds given was asked from `since` on but by the calls under way until then.
    void verifyNothingAskedAfresh(const QList<Asked>& kinds, std::chrono::steady_clock::time_point since)
    {
        calls_.finish();
        if (!calls_.canSee())
            qWarning("The calls under way cannot be seen here: each late request counts as new.");
        for (const Asked kind : kinds) {
            const QStringList asked = calls_.unexplained(mount_->requests(kind), since);
            QVERIFY2(asked.isEmpty(), qPrintable(QStringLiteral("asked after Cancel: ") + asked.join(QStringLiteral(", "))));
        }
    }

    // The share answers at once from now on, those it holds too, and has answered them all.
    void answerAgain()
    {
        mount_->setDelay(0);
        mount_->setBehaviour(test::FuseMount::Behaviour::answer);
        QTRY_VERIFY_WITH_TIMEOUT(mount_->waitingRequests() == 0 && mount_->delayedRequests() == 0, taskTimeout);
    }

    // A cancelled open: no file opened, the share answering again is as it was, and the folder
    // opened again holds each file once.
    void verifyOpenCancelled()
    {
        // The folder is no longer on its way in: it can be opened again.
        QTRY_VERIFY_WITH_TIMEOUT(!window_->controller().session().isOpenOrOpening(QUrl::fromLocalFile(mount_->path())), taskTimeout);
        QCOMPARE(openNames(), QStringList());
        answerAgain();
        verifyShareUntouched();
        openAll();
    }

private Q_SLOTS:
    void initTestCase()
    {
        test::EditorWindowDriver::openAsTheApplication();
        // A deadline far beyond the test's: only Cancel ends a wait on the share.
        brisa::UserDefaults::standard().set(Settings::editionFileSystemTimeout(), 600);
        EngineConfigurator::configure(brisa::UserDefaults::standard());
        QFile movie(test::fixturePath(QStringLiteral("movie.mp4")));
        QVERIFY(movie.open(QIODevice::ReadOnly));
        movie_ = movie.readAll();
    }

    void init()
    {
        halvex::TaskManager::shared().clearFinishedTasks();
        window_ = test::EditorWindowDriver::showNew(QSize(1000, 650));
        QVERIFY(QTest::qWaitForWindowExposed(window_->controller().window()));
    }

    void cleanup()
    {
        // Ends the connection: whatever still waits on the share fails now.
        mount_.reset();
        halvex::TaskManager::shared().cancelAll();
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        test::TaskListDriver::close();
        window_.reset();
    }

    // The share's folder of 600 files, every answer five seconds late: while it is listed, the
    // row counts the files found so far, and Cancel ends the open well before the share's next
    // answer; no file is read after it.
    void cancellingWhileAFolderIsListed()
    {
        constexpr int files = 600;
        if (!mountClips(files))
            return;
        mount_->setDelay(slowAnswer);
        openTheFolder();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::ImportTagEditorsTask>(), taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> task = test::TaskListDriver::last<halvex::ImportTagEditorsTask>();
        test::TaskListDriver list(window_->controller());
        list.open();
        if (QTest::currentTestFailed())
            return;
        const QRegularExpression found(QStringLiteral("^Looking for files in the folder: (\\d+) found so far$"));
        const auto foundSoFar = [&] { return found.match(test::TaskListDriver::row(task).description).captured(1).toInt(); };
        QTRY_VERIFY2_WITH_TIMEOUT(foundSoFar() > 0, qPrintable(test::TaskListDriver::row(task).description), taskTimeout);
        QVERIFY(foundSoFar() < files);
        QVERIFY(test::TaskListDriver::row(task).progress.isEmpty());
        std::chrono::steady_clock::time_point clicked;
        cancelInTheList(task, &clicked);
        if (QTest::currentTestFailed())
            return;
        verifyQuietAfterCancel(clicked, {Asked::making, Asked::writing, Asked::reading}, Share::slow);
        if (QTest::currentTestFailed())
            return;
        verifyOpenCancelled();
    }

    void cancellingAnOpen_data()
    {
        QTest::addColumn<Share>("share");
        QTest::addColumn<int>("afterRequests");
        // An open of 24 files asks the share some 470 times, the folder's listing among the first.
        for (const int requests : {0, 40, 150}) {
            QTest::addRow("slow share after %d requests", requests) << Share::slow << requests;
            QTest::addRow("hanging share after %d requests", requests) << Share::hanging << requests;
        }
    }

    // The share turns slow, or stops answering, at some moment of an open of its 24 files:
    // Cancel ends the open within the bound, no file opens, the share is as it was, and the
    // folder opened again later holds each file once.
    void cancellingAnOpen()
    {
        QFETCH(Share, share);
        QFETCH(int, afterRequests);
        if (!mountClips(24))
            return;
        turn(share, afterRequests);
        openTheFolder();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::ImportTagEditorsTask>(), taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> task = test::TaskListDriver::last<halvex::ImportTagEditorsTask>();
        waitUntilTurned(share);
        std::chrono::steady_clock::time_point clicked;
        cancelInTheList(task, &clicked);
        if (QTest::currentTestFailed())
            return;
        // The reads still queued never start, and those under way stop.
        verifyQuietAfterCancel(clicked, {Asked::making, Asked::writing, Asked::reading}, share);
        if (QTest::currentTestFailed())
            return;
        verifyOpenCancelled();
    }

    void cancellingASave_data()
    {
        QTest::addColumn<Share>("share");
        QTest::addColumn<int>("afterRequests");
        QTest::addColumn<int>("files");
        // A save of three files asks the share some 450 to 630 times: each file is looked at,
        // backed up, written beside itself, renamed over and read again.
        for (const int requests : {0, 30, 120, 300}) {
            QTest::addRow("slow share after %d requests", requests) << Share::slow << requests << 3;
            QTest::addRow("hanging share after %d requests", requests) << Share::hanging << requests << 3;
        }
        // Forty files with the same edit are written a few at a time by one command.
        QTest::addRow("40 files, slow share after 3000 requests") << Share::slow << 3000 << 40;
        QTest::addRow("40 files, hanging share after 3000 requests") << Share::hanging << 3000 << 40;
    }

    // The share turns slow, or stops answering, at some moment of a save: Cancel ends the save
    // within the bound. A file is either as it was, its edit kept for later, or saved whole;
    // none has a copy beside it, and a later save writes the rest.
    void cancellingASave()
    {
        QFETCH(Share, share);
        QFETCH(int, afterRequests);
        QFETCH(int, files);
        if (!mountClips(files))
            return;
        openAll();
        if (QTest::currentTestFailed())
            return;
        const test::FileTags pristine = test::readFileTags(mount_->filePath(names_.first()));
        const QHash<QString, QJsonValue> titled{{QStringLiteral("ItemList:Title"), QStringLiteral("Far away")}};
        QHash<QString, std::shared_ptr<halvex::TagEditor>> editors;
        for (const MetadataFilePointer& file : window_->controller().metadataFileList()->files()) {
            editors.insert(file->filename(), file->editor());
            QVERIFY(file->editor()->setValue(QStringLiteral("Far away"), titleTag));
        }

        turn(share, afterRequests);
        halvex::TaskManager::shared().clearFinishedTasks();
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>(), taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> task = test::TaskListDriver::last<halvex::SaveTagEditorsTask>();
        waitUntilTurned(share);
        // The files are counted from the first look at them on, not after every file was looked at.
        {
            test::TaskListDriver list(window_->controller());
            list.open();
            if (QTest::currentTestFailed())
                return;
            const QRegularExpression counted(QStringLiteral("^\\d+ of %1 files$").arg(files));
            QTRY_VERIFY2_WITH_TIMEOUT(counted.match(test::TaskListDriver::row(task).progress).hasMatch(),
                                      qPrintable(test::TaskListDriver::row(task).progress), taskTimeout);
            test::TaskListDriver::close();
        }
        std::chrono::steady_clock::time_point clicked;
        cancelInTheList(task, &clicked);
        if (QTest::currentTestFailed())
            return;
        // No hidden name is made beside the files, nor written, however long the share takes.
        verifyQuietAfterCancel(clicked, {Asked::making, Asked::writing}, share);
        if (QTest::currentTestFailed())
            return;
        // The task names each file it left unsaved, as cancelled by the user, or with the
        // problem it met before; and no file it saved.
        QStringList namedUnsaved;
        for (const halvex::TaskMessage& message : task->messages()) {
            if (message.severity != halvex::TaskMessage::Severity::error)
                continue;
            namedUnsaved << QFileInfo(message.filePath).fileName();
            QVERIFY2(message.reason.key == QLatin1String("SaveCancelledError"), qPrintable(localizedDescription(message)));
        }
        namedUnsaved.sort();
        QCOMPARE(namedUnsaved.size(), QSet<QString>(namedUnsaved.cbegin(), namedUnsaved.cend()).size());

        // The share answers again, at once: a write given up on takes its copy away and
        // replaces nothing.
        answerAgain();
        QTRY_COMPARE_WITH_TIMEOUT(mount_->fileNames(), names_, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        // A file written before Cancel whose read-back was given up on is the program's own
        // write: it holds its new title whole, its edit pending until the next save reads it.
        // It was written, so the task does not name it as left unsaved.
        QStringList saved;
        QStringList ownWrites;
        for (const QString& name : std::as_const(names_)) {
            const std::shared_ptr<halvex::TagEditor>& editor = editors.value(name);
            if (editor->hasEdits() && mount_->fileBytes(name) == movie_) {
                QCOMPARE(editor->currentValue(titleTag), std::optional<QString>(QStringLiteral("Far away")));
                continue;
            }
            (editor->hasEdits() ? ownWrites : saved) << name;
            const QStringList differences = test::tagDifferences(pristine, test::readFileTags(mount_->filePath(name)), titled);
            QVERIFY2(differences.isEmpty(), qPrintable(name + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
        // Cancelled while the first file waited on the share, none was written.
        if (afterRequests == 0)
            QCOMPARE(saved + ownWrites, QStringList());
        QStringList unsaved = names_;
        for (const QString& name : saved + ownWrites)
            unsaved.removeOne(name);
        QCOMPARE(namedUnsaved, unsaved);

        // Cancelled once every file was written, while they were read back, nothing is left to save.
        if (saved.size() < names_.size()) {
            const QStringList told = test::TaskListDriver(window_->controller()).saveAllAgain(taskTimeout);
            QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
            for (const auto& editor : std::as_const(editors))
                QTRY_VERIFY_WITH_TIMEOUT(!editor->hasEdits(), taskTimeout);
        }
        QCOMPARE(mount_->fileNames(), names_);
        for (const QString& name : std::as_const(names_)) {
            const QStringList differences = test::tagDifferences(pristine, test::readFileTags(mount_->filePath(name)), titled);
            QVERIFY2(differences.isEmpty(), qPrintable(name + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
    }

    // Forty movies saved with a new title, the share turning slow (each answer 0.3 to 2 s late)
    // as the save makes its first hidden copy beside a file, and the user cancelling right then:
    // from two seconds after Cancel on, no name is made, linked, renamed or written in the
    // folder, however long the work given up on takes to hear from the share; once the share
    // answers again no hidden copy is left, and each file holds its old bytes or its new title
    // whole, nothing else changed.
    void cancellingASaveAtItsFirstHiddenCopy()
    {
        constexpr int files = 40;
        if (!mountClips(files))
            return;
        openAll();
        if (QTest::currentTestFailed())
            return;
        for (const MetadataFilePointer& file : window_->controller().metadataFileList()->files())
            QVERIFY(file->editor()->setValue(QStringLiteral("Far away"), titleTag));
        const test::FolderWatch watch([this] { return mount_->fileNames(); });
        mount_->setDelayFromMaking(QStringLiteral(".corvelle-save-"), quickestAnswer, slowestAnswer);
        halvex::TaskManager::shared().clearFinishedTasks();
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>(), taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> task = test::TaskListDriver::last<halvex::SaveTagEditorsTask>();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.hiddenNames().isEmpty() || task->isDone(), taskTimeout);
        std::chrono::steady_clock::time_point clicked;
        cancelInTheList(task, &clicked);
        if (QTest::currentTestFailed())
            return;

        // Still slow, the share is watched for longer than a new call takes to reach it: work
        // that went on after Cancel would ask it something new meanwhile. A call under way by
        // then may still wait in the system for the folder and the look at its new name; it is
        // undone once it returns, and only its name may appear meanwhile.
        const auto quietFrom = clicked + quietAfterCancel;
        const auto watchedUntil = quietFrom + std::chrono::milliseconds(watchedAfterTheBound(slowestAnswer) + slowestAnswer);
        while (std::chrono::steady_clock::now() < watchedUntil)
            QTest::qWait(100);
        verifyNothingAskedAfresh({Asked::making, Asked::writing}, quietFrom);
        if (QTest::currentTestFailed())
            return;
        QStringList madeLate;
        for (const test::FuseMount::Request& request : mount_->requests(Asked::making)) {
            if (request.came >= quietFrom)
                madeLate << test::FuseMount::nameMade(request.what);
        }
        // A name made by a request that came before then appears once the share answers it.
        QStringList appeared = watch.appearedSince(quietFrom + std::chrono::milliseconds(slowestAnswer) + test::FolderWatch::interval);
        appeared.removeIf([&madeLate](const QString& seen) { return madeLate.contains(seen.left(seen.lastIndexOf(QLatin1String(" (+")))); });
        QVERIFY2(appeared.isEmpty(), qPrintable(QStringLiteral("made after Cancel: ") + appeared.join(QStringLiteral(", "))));

        answerAgain();
        QTRY_COMPARE_WITH_TIMEOUT(mount_->fileNames(), names_, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QStringList paths;
        for (const QString& name : std::as_const(names_)) {
            if (mount_->fileBytes(name) != movie_)
                paths << mount_->filePath(name);
        }
        const test::FileTags pristine = test::readFileTags(test::fixturePath(QStringLiteral("movie.mp4")));
        const QMap<QString, test::FileTags> saved = test::readFilesTags(paths);
        QCOMPARE(saved.size(), paths.size());
        for (auto file = saved.cbegin(); file != saved.cend(); ++file) {
            const QStringList differences = test::tagDifferences(pristine, file.value(), {{QStringLiteral("ItemList:Title"), QStringLiteral("Far away")}});
            QVERIFY2(differences.isEmpty(), qPrintable(file.key() + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
        qInfo("%lld of %d files were saved before Cancel.", qlonglong(paths.size()), files);
    }

    // While an open of 300 files goes on, and then a save of them, the task's row and the Tasks
    // button count the files done of all of them, between none and all.
    void progressCountsTheFiles()
    {
        constexpr int files = 300;
        if (!mountClips(files))
            return;
        const QRegularExpression counted(QStringLiteral("^(\\d+) of %1 files$").arg(files));
        const auto midway = [&counted](const QString& text) {
            const QRegularExpressionMatch match = counted.match(text);
            return match.hasMatch() && match.captured(1).toInt() > 0 && match.captured(1).toInt() < files;
        };
        test::TaskListDriver list(window_->controller());
        const auto verifyCountedMidway = [&](const std::shared_ptr<halvex::AbstractTask>& task) {
            list.open();
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY2_WITH_TIMEOUT(midway(test::TaskListDriver::row(task).progress),
                                      qPrintable(test::TaskListDriver::row(task).progress), taskTimeout);
            QTRY_VERIFY2_WITH_TIMEOUT(midway(list.buttonCount()), qPrintable(list.buttonCount()), taskTimeout);
            QVERIFY(test::TaskListDriver::row(task).cancelShown);
        };

        // Each request a little late: the open takes a few seconds.
        mount_->setDelay(5);
        openTheFolder();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::ImportTagEditorsTask>(), taskTimeout);
        verifyCountedMidway(test::TaskListDriver::last<halvex::ImportTagEditorsTask>());
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(openNames(), names_, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        test::TaskListDriver::close();
        mount_->setDelay(0);

        for (const MetadataFilePointer& file : window_->controller().metadataFileList()->files())
            QVERIFY(file->editor()->setValue(QStringLiteral("Far away"), titleTag));
        halvex::TaskManager::shared().clearFinishedTasks();
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>(), taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> save = test::TaskListDriver::last<halvex::SaveTagEditorsTask>();
        verifyCountedMidway(save);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(save->isDone(), taskTimeout);
        QCOMPARE(save->status(), halvex::AbstractTask::Status::finished);
        QVERIFY(save->messages().isEmpty());
        QTRY_COMPARE(test::TaskListDriver::row(save).statusSymbol, QStringLiteral("checkmark.circle"));
        test::TaskListDriver::close();
        // Every file took its title, and nothing else changed.
        QStringList paths;
        for (const QString& name : std::as_const(names_))
            paths << mount_->filePath(name);
        const QMap<QString, test::FileTags> saved = test::readFilesTags(paths);
        const test::FileTags pristine = test::readFileTags(test::fixturePath(QStringLiteral("movie.mp4")));
        QCOMPARE(saved.size(), files);
        for (auto file = saved.cbegin(); file != saved.cend(); ++file) {
            const QStringList differences =
                test::tagDifferences(pristine, file.value(), {{QStringLiteral("ItemList:Title"), QStringLiteral("Far away")}});
            QVERIFY2(differences.isEmpty(), qPrintable(file.key() + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
        QCOMPARE(mount_->fileNames(), names_);
    }
};

QTEST_MAIN(SlowShareTest)
#include "SlowShareTest.moc"
