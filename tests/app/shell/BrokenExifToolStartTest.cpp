// A first start with an ExifTool that keeps failing: the window says why and what to do after
// the second attempt, and a file opened then is not shown with every tag read-only: the open
// names it with the reason.
#include "app/AppController.h"
#include "editor/EditorWelcomeViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "filemodel/EditorSession.h"
#include "filemodel/MetadataFileList.h"
#include "support/TestEnvironment.h"
#include "widgets/TextLocalizer.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using corvelle::AppController;
using ostrak::TagDatabaseLoader;

// Runs a first start against a failing tool, then opens one file in that state. The setup slot
// prepares the process for the test slot: a shell script takes the tool's place at the front of
// PATH, and the cached tag database is deleted. Both must happen before the controller launches.
// The test waits for the shared loader to give up, reads the welcome view's label, then follows a
// handed-over movie through the session's import signal to the task and its message.
class BrokenExifToolStartTest : public QObject {
    Q_OBJECT

    QTemporaryDir standInFolder_;
    QTemporaryDir files_;

    QString standIn(const char* name) const { return QDir(standInFolder_.path()).filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        // Every run fails, and leaves a line in its log.
        QFile script(standIn("exiftool"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Each run appends its first argument to "runs" beside the script, which the test reads
        // back to count attempts. The odd quoting puts an apostrophe inside a single-quoted shell
        // string, so stderr reads "Can't locate".
        script.write("#!/bin/sh\n"
                     "echo \"$1\" >> \"$(dirname \"$0\")/runs\"\n"
                     "echo 'Can'\"'\"'t locate Image/ExifTool.pm in @INC' >&2\n"
                     "exit 2\n");
        // Closing flushes the text; Linux also refuses to execute a file still open for writing.
        script.close();
        QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
        // The old PATH stays behind the new folder because the script itself needs dirname from
        // it.
        qputenv("PATH", standInFolder_.path().toLocal8Bit() + ':' + qgetenv("PATH"));
        QFile::remove(ostrak::TagDatabase::defaultCacheFilePath());
    }

    void saysWhyAndOpensNothingReadOnly()
    {
        AppController controller;
        QVERIFY(controller.launch());
        auto* editor = dynamic_cast<corvelle::EditorWindowController*>(controller.editorWindowController());
        QVERIFY(editor);
        auto* welcome = qobject_cast<corvelle::EditorWelcomeViewController*>(editor->editorViewController());
        QVERIFY(welcome);

        QTRY_COMPARE(TagDatabaseLoader::shared().state(), TagDatabaseLoader::State::Failed);
        // Tried twice, no more.
        QFile runs(standIn("runs"));
        QVERIFY(runs.open(QIODevice::ReadOnly));
        // One "-ver" line per run: a third attempt would add a line and fail here.
        QCOMPARE(runs.readAll(), QByteArray("-ver\n-ver\n"));

        QLabel* status = welcome->tagDatabaseStatusLabel();
        QVERIFY(status->isVisible());
        QVERIFY2(status->text().contains(standIn("exiftool")), qPrintable(status->text()));
        QVERIFY2(status->text().contains(QLatin1String("start Corvelle again")), qPrintable(status->text()));
        QVERIFY2(status->toolTip().contains(QLatin1String("Image/ExifTool.pm")), qPrintable(status->toolTip()));

        // Connected before the hand-over, so an import that finishes early is still counted.
        QSignalSpy finished(&editor->session(), &corvelle::EditorSession::importFinished);
        const QString movie = corvelle::test::copyFixture(files_.path(), QStringLiteral("movie.mp4"));
        controller.takeHandOver({movie});
        QTRY_COMPARE(finished.size(), 1);
        // A value of another type would convert to a null pointer, which the next check catches.
        const auto task = finished.first().first().value<std::shared_ptr<halvex::ImportTagEditorsTask>>();
        QVERIFY(task);
        QVERIFY(task->editors().isEmpty());
        QCOMPARE(task->messages().size(), 1);
        const halvex::TaskMessage message = task->messages().first();
        QCOMPARE(message.filePath, movie);
        QCOMPARE(message.reason.key, QStringLiteral("ImportNoTagDatabaseError"));
        const QString text = corvelle::localizedString(message.reason.key, message.reason.arguments);
        QVERIFY2(text.contains(movie) && text.contains(standIn("exiftool")), qPrintable(text));
        QVERIFY(editor->metadataFileList()->files().isEmpty());
        // The file itself is as it was.
        QCOMPARE(QFileInfo(movie).size(), QFileInfo(corvelle::test::fixturePath(QStringLiteral("movie.mp4"))).size());
    }
};

QTEST_MAIN(BrokenExifToolStartTest)
#include "BrokenExifToolStartTest.moc"
