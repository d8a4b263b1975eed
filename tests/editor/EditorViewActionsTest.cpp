/*
 * Checks an editor window's view commands, the section it shows, its questions about the selected
 * files, the Quick Look panel and the handing of files to another application. Most tests go the
 * way of a menu: they take the window's action for a command, refresh its state, then read or
 * trigger it. The files are editors held in memory whose paths need not exist, and they count how
 * often they are asked whether they are folders. Sections, view modes and sidebars are kept in the
 * standard user defaults, which outlive a window, so the settings used here are cleared before and
 * after each test.
 */
#include "widgets/ApplicationCommands.h"
#include "editor/EditorPreviewViewController.h"
#include "editor/EditorViewActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filebrowser/FileBrowserSettings.h"
#include "filebrowser/QuickLookWindow.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "support/ui/SectionViewStandIn.h"
#include "widgets/TextLocalizer.h"
#include "widgets/MenuValidation.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorViewCommand.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using namespace corvelle;

// The data tables below carry both types in their columns, which QTest stores as QVariant and
// which therefore have to be known metatypes. The macro must stand at global scope, outside the
// namespaces.
Q_DECLARE_METATYPE(corvelle::EditorContentSection)
Q_DECLARE_METATYPE(corvelle::MenuValidation)

namespace {

// An editor held in memory that says whether it is a folder and counts how often it is asked.
class CountingEditor : public halvex::TagEditor {
public:
    // The path only names the file. Whether it counts as a folder is decided by the flag and not
    // by what is on disk.
    CountingEditor(const QString& path, bool folder)
        : halvex::TagEditor(halvex::TagStorage(halvex::TagStorageSource(QUrl::fromLocalFile(path))))
        , folder_(folder)
    {
    }
    bool isFolder() const override
    {
        // Counted on every call, whoever makes it, so a test has to set the count back to 0 just
        // before the calls it wants to measure.
        ++asked;
        return folder_;
    }
    // Mutable because isFolder() is const, and atomic so that the count stays right even when the
    // question comes from another thread.
    mutable std::atomic<int> asked = 0;

private:
    bool folder_;
};

// The same store the window reads its settings from, which is how a value written by a test
// reaches the window.
brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

// Writes an empty value to each key, which then reads as invalid: settingsWrites() relies on that
// to tell an untouched key from a written one. A test that changes a further setting needs its key
// added here, or the value carries over into later tests.
void resetSettings()
{
    for (const QString& key : {Settings::lastContentSection().name(), Settings::tagsSectionFileViewMode().name(),
                               Settings::mapSectionFileViewMode().name(), Settings::tagsSectionShowTagsInFileList().name(),
                               Settings::mapSectionShowGPSInFileList().name(), Settings::tagEditingSidebarState().name(),
                               Settings::mapEditingSidebarState().name(), Settings::quickLookIsPinned().name()})
        defaults().setObject(key, {});
}

} // namespace

class EditorViewActionsTest : public QObject {
    Q_OBJECT

private:
    // Made anew by init(). Its window starts without files and so in the welcome section.
    std::unique_ptr<EditorWindowController> controller_;
    // Holds the editors by their own type next to the window's share in them, so a test can still
    // reach their counters after handing them over.
    QList<std::shared_ptr<CountingEditor>> editors_;

    // The reference holds only as long as controller_ does, that is until cleanup().
    MetadataFileList& list() const { return *controller_->metadataFileList(); }

    // `count` files in memory, the ones at `folders` folders; the window leaves the welcome
    // section for the one chosen.
    void openFiles(int count, const QList<int>& folders = {})
    {
        // The window takes a list of the base type, while editors_ keeps the derived one; each
        // editor goes into both.
        QList<std::shared_ptr<halvex::TagEditor>> editors;
        for (int i = 0; i < count; ++i) {
            // The index is padded to three digits, so 7 becomes file007.jpg. Sorting by name then
            // gives the same order as the index, which tests that pick files by index can build
            // on.
            auto editor = std::make_shared<CountingEditor>(QStringLiteral("/nowhere/file%1.jpg").arg(i, 3, 10, QLatin1Char('0')),
                                                           folders.contains(i));
            editors_ << editor;
            editors << editor;
        }
        controller_->addTagEditors(editors);
        // The section changes once the files have arrived. With a count of 0 the window would stay
        // in the welcome section and this wait would fail.
        QTRY_VERIFY(controller_->effectiveSection() != EditorContentSection::welcome);
    }

    // The state of the window's action for the command as a menu that opens now shows it.
    MenuValidation validate(CommandHandle action)
    {
        // A command for which the window has no action gives notMine, which sets it apart from one
        // that is merely disabled.
        QAction* item = controller_->commandAction(action);
        if (!item)
            return MenuValidation::notMine;
        // The actions can lag behind the latest change, so they are refreshed before the state is
        // read. This also lets a test call validate() again and again while it waits.
        controller_->refreshCommandActions();
        return item->isEnabled() ? MenuValidation::enabled : MenuValidation::disabled;
    }

    // The action must exist. QAction::trigger() does nothing on a disabled action, and the state
    // is not refreshed first, so this runs a command only if its action is enabled already.
    void perform(CommandHandle action) { controller_->commandAction(action)->trigger(); }

    // The check mark of the window's action for the command as a menu that opens now shows it.
    bool checkMark(CommandHandle action)
    {
        // Unlike validate(), this needs a command the window has an action for.
        QAction* item = controller_->commandAction(action);
        controller_->refreshCommandActions();
        return item->isChecked();
    }

    // Adds up the questions to all editors since their counters were last set to 0.
    int askedEditors() const
    {
        int asked = 0;
        for (const auto& editor : editors_)
            asked += editor->asked;
        return asked;
    }

private Q_SLOTS:
    // The tags, map and raw sections are offered as in the finished window.
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    void init()
    {
        // Cleared before the controller is made, so the window starts from the default settings
        // even when an earlier run ended halfway.
        resetSettings();
        controller_ = std::make_unique<EditorWindowController>();
        controller_->window()->show();
    }

    void cleanup()
    {
        // The controller goes first, so that anything it might still write on its way out is
        // cleared along with the rest.
        controller_.reset();
        editors_.clear();
        resetSettings();
    }

    // The view commands by section and sidebar setting; the commands of other families are
    // left to them.
    void validation_data()
    {
        // The sidebar text is the stored form of the setting. validation() writes it for the tags
        // and the map section alike, so a row need not say which of the two it means.
        QTest::addColumn<EditorContentSection>("section");
        QTest::addColumn<QString>("sidebar");
        QTest::addColumn<CommandHandle>("action");
        QTest::addColumn<MenuValidation>("expected");
        using S = EditorContentSection;
        const auto on = MenuValidation::enabled;
        const auto off = MenuValidation::disabled;
        QTest::newRow("file view mode in preview")
            << S::preview << "enabled" << CommandHandle(EditorViewCommand::toggleFileViewMode) << off;
        QTest::newRow("file view mode in raw")
            << S::raw << "enabled" << CommandHandle(EditorViewCommand::toggleFileViewMode) << off;
        QTest::newRow("file view mode in tags")
            << S::tags << "enabled" << CommandHandle(EditorViewCommand::toggleFileViewMode) << on;
        QTest::newRow("columns in preview")
            << S::preview << "enabled" << CommandHandle(EditorViewCommand::toggleAllColumnsInFileList) << off;
        QTest::newRow("columns in map") << S::map << "enabled"
                                        << CommandHandle(EditorViewCommand::toggleAllColumnsInFileList) << on;
        QTest::newRow("toggle sidebar in raw")
            << S::raw << "enabled" << CommandHandle(EditorViewCommand::toggleEditingSidebar) << off;
        QTest::newRow("toggle sidebar in map")
            << S::map << "disabled" << CommandHandle(EditorViewCommand::toggleEditingSidebar) << on;
        // Enabling is off when the sidebar is already enabled, and disabling is off when it is
        // already disabled, so in the tags and map sections just one of the two is on. The toggle
        // is on whichever way the setting stands, as the map row above shows with a disabled
        // sidebar.
        QTest::newRow("enable sidebar already enabled")
            << S::tags << "enabled" << CommandHandle(EditorViewCommand::enableEditingSidebar) << off;
        QTest::newRow("enable sidebar disabled")
            << S::tags << "disabled" << CommandHandle(EditorViewCommand::enableEditingSidebar) << on;
        QTest::newRow("disable sidebar enabled")
            << S::map << "enabled" << CommandHandle(EditorViewCommand::disableEditingSidebar) << on;
        QTest::newRow("disable sidebar already disabled")
            << S::map << "disabled" << CommandHandle(EditorViewCommand::disableEditingSidebar) << off;
        // These rows pick the setting that would allow the command in the tags or map section,
        // such as "disabled" for enabling. The expected off can therefore only come from the
        // section, which has no editing sidebar.
        QTest::newRow("enable sidebar in preview")
            << S::preview << "disabled" << CommandHandle(EditorViewCommand::enableEditingSidebar) << off;
        QTest::newRow("disable sidebar in preview")
            << S::preview << "enabled" << CommandHandle(EditorViewCommand::disableEditingSidebar) << off;
        QTest::newRow("enable sidebar in raw")
            << S::raw << "disabled" << CommandHandle(EditorViewCommand::enableEditingSidebar) << off;
        QTest::newRow("disable sidebar in welcome")
            << S::welcome << "enabled" << CommandHandle(EditorViewCommand::disableEditingSidebar) << off;
        // Switching makes sense without files too: the section is remembered and shown when files
        // arrive, as sectionMarksFollowPreferredSection() checks.
        QTest::newRow("section switch in welcome")
            << S::welcome << "enabled" << CommandHandle(EditorViewCommand::switchToPreviewSection) << on;
        // The raw section is not kept as the choice for files to come.
        QTest::newRow("raw switch in welcome")
            << S::welcome << "enabled" << CommandHandle(EditorViewCommand::switchToRawSection) << off;
        QTest::newRow("task manager") << S::preview << "enabled" << CommandHandle(EditorViewCommand::showTaskManager)
                                      << on;
        QTest::newRow("show quick look") << S::welcome << "enabled" << CommandHandle(EditorViewCommand::showQuicklook)
                                         << on;
        // The panel is not shown at the start, so hiding it is off while showing and toggling it
        // are on. quickLookCommands() covers the opposite state.
        QTest::newRow("hide quick look") << S::welcome << "enabled" << CommandHandle(EditorViewCommand::hideQuicklook)
                                         << off;
        QTest::newRow("toggle quick look")
            << S::welcome << "enabled" << CommandHandle(EditorViewCommand::toggleQuickLook) << on;
        QTest::newRow("another family's command")
            << S::preview << "enabled" << CommandHandle(EditorFileCommand::removeAllFiles) << on;
        // The window has no action for this command, so validate() answers notMine whatever the
        // section is.
        QTest::newRow("no family's command")
            << S::preview << "enabled" << CommandHandle(ApplicationCommands::help) << MenuValidation::notMine;
    }

    void validation()
    {
        QFETCH(EditorContentSection, section);
        QFETCH(QString, sidebar);
        QFETCH(CommandHandle, action);
        QFETCH(MenuValidation, expected);
        // Written before any files are opened, so the section already finds the setting when it
        // appears.
        defaults().setObject(Settings::tagEditingSidebarState().name(), sidebar);
        defaults().setObject(Settings::mapEditingSidebarState().name(), sidebar);
        // The welcome section is what a window without files shows, so for those rows opening
        // nothing is the way to reach it. The others need files first, or the chosen section would
        // be remembered but not shown.
        if (section != EditorContentSection::welcome) {
            openFiles(2);
            controller_->setContentSection(section);
        }
        // Checked first, so that a wrong section is reported as such and not as a wrong command
        // state.
        QCOMPARE(controller_->effectiveSection(), section);
        QCOMPARE(validate(action), expected);
    }

    // Each toggle writes its section's own key, the other section's stays; outside the tags and
    // map sections nothing is written, even when the command is sent regardless.
    void settingsWrites_data()
    {
        // The expected values are the raw stored forms after one run of the command from unset
        // settings. They also show the defaults: tags turns to "list" from grid, map turns to
        // "grid" from list, the columns turn to false from shown, and the sidebar turns to
        // "enabled" from disabled.
        QTest::addColumn<EditorContentSection>("section");
        QTest::addColumn<CommandHandle>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("otherKey");
        QTest::addColumn<QVariant>("expected");
        using S = EditorContentSection;
        QTest::newRow("tags view mode") << S::tags << CommandHandle(EditorViewCommand::toggleFileViewMode)
                                        << "TagsSectionFileViewMode"
                                        << "MapSectionFileViewMode" << QVariant("list");
        QTest::newRow("map view mode") << S::map << CommandHandle(EditorViewCommand::toggleFileViewMode)
                                       << "MapSectionFileViewMode"
                                       << "TagsSectionFileViewMode" << QVariant("grid");
        QTest::newRow("tags columns") << S::tags << CommandHandle(EditorViewCommand::toggleAllColumnsInFileList)
                                      << "TagsSectionShowTagsInFileList"
                                      << "MapSectionShowGPSInFileList" << QVariant(false);
        QTest::newRow("map columns") << S::map << CommandHandle(EditorViewCommand::toggleAllColumnsInFileList)
                                     << "MapSectionShowGPSInFileList"
                                     << "TagsSectionShowTagsInFileList" << QVariant(false);
        QTest::newRow("tags sidebar") << S::tags << CommandHandle(EditorViewCommand::toggleEditingSidebar)
                                      << "TagEditingSidebarState"
                                      << "MapEditingSidebarState" << QVariant("enabled");
        QTest::newRow("map sidebar on") << S::map << CommandHandle(EditorViewCommand::enableEditingSidebar)
                                        << "MapEditingSidebarState"
                                        << "TagEditingSidebarState" << QVariant("enabled");
        // An empty QVariant means that the key must stay unset. With otherKey checked too, these
        // rows prove that neither section's setting is written.
        QTest::newRow("preview view mode")
            << S::preview << CommandHandle(EditorViewCommand::toggleFileViewMode) << "TagsSectionFileViewMode"
            << "MapSectionFileViewMode" << QVariant();
        QTest::newRow("raw sidebar") << S::raw << CommandHandle(EditorViewCommand::toggleEditingSidebar)
                                     << "TagEditingSidebarState"
                                     << "MapEditingSidebarState" << QVariant();
    }

    void settingsWrites()
    {
        QFETCH(EditorContentSection, section);
        QFETCH(CommandHandle, action);
        QFETCH(QString, key);
        QFETCH(QString, otherKey);
        QFETCH(QVariant, expected);
        openFiles(1);
        controller_->setContentSection(section);
        // The columns are the file list's: the files are listed.
        if (action == EditorViewCommand::toggleAllColumnsInFileList)
            defaults().set(*Settings::fileViewModeKey(section), FileViewModeUserChoice::list);
        // Sent regardless of its state: its rule is asked again as it runs.
        QAction* item = controller_->commandAction(action);
        // Every command in the table belongs to the window, so an action has to be there for it.
        QVERIFY(item);
        // Qt ignores a trigger on a disabled action. Without this line the preview and raw rows
        // would pass without the command ever running, and the rule inside it would go untested.
        item->setEnabled(true);
        item->trigger();
        QCOMPARE(defaults().object(key), expected);
        // The other section's key must still be unset, not merely hold its default.
        QVERIFY(!defaults().object(otherKey).isValid());
    }

    // Toggling twice comes back; the sidebar's check mark follows its setting.
    void togglesTwiceAndMarksSidebar()
    {
        // The settings are unset here, so the sidebar starts out disabled and without a mark.
        openFiles(1);
        controller_->setContentSection(EditorContentSection::tags);
        QVERIFY(!checkMark(EditorViewCommand::toggleEditingSidebar));
        perform(EditorViewCommand::toggleEditingSidebar);
        QVERIFY(checkMark(EditorViewCommand::toggleEditingSidebar));
        perform(EditorViewCommand::toggleEditingSidebar);
        // After the second toggle the setting reads disabled again. value() gives the enum here,
        // whereas settingsWrites() looks at the stored form.
        QCOMPARE(defaults().value(Settings::tagEditingSidebarState()), EditingSidebarState::disabled);
        perform(EditorViewCommand::toggleFileViewMode);
        perform(EditorViewCommand::toggleFileViewMode);
        QCOMPARE(defaults().value(Settings::tagsSectionFileViewMode()), FileViewModeUserChoice::grid);
        // Enabled in the tags section, the mark goes in the preview section.
        perform(EditorViewCommand::enableEditingSidebar);
        // The tags setting remains enabled, so the mark depends on the section shown as well as on
        // the setting.
        controller_->setContentSection(EditorContentSection::preview);
        QVERIFY(!checkMark(EditorViewCommand::toggleEditingSidebar));
    }

    // While the list is empty the welcome section shows, yet the menu marks the section that
    // comes back with the files.
    void sectionMarksFollowPreferredSection()
    {
        // Called without files: the choice is remembered while the welcome section stays in view,
        // so effectiveSection() and the marks differ here.
        controller_->setContentSection(EditorContentSection::map);
        QCOMPARE(controller_->effectiveSection(), EditorContentSection::welcome);
        QVERIFY(checkMark(EditorViewCommand::switchToMapSection));
        QVERIFY(!checkMark(EditorViewCommand::switchToPreviewSection));
        QVERIFY(!checkMark(EditorViewCommand::switchToTagsSection));
        // With the first file the window goes straight to the map section chosen earlier and not
        // to the preview section.
        openFiles(1);
        QCOMPARE(controller_->effectiveSection(), EditorContentSection::map);
        perform(EditorViewCommand::switchToTagsSection);
        QCOMPARE(controller_->effectiveSection(), EditorContentSection::tags);
        QVERIFY(checkMark(EditorViewCommand::switchToTagsSection));
        QVERIFY(!checkMark(EditorViewCommand::switchToMapSection));
        // Raw is shown but never remembered: the mark stays on tags.
        perform(EditorViewCommand::switchToRawSection);
        QCOMPARE(controller_->effectiveSection(), EditorContentSection::raw);
        QVERIFY(!checkMark(EditorViewCommand::switchToRawSection));
        QVERIFY(checkMark(EditorViewCommand::switchToTagsSection));
    }

    void taskManagerDisabledUnderSheet()
    {
        openFiles(1);
        QCOMPARE(validate(EditorViewCommand::showTaskManager), MenuValidation::enabled);
        auto* alert = new QMessageBox(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("t"), QMessageBox::Ok);
        // The result is checked because the rest of the test means nothing unless the sheet was
        // really put over the window.
        QVERIFY(brisa::SheetPresenter::safeBeginSheetModal(alert, controller_->window(), {}));
        QCOMPARE(validate(EditorViewCommand::showTaskManager), MenuValidation::disabled);
        alert->accept();
        // The sheet may be gone only some time after accept(), so the state is asked for
        // repeatedly; validate() refreshes the actions on each try.
        QTRY_COMPARE(validate(EditorViewCommand::showTaskManager), MenuValidation::enabled);
    }

    // The answer has three values: nullopt in a section without columns of its own, here welcome
    // and preview, else the section's setting. The map section gives the false written below,
    // while tags, left unset, gives its default of true.
    void showsSectionColumns()
    {
        QCOMPARE(controller_->showsSectionColumnsInFileList(), std::nullopt);
        openFiles(1);
        QCOMPARE(controller_->showsSectionColumnsInFileList(), std::nullopt);
        defaults().set(Settings::mapSectionShowGPSInFileList(), false);
        controller_->setContentSection(EditorContentSection::map);
        QCOMPARE(controller_->showsSectionColumnsInFileList(), std::optional<bool>(false));
        controller_->setContentSection(EditorContentSection::tags);
        QCOMPARE(controller_->showsSectionColumnsInFileList(), std::optional<bool>(true));
    }

    void folderPredicates_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("folders");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("geotags");
        QTest::addColumn<bool>("nonFolder");
        // File 0 is a folder but is not selected, and both answers are no: only selected files
        // count.
        QTest::newRow("nothing selected") << 3 << QList<int>{0} << 0 << false << false;
        QTest::newRow("files only") << 3 << QList<int>{} << 3 << false << true;
        QTest::newRow("folders only") << 3 << QList<int>{0, 1, 2} << 3 << true << false;
        // One folder among the three is enough for geotags and one plain file is enough for
        // nonFolder, so a mixed selection gets yes to both.
        QTest::newRow("both") << 3 << QList<int>{1} << 3 << true << true;
        // These two rows stand on either side of the limit. Neither has a folder, so 99 files
        // truthfully get no for geotags, while 150 get yes because the editors are no longer
        // looked at.
        QTest::newRow("99 files") << 99 << QList<int>{} << 99 << false << true;
        QTest::newRow("150 files") << 150 << QList<int>{} << 150 << true << true;
    }

    // From 100 selected files on, no editor is asked and both answers are yes.
    void folderPredicates()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, folders);
        QFETCH(int, selected);
        QFETCH(bool, geotags);
        QFETCH(bool, nonFolder);
        openFiles(count, folders);
        brisa::IndexSet selection;
        for (int i = 0; i < selected; ++i)
            selection.insert(i);
        list().setSelection(selection);
        // Opening and selecting files may ask the editors as well, so the counters start again
        // here and measure only the two calls that follow.
        for (const auto& editor : editors_)
            editor->asked = 0;
        QCOMPARE(controller_->canImportExportGeotags(), geotags);
        QCOMPARE(controller_->canActOnNonFolderSelection(), nonFolder);
        // Below the limit the number of questions is left open; only the answers are checked
        // there.
        if (selected >= EditorWindowController::largeSelectionCount)
            QCOMPARE(askedEditors(), 0);
    }

    // The menu toggles the panel over the window's own list; its items follow the panel.
    void quickLookCommands()
    {
        openFiles(3);
        list().setSelection(brisa::IndexSet{1});
        // The panel's controller does not exist before it is first needed, and the check mark
        // still has an answer then: not shown.
        QVERIFY(!controller_->hasQuickLookWindowController());
        QVERIFY(!checkMark(EditorViewCommand::toggleQuickLook));
        perform(EditorViewCommand::toggleQuickLook);
        QuickLookWindowController& quickLook = controller_->quickLookWindowController();
        QVERIFY(quickLook.isShown());
        QCOMPARE(quickLook.fileList(), &list());
        // The panel opens on the selected file, index 1, and not on the first of the list.
        QCOMPARE(quickLook.loadedFile(), list().files().at(1));
        QVERIFY(checkMark(EditorViewCommand::toggleQuickLook));
        QCOMPARE(validate(EditorViewCommand::showQuicklook), MenuValidation::disabled);
        QCOMPARE(validate(EditorViewCommand::hideQuicklook), MenuValidation::enabled);
        // No command is sent here. The open panel has to follow the new selection by itself.
        list().setSelection(brisa::IndexSet{2});
        QCOMPARE(quickLook.loadedFile(), list().files().at(2));
        perform(EditorViewCommand::hideQuicklook);
        QVERIFY(!quickLook.isShown());
        QVERIFY(!checkMark(EditorViewCommand::toggleQuickLook));
        perform(EditorViewCommand::showQuicklook);
        QVERIFY(quickLook.isShown());
        // The toggle is tried in both directions: it opened the panel at the start and closes it
        // here, after showQuicklook opened it in between.
        perform(EditorViewCommand::toggleQuickLook);
        QVERIFY(!quickLook.isShown());
    }

    // The space bar shows and hides Quick Look from the file table and from the window, but a
    // text field keeps its spaces.
    void spaceBarTogglesQuickLook()
    {
        openFiles(2);
        list().setSelection(brisa::IndexSet{0});
        controller_->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(controller_->window()));
        auto* preview = qobject_cast<EditorPreviewViewController*>(controller_->editorViewController());
        QVERIFY(preview);
        // The key goes to the table itself, since an item view handles keys of its own before the
        // window gets to see them.
        QTableView* table = preview->fileBarController()->fileTableView();
        QTest::keyClick(table, Qt::Key_Space);
        QuickLookWindowController& quickLook = controller_->quickLookWindowController();
        QVERIFY(quickLook.isShown());
        // A Qt item view can use the space bar to change its selection, so the test makes sure
        // that opening the panel has left it alone.
        QCOMPARE(list().selection(), brisa::IndexSet{0});
        QTest::keyClick(controller_->window(), Qt::Key_Space);
        QVERIFY(!quickLook.isShown());

        // The field is a child of the window, so a space it did not take would travel up to the
        // window and open the panel. Both its text and the panel are checked for that reason.
        auto* field = new QLineEdit(controller_->window());
        field->show();
        QTest::keyClick(field, Qt::Key_Space);
        QCOMPARE(field->text(), QStringLiteral(" "));
        QVERIFY(!quickLook.isShown());
        delete field;
    }

    // Ctrl+Y, the menu's key for Quick Look, shows the panel from the editor window and hides it
    // again while the panel has the focus; the panel's context menu keeps to its own commands.
    void quickLookKeyWorksOverThePanel()
    {
        openFiles(2);
        list().setSelection(brisa::IndexSet{0});
        controller_->window()->show();
        // Being on screen is not enough here: Qt runs a window's shortcuts only while that window
        // is active.
        QVERIFY(QTest::qWaitForWindowActive(controller_->window()));
        QAction* toggle = controller_->commandAction(EditorViewCommand::toggleQuickLook);
        QVERIFY(toggle);
        QCOMPARE(toggle->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
        // The second round shows that the panel can be opened again with the same key after it was
        // closed from its own window.
        for (int round = 0; round < 2; ++round) {
            QTest::keyClick(controller_->window(), Qt::Key_Y, Qt::ControlModifier);
            QuickLookWindowController& quickLook = controller_->quickLookWindowController();
            QVERIFY(quickLook.isShown());
            QVERIFY(QTest::qWaitForWindowActive(quickLook.window()));
            QTest::keyClick(quickLook.window(), Qt::Key_Y, Qt::ControlModifier);
            QVERIFY(!quickLook.isShown());
            // The window's action must not have been added to the panel to make the key work
            // there, or it would also appear among the panel's own commands.
            QVERIFY(!quickLook.window()->actions().contains(toggle));
            // The focus has to return to the editor window, or the key of the next round would not
            // reach its shortcut.
            controller_->window()->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(controller_->window()));
        }
    }

    // The sibling application is found by the first of its ids that the applications folders
    // hold as a launchable entry.
    void findsLindmereInIdOrder()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
        QVERIFY(QDir().mkpath(folder));
        const QStringList ids = EditorWindowController::lindmereDesktopIds;
        QCOMPARE(ids.size(), 4);
        // Writes a minimal desktop entry whose program can be started; extra adds further lines to
        // it. The file is closed when the lambda returns, so the entry is complete before the next
        // lookup.
        const auto write = [&folder](const QString& id, const QByteArray& extra) {
            QFile file(folder + QLatin1Char('/') + id + QStringLiteral(".desktop"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("[Desktop Entry]\nType=Application\nName=Lindmere\nExec=true %F\n" + extra);
        };
        const auto removeAll = [&] {
            for (const QString& id : ids)
                QFile::remove(folder + QLatin1Char('/') + id + QStringLiteral(".desktop"));
        };
        // Removes entries that a run stopped halfway may have left, as the check for an empty
        // result would fail with any of them there.
        removeAll();
        QVERIFY(EditorWindowController::lindmereApplicationURL().isEmpty());
        // The later id is written first and ids.at(2) must still win. So the place in the list
        // decides, not the order in which the entries were made.
        write(ids.at(3), {});
        write(ids.at(2), {});
        QCOMPARE(EditorWindowController::lindmereApplicationURL().fileName(), ids.at(2) + QStringLiteral(".desktop"));
        // A hidden entry does not count.
        write(ids.at(0), "Hidden=true\n");
        QCOMPARE(EditorWindowController::lindmereApplicationURL().fileName(), ids.at(2) + QStringLiteral(".desktop"));
        // The applications folder outlasts the test, so the entries are taken away again.
        removeAll();
    }

    void cannotFindLindmereAlert()
    {
        controller_->showCannotFindLindmereAlert();
        // The alert is found as a child of the window, which also shows whose it is.
        auto* alert = controller_->window()->findChild<QMessageBox*>();
        QVERIFY(alert);
        QTRY_VERIFY(alert->isVisible());
        QCOMPARE(alert->icon(), QMessageBox::Critical);
        QCOMPARE(alert->text(), localizedString(QStringLiteral("CannotFindLindmereAlertMessageText")));
        QCOMPARE(alert->informativeText(), localizedString(QStringLiteral("CannotFindLindmereAlertInformativeText")));
        QCOMPARE(alert->buttons().size(), 1);
        QCOMPARE(brisa::SheetPresenter::attachedSheet(controller_->window()), alert);
        // The alert is a sheet on the window and stays until answered, so its only button is
        // clicked and the sheet's departure is waited for.
        alert->buttons().first()->click();
        QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(controller_->window()));
    }

    // The files reach the application's program; the answer comes later, never during the call.
    void opensFilesWithApplication()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("lindmere.sh"));
        const QString output = dir.filePath(QStringLiteral("arguments.txt"));
        QFile scriptFile(script);
        QVERIFY(scriptFile.open(QIODevice::WriteOnly));
        // The script writes its arguments one to a line into a temporary file and only then
        // renames it to the output. The output file thus appears complete, and waiting for it to
        // exist is enough before reading.
        scriptFile.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.out.tmp\"\nmv \"$0.out.tmp\" \""
                         + output.toUtf8() + "\"\n");
        scriptFile.close();
        // Without the permission to execute, the entry's program could not be started.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString entry = dir.filePath(QStringLiteral("app.lindmere.Lindmere.desktop"));
        QFile entryFile(entry);
        QVERIFY(entryFile.open(QIODevice::WriteOnly));
        // %F is the desktop entry code for a list of files. The option before it lets the test see
        // that the entry's own arguments come along and stay in front of the files.
        entryFile.write("[Desktop Entry]\nType=Application\nName=Lindmere\nExec=\"" + script.toUtf8() + "\" --open %F\n");
        entryFile.close();

        // One path has a space and the other a letter beyond ASCII, to show that neither is split
        // or garbled on its way to the program.
        const QList<QUrl> files{QUrl::fromLocalFile(QStringLiteral("/tmp/a b.jpg")), QUrl::fromLocalFile(QStringLiteral("/tmp/é.mov"))};
        // Two levels are needed: the outer one is empty until the callback has run, and the inner
        // one is empty when it ran without an error.
        std::optional<std::optional<QString>> answer;
        controller_->openFiles(files, QUrl::fromLocalFile(entry), [&answer](const std::optional<QString>& error) { answer = error; });
        // Checked before the event loop runs again, so an answer given during the call would be
        // caught here.
        QVERIFY(!answer);
        QTRY_VERIFY(answer);
        QCOMPARE(*answer, std::nullopt);
        // The answer says that the program was started, not that it has finished, so the output
        // needs a wait of its own.
        QTRY_VERIFY(QFile::exists(output));
        QFile result(output);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(result.readAll()), QStringLiteral("--open\n/tmp/a b.jpg\n/tmp/é.mov\n"));

        // A program that is not there is reported, still later.
        entryFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The same entry file now names a program that does not exist, so only the start itself
        // can go wrong.
        entryFile.write("[Desktop Entry]\nType=Application\nName=Lindmere\nExec=/nowhere/lindmere %F\n");
        entryFile.close();
        // The first answer has to be taken away, or the check after the second call would see the
        // old one.
        answer.reset();
        controller_->openFiles(files, QUrl::fromLocalFile(entry), [&answer](const std::optional<QString>& error) { answer = error; });
        QVERIFY(!answer);
        QTRY_VERIFY(answer);
        QVERIFY(answer->has_value());
        // The error text must name the program that could not be started.
        QVERIFY(answer->value().contains(QStringLiteral("/nowhere/lindmere")));
    }
};

QTEST_MAIN(EditorViewActionsTest)
#include "EditorViewActionsTest.moc"
