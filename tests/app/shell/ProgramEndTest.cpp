#include "app/ProgramEnd.h"
#include "engine/ostrak/ExifToolMessage.h"
#include "platform/brisa/core/UserDefaults.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <thread>

namespace {

// Set in the environment of the copy of this program that plays the program's end.
constexpr char childVariable[] = "CORVELLE_PROGRAM_END_CHILD";
constexpr int childCode = 7;
constexpr char lastWords[] = "written just before the end";
const QString markKey = QStringLiteral("ProgramEndMark");

// How often a thread still at work by the end used the toolkit's shared state.
std::atomic<long> rounds{0};

// As the program's main() does once its objects are gone; a thread still works meanwhile, as one
// back from a late call on a slow share does: it builds a message and turns it into text through
// the toolkit's registry of conversions.
[[noreturn]] void endAsTheProgram(int argc, char** argv)
{
    {
        QCoreApplication app(argc, argv);
        brisa::UserDefaults::standard().setObject(markKey, QStringLiteral("kept"));
        std::thread([] {
            for (;;) {
                const QVariant message = ostrak::ExifToolMessage(QStringLiteral("Key"), {QStringLiteral("file.mp4")}).toVariant();
                if (!message.toString().isEmpty())
                    ++rounds;
            }
        }).detach();
        while (rounds < 1000)
            std::this_thread::yield();
        // The last setting comes right before the end: its write is still on its way.
        brisa::UserDefaults::standard().setObject(markKey, QStringLiteral("kept to the end"));
    }
    // Standard output is a pipe here, so this stays in the buffer until something writes it.
    std::fputs(lastWords, stdout);
    corvelle::ProgramEnd::leave(childCode);
}

} // namespace

// The end of the program while one of its threads is still at work: it does not crash under that
// thread, it keeps the exit code, and what was written just before, a setting and the program's
// output, reaches its place.
class ProgramEndTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void endsWithAThreadStillAtWork()
    {
        // Ended by exit(), the program crashes in the first run on a machine with more than one
        // core: the thread finds the toolkit's registry of conversions destroyed under it.
        for (int run = 0; run < 5; ++run) {
            QTemporaryDir config;
            QVERIFY(config.isValid());
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
            QProcess child;
            child.setProcessEnvironment(environment);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForStarted());
            QVERIFY(child.waitForFinished(corvelle::test::waitDeadline));
            const QString said = QString::fromLocal8Bit(child.readAllStandardError());
            QVERIFY2(child.exitStatus() == QProcess::NormalExit, qPrintable(QStringLiteral("run %1 crashed\n%2").arg(run).arg(said)));
            QCOMPARE(child.exitCode(), childCode);
            QCOMPARE(child.readAllStandardOutput(), QByteArray(lastWords));
            const brisa::UserDefaults stored(config.filePath(QStringLiteral("Corvelle/Corvelle.json")));
            QCOMPARE(stored.object(markKey).toString(), QStringLiteral("kept to the end"));
        }
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(childVariable))
        endAsTheProgram(argc, argv);
    QCoreApplication app(argc, argv);
    ProgramEndTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "ProgramEndTest.moc"
