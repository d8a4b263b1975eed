#include "FakeEditorWindow.h"

#include "app/AppController.h"
#include "app/SingleInstance.h"

#include <QDir>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using corvelle::AppController;
using corvelle::SingleInstance;

namespace {

struct Run {
    int exitCode = -1; // -1: did not end normally
    QByteArray output;
    QByteArray errors;
};

} // namespace

// The real program started from a terminal, while an instance of the test's own listens where a
// launch hands its documents over: what the program prints, how it ends, and what it hands over.
class CommandLineTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppController> controller_;
    std::unique_ptr<SingleInstance> instance_;
    FakeEditorWindow* editor_ = nullptr;
    QTemporaryDir folder_;

    // Runs the program from the test's folder; `withoutDisplay` gives it no display and a
    // platform that does not exist, where making a window (or the application of windows)
    // stops the program.
    Run launch(const QStringList& arguments, bool withoutDisplay = false)
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (withoutDisplay) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("no-such-platform"));
            environment.remove(QStringLiteral("DISPLAY"));
            environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        }
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder_.path());
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(CORVELLE_EXECUTABLE), arguments);
        // The event loop runs meanwhile: the test's instance answers from it.
        Run run;
        if (!finished.wait(90000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        QCoreApplication::processEvents();
        run.output = process.readAllStandardOutput();
        run.errors = process.readAllStandardError();
        if (process.exitStatus() == QProcess::NormalExit)
            run.exitCode = process.exitCode();
        return run;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(folder_.isValid());
        controller_ = std::make_unique<AppController>(fakeEditorEnvironment(editor_));
        instance_ = std::make_unique<SingleInstance>(SingleInstance::defaultServerName());
        QVERIFY2(instance_->listen(), qPrintable(instance_->errorString()));
        connect(instance_.get(), &SingleInstance::documentsHandedOver, controller_.get(), &AppController::takeHandOver);
        QVERIFY(controller_->launch());
        editor_->window()->hide();
    }

    void cleanup()
    {
        instance_.reset();
        controller_.reset();
    }

    // Help and version are printed on the standard output, and the program ends at once: no
    // display needed, nothing handed to the running instance, no file opened.
    void helpAndVersionAnswerOnTheTerminal_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("printed");
        QTest::addColumn<bool>("withoutDisplay");
        const QByteArray version = QByteArray("Corvelle " CORVELLE_VERSION "\n");
        QTest::newRow("--help") << QStringList{"--help"} << QByteArray("--version") << true;
        QTest::newRow("-h") << QStringList{"-h"} << QByteArray("--version") << true;
        // With files and one of the toolkit's own options about.
        QTest::newRow("help among files") << QStringList{"-platform", "xcb", "clip.mov", "--help"}
                                          << QByteArray("--version") << true;
        // The toolkit's options too, which only its application of windows knows.
        QTest::newRow("--help-all") << QStringList{"--help-all"} << QByteArray("-platform") << false;
        QTest::newRow("--version") << QStringList{"--version"} << version << true;
        QTest::newRow("-v") << QStringList{"-v", "clip.mov"} << version << true;
    }

    void helpAndVersionAnswerOnTheTerminal()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, printed);
        QFETCH(bool, withoutDisplay);
        const Run run = launch(arguments, withoutDisplay);
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        if (printed.endsWith('\n')) {
            QCOMPARE(run.output, printed);
        } else {
            QVERIFY2(run.output.startsWith("Usage: "), run.output.constData());
            QVERIFY2(run.output.contains(printed) && run.output.contains("--help"), run.output.constData());
        }
        QVERIFY2(run.errors.isEmpty(), run.errors.constData());
        QVERIFY(editor_->addedFiles.isEmpty());
        QVERIFY(!editor_->window()->isVisible());
    }

    // After "--" every argument is a file, the ones that look like options too.
    void argumentsAfterTheEndOfOptionsAreFiles()
    {
        const Run run = launch({"clip.mov", "--", "--help", "-v"});
        QVERIFY2(run.exitCode == 0, run.errors.constData());
        QVERIFY2(run.output.isEmpty(), run.output.constData());
        const QDir folder(folder_.path());
        QTRY_COMPARE(editor_->addedFiles,
                     (QList<QUrl>{QUrl::fromLocalFile(folder.filePath("clip.mov")),
                                  QUrl::fromLocalFile(folder.filePath("--help")),
                                  QUrl::fromLocalFile(folder.filePath("-v"))}));
    }

    // An option the program does not know is named, with the way to the help; nothing is opened.
    void unknownOptionIsRefused()
    {
        const Run run = launch({"--frobnicate", "clip.mov"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.errors.contains("frobnicate") && run.errors.contains("--help"), run.errors.constData());
        QVERIFY(editor_->addedFiles.isEmpty());
        QVERIFY(!editor_->window()->isVisible());
    }
};

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
