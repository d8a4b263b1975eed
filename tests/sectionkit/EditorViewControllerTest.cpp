#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicToolbarItemContainer.h"
#include "sectionkit/EditorBarController.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/TasksPopoverController.h"

#include "editor/GateTask.h"
#include "sectionkit/EditorHostStandIn.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTabBar>
#include <QtTest>

#include <type_traits>

using corvelle::EditorBarController;
using corvelle::EditorViewController;
using corvelle::test::EditorHostStandIn;

namespace {

class RecordingView : public EditorViewController {
public:
    RecordingView(corvelle::EditorWindowHost* host, QStringList* log)
        : EditorViewController(host), log_(log)
    {
        // Called from this constructor because virtual calls made while the base is being built
        // would not reach the overrides below. By now log_ is set as well, which each of those
        // hooks needs.
        setUpSection();
    }

    void setupViews() override { log_->append(QStringLiteral("view.setupViews")); }
    void addToolbarItems() override { log_->append(QStringLiteral("view.addToolbarItems")); }
    void addTouchBarItems() override
    {
        log_->append(QStringLiteral("view.addTouchBarItems"));
        // The update callback marks the moment the touch bar is refreshed. It captures the log
        // pointer itself and not this view.
        dynamicTouchBar().addItem([](brisa::DynamicTouchBarItemButtonSettings&) {},
                                  [log = log_](brisa::DynamicTouchBarItem&) { log->append(QStringLiteral("touchBar.update")); });
    }
    void startObserving() override { log_->append(QStringLiteral("view.startObserving")); }
    void stopObserving() override { log_->append(QStringLiteral("view.stopObserving")); }
    void updateInterface() override
    {
        // Logged before the base call, so that whatever the base refresh reaches is listed after
        // this entry.
        log_->append(QStringLiteral("view.updateInterface"));
        EditorViewController::updateInterface();
    }
    QString windowTitle() const override { return QStringLiteral("title"); }
    QString windowSubtitle() const override { return QStringLiteral("subtitle"); }

private:
    QStringList* log_;
};

class RecordingBar : public EditorBarController {
public:
    RecordingBar(EditorViewController* owner, QStringList* log)
        : EditorBarController(owner), log_(log)
    {
        // Same rule as in RecordingView: the hooks are overridden here, so the set-up has to start
        // here.
        setUpBar();
    }

    void setupViews() override { log_->append(QStringLiteral("bar.setupViews")); }
    void startObserving() override { log_->append(QStringLiteral("bar.startObserving")); }
    void updateInterface() override
    {
        log_->append(QStringLiteral("bar.updateInterface"));
        EditorBarController::updateInterface();
    }

private:
    QStringList* log_;
};

// A section that supplies nothing of its own and is not set up: the host hears only what the
// test does.
class BareView : public EditorViewController {
public:
    using EditorViewController::EditorViewController;
    QString windowTitle() const override { return {}; }
    QString windowSubtitle() const override { return {}; }
};

// A section that does not name its title and subtitle is refused when it is built.
class UntitledView : public EditorViewController {
public:
    using EditorViewController::EditorViewController;
};
// A compile-time check. BareView can be built after overriding just the title and the subtitle, so
// those are the pure functions that keep this class abstract. The build stops here if the base
// gives both of them a default body.
static_assert(std::is_abstract_v<UntitledView>);

} // namespace

class EditorViewControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void makingASectionRunsTheSetUpHooksInOrder()
    {
        QStringList log;
        EditorHostStandIn host(&log);
        RecordingView view(&host, &log);
        const QStringList expected{
            QStringLiteral("view.setupViews"),        QStringLiteral("view.addToolbarItems"),
            QStringLiteral("view.addTouchBarItems"),  QStringLiteral("view.startObserving"),
            QStringLiteral("view.updateInterface"),   QStringLiteral("window.updateInterface"),
            QStringLiteral("touchBar.update"),
        };
        // The whole list is compared, so a hook that runs twice or too early fails the test just
        // as a missing one does.
        QCOMPARE(log, expected);
        // Showing it sets nothing up again.
        log.clear();
        view.show();
        QVERIFY(log.isEmpty());
        view.hide();
        // One item was added while the section was made. If showing the view ran addTouchBarItems
        // again, this would be 2.
        QCOMPARE(view.makeTouchBar().size(), 1);
    }

    void barIsSetUpWhenMadeThenRefreshesOnEveryShow()
    {
        QStringList log;
        EditorHostStandIn host(&log);
        RecordingView view(&host, &log);
        // Drops the seven entries left by the view's own set-up, so that the log begins with the
        // bar.
        log.clear();
        RecordingBar bar(&view, &log);
        const QStringList refresh{QStringLiteral("bar.updateInterface"), QStringLiteral("view.updateInterface"),
                                  QStringLiteral("window.updateInterface"), QStringLiteral("touchBar.update")};
        // Making the bar gives two set-up entries and then one full refresh of four.
        QCOMPARE(log, QStringList({QStringLiteral("bar.setupViews"), QStringLiteral("bar.startObserving")}) + refresh);
        // The second round shows that a bar hidden and shown again refreshes once more, with
        // neither bar.setupViews nor bar.startObserving coming back.
        for (int round = 0; round < 2; ++round) {
            log.clear();
            bar.show();
            QCOMPARE(log, refresh);
            bar.hide();
        }
    }

    void detachedControllersAnswerNothing()
    {
        QStringList log;
        // Host and view are held by pointer so that each can be destroyed while the controller
        // that refers to it lives on: first the host under the view, then the view under the bar.
        auto host = std::make_unique<EditorHostStandIn>(&log);
        auto view = std::make_unique<RecordingView>(host.get(), &log);
        RecordingBar bar(view.get(), &log);
        // Asked while the host is alive, so that the null answers further down are known to come
        // from its loss.
        QCOMPARE(view->userDefaults(), &brisa::UserDefaults::standard());
        QCOMPARE(bar.userDefaults(), &brisa::UserDefaults::standard());
        QCOMPARE(bar.editorWindowController(), host.get());
        QVERIFY(view->hasWindowController());

        host.reset();
        QVERIFY(!view->hasWindowController());
        QCOMPARE(view->userDefaults(), nullptr);
        QCOMPARE(view->metadataFileList(), nullptr);
        QCOMPARE(view->tagValueTable(), nullptr);
        QVERIFY(!view->isTaskManagerBusy());
        QVERIFY(!view->fileContextualMenu());
        QVERIFY(!view->hasWindowController());
        // The bar has lost its host too, although its view still exists at this point.
        QCOMPARE(bar.editorWindowController(), nullptr);
        QCOMPARE(bar.userDefaults(), nullptr);
        QCOMPARE(bar.metadataFileList(), nullptr);

        view.reset();
        log.clear();
        // The qualified call skips RecordingBar's override, which would write an entry of its own.
        // What is left is the base refresh, which has no view to pass it to.
        bar.EditorBarController::updateInterface();
        QVERIFY(log.isEmpty());
    }

    void theFileMenuIsACopyWithTheSameCommands()
    {
        EditorHostStandIn host;
        BareView view(&host);
        // With no menu set on the host the answer is null, not an empty menu.
        QVERIFY(!view.fileContextualMenu());
        auto menu = std::make_unique<QMenu>();
        QAction* open = menu->addAction(QStringLiteral("open"));
        QAction* reveal = menu->addAction(QStringLiteral("reveal"));
        // The host takes over the menu. The two action pointers stay usable, because the QMenu
        // that created the actions remains their parent.
        host.setFileContextualMenu(std::move(menu));
        const std::unique_ptr<QMenu> copy = view.fileContextualMenu();
        QVERIFY(copy);
        QVERIFY(copy.get() != host.fileContextualMenu());
        // The very same QAction pointers in the same order, so a command triggered from the copy
        // is the host's own. Deleting the copy does not delete them, as their parent is the first
        // menu.
        QCOMPARE(copy->actions(), QList<QAction*>({open, reveal}));
    }

    void switchSectionsFollowsTheSwitcher_data()
    {
        // Each row names a kind of switcher, the index selected in it and the one entry expected
        // in the host's log, where an empty string means no entry. Whatever the kind, 0 to 3
        // select preview, tags, map and raw.
        QTest::addColumn<QString>("sender");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pop-up, map") << "combo" << 2 << "switchToMapSection";
        QTest::newRow("pop-up, nothing chosen") << "combo" << -1 << "";
        // Index 4 is a real entry of the pop-up, which gets five titles, but no section comes
        // after raw.
        QTest::newRow("pop-up, past raw") << "combo" << 4 << "";
        QTest::newRow("segments, preview") << "tabs" << 0 << "switchToPreviewSection";
        QTest::newRow("segments, none selected") << "tabs" << -1 << "";
        QTest::newRow("toolbar group, raw") << "group" << 3 << "switchToRawSection";
        QTest::newRow("toolbar group, none selected") << "group" << -1 << "";
        QTest::newRow("button group, tags") << "buttons" << 1 << "switchToTagsSection";
        // A plain button has no selection to read, so the index of this row goes unused.
        QTest::newRow("plain button") << "button" << 1 << "";
    }

    void switchSectionsFollowsTheSwitcher()
    {
        QFETCH(QString, sender);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QStringList log;
        EditorHostStandIn host(&log);
        BareView view(&host);
        const QStringList titles{QStringLiteral("p"), QStringLiteral("t"), QStringLiteral("m"), QStringLiteral("r"),
                                 QStringLiteral("x")};
        std::unique_ptr<QObject> switcher;
        if (sender == QLatin1String("combo")) {
            auto* box = new QComboBox;
            box->addItems(titles);
            // Adding items to an empty QComboBox selects the first one, so the index is set
            // afterwards; -1 clears the choice.
            box->setCurrentIndex(index);
            switcher.reset(box);
        } else if (sender == QLatin1String("tabs")) {
            auto* tabs = new QTabBar;
            // A QTabBar selects its first tab as soon as it is added. The case with no selection
            // is therefore a bar without tabs, whose current index is -1.
            if (index >= 0) {
                for (const QString& title : titles)
                    tabs->addTab(title);
                tabs->setCurrentIndex(index);
            }
            switcher.reset(tabs);
        } else if (sender == QLatin1String("group") || sender == QLatin1String("buttons")) {
            QWidget* group = brisa::DynamicToolbarItemContainer::createTitleGroup({QString(), titles.mid(0, 4), index, {}});
            switcher.reset(group);
            if (sender == QLatin1String("buttons")) {
                // Here the sender is the QButtonGroup inside the widget. It is a child of that
                // widget, which switcher keeps alive during the call.
                view.switchSections(group->findChild<QButtonGroup*>());
                QCOMPARE(log, QStringList{expected});
                return;
            }
        } else {
            switcher = std::make_unique<QPushButton>();
        }
        view.switchSections(switcher.get());
        // An empty expectation is compared with an empty list, since a list holding one empty
        // string would be a different value.
        QCOMPARE(log, expected.isEmpty() ? QStringList() : QStringList{expected});
        log.clear();
        view.switchSections(nullptr);
        QVERIFY(log.isEmpty());
    }

    void theTasksCommandNeedsRunningTasksAndTheTasksButton()
    {
        EditorHostStandIn host;
        BareView view(&host);
        QVERIFY(!view.isTaskManagerBusy());
        auto task = corvelle::test::addGateTask();
        QVERIFY(view.isTaskManagerBusy());
        QVERIFY(view.isTaskManagerBusy());

        auto& popover = corvelle::TasksPopoverController::shared();
        // A task is running, but no button has been set for the popover to be anchored to, so the
        // toggle opens nothing.
        view.toggleTasksPopover();
        QVERIFY(!popover.isShown());
        host.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(host.window()));
        auto* button = new QPushButton(QStringLiteral("Tasks"), host.window());
        button->move(40, 40);
        button->show();
        view.setTaskButton(button);
        view.toggleTasksPopover();
        QVERIFY(popover.isShown());
        QCOMPARE(popover.anchor(), button);
        view.toggleTasksPopover();
        QVERIFY(!popover.isShown());

        // The task manager is shared by the whole process, so the task is brought to its end
        // before the test leaves.
        QVERIFY(corvelle::test::finishAll({task}));
        QVERIFY(!view.isTaskManagerBusy());
    }
};

QTEST_MAIN(EditorViewControllerTest)
#include "EditorViewControllerTest.moc"
