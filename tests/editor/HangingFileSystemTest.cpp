#include "app/EngineConfigurator.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/TagName.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/EditionSettings.h"
#include "filemodel/TaskListModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/LocalizedTaskText.h"
#include "sectionkit/TasksPopoverController.h"
#include "support/FileTagsReadBack.h"
#include "support/FuseMount.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/TaskListDriver.h"

#include <QMainWindow>
#include <QTimer>
#include <QtTest>

using namespace corvelle;

Q_DECLARE_METATYPE(corvelle::test::FuseMount::Behaviour)

namespace {

constexpr int taskTimeout = 60000;
const QString farName = QStringLiteral("far.mp4");
const QString nearName = QStringLiteral("near.mp4");
const ostrak::TagName titleTag = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));

// How a wait on a disk that does not answer ends.
enum class Ending { deadline, cancel };

} // namespace

Q_DECLARE_METATYPE(Ending)

// Files on a disk or share that stops answering, or that fails every request: the window keeps
// drawing and taking commands while the engine waits on it, the task shows and can be cancelled,
// and the file is named with a plain reason while the other files open and save as usual.
class HangingFileSystemTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    QByteArray movie_;
    std::unique_ptr<test::EditorWindowDriver> window_;
    std::unique_ptr<test::FuseMount> mount_;
    int ticks_ = 0;
    QTimer ticker_;

    // The mount holding far.mp4, answering; false when the machine cannot mount (then skipped).
    bool mountFar()
    {
        mount_ = std::make_unique<test::FuseMount>();
        mount_->addFile(farName, movie_);
        if (!mount_->mountOrSkip(__FILE__, __LINE__)) {
            mount_.reset();
            return false;
        }
        return true;
    }

    QUrl far() const { return QUrl::fromLocalFile(mount_->filePath(farName)); }
    QUrl near() { return QUrl::fromLocalFile(test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"), nearName)); }

    void setDeadline(int seconds)
    {
        brisa::UserDefaults::standard().set(Settings::editionFileSystemTimeout(), seconds);
        EngineConfigurator::configure(brisa::UserDefaults::standard());
    }

    QList<QString> openNames() const
    {
        QList<QString> names;
        for (const MetadataFilePointer& file : window_->controller().metadataFileList()->files())
            names << file->filename();
        std::sort(names.begin(), names.end());
        return names;
    }

    // The window keeps its timers going while `task` waits on the mount that hangs, and the task
    // shows in the list with its progress; `ending` then ends the wait.
    // `task` is set to the task (the list forgets done tasks once it closes).
    template <typename Task>
    void waitOnTheHang(Ending ending, std::shared_ptr<halvex::AbstractTask>& task)
    {
        // The task is queued once the window has asked what it asks first (a password).
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<Task>(), taskTimeout);
        task = test::TaskListDriver::last<Task>();
        QTRY_VERIFY_WITH_TIMEOUT(mount_->waitingRequests() > 0, taskTimeout);
        const int before = ticks_;
        QTRY_VERIFY_WITH_TIMEOUT(ticks_ >= before + 25, taskTimeout);
        QVERIFY(!task->isDone());

        // The Tasks button opens the list, where the task shows its progress and Cancel.
        test::TaskListDriver list(window_->controller());
        list.open();
        if (QTest::currentTestFailed())
            return;
        const test::TaskListDriver::Row row = test::TaskListDriver::row(task);
        QVERIFY(row.listed);
        QVERIFY(row.progressShown);
        QVERIFY(row.cancelShown);
        QVERIFY(!task->isDone());

        if (ending == Ending::cancel)
            test::TaskListDriver::clickCancel(task);
        // With the deadline the engine gives up by itself, with Cancel at once; the disk hangs on.
        QTRY_VERIFY_WITH_TIMEOUT(task->isDone(), taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        test::TaskListDriver::close();
    }

    // The task's message about far.mp4: its reason in the same words the window shows.
    void verifyFarNamed(const std::shared_ptr<halvex::AbstractTask>& task, const QString& reasonText)
    {
        QVERIFY(task);
        QStringList shown;
        bool named = false;
        for (const halvex::TaskMessage& message : task->messages()) {
            const QString text = localizedDescription(message);
            shown << text;
            if (QFileInfo(message.filePath).fileName() == farName) {
                named = true;
                QVERIFY2(text.contains(farName) && text.contains(reasonText), qPrintable(text));
                QVERIFY2(!text.contains(QLatin1String("Error:")) && !text.contains(QLatin1String("Warning:")), qPrintable(text));
            }
        }
        QVERIFY2(named, qPrintable(shown.join(QLatin1Char('\n'))));
    }

    static void addEndings()
    {
        QTest::addColumn<Ending>("ending");
        QTest::newRow("the deadline passes") << Ending::deadline;
        QTest::newRow("cancelled") << Ending::cancel;
    }

private Q_SLOTS:
    void initTestCase()
    {
        test::EditorWindowDriver::openAsTheApplication();
        QFile movie(test::fixturePath(QStringLiteral("movie.mp4")));
        QVERIFY(movie.open(QIODevice::ReadOnly));
        movie_ = movie.readAll();
        connect(&ticker_, &QTimer::timeout, this, [this] { ++ticks_; });
        ticker_.start(20);
    }

    void init()
    {
        // Only this test's tasks are looked for.
        halvex::TaskManager::shared().clearFinishedTasks();
        window_ = test::EditorWindowDriver::showNew(QSize(1000, 650));
        QVERIFY(QTest::qWaitForWindowExposed(window_->controller().window()));
    }

    void cleanup()
    {
        // Ends the connection: whatever still waits on the mount fails now.
        mount_.reset();
        halvex::TaskManager::shared().cancelAll();
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        TasksPopoverController::shared().close();
        window_.reset();
        brisa::UserDefaults::standard().setObject(Settings::editionFileSystemTimeout().name(), {});
        EngineConfigurator::configure(brisa::UserDefaults::standard());
    }

    void openingFromAHangingDisk_data() { addEndings(); }

    void openingFromAHangingDisk()
    {
        QFETCH(Ending, ending);
        if (!mountFar())
            return;
        // Cancel alone ends the wait in that row.
        setDeadline(ending == Ending::deadline ? 2 : 600);
        mount_->setBehaviour(test::FuseMount::Behaviour::hang);
        window_->controller().addFiles({near(), far()});
        std::shared_ptr<halvex::AbstractTask> task;
        waitOnTheHang<halvex::ImportTagEditorsTask>(ending, task);
        if (QTest::currentTestFailed())
            return;
        verifyFarNamed(task, QStringLiteral("is not answering"));
        if (ending == Ending::deadline)
            QTRY_COMPARE(openNames(), QList<QString>{nearName});
        else
            QVERIFY(!openNames().contains(farName));
        // The window still opens files.
        mount_.reset();
        const QString other = test::copyFixture(folder_.path(), QStringLiteral("audio.m4a"));
        window_->controller().addFiles({QUrl::fromLocalFile(other)});
        QTRY_VERIFY_WITH_TIMEOUT(openNames().contains(QStringLiteral("audio.m4a")), taskTimeout);
    }

    void savingToAHangingDisk_data() { addEndings(); }

    void savingToAHangingDisk()
    {
        QFETCH(Ending, ending);
        if (!mountFar())
            return;
        setDeadline(ending == Ending::deadline ? 2 : 600);
        const QUrl nearFile = near();
        const test::FileTags pristine = test::readFileTags(nearFile.toLocalFile());
        window_->controller().addFiles({nearFile, far()});
        QTRY_COMPARE_WITH_TIMEOUT(openNames(), (QList<QString>{farName, nearName}), taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        // The far file first: the near one waits behind it.
        std::shared_ptr<halvex::TagEditor> farEditor;
        std::shared_ptr<halvex::TagEditor> nearEditor;
        for (const MetadataFilePointer& file : window_->controller().metadataFileList()->files())
            (file->filename() == farName ? farEditor : nearEditor) = file->editor();
        QVERIFY(farEditor->setValue(QStringLiteral("Far away"), titleTag));
        QVERIFY(nearEditor->setValue(QStringLiteral("Close by"), titleTag));

        mount_->setBehaviour(test::FuseMount::Behaviour::hang);
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        std::shared_ptr<halvex::AbstractTask> task;
        waitOnTheHang<halvex::SaveTagEditorsTask>(ending, task);
        if (QTest::currentTestFailed())
            return;
        // Cancelled, the file is named as the user left it, not as the disk did.
        verifyFarNamed(task, ending == Ending::cancel ? QStringLiteral("you cancelled the save") : QStringLiteral("is not answering"));
        // The far file keeps its edit for a later save, and its disk its bytes.
        QVERIFY(farEditor->hasEdits());
        QCOMPARE(farEditor->currentValue(titleTag), std::optional<QString>(QStringLiteral("Far away")));
        mount_->setBehaviour(test::FuseMount::Behaviour::answer);
        QFile farFile(far().toLocalFile());
        QVERIFY(farFile.open(QIODevice::ReadOnly));
        QCOMPARE(farFile.readAll(), movie_);
        if (ending == Ending::deadline) {
            // The other file was saved as usual: its title, and nothing else changed.
            QTRY_VERIFY(!nearEditor->hasEdits());
            const QStringList differences = test::tagDifferences(
                pristine, test::readFileTags(nearFile.toLocalFile()), {{QStringLiteral("ItemList:Title"), QStringLiteral("Close by")}});
            QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
        } else {
            QVERIFY(nearEditor->hasEdits() || test::readFileTags(nearFile.toLocalFile()) != pristine);
        }
    }

    // The user saves all files again: the save tells nothing, far.mp4 takes the staged title
    // with every other tag as `pristine` holds it, and no hidden copy is left beside it.
    void verifySavingAgainWritesTheTitle(const halvex::TagEditor& farEditor, const test::FileTags& pristine)
    {
        const QStringList told = test::TaskListDriver(window_->controller()).saveAllAgain(taskTimeout);
        QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
        QTRY_VERIFY_WITH_TIMEOUT(!farEditor.hasEdits(), taskTimeout);
        const QStringList differences = test::tagDifferences(pristine, test::readFileTags(far().toLocalFile()),
                                                             {{QStringLiteral("ItemList:Title"), QStringLiteral("Far away")}});
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
        QCOMPARE(hiddenNames(), QStringList());
    }

    QStringList hiddenNames() const
    {
        QStringList hidden;
        for (const QString& name : mount_->fileNames()) {
            if (name.startsWith(QLatin1Char('.')))
                hidden << name;
        }
        return hidden;
    }

    void aDiskThatHangsWhileWritingKeepsTheFile_data() { addEndings(); }

    // The disk stops answering halfway through ExifTool's new copy of the file: the window goes
    // on, the save gives up on the file (Cancel, or the deadline while the disk still hangs) and
    // names it, the edit stays, and once the disk answers again the file is as it was, whatever
    // the write that was given up does then. The next save writes the edit and leaves no copy.
    void aDiskThatHangsWhileWritingKeepsTheFile()
    {
        QFETCH(Ending, ending);
        if (!mountFar())
            return;
        const test::FileTags pristine = test::readFileTags(far().toLocalFile());
        window_->controller().addFiles({far()});
        QTRY_COMPARE_WITH_TIMEOUT(openNames(), QList<QString>{farName}, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        std::shared_ptr<halvex::TagEditor> farEditor = window_->controller().metadataFileList()->files().first()->editor();
        QVERIFY(farEditor->setValue(QStringLiteral("Far away"), titleTag));

        setDeadline(ending == Ending::deadline ? 2 : 600);
        mount_->hangWhenWriting(QStringLiteral("_exiftool_tmp"), movie_.size() / 2);
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        std::shared_ptr<halvex::AbstractTask> task;
        waitOnTheHang<halvex::SaveTagEditorsTask>(ending, task);
        if (QTest::currentTestFailed())
            return;
        // Cancelled, the file is named as the user left it, not as the disk did.
        verifyFarNamed(task, ending == Ending::cancel ? QStringLiteral("you cancelled the save") : QStringLiteral("is not answering"));
        QVERIFY(farEditor->hasEdits());
        QCOMPARE(farEditor->currentValue(titleTag), std::optional<QString>(QStringLiteral("Far away")));

        // The disk answers again: the write that was given up ends, and takes its copies away
        // without replacing the file.
        mount_->setBehaviour(test::FuseMount::Behaviour::answer);
        QTRY_VERIFY2_WITH_TIMEOUT(hiddenNames().isEmpty(), qPrintable(hiddenNames().join(QLatin1Char(' '))), taskTimeout);
        QCOMPARE(mount_->fileBytes(farName), movie_);
        QCOMPARE(test::readFileTags(far().toLocalFile()), pristine);

        setDeadline(600);
        verifySavingAgainWritesTheTitle(*farEditor, pristine);
    }

    // The share goes away the moment the save's new file took the file's name, so that the save
    // can neither check nor read again what it wrote (a folder moved away mid-save), and comes
    // back: the file is known as the program's own write, and the next save writes the edit
    // into it rather than refuse it as changed by another program.
    void aShareGoneRightAfterTheWriteKeepsItsOwnWrite()
    {
        if (!mountFar())
            return;
        const test::FileTags pristine = test::readFileTags(far().toLocalFile());
        window_->controller().addFiles({far()});
        QTRY_COMPARE_WITH_TIMEOUT(openNames(), QList<QString>{farName}, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        const std::shared_ptr<halvex::TagEditor> farEditor = window_->controller().metadataFileList()->files().constFirst()->editor();
        QVERIFY(farEditor->setValue(QStringLiteral("Far away"), titleTag));
        mount_->failAfterRenamingOnto(farName);
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>() && test::TaskListDriver::last<halvex::SaveTagEditorsTask>()->isDone(), taskTimeout);
        verifyFarNamed(test::TaskListDriver::last<halvex::SaveTagEditorsTask>(), QStringLiteral("input/output error"));
        QVERIFY(farEditor->hasEdits());
        QVERIFY(mount_->fileBytes(farName) != movie_);

        mount_->setBehaviour(test::FuseMount::Behaviour::answer);
        verifySavingAgainWritesTheTitle(*farEditor, pristine);
    }

    // A disk that fails every request: the file is named with its input/output error on
    // opening and on saving, and the other file is unharmed.
    void aFailingDiskIsNamedWithItsError()
    {
        if (!mountFar())
            return;
        mount_->setBehaviour(test::FuseMount::Behaviour::fail);
        window_->controller().addFiles({near(), far()});
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::ImportTagEditorsTask>() && test::TaskListDriver::last<halvex::ImportTagEditorsTask>()->isDone(), taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        verifyFarNamed(test::TaskListDriver::last<halvex::ImportTagEditorsTask>(), QStringLiteral("input/output error"));
        QTRY_COMPARE(openNames(), QList<QString>{nearName});

        mount_->setBehaviour(test::FuseMount::Behaviour::answer);
        window_->controller().addFiles({far()});
        QTRY_COMPARE_WITH_TIMEOUT(openNames(), (QList<QString>{farName, nearName}), taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        std::shared_ptr<halvex::TagEditor> farEditor;
        for (const MetadataFilePointer& file : window_->controller().metadataFileList()->files()) {
            if (file->filename() == farName)
                farEditor = file->editor();
        }
        QVERIFY(farEditor->setValue(QStringLiteral("Far away"), titleTag));
        mount_->setBehaviour(test::FuseMount::Behaviour::fail);
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>() && test::TaskListDriver::last<halvex::SaveTagEditorsTask>()->isDone(), taskTimeout);
        verifyFarNamed(test::TaskListDriver::last<halvex::SaveTagEditorsTask>(), QStringLiteral("input/output error"));
        QVERIFY(farEditor->hasEdits());
    }

    // A disk that still reads but fails, with an input/output error, to make the new copy that a
    // save writes beside the file: the save names that error in plain words, and neither its
    // message nor ExifTool's line kept under it shows the copy's temporary name. The file is left
    // as it was and keeps its edits.
    void aCopyThatCannotBeMadeIsNamedWithItsError()
    {
        if (!mountFar())
            return;
        window_->controller().addFiles({far()});
        QTRY_COMPARE_WITH_TIMEOUT(openNames(), QList<QString>{farName}, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        const std::shared_ptr<halvex::TagEditor> farEditor = window_->controller().metadataFileList()->files().constFirst()->editor();
        QVERIFY(farEditor->setValue(QStringLiteral("Far away"), titleTag));
        mount_->failWhenCreating(QStringLiteral("_exiftool_tmp"));
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles));
        QTRY_VERIFY_WITH_TIMEOUT(test::TaskListDriver::last<halvex::SaveTagEditorsTask>() && test::TaskListDriver::last<halvex::SaveTagEditorsTask>()->isDone(), taskTimeout);
        const auto save = test::TaskListDriver::last<halvex::SaveTagEditorsTask>();
        verifyFarNamed(save, QStringLiteral("input/output error"));
        for (const halvex::TaskMessage& message : save->messages()) {
            QVERIFY2(!localizedDescription(message).contains(QLatin1String("exiftool_tmp")), qPrintable(localizedDescription(message)));
            QVERIFY2(!message.detail.contains(QLatin1String("exiftool_tmp")), qPrintable(message.detail));
            QVERIFY2(!message.detail.contains(QLatin1String(".corvelle-save-")), qPrintable(message.detail));
        }
        QVERIFY(farEditor->hasEdits());
        QCOMPARE(mount_->fileBytes(farName), movie_);
    }
};

QTEST_MAIN(HangingFileSystemTest)
#include "HangingFileSystemTest.moc"
