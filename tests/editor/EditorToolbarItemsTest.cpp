/*
 * Opens an editor window and checks which toolbar, menu and touch bar items its sections offer, in
 * what order, and when each is enabled or hidden. Each test starts in the welcome section of a new
 * window; openPhotos() moves it to the preview section, after which the items must be read anew
 * from the section's view controller. Most tests look at the window's own section, while two build
 * a section themselves to watch it apart from the window. Labels are compared through the
 * localizer, and changes that arrive by the event loop are waited for with the QTRY macros.
 */
#include "app/MainMenu.h"
#include "editor/EditorPreviewViewController.h"
#include "editor/EditorWelcomeViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/ostrak/TagName.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicToolbarItem.h"
#include "platform/brisa/ui/DynamicTouchBarItem.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTagCommand.h"
#include "support/TestEnvironment.h"
#include "widgets/Command.h"
#include "widgets/CommandActions.h"
#include "widgets/CommandHandle.h"
#include "widgets/controls/SpinningProgressIndicator.h"
#include "widgets/menus/PresetPopUpMenu.h"
#include "widgets/TextLocalizer.h"

#include "GateTask.h"
#include "sectionkit/EditorHostStandIn.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/SectionViewStandIn.h"

#include <QButtonGroup>
#include <QDialog>
#include <QPushButton>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QScopeGuard>
#include <QtTest>

using namespace corvelle;

namespace {

// In milliseconds. It replaces the shorter default wait of QTRY_COMPARE where an edit has to run
// to its end before its value can be read.
constexpr int taskTimeout = 60000;

// The key must be plain Latin-1. Expected labels go through the same localizer as the items, so
// the comparisons do not depend on the language in use.
QString text(const char* key)
{
    return localizedString(QString::fromLatin1(key));
}

// The shown items as text: "|" for a flexible space, "switcher" for the section switcher,
// else the item's label.
QStringList describe(const QList<brisa::DynamicToolbarItem*>& items)
{
    // The order of the tests matters: a flexible space and the switcher are recognised by what
    // they are before any label is read, so their labels have no effect on the result.
    QStringList seen;
    for (const brisa::DynamicToolbarItem* item : items) {
        if (item->isFlexibleSpace())
            seen << QStringLiteral("|");
        else if (item->identifier() == EditorViewController::centeredItemIdentifier)
            seen << QStringLiteral("switcher");
        else
            seen << item->label();
    }
    return seen;
}

// Gives the first item with the label, or null when the section has none. Callers use the result
// at once, so they must ask for a label that the section in question has.
brisa::DynamicToolbarItem* itemLabelled(EditorViewController& section, const QString& label)
{
    for (brisa::DynamicToolbarItem* item : section.toolbarItemSet().items()) {
        if (item->label() == label)
            return item;
    }
    return nullptr;
}

// Makes the items work out their state now. enableStatesFollowTheWindow() needs this because its
// section is its own and not the one the window shows.
void updateAll(EditorViewController& section)
{
    for (brisa::DynamicToolbarItem* item : section.toolbarItemSet().items())
        item->update();
}

// A section that adds the items under test, nothing else.
class BareView : public EditorViewController {
public:
    using EditorViewController::EditorViewController;
    // No test reads the titles, so both are empty.
    QString windowTitle() const override { return {}; }
    QString windowSubtitle() const override { return {}; }
};

} // namespace

// Every test gets a window of its own, while the folder with the photo copies lasts for the whole
// run. Later tests therefore use the same file names again.
class EditorToolbarItemsTest : public QObject {
    Q_OBJECT

private:
    // Declared before window_ and so destroyed after it, which keeps the photo copies on disk for
    // as long as a window may still use them.
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    // Puts copies named photo0.jpg, photo1.jpg and so on into the window. The count must be at
    // least 1, since an empty list leaves the window in the welcome section and the wait below
    // would run out.
    void openPhotos(int count)
    {
        QStringList paths;
        for (int index = 0; index < count; ++index)
            paths << test::copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("photo%1.jpg").arg(index));
        window_->addFiles(paths);
        // The section changes after the files are added, not necessarily during the call. Without
        // the wait a test could still read the items of the welcome section.
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
    }

    // Asks the window for its current section on each call. A list taken before openPhotos() holds
    // the items of the welcome section, so tests call this again after the section has changed.
    QList<brisa::DynamicToolbarItem*> windowItems() const
    {
        QList<brisa::DynamicToolbarItem*> items;
        for (brisa::DynamicToolbarItem* item : window_->controller().editorViewController()->toolbarItemSet().items())
            items << item;
        return items;
    }

private Q_SLOTS:
    // The tags, map and raw sections are offered as in the finished window.
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    // Some tests check the visibility and geometry of item views, which mean little before the
    // window is on screen, hence the wait for its exposure.
    void init()
    {
        window_ = test::EditorWindowDriver::showNew(QSize(1400, 600));
        QVERIFY(QTest::qWaitForWindowExposed(window_->controller().window()));
    }

    // QtTest calls this after a failed test too. The preset manager is shared by the whole
    // process, so presets left in it would turn up in the menus of the next test's window.
    void cleanup()
    {
        window_.reset();
        halvex::PresetManager::shared().setGroups({});
    }

    // Other tests here pick items by these positions: 2 is the Tasks item in the welcome section,
    // 5 the switcher and 14 the presets in the preview section. When the order changes, those
    // indexes have to change with it.
    void sectionsShowTheirItemsInOrder()
    {
        const QStringList welcome{text("EditorWindowToolbarOpenFiles"), "|", text("EditorWindowToolbarTasks"),
                                  text("EditorWindowToolbarPhotosRemote"), text("EditorWindowToolbarManagePresets"),
                                  text("EditorWindowToolbarHelp")};
        QCOMPARE(describe(windowItems()), welcome);
        openPhotos(1);
        const QStringList preview{
            text("EditorWindowToolbarOpenFiles"),    text("EditorWindowToolbarRemoveFiles"),
            text("EditorWindowToolbarInspectFiles"), text("EditorWindowToolbarSaveAllFiles"),
            "|",                                     "switcher",
            text("EditorWindowToolbarTasks"),        "|",
            text("EditorWindowToolbarEditTags"),     text("EditorWindowToolbarSyncDates"),
            text("EditorWindowToolbarEditCovertArt"), text("EditorWindowToolbarDownloadInfo"),
            text("EditorWindowToolbarEditLocation"), text("EditorWindowToolbarSidecars"),
            text("EditorWindowToolbarPresets"),      text("EditorWindowToolbarHelp")};
        QCOMPARE(describe(windowItems()), preview);

        // The window shows them, with the switcher in the middle of the toolbar.
        QToolBar* toolbar = window_->controller().window()->findChild<QToolBar*>();
        QWidget* switcher = windowItems().at(5)->view();
        QTRY_VERIFY(switcher->isVisible());
        // One pixel of difference is allowed because QRect::center() rounds down: a toolbar 1400
        // wide spans 0 to 1399 and has its centre at 699, and a switcher of odd or even width
        // cannot always meet that exactly.
        QTRY_VERIFY(qAbs(switcher->geometry().center().x() - toolbar->rect().center().x()) <= 1);
    }

    // Command buttons follow the window's rules; once the window controller is gone every item
    // that needs it is off and the Tasks item hidden, even while a task runs.
    void enableStatesFollowTheWindow()
    {
        // This section belongs to the test, so it outlives both the change from welcome to preview
        // and the closing of the window, and the same items can be read in all three states.
        EditorPreviewViewController section(&window_->controller());
        // As the window does before it lets a section go.
        const auto stop = qScopeGuard([&section] { section.stopObserving(); });
        updateAll(section);
        // Looks the item up by label on each call. The label has to be one the preview section
        // has, as the result is used without a check.
        const auto enabled = [&section](const char* key) { return itemLabelled(section, text(key))->isEnabled(); };
        QVERIFY(enabled("EditorWindowToolbarOpenFiles"));
        QVERIFY(!enabled("EditorWindowToolbarRemoveFiles"));
        QVERIFY(!enabled("EditorWindowToolbarInspectFiles"));
        QVERIFY(!enabled("EditorWindowToolbarSaveAllFiles"));
        // No family answers for these yet.
        QVERIFY(!enabled("EditorWindowToolbarEditCovertArt"));
        QVERIFY(!enabled("EditorWindowToolbarDownloadInfo"));
        // Position 5 is the section switcher, which stays usable while the list is empty.
        QVERIFY(section.toolbarItemSet().items().at(5)->isEnabled());

        openPhotos(2);
        // The edit goes to file 0 while file 1 is selected. Save All must come on nevertheless,
        // which shows that it looks at the whole list and not only at the selection.
        window_->list().setSelection(brisa::IndexSet{1});
        window_->list().files()[0]->editor()->setValue(QStringLiteral("Someone"),
                                              ostrak::TagName(QStringLiteral("IFD0"), QStringLiteral("Artist")));
        // The window's actions follow the changes of this turn.
        QTRY_VERIFY(!window_->controller().commandActionSet().isRefreshScheduled());
        // Only after the window has refreshed its actions do the items find the new states, so
        // this has to follow the wait above.
        updateAll(section);
        QVERIFY(enabled("EditorWindowToolbarRemoveFiles"));
        QVERIFY(enabled("EditorWindowToolbarInspectFiles"));
        QVERIFY(enabled("EditorWindowToolbarSaveAllFiles"));

        // Remove Files sends its command through the window.
        qobject_cast<QToolButton*>(itemLabelled(section, text("EditorWindowToolbarRemoveFiles"))->view())->click();
        // Either outcome proves that the command arrived: a dialog that asks first, or a list that
        // is already empty.
        QTRY_VERIFY(window_->controller().window()->findChild<QDialog*>() || window_->list().files().isEmpty());

        // The gate keeps a task running while the window closes. A hidden Tasks item can then only
        // come from the missing window, since with a window a running task shows it, as
        // tasksItemShowsWhileATaskRuns() checks.
        auto gate = test::addGateTask();
        window_->closeNow();
        updateAll(section);
        QVERIFY(itemLabelled(section, text("EditorWindowToolbarTasks"))->isHidden());
        for (const char* key : {"EditorWindowToolbarRemoveFiles", "EditorWindowToolbarInspectFiles",
                                "EditorWindowToolbarSaveAllFiles"})
            QVERIFY2(!enabled(key), key);
        QVERIFY(!section.toolbarItemSet().items().at(5)->isEnabled());
        // The gate has to end here, or its task would still be running in later tests, one of
        // which expects the Tasks item to start out hidden.
        QVERIFY(test::finishAll({gate}));
    }

    // The window's own items follow the selection without anyone asking them to.
    void selectionChangesReachTheWindowsItems()
    {
        openPhotos(2);
        // openPhotos() waits for the section's value; this waits until the view controller for it
        // is in place, since the reference taken next must be to the preview section.
        QTRY_VERIFY(qobject_cast<EditorPreviewViewController*>(window_->controller().editorViewController()));
        EditorViewController& section = *window_->controller().editorViewController();
        const auto enabled = [&section](const char* key) { return itemLabelled(section, text(key))->isEnabled(); };
        window_->list().setSelection(brisa::IndexSet{1});
        // No update is called here on purpose. The wait only lets the event loop run, so the item
        // has to learn of the selection through the window itself.
        QTRY_VERIFY(enabled("EditorWindowToolbarInspectFiles"));
        window_->list().deselectAllFiles();
        QTRY_VERIFY(!enabled("EditorWindowToolbarInspectFiles"));
    }

    // A command's button is the window's own action, the one the menus and the shortcut hold:
    // one enabled state, one trigger; the button keeps its symbol, the menus stay without it.
    void commandButtonsHoldTheWindowsActions()
    {
        openPhotos(2);
        QTRY_VERIFY(qobject_cast<EditorPreviewViewController*>(window_->controller().editorViewController()));
        EditorViewController& section = *window_->controller().editorViewController();
        // Pairs each toolbar label with the command whose action its button must hold.
        const std::pair<const char*, CommandHandle> cases[] = {
            {"EditorWindowToolbarRemoveFiles", EditorFileCommand::removeAllFiles},
            {"EditorWindowToolbarInspectFiles", EditorFileCommand::inspectSelectedFiles},
            {"EditorWindowToolbarSaveAllFiles", EditorFileCommand::saveAllEditedFiles},
        };
        for (const auto& [key, command] : cases) {
            auto* button = qobject_cast<QToolButton*>(itemLabelled(section, text(key))->view());
            QAction* action = window_->controller().commandAction(command);
            QVERIFY2(action, key);
            // The very same action object is required, not an equal one, because only then do the
            // button, the menus and the shortcut share one enabled state.
            QCOMPARE(button->defaultAction(), action);
            QVERIFY2(!button->icon().isNull(), key);
            QVERIFY2(!action->isIconVisibleInMenu(), key);
        }
        // File 1 is selected and then deselected, and each time the button and its action are
        // compared. Checking both directions catches a button that is simply always on or always
        // off.
        window_->list().setSelection(brisa::IndexSet{1});
        window_->controller().updateInterface();
        auto* inspect = qobject_cast<QToolButton*>(itemLabelled(section, text("EditorWindowToolbarInspectFiles"))->view());
        QTRY_VERIFY(inspect->isEnabled());
        QCOMPARE(inspect->defaultAction()->isEnabled(), true);
        window_->list().deselectAllFiles();
        QTRY_VERIFY(!inspect->isEnabled());
        QCOMPARE(inspect->defaultAction()->isEnabled(), false);
    }

    void tasksItemShowsWhileATaskRuns()
    {
        // Position 2 is the Tasks item of the welcome section, where this test stays as it opens
        // no photos.
        brisa::DynamicToolbarItem* tasks = windowItems().at(2);
        // The item is read straight after each change, so the window is told to update first
        // instead of being waited for.
        window_->controller().updateInterface();
        QVERIFY(tasks->isHidden());
        QCOMPARE(window_->controller().editorViewController()->taskButton(), tasks->view());
        QCOMPARE(tasks->view()->toolTip(), text("EditorWindowToolbarTasks"));

        auto gate = test::addGateTask();
        window_->controller().updateInterface();
        QVERIFY(!tasks->isHidden());
        // The item stops being hidden at once, but its view becomes visible only when the toolbar
        // has laid it out, hence the wait.
        QTRY_VERIFY(tasks->view()->isVisible());
        auto* spinner = tasks->view()->findChild<SpinningProgressIndicator*>();
        QVERIFY(spinner && spinner->isAnimating());
        QVERIFY(test::finishAll({gate}));
        window_->controller().updateInterface();
        QVERIFY(tasks->isHidden());
    }

    // The ids of the segments run 0 for preview, 1 for tags and 2 for map. A row without a
    // selected value stands for a section that has no segment of its own.
    void switcherShowsItsSegmentAndSwitches_data()
    {
        QTest::addColumn<std::optional<int>>("selected");
        QTest::addColumn<int>("clicked");
        QTest::addColumn<QString>("request");
        QTest::newRow("tags, choose map") << std::optional<int>(1) << 2 << "switchToMapSection";
        QTest::newRow("none, choose preview") << std::optional<int>() << 0 << "switchToPreviewSection";
    }

    void switcherShowsItsSegmentAndSwitches()
    {
        QFETCH(std::optional<int>, selected);
        QFETCH(int, clicked);
        QFETCH(QString, request);
        QStringList log;
        test::EditorHostStandIn host(&log);
        BareView section(&host);
        section.addSectionSwitcherToolbarItem(selected);
        // BareView adds no items of its own, so the first item is the switcher just added.
        brisa::DynamicToolbarItem* item = section.toolbarItemSet().items().first();
        QCOMPARE(item->identifier(), EditorViewController::centeredItemIdentifier);
        QVERIFY(item->view()->minimumWidth() >= 280);
        auto* segments = item->view()->findChild<QButtonGroup*>();
        // QButtonGroup::checkedId() gives -1 when no button is checked, which is what an empty
        // selected value must lead to.
        QCOMPARE(segments->checkedId(), selected.value_or(-1));
        QCOMPARE(segments->button(1)->text(), text("ToolbarTagsSectionTitle"));
        segments->button(clicked)->click();
        // The whole log is compared, so exactly one request may be sent. Checking the initial
        // segment while the switcher is built must not send one as well.
        QCOMPARE(log, QStringList{request});
    }

    void presetsMenuAppliesThePresetToTheSelection()
    {
        const ostrak::TagName artist(QStringLiteral("IFD0"), QStringLiteral("Artist"));
        const auto preset = std::make_shared<halvex::PresetItem>(
            QStringLiteral("Credit"), QString(),
            QList<halvex::PresetItem::Entry>{{artist, halvex::PresetEdition::useCustomValue({QStringLiteral("Ann Lee")})}});
        // The groups are set before the photos are opened, and cleanup() empties them again.
        halvex::PresetManager::shared().setGroups(
            {std::make_shared<halvex::PresetGroup>(QStringLiteral("People"), QString(), QList<halvex::PresetItemPtr>{preset})});
        openPhotos(2);
        // Position 14 is the presets item of the preview section.
        brisa::DynamicToolbarItem* presets = windowItems().at(14);
        auto* menu = qobject_cast<PresetPopUpMenu*>(qobject_cast<QToolButton*>(presets->view())->menu());
        QVERIFY(menu);
        QTRY_COMPARE(menu->presetItems().size(), 1);
        // Its title and manager items come with the reload that follows the toolbar's making.
        QTRY_COMPARE(menu->actions().first()->text(), text("EditorWindowToolbarPresets"));
        const QList<QAction*> items = menu->actions();
        QCOMPARE(items.last()->text(), text("ShowPresetManagerTitle"));
        // The menu starts with its title and ends with the manager's entry; index 2 is the submenu
        // of the one group, People, whose first action is the preset.
        QAction* credit = items.at(2)->menu()->actions().first();

        window_->list().deselectAllFiles();
        // Emitting aboutToShow() stands for opening the submenu. The preset's enabled state is
        // settled at that moment, so the signal has to be sent again after each change of the
        // selection.
        Q_EMIT items.at(2)->menu()->aboutToShow();
        QVERIFY(!credit->isEnabled());
        window_->list().setSelection(brisa::IndexSet{1});
        Q_EMIT items.at(2)->menu()->aboutToShow();
        QVERIFY(credit->isEnabled());
        credit->trigger();
        // The preset is applied by work that ends after trigger() has returned, so the value is
        // waited for, up to taskTimeout.
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files()[1]->editor()->currentValue(artist), std::optional<QString>("Ann Lee"),
                                  taskTimeout);
        // File 0 was not selected and must still have no artist at all, which nullopt tells apart
        // from an empty text.
        QCOMPARE(window_->list().files()[0]->editor()->currentValue(artist), std::nullopt);
    }

    void previewMenusComeFromTheForm()
    {
        openPhotos(1);
        // The keys and firstCommands belong together by index, so a new menu needs an entry at the
        // same place in both lists.
        const QStringList keys{"EditorWindowToolbarEditTags", "EditorWindowToolbarSyncDates",
                               "EditorWindowToolbarEditLocation", "EditorWindowToolbarSidecars"};
        const QList<CommandHandle> firstCommands{
            EditorTagCommand::pasteAndMergeTags, EditorImageCommand::updateAllDates,
            EditorLocationCommand::searchLocation, EditorImportExportCommand::exportXMPSidecar};
        for (int index = 0; index < keys.size(); ++index) {
            auto* section = window_->controller().editorViewController();
            brisa::DynamicToolbarItem* item = itemLabelled(*section, text(keys[index].toLatin1()));
            QMenu* menu = qobject_cast<QToolButton*>(item->view())->menu();
            QVERIFY2(menu, qPrintable(keys[index]));
            QAction* first = menu->actions().first();
            QCOMPARE(CommandHandle::of(first), firstCommands[index]);
            // The action's object name leads to its menu text: the text is looked up under the key
            // that Command::menuTextKey() makes from it.
            QCOMPARE(first->text(), localizedString(Command::menuTextKey(first->objectName())));
            // Validated by the window: the sidecar export acts on the selected photo, the location
            // search and the date update on the selected files; the others wait for families or
            // sheets not there yet.
            Q_EMIT menu->aboutToShow();
            // Of the four commands only pasteAndMergeTags, the first of the Edit Tags menu, is
            // expected to be off.
            QCOMPARE(first->isEnabled(),
                     firstCommands[index] == EditorImportExportCommand::exportXMPSidecar
                         || firstCommands[index] == EditorLocationCommand::searchLocation
                         || firstCommands[index] == EditorImageCommand::updateAllDates);
        }

        QMenu* open = window_->controller().openFilesMenu();
        // The Open Files button must carry the window's own menu object and not a copy of it.
        QCOMPARE(qobject_cast<QToolButton*>(windowItems().first()->view())->menu(), open);
        Q_EMIT open->aboutToShow();
        QCOMPARE(CommandHandle::of(open->actions().at(0)), CommandHandle(EditorFileCommand::openFilesFromFinder));
        QVERIFY(open->actions().at(0)->isEnabled());
        QCOMPARE(CommandHandle::of(open->actions().at(1)), CommandHandle(EditorFileCommand::openFilesFromPhotos));
        QVERIFY(open->actions().at(1)->isEnabled());
    }

    void touchBarsHoldTheirButtons()
    {
        // Gives one text for each touch bar item: "|" for a flexible space, else its symbol name,
        // or its title when it has no symbol. "(off)" follows when the item is disabled, so one
        // comparison covers both order and state.
        const auto describeTouchBar = [this] {
            QStringList seen;
            for (brisa::DynamicTouchBarItem* item : window_->controller().editorViewController()->makeTouchBar()) {
                const brisa::DynamicTouchBarItemButtonSettings& settings = item->settings();
                const QString name = item->isFlexibleSpace() ? QStringLiteral("|")
                                     : settings.symbolName.isEmpty() ? settings.title
                                                                     : settings.symbolName;
                seen << name + (item->isEnabled() ? QString() : QStringLiteral("(off)"));
            }
            return seen;
        };
        QCOMPARE(describeTouchBar(), (QStringList{"|", text("EditorWelcomeOpenFromFinderTouchButton"),
                                                  text("EditorWelcomeOpenFromPhotosTouchButton"), "|"}));
        auto* welcome = qobject_cast<EditorWelcomeViewController*>(window_->controller().editorViewController());
        QVERIFY(!welcome->openPhotosButton()->isHidden());

        openPhotos(2);
        window_->list().setSelection(brisa::IndexSet{1});
        window_->controller().editorViewController()->updateInterface();
        // File 1 is the last of the two, so the left arrow has photo 0 to go to and the right
        // arrow is off. Saving is off because nothing has been edited. The bar is built anew on
        // every try.
        QTRY_COMPARE(describeTouchBar(), (QStringList{"plus", "arrow.left", "arrow.right(off)",
                                                      "square.and.arrow.down(off)", "|", "eye"}));
    }
};

// Supplies main() with a QApplication. The moc file has to be included below because a class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(EditorToolbarItemsTest)
#include "EditorToolbarItemsTest.moc"
