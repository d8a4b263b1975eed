#include "FakeEditorWindow.h"

#include "app/AppController.h"
#include "app/SingleInstance.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using corvelle::AppController;
using corvelle::SingleInstance;

namespace {

constexpr int deadline = 60000;
// The user "nobody".
constexpr uid_t strangerId = 65534;

// Another user's program: it makes the folders it is given, listens at the socket path, answers
// every message as an instance would, and tells on its output that it listens and what it was sent.
const char* const strangerProgram = R"(
use IO::Socket::UNIX;
$| = 1;
$SIG{PIPE} = 'IGNORE';
my ($path, @folders) = @ARGV;
mkdir $_, 0755 or die "cannot make $_: $!\n" for @folders;
my $server = IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $path, Listen => 8)
    or die "cannot listen at $path: $!\n";
chmod 0777, $path;
print "listening\n";
while (my $peer = $server->accept) {
    my $count = sysread($peer, my $bytes, 65536);
    print "received $count bytes\n" if $count;
    syswrite($peer, "A");
    close $peer;
}
)";

QStringList asStranger()
{
    return {QStringLiteral("--reuid=%1").arg(strangerId), QStringLiteral("--regid=%1").arg(strangerId),
            QStringLiteral("--clear-groups")};
}

// Why this test cannot run a program as another user; empty when it can.
QString whyNoStranger()
{
    if (::geteuid() != 0)
        return QStringLiteral("only the superuser can run a program as another user");
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (setpriv.isEmpty())
        return QStringLiteral("setpriv (util-linux) is needed to run a program as another user");
    if (QStandardPaths::findExecutable(QStringLiteral("perl")).isEmpty())
        return QStringLiteral("perl is needed for the other user's program");
    if (QProcess::execute(setpriv, asStranger() << QStringLiteral("true")) != 0)
        return QStringLiteral("this system does not let the superuser run a program as user %1").arg(strangerId);
    return {};
}

bool changeMode(const QString& path, mode_t mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

// Sets the environment variables (a null value unsets one) until the guard it answers ends.
auto changeEnvironment(const QList<std::pair<const char*, QByteArray>>& values)
{
    QList<std::pair<const char*, std::optional<QByteArray>>> saved;
    for (const auto& [name, value] : values) {
        saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt});
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    return qScopeGuard([saved] {
        for (auto it = saved.crbegin(); it != saved.crend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    });
}

// How a folder the socket may go in is found.
enum class Folder { absent, userPrivate, othersMayWrite, stranger, link };

} // namespace

Q_DECLARE_METATYPE(Folder)

class SingleInstanceTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppController> controller_;
    FakeEditorWindow* editor_ = nullptr;

    void makeController()
    {
        const auto environment = fakeEditorEnvironment(editor_);
        controller_ = std::make_unique<AppController>(environment);
    }

    // Runs the program as a later launch would, from `folder`, and answers its exit code.
    static int launchAgain(const QStringList& arguments, const QString& folder)
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QSignalSpy finished(&process, &QProcess::finished);
        process.start(QStringLiteral(CORVELLE_EXECUTABLE), arguments);
        // The event loop runs meanwhile: the running instance answers from it.
        if (!finished.wait(90000)) {
            process.kill();
            process.waitForFinished();
            return -1;
        }
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private Q_SLOTS:
    void cleanup() { controller_.reset(); }

    void absolutePathsFromLaunchArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("relative") << QStringList{"clip.mov", "../Music/song.m4a", "./odd name -é.mp4"}
                                  << QStringList{"/home/ana/Videos/clip.mov", "/home/ana/Music/song.m4a",
                                                 "/home/ana/Videos/odd name -é.mp4"};
        QTest::newRow("absolute") << QStringList{"/media/disk/a.mov", "/media//disk/../b.mov"}
                                  << QStringList{"/media/disk/a.mov", "/media/b.mov"};
        QTest::newRow("file URLs") << QStringList{"file:///media/disk/with%20space.mov", "FILE:///tmp/x.xmp"}
                                   << QStringList{"/media/disk/with space.mov", "/tmp/x.xmp"};
        QTest::newRow("other URLs and empty arguments are left out")
            << QStringList{"https://example.com/a.mov", "", "sftp://host/b.mov"} << QStringList{};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }

    void absolutePathsFromLaunchArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, paths);
        QCOMPARE(SingleInstance::absolutePaths(arguments, QStringLiteral("/home/ana/Videos")), paths);
    }

    // The real program started again gives its documents to the running instance and ends.
    void laterLaunchHandsItsDocumentsOver()
    {
        makeController();
        SingleInstance instance(SingleInstance::defaultServerName());
        QVERIFY2(instance.listen(), qPrintable(instance.errorString()));
        connect(&instance, &SingleInstance::documentsHandedOver, controller_.get(), &AppController::takeHandOver);
        QVERIFY(controller_->launch());

        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Holidays")));
        editor_->window()->hide();
        QCOMPARE(launchAgain({"clip.mov", "Holidays/beach one.mp4"}, folder.path()), 0);
        QTRY_COMPARE(editor_->addedFiles,
                     (QList<QUrl>{QUrl::fromLocalFile(QDir(folder.path()).filePath("clip.mov")),
                                  QUrl::fromLocalFile(QDir(folder.path()).filePath("Holidays/beach one.mp4"))}));
        QVERIFY(editor_->window()->isVisible());

        // Launching again without documents brings the closed window back.
        editor_->window()->close();
        QCOMPARE(launchAgain({}, folder.path()), 0);
        QTRY_VERIFY(editor_->window()->isVisible());
        QCOMPARE(editor_->addedFiles.size(), 2);
    }

    // Another user's program listening where a launch looks for the running instance is told
    // nothing: the launch opens its own window and takes the name over.
    void strangersSocketIsToldNothing_data()
    {
        QTest::addColumn<bool>("inRuntimeFolder");
        // The socket waits under the name in the user's own runtime folder.
        QTest::newRow("runtime folder") << true;
        // No runtime folder: the other user took the names in the shared temporary folder first.
        QTest::newRow("shared temporary folder") << false;
    }

    void strangersSocketIsToldNothing()
    {
        QFETCH(bool, inRuntimeFolder);
        if (const QString reason = whyNoStranger(); !reason.isEmpty())
            QSKIP(qPrintable(reason));
        QTemporaryDir base;
        // The other user passes through to the folders made for it.
        QVERIFY(changeMode(base.path(), 0711));
        const QString runtime = base.filePath(QStringLiteral("run"));
        const QString temporary = base.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(runtime) && QDir().mkpath(temporary));
        QVERIFY(changeMode(temporary, 01777));

        QStringList strangerArguments;
        QString ownName;
        if (inRuntimeFolder) {
            // Open to the other user only while it puts its socket there.
            QVERIFY(changeMode(runtime, 0777));
            ownName = QDir(runtime).filePath(QStringLiteral("corvelle-instance"));
            strangerArguments << ownName;
        } else {
            // The names a launch without a runtime folder has looked in: the socket in the
            // temporary folder itself, and the user's runtime folder made there.
            const QString userName = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
            strangerArguments << QDir(temporary).filePath(QStringLiteral("corvelle-instance"))
                              << QDir(temporary).filePath(QStringLiteral("runtime-") + userName);
        }

        QByteArray told;
        QProcess stranger;
        connect(&stranger, &QProcess::readyReadStandardOutput, this, [&] { told += stranger.readAllStandardOutput(); });
        stranger.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        stranger.setWorkingDirectory(QStringLiteral("/"));
        stranger.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                       asStranger() + QStringList{QStringLiteral("perl"), QStringLiteral("-e"),
                                                  QString::fromLatin1(strangerProgram)}
                           + strangerArguments);
        const auto endStranger = qScopeGuard([&stranger] {
            stranger.kill();
            stranger.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(told.contains("listening") || stranger.state() == QProcess::NotRunning, deadline);
        QVERIFY2(told.contains("listening"), told.constData());
        if (inRuntimeFolder) {
            QVERIFY(changeMode(runtime, 0700));
        } else {
            const auto environment = changeEnvironment({{"XDG_RUNTIME_DIR", {}}, {"TMPDIR", QFile::encodeName(temporary)}});
            ownName = SingleInstance::defaultServerName();
            QVERIFY(!ownName.isEmpty());
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temporary);
        if (inRuntimeFolder)
            environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        else
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        const QString document = corvelle::test::copyFixture(base.path(), QStringLiteral("movie.mp4"));
        QProcess launch;
        launch.setProcessEnvironment(environment);
        launch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        launch.start(QStringLiteral(CORVELLE_EXECUTABLE), {document});
        const auto endLaunch = qScopeGuard([&launch] {
            launch.terminate();
            if (!launch.waitForFinished(deadline)) {
                launch.kill();
                launch.waitForFinished();
            }
        });

        // The launch either ends, having handed its document over, or puts its own socket in
        // place under the name.
        const auto ownSocket = [&ownName] {
            const QFileInfo socket(ownName);
            return socket.exists() && socket.ownerId() == ::geteuid();
        };
        QTRY_VERIFY_WITH_TIMEOUT(launch.state() == QProcess::NotRunning || ownSocket(), deadline);
        QCOMPARE(launch.state(), QProcess::Running);
        // It runs with its window: it takes what a later launch hands over.
        QVERIFY(SingleInstance(ownName).handOverToRunningInstance({}, deadline));
        QCOMPARE(launch.state(), QProcess::Running);
        QVERIFY2(!told.contains("received"), told.constData());
    }

    // The socket lies only in a folder of the user's own that no one else may write in: the
    // runtime folder when it is such a one, else a private folder in the temporary folder. A
    // folder there that is not the user's private one is refused, and nothing listens.
    void socketFolderIsTheUsersAlone_data()
    {
        QTest::addColumn<Folder>("runtimeFolder");
        QTest::addColumn<Folder>("temporaryFolder");
        // The folder expected to hold the socket: "runtime", "temporary", or none.
        QTest::addColumn<QString>("expected");
        QTest::newRow("runtime folder") << Folder::userPrivate << Folder::absent << "runtime";
        QTest::newRow("runtime folder others may write in") << Folder::othersMayWrite << Folder::absent << "temporary";
        QTest::newRow("runtime folder of another user") << Folder::stranger << Folder::absent << "temporary";
        QTest::newRow("no runtime folder") << Folder::absent << Folder::absent << "temporary";
        QTest::newRow("no runtime folder, private folder kept") << Folder::absent << Folder::userPrivate << "temporary";
        QTest::newRow("private folder of another user") << Folder::absent << Folder::stranger << "";
        QTest::newRow("private folder others may write in") << Folder::absent << Folder::othersMayWrite << "";
        QTest::newRow("private folder is a link") << Folder::absent << Folder::link << "";
    }

    void socketFolderIsTheUsersAlone()
    {
        QFETCH(Folder, runtimeFolder);
        QFETCH(Folder, temporaryFolder);
        QFETCH(QString, expected);
        if ((runtimeFolder == Folder::stranger || temporaryFolder == Folder::stranger) && ::geteuid() != 0)
            QSKIP("only the superuser can give a folder to another user");
        QTemporaryDir base;
        const QString runtime = base.filePath(QStringLiteral("run"));
        const QString temporary = base.filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(temporary));
        QVERIFY(changeMode(temporary, 01777));
        const auto environment = changeEnvironment(
            {{"XDG_RUNTIME_DIR", runtimeFolder == Folder::absent ? QByteArray() : QFile::encodeName(runtime)},
             {"TMPDIR", QFile::encodeName(temporary)}});

        // The user's folder in the temporary folder, where a launch without a runtime folder
        // makes it.
        QString own;
        {
            const auto noRuntime = changeEnvironment({{"XDG_RUNTIME_DIR", {}}});
            own = QFileInfo(SingleInstance::defaultServerName()).absolutePath();
            QVERIFY(own.startsWith(temporary + QLatin1Char('/')));
            QVERIFY(QDir(own).removeRecursively());
        }
        const auto make = [](const QString& folder, Folder how) {
            const QByteArray path = QFile::encodeName(folder);
            switch (how) {
            case Folder::absent:
                return true;
            case Folder::userPrivate:
                return ::mkdir(path.constData(), 0700) == 0;
            case Folder::othersMayWrite:
                return ::mkdir(path.constData(), 0700) == 0 && ::chmod(path.constData(), 0777) == 0;
            case Folder::stranger:
                return ::mkdir(path.constData(), 0700) == 0 && ::chown(path.constData(), strangerId, strangerId) == 0;
            case Folder::link:
                return QDir().mkpath(folder + QStringLiteral("-target"))
                       && ::chmod(QFile::encodeName(folder + QStringLiteral("-target")).constData(), 0700) == 0
                       && ::symlink(QFile::encodeName(folder + QStringLiteral("-target")).constData(), path.constData()) == 0;
            }
            return false;
        };
        QVERIFY(make(runtime, runtimeFolder));
        QVERIFY(make(own, temporaryFolder));

        QString refusal;
        const QString name = SingleInstance::defaultServerName(&refusal);
        if (expected.isEmpty()) {
            QVERIFY2(name.isEmpty(), qPrintable(name));
            QVERIFY2(refusal.contains(own), qPrintable(refusal));
            // Refused, not repaired: the folder is left as it was found.
            struct stat info {};
            QCOMPARE(::lstat(QFile::encodeName(own).constData(), &info), 0);
            QCOMPARE(S_ISLNK(info.st_mode), temporaryFolder == Folder::link);
            if (temporaryFolder == Folder::stranger)
                QCOMPARE(info.st_uid, strangerId);
            if (temporaryFolder == Folder::othersMayWrite)
                QCOMPARE(info.st_mode & 07777, mode_t(0777));
            // Such a launch hands nothing over and does not listen: it opens its own window.
            SingleInstance instance(name);
            QVERIFY(!instance.handOverOrListen({QStringLiteral("/media/clip.mov")}));
            QVERIFY(!instance.isListening());
            return;
        }
        const QString folder = expected == QLatin1String("runtime") ? runtime : own;
        QCOMPARE(name, QDir(folder).filePath(QStringLiteral("corvelle-instance")));
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(folder).constData(), &info), 0);
        QVERIFY(S_ISDIR(info.st_mode));
        QCOMPARE(info.st_uid, ::geteuid());
        if (folder == own)
            QCOMPARE(info.st_mode & 07777, mode_t(0700));
        SingleInstance instance(name);
        QVERIFY2(instance.listen(), qPrintable(instance.errorString()));
    }

    void handOverDuringLaunchWaitsForIt()
    {
        makeController();
        controller_->takeHandOver({QStringLiteral("/media/clip.mov")});
        QVERIFY(!controller_->existingEditorWindowController());
        QVERIFY(controller_->launch());
        QCOMPARE(editor_->addedFiles, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/media/clip.mov"))});
    }

    void withoutRunningInstanceNothingIsHandedOver()
    {
        QTemporaryDir folder;
        const SingleInstance instance(QDir(folder.path()).filePath(QStringLiteral("instance")));
        QVERIFY(!instance.handOverToRunningInstance({QStringLiteral("/media/clip.mov")}));
    }

    // A socket left behind by an instance that did not end cleanly is taken over; the socket of
    // a live instance is not.
    void socketOfEndedInstanceIsTakenOver()
    {
        QTemporaryDir folder;
        const QString name = QDir(folder.path()).filePath(QStringLiteral("instance"));
        QFile leftOver(name);
        QVERIFY(leftOver.open(QIODevice::WriteOnly));
        leftOver.close();

        SingleInstance first(name);
        QVERIFY2(first.listen(), qPrintable(first.errorString()));
        SingleInstance second(name);
        QVERIFY(!second.listen());
        QVERIFY(first.isListening());
    }

    void foreignMessageIsRefused()
    {
        QTemporaryDir folder;
        const QString name = QDir(folder.path()).filePath(QStringLiteral("instance"));
        SingleInstance instance(name);
        QVERIFY(instance.listen());
        QSignalSpy handedOver(&instance, &SingleInstance::documentsHandedOver);

        QLocalSocket socket;
        QSignalSpy disconnected(&socket, &QLocalSocket::disconnected);
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(5000));
        socket.write(QByteArray("GET / HTTP/1.1\r\n\r\n"));
        QVERIFY(disconnected.wait(5000));
        QCOMPARE(socket.bytesAvailable(), 0);
        QTest::qWait(0);
        QCOMPARE(handedOver.count(), 0);
    }
};

QTEST_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
