/*
 * Checks that the main menu's items exist, are enabled by the right rule and act on the right
 * target. Some tests launch the real editor window, while others pass a FakeEditorWindow whose
 * enabledCommands are set by the test and whose performed list records what reached it. Control
 * runs from a menu item or a key press to the focused text field, the editor window or the
 * application, and the result is read from the record, from a window's visibility or from the
 * saved file. Enabled states shown by the menu are as old as the last validation, so the tests
 * validate before they read them, or leave that out on purpose to show that a stale state does no
 * harm. The two command lists at the top are the reference for the menu's contents.
 */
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
#include "support/ui/MainMenuDriving.h"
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

using corvelle::AppController;
using corvelle::MainMenu;
using namespace corvelle;
using test::launchedEditor;
using test::topMenuOf;
using test::validateAllMenus;
using test::withoutModifiers;

namespace {

// In milliseconds, so one minute. It is an upper limit: the polling macros go on as soon as their
// condition holds, so a large value costs time only when a test fails.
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

// A command that gets an item in the main menu has to be added here or to the list above, once
// only: everyCommandHasATitledItem compares the number of different commands in the menu with the
// summed length of both lists. The order matters only for the index printed on failure.
// EditorFileCommand::openFilesFromFinder is absent because the menu reaches it through the
// application's openFiles item.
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

// Reads a tag back from the file itself, independently of the editor's own model. With -s3
// ExifTool prints the bare value without the tag's name, and with -f it prints "-" for a tag that
// is missing, so a cleared tag gives "-" and not an empty text.
QString exifToolValue(const QString& path, const QString& tag)
{
    return corvelle::test::exifToolText({u"-s3"_qs, u"-f"_qs, QLatin1Char('-') + tag, path});
}

// What a menu shows of an item's title: "&&" as "&", a mnemonic's "&" left out.
QString shownTitle(const QString& text)
{
    QString shown;
    for (int i = 0; i < text.size(); ++i) {
        // Skips the "&" and takes the character after it, whatever it is. "&Save" becomes "Save",
        // and "Scenes && places" becomes "Scenes & places", because the second "&" is copied and
        // not looked at again. A lone "&" at the very end has nothing after it and is kept.
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

} // namespace

// The main menu's commands: every one has its item, each validates and acts through the window
// that holds it or through the application, and keeps its shortcut.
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
        // The items are turned into a list of commands first, as a list can still show a command
        // that occurs twice, which the set built further down cannot.
        QList<CommandHandle> commands;
        for (QAction* item : menu.items())
            commands << CommandHandle::of(item);
        // Once each: the preset manager's show command only at the top of the Presets menu.
        QCOMPARE(commands.count(ApplicationCommands::showPresetManager), 1);
        const QList<CommandHandle> all = applicationCommands + editorCommands;
        // A missing command has no item whose name could be printed, so the message gives its
        // position in the joined list. The application's commands take 0 to 12, so index 13 is the
        // first editor command, copy.
        for (qsizetype index = 0; index < all.size(); ++index) {
            QVERIFY2(commands.contains(all[index]), qPrintable(QString::number(index)));
            const QAction* item = menu.item(all[index]);
            // An item whose text equals its look-up key has not been given a proper title, so this
            // is refused just as an empty text is.
            QVERIFY2(!item->text().isEmpty() && item->text() != Command::menuTextKey(item->objectName()),
                     qPrintable(item->objectName()));
        }
        // The loop has shown that the menu contains every listed command. With equal numbers of
        // different commands there can be none in the menu that the lists leave out, so the check
        // holds in both directions.
        QCOMPARE(QSet<CommandHandle>(commands.begin(), commands.end()).size(), all.size());
        for (QMenu* top : menu.menus())
            QVERIFY(!top->title().isEmpty());

        // These submenus have no command of their own and are found by identifier. They must exist
        // even when there are no sections to offer in them.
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
        // Launching does give an editor window here, but no file is added to it. The commands
        // tested below are disabled for lack of files.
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
        // One comparison covers both directions: a command outside the short list fails when it is
        // enabled, and a command in it fails when it is disabled.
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
        // A submenu is enabled through its menuAction, so the entry that leads to the copy
        // sections is greyed out as a whole.
        QVERIFY(!menu.menu(MainMenu::copyTagsSectionMenuIdentifier)->menuAction()->isEnabled());
    }

    void editorWindowValidatesAndPerformsItsCommands()
    {
        // The environment takes this pointer by reference and it is filled in while the controller
        // launches, so it is still null before launch and is checked afterwards.
        FakeEditorWindow* editor = nullptr;
        AppController controller(fakeEditorEnvironment(editor));
        QVERIFY(controller.launch());
        QVERIFY(editor);
        // The fake window answers validation from this set alone. openFilesFromFinder has no item
        // of its own; it is here because the application's openFiles command depends on it.
        editor->enabledCommands = {EditorTagCommand::copyEXIFTags, EditorFileCommand::openFilesFromFinder,
                                   EditorViewCommand::switchToMapSection};
        MainMenu& menu = controller.mainMenu();
        // The items are the window's actions, with the titles the window gave them.
        for (const CommandHandle command : editorCommands) {
            // Pointer equality matters here: the menu has to show the window's own action, so that
            // its title, state and shortcut cannot drift apart from a copy.
            QCOMPARE(menu.item(command), editor->commandAction(command));
            QVERIFY2(!menu.item(command)->text().isEmpty(), qPrintable(menu.item(command)->objectName()));
        }
        validateAllMenus(menu);

        QVERIFY(menu.item(EditorTagCommand::copyEXIFTags)->isEnabled());
        QVERIFY(menu.item(EditorViewCommand::switchToMapSection)->isEnabled());
        QVERIFY(!menu.item(EditorFileCommand::saveSelectedFiles)->isEnabled());
        QVERIFY(!menu.item(EditorTagCommand::clearEXIFTags)->isEnabled());
        // openFiles belongs to the application but takes its state from the window: it is enabled
        // because openFilesFromFinder is in the set. openPhotos stays disabled, as nothing in the
        // set enables it.
        QVERIFY(menu.item(ApplicationCommands::openFiles)->isEnabled());
        QVERIFY(!menu.item(ApplicationCommands::openPhotos)->isEnabled());

        menu.item(EditorTagCommand::copyEXIFTags)->trigger();
        // Hidden on purpose, so that the check further down can tell that opening files brings the
        // editor window back.
        editor->window()->hide();
        menu.item(ApplicationCommands::openFiles)->trigger();
        // The record keeps the order of the calls. The second entry shows how the application's
        // openFiles arrives at the window, namely as openFilesFromFinder.
        QCOMPARE(editor->performed,
                 (QList<CommandHandle>{EditorTagCommand::copyEXIFTags, EditorFileCommand::openFilesFromFinder}));
        QVERIFY(editor->window()->isVisible());

        // A command whose rule turned false in the meantime does nothing.
        editor->enabledCommands.remove(EditorTagCommand::copyEXIFTags);
        // The menus have not been validated since the rule changed, so the item still looks
        // enabled. Triggering it must nevertheless ask the rule again, and the record stays at two
        // entries. The save item was disabled all along, and Qt ignores a trigger on a disabled
        // action.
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
        // A shortcut bound to a window is matched only while that window is active, so the key
        // presses below would go unheard without this wait.
        QVERIFY(QTest::qWaitForWindowActive(window));
        MainMenu& menu = controller.mainMenu();
        // Validation with an empty set leaves the save item disabled, which is the stale state
        // that the first key press has to get past.
        validateAllMenus(menu);
        QVERIFY(!menu.item(EditorFileCommand::saveSelectedFiles)->isEnabled());

        // Enabled since the menu was last opened: the shortcut acts all the same.
        editor->enabledCommands = {EditorFileCommand::saveSelectedFiles};
        // Qt does not fire the shortcut of a disabled action. The recorded command therefore shows
        // that the rule is asked at the key press, without a menu being opened in between.
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor->performed, QList<CommandHandle>{EditorFileCommand::saveSelectedFiles});

        // The opposite case: the action was allowed a moment ago and the rule has since turned
        // false. The key press must add nothing, so the expected list is the same as before.
        editor->enabledCommands.clear();
        QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(editor->performed, QList<CommandHandle>{EditorFileCommand::saveSelectedFiles});

        // So does an application's command, here one that runs the window's.
        QVERIFY(!menu.item(ApplicationCommands::openFiles)->isEnabled());
        editor->enabledCommands = {EditorFileCommand::openFilesFromFinder};
        QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(editor->performed,
                 (QList<CommandHandle>{EditorFileCommand::saveSelectedFiles, EditorFileCommand::openFilesFromFinder}));
        // Ctrl+O goes through the application's action, which has to ask the window's rule again
        // as well. The record keeps its two entries.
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
        // The window is the field's parent and holds it as its central widget, so it also deletes
        // it. Sitting inside the editor window, the field can have the focus while that window is
        // the active one.
        auto* field = new QLineEdit(QStringLiteral("Summer holidays"), editor->window());
        editor->window()->setCentralWidget(field);
        QVERIFY(QTest::qWaitForWindowActive(editor->window()));
        field->setFocus();
        // Which target answers the edit commands is decided by the focused widget, so the test
        // waits until the focus has really arrived before it validates.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        MainMenu& menu = controller.mainMenu();

        // Selects the six letters of "Summer". Copy and cut need a selection, and undo needs an
        // earlier change, which the field does not have yet. Cut is not among the window's enabled
        // commands, so its enabled state can come only from the field.
        field->setSelection(0, 6);
        validateAllMenus(menu);
        QVERIFY(menu.item(EditorCopyCutPasteCommand::copy)->isEnabled());
        QVERIFY(menu.item(EditorCopyCutPasteCommand::cut)->isEnabled());
        QVERIFY(!menu.item(EditorCopyCutPasteCommand::undo)->isEnabled());

        field->deselect();
        validateAllMenus(menu);
        // The window still allows copy, but the field has no selection. The disabled item shows
        // that the focused field's answer replaces the window's and is not combined with it.
        QVERIFY(!menu.item(EditorCopyCutPasteCommand::copy)->isEnabled());
        menu.item(EditorFileCommand::selectAll)->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("Summer holidays"));
        // Cut was disabled at the last validation, when nothing was selected. Without a new one
        // here the test would trigger an item in its old state.
        validateAllMenus(menu);
        menu.item(EditorCopyCutPasteCommand::cut)->trigger();
        QVERIFY(field->text().isEmpty());
        validateAllMenus(menu);
        // The cut is the field's first change, so undo is now possible. The empty record confirms
        // that neither select all nor cut was passed on to the window.
        QVERIFY(menu.item(EditorCopyCutPasteCommand::undo)->isEnabled());
        QVERIFY(editor->performed.isEmpty());

        // With the focus gone from the field the same item is answered by the window again. The
        // field is empty by now and could not have enabled copy itself.
        field->clearFocus();
        editor->window()->setFocus();
        validateAllMenus(menu);
        QVERIFY(menu.item(EditorCopyCutPasteCommand::copy)->isEnabled());
    }

    // With another window of the application open (closing the last one quits: QuitTest).
    void closingTheEditorWindowKeepsTheApplication()
    {
        AppController controller(withoutModifiers());
        QVERIFY(controller.launch());
        QWidget* window = controller.existingEditorWindowController()->window();
        // Opened before the editor window is closed, so that one window of the application
        // remains. In the reverse order the editor would be the last window and closing it would
        // quit.
        controller.commandAction(ApplicationCommands::showKeywordManager)->trigger();
        // Qt's own rule for quitting with the last window is switched off, so ending the
        // application is the controller's decision, which is what isTerminating reports.
        QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
        window->close();
        QVERIFY(!window->isVisible());
        QVERIFY(!controller.isTerminating());
        // Launching again with no document brings it back.
        controller.takeHandOver({});
        QVERIFY(window->isVisible());
        // This closes the keyword manager again. The editor window is visible by then, so it is
        // not the last window and the application goes on.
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
        // The commands come from different enumerations, so each is converted by hand: the braces
        // need a single type for the loop.
        for (const CommandHandle command :
             {CommandHandle(EditorFileCommand::saveSelectedFiles), CommandHandle(EditorFileCommand::selectAll),
              CommandHandle(EditorCopyCutPasteCommand::copy), CommandHandle(EditorViewCommand::switchToMapSection),
              CommandHandle(EditorViewCommand::toggleQuickLook), CommandHandle(EditorFileCommand::removeAllFiles)})
            QCOMPARE(menu.item(command), editor->commandAction(command));
        // The expected key is Qt's standard key for saving, which is Ctrl+S on Linux, so the item
        // follows the platform's convention.
        QCOMPARE(menu.item(EditorFileCommand::saveSelectedFiles)->shortcut(), QKeySequence(QKeySequence::Save));
        QVERIFY(menu.item(EditorViewCommand::switchToPreviewSection)->isCheckable());

        const QList<QAction*> windowActions = editor->commandActions();
        for (const CommandHandle command : editorCommands)
            QVERIFY2(windowActions.contains(menu.item(command)), qPrintable(menu.item(command)->objectName()));
        for (const CommandHandle command : applicationCommands)
            QVERIFY2(controller.commandActions().contains(menu.item(command)),
                     qPrintable(menu.item(command)->objectName()));
        // The loops above go from the lists to the menu. This one goes the other way and also
        // catches an item whose command is in neither list.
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
        // The test writes to the movie, so it works on a copy in a temporary folder that is
        // removed at the end, and the fixture keeps its values.
        const QString movie = corvelle::test::copyFixture(folder.path(), u"movie.mp4"_qs, u"a.mp4"_qs);
        AppController controller(withoutModifiers());
        corvelle::EditorWindowController* editor = launchedEditor(controller);
        QVERIFY(editor);
        editor->window()->show();
        // After launching, which loads the libraries: the menus follow their changes.
        halvex::TagSetManager& tagSets = halvex::TagSetManager::shared();
        const halvex::TagSet chosenBefore = tagSets.chosenTagSet();
        // The libraries are shared by the whole process, so later tests would see these sections
        // and presets. A failed QVERIFY returns from the function early, which is why the clean-up
        // sits in a guard. Declared after the controller, it runs before the controller is
        // destroyed.
        const auto restore = qScopeGuard([&tagSets, chosenBefore] {
            tagSets.replace(halvex::TagSetManager::Domain::chosen, [&](const halvex::TagSet&) { return chosenBefore; });
            halvex::PresetManager::shared().setGroups({});
        });
        // The return type is given so that tags and section headings can stand in the same list of
        // flat entries.
        const auto tag = [](const char* raw) -> halvex::TagSet::FlatEntry {
            return ostrak::TagName::fromRawValue(QString::fromLatin1(raw));
        };
        // The set is a flat list in which a heading owns the tags after it up to the next heading.
        // "Texts" thus has Keys:Title and Keys:Description, and "People & pets" has
        // UserData:Artist. The names contain an "&" to test how it is shown.
        tagSets.replace(halvex::TagSetManager::Domain::chosen, [&tag](const halvex::TagSet&) {
            return halvex::TagSet({halvex::TagSection(u"Texts"_qs), tag("Keys:Title"), tag("Keys:Description"),
                                   halvex::TagSection(u"People & pets"_qs), tag("UserData:Artist")});
        });
        const halvex::PresetItem::Entry description(
            ostrak::TagName::fromRawValue(u"Keys:Description"_qs),
            halvex::PresetEdition::useCustomValue(
                halvex::UseCustomValueSettings{u"Harbour at dawn"_qs, halvex::PresetValueInsertion::replace}));
        // One group with one preset, which puts the text above into Keys:Description. The group
        // becomes a submenu of the Presets menu and the preset an item in it.
        halvex::PresetManager::shared().setGroups({std::make_shared<halvex::PresetGroup>(
            u"Scenes & places"_qs, QString(),
            QList{std::make_shared<halvex::PresetItem>(u"Keywords & type"_qs, QString(), QList{description})})});
        editor->addFiles({QUrl::fromLocalFile(movie)});
        // Files are added in the background. The list has to hold the file and the tasks have to
        // be finished before index 0 is selected, as the items below act on the selected file.
        QTRY_COMPARE_WITH_TIMEOUT(editor->metadataFileList()->files().size(), 1, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        editor->metadataFileList()->setSelection(brisa::IndexSet{0});
        MainMenu& menu = controller.mainMenu();

        // Opens the menu and those above it, as the user does, and chooses its enabled item of
        // the title; false when it has none.
        const auto choose = [](QMenu* submenu, const QString& itemTitle) {
            // Walks from the submenu up through its parents and stops at the first that is not a
            // menu. Prepending puts the outermost menu first, so the signals go out in the order
            // in which a user would open the menus.
            QList<QMenu*> path;
            for (QObject* each = submenu; qobject_cast<QMenu*>(each); each = each->parent())
                path.prepend(static_cast<QMenu*>(each));
            for (QMenu* each : std::as_const(path))
                Q_EMIT each->aboutToShow();
            for (QAction* item : submenu->actions()) {
                // Titles are compared as the user sees them, so neither a mnemonic nor a doubled
                // "&" has to be known by the caller. An item that has the title but is disabled is
                // passed over.
                if (shownTitle(item->text()) == itemTitle && item->isEnabled()) {
                    item->trigger();
                    return true;
                }
            }
            return false;
        };
        QAction* saveItem = menu.item(EditorFileCommand::saveSelectedFiles);
        // The checks in here leave the lambda and not the test function when they fail, and they
        // need a lambda that returns nothing. The failure is recorded all the same.
        const auto save = [&] {
            QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
            QVERIFY(choose(topMenuOf(menu, saveItem), shownTitle(saveItem->text())));
            // Both conditions are needed. Right after the trigger the save task may not have
            // started, so an idle task manager alone proves nothing; the edits must be gone as
            // well before the file is read back.
            QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy()
                                         && !editor->metadataFileList()->selectedEditors().value(0)->hasEdits(),
                                     taskTimeout);
        };

        QMenu* clearMenu = menu.menu(MainMenu::clearTagsSectionMenuIdentifier);
        QVERIFY(choose(clearMenu, u"People & pets"_qs));
        for (QAction* item : clearMenu->actions())
            QVERIFY2(brisa::MenuMnemonics::mnemonic(item->text()).isNull(), qPrintable(item->text()));
        save();
        // "-" is what ExifTool prints for a missing tag, so the artist was removed from the file.
        // The title belongs to the other section and must still have the fixture's value.
        QCOMPARE(exifToolValue(movie, u"UserData:Artist"_qs), u"-"_qs);
        QCOMPARE(exifToolValue(movie, u"Keys:Title"_qs), u"Keys title"_qs);

        QMenu* presets = menu.menu(MainMenu::presetsMenuIdentifier);
        // The Presets menu follows the preset library, so it is announced as opening before its
        // entries are searched for the new group.
        Q_EMIT presets->aboutToShow();
        QMenu* scenes = nullptr;
        for (QAction* item : presets->actions()) {
            if (item->menu() && shownTitle(item->text()) == u"Scenes & places"_qs)
                scenes = item->menu();
        }
        QVERIFY(scenes);
        Q_EMIT scenes->aboutToShow();
        // The raw text has the "&" doubled, which is how Qt is told to show one "&" and not to
        // take the next character as a mnemonic.
        QCOMPARE(scenes->menuAction()->text(), u"Scenes && places"_qs);
        // value(0) gives null for an empty menu, so a missing preset shows up as a failed
        // comparison with an empty text and not as a crash.
        QCOMPARE(scenes->actions().value(0) ? scenes->actions().value(0)->text() : QString(), u"Keywords && type"_qs);
        QVERIFY(choose(scenes, u"Keywords & type"_qs));
        save();
        QCOMPARE(exifToolValue(movie, u"Keys:Description"_qs), u"Harbour at dawn"_qs);

        // Placed in the temporary folder, so the table is removed together with the movie.
        const QString table = QDir(folder.path()).filePath(u"texts.csv"_qs);
        QVERIFY(choose(menu.menu(MainMenu::csvExportTagsSectionMenuIdentifier), u"Texts"_qs));
        QFileDialog* panel = nullptr;
        // The panel may appear some time after the item was chosen. The condition is evaluated on
        // each poll, so the assignment in it searches again every time, and panel is set once the
        // wait succeeds.
        QTRY_VERIFY((panel = editor->window()->findChild<QFileDialog*>(corvelle::EditorImportExportActions::panelObjectName))
                    && panel->isVisible());
        panel->selectFile(table);
        // accept is protected in QFileDialog, so it is called by name through the meta-object,
        // which does what pressing the dialog's button would do.
        QMetaObject::invokeMethod(panel, "accept");
        // The file can exist while it is still being written, so the test also waits for the tasks
        // to finish before it reads the table.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(table) && !halvex::TaskManager::shared().isBusy(), taskTimeout);
        QFile written(table);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The header has the file column first and then the tags of "Texts" in the order of the
        // set. UserData:Artist must be absent, as it is in the other section. trimmed removes the
        // line end.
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

        // The fixture itself is opened and not a copy, because this test saves nothing: it opens
        // the sheet and cancels it.
        editor->addFiles({QUrl::fromLocalFile(corvelle::test::fixturePath(u"movie.mp4"_qs))});
        QTRY_COMPARE_WITH_TIMEOUT(editor->metadataFileList()->files().size(), 1, 60000);
        editor->metadataFileList()->setSelection(brisa::IndexSet{0});
        QVERIFY(QTest::qWaitForWindowActive(editor->window()));
        // Sent to the window and not triggered on the item, so the check covers the whole way from
        // the key to the action.
        QTest::keyClick(editor->window(), Qt::Key_L, Qt::ControlModifier);
        corvelle::FindLocationWindowController* sheet = nullptr;
        // The sheet is searched for by its type among the window's children. As with the file
        // panel, the search is repeated on each poll until the sheet is there and visible.
        QTRY_VERIFY((sheet = editor->window()->findChild<corvelle::FindLocationWindowController*>()) && sheet->isVisible());
        QVERIFY(sheet->location());
        // The sheet starts from the coordinates of the selected file. The tolerance accepts
        // latitudes between 48.8583 and 48.8585, about eleven metres either way, so rounding in
        // the stored form does not matter; the check above ensures that there is a location to
        // read.
        QVERIFY(std::abs(sheet->location()->latitude() - 48.8584) < 1e-4);
        sheet->cancelAction()->trigger();
    }

    void preferencesCommandOpensThePreferences()
    {
        AppController controller(withoutModifiers());
        QVERIFY(controller.launch());
        QAction* item = controller.mainMenu().item(ApplicationCommands::preferences);
        // With this context the shortcut works in whichever window of the application is active,
        // where a window shortcut would need the editor window in front.
        QCOMPARE(item->shortcutContext(), Qt::ApplicationShortcut);
        item->trigger();
        // The preferences window belongs to a shared controller and not to this test, so it is
        // closed at the end and not deleted.
        QWidget* window = corvelle::PreferencesController::shared().window();
        QVERIFY(window->isVisible());
        window->close();
    }
};

// As the class is declared in a .cpp file, its moc output is included below this line, after the
// full definition that it refers to.
CORVELLE_TEST_MAIN_WITH_PRIVATE_BUS(MainMenuTest)
#include "MainMenuTest.moc"
