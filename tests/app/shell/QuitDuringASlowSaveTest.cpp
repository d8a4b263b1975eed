#include "AlertAnswerer.h"

#include "app/AppController.h"
#include "app/ApplicationIdentity.h"
#include "app/GraphicsCaches.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagName.h"
#include "engine/ostrak/WriteJournal.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorFileCommand.h"
#include "support/FileTagsReadBack.h"
#include "support/FuseMount.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace corvelle;

namespace {

constexpr int deadline = 120000;
// Set in the child that runs as the program: the folder through which it and the test signal
// each other.
constexpr char childVariable[] = "CORVELLE_QUIT_DURING_SAVE_CHILD";
constexpr char shareVariable[] = "CORVELLE_QUIT_DURING_SAVE_SHARE";
const QString titled = QStringLiteral("Far away");
// The prefix of the hidden names the program's saves make beside the files.
const QString hiddenPrefix = QStringLiteral(".");

bool waitFor(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(20);
    }
    return true;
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
    QStringList paths;
    for (const QString& name : share.entryList(QDir::Files, QDir::Name))
        paths << share.filePath(name);
    controller.takeHandOver(paths);
    auto* editor = dynamic_cast<EditorWindowController*>(controller.existingEditorWindowController());
    if (!editor)
        return fail(QStringLiteral("no editor window"));
    const auto opened = [editor] { return editor->metadataFileList()->files().size(); };
    if (!waitFor([&] { return opened() == paths.size() && !halvex::TaskManager::shared().isBusy(); }, deadline))
        return fail(QStringLiteral("%1 of %2 files opened").arg(opened()).arg(paths.size()));
    const ostrak::TagName title = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));
    for (const MetadataFilePointer& file : editor->metadataFileList()->files()) {
        if (!file->editor()->setValue(titled, title))
            return fail(QStringLiteral("no title staged on ") + file->filename());
    }
    QFile(signalFolder.filePath(QStringLiteral("staged"))).open(QIODevice::WriteOnly);

    if (!waitFor([&] { return signalFolder.exists(QStringLiteral("save")); }, deadline))
        return fail(QStringLiteral("not told to save"));
    editor->performAction(editor->commandAction(EditorFileCommand::saveAllEditedFiles));
    if (!waitFor([&] { return signalFolder.exists(QStringLiteral("quit")); }, deadline))
        return fail(QStringLiteral("not told to quit"));
    if (!halvex::TaskManager::shared().isBusy())
        return fail(QStringLiteral("the save ended before the quit"));

    QStringList asked;
    {
        AlertAnswerer answerer({QStringLiteral("QuitAppWhileProcessingAlertQuitButton"),
                                QStringLiteral("QuitAppWhileHaveUnsavedChangesAlertQuitButton")});
        editor->window()->activateWindow();
        QTest::keyClick(editor->window(), Qt::Key_Q, Qt::ControlModifier);
        asked = answerer.stems();
    }
    std::fprintf(stdout, "ASKED: %s\n", qPrintable(asked.join(QStringLiteral(", "))));
    std::fflush(stdout);
    if (!controller.isTerminating())
        return fail(QStringLiteral("the program goes on after Quit"));
    return app.exec();
}

} // namespace

// Quitting during a save on a share that answers each request a second late: the program ends
// within the deadline; what its saves leave beside the files, hidden copies of its own, the next
// start removes; and each file holds its old bytes or its new title whole, nothing else changed.
class QuitDuringASlowSaveTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quitLeavesNothingForGood()
    {
        QFile movieFile(test::fixturePath(QStringLiteral("movie.mp4")));
        QVERIFY(movieFile.open(QIODevice::ReadOnly));
        const QByteArray movie = movieFile.readAll();
        test::FuseMount mount;
        QStringList names;
        for (int number = 1; number <= 10; ++number) {
            names << QStringLiteral("clip-%1.mp4").arg(number, 2, 10, QLatin1Char('0'));
            mount.addFile(names.last(), movie);
        }
        QString why;
        if (!mount.mount(&why))
            QSKIP(qPrintable(QStringLiteral("no FUSE mount on this machine: ") + why));

        // The program's own home, in which the next start finds what this run left listed.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QDir homeDir(home.path());
        for (const char* folder : {"config", "data", "cache", "run", "signalFolder"})
            QVERIFY(homeDir.mkpath(QString::fromLatin1(folder)));
        QVERIFY(QFile::setPermissions(homeDir.filePath(QStringLiteral("run")),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QDir signalFolder(homeDir.filePath(QStringLiteral("signalFolder")));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), homeDir.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), homeDir.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), homeDir.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), homeDir.filePath(QStringLiteral("run")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcessEnvironment childEnvironment = environment;
        childEnvironment.insert(QString::fromLatin1(childVariable), signalFolder.path());
        childEnvironment.insert(QString::fromLatin1(shareVariable), mount.path());
        QProcess program;
        program.setProcessEnvironment(childEnvironment);
        program.setProcessChannelMode(QProcess::MergedChannels);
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
        mount.setDelay(1000);
        QVERIFY(QFile(signalFolder.filePath(QStringLiteral("save"))).open(QIODevice::WriteOnly));
        // Quit once the save has made a hidden copy beside a file.
        const auto hiddenNames = [&mount] {
            QStringList hidden = mount.fileNames();
            hidden.erase(std::remove_if(hidden.begin(), hidden.end(),
                                        [](const QString& name) { return !name.startsWith(hiddenPrefix); }),
                         hidden.end());
            return hidden;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(!hiddenNames().isEmpty() || childEnded(), qPrintable(said), deadline);
        QVERIFY2(!hiddenNames().isEmpty(), qPrintable(said));
        QVERIFY(QFile(signalFolder.filePath(QStringLiteral("quit"))).open(QIODevice::WriteOnly));

        QElapsedTimer quitting;
        quitting.start();
        QTRY_VERIFY2_WITH_TIMEOUT(childEnded(), qPrintable(said), deadline);
        qInfo("The program ended %lld ms after the quit was asked for.", quitting.elapsed());
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, qPrintable(said));
        QVERIFY2(said.contains(QStringLiteral("ASKED: QuitAppWhileProcessingAlert, QuitAppWhileHaveUnsavedChangesAlert")),
                 qPrintable(said));

        // The share answers at once again; whatever of the run still works on it (a tag writer
        // left behind) ends, and the share goes quiet.
        mount.setDelay(0);
        QElapsedTimer quiet;
        quiet.start();
        int received = mount.receivedRequests();
        QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    if (mount.receivedRequests() != received) {
                        received = mount.receivedRequests();
                        quiet.restart();
                    }
                    return quiet.elapsed() > 3000;
                }(),
                deadline);
        qInfo("Left beside the files by the run: %s", qPrintable(hiddenNames().join(QStringLiteral(", "))));

        // The next start clears the share of them, and the list of folders goes.
        const auto listsLeft = [&homeDir] {
            QStringList lists;
            QDirIterator entry(homeDir.path(), {QStringLiteral("SavesUnderWay")}, QDir::Files, QDirIterator::Subdirectories);
            while (entry.hasNext())
                lists << entry.next();
            return lists;
        };
        if (!hiddenNames().isEmpty())
            QVERIFY2(!listsLeft().isEmpty(), "hidden copies were left and no folder was listed for the next start");
        QProcess nextStart;
        nextStart.setProcessEnvironment(environment);
        nextStart.setProcessChannelMode(QProcess::MergedChannels);
        nextStart.start(QStringLiteral(CORVELLE_EXECUTABLE), {});
        QVERIFY(nextStart.waitForStarted());
        QTRY_COMPARE_WITH_TIMEOUT(mount.fileNames(), names, deadline);
        QTRY_COMPARE_WITH_TIMEOUT(listsLeft(), QStringList(), deadline);
        QVERIFY2(nextStart.state() == QProcess::Running, nextStart.readAll().constData());
        nextStart.kill();
        QVERIFY(nextStart.waitForFinished(deadline));

        // Each file as it was, or with its new title and nothing else changed.
        const test::FileTags pristine = test::readFileTags(test::fixturePath(QStringLiteral("movie.mp4")));
        int saved = 0;
        for (const QString& name : std::as_const(names)) {
            if (mount.fileBytes(name) == movie)
                continue;
            ++saved;
            const QStringList differences = test::tagDifferences(
                    pristine, test::readFileTags(mount.filePath(name)), {{QStringLiteral("ItemList:Title"), titled}});
            QVERIFY2(differences.isEmpty(), qPrintable(name + QLatin1Char('\n') + differences.join(QLatin1Char('\n'))));
        }
        qInfo("%d of %lld files were saved before the program ended.", saved, qint64(names.size()));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(childVariable))
        return runAsTheProgram(argc, argv);
    QApplication app(argc, argv);
    QuitDuringASlowSaveTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "QuitDuringASlowSaveTest.moc"
