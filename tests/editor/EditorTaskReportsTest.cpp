#include "editor/EditorTaskReports.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "platform/veilcast/MessageOverlay.h"
#include "platform/veilcast/OverlayPanel.h"
#include "platform/veilcast/PanelLookup.h"
#include "support/TestEnvironment.h"
#include "support/ui/PrivateSessionBus.h"
#include "widgets/DetailsAlert.h"
#include "widgets/settings/GeneralSettings.h"
#include "widgets/TextLocalizer.h"

#include "GateTask.h"
#include "sectionkit/EditorHostStandIn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using corvelle::DetailsAlert;
using corvelle::EditorTaskReports;
using corvelle::ErrorAlertEditionUserChoice;
using corvelle::NotificationGeneralUserChoice;
namespace Settings = corvelle::Settings;
using corvelle::localizedString;
using corvelle::test::EditorHostStandIn;
using corvelle::test::GateTask;
using corvelle::test::PrivateSessionBus;
using corvelle::test::addGateTask;
using corvelle::test::finishAll;

// Lets the enum travel through QVariant, which the data column and QFETCH of the alert test rely
// on.
Q_DECLARE_METATYPE(ErrorAlertEditionUserChoice)

namespace {

// Set in the environment of the child process, so that the same test function can tell whether it
// is the parent or the child.
const char* const noBusChildVariable = "CORVELLE_REPORTS_NO_BUS_CHILD";
const QString notificationService = QStringLiteral("org.freedesktop.Notifications");

// The desktop's notification service, recording what it is asked to show.
class NotificationServiceStandIn : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    // What one Notify call brought. The icon, the actions, the hints and the timeout are left out,
    // as no test looks at them.
    struct Call {
        QString application;
        uint replacedId;
        QString summary;
        QString body;
    };
    QList<Call> calls;

public Q_SLOTS:
    // The parameter types and their order must match the call's D-Bus signature, unused ones
    // included, or Qt D-Bus will not deliver it to this slot. The returned id is the number of
    // calls so far, so the first is 1; zero is not a valid notification id.
    uint Notify(const QString& application, uint replacedId, const QString&, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap&, int)
    {
        calls.append({application, replacedId, summary, body});
        return uint(calls.size());
    }
};

// Gives null when no panel lies over the window, which the tests use to check that nothing was
// announced. The window itself must not be null, as it is dereferenced.
veilcast::OverlayPanel* panelOver(const QWidget* window)
{
    return corvelle::test::panelOf(*window);
}

// Filters by visibility because a message box that was closed can remain a child of the window
// until it is deleted.
QList<QMessageBox*> alertsOver(const QWidget* window)
{
    QList<QMessageBox*> shown;
    for (QMessageBox* box : window->findChildren<QMessageBox*>()) {
        if (box->isVisible())
            shown << box;
    }
    return shown;
}

// Clicks the first button of each visible alert and waits until none is left, so that a later
// count starts from zero. A timeout is recorded as a failure but returns from this helper only,
// not from the test that called it.
void closeAlerts(const QWidget* window)
{
    // alertsOver() returns a list of its own, so boxes that close during the loop don't disturb
    // it.
    for (QMessageBox* box : alertsOver(window))
        box->buttons().first()->click();
    QTRY_VERIFY(alertsOver(window).isEmpty());
}

// The text comes without a closing full stop; callers add one where they expect the report to have
// added it.
QString problemText(const QString& problem)
{
    return localizedString(QStringLiteral("TaskUnexpectedFailure"), {problem});
}

} // namespace

class EditorTaskReportsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each data row. The window must be exposed before the reports
    // start, and the log is cleared last so that entries made while the window was set up don't
    // count in the tests' exact comparisons.
    void init()
    {
        auto& defaults = brisa::UserDefaults::standard();
        // The quiet choices are the baseline: a test that expects a settings-driven alert or a
        // notification has to ask for it itself.
        defaults.set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::ignore);
        defaults.set(Settings::generalUserChoiceNotification(), NotificationGeneralUserChoice::noNotification);
        host_ = std::make_unique<EditorHostStandIn>(&log_);
        host_->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(host_->window()));
        reports_ = std::make_unique<EditorTaskReports>(host_.get());
        reports_->startObserving();
        log_.clear();
    }

    // The order matters: tasks are cancelled and finished while the reports still exist, then
    // reports_ goes before host_, because it was built with a plain pointer to the host.
    void cleanup()
    {
        halvex::TaskManager::shared().cancelAll();
        QVERIFY(finishAll(tasks_));
        tasks_.clear();
        reports_.reset();
        host_.reset();
    }

    void fileWorkGetsANoticeAtItsStartAndItsEnd_data()
    {
        QTest::addColumn<bool>("edition");
        QTest::newRow("file work") << false;
        QTest::newRow("edition") << true;
    }

    void fileWorkGetsANoticeAtItsStartAndItsEnd()
    {
        QFETCH(bool, edition);
        QWidget* window = host_->window();
        auto task = track(addGateTask({}, edition));
        // The start of a task has already asked the window to update once, for file work and
        // editions alike.
        QCOMPARE(log_, QStringList{QStringLiteral("window.updateInterface")});
        // An edition gets no panel, neither here nor after its end; the interface update is its
        // sole trace.
        if (edition) {
            QVERIFY(!panelOver(window));
        } else {
            QVERIFY(panelOver(window) && panelOver(window)->isVisible());
            QCOMPARE(reports_->messageOverlay().text(), localizedString(QStringLiteral("MessageOverlayTasksAdded")));
            QCOMPARE(reports_->messageOverlay().image().name(), brisa::SymbolIcons::themeIconName(QStringLiteral("plus")));
        }
        QVERIFY(finishAll({task}));
        // Two equal entries: one from the start, checked above, and one from the end. A third
        // would mean that a single task updates the interface too often.
        QCOMPARE(log_, QStringList(2, QStringLiteral("window.updateInterface")));
        if (edition) {
            QVERIFY(!panelOver(window));
        } else {
            QCOMPARE(reports_->messageOverlay().text(), localizedString(QStringLiteral("MessageOverlayTasksDone")));
            QCOMPARE(reports_->messageOverlay().image().name(),
                     brisa::SymbolIcons::themeIconName(QStringLiteral("checkmark")));
        }
    }

    void problemsRaiseAnAlertWhenTheSettingsSayDisplay_data()
    {
        // The first three columns are the input: the setting, the problems that the task ends with
        // and whether it is an edition. The last one says whether an alert is expected.
        QTest::addColumn<ErrorAlertEditionUserChoice>("choice");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<bool>("edition");
        QTest::addColumn<bool>("alert");
        // The second problem has accented letters, to show that they reach the alert intact. Rows
        // with two.mid(0, 1) use "disk full" alone.
        const QStringList two{QStringLiteral("disk full"), QStringLiteral("Été.mov is locked")};
        QTest::newRow("display, two problems") << ErrorAlertEditionUserChoice::display << two << false << true;
        QTest::newRow("display, an edition's problem")
            << ErrorAlertEditionUserChoice::display << two.mid(0, 1) << true << true;
        QTest::newRow("display, no problem") << ErrorAlertEditionUserChoice::display << QStringList() << false << false;
        QTest::newRow("ignore, an edition's problem")
            << ErrorAlertEditionUserChoice::ignore << two.mid(0, 1) << true << false;
        // Work on open files that failed is never passed over in silence.
        QTest::newRow("ignore, failed file work") << ErrorAlertEditionUserChoice::ignore << two << false << true;
    }

    void problemsRaiseAnAlertWhenTheSettingsSayDisplay()
    {
        QFETCH(ErrorAlertEditionUserChoice, choice);
        QFETCH(QStringList, problems);
        QFETCH(bool, edition);
        QFETCH(bool, alert);
        // Replaces the choice made in init() and must come before the task ends, when the reports
        // look at it.
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), choice);
        QWidget* window = host_->window();
        QVERIFY(finishAll({track(addGateTask(problems, edition))}));
        if (!alert) {
            // Lets pending events run first, so that an alert still waiting in the queue would be
            // seen and fail the check.
            QCoreApplication::processEvents();
            QVERIFY(alertsOver(window).isEmpty());
            // Of the rows without an alert, only "display, no problem" is file work, so the
            // message must be the one for tasks that ended well.
            if (!edition)
                QCOMPARE(reports_->messageOverlay().text(), localizedString(QStringLiteral("MessageOverlayTasksDone")));
            return;
        }
        // The alert may come after the task's end, so it is waited for. Exactly one is expected,
        // even for two problems.
        QTRY_COMPARE(alertsOver(window).size(), 1);
        if (!edition) {
            QCOMPARE(reports_->messageOverlay().text(), localizedString(QStringLiteral("MessageOverlayTasksFailed")));
            QCOMPARE(reports_->messageOverlay().image().name(),
                     brisa::SymbolIcons::themeIconName(QStringLiteral("exclamationmark.circle")));
        }
        QMessageBox* box = alertsOver(window).first();
        // Builds the expected text as the report should: each problem becomes a sentence with a
        // full stop, and the sentences are joined by spaces. Two problems therefore give two
        // sentences in one alert.
        QStringList texts;
        for (const QString& problem : problems)
            texts << problemText(problem) + QLatin1Char('.');
        // Problems that name no file count as one.
        QCOMPARE(box->text(), QStringLiteral("1 file could not be processed."));
        QCOMPARE(box->informativeText(),
                 localizedString(QStringLiteral("TaskErrorAlertInformativeText"), {texts.join(QLatin1Char(' '))}));
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QCOMPARE(box->buttons().size(), 1);
        QCOMPARE(box->buttons().first()->text(), localizedString(QStringLiteral("TaskErrorAlertOKButton")));
        // Window-modal blocks the editor window that the alert belongs to and leaves the
        // application's other windows usable.
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        closeAlerts(window);
    }

    void alertTextsAreCutAtAThousandCharactersAndKeepTheirAccents()
    {
        // The name has 4 + 600 + 4 = 608 characters. Named in both messages it makes 1,216, so the
        // joined text is over the limit and has to be cut.
        const QString name = QStringLiteral("Été-%1.mov").arg(QString(600, QLatin1Char('x')));
        const QList<halvex::TaskMessage> messages{
            halvex::TaskMessage::error(name, QStringLiteral("TaskUnexpectedFailure"), {name}),
            halvex::TaskMessage::warning(name, QStringLiteral("TaskUnexpectedFailure"), {name}),
        };
        // The uncut text, with the separators spelled out. The result must be exactly its first
        // maximumErrorTextLength characters, with no ellipsis added.
        const QString whole = problemText(name) + QStringLiteral(". ") + problemText(name) + QLatin1Char('.');
        const QString text = EditorTaskReports::errorAlertText(messages);
        QCOMPARE(text.size(), EditorTaskReports::maximumErrorTextLength);
        QCOMPARE(text, whole.left(EditorTaskReports::maximumErrorTextLength));
        QVERIFY(text.contains(QStringLiteral("Été-")));
    }

    // Each message stays a sentence with one full stop, whether its text ends with one or not.
    void joinedMessagesKeepOneFullStopEach()
    {
        // The two kinds of message differ in their ending: ImportFileNotFoundError has its own
        // full stop, TaskUnexpectedFailure has none. Placing the second kind between two of the
        // first tests both joins.
        const QList<halvex::TaskMessage> messages{
            halvex::TaskMessage::error(QStringLiteral("/m/a.mov"), QStringLiteral("ImportFileNotFoundError"), {QStringLiteral("a.mov")}),
            halvex::TaskMessage::error(QStringLiteral("/m/b.mov"), QStringLiteral("TaskUnexpectedFailure"), {QStringLiteral("disk full")}),
            halvex::TaskMessage::error(QStringLiteral("/m/c.mov"), QStringLiteral("ImportFileNotFoundError"), {QStringLiteral("c.mov")}),
        };
        const QString text = EditorTaskReports::errorAlertText(messages);
        // After a.mov just a space follows, after "disk full" a full stop and a space, and nothing
        // after c.mov. Adding a stop blindly would give "..", which is checked for below.
        QCOMPARE(text, localizedString(QStringLiteral("ImportFileNotFoundError"), {QStringLiteral("a.mov")}) + QLatin1Char(' ')
                           + problemText(QStringLiteral("disk full")) + QStringLiteral(". ")
                           + localizedString(QStringLiteral("ImportFileNotFoundError"), {QStringLiteral("c.mov")}));
        QVERIFY(!text.contains(QStringLiteral(".,")));
        QVERIFY(!text.contains(QStringLiteral("..")));
    }

    // Twenty-nine failed files, met in no order: the alert gives their count and the first three
    // with their reasons, and its list, behind Show Details, names every one with its reason, in
    // the order of their names, the last one too. The list shows more than a few lines, scrolls by
    // keyboard, and the alert can be made larger to see more.
    void manyFailedFilesAreCountedAndListedByName()
    {
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::display);
        QWidget* window = host_->window();
        QList<halvex::TaskMessage> messages;
        // The numbers 1 to 29, shuffled, so that the order in the alert can't come from the order
        // of the messages.
        for (const int i : {17, 3, 29, 1, 12, 8, 21, 2, 26, 14, 5, 19, 10, 24, 7, 28, 4, 15, 23, 11, 6, 27, 18, 9, 22, 13, 25,
                            16, 20}) {
            // Odd numbers get a capital, even ones don't: "Clip-1.mov", "clip-2.mov",
            // "Clip-3.mov". The expected order is therefore by number and regardless of case; a
            // plain comparison would put the capitals first and "Clip-11" before "Clip-3".
            const QString name = QStringLiteral("%1lip-%2.mov").arg(i % 2 ? QLatin1Char('C') : QLatin1Char('c')).arg(i);
            messages << halvex::TaskMessage::error(QStringLiteral("/m/") + name, QStringLiteral("ImportFileNotFoundError"), {name});
        }
        reports_->showTaskErrorAlert(messages, true);
        DetailsAlert* alert = nullptr;
        // The assignment inside the macro repeats the lookup on each try, so alert holds the
        // dialog that was found visible once the wait ends.
        QTRY_VERIFY((alert = window->findChild<DetailsAlert*>()) && alert->isVisible());
        QCOMPARE(alert->windowModality(), Qt::WindowModal);
        QCOMPARE(alert->text(), QStringLiteral("29 files could not be processed."));
        // Three reasons on lines of their own, then the rest as a number: 29 - 3 = 26.
        QCOMPARE(alert->informativeText(),
                 QStringList({localizedString(QStringLiteral("ImportFileNotFoundError"), {QStringLiteral("Clip-1.mov")}),
                              localizedString(QStringLiteral("ImportFileNotFoundError"), {QStringLiteral("clip-2.mov")}),
                              localizedString(QStringLiteral("ImportFileNotFoundError"), {QStringLiteral("Clip-3.mov")}),
                              QStringLiteral("… and 26 more files: Show Details names each with its reason.")})
                     .join(QLatin1Char('\n')));
        const QStringList lines = alert->detailLines();
        QCOMPARE(lines.size(), 29);
        // Line i - 1 must belong to file i, which checks the order as well as the completeness of
        // the list.
        for (int i = 1; i <= 29; ++i) {
            const QString name = QStringLiteral("%1lip-%2.mov").arg(i % 2 ? QLatin1Char('C') : QLatin1Char('c')).arg(i);
            QCOMPARE(lines.at(i - 1), localizedString(QStringLiteral("ImportFileNotFoundError"), {name}));
        }

        // The list comes with Show Details: a dozen lines at first; the keyboard reaches the last.
        QPlainTextEdit* list = alert->detailsView();
        QVERIFY(!list->isVisible());
        QCOMPARE(alert->detailsButton()->text(), QStringLiteral("Show Details"));
        QTest::mouseClick(alert->detailsButton(), Qt::LeftButton);
        QTRY_VERIFY(list->isVisible());
        // Ten lines are asked for, fewer than the dozen meant to show, which leaves room for
        // differences in font and style.
        QVERIFY(list->viewport()->height() >= list->fontMetrics().lineSpacing() * 10);
        QScrollBar* bar = list->verticalScrollBar();
        // A maximum above zero means that the text does not fit, without which the scrolling below
        // would prove nothing.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), 0);
        // TabFocus is one bit of the policy, so it is masked out; a policy such as StrongFocus
        // passes too.
        QCOMPARE(list->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        list->setFocus();
        // Five pages of about ten lines are more than the 29 lines need, so the bar must end at
        // its maximum whatever the exact page size.
        for (int page = 0; page < 5; ++page)
            QTest::keyClick(list, Qt::Key_PageDown);
        QTRY_COMPARE_WITH_TIMEOUT(bar->value(), bar->maximum(), 5000);
        QTest::keyClick(list, Qt::Key_PageUp);
        QTRY_VERIFY_WITH_TIMEOUT(bar->value() < bar->maximum(), 5000);

        // Made larger, the alert gives the list the room.
        QVERIFY(alert->isSizeGripEnabled());
        QVERIFY(alert->maximumHeight() > alert->minimumHeight());
        // The alert grows by 200 pixels in height and the list has to receive at least 150 of
        // them, which leaves 50 for the layout to spend elsewhere.
        const int before = list->height();
        alert->resize(alert->width() + 100, alert->height() + 200);
        QTRY_VERIFY_WITH_TIMEOUT(list->height() >= before + 150, 5000);

        QTest::mouseClick(alert->button(), Qt::LeftButton);
        // Closing must remove the alert from the window, not merely hide it: the lookup here has
        // no test of visibility.
        QTRY_VERIFY(!window->findChild<DetailsAlert*>());
    }

    void nothingIsShownWithoutAWindow()
    {
        // A host without a log and without a window. The reports built on it are separate from
        // reports_, which still has its own window.
        EditorHostStandIn windowless(nullptr, false);
        EditorTaskReports reports(&windowless);
        // With the setting at display, the missing window is the one reason left for showing
        // nothing.
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::display);
        reports.showTasksDoneOverlay();
        reports.showTaskErrorAlert({halvex::TaskMessage::error(QString(), QStringLiteral("TaskUnexpectedFailure"), {1})});
        QCoreApplication::processEvents();
        // The overlay's text stays empty, so the message was dropped and not kept for later.
        QCOMPARE(reports.messageOverlay().text(), QString());
        const auto boxes = qApp->findChildren<QMessageBox*>();
        QVERIFY(std::none_of(boxes.cbegin(), boxes.cend(), [](const QMessageBox* box) { return box->isVisible(); }));
    }

    // The files of an import reach whoever queued it through the task; the reports only tell.
    void importsAreReportedAndOnlyFailedReloadsAreAnnounced()
    {
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::display);
        QWidget* window = host_->window();
        const QString photo = corvelle::test::fixturePath(QStringLiteral("photo.jpg"));
        const QString notMedia = corvelle::test::fixturePath(QStringLiteral("notmedia.jpg"));
        // One file that can be read and one that can't: the import ends with one editor and one
        // message, and both outcomes are checked.
        halvex::ImportTagEditorsTask::Settings settings(
            {halvex::TagStorageSource(QUrl::fromLocalFile(photo)), halvex::TagStorageSource(QUrl::fromLocalFile(notMedia))});
        auto import = std::make_shared<halvex::ImportTagEditorsTask>(settings);
        halvex::TaskManager::shared().add(import);
        QTRY_VERIFY_WITH_TIMEOUT(import->isDone(), 60000);
        QCOMPARE(import->editors().size(), 1);
        // The file that could not be opened is named in the alert, and the window says that one
        // file did not open; opening gets no other notice.
        QTRY_COMPARE(alertsOver(window).size(), 1);
        QVERIFY(alertsOver(window).first()->informativeText().contains(QStringLiteral("notmedia.jpg")));
        QVERIFY(panelOver(window) && panelOver(window)->isVisible());
        QCOMPARE(reports_->messageOverlay().text(), localizedString(QStringLiteral("MessageOverlayFilesNotOpened"), {1}));
        closeAlerts(window);
        // Removes the panel of the first import, so that finding none after the reload means that
        // the reload raised none.
        delete panelOver(window);

        // A reload that reads its file again is not announced.
        halvex::ImportTagEditorsTask::Settings again({halvex::TagStorageSource(QUrl::fromLocalFile(photo))});
        // Giving the editors already open turns the import into a reload of them, which is
        // reported differently from opening.
        again.editorsToReload = import->editors();
        auto reload = std::make_shared<halvex::ImportTagEditorsTask>(again);
        log_.clear();
        halvex::TaskManager::shared().add(reload);
        QTRY_VERIFY_WITH_TIMEOUT(reload->isDone(), 60000);
        // One entry for the start and one for the end. Waiting for both means that the reports
        // have dealt with the task's end before the absence of an alert and a panel is checked.
        QTRY_COMPARE(log_.size(), 2);
        QVERIFY(reload->messages().isEmpty());
        QCoreApplication::processEvents();
        QVERIFY(alertsOver(window).isEmpty());
        QVERIFY(!panelOver(window));

        // One that fails is reported, whatever the alert setting, and adds no file.
        brisa::UserDefaults::standard().set(Settings::editionUserChoiceErrorAlert(), ErrorAlertEditionUserChoice::ignore);
        // Works on a copy in the scratch folder, because the file is removed below and the fixture
        // has to stay for other tests.
        QVERIFY(QFile::copy(photo, scratch_.filePath(QStringLiteral("gone.jpg"))));
        halvex::ImportTagEditorsTask::Settings vanished(
            {halvex::TagStorageSource(QUrl::fromLocalFile(scratch_.filePath(QStringLiteral("gone.jpg"))))});
        auto opened = std::make_shared<halvex::ImportTagEditorsTask>(vanished);
        halvex::TaskManager::shared().add(opened);
        QTRY_VERIFY_WITH_TIMEOUT(opened->isDone(), 60000);
        // Removed only after the first import has read it: the editor exists, and the reload is
        // what meets the missing file.
        QVERIFY(QFile::remove(scratch_.filePath(QStringLiteral("gone.jpg"))));
        vanished.editorsToReload = opened->editors();
        auto failedReload = std::make_shared<halvex::ImportTagEditorsTask>(vanished);
        halvex::TaskManager::shared().add(failedReload);
        QTRY_VERIFY_WITH_TIMEOUT(failedReload->isDone(), 60000);
        QVERIFY(!failedReload->messages().isEmpty());
        QTRY_COMPARE(alertsOver(window).size(), 1);
        QVERIFY(alertsOver(window).first()->informativeText().contains(QStringLiteral("gone.jpg")));
        // A failed reload gets the message for failed tasks, whereas the file that could not be
        // opened above got a message with a count.
        QCOMPARE(reports_->messageOverlay().text(), localizedString(QStringLiteral("MessageOverlayTasksFailed")));
        // Checked after all four imports, so neither opening nor reloading made the reports hand
        // editors to the host.
        QVERIFY(host_->addedEditors.isEmpty());
        closeAlerts(window);
    }

    // A task's end goes to the desktop when asked, and only for a user who is not looking at the
    // window: the notification names the task and tells how it ended.
    void completionNotificationsGoToTheDesktopWhenAsked()
    {
        // Without a private bus the test is skipped, as it would otherwise have to claim the
        // notification service's name on whatever bus is there.
        if (!PrivateSessionBus::isActive() || !QDBusConnection::sessionBus().isConnected())
            QSKIP("no private session bus (scripts/install-deps.sh installs dbus)");
        NotificationServiceStandIn service;
        // The service has a named connection of its own, separate from the application's, so calls
        // really cross the bus. The name is used again at the end to close it.
        QDBusConnection serviceBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stand-in"));
        // The object is registered before the service name, so whoever sees the name on the bus
        // can already reach the object.
        QVERIFY(serviceBus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                                          QDBusConnection::ExportAllSlots));
        QVERIFY(serviceBus.registerService(notificationService));
        // Asked through the application's own connection, the one on which the service has to be
        // visible before a task ends.
        QTRY_VERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(notificationService));
        QWidget* window = host_->window();
        // The first part needs the user at the window, so it is made active and that is waited
        // for.
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        // Opens a photo and a movie and waits until the import is done and the manager idle, then
        // lets pending events run so that the reports can react. A timeout inside leaves the
        // lambda only.
        const auto openTwo = [] {
            const QString photo = corvelle::test::fixturePath(QStringLiteral("photo.jpg"));
            const QString movie = corvelle::test::fixturePath(QStringLiteral("movie.mp4"));
            auto import = std::make_shared<halvex::ImportTagEditorsTask>(halvex::ImportTagEditorsTask::Settings(
                {halvex::TagStorageSource(QUrl::fromLocalFile(photo)), halvex::TagStorageSource(QUrl::fromLocalFile(movie))}));
            halvex::TaskManager::shared().add(import);
            QTRY_VERIFY_WITH_TIMEOUT(import->isDone() && !halvex::TaskManager::shared().isBusy(), 60000);
            QCoreApplication::processEvents();
        };

        // Asked not to: nothing goes out. The bus keeps the order of our messages, so a stray
        // one would come before the one awaited below.
        QVERIFY(finishAll({track(addGateTask())}));
        brisa::UserDefaults::standard().set(Settings::generalUserChoiceNotification(),
                                            NotificationGeneralUserChoice::allNotifications);
        // Asked to, but the user is at the window, which shows the end itself.
        openTwo();
        QVERIFY(finishAll({track(addGateTask())}));
        // This task fails while the window is active: an alert appears in spite of the ignore
        // setting, since it is file work, but no notification goes out.
        QVERIFY(finishAll({track(addGateTask({QStringLiteral("disk full")}))}));
        closeAlerts(window);

        // Another window in front: the user looked away.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QTRY_VERIFY(!window->isActiveWindow());
        openTwo();
        // The count covers the whole test: four tasks ended before this import, one with
        // notifications off and three with the window active, and none of them may have made a
        // call.
        QTRY_COMPARE(service.calls.size(), 1);
        QCOMPARE(service.calls.last().summary, QStringLiteral("Done: Opening files"));
        // The two items are the photo and the movie of this one import, which makes one
        // notification for the task and not one per file.
        QCOMPARE(service.calls.last().body, QStringLiteral("Reading the tags of 2 items finished without a problem."));
        // Zero means that the notification replaces no earlier one.
        QCOMPARE(service.calls.last().replacedId, 0u);
        QCOMPARE(service.calls.last().application, QGuiApplication::applicationDisplayName());

        // Work that failed is not announced as completed: it says for how many files, and why.
        QVERIFY(finishAll({track(addGateTask({QStringLiteral("disk full")}))}));
        QTRY_COMPARE(service.calls.size(), 2);
        // The title wraps another localized text, the task's own title, so both lookups have to
        // work.
        QCOMPARE(service.calls.last().summary, localizedString(QStringLiteral("FailedTaskUserNoteTitle"),
                                                                {localizedString(QStringLiteral("GateTaskTitle"))}));
        QVERIFY2(service.calls.last().body.contains(QStringLiteral("failed for 1 file")), qPrintable(service.calls.last().body));
        QVERIFY2(service.calls.last().body.contains(problemText(QStringLiteral("disk full"))),
                 qPrintable(service.calls.last().body));
        // The failure also raised an alert over the window, and it is closed before the test ends.
        closeAlerts(window);
        serviceBus.unregisterService(notificationService);
        QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
    }

    void withoutASessionBusNotificationsAreQuietlyOff()
    {
        // The function runs twice: in the parent the variable is not set and it starts a child
        // without a bus; in the child this branch does the actual test.
        if (qEnvironmentVariableIsSet(noBusChildVariable)) {
            // Makes sure that the child really has no bus; with one, the rest would pass without
            // testing anything.
            QVERIFY(!QDBusConnection::sessionBus().isConnected());
            brisa::UserDefaults::standard().set(Settings::generalUserChoiceNotification(),
                                                NotificationGeneralUserChoice::allNotifications);
            auto task = track(addGateTask());
            QVERIFY(finishAll({task}));
            // Posts once more directly, so the path is taken whether or not the window happens to
            // be active. Coming back without a crash or a failure is the result wanted.
            reports_->postCompletedTaskUserNote(*task);
            // Keeps the child from going on to start a child of its own.
            return;
        }
        // Returns the reason for a failure, or an empty text when the child passed; the reason
        // becomes this test's message.
        const QString failure = PrivateSessionBus::runTestWithoutBus(
            QStringLiteral("withoutASessionBusNotificationsAreQuietlyOff"), noBusChildVariable);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
    }

private:
    // Remembers the task for cleanup() and hands it back, so that it can wrap addGateTask() inside
    // an expression. Gate tasks that are not tracked would be missed by finishAll() there.
    std::shared_ptr<GateTask> track(std::shared_ptr<GateTask> task)
    {
        tasks_ << task;
        return task;
    }

    // Declared before host_, which holds its address: members are destroyed in reverse order, so
    // the log outlives the host that writes to it.
    QStringList log_;
    std::unique_ptr<EditorHostStandIn> host_;
    std::unique_ptr<EditorTaskReports> reports_;
    // One folder for the whole test object and not one per test, so file names used in it must not
    // clash.
    QTemporaryDir scratch_;
    // Shares ownership of the tasks, which keeps them alive until cleanup() has finished them.
    QList<std::shared_ptr<GateTask>> tasks_;
};

CORVELLE_TEST_MAIN_WITH_PRIVATE_BUS(EditorTaskReportsTest)
#include "EditorTaskReportsTest.moc"
