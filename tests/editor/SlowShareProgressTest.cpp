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

#include <QRegularExpression>
#include <QtTest>

using namespace corvelle;

// While an open or a save of many files on a share goes on, the task's row and the Tasks button
// count the files; a folder being listed counts the files found so far, and Cancel then ends the
// open at once, nothing read after it.
class SlowShareProgressTest : public test::SlowShareTestCase {
    Q_OBJECT

private Q_SLOTS:
    // The share's folder of 600 files, every answer five seconds late: while it is listed, the
    // row counts the files found so far, and Cancel ends the open well before the share's next
    // answer; no file is read after it.
    void cancellingWhileAFolderIsListed()
    {
        constexpr int files = 600;
        if (!share_.mountClips(files))
            return;
        share_.mount().setDelay(Share::slowAnswer);
        share_.openTheFolder();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::ImportTagEditorsTask>(), Share::taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> task = test::TaskListDriver::last<halvex::ImportTagEditorsTask>();
        test::TaskListDriver list(share_.window().controller());
        list.open();
        if (QTest::currentTestFailed())
            return;
        const QRegularExpression found(QStringLiteral("^Looking for files in the folder: (\\d+) found so far$"));
        const auto foundSoFar = [&] { return found.match(test::TaskListDriver::row(task).description).captured(1).toInt(); };
        QTRY_VERIFY2_WITH_TIMEOUT(foundSoFar() > 0, qPrintable(test::TaskListDriver::row(task).description), Share::taskTimeout);
        QVERIFY(foundSoFar() < files);
        QVERIFY(test::TaskListDriver::row(task).progress.isEmpty());
        std::chrono::steady_clock::time_point clicked;
        share_.cancelInTheList(task, &clicked);
        if (QTest::currentTestFailed())
            return;
        share_.verifyQuietAfterCancel(clicked, {Asked::making, Asked::writing, Asked::reading}, Share::Turn::slow);
        if (QTest::currentTestFailed())
            return;
        share_.verifyOpenCancelled();
    }

    // While an open of 300 files goes on, and then a save of them, the task's row and the Tasks
    // button count the files done of all of them, between none and all.
    void progressCountsTheFiles()
    {
        constexpr int files = 300;
        if (!share_.mountClips(files))
            return;
        const QRegularExpression counted(QStringLiteral("^(\\d+) of %1 files$").arg(files));
        const auto midway = [&counted](const QString& text) {
            const QRegularExpressionMatch match = counted.match(text);
            return match.hasMatch() && match.captured(1).toInt() > 0 && match.captured(1).toInt() < files;
        };
        test::TaskListDriver list(share_.window().controller());
        const auto verifyCountedMidway = [&](const std::shared_ptr<halvex::AbstractTask>& task) {
            list.open();
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY2_WITH_TIMEOUT(midway(test::TaskListDriver::row(task).progress),
                                      qPrintable(test::TaskListDriver::row(task).progress), Share::taskTimeout);
            QTRY_VERIFY2_WITH_TIMEOUT(midway(list.buttonCount()), qPrintable(list.buttonCount()), Share::taskTimeout);
            QVERIFY(test::TaskListDriver::row(task).cancelShown);
        };

        // Each request a little late: the open takes a few seconds.
        share_.mount().setDelay(5);
        share_.openTheFolder();
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::ImportTagEditorsTask>(), Share::taskTimeout);
        verifyCountedMidway(test::TaskListDriver::last<halvex::ImportTagEditorsTask>());
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(share_.openNames(), share_.names(), Share::taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), Share::taskTimeout);
        test::TaskListDriver::close();
        share_.mount().setDelay(0);

        share_.editTitles(QStringLiteral("Far away"));
        if (QTest::currentTestFailed())
            return;
        halvex::TaskManager::shared().clearFinishedTasks();
        share_.window().controller().performAction(share_.window().controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>(), Share::taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> save = test::TaskListDriver::last<halvex::SaveTagEditorsTask>();
        verifyCountedMidway(save);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY_WITH_TIMEOUT(save->isDone(), Share::taskTimeout);
        QCOMPARE(save->status(), halvex::AbstractTask::Status::finished);
        QVERIFY(save->messages().isEmpty());
        QTRY_COMPARE(test::TaskListDriver::row(save).statusSymbol, QStringLiteral("checkmark.circle"));
        test::TaskListDriver::close();
        // Every file took its title, and nothing else changed.
        QStringList paths;
        for (const QString& name : std::as_const(share_.names()))
            paths << share_.mount().filePath(name);
        const QMap<QString, test::FileTags> saved = test::readFilesTags(paths);
        const test::FileTags pristine = test::readFileTags(test::fixturePath(QStringLiteral("movie.mp4")));
        QCOMPARE(saved.size(), files);
        for (auto file = saved.cbegin(); file != saved.cend(); ++file) {
            const QStringList differences =
                test::tagDifferences(pristine, file.value(), {{QStringLiteral("ItemList:Title"), QStringLiteral("Far away")}});
            QVERIFY2(differences.isEmpty(), qPrintable(file.key() + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
        QCOMPARE(share_.mount().fileNames(), share_.names());
    }
};

QTEST_MAIN(SlowShareProgressTest)
#include "SlowShareProgressTest.moc"
