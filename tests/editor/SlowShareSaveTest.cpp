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

// A save of files on a share that answers every request late, or not at all, from some moment
// of the save on: Cancel in the task list ends it within two seconds, whatever the task waits on;
// from two seconds after Cancel on, no name is made and nothing is written beside the files; each
// file holds its old bytes or its new values whole, and a later save writes the rest. Built as
// three programs, each with a slice of the cases (SLOW_SHARE_SAVE_ROWS 0, 1, 2).
class SlowShareSaveTest : public test::SlowShareTestCase {
    Q_OBJECT

private Q_SLOTS:
    void cancellingASave_data()
    {
        QTest::addColumn<Share::Turn>("share");
        QTest::addColumn<int>("afterRequests");
        QTest::addColumn<int>("files");
        // A save of three files asks the share some 450 to 630 times: each file is looked at,
        // backed up, written beside itself, renamed over and read again.
        // One program for each slice of the rows, so that each ends in a few minutes.
#if SLOW_SHARE_SAVE_ROWS == 0
        for (const int requests : {0, 30}) {
#elif SLOW_SHARE_SAVE_ROWS == 1
        for (const int requests : {120, 300}) {
#else
        for (const int requests : std::initializer_list<int>{}) {
#endif
            QTest::addRow("slow share after %d requests", requests) << Share::Turn::slow << requests << 3;
            QTest::addRow("hanging share after %d requests", requests) << Share::Turn::hanging << requests << 3;
        }
#if SLOW_SHARE_SAVE_ROWS == 2
        // Forty files with the same edit are written several at a time by one command; the share
        // turns some 300 requests into the save (the open's are not counted), some files in.
        QTest::addRow("40 files, slow share 300 requests into the save") << Share::Turn::slow << 300 << 40;
        QTest::addRow("40 files, hanging share 300 requests into the save") << Share::Turn::hanging << 300 << 40;
#endif
    }

    // The share turns slow, or stops answering, at some moment of a save: Cancel ends the save
    // within the bound. A file is either as it was, its edit kept for later, or saved whole;
    // none has a copy beside it, and a later save writes the rest.
    void cancellingASave()
    {
        QFETCH(Share::Turn, share);
        QFETCH(int, afterRequests);
        QFETCH(int, files);
        if (!share_.mountClips(files))
            return;
        share_.openAll();
        if (QTest::currentTestFailed())
            return;
        const test::FileTags pristine = test::readFileTags(share_.mount().filePath(share_.names().first()));
        const QHash<QString, QJsonValue> titled{{QStringLiteral("ItemList:Title"), QStringLiteral("Far away")}};
        QHash<QString, std::shared_ptr<halvex::TagEditor>> editors;
        for (const MetadataFilePointer& file : share_.window().controller().metadataFileList()->files()) {
            editors.insert(file->filename(), file->editor());
            QVERIFY(file->editor()->setValue(QStringLiteral("Far away"), Share::titleTag()));
        }

        share_.turn(share, files > 3 ? share_.mount().receivedRequests() + afterRequests : afterRequests);
        halvex::TaskManager::shared().clearFinishedTasks();
        share_.window().controller().performAction(share_.window().controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>(), Share::taskTimeout);
        const std::shared_ptr<halvex::AbstractTask> task = test::TaskListDriver::last<halvex::SaveTagEditorsTask>();
        share_.waitUntilTurned(share);
        // The files are counted from the first look at them on, not after every file was looked at.
        {
            test::TaskListDriver list(share_.window().controller());
            list.open();
            if (QTest::currentTestFailed())
                return;
            const QRegularExpression counted(QStringLiteral("^\\d+ of %1 files$").arg(files));
            QTRY_VERIFY2_WITH_TIMEOUT(counted.match(test::TaskListDriver::row(task).progress).hasMatch(),
                                      qPrintable(test::TaskListDriver::row(task).progress), Share::taskTimeout);
            test::TaskListDriver::close();
        }
        std::chrono::steady_clock::time_point clicked;
        share_.cancelInTheList(task, &clicked);
        if (QTest::currentTestFailed())
            return;
        // No hidden name is made beside the files, nor written, however long the share takes.
        share_.verifyQuietAfterCancel(clicked, {Asked::making, Asked::writing}, share);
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
        share_.answerAgain();
        QTRY_COMPARE_WITH_TIMEOUT(share_.mount().fileNames(), share_.names(), Share::taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), Share::taskTimeout);
        // A file written before Cancel whose read-back was given up on is the program's own
        // write: it holds its new title whole, its edit pending until the next save reads it.
        // It was written, so the task does not name it as left unsaved.
        QStringList saved;
        QStringList ownWrites;
        for (const QString& name : std::as_const(share_.names())) {
            const std::shared_ptr<halvex::TagEditor>& editor = editors.value(name);
            if (editor->hasEdits() && share_.mount().fileBytes(name) == share_.movie()) {
                QCOMPARE(editor->currentValue(Share::titleTag()), std::optional<QString>(QStringLiteral("Far away")));
                continue;
            }
            (editor->hasEdits() ? ownWrites : saved) << name;
            const QStringList differences = test::tagDifferences(pristine, test::readFileTags(share_.mount().filePath(name)), titled);
            QVERIFY2(differences.isEmpty(), qPrintable(name + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
        // Cancelled while the first file waited on the share, none was written.
        if (afterRequests == 0)
            QCOMPARE(saved + ownWrites, QStringList());
        QStringList unsaved = share_.names();
        for (const QString& name : saved + ownWrites)
            unsaved.removeOne(name);
        QCOMPARE(namedUnsaved, unsaved);

        // Cancelled once every file was written, while they were read back, nothing is left to save.
        if (saved.size() < share_.names().size()) {
            const QStringList told = test::TaskListDriver(share_.window().controller()).saveAllAgain(Share::taskTimeout);
            QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
            for (const auto& editor : std::as_const(editors))
                QTRY_VERIFY_WITH_TIMEOUT(!editor->hasEdits(), Share::taskTimeout);
        }
        QCOMPARE(share_.mount().fileNames(), share_.names());
        for (const QString& name : std::as_const(share_.names())) {
            const QStringList differences = test::tagDifferences(pristine, test::readFileTags(share_.mount().filePath(name)), titled);
            QVERIFY2(differences.isEmpty(), qPrintable(name + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
    }

};

QTEST_MAIN(SlowShareSaveTest)
#include "SlowShareSaveTest.moc"
