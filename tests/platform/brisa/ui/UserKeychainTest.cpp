/*
 * Checks storing, reading and removing passwords through the desktop's secret service, on a
 * private session bus with a keyring of its own. The keyring is started once before the tests, and
 * those that need it are skipped if it could not be had. Blocking calls return a result with a
 * status, an optional password and an error text; asynchronous ones bring the same result to the
 * main thread. Two tests cover trouble: a service that is stopped by a signal, and a session bus
 * that cannot be reached, which needs a second copy of this program.
 */
#include "platform/brisa/ui/UserKeychain.h"

#include "support/ui/PrivateSessionBus.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

#include <csignal>

using brisa::KeychainResult;
using brisa::UserKeychain;
using corvelle::test::PrivateSessionBus;
using namespace std::chrono_literals;

namespace {

// Set in the copy of this program that runs without a reachable session bus.
const char* const unreachableKeychainVariable = "CORVELLE_TEST_UNREACHABLE_KEYCHAIN";
// The bus name of the secret service, used to find the process that the time-out test stops.
const QString secretService = QStringLiteral("org.freedesktop.secrets");

// Turns a status into text, so that a failed comparison prints names instead of numbers.
QString statusName(KeychainResult::Status status)
{
    switch (status) {
    case KeychainResult::Status::Success:
        return QStringLiteral("Success");
    case KeychainResult::Status::NotFound:
        return QStringLiteral("NotFound");
    case KeychainResult::Status::TimedOut:
        return QStringLiteral("TimedOut");
    case KeychainResult::Status::Failed:
        return QStringLiteral("Failed");
    }
    return {};
}

} // namespace

// QSKIP returns from the function it stands in, so this belongs in the body of a test and not in a
// helper. The loop makes it act as a single statement.
#define REQUIRE_KEYCHAIN()                                                                                             \
    do {                                                                                                               \
        if (!available_)                                                                                               \
            QSKIP(skipReason_.constData());                                                                            \
    } while (false)

class UserKeychainTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The copy without a bus runs only anUnreachableKeychainFailsClearly().
        if (qEnvironmentVariableIsSet(unreachableKeychainVariable)) {
            skipReason_ = "this copy of the tests has no session bus";
            return;
        }
        QVERIFY(home_.isValid());
        // Tells two kinds of trouble apart: a broken start fails the run, while any other problem
        // only becomes the reason for skipping.
        bool broken = false;
        const QString problem = PrivateSessionBus::startKeyring(home_.path(), &broken);
        QVERIFY2(!broken, qPrintable(problem));
        if (!problem.isEmpty()) {
            skipReason_ = problem.toUtf8();
            return;
        }
        // Kept for the time-out test, which needs the process itself to stop and resume it.
        daemonPid_ = QDBusConnection::sessionBus().interface()->servicePid(secretService);
        // Set last, so every earlier return leaves it false and the tests that need the keyring
        // are skipped.
        available_ = true;
    }

    void savesReadsReplacesAndRemoves_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QStringLiteral("s3cret");
        QTest::newRow("empty") << QString();
        QTest::newRow("non-ASCII") << QStringLiteral("ünïcödé € \U0001F511");
        QTest::newRow("two lines") << QStringLiteral("first\nsecond");
        QTest::newRow("long") << QString(2000, QLatin1Char('x'));
    }

    void savesReadsReplacesAndRemoves()
    {
        REQUIRE_KEYCHAIN();
        QFETCH(QString, password);
        UserKeychain keychain(QStringLiteral("CorvelleTest"));
        // Each row has an item of its own, so one that failed halfway leaves nothing behind for
        // the next to find.
        const QString name = QStringLiteral("item ") + QTest::currentDataTag();

        KeychainResult result = keychain.read(name);
        QCOMPARE(statusName(result.status), QStringLiteral("NotFound"));
        // A missing item is an answer and not an error: there is no password, yet isError() is
        // false.
        QVERIFY(!result.password);
        QVERIFY(!result.isError());

        QVERIFY2(keychain.save(password, name).succeeded(), qPrintable(keychain.save(password, name).errorText));
        result = keychain.read(name);
        QVERIFY2(result.succeeded(), qPrintable(result.errorText));
        QVERIFY(result.password); // an empty password is a password
        QCOMPARE(*result.password, password);

        // Saving under a name in use replaces the item. If it added a second one, the single
        // removal below would leave one to be found.
        QVERIFY(keychain.save(QStringLiteral("replaced"), name).succeeded());
        QCOMPARE(keychain.read(name).password, std::optional<QString>(QStringLiteral("replaced")));

        QVERIFY(keychain.remove(name).succeeded());
        QCOMPARE(statusName(keychain.read(name).status), QStringLiteral("NotFound"));
        // Removing what is not there is no error.
        QVERIFY(!keychain.remove(name).isError());
    }

    void itemsBelongToTheirService()
    {
        REQUIRE_KEYCHAIN();
        UserKeychain first(QStringLiteral("CorvelleTestFirst"));
        UserKeychain second(QStringLiteral("CorvelleTestSecond"));
        // Both services use the same item name, so only the service name keeps the two passwords
        // apart.
        const QString name = QStringLiteral("Corvelle decoding password");
        QVERIFY(first.save(QStringLiteral("one"), name).succeeded());
        QVERIFY(second.save(QStringLiteral("two"), name).succeeded());
        QCOMPARE(first.read(name).password, std::optional<QString>(QStringLiteral("one")));
        QCOMPARE(second.read(name).password, std::optional<QString>(QStringLiteral("two")));
        QVERIFY(first.remove(name).succeeded());
        // Removing the item of one service must not touch its namesake in the other.
        QCOMPARE(second.read(name).password, std::optional<QString>(QStringLiteral("two")));
        QVERIFY(second.remove(name).succeeded());
    }

    void asynchronousCallsCompleteOnTheMainThreadInOrder()
    {
        REQUIRE_KEYCHAIN();
        UserKeychain keychain(QStringLiteral("CorvelleTest"));
        const QString name = QStringLiteral("ordered");
        QStringList completed;
        bool allOnMainThread = true;
        const auto record = [&](const QString& label) {
            // The label is copied because the completion runs long after this call has returned.
            // The rest is captured by reference and lives until the test ends.
            return [&, label](const KeychainResult& result) {
                // Once false it stays false, so a single completion on another thread is enough to
                // fail the check below.
                allOnMainThread = allOnMainThread && QThread::currentThread() == qApp->thread();
                completed << label + (result.succeeded() ? QString() : QStringLiteral(" failed: ") + result.errorText);
            };
        };
        QStringList expected;
        // All twenty saves go to one item, so the order shows twice: in the list of completions
        // and in the password that is left, p19.
        for (int index = 0; index < 20; ++index) {
            const QString password = QStringLiteral("p%1").arg(index);
            keychain.saveAsync(password, name, this, record(password));
            expected << password;
        }
        std::optional<QString> readBack;
        keychain.readAsync(name, this, [&](const KeychainResult& result) {
            readBack = result.password;
            completed << QStringLiteral("read");
        });
        expected << QStringLiteral("read");
        QVERIFY(completed.isEmpty()); // never inside the call
        QTRY_COMPARE_WITH_TIMEOUT(completed, expected, 30000);
        QVERIFY(allOnMainThread);
        QCOMPARE(readBack, std::optional<QString>(QStringLiteral("p19")));
        // A blocking read made after the queued calls finds the same value.
        QCOMPARE(keychain.read(name).password, std::optional<QString>(QStringLiteral("p19")));

        // A completion whose context is gone is dropped.
        int dropped = 0;
        auto context = std::make_unique<QObject>();
        keychain.removeAsync(name, context.get(), [&](const KeychainResult&) { ++dropped; });
        // The context goes before the event loop has had a turn, so the completion cannot have
        // been delivered yet.
        context.reset();
        // The removal itself still takes place. This blocking read comes after it in order, so by
        // now it has run and only its completion could be pending.
        QCOMPARE(statusName(keychain.read(name).status), QStringLiteral("NotFound"));
        // Lets the event loop handle what is waiting, which is when a completion that was not
        // dropped would run.
        QTest::qWait(0);
        QCOMPARE(dropped, 0);
    }

    void callsFromOtherThreadsAreSafe()
    {
        REQUIRE_KEYCHAIN();
        UserKeychain keychain(QStringLiteral("CorvelleTest"));
        QList<int> workers;
        for (int index = 0; index < 8; ++index)
            workers << index;
        // The workers run on pool threads and return a text, empty if all went well, which is
        // checked back on the test's thread. Each uses its own item, so they share only the
        // keychain object.
        const QList<QString> problems = QtConcurrent::blockingMapped(workers, [&](int index) -> QString {
            const QString name = QStringLiteral("thread %1").arg(index);
            const QString password = QStringLiteral("from thread %1").arg(index);
            const KeychainResult saved = keychain.save(password, name);
            if (!saved.succeeded())
                return saved.errorText;
            const KeychainResult read = keychain.read(name);
            // A missing password also counts as different from the expected one.
            if (read.password != password)
                return QStringLiteral("%1 read back %2").arg(name, read.password.value_or(QStringLiteral("nothing")));
            return keychain.remove(name).succeeded() ? QString() : QStringLiteral("%1 not removed").arg(name);
        });
        for (const QString& problem : problems)
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void aSilentKeychainTimesOutAndKeepsTheOrder()
    {
        REQUIRE_KEYCHAIN();
        QVERIFY(daemonPid_ > 0);
        UserKeychain keychain(QStringLiteral("CorvelleTest"));
        // Same service as the first object, so both reach the same item, but this one gives up
        // after half a second.
        UserKeychain impatient(QStringLiteral("CorvelleTest"), 500ms);
        const QString name = QStringLiteral("late");
        QVERIFY(keychain.save(QStringLiteral("before"), name).succeeded());

        // The secret service stops answering, as a hung or prompting keyring would.
        QCOMPARE(::kill(daemonPid_, SIGSTOP), 0);
        struct Resume {
            uint pid;
            // A failing check returns early, and the daemon would then stay stopped for the tests
            // that follow. Resuming it a second time on the normal way out does nothing.
            ~Resume() { ::kill(pid, SIGCONT); }
        } resume {daemonPid_};

        KeychainResult result = impatient.save(QStringLiteral("first"), name);
        QCOMPARE(statusName(result.status), QStringLiteral("TimedOut"));
        // The error names the item, so the message tells which password was concerned.
        QVERIFY(result.errorText.contains(name));
        int completions = 0;
        impatient.saveAsync(QStringLiteral("second"), name, this, [&](const KeychainResult& late) {
            ++completions;
            result = late;
        });
        // The wait is far longer than the half second limit, so a slow machine does not fail it.
        QTRY_COMPARE_WITH_TIMEOUT(completions, 1, 20000);
        QCOMPARE(statusName(result.status), QStringLiteral("TimedOut"));

        ::kill(daemonPid_, SIGCONT);
        // Both saves still run, in their order, before this read.
        QCOMPARE(keychain.read(name).password, std::optional<QString>(QStringLiteral("second")));
        QTest::qWait(0);
        // The late answer to the second save must not run its completion again after the time-out
        // has done so.
        QCOMPARE(completions, 1);
        QVERIFY(keychain.remove(name).succeeded());
    }

    // Without a session bus every call fails at once, naming the item and the service; checked in
    // a copy of this program that cannot reach one.
    void anUnreachableKeychainFailsClearly()
    {
        // This test plays both parts: with the variable set it is the copy and makes the calls,
        // otherwise it starts that copy and reports its outcome.
        if (qEnvironmentVariableIsSet(unreachableKeychainVariable)) {
            UserKeychain keychain(QStringLiteral("CorvelleTestUnreachable"), 20s);
            // A failed check in here only leaves the lambda, but it is still recorded, so the
            // remaining calls are tried too.
            const auto verifyFailed = [](const QString& call, const KeychainResult& result) {
                const QString said = call + QStringLiteral(": ") + statusName(result.status) + QStringLiteral(", ")
                                     + result.errorText;
                QVERIFY2(result.status == KeychainResult::Status::Failed, qPrintable(said));
                QVERIFY2(result.errorText.contains(QStringLiteral("\"probe item\"")), qPrintable(said));
                QVERIFY2(result.errorText.contains(QStringLiteral("CorvelleTestUnreachable")), qPrintable(said));
            };
            verifyFailed(QStringLiteral("read"), keychain.read(QStringLiteral("probe item")));
            verifyFailed(QStringLiteral("save"), keychain.save(QStringLiteral("secret"), QStringLiteral("probe item")));
            verifyFailed(QStringLiteral("remove"), keychain.remove(QStringLiteral("probe item")));
            int completions = 0;
            keychain.saveAsync(QStringLiteral("secret"), QStringLiteral("probe item"), this,
                               [&](const KeychainResult& result) {
                                   ++completions;
                                   verifyFailed(QStringLiteral("saveAsync"), result);
                               });
            // Longer than the keychain's own limit of 20 seconds, so a call that ran into that
            // limit would be reported as TimedOut and not as a missing completion.
            QTRY_COMPARE_WITH_TIMEOUT(completions, 1, 60000);
            return;
        }
        // The copy is told to run this very function, with the variable set so that it takes the
        // branch above and does not start a copy itself.
        const QString failure = PrivateSessionBus::runTestWithoutBus(QTest::currentTestFunction(),
                                                                     unreachableKeychainVariable);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

private:
    // The home folder of the private keyring. It lasts as long as the test object and is deleted
    // with it.
    QTemporaryDir home_;
    // False until initTestCase() has run to its end; REQUIRE_KEYCHAIN() reads it together with the
    // reason below.
    bool available_ = false;
    QByteArray skipReason_;
    uint daemonPid_ = 0;
};

// The keyring started and filled here stays in a D-Bus session of its own, never the user's.
CORVELLE_TEST_MAIN_WITH_PRIVATE_BUS(UserKeychainTest)

#include "UserKeychainTest.moc"
