/*
 * Drives the advanced preferences pane through its widgets and checks the effect on what lies
 * behind it: the keychain password, the debugging mode and the backup folder. Keychain, settings
 * and debugger are shared by the whole process, so each test starts by clearing them and builds
 * its pane after preparing the state that it should find. Keychain results and panels arrive
 * later, so the tests poll for them; where nothing may happen they wait a fixed time instead.
 * Keyring and file manager live on a private session bus, and tests that lack them are skipped.
 */
#include "app/preferences/AdvancedPreferencesViewController.h"

#include "engine/halvex/kit/KitDebugger.h"
#include "engine/ostrak/ETSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/UserKeychain.h"
#include "support/ui/PrivateSessionBus.h"
#include "support/ui/WidgetDriver.h"
#include "widgets/desktop/FileViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QDBusConnection>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using corvelle::AdvancedPreferencesViewController;
using corvelle::FileViewer;
using corvelle::test::PrivateSessionBus;
using corvelle::test::WidgetDriver;

namespace {

const QString debuggingKey = QStringLiteral("EnableDebuggingMode");
const QString passwordName = QStringLiteral("Corvelle decoding password");
// Set in the copy of this program that runs without a reachable keychain.
const char* const unreachableKeychainVariable = "CORVELLE_TEST_UNREACHABLE_KEYCHAIN";

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

halvex::KitDebugger& debugger()
{
    return halvex::KitDebugger::shared();
}

// Asks the keychain directly, past the pane. No value means that nothing is kept, while an empty
// string is a kept, empty password; the tests rely on that difference.
std::optional<QString> storedPassword()
{
    return brisa::UserKeychain::standard().read(passwordName).password;
}

} // namespace

// Stands in for the desktop's file manager on the private session bus.
class FakeFileManager : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    // One entry for each call, so a repeated call shows up as a second list.
    QList<QStringList> shown;

public Q_SLOTS:
    // Called over D-Bus, so the slot's name and its argument types must match what the caller
    // sends under the interface named above.
    void ShowItems(const QStringList& uris, const QString& startupId)
    {
        Q_UNUSED(startupId)
        shown << uris;
    }
};

// Takes the URLs the desktop would open.
class UrlCatcher : public QObject {
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

// Has to be a macro: QSKIP returns from the function it stands in, so a helper function would end
// itself and let the test go on.
#define REQUIRE_KEYCHAIN()                                                                                             \
    do {                                                                                                               \
        if (!keychainProblem_.isEmpty())                                                                               \
            QSKIP(qPrintable(keychainProblem_));                                                                       \
    } while (false)

class AdvancedPreferencesViewControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(home_.isValid());
        // Gives the reason as text when the keyring could not be started and an empty string when
        // it runs. The reason is kept so that the tests in need of a keychain can skip with it.
        keychainProblem_ = PrivateSessionBus::startKeyring(home_.path());
        // Moves the backup folder below the temporary one before a pane exists. One test deletes
        // this folder with its content, which must not touch a real one.
        ostrak::ETSettings::shared().setBackupFolder(home_.filePath(QStringLiteral("Support/Backup")));
    }

    // Undoes what an earlier test may have left in the shared debugger, settings and keychain.
    // Without it a kept password would show up in the next pane, and a stored mode would pass for
    // a default.
    void init()
    {
        debugger().stop();
        defaults().removeObject(debuggingKey);
        if (keychainProblem_.isEmpty())
            brisa::UserKeychain::standard().remove(passwordName);
    }

    void cleanup()
    {
        // The pane goes before the debugger is stopped, so that no pane is left to respond to the
        // change.
        pane_.reset();
        debugger().stop();
    }

    void cleanupTestCase()
    {
        // init() clears the password before each test but not after the last one, so it is removed
        // once more here.
        if (keychainProblem_.isEmpty())
            brisa::UserKeychain::standard().remove(passwordName);
    }

    // Passwords

    void theStoredPasswordShows()
    {
        REQUIRE_KEYCHAIN();
        // Saved before the pane is made, since this test is about what the pane finds on loading.
        QVERIFY(brisa::UserKeychain::standard().save(QStringLiteral("kept"), passwordName).succeeded());
        loadPane();
        QTRY_COMPARE(passwordField()->text(), QStringLiteral("kept"));
        // The field holds the real text, as the check above needs, but displays it masked.
        QCOMPARE(passwordField()->echoMode(), QLineEdit::Password);
    }

    void theLastPasswordAppliedIsTheOneKept()
    {
        REQUIRE_KEYCHAIN();
        loadPane();
        QLineEdit* field = passwordField();
        field->setFocus();
        // Applied one after the other without waiting: the keychain must end with the second.
        for (const QString& password : {QStringLiteral("first secret"), QStringLiteral("second secret")}) {
            // The first password is still in the field; selecting it makes the typing replace it,
            // so the second is not appended to the first.
            field->selectAll();
            QTest::keyClicks(field, password);
            QTest::keyClick(field, Qt::Key_Return);
        }
        // Two saves are under way and their order matters: if the first finished last, "first
        // secret" would stay. The long limit allows for a slow keyring.
        QTRY_COMPARE_WITH_TIMEOUT(storedPassword(), std::optional<QString>(QStringLiteral("second secret")), 20000);
        QTRY_COMPARE(field->text(), QStringLiteral("second secret"));
        // The reads after both saves are done: what shows is what is kept.
        QTest::qWait(200);
        QCOMPARE(field->text(), QStringLiteral("second secret"));
        QCOMPARE(storedPassword(), std::optional<QString>(QStringLiteral("second secret")));
    }

    void theSamePasswordTwiceIsWrittenOnce()
    {
        REQUIRE_KEYCHAIN();
        loadPane();
        apply(QStringLiteral("same"));
        // The first save must be complete before the entry is changed from outside, or it could
        // overwrite that change later.
        QTRY_COMPARE(storedPassword(), std::optional<QString>(QStringLiteral("same")));
        // Changed behind the pane's back: a second apply of the same text writes nothing.
        QVERIFY(brisa::UserKeychain::standard().save(QStringLiteral("changed elsewhere"), passwordName).succeeded());
        apply(QStringLiteral("same"));
        // A write that must not happen gives no sign to wait for, so the test allows it time to
        // show up.
        QTest::qWait(300);
        QCOMPARE(storedPassword(), std::optional<QString>(QStringLiteral("changed elsewhere")));
    }

    void leavingTheFieldAppliesOnlyWhatWasTyped()
    {
        REQUIRE_KEYCHAIN();
        loadPane();
        QLineEdit* field = passwordField();
        field->setFocus();
        // Leaves the field without typing. That must not save an empty password, which would later
        // read as a kept value and not as none.
        QTest::keyClick(field, Qt::Key_Tab);
        QTest::qWait(300);
        QVERIFY(!storedPassword());

        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("typed"));
        QTest::keyClick(field, Qt::Key_Tab);
        // After typing, losing the focus is enough to save; Return is not needed.
        QTRY_COMPARE(storedPassword(), std::optional<QString>(QStringLiteral("typed")));
    }

    void removingEmptiesTheFieldAndAnEmptyPasswordCanBeKept()
    {
        REQUIRE_KEYCHAIN();
        QVERIFY(brisa::UserKeychain::standard().save(QStringLiteral("old"), passwordName).succeeded());
        loadPane();
        // Waits until the pane knows of the password. Removing does nothing while it knows of
        // none, as removingWithNothingKeptCallsNoKeychain shows.
        QTRY_COMPARE(passwordField()->text(), QStringLiteral("old"));

        QTest::mouseClick(buttonNamed(QStringLiteral("restorePasswordValueButton")), Qt::LeftButton);
        QTRY_VERIFY(!storedPassword());
        QTRY_COMPARE(passwordField()->text(), QString());

        passwordField()->setFocus();
        // Return on an empty field is a decision to keep an empty password, in contrast to leaving
        // the field untouched.
        QTest::keyClick(passwordField(), Qt::Key_Return);
        // Compared with an optional that holds an empty string: an empty optional would mean that
        // nothing was saved.
        QTRY_COMPARE(storedPassword(), std::optional<QString>(QString()));
    }

    void removingWithNothingKeptCallsNoKeychain()
    {
        REQUIRE_KEYCHAIN();
        loadPane();
        // That read has to end before the password is saved below, or the pane could still find it
        // and would then have something to remove.
        QTest::qWait(200); // the first read
        // Kept behind the pane's back, which still knows of no password: removing is not tried.
        QVERIFY(brisa::UserKeychain::standard().save(QStringLiteral("unknown to the pane"), passwordName).succeeded());
        QTest::mouseClick(buttonNamed(QStringLiteral("restorePasswordValueButton")), Qt::LeftButton);
        QTest::qWait(300);
        QCOMPARE(storedPassword(), std::optional<QString>(QStringLiteral("unknown to the pane")));
    }

    // Without a keychain to reach, the pane says why under the field, for reading and saving.
    void anUnreachableKeychainIsSaid()
    {
        // The function runs in two processes. The normal run finds the variable unset and starts a
        // copy of the program for this one test; the copy finds it set, does the checks on the
        // pane and returns.
        if (qEnvironmentVariableIsSet(unreachableKeychainVariable)) {
            loadPane();
            QLabel* note = childNamed<QLabel>(QStringLiteral("passwordNote"));
            // The note is filled once the attempt to read has failed, which may take long without
            // a bus, hence the 30 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(note->text().contains(QStringLiteral("could not be read")), 30000);
            QVERIFY2(note->text().startsWith(QStringLiteral("Keychain problem")), qPrintable(note->text()));
            QVERIFY2(note->text().contains(passwordName), qPrintable(note->text()));
            // A plain reason; the keyring's own message only on hovering the note.
            QVERIFY(!note->toolTip().isEmpty());
            QVERIFY2(!note->text().contains(note->toolTip()), qPrintable(note->text()));
            apply(QStringLiteral("nowhere to go"));
            // Waits for the words about saving, since the note already holds the message from the
            // failed read.
            QTRY_VERIFY_WITH_TIMEOUT(note->text().contains(QStringLiteral("could not be saved")), 30000);
            QVERIFY(!note->toolTip().isEmpty());
            QVERIFY2(!note->text().contains(note->toolTip()), qPrintable(note->text()));
            return;
        }
        // Hands back the copy's failure as text, empty when it passed, so its message appears in
        // this run's report.
        const QString failure = PrivateSessionBus::runTestWithoutBus(QTest::currentTestFunction(),
                                                                     unreachableKeychainVariable);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

    // Debugging

    void theModeShowsTheDebuggerAsItIs_data()
    {
        // In both rows the stored setting contradicts the debugger's real state, so the pane
        // cannot satisfy the test by just showing what is stored.
        QTest::addColumn<bool>("running");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("started at launch") << true << QVariant(false);
        QTest::newRow("left on by an earlier run") << false << QVariant(true);
    }

    void theModeShowsTheDebuggerAsItIs()
    {
        QFETCH(bool, running);
        QFETCH(QVariant, stored);
        defaults().setObject(debuggingKey, stored);
        if (running)
            debugger().start();
        loadPane();
        QCOMPARE(debuggingPopUp()->currentData().toInt(), running ? 1 : 0);
        // Loading the pane also corrects the setting: with the debugger running and false stored,
        // true is stored afterwards, and the other way round.
        QCOMPARE(defaults().object(debuggingKey), QVariant(running));
        QCOMPARE(debugger().isEnabled(), running);
    }

    void switchingOnAndOffRunsTheDebugger()
    {
        loadPane();
        // Chosen without a modifier key, so no panel opens and the debugger runs at once. An empty
        // log path then goes with the note's "standard error".
        QVERIFY(WidgetDriver::choose(debuggingPopUp(), 1));
        QVERIFY(debugger().isEnabled());
        QVERIFY(debugger().logFilePath().isEmpty());
        QCOMPARE(defaults().object(debuggingKey), QVariant(true));
        QVERIFY2(debuggingNote()->text().contains(QStringLiteral("standard error")), qPrintable(debuggingNote()->text()));
        QVERIFY(!findLogPanel());

        QVERIFY(WidgetDriver::choose(debuggingPopUp(), 0));
        QVERIFY(!debugger().isEnabled());
        QCOMPARE(defaults().object(debuggingKey), QVariant(false));

        // Starts the debugger and stores the mode without using the pop-up, so the button has
        // something to undo: it must stop the debugger, store false and bring the pop-up back to
        // 0.
        debugger().start();
        defaults().setObject(debuggingKey, true);
        QTest::mouseClick(buttonNamed(QStringLiteral("restoreDebuggingModeButton")), Qt::LeftButton);
        QVERIFY(!debugger().isEnabled());
        QCOMPARE(defaults().object(debuggingKey), QVariant(false));
        QCOMPARE(debuggingPopUp()->currentData().toInt(), 0);
    }

    // With Alt held, a save panel offers "log" as a text file; what it gives decides the log.
    void switchingOnWithAltAsksForALogFile_data()
    {
        // In each row the debugger ends up running; the rows differ in whether a log file is open
        // and in what the note says about it. The last row names a folder that does not exist, so
        // opening the file fails.
        QTest::addColumn<QString>("chosen"); // relative to the test folder; empty: cancelled
        QTest::addColumn<bool>("logOpen");
        QTest::addColumn<QString>("note");
        QTest::newRow("chosen") << "debug.txt" << true << "are written to";
        QTest::newRow("cancelled") << QString() << false << "standard error";
        QTest::newRow("cannot be opened") << "no such folder/debug.txt" << false << "could not be opened";
    }

    void switchingOnWithAltAsksForALogFile()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, logOpen);
        QFETCH(QString, note);
        loadPane();
        QVERIFY(WidgetDriver::choose(debuggingPopUp(), 1, Qt::AltModifier));
        // The panel opens without blocking, so the test goes on and has to wait until it is there
        // and visible.
        QTRY_VERIFY(findLogPanel() && findLogPanel()->isVisible());
        QFileDialog* panel = findLogPanel();
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(panel->defaultSuffix(), QStringLiteral("txt"));
        QCOMPARE(panel->nameFilters(), QStringList {QStringLiteral("Text files (*.txt)")});
        // The file name field is looked up by its object name inside the dialog, so that the test
        // can type an answer as a user would.
        auto* nameField = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameField);
        QCOMPARE(nameField->text(), QStringLiteral("log"));
        QVERIFY(!debugger().isEnabled()); // not before the panel has answered
        // The setting is stored as soon as the mode is chosen, while the debugger itself waits for
        // the panel.
        QCOMPARE(defaults().object(debuggingKey), QVariant(true));

        const QString path = chosen.isEmpty() ? QString() : home_.filePath(chosen);
        // An empty path plays the user who cancels; otherwise the full path is entered and
        // confirmed with Return.
        if (path.isEmpty()) {
            QTest::keyClick(nameField, Qt::Key_Escape);
        } else {
            nameField->setText(path);
            QTest::keyClick(nameField, Qt::Key_Return);
        }
        // Cancelling or a file that cannot be opened does not cancel the mode: the debugger starts
        // in those cases too, with an empty log path.
        QTRY_VERIFY(debugger().isEnabled());
        QCOMPARE(debugger().logFilePath(), logOpen ? path : QString());
        QCOMPARE(debuggingPopUp()->currentData().toInt(), 1);
        const QString shown = debuggingNote()->text();
        QVERIFY2(shown.contains(note), qPrintable(shown));
        // The path must be named for the log that opened and also for the one that failed, so the
        // user can see which file is meant.
        if (!path.isEmpty())
            QVERIFY2(shown.contains(path), qPrintable(shown));
        if (logOpen) {
            debugger().log(QStringLiteral("a line for the log"));
            // Read while the debugger is still running, so a line must have reached the file by
            // the time log() returns and not just when the log is closed.
            QFile log(path);
            QVERIFY(log.open(QIODevice::ReadOnly));
            QVERIFY(log.readAll().contains("a line for the log"));
        }
    }

    void theModeFollowsItsSettingOnly()
    {
        loadPane();
        defaults().setObject(debuggingKey, true); // as start-up does with Alt held
        QCOMPARE(debuggingPopUp()->currentData().toInt(), 1);
        // No choice at all serves as a marker: if the pane refreshed the pop-up for one of the two
        // unrelated settings, the index would no longer be -1. The change of its own setting then
        // has to bring it back to 0.
        debuggingPopUp()->setCurrentIndex(-1);
        defaults().setObject(QStringLiteral("GeneralUserChoiceDateStyle"), QStringLiteral("long"));
        defaults().setObject(QStringLiteral("UserQuickTimeKeysLevel"), 1);
        QCOMPARE(debuggingPopUp()->currentIndex(), -1);
        defaults().setObject(debuggingKey, false);
        QCOMPARE(debuggingPopUp()->currentData().toInt(), 0);
    }

    // Backup folder

    void theBackupFolderIsMadeAndShownInTheFileManager()
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!PrivateSessionBus::isActive() || !bus.isConnected())
            QSKIP("no private session bus to stand a file manager on (scripts/install-deps.sh installs dbus)");
        FakeFileManager fileManager;
        // The object is put on the bus before the service name is claimed, so a caller that sees
        // the name also finds something behind it.
        QVERIFY(bus.registerObject(FileViewer::fileManagerPath, &fileManager, QDBusConnection::ExportAllSlots));
        QVERIFY(bus.registerService(FileViewer::fileManagerService));
        const QString folder = ostrak::ETSettings::shared().backupFolder();
        // With the folder gone, the click has to make it; the check for the folder follows without
        // waiting.
        QDir(folder).removeRecursively();

        loadPane();
        QCOMPARE(childNamed<QLineEdit>(QStringLiteral("backupFolderPathControl"))->text(), folder);
        QTest::mouseClick(buttonNamed(QStringLiteral("openBackupFolderButton")), Qt::LeftButton);
        QVERIFY(QFileInfo(folder).isDir());
        // The call comes over the bus and needs the event loop, so it is polled for: one call with
        // one URL, that of the folder itself.
        QTRY_COMPARE(fileManager.shown, (QList<QStringList> {{QUrl::fromLocalFile(folder).toString()}}));

        bus.unregisterService(FileViewer::fileManagerService);
        bus.unregisterObject(FileViewer::fileManagerPath);
    }

    void withoutAFileManagerTheFolderOpens()
    {
        UrlCatcher desktop;
        // Catches file URLs before they reach the real desktop. With no file manager service
        // registered, the pane is expected to open the folder's URL instead.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");
        loadPane();
        QTest::mouseClick(buttonNamed(QStringLiteral("openBackupFolderButton")), Qt::LeftButton);
        QTRY_COMPARE(desktop.opened, (QList<QUrl> {QUrl::fromLocalFile(ostrak::ETSettings::shared().backupFolder())}));
        // The catcher is a local object, so the handler is taken away before it is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

private:
    // Replaces an earlier pane. Call it after the stored state is prepared, because the pane takes
    // in the password and the debugging mode as it loads.
    void loadPane()
    {
        pane_ = std::make_unique<AdvancedPreferencesViewController>();
        pane_->view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(pane_->view()));
    }

    // Replaces the field's text by typing, as a user does, and confirms with Return; setting the
    // text directly would not count as an edit.
    void apply(const QString& password)
    {
        QLineEdit* field = passwordField();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, password);
        QTest::keyClick(field, Qt::Key_Return);
    }

    template<class Widget>
    Widget* childNamed(const QString& name) const
    {
        return WidgetDriver::child<Widget>(pane_->view(), name);
    }

    QLineEdit* passwordField() const { return childNamed<QLineEdit>(QStringLiteral("passwordField")); }
    QComboBox* debuggingPopUp() const { return childNamed<QComboBox>(QStringLiteral("debuggingModePopButton")); }
    QLabel* debuggingNote() const { return childNamed<QLabel>(QStringLiteral("debuggingNote")); }
    QPushButton* buttonNamed(const QString& name) const { return childNamed<QPushButton>(name); }
    // Searches from the window, not just the view, and gives null while no panel exists, so it
    // serves both to wait for the panel and to show that there is none.
    QFileDialog* findLogPanel() const
    {
        return pane_->view()->window()->findChild<QFileDialog*>(QStringLiteral("debuggingLogPanel"));
    }

    QTemporaryDir home_;
    // Empty when the keychain can be used; otherwise the reason that the skipped tests show.
    QString keychainProblem_;
    std::unique_ptr<AdvancedPreferencesViewController> pane_;
};

// The keyring filled here and the file manager stood in here stay in a session of their own.
CORVELLE_TEST_MAIN_WITH_PRIVATE_BUS(AdvancedPreferencesViewControllerTest)

#include "AdvancedPreferencesViewControllerTest.moc"
