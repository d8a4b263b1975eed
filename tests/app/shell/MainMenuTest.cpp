#include "FakeEditorWindow.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorMediaInfoCommand.h"
#include "sectionkit/EditorPresetCommand.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/EditorTagPanelCommand.h"
#include "sectionkit/EditorViewCommand.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/Command.h"

#include "app/AppController.h"
#include "app/MainMenu.h"
#include "app/preferences/PreferencesController.h"
#include "editor/EditorImportExportActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "keywords/KeywordManagerWindowController.h"
#include "map/FindLocationWindowController.h"
#include "photos/RCWindowController.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/MenuMnemonics.h"
#include "platform/brisa/ui/MenuTree.h"
#include "presets/PresetManagerWindowController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/TasksPopoverController.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/PrivateSessionBus.h"
#include "support/ui/SectionViewStandIn.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHash>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(std::function<QWidget*()>)

using corvelle::AppController;
using corvelle::MainMenu;
using namespace corvelle;

namespace {

constexpr int taskTimeout = 60000;

// The commands of the main menu: the application's own, then the editor window's families.
const QList<CommandHandle> applicationCommands{ApplicationCommands::about,
                                               ApplicationCommands::preferences,
                                               ApplicationCommands::quit,
                                               ApplicationCommands::help,
                                               ApplicationCommands::closeWindow,
                                               ApplicationCommands::minimizeWindow,
                                               ApplicationCommands::openFiles,
                                               ApplicationCommands::openPhotos,
                                               ApplicationCommands::toggleEditor,
                                               ApplicationCommands::toggleRemoteControl,
                                               ApplicationCommands::showPresetManager,
                                               ApplicationCommands::togglePresetManager,
                                               ApplicationCommands::toggleKeywordManager};

const QList<CommandHandle> editorCommands{
    // copy, cut and paste; standard editing
    EditorCopyCutPasteCommand::copy, EditorCopyCutPasteCommand::cut, EditorCopyCutPasteCommand::paste,
    EditorCopyCutPasteCommand::undo, EditorCopyCutPasteCommand::redo, EditorCopyCutPasteCommand::del,
    EditorFileCommand::selectAll, EditorFileCommand::deselectAll,
    // files
    EditorFileCommand::reloadSelectedFiles, EditorFileCommand::restoreSelectedFiles,
    EditorFileCommand::removeSelectedFiles, EditorFileCommand::removeAllFiles, EditorFileCommand::saveSelectedFiles,
    EditorFileCommand::saveAllEditedFiles, EditorFileCommand::selectPreviousFile, EditorFileCommand::selectNextFile,
    EditorFileCommand::selectAllFiles, EditorFileCommand::deselectAllFiles, EditorFileCommand::invertFileSelection,
    EditorFileCommand::revealSelectedFilesInFinder, EditorFileCommand::sortFilesUsingAscendingFilename,
    EditorFileCommand::sortFilesUsingDescendingFilename, EditorFileCommand::sortFilesUsingAscendingPath,
    EditorFileCommand::sortFilesUsingDescendingPath, EditorFileCommand::inspectSelectedFiles,
    EditorFileCommand::uninspectSelectedFiles, EditorFileCommand::showFileSelectPanel,
    EditorFileCommand::showFileSortPanel, EditorFileCommand::showFolderSettingsPanel,
    EditorFileCommand::exportFilesToPhotosApp, EditorFileCommand::transferFilesToLindmere,
    // tags
    EditorTagCommand::clearEXIFTags, EditorTagCommand::clearIPTCTags, EditorTagCommand::clearXMPTags,
    EditorTagCommand::clearQuicktimeTags, EditorTagCommand::clearSelectedTags, EditorTagCommand::clearDisplayedTags,
    EditorTagCommand::clearChosenStreams, EditorTagCommand::clearAllStreams, EditorTagCommand::restoreEXIFTags,
    EditorTagCommand::restoreIPTCTags, EditorTagCommand::restoreXMPTags, EditorTagCommand::restoreQuicktimeTags,
    EditorTagCommand::restoreSelectedTags, EditorTagCommand::restoreDisplayedTags,
    EditorTagCommand::restoreChosenStreams, EditorTagCommand::restoreAllStreams, EditorTagCommand::copySelectedTags,
    EditorTagCommand::copyDisplayedTags, EditorTagCommand::copyEXIFTags, EditorTagCommand::copyIPTCTags,
    EditorTagCommand::copyXMPTags, EditorTagCommand::copyQuicktimeTags, EditorTagCommand::copyChosenStreams,
    EditorTagCommand::copyAllStreams, EditorTagCommand::syncSelectedDateTags, EditorTagCommand::syncDisplayedDateTags,
    EditorTagCommand::editSelectedTableValue, EditorTagCommand::quickActionSelectedTableValue,
    EditorTagCommand::rawEditSelectedTableValue, EditorTagCommand::restoreSelectedTableValue,
    EditorTagCommand::clearSelectedTableValue, EditorTagCommand::forceSelectedTableValue,
    EditorTagCommand::copySelectedTableValue, EditorTagCommand::cutSelectedTableValue,
    EditorTagCommand::pasteSelectedTableValue, EditorTagCommand::clearAndPasteTags, EditorTagCommand::pasteAndMergeTags,
    EditorTagCommand::selectPreviousTags, EditorTagCommand::selectNextTags, EditorTagCommand::selectAllTags,
    EditorTagCommand::deselectAllTags, EditorTagCommand::invertTagSelection, EditorTagCommand::selectDateTags,
    EditorTagBlockCommand::deleteAllStreamBlocks, EditorTagBlockCommand::deleteEXIFStreamBlock,
    EditorTagBlockCommand::deleteXMPStreamBlock, EditorTagBlockCommand::deleteIPTCStreamBlock,
    EditorTagBlockCommand::deleteQuicktimeStreamBlock, EditorTagBlockCommand::deleteChosenStreamBlock,
    EditorTagPanelCommand::showTagSelectPanel, EditorTagPanelCommand::showTagFilterPanel,
    EditorTagPanelCommand::showTagManagePanel, EditorTagBlockCommand::showSyncFolderTagsPanel,
    EditorMediaInfoCommand::downloadVideoInfo, EditorTagBlockCommand::deleteItunMoviPlist,
    // images and dates
    EditorImageCommand::horizontalFlip, EditorImageCommand::verticalFlip, EditorImageCommand::rotateLeft,
    EditorImageCommand::rotateRight, EditorImageCommand::exifHorizontalFlip, EditorImageCommand::exifVerticalFlip,
    EditorImageCommand::exifRotateLeft, EditorImageCommand::exifRotateRight,
    EditorImageCommand::quicktimeHorizontalFlip, EditorImageCommand::quicktimeVerticalFlip,
    EditorImageCommand::quicktimeRotateLeft, EditorImageCommand::quicktimeRotateRight,
    EditorImageCommand::restoreEXIFThumbnail, EditorImageCommand::clearEXIFThumbnail,
    EditorImageCommand::exportEXIFThumbnail, EditorImageCommand::exportJPGFromRaw,
    EditorImageCommand::editQuicktimeCovertArt, EditorImageCommand::updateAllDates, EditorImageCommand::syncAllDates,
    // locations
    EditorLocationCommand::copyLocationTags, EditorLocationCommand::cutLocationTags,
    EditorLocationCommand::pasteLocationTags, EditorLocationCommand::searchLocation,
    EditorLocationCommand::restoreLocation, EditorLocationCommand::clearLocation, EditorLocationCommand::importLocation,
    EditorLocationCommand::copyEXIFGPSCoordinate, EditorLocationCommand::pasteEXIFGPSCoordinate,
    EditorLocationCommand::importEXIFGPSCoordinate, EditorLocationCommand::copyEXIFGPSLocationTags,
    EditorLocationCommand::pasteEXIFGPSLocationTags, EditorLocationCommand::restoreEXIFGPSLocation,
    EditorLocationCommand::clearEXIFGPSLocation, EditorLocationCommand::copyEXIFGPSStampTags,
    EditorLocationCommand::pasteEXIFGPSStampTags, EditorLocationCommand::restoreEXIFGPSStamp,
    EditorLocationCommand::clearEXIFGPSStamp, EditorLocationCommand::syncEXIFGPSStamp,
    EditorLocationCommand::copyIPTCLocationAddress, EditorLocationCommand::copyIPTCLocationTags,
    EditorLocationCommand::pasteIPTCLocationTags, EditorLocationCommand::restoreIPTCLocation,
    EditorLocationCommand::clearIPTCLocation, EditorLocationCommand::copyXMPCoordinate,
    EditorLocationCommand::pasteXMPCoordinate, EditorLocationCommand::importXMPCoordinate,
    EditorLocationCommand::copyXMPLocationTags, EditorLocationCommand::pasteXMPLocationTags,
    EditorLocationCommand::restoreXMPLocation, EditorLocationCommand::clearXMPLocation,
    EditorLocationCommand::copyQuicktimeCoordinate, EditorLocationCommand::pasteQuicktimeCoordinate,
    EditorLocationCommand::importQuicktimeCoordinate, EditorLocationCommand::copyQuicktimeLocationTags,
    EditorLocationCommand::pasteQuicktimeLocationTags, EditorLocationCommand::restoreQuicktimeLocation,
    EditorLocationCommand::clearQuicktimeLocation, EditorLocationCommand::copyCoordinates,
    EditorLocationCommand::copyCoordinatesDDddddd, EditorLocationCommand::copyCoordinatesPreDDMMmmm,
    EditorLocationCommand::copyCoordinatesPostDDMMSSs, EditorLocationCommand::copyCoordinatesISO6709,
    EditorLocationCommand::pasteCoordinates, EditorLocationCommand::autocompleteUsingEXIFCoordinate,
    EditorLocationCommand::autocompleteUsingIPTCAddress, EditorLocationCommand::autocompleteUsingXMPCoordinate,
    EditorLocationCommand::autocompleteUsingXMPAddress, EditorLocationCommand::autocompleteUsingQuickTimeCoordinate,
    EditorLocationCommand::importGeotags, EditorLocationCommand::exportKMLGeotags,
    EditorLocationCommand::exportGPXGeotags,
    // import and export
    EditorImportExportCommand::importTagsWithFastOptions, EditorImportExportCommand::importTagsWithTagOptions,
    EditorImportExportCommand::importTagsWithStreamOptions, EditorImportExportCommand::exportTagsToEXIFSidecar,
    EditorImportExportCommand::exportTagsToMIESidecar, EditorImportExportCommand::exportTagsToEXVSidecar,
    EditorImportExportCommand::exportTagsToICCSidecar, EditorImportExportCommand::exportTagsToVRDSidecar,
    EditorImportExportCommand::exportTagsToXMPSidecar, EditorImportExportCommand::exportTagsToCSVSidecar,
    EditorImportExportCommand::exportTagsToJSONSidecar, EditorImportExportCommand::importEXIFSidecar,
    EditorImportExportCommand::importMIESidecar, EditorImportExportCommand::importEXVSidecar,
    EditorImportExportCommand::importICCSidecar, EditorImportExportCommand::importVRDSidecar,
    EditorImportExportCommand::importXMPSidecar, EditorImportExportCommand::importCopiesSidecar,
    EditorImportExportCommand::exportEXIFSidecar, EditorImportExportCommand::exportMIESidecar,
    EditorImportExportCommand::exportEXVSidecar, EditorImportExportCommand::exportICCSidecar,
    EditorImportExportCommand::exportVRDSidecar, EditorImportExportCommand::exportXMPSidecar,
    EditorImportExportCommand::importCSVTable, EditorImportExportCommand::exportCSVTableWithOptions,
    EditorImportExportCommand::exportCSVTableWithAllTags,
    // presets
    EditorPresetCommand::savePreset,
    // view
    EditorViewCommand::showTaskManager, EditorViewCommand::toggleQuickLook, EditorViewCommand::switchToPreviewSection,
    EditorViewCommand::switchToTagsSection, EditorViewCommand::switchToMapSection,
    EditorViewCommand::switchToRawSection, EditorViewCommand::toggleFileViewMode,
    EditorViewCommand::toggleAllColumnsInFileList, EditorViewCommand::toggleEditingSidebar};

void validateAllMenus(MainMenu& menu)
{
    for (QMenu* top : menu.menus()) {
        Q_EMIT top->aboutToShow();
        for (QMenu* submenu : top->findChildren<QMenu*>())
            Q_EMIT submenu->aboutToShow();
    }
}

// The editor window of the application once launched and its libraries in; null when launching
// failed.
corvelle::EditorWindowController* launchedEditor(AppController& controller)
{
    if (!controller.launch()
        || !QTest::qWaitFor([] { return !halvex::LibraryLoader::shared().isLoading(); }, corvelle::test::waitDeadline))
        return nullptr;
    return dynamic_cast<corvelle::EditorWindowController*>(controller.existingEditorWindowController());
}

// The top-level menu that holds the item, at any depth; null when none does.
QMenu* topMenuOf(MainMenu& menu, const QAction* item)
{
    for (QMenu* top : menu.menus()) {
        for (QMenu* each : brisa::MenuTree::allMenus(top)) {
            if (each->actions().contains(item))
                return top;
        }
    }
    return nullptr;
}

// Loads one small fixture into the editor window and selects it.
bool loadFixture(corvelle::EditorWindowController& editor)
{
    editor.addFiles({QUrl::fromLocalFile(corvelle::test::fixturePath(u"movie.mp4"_qs))});
    if (!QTest::qWaitFor([&] { return editor.metadataFileList()->files().size() == 1; }, 60000))
        return false;
    editor.metadataFileList()->setSelection(brisa::IndexSet{0});
    return true;
}

QString exifToolValue(const QString& path, const QString& tag)
{
    return corvelle::test::exifToolText({u"-s3"_qs, u"-f"_qs, QLatin1Char('-') + tag, path});
}

// What a menu shows of an item's title: "&&" as "&", a mnemonic's "&" left out.
QString shownTitle(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

AppController::Environment withoutModifiers()
{
    AppController::Environment environment;
    environment.keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    return environment;
}

} // namespace

class MainMenuTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The tags, map and raw sections are offered as in the finished window.
    void initTestCase() { corvelle::test::SectionViewStandIn::registerFor(); }

    void everyCommandHasATitledItem()
    {
        AppController controller(withoutModifiers());
        QVERIFY(controller.launch());
        MainMenu& menu = controller.mainMenu();
        QList<CommandHandle> commands;
        for (QAction* item : menu.items())
            commands << CommandHandle::of(item);
        // Once each: the preset manager's show command only at the top of the Presets menu.
        QCOMPARE(commands.count(ApplicationCommands::showPresetManager), 1);
        const QList<CommandHandle> all = applicationCommands + editorCommands;
        for (qsizetype index = 0; index < all.size(); ++index) {
            QVERIFY2(commands.contains(all[index]), qPrintable(QString::number(index)));
            const QAction* item = menu.item(all[index]);
            QVERIFY2(!item->text().isEmpty() && item->text() != Command::menuTextKey(item->objectName()),
                     qPrintable(item->objectName()));
        }
        QCOMPARE(QSet<CommandHandle>(commands.begin(), commands.end()).size(), all.size());
        for (QMenu* top : menu.menus())
            QVERIFY(!top->title().isEmpty());

        for (const QString& identifier :
             {MainMenu::copyTagsSectionMenuIdentifier, MainMenu::restoreTagsSectionMenuIdentifier,
              MainMenu::clearTagsSectionMenuIdentifier, MainMenu::csvExportTagsSectionMenuIdentifier})
            QVERIFY2(menu.menu(identifier), qPrintable(identifier));
        // The toolbars' Help menu holds the menu's Help and About items.
        QVERIFY(controller.toolbarItemHelpMenu()->actions().contains(menu.helpAppMenuItem()));
        QVERIFY(controller.toolbarItemHelpMenu()->actions().contains(menu.aboutAppMenuItem()));
    }

    void editorCommandsAreDisabledWithoutAnEditor()
    {
        AppController controller(withoutModifiers());
        QVERIFY(controller.launch());
        MainMenu& menu = controller.mainMenu();
        validateAllMenus(menu);

        // The view commands that need no file: the tasks, Quick Look and the section switches
        // (but the raw section's, which shows the files' own output); and the displayed tag
        // list's sheet.
        const QList<CommandHandle> enabledWithoutFiles{
            EditorViewCommand::showTaskManager,        EditorViewCommand::toggleQuickLook,
            EditorTagPanelCommand::showTagManagePanel, EditorViewCommand::switchToPreviewSection,
            EditorViewCommand::switchToTagsSection,    EditorViewCommand::switchToMapSection};
        for (const CommandHandle command : editorCommands)
            QVERIFY2(menu.item(command)->isEnabled() == enabledWithoutFiles.contains(command),
                     qPrintable(menu.item(command)->objectName()));
        // The open commands go on to the editor window; every window can be shown.
        for (const ApplicationCommands::Id command :
             {ApplicationCommands::about, ApplicationCommands::preferences, ApplicationCommands::quit,
              ApplicationCommands::toggleEditor, ApplicationCommands::openFiles, ApplicationCommands::openPhotos,
              ApplicationCommands::toggleKeywordManager, ApplicationCommands::showPresetManager,
              ApplicationCommands::togglePresetManager, ApplicationCommands::toggleRemoteControl,
              ApplicationCommands::help})
            QVERIFY2(menu.item(command)->isEnabled(), qPrintable(menu.item(command)->objectName()));
        QVERIFY(!menu.menu(MainMenu::copyTagsSectionMenuIdentifier)->menuAction()->isEnabled());
    }

    void editorWindowValidatesAndPerformsItsCommands()
    {
        FakeEditorWindow* editor = nullptr;
        AppController controller(fakeEditorEnvironment(editor));
        QVERIFY(controller.launch());
        QVERIFY(editor);
        editor->enabledCommands = {EditorTagCommand::copyEXIFTags, EditorFileCommand::openFilesFromFinder,
                                   EditorViewCommand::switchToMapSection};
        MainMenu& menu = controller.mainMenu();
        // The items are the window's actions, with the titles the window gave them.
        for (const CommandHandle command : editorCommands) {
            QCOMPARE(menu.item(command), editor->commandAction(command));
            QVERIFY2(!menu.item(command)->text().isEmpty(), qPrintable(menu.item(command)->objectName()));
        }
        validateAllMenus(menu);

        QVERIFY(menu.item(EditorTagCommand::copyEXIFTags)->isEnabled());
        QVERIFY(menu.item(EditorViewCommand::switchToMapSection)->isEnabled());
        QVERIFY(!menu.item(EditorFileCommand::saveSelectedFiles)->isEnabled());
        QVERIFY(!menu.item(EditorTagCommand::clearEXIFTags)->isEnabled());
        QVERIFY(menu.item(ApplicationCommands::openFiles)->isEnabled());
        QVERIFY(!menu.item(ApplicationCommands::openPhotos)->isEnabled());

        menu.item(EditorTagCommand::copyEXIFTags)->trigger();
        editor->window()->hide();
        menu.item(ApplicationCommands::openFiles)->trigger();
        QCOMPARE(editor->performed,
                 (QList<CommandHandle>{EditorTagCommand::copyEXIFTags, EditorFileCommand::openFilesFromFinder}));
        QVERIFY(editor->window()->isVisible());

        // A command whose rule turned false in the meantime does nothing.
        editor->enabledCommands.remove(EditorTagCommand::copyEXIFTags);
        QVERIFY(menu.item(EditorTagCommand::copyEXIFTags)->isEnabled());
        menu.item(EditorTagCommand::copyEXIFTags)->trigger();
        menu.item(EditorFileCommand::saveSelectedFiles)->trigger();
        QCOMPARE(editor->performed.size(), 2);
    }

    void shortcutFollowsTheCurrentRule()
    {
        FakeEditorWindow* editor = nullptr;
        AppController controller(fakeEditorEnvironment(editor));
        QVERIFY(controller.launch());
        QMainWindow* window = editor->window();
        QVERIFY(QTest::qWaitForWindowActive(window));
        MainMenu& menu = controller.mainMenu();
        validateAllMenus(menu);
        QVERIFY(!menu.item(EditorFileCommand::saveSelectedFiles)->isEnabled());

        // Enabled since the menu was last opened: the shortcut acts all the same.
        editor->enabledCommands = {EditorFileCommand::saveSelectedFiles};
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor->performed, QList<CommandHandle>{EditorFileCommand::saveSelectedFiles});

        editor->enabledCommands.clear();
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor->performed, QList<CommandHandle>{EditorFileCommand::saveSelectedFiles});

        // So does an application's command, here one that runs the window's.
        QVERIFY(!menu.item(ApplicationCommands::openFiles)->isEnabled());
        editor->enabledCommands = {EditorFileCommand::openFilesFromFinder};
        QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(editor->performed,
                 (QList<CommandHandle>{EditorFileCommand::saveSelectedFiles, EditorFileCommand::openFilesFromFinder}));
        editor->enabledCommands.clear();
        QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(editor->performed.size(), 2);
    }

    void focusedTextFieldTakesTheEditCommands()
    {
        FakeEditorWindow* editor = nullptr;
        AppController controller(fakeEditorEnvironment(editor));
        QVERIFY(controller.launch());
        // Without a text field the editor window answers them.
        editor->enabledCommands = {EditorCopyCutPasteCommand::copy, EditorFileCommand::selectAll};
        auto* field = new QLineEdit(QStringLiteral("Summer holidays"), editor->window());
        editor->window()->setCentralWidget(field);
        QVERIFY(QTest::qWaitForWindowActive(editor->window()));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        MainMenu& menu = controller.mainMenu();

        field->setSelection(0, 6);
        validateAllMenus(menu);
        QVERIFY(menu.item(EditorCopyCutPasteCommand::copy)->isEnabled());
        QVERIFY(menu.item(EditorCopyCutPasteCommand::cut)->isEnabled());
        QVERIFY(!menu.item(EditorCopyCutPasteCommand::undo)->isEnabled());

        field->deselect();
        validateAllMenus(menu);
        QVERIFY(!menu.item(EditorCopyCutPasteCommand::copy)->isEnabled());
        menu.item(EditorFileCommand::selectAll)->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("Summer holidays"));
        validateAllMenus(menu);
        menu.item(EditorCopyCutPasteCommand::cut)->trigger();
        QVERIFY(field->text().isEmpty());
        validateAllMenus(menu);
        QVERIFY(menu.item(EditorCopyCutPasteCommand::undo)->isEnabled());
        QVERIFY(editor->performed.isEmpty());

        field->clearFocus();
        editor->window()->setFocus();
        validateAllMenus(menu);
        QVERIFY(menu.item(EditorCopyCutPasteCommand::copy)->isEnabled());
    }

    // The frequent commands: where a Linux user looks for them, with their keys.
    void frequentCommandsSitInTheirMenuWithTheirKeys_data()
    {
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<QString>("menuKey");
        QTest::addColumn<QKeySequence>("key");
        const auto row = [](CommandHandle command, const char* menuKey, const char* key) {
            QTest::addRow("%s %s", menuKey, key)
                << command << QString::fromLatin1(menuKey) << QKeySequence(QString::fromLatin1(key));
        };
        row(ApplicationCommands::openFiles, "MainMenuFileMenu", "Ctrl+O");
        row(EditorFileCommand::saveSelectedFiles, "MainMenuFileMenu", "Ctrl+S");
        row(ApplicationCommands::closeWindow, "MainMenuFileMenu", "Ctrl+W");
        row(ApplicationCommands::quit, "MainMenuFileMenu", "Ctrl+Q");
        row(EditorCopyCutPasteCommand::undo, "MainMenuEditMenu", "Ctrl+Z");
        row(EditorCopyCutPasteCommand::redo, "MainMenuEditMenu", "Ctrl+Shift+Z");
        row(ApplicationCommands::preferences, "MainMenuEditMenu", "Ctrl+,");
        row(EditorTagPanelCommand::showTagFilterPanel, "MainMenuTagsMenu", "Ctrl+Shift+F");
        row(EditorTagPanelCommand::showTagManagePanel, "MainMenuTagsMenu", "Ctrl+Shift+D");
        row(EditorTagPanelCommand::showTagSelectPanel, "MainMenuTagsMenu", "Ctrl+Shift+M");
        row(EditorLocationCommand::searchLocation, "MainMenuLocationMenu", "Ctrl+L");
        row(EditorViewCommand::toggleFileViewMode, "MainMenuViewMenu", "Ctrl+Shift+G");
        row(EditorViewCommand::toggleQuickLook, "MainMenuViewMenu", "Ctrl+Y");
        row(EditorViewCommand::showTaskManager, "MainMenuViewMenu", "Ctrl+Shift+T");
        row(ApplicationCommands::toggleEditor, "MainMenuWindowMenu", "Ctrl+0");
        row(ApplicationCommands::help, "MainMenuHelpMenu", "F1");
        row(ApplicationCommands::about, "MainMenuHelpMenu", "");
    }

    void frequentCommandsSitInTheirMenuWithTheirKeys()
    {
        QFETCH(CommandHandle, command);
        QFETCH(QString, menuKey);
        QFETCH(QKeySequence, key);
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        MainMenu& menu = controller.mainMenu();
        QAction* item = menu.item(command);
        QVERIFY(item);
        QMenu* top = topMenuOf(menu, item);
        QVERIFY(top);
        QCOMPARE(top->title().remove(QLatin1Char('&')), corvelle::localizedString(menuKey).remove(QLatin1Char('&')));
        // The item shows its key, and the window's action in its place is the one with the key.
        QCOMPARE(item->shortcut(), key);
        if (QAction* action = editor->commandAction(command))
            QCOMPARE(item, action);
        // No application-name menu: File comes first, Help last.
        QCOMPARE(menu.menus().first()->title().remove(QLatin1Char('&')),
                 corvelle::localizedString(u"MainMenuFileMenu"_qs));
        QCOMPARE(menu.menus().last()->title().remove(QLatin1Char('&')),
                 corvelle::localizedString(u"MainMenuHelpMenu"_qs));
        QCOMPARE(menu.menus().first()->actions().last(), menu.item(ApplicationCommands::quit));
    }

    // Over the real editor window in each of its sections: every key of an action that can act
    // at that moment (the menu's items, the window's actions and those of its shown widgets)
    // belongs to one action only, and an item of the menu shows it.
    void everyKeyIsUniqueAndShownInTheMenu()
    {
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        QVERIFY(loadFixture(*editor));
        MainMenu& menu = controller.mainMenu();
        QHash<QKeySequence, QAction*> shownKeys;
        for (QMenu* top : menu.menus()) {
            for (QMenu* each : brisa::MenuTree::allMenus(top)) {
                for (QAction* item : each->actions()) {
                    if (item->isVisible() && !item->shortcut().isEmpty())
                        shownKeys.insert(item->shortcut(), item);
                }
            }
        }
        // Each key once, no key of the desktop's own (Ctrl+Alt+T opens a terminal).
        QVERIFY(!shownKeys.contains(QKeySequence(u"Ctrl+Alt+T"_qs)));
        QVERIFY(!shownKeys.contains(QKeySequence(u"Ctrl+H"_qs)));

        using S = corvelle::EditorContentSection;
        for (const S section : {S::preview, S::tags, S::map, S::raw}) {
            editor->setContentSection(section);
            QCoreApplication::processEvents();
            QList<QAction*> reachable = menu.items() + editor->window()->actions();
            for (QWidget* widget : editor->window()->findChildren<QWidget*>()) {
                if (widget->isVisible())
                    reachable += widget->actions();
            }
            QHash<QKeySequence, QAction*> owners;
            for (QAction* action : std::as_const(reachable)) {
                if (action->menu() || action->isSeparator())
                    continue;
                for (const QKeySequence& key : action->shortcuts()) {
                    if (key.isEmpty())
                        continue;
                    const QString where = QStringLiteral("section %1, %2 (%3)")
                                              .arg(int(section))
                                              .arg(key.toString(), action->objectName().isEmpty() ? action->text()
                                                                                                  : action->objectName());
                    QAction* owner = owners.value(key);
                    QVERIFY2(!owner || owner == action,
                             qPrintable(where + u" also on "_qs + (owner ? owner->objectName() + owner->text() : QString())));
                    owners.insert(key, action);
                    QVERIFY2(shownKeys.contains(key), qPrintable(where + u" is shown by no menu item"_qs));
                }
            }
        }
    }

    // Each shown state is one checkable item of its menu, with no Show and Hide items beside
    // it; choosing it shows and hides, its tick follows, and the show commands that the other
    // windows' buttons send bring it back.
    void eachShownStateIsOneTickedItem_data()
    {
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<QList<CommandHandle>>("notInMenu");
        QTest::addColumn<CommandHandle>("show");
        QTest::newRow("editing sidebar") << CommandHandle(EditorViewCommand::toggleEditingSidebar)
                                         << QList<CommandHandle>{EditorViewCommand::enableEditingSidebar,
                                                                 EditorViewCommand::disableEditingSidebar}
                                         << CommandHandle(EditorViewCommand::enableEditingSidebar);
        QTest::newRow("Quick Look") << CommandHandle(EditorViewCommand::toggleQuickLook)
                                    << QList<CommandHandle>{EditorViewCommand::showQuicklook,
                                                            EditorViewCommand::hideQuicklook}
                                    << CommandHandle(EditorViewCommand::showQuicklook);
        QTest::newRow("task list") << CommandHandle(EditorViewCommand::showTaskManager) << QList<CommandHandle>{}
                                   << CommandHandle();
        QTest::newRow("editor") << CommandHandle(ApplicationCommands::toggleEditor)
                                << QList<CommandHandle>{ApplicationCommands::showEditor}
                                << CommandHandle(ApplicationCommands::showEditor);
        QTest::newRow("preset manager") << CommandHandle(ApplicationCommands::togglePresetManager)
                                        << QList<CommandHandle>{ApplicationCommands::showPresetManager}
                                        << CommandHandle(ApplicationCommands::showPresetManager);
        QTest::newRow("keyword manager") << CommandHandle(ApplicationCommands::toggleKeywordManager)
                                         << QList<CommandHandle>{ApplicationCommands::showKeywordManager}
                                         << CommandHandle(ApplicationCommands::showKeywordManager);
        QTest::newRow("remote profiles") << CommandHandle(ApplicationCommands::toggleRemoteControl)
                                         << QList<CommandHandle>{ApplicationCommands::showRemoteControl}
                                         << CommandHandle(ApplicationCommands::showRemoteControl);
    }

    void eachShownStateIsOneTickedItem()
    {
        QFETCH(CommandHandle, command);
        QFETCH(QList<CommandHandle>, notInMenu);
        QFETCH(CommandHandle, show);
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        MainMenu& menu = controller.mainMenu();
        const std::function<bool()> isShown = [&]() -> std::function<bool()> {
            if (command == EditorViewCommand::toggleEditingSidebar)
                return [editor] {
                    const auto* key = corvelle::Settings::editingSidebarStateKey(editor->effectiveSection());
                    return key && brisa::UserDefaults::standard().value(*key) == corvelle::EditingSidebarState::enabled;
                };
            if (command == EditorViewCommand::toggleQuickLook)
                return [editor] {
                    return editor->hasQuickLookWindowController() && editor->quickLookWindowController().isShown();
                };
            if (command == EditorViewCommand::showTaskManager)
                return [] { return corvelle::TasksPopoverController::isSharedShown(); };
            if (command == ApplicationCommands::toggleEditor)
                return [editor] { return editor->window()->isVisible(); };
            if (command == ApplicationCommands::togglePresetManager)
                return [] {
                    auto* window = corvelle::PresetManagerWindowController::existing();
                    return window && window->window()->isVisible();
                };
            if (command == ApplicationCommands::toggleKeywordManager)
                return [] {
                    auto* window = corvelle::KeywordManagerWindowController::existing();
                    return window && window->isVisible();
                };
            return [] {
                auto* window = corvelle::RCWindowController::existing();
                return window && window->isVisible();
            };
        }();
        // The shared windows live for the whole run: none is left open by an earlier row.
        for (QWidget* window : {static_cast<QWidget*>(corvelle::KeywordManagerWindowController::existing()),
                                static_cast<QWidget*>(corvelle::RCWindowController::existing())})
            if (window)
                window->close();
        if (auto* presets = corvelle::PresetManagerWindowController::existing())
            presets->window()->close();
        if (command == EditorViewCommand::toggleEditingSidebar) {
            QVERIFY(loadFixture(*editor));
            editor->setContentSection(corvelle::EditorContentSection::tags);
        }
        // Closing the editor window, the last one, would quit.
        if (command == ApplicationCommands::toggleEditor)
            controller.commandAction(ApplicationCommands::showKeywordManager)->trigger();

        QAction* item = menu.item(command);
        QVERIFY(item && item->isCheckable());
        QMenu* top = topMenuOf(menu, item);
        QVERIFY(top);
        for (QMenu* each : brisa::MenuTree::allMenus(top)) {
            for (QAction* other : each->actions())
                QVERIFY2(!notInMenu.contains(CommandHandle::of(other)), qPrintable(other->objectName()));
        }
        if (QAction* action = editor->commandAction(command))
            QCOMPARE(item, action);

        const bool before = isShown();
        validateAllMenus(menu);
        QCOMPARE(item->isChecked(), before);
        for (const bool expected : {!before, before}) {
            item->trigger();
            QTRY_COMPARE(isShown(), expected);
            validateAllMenus(menu);
            QCOMPARE(item->isChecked(), expected);
        }
        if (show.isNull())
            return;
        if (isShown())
            item->trigger();
        QTRY_VERIFY(!isShown());
        // The show command of a shared window is the application's; the others the editor window's.
        const QList<QAction*>& application = controller.commandActions();
        const auto shows = std::find_if(application.cbegin(), application.cend(),
                                        [&show](const QAction* action) { return CommandHandle::of(action) == show; });
        if (shows != application.cend())
            (*shows)->trigger();
        else
            editor->performAction(corvelle::test::commandAction(editor->commandActions(), show));
        QTRY_VERIFY(isShown());
        validateAllMenus(menu);
        QVERIFY(item->isChecked());
        QVERIFY(!controller.isTerminating());
    }

    // With another window of the application open (closing the last one quits: QuitTest).
    void closingTheEditorWindowKeepsTheApplication()
    {
        AppController controller(withoutModifiers());
        QVERIFY(controller.launch());
        QWidget* window = controller.existingEditorWindowController()->window();
        controller.commandAction(ApplicationCommands::showKeywordManager)->trigger();
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        window->close();
        QVERIFY(!window->isVisible());
        QVERIFY(!controller.isTerminating());
        // Launching again with no document brings it back.
        controller.takeHandOver({});
        QVERIFY(window->isVisible());
        controller.commandAction(ApplicationCommands::toggleKeywordManager)->trigger();
        QVERIFY(!controller.isTerminating());
    }

    // The window's commands are its own actions in the menu: one object, acting by itself. Every
    // item of a command is an action of the window or of the application, none a stand-in.
    void menuHoldsTheWindowsActions()
    {
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        MainMenu& menu = controller.mainMenu();
        for (const CommandHandle command :
             {CommandHandle(EditorFileCommand::saveSelectedFiles), CommandHandle(EditorFileCommand::selectAll),
              CommandHandle(EditorCopyCutPasteCommand::copy), CommandHandle(EditorViewCommand::switchToMapSection),
              CommandHandle(EditorViewCommand::toggleQuickLook), CommandHandle(EditorFileCommand::removeAllFiles)})
            QCOMPARE(menu.item(command), editor->commandAction(command));
        QCOMPARE(menu.item(EditorFileCommand::saveSelectedFiles)->shortcut(), QKeySequence(QKeySequence::Save));
        QVERIFY(menu.item(EditorViewCommand::switchToPreviewSection)->isCheckable());

        const QList<QAction*> windowActions = editor->commandActions();
        for (const CommandHandle command : editorCommands)
            QVERIFY2(windowActions.contains(menu.item(command)), qPrintable(menu.item(command)->objectName()));
        for (const CommandHandle command : applicationCommands)
            QVERIFY2(controller.commandActions().contains(menu.item(command)),
                     qPrintable(menu.item(command)->objectName()));
        for (QAction* item : menu.items())
            QVERIFY2(windowActions.contains(item) || controller.commandActions().contains(item),
                     qPrintable(item->objectName()));
    }

    // The section items and the preset items of the main menu act on the selected file through
    // the editor window: Tags, Clear Tags, Chosen Section, "People & pets" clears the section's
    // tag, a preset of the Presets menu writes its value, each saved by the Save item and read
    // back; File, Export, CSV Table with Section, "Texts" writes a table of that section's tags.
    // Names the user gave are shown as written, "&" and all, and carry no mnemonic.
    void sectionAndPresetItemsActOnTheSelectedFile()
    {
        QTemporaryDir folder;
        const QString movie = corvelle::test::copyFixture(folder.path(), u"movie.mp4"_qs, u"a.mp4"_qs);
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        editor->window()->show();
        // After launching, which loads the libraries: the menus follow their changes.
        halvex::TagSetManager& tagSets = halvex::TagSetManager::shared();
        const halvex::TagSet chosenBefore = tagSets.chosenTagSet();
        const auto restore = qScopeGuard([&tagSets, chosenBefore] {
            tagSets.replace(halvex::TagSetManager::Domain::chosen, [&](const halvex::TagSet&) { return chosenBefore; });
            halvex::PresetManager::shared().setGroups({});
        });
        const auto tag = [](const char* raw) -> halvex::TagSet::FlatEntry {
            return ostrak::TagName::fromRawValue(QString::fromLatin1(raw));
        };
        tagSets.replace(halvex::TagSetManager::Domain::chosen, [&tag](const halvex::TagSet&) {
            return halvex::TagSet({halvex::TagSection(u"Texts"_qs), tag("Keys:Title"), tag("Keys:Description"),
                                   halvex::TagSection(u"People & pets"_qs), tag("UserData:Artist")});
        });
        const halvex::PresetItem::Entry description(
            ostrak::TagName::fromRawValue(u"Keys:Description"_qs),
            halvex::PresetEdition::useCustomValue(
                halvex::UseCustomValueSettings{u"Harbour at dawn"_qs, halvex::PresetValueInsertion::replace}));
        halvex::PresetManager::shared().setGroups({std::make_shared<halvex::PresetGroup>(
            u"Scenes & places"_qs, QString(),
            QList{std::make_shared<halvex::PresetItem>(u"Keywords & type"_qs, QString(), QList{description})})});
        editor->addFiles({QUrl::fromLocalFile(movie)});
        QTRY_COMPARE_WITH_TIMEOUT(editor->metadataFileList()->files().size(), 1, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        editor->metadataFileList()->setSelection(brisa::IndexSet{0});
        MainMenu& menu = controller.mainMenu();

        // Opens the menu and those above it, as the user does, and chooses its enabled item of
        // the title; false when it has none.
        const auto choose = [](QMenu* submenu, const QString& itemTitle) {
            QList<QMenu*> path;
            for (QObject* each = submenu; qobject_cast<QMenu*>(each); each = each->parent())
                path.prepend(static_cast<QMenu*>(each));
            for (QMenu* each : std::as_const(path))
                Q_EMIT each->aboutToShow();
            for (QAction* item : submenu->actions()) {
                if (shownTitle(item->text()) == itemTitle && item->isEnabled()) {
                    item->trigger();
                    return true;
                }
            }
            return false;
        };
        QAction* saveItem = menu.item(EditorFileCommand::saveSelectedFiles);
        const auto save = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
            QVERIFY(choose(topMenuOf(menu, saveItem), shownTitle(saveItem->text())));
            QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy()
                                         && !editor->metadataFileList()->selectedEditors().value(0)->hasEdits(),
                                     taskTimeout);
        };

        QMenu* clearMenu = menu.menu(MainMenu::clearTagsSectionMenuIdentifier);
        QVERIFY(choose(clearMenu, u"People & pets"_qs));
        for (QAction* item : clearMenu->actions())
            QVERIFY2(brisa::MenuMnemonics::mnemonic(item->text()).isNull(), qPrintable(item->text()));
        save();
        QCOMPARE(exifToolValue(movie, u"UserData:Artist"_qs), u"-"_qs);
        QCOMPARE(exifToolValue(movie, u"Keys:Title"_qs), u"Keys title"_qs);

        QMenu* presets = menu.menu(MainMenu::presetsMenuIdentifier);
        Q_EMIT presets->aboutToShow();
        QMenu* scenes = nullptr;
        for (QAction* item : presets->actions()) {
            if (item->menu() && shownTitle(item->text()) == u"Scenes & places"_qs)
                scenes = item->menu();
        }
        QVERIFY(scenes);
        Q_EMIT scenes->aboutToShow();
        QCOMPARE(scenes->menuAction()->text(), u"Scenes && places"_qs);
        QCOMPARE(scenes->actions().value(0) ? scenes->actions().value(0)->text() : QString(), u"Keywords && type"_qs);
        QVERIFY(choose(scenes, u"Keywords & type"_qs));
        save();
        QCOMPARE(exifToolValue(movie, u"Keys:Description"_qs), u"Harbour at dawn"_qs);

        const QString table = QDir(folder.path()).filePath(u"texts.csv"_qs);
        QVERIFY(choose(menu.menu(MainMenu::csvExportTagsSectionMenuIdentifier), u"Texts"_qs));
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = editor->window()->findChild<QFileDialog*>(corvelle::EditorImportExportActions::panelObjectName))
                    && panel->isVisible());
        panel->selectFile(table);
        QMetaObject::invokeMethod(panel, "accept");
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(table) && !halvex::TaskManager::shared().isBusy(), taskTimeout);
        QFile written(table);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(written.readLine()).trimmed(), u"SourceFile,Keys:Title,Keys:Description"_qs);
    }

    // A shortcut the menu gives a command stays with it when the window's action takes the
    // item's place: Ctrl+L opens the find-location sheet for the selected file.
    void menuShortcutsStayWithTheWindowsActions()
    {
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        MainMenu& menu = controller.mainMenu();
        QAction* find = menu.item(EditorLocationCommand::searchLocation);
        QCOMPARE(find, editor->commandAction(EditorLocationCommand::searchLocation));
        QCOMPARE(find->shortcut(), QKeySequence(u"Ctrl+L"_qs));

        editor->addFiles({QUrl::fromLocalFile(corvelle::test::fixturePath(u"movie.mp4"_qs))});
        QTRY_COMPARE_WITH_TIMEOUT(editor->metadataFileList()->files().size(), 1, 60000);
        editor->metadataFileList()->setSelection(brisa::IndexSet{0});
        QVERIFY(QTest::qWaitForWindowActive(editor->window()));
        QTest::keyClick(editor->window(), Qt::Key_L, Qt::ControlModifier);
        corvelle::FindLocationWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = editor->window()->findChild<corvelle::FindLocationWindowController*>()) && sheet->isVisible());
        QVERIFY(sheet->location());
        QVERIFY(std::abs(sheet->location()->latitude() - 48.8584) < 1e-4);
        sheet->cancelAction()->trigger();
    }

    // Every item of every menu, the menu bar's titles and the file context menu carry an Alt
    // mnemonic that no other item of their menu uses.
    void everyMenuHasUniqueMnemonics()
    {
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        MainMenu& menu = controller.mainMenu();
        validateAllMenus(menu);
        const auto check = [](const QString& where, const QList<QAction*>& items) {
            QHash<QChar, QString> seen;
            for (QAction* item : items) {
                // A name the user gave (a preset's, a section's) is shown as written.
                if (item->isSeparator() || brisa::MenuMnemonics::isUserText(item))
                    continue;
                const QChar letter = brisa::MenuMnemonics::mnemonic(item->text());
                if (letter.isNull())
                    return QStringLiteral("%1: no mnemonic in \"%2\"").arg(where, item->text());
                if (seen.contains(letter))
                    return QStringLiteral("%1: \"%2\" and \"%3\" share %4").arg(where, seen[letter], item->text(), letter);
                seen.insert(letter, item->text());
            }
            return QString();
        };
        QCOMPARE(check(QStringLiteral("menu bar"), editor->window()->menuBar()->actions()), QString());
        // The letters a reader expects: the first of a word, the items higher up first.
        const auto letterOf = [](QAction* item) { return brisa::MenuMnemonics::mnemonic(item->text()); };
        QCOMPARE(letterOf(menu.menus().first()->menuAction()), QLatin1Char('f'));
        QCOMPARE(letterOf(menu.menus().last()->menuAction()), QLatin1Char('h'));
        QCOMPARE(letterOf(menu.item(ApplicationCommands::openFiles)), QLatin1Char('o'));
        QCOMPARE(letterOf(menu.item(EditorFileCommand::saveSelectedFiles)), QLatin1Char('s'));
        QCOMPARE(letterOf(menu.item(ApplicationCommands::quit)), QLatin1Char('q'));
        QCOMPARE(letterOf(menu.item(EditorCopyCutPasteCommand::undo)), QLatin1Char('u'));
        for (QMenu* top : menu.menus()) {
            for (QMenu* each : brisa::MenuTree::allMenus(top))
                QCOMPARE(check(each->title(), each->actions()), QString());
        }
        QMenu* context = editor->fileContextualMenu();
        QVERIFY(context && !context->isEmpty());
        Q_EMIT context->aboutToShow();
        QCOMPARE(check(QStringLiteral("context menu"), context->actions()), QString());
        for (QAction* item : context->actions())
            QCOMPARE(menu.item(CommandHandle::of(item)), item);
    }

    void preferencesCommandOpensThePreferences()
    {
        AppController controller(withoutModifiers());
        QVERIFY(controller.launch());
        QAction* item = controller.mainMenu().item(ApplicationCommands::preferences);
        QCOMPARE(item->shortcutContext(), Qt::ApplicationShortcut);
        item->trigger();
        QWidget* window = corvelle::PreferencesController::shared().window();
        QVERIFY(window->isVisible());
        window->close();
    }
};

CORVELLE_TEST_MAIN_WITH_PRIVATE_BUS(MainMenuTest)
#include "MainMenuTest.moc"
