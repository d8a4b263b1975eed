#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/LocalizedTaskText.h"
#include "support/FileTagsReadBack.h"
#include "support/FolderWatch.h"
#include "support/TestEnvironment.h"
#include "support/ui/SlowShareTestCase.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QtTest>

using namespace corvelle;

// Forty movies saved on a share that answers each request late: the save makes its first hidden
// copy once it listed the folder and checked and backed up one file; Cancel in the task list at
// that copy leaves the share asked nothing about the files from two seconds after it on but the
// removal of that copy, and each file whole.
class SlowShareHiddenCopyTest : public test::SlowShareTestCase {
    Q_OBJECT

private:
    // `count` movies on the share, open in the window with the title "Far away" staged in each;
    // false when the share could not be mounted or a step failed.
    bool openEditedClips(int count)
    {
        if (!share_.mountClips(count))
            return false;
        share_.openAll();
        if (QTest::currentTestFailed())
            return false;
        share_.editTitles(QStringLiteral("Far away"));
        return !QTest::currentTestFailed();
    }

    // The last request of each kind the share heard, counted from the click on Cancel.
    void reportLatestAsked(std::chrono::steady_clock::time_point clicked)
    {
        const std::pair<Asked, const char*> kinds[] = {
                {Asked::making, "made"}, {Asked::writing, "written"}, {Asked::lookingUp, "looked up"}, {Asked::reading, "read"}};
        for (const auto& [kind, word] : kinds) {
            const QList<test::FuseMount::Request> requests = share_.mount().requests(kind);
            if (requests.isEmpty() || requests.constLast().came < clicked) {
                qInfo("Nothing %s after Cancel.", word);
                continue;
            }
            const test::FuseMount::Request& last = requests.constLast();
            qInfo("Last %s after Cancel: \"%s\", asked at +%lld ms by thread %d (%s).", word, qPrintable(last.what),
                  qlonglong(std::chrono::duration_cast<std::chrono::milliseconds>(last.came - clicked).count()), int(last.thread),
                  qPrintable(last.threadName));
        }
    }

private Q_SLOTS:
    // Forty movies saved with a new title, the share answering each request 0.3 to 2 s late from
    // the click on Save on: the first hidden copy beside a file comes once the share listed the
    // folder and answered the look at one file, its backup and its copy, before any other file
    // is asked about. Counted in the share's requests, not in seconds.
    void firstHiddenCopyAfterOneListingAndOneFile()
    {
        constexpr int files = 40;
        // One listing of forty names: the folder opened, its names in one part, its end; the
        // folder stays open for the first write's lock. The window looks for sidecars by a
        // listing of its own, alongside (four requests). One file's check (the file looked up and
        // at, whether it and its folder may be written: five), its backup onto this disk (the
        // file opened, looked at, read and closed: six) and its copy (the file looked up and at,
        // its second name looked up and made: five): twenty-three requests, each answered late,
        // and one to spare. A save that looked at every file first, listed the folder twice,
        // resolved the file's path again, tried to link its backup across disks, read past the
        // file's end, looked for copies the listing does not hold or opened the folder again for
        // its lock asks more. The looks at the folder's attributes are not counted: while the
        // save waits on the share, it looks at the folder every quarter second, alongside, to
        // tell whether the share still answers.
        constexpr int listingAndOneFile = 24;
        if (!openEditedClips(files))
            return;
        // What the window reads of the files it shows once they are edited is read before the
        // save, while the share answers at once: the requests counted are the save's.
        // A window that never goes quiet is no reason to wait for good: the count then tells.
        const QDeadlineTimer quietDeadline(Share::taskTimeout);
        for (int heard = -1; heard != share_.mount().receivedRequests() && !quietDeadline.hasExpired();) {
            heard = share_.mount().receivedRequests();
            QTest::qWait(1000);
        }
        const test::FolderWatch watch([this] { return share_.mount().fileNames(); });
        halvex::TaskManager::shared().clearFinishedTasks();
        share_.mount().setDelay(Share::quickestAnswer, 0, Share::slowestAnswer);
        const auto clicked = std::chrono::steady_clock::now();
        share_.window().controller().performAction(share_.window().controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>(), Share::taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> task = test::TaskListDriver::last<halvex::SaveTagEditorsTask>();
        // Each request answered up to two seconds late: a save that asks the share about every
        // file first takes minutes.
        QTRY_VERIFY_WITH_TIMEOUT(!watch.hiddenNames().isEmpty() || task->isDone(), 4 * Share::taskTimeout);
        QVERIFY2(!task->isDone(), "the save ended before a hidden copy was seen");

        // The requests that came before the one that made the first hidden name, that one too.
        QList<test::FuseMount::Request> asked = share_.mount().everySince(clicked);
        const auto made = std::find_if(asked.begin(), asked.end(), [](const test::FuseMount::Request& request) {
            return request.kind == Asked::making && test::FuseMount::nameMade(request.what).startsWith(QLatin1Char('.'));
        });
        QVERIFY2(made != asked.end(), qPrintable(watch.hiddenNames().join(QStringLiteral(", "))));
        asked.erase(made + 1, asked.end());
        asked.removeIf([](const test::FuseMount::Request& request) { return request.what == QLatin1String("getattr /"); });
        QStringList told;
        QSet<QString> filesAsked;
        for (const test::FuseMount::Request& request : std::as_const(asked)) {
            told << request.what;
            for (const QString& name : std::as_const(share_.names())) {
                if (request.what.contains(name))
                    filesAsked.insert(name);
            }
        }
        qInfo("First hidden copy after %lld requests of the share, looks at the folder's attributes aside:\n%s", qlonglong(asked.size()),
              qPrintable(told.join(QLatin1Char('\n'))));
        QVERIFY2(filesAsked.size() == 1, qPrintable(QStringLiteral("files asked about: %1\n%2")
                                                         .arg(QStringList(filesAsked.cbegin(), filesAsked.cend()).join(QStringLiteral(", ")),
                                                              told.join(QLatin1Char('\n')))));
        QVERIFY2(asked.size() <= listingAndOneFile, qPrintable(told.join(QLatin1Char('\n'))));

        // The save given up on leaves each file as it was or written whole, and no copy.
        halvex::TaskManager::shared().cancelAll();
        share_.answerAgain();
        QTRY_COMPARE_WITH_TIMEOUT(share_.mount().fileNames(), share_.names(), Share::taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), Share::taskTimeout);
    }

    // Forty movies saved with a new title, the share turning slow (each answer 0.3 to 2 s late)
    // as the save makes its first hidden copy beside a file, and the user cancelling right then:
    // from two seconds after Cancel on, nothing of the program asks the share anything about the
    // files or the names beside them (no name made, linked, renamed or written, no file read, no
    // name looked up, the folder not listed) but the removal of the copy already made, however
    // long the work given up on takes to hear from the share: neither the save nor the window's
    // stills and look for sidecars, begun before Cancel or asked for as the window shows the
    // save's end. Once the share answers again no hidden copy is left, nor a backup of a file
    // not written, and each file holds its old bytes or its new title whole, nothing else
    // changed.
    void cancellingASaveAtItsFirstHiddenCopy()
    {
        constexpr int files = 40;
        if (!openEditedClips(files))
            return;
        const test::FolderWatch watch([this] { return share_.mount().fileNames(); });
        share_.mount().setDelayFromMaking(QStringLiteral(".corvelle-save-"), Share::quickestAnswer, Share::slowestAnswer);
        halvex::TaskManager::shared().clearFinishedTasks();
        share_.window().controller().performAction(share_.window().controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>(), Share::taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> task = test::TaskListDriver::last<halvex::SaveTagEditorsTask>();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.hiddenNames().isEmpty() || task->isDone(), Share::taskTimeout);
        std::chrono::steady_clock::time_point clicked;
        share_.cancelInTheList(task, &clicked);
        if (QTest::currentTestFailed())
            return;

        // Still slow, the share is watched for longer than a new call takes to reach it: work
        // that went on after Cancel would ask it something new meanwhile. A call under way by
        // then may still wait in the system for the folder and the look at its new name; it is
        // undone once it returns, and only its name may appear meanwhile.
        const auto quietFrom = clicked + Share::quietAfterCancel;
        const auto watchedUntil = quietFrom + std::chrono::milliseconds(Share::watchedAfterTheBound(Share::slowestAnswer) + Share::slowestAnswer);
        while (std::chrono::steady_clock::now() < watchedUntil)
            QTest::qWait(100);
        reportLatestAsked(clicked);
        share_.verifyNothingAskedAfresh({Asked::making, Asked::writing, Asked::lookingUp, Asked::reading}, quietFrom);
        if (QTest::currentTestFailed())
            return;
        QStringList madeLate;
        for (const test::FuseMount::Request& request : share_.mount().requests(Asked::making)) {
            if (request.came >= quietFrom)
                madeLate << test::FuseMount::nameMade(request.what);
        }
        // A name made by a request that came before then appears once the share answers it.
        QStringList appeared = watch.appearedSince(quietFrom + std::chrono::milliseconds(Share::slowestAnswer) + test::FolderWatch::interval);
        appeared.removeIf([&madeLate](const QString& seen) { return madeLate.contains(seen.left(seen.lastIndexOf(QLatin1String(" (+")))); });
        QVERIFY2(appeared.isEmpty(), qPrintable(QStringLiteral("made after Cancel: ") + appeared.join(QStringLiteral(", "))));

        share_.answerAgain();
        QTRY_COMPARE_WITH_TIMEOUT(share_.mount().fileNames(), share_.names(), Share::taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), Share::taskTimeout);
        QStringList paths;
        for (const QString& name : std::as_const(share_.names())) {
            if (share_.mount().fileBytes(name) != share_.movie())
                paths << share_.mount().filePath(name);
        }
        // The backups of the files it did not write go with the save: it never happened for them.
        QTRY_COMPARE_WITH_TIMEOUT(share_.backups().size(), paths.size(), Share::taskTimeout);
        const test::FileTags pristine = test::readFileTags(test::fixturePath(QStringLiteral("movie.mp4")));
        const QMap<QString, test::FileTags> saved = test::readFilesTags(paths);
        QCOMPARE(saved.size(), paths.size());
        for (auto file = saved.cbegin(); file != saved.cend(); ++file) {
            const QStringList differences = test::tagDifferences(pristine, file.value(), {{QStringLiteral("ItemList:Title"), QStringLiteral("Far away")}});
            QVERIFY2(differences.isEmpty(), qPrintable(file.key() + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
        qInfo("%lld of %d files were saved before Cancel.", qlonglong(paths.size()), files);
    }
};

QTEST_MAIN(SlowShareHiddenCopyTest)
#include "SlowShareHiddenCopyTest.moc"
