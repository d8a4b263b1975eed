/*
 * Builds the program's menus out of actions that already exist: the editor window and the
 * application supply them, and the menus hang up the same QAction objects, so that state, title
 * and shortcut are shared with other places that use them. The constructor runs the build methods
 * in the order of the menu bar and assigns the mnemonics last. addMenu() records a top menu in
 * menus_, the list that attach(), the searches and the destructor walk; submenus are reached
 * through their parents. Commands of different enum types pass through CommandHandle, by which an
 * item can be found again.
 */
#include "app/MainMenu.h"

#include "editor/EditorWindowInterface.h"
#include "platform/brisa/ui/MenuMnemonics.h"
#include "platform/brisa/ui/MenuTree.h"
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
#include "tags/SectionPopUpMenu.h"
#include "widgets/TextLocalizer.h"
#include "widgets/menus/PresetPopUpMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace corvelle {

// Object names by which menu() finds the menus whose entries are not put in here: the four section
// lists and the presets.
const QString MainMenu::copyTagsSectionMenuIdentifier = QStringLiteral("CopyTagsSectionPopUpMenu");
const QString MainMenu::restoreTagsSectionMenuIdentifier = QStringLiteral("RestoreTagsSectionPopUpMenu");
const QString MainMenu::clearTagsSectionMenuIdentifier = QStringLiteral("ClearTagsSectionPopUpMenu");
const QString MainMenu::csvExportTagsSectionMenuIdentifier = QStringLiteral("CSVExportTagsSectionPopUpMenu");
const QString MainMenu::presetsMenuIdentifier = QStringLiteral("PresetsPopUpMenu");

// The application and the editor are asked for their actions during construction, so both must be
// able to answer by then. The calls also set the order of the bar, since addMenu() appends to
// menus_. The mnemonics come last, as letters can be shared out only when the titles that compete
// for them are there.
MainMenu::MainMenu(const ApplicationCommands& application, const EditorWindowInterface& editor, QObject* parent)
    : QObject(parent), application_(application), editor_(editor)
{
    buildFileMenu();
    buildEditMenu();
    buildTagsMenu();
    buildImageMenu();
    buildDateMenu();
    buildLocationMenu();
    buildPresetsMenu();
    buildViewMenu();
    buildWindowMenu();
    buildHelpMenu();
    assignMnemonics();
}

MainMenu::~MainMenu()
{
    // Top menus are made without a parent and a menu bar does not take them over, so they are
    // deleted here. Submenus go with the menu that is their parent. The command actions stay, as
    // QMenu does not own actions that are added to it.
    qDeleteAll(menus_);
}

// Letters need to differ among entries shown together. Each menu's tree is therefore handled on
// its own, and the titles of the top menus are collected and assigned in one call, as they stand
// side by side in the bar.
void MainMenu::assignMnemonics()
{
    QList<QAction*> titles;
    for (QMenu* menu : std::as_const(menus_)) {
        titles << menu->menuAction();
        brisa::MenuMnemonics::assignTree(menu);
    }
    brisa::MenuMnemonics::assign(titles);
}

// The bar shows the menus but this object keeps them, so it must live as long as the bar is to
// show them.
void MainMenu::attach(QMenuBar* bar) const
{
    for (QMenu* menu : menus_)
        bar->addMenu(menu);
}

// Collected anew at each call, so that items added after construction are found too. Actions for
// which CommandHandle::of() is null are left out, and an action that hangs in two menus is listed
// once, at its first place.
QList<QAction*> MainMenu::items() const
{
    QList<QAction*> found;
    for (QMenu* top : menus_) {
        for (QMenu* menu : brisa::MenuTree::allMenus(top)) {
            for (QAction* action : menu->actions()) {
                if (!CommandHandle::of(action).isNull() && !found.contains(action))
                    found << action;
            }
        }
    }
    return found;
}

// Null when no menu holds the command, which is also the case for an editor command that addItem()
// found no action for.
QAction* MainMenu::item(CommandHandle command) const
{
    for (QAction* action : items()) {
        if (CommandHandle::of(action) == command)
            return action;
    }
    return nullptr;
}

// Compares object names, as the titles are localized. The first match in the order of the bar
// wins, so an identifier should be given to one menu.
QMenu* MainMenu::menu(const QString& identifier) const
{
    for (QMenu* top : menus_) {
        for (QMenu* menu : brisa::MenuTree::allMenus(top)) {
            if (menu->objectName() == identifier)
                return menu;
        }
    }
    return nullptr;
}

// Called for top menus and submenus alike, since opening a menu sets the mnemonics of its own
// items and not of those below. The connection ends with either object, and the captured menu is
// the sender, so it exists whenever the function runs.
void MainMenu::watch(QMenu* menu)
{
    // An item that is off says why in its tooltip.
    menu->setToolTipsVisible(true);
    // Items made or titled since (the presets, the sections, the application's own).
    connect(menu, &QMenu::aboutToShow, this, [menu] { brisa::MenuMnemonics::assign(menu->actions()); });
}

// Takes over a menu passed in: it enters menus_ and the destructor deletes it, so nothing else may
// delete it. An empty key gives an empty title without a lookup.
QMenu* MainMenu::addMenu(const QString& titleKey, QMenu* menu)
{
    if (!menu)
        menu = new QMenu;
    menu->setTitle(titleKey.isEmpty() ? QString() : localizedString(titleKey));
    watch(menu);
    menus_ << menu;
    return menu;
}

// A menu passed in needs a parent of its own, because QMenu::addMenu(QMenu*) does not take it
// over; one made from the title belongs to `parent`. Neither enters menus_, which would put it in
// the bar and have it deleted apart from its parent.
QMenu* MainMenu::addSubmenu(QMenu* parent, const QString& titleKey, const QString& identifier, QMenu* menu)
{
    if (menu) {
        menu->setTitle(localizedString(titleKey));
        parent->addMenu(menu);
    } else {
        menu = parent->addMenu(localizedString(titleKey));
    }
    menu->setObjectName(identifier);
    watch(menu);
    return menu;
}

// The editor may have no action for a command; it is then skipped, null is returned and the menu
// is built without it. Separators that end up side by side this way are folded into one by QMenu's
// default, so the builders need no check of their own.
QAction* MainMenu::addItem(QMenu* menu, CommandHandle command)
{
    QAction* action = editor_.commandAction(command);
    if (action)
        menu->addAction(action);
    return action;
}

// The action is added without a check, so the application must have one for each Id used below. It
// is returned for the few items that are kept in members.
QAction* MainMenu::addApplicationAction(QMenu* menu, ApplicationCommands::Id command)
{
    QAction* action = application_.commandAction(command);
    menu->addAction(action);
    return action;
}

// Entries appear in the order of the calls, and a submenu hangs where addSubmenu() is called,
// whenever it is filled. So the folder settings item, added to `menu` after the sorting submenu,
// stands below that submenu and not in it.
void MainMenu::buildFileMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuFileMenu"));
    addApplicationAction(menu, ApplicationCommands::openFiles);
    addApplicationAction(menu, ApplicationCommands::openPhotos);
    menu->addSeparator();
    addItem(menu, EditorFileCommand::saveSelectedFiles);
    addItem(menu, EditorFileCommand::saveAllEditedFiles);
    addItem(menu, EditorFileCommand::reloadSelectedFiles);
    addItem(menu, EditorFileCommand::restoreSelectedFiles);
    menu->addSeparator();
    addItem(menu, EditorFileCommand::removeSelectedFiles);
    addItem(menu, EditorFileCommand::removeAllFiles);
    menu->addSeparator();

    QMenu* selection = addSubmenu(menu, QStringLiteral("MainMenuSelectFilesMenu"));
    addItem(selection, EditorFileCommand::selectPreviousFile);
    addItem(selection, EditorFileCommand::selectNextFile);
    selection->addSeparator();
    addItem(selection, EditorFileCommand::selectAllFiles);
    addItem(selection, EditorFileCommand::deselectAllFiles);
    addItem(selection, EditorFileCommand::invertFileSelection);
    selection->addSeparator();
    addItem(selection, EditorFileCommand::showFileSelectPanel);

    QMenu* sorting = addSubmenu(menu, QStringLiteral("MainMenuSortFilesMenu"));
    addItem(sorting, EditorFileCommand::sortFilesUsingAscendingFilename);
    addItem(sorting, EditorFileCommand::sortFilesUsingDescendingFilename);
    addItem(sorting, EditorFileCommand::sortFilesUsingAscendingPath);
    addItem(sorting, EditorFileCommand::sortFilesUsingDescendingPath);
    sorting->addSeparator();
    addItem(sorting, EditorFileCommand::showFileSortPanel);

    addItem(menu, EditorFileCommand::showFolderSettingsPanel);
    menu->addSeparator();
    addItem(menu, EditorFileCommand::inspectSelectedFiles);
    addItem(menu, EditorFileCommand::uninspectSelectedFiles);
    addItem(menu, EditorFileCommand::revealSelectedFilesInFinder);
    menu->addSeparator();

    QMenu* importing = addSubmenu(menu, QStringLiteral("MainMenuImportMenu"));
    addItem(importing, EditorImportExportCommand::importTagsWithFastOptions);
    addItem(importing, EditorImportExportCommand::importTagsWithTagOptions);
    addItem(importing, EditorImportExportCommand::importTagsWithStreamOptions);
    importing->addSeparator();
    // Enumerators of one type in braces give the loop its list; each value turns into a
    // CommandHandle on the way into addItem(). A new format is put in by adding its enumerator,
    // provided that the editor has an action for it.
    for (const EditorImportExportCommand command :
         {EditorImportExportCommand::importEXIFSidecar, EditorImportExportCommand::importMIESidecar,
          EditorImportExportCommand::importEXVSidecar, EditorImportExportCommand::importICCSidecar,
          EditorImportExportCommand::importVRDSidecar, EditorImportExportCommand::importXMPSidecar})
        addItem(importing, command);
    addItem(importing, EditorImportExportCommand::importCopiesSidecar);
    importing->addSeparator();
    addItem(importing, EditorImportExportCommand::importCSVTable);

    QMenu* exporting = addSubmenu(menu, QStringLiteral("MainMenuExportMenu"));
    // This submenu has eight formats: the six that the import list and the submenu for sidecars
    // beside the files have as well, and the CSV and JSON sidecars, which are in neither.
    QMenu* toFolder = addSubmenu(exporting, QStringLiteral("MainMenuExportTagsToFolderMenu"));
    for (const EditorImportExportCommand command :
         {EditorImportExportCommand::exportTagsToEXIFSidecar, EditorImportExportCommand::exportTagsToMIESidecar,
          EditorImportExportCommand::exportTagsToEXVSidecar, EditorImportExportCommand::exportTagsToICCSidecar,
          EditorImportExportCommand::exportTagsToVRDSidecar, EditorImportExportCommand::exportTagsToXMPSidecar,
          EditorImportExportCommand::exportTagsToCSVSidecar, EditorImportExportCommand::exportTagsToJSONSidecar})
        addItem(toFolder, command);
    QMenu* besideFiles = addSubmenu(exporting, QStringLiteral("MainMenuExportSidecarsMenu"));
    for (const EditorImportExportCommand command :
         {EditorImportExportCommand::exportEXIFSidecar, EditorImportExportCommand::exportMIESidecar,
          EditorImportExportCommand::exportEXVSidecar, EditorImportExportCommand::exportICCSidecar,
          EditorImportExportCommand::exportVRDSidecar, EditorImportExportCommand::exportXMPSidecar})
        addItem(besideFiles, command);
    exporting->addSeparator();
    addItem(exporting, EditorImportExportCommand::exportCSVTableWithAllTags);
    // Carries an identifier, so that menu() can find it when its sections are to be put in.
    addSubmenu(exporting, QStringLiteral("MainMenuExportCSVTableWithSectionMenu"), csvExportTagsSectionMenuIdentifier,
               new SectionPopUpMenu({}, exporting));
    addItem(exporting, EditorImportExportCommand::exportCSVTableWithOptions);
    exporting->addSeparator();
    addItem(exporting, EditorFileCommand::exportFilesToPhotosApp);
    addItem(exporting, EditorFileCommand::transferFilesToLindmere);

    menu->addSeparator();
    addApplicationAction(menu, ApplicationCommands::closeWindow);
    // Its title, with the application's name, comes at launch.
    quitAppMenuItem_ = addApplicationAction(menu, ApplicationCommands::quit);
}

// Cut, copy and paste are the general commands here; those for tags, values and locations are
// separate commands in their own menus. In the same way selectAll and deselectAll are other
// commands than selectAllFiles and deselectAllFiles in the File menu.
void MainMenu::buildEditMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuEditMenu"));
    addItem(menu, EditorCopyCutPasteCommand::undo);
    // Spelled out: the platform's own Redo key may be Ctrl+Y, which shows Quick Look.
    addItem(menu, EditorCopyCutPasteCommand::redo);
    menu->addSeparator();
    addItem(menu, EditorCopyCutPasteCommand::cut);
    addItem(menu, EditorCopyCutPasteCommand::copy);
    addItem(menu, EditorCopyCutPasteCommand::paste);
    addItem(menu, EditorCopyCutPasteCommand::del);
    menu->addSeparator();
    addItem(menu, EditorFileCommand::selectAll);
    addItem(menu, EditorFileCommand::deselectAll);
    menu->addSeparator();
    preferencesMenuItem_ = addApplicationAction(menu, ApplicationCommands::preferences);
}

void MainMenu::buildTagsMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuTagsMenu"));

    QMenu* value = addSubmenu(menu, QStringLiteral("MainMenuSelectedValueMenu"));
    addItem(value, EditorTagCommand::editSelectedTableValue);
    addItem(value, EditorTagCommand::quickActionSelectedTableValue);
    addItem(value, EditorTagCommand::rawEditSelectedTableValue);
    value->addSeparator();
    addItem(value, EditorTagCommand::restoreSelectedTableValue);
    addItem(value, EditorTagCommand::clearSelectedTableValue);
    addItem(value, EditorTagCommand::forceSelectedTableValue);
    value->addSeparator();
    addItem(value, EditorTagCommand::copySelectedTableValue);
    addItem(value, EditorTagCommand::cutSelectedTableValue);
    addItem(value, EditorTagCommand::pasteSelectedTableValue);
    menu->addSeparator();

    // Restore, clear and copy, each over the four tag families, the selected and the displayed
    // rows, a section, chosen streams and all streams.
    struct Family {
        const char* menuKey;
        const char* sectionMenuKey;
        // Refers to one of the static identifiers of MainMenu, which outlive the loop.
        const QString& sectionMenu;
        QList<CommandHandle> families;
        CommandHandle selected, displayed, chosenStreams, allStreams;
    };
    using C = EditorTagCommand;
    // The three rows differ in keys and commands alone; the layout is in the loop body. Fields are
    // filled by position, so a row must follow the order of the struct: selected and displayed
    // swapped would still compile, and the two items would change places in the menu.
    for (const Family& family :
         {Family{"MainMenuRestoreTagsMenu",
                 "MainMenuRestoreChosenSectionMenu",
                 restoreTagsSectionMenuIdentifier,
                 {C::restoreEXIFTags, C::restoreIPTCTags, C::restoreXMPTags, C::restoreQuicktimeTags},
                 C::restoreSelectedTags,
                 C::restoreDisplayedTags,
                 C::restoreChosenStreams,
                 C::restoreAllStreams},
          Family{"MainMenuClearTagsMenu",
                 "MainMenuClearChosenSectionMenu",
                 clearTagsSectionMenuIdentifier,
                 {C::clearEXIFTags, C::clearIPTCTags, C::clearXMPTags, C::clearQuicktimeTags},
                 C::clearSelectedTags,
                 C::clearDisplayedTags,
                 C::clearChosenStreams,
                 C::clearAllStreams},
          Family{"MainMenuCopyTagsMenu",
                 "MainMenuCopyChosenSectionMenu",
                 copyTagsSectionMenuIdentifier,
                 {C::copyEXIFTags, C::copyIPTCTags, C::copyXMPTags, C::copyQuicktimeTags},
                 C::copySelectedTags,
                 C::copyDisplayedTags,
                 C::copyChosenStreams,
                 C::copyAllStreams}}) {
        // One row gives four family items, two for rows of the table, a section submenu and two
        // for streams, with separators after the fourth and the sixth item. Over the three rows
        // that makes 24 commands and three section menus.
        QMenu* submenu = addSubmenu(menu, QString::fromLatin1(family.menuKey));
        for (const CommandHandle command : family.families)
            addItem(submenu, command);
        submenu->addSeparator();
        addItem(submenu, family.selected);
        addItem(submenu, family.displayed);
        submenu->addSeparator();
        // Each row makes its own section menu under its own identifier, so that menu() can tell
        // the ones for restoring, clearing and copying apart. `submenu` is handed over as its
        // parent, since hanging it up does not pass on ownership.
        addSubmenu(submenu, QString::fromLatin1(family.sectionMenuKey), family.sectionMenu,
                   new SectionPopUpMenu({}, submenu));
        addItem(submenu, family.chosenStreams);
        addItem(submenu, family.allStreams);
    }

    QMenu* paste = addSubmenu(menu, QStringLiteral("MainMenuPasteTagsMenu"));
    addItem(paste, EditorTagCommand::pasteAndMergeTags);
    addItem(paste, EditorTagCommand::clearAndPasteTags);

    // These come from EditorTagBlockCommand, not from EditorTagCommand as the clear items do, but
    // keep the order of the four families used above.
    QMenu* blocks = addSubmenu(menu, QStringLiteral("MainMenuDeleteStreamBlocksMenu"));
    for (const EditorTagBlockCommand command :
         {EditorTagBlockCommand::deleteEXIFStreamBlock, EditorTagBlockCommand::deleteIPTCStreamBlock,
          EditorTagBlockCommand::deleteXMPStreamBlock, EditorTagBlockCommand::deleteQuicktimeStreamBlock})
        addItem(blocks, command);
    blocks->addSeparator();
    addItem(blocks, EditorTagBlockCommand::deleteChosenStreamBlock);
    addItem(blocks, EditorTagBlockCommand::deleteAllStreamBlocks);
    menu->addSeparator();

    addItem(menu, EditorTagCommand::syncSelectedDateTags);
    addItem(menu, EditorTagCommand::syncDisplayedDateTags);
    menu->addSeparator();

    QMenu* selection = addSubmenu(menu, QStringLiteral("MainMenuTagSelectionMenu"));
    addItem(selection, EditorTagCommand::selectPreviousTags);
    addItem(selection, EditorTagCommand::selectNextTags);
    selection->addSeparator();
    addItem(selection, EditorTagCommand::selectAllTags);
    addItem(selection, EditorTagCommand::deselectAllTags);
    addItem(selection, EditorTagCommand::invertTagSelection);
    addItem(selection, EditorTagCommand::selectDateTags);
    addItem(menu, EditorTagPanelCommand::showTagSelectPanel);
    addItem(menu, EditorTagPanelCommand::showTagFilterPanel);
    addItem(menu, EditorTagPanelCommand::showTagManagePanel);
    addItem(menu, EditorTagBlockCommand::showSyncFolderTagsPanel);
    menu->addSeparator();
    addItem(menu, EditorMediaInfoCommand::downloadVideoInfo);
    addItem(menu, EditorTagBlockCommand::deleteItunMoviPlist);
}

// The four items at the top have namesakes in the EXIF and the QuickTime submenu, in the same
// order: left, right, horizontal, vertical. They are twelve distinct commands, so rewiring one of
// the upper items does not reach those below.
void MainMenu::buildImageMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuImageMenu"));
    addItem(menu, EditorImageCommand::rotateLeft);
    addItem(menu, EditorImageCommand::rotateRight);
    addItem(menu, EditorImageCommand::horizontalFlip);
    addItem(menu, EditorImageCommand::verticalFlip);
    QMenu* exif = addSubmenu(menu, QStringLiteral("MainMenuEXIFOrientationMenu"));
    for (const EditorImageCommand command :
         {EditorImageCommand::exifRotateLeft, EditorImageCommand::exifRotateRight,
          EditorImageCommand::exifHorizontalFlip, EditorImageCommand::exifVerticalFlip})
        addItem(exif, command);
    QMenu* quicktime = addSubmenu(menu, QStringLiteral("MainMenuQuickTimeOrientationMenu"));
    for (const EditorImageCommand command :
         {EditorImageCommand::quicktimeRotateLeft, EditorImageCommand::quicktimeRotateRight,
          EditorImageCommand::quicktimeHorizontalFlip, EditorImageCommand::quicktimeVerticalFlip})
        addItem(quicktime, command);
    menu->addSeparator();
    addItem(menu, EditorImageCommand::restoreEXIFThumbnail);
    addItem(menu, EditorImageCommand::clearEXIFThumbnail);
    addItem(menu, EditorImageCommand::exportEXIFThumbnail);
    addItem(menu, EditorImageCommand::exportJPGFromRaw);
    menu->addSeparator();
    addItem(menu, EditorImageCommand::editQuicktimeCovertArt);
}

// The date items are members of EditorImageCommand, so they have to be looked for there and not in
// a date type of their own.
void MainMenu::buildDateMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuDateMenu"));
    addItem(menu, EditorImageCommand::updateAllDates);
    addItem(menu, EditorImageCommand::syncAllDates);
}

// General items come first, then a submenu for each tag family, then completion and the geotag
// files. The family submenus differ in their groups, so a table like the one in buildTagsMenu()
// would not fit them.
void MainMenu::buildLocationMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuLocationMenu"));
    addItem(menu, EditorLocationCommand::searchLocation);
    addItem(menu, EditorLocationCommand::importLocation);
    addItem(menu, EditorLocationCommand::restoreLocation);
    addItem(menu, EditorLocationCommand::clearLocation);
    menu->addSeparator();
    addItem(menu, EditorLocationCommand::cutLocationTags);
    addItem(menu, EditorLocationCommand::copyLocationTags);
    addItem(menu, EditorLocationCommand::pasteLocationTags);
    menu->addSeparator();

    QMenu* coordinates = addSubmenu(menu, QStringLiteral("MainMenuCoordinatesMenu"));
    addItem(coordinates, EditorLocationCommand::copyCoordinates);
    for (const EditorLocationCommand command :
         {EditorLocationCommand::copyCoordinatesDDddddd, EditorLocationCommand::copyCoordinatesPreDDMMmmm,
          EditorLocationCommand::copyCoordinatesPostDDMMSSs, EditorLocationCommand::copyCoordinatesISO6709})
        addItem(coordinates, command);
    coordinates->addSeparator();
    addItem(coordinates, EditorLocationCommand::pasteCoordinates);

    // Three groups: the coordinate, the location tags and the stamp tags. The stamp has a fifth
    // command, syncing, that the location group lacks.
    QMenu* exif = addSubmenu(menu, QStringLiteral("MainMenuEXIFLocationMenu"));
    for (const EditorLocationCommand command :
         {EditorLocationCommand::copyEXIFGPSCoordinate, EditorLocationCommand::pasteEXIFGPSCoordinate,
          EditorLocationCommand::importEXIFGPSCoordinate})
        addItem(exif, command);
    exif->addSeparator();
    for (const EditorLocationCommand command :
         {EditorLocationCommand::copyEXIFGPSLocationTags, EditorLocationCommand::pasteEXIFGPSLocationTags,
          EditorLocationCommand::restoreEXIFGPSLocation, EditorLocationCommand::clearEXIFGPSLocation})
        addItem(exif, command);
    exif->addSeparator();
    for (const EditorLocationCommand command :
         {EditorLocationCommand::copyEXIFGPSStampTags, EditorLocationCommand::pasteEXIFGPSStampTags,
          EditorLocationCommand::restoreEXIFGPSStamp, EditorLocationCommand::clearEXIFGPSStamp,
          EditorLocationCommand::syncEXIFGPSStamp})
        addItem(exif, command);

    // IPTC has an address where the other three families have coordinates, and that address can be
    // copied but has no paste or import item here.
    QMenu* iptc = addSubmenu(menu, QStringLiteral("MainMenuIPTCLocationMenu"));
    addItem(iptc, EditorLocationCommand::copyIPTCLocationAddress);
    iptc->addSeparator();
    for (const EditorLocationCommand command :
         {EditorLocationCommand::copyIPTCLocationTags, EditorLocationCommand::pasteIPTCLocationTags,
          EditorLocationCommand::restoreIPTCLocation, EditorLocationCommand::clearIPTCLocation})
        addItem(iptc, command);

    QMenu* xmp = addSubmenu(menu, QStringLiteral("MainMenuXMPLocationMenu"));
    for (const EditorLocationCommand command :
         {EditorLocationCommand::copyXMPCoordinate, EditorLocationCommand::pasteXMPCoordinate,
          EditorLocationCommand::importXMPCoordinate})
        addItem(xmp, command);
    xmp->addSeparator();
    for (const EditorLocationCommand command :
         {EditorLocationCommand::copyXMPLocationTags, EditorLocationCommand::pasteXMPLocationTags,
          EditorLocationCommand::restoreXMPLocation, EditorLocationCommand::clearXMPLocation})
        addItem(xmp, command);

    QMenu* quicktime = addSubmenu(menu, QStringLiteral("MainMenuQuickTimeLocationMenu"));
    for (const EditorLocationCommand command :
         {EditorLocationCommand::copyQuicktimeCoordinate, EditorLocationCommand::pasteQuicktimeCoordinate,
          EditorLocationCommand::importQuicktimeCoordinate})
        addItem(quicktime, command);
    quicktime->addSeparator();
    for (const EditorLocationCommand command :
         {EditorLocationCommand::copyQuicktimeLocationTags, EditorLocationCommand::pasteQuicktimeLocationTags,
          EditorLocationCommand::restoreQuicktimeLocation, EditorLocationCommand::clearQuicktimeLocation})
        addItem(quicktime, command);

    // Five sources to complete from: three coordinates, and the addresses of IPTC and XMP. EXIF
    // and QuickTime have no address entry, and IPTC has no coordinate one.
    QMenu* autocomplete = addSubmenu(menu, QStringLiteral("MainMenuAutocompleteLocationMenu"));
    for (const EditorLocationCommand command :
         {EditorLocationCommand::autocompleteUsingEXIFCoordinate, EditorLocationCommand::autocompleteUsingXMPCoordinate,
          EditorLocationCommand::autocompleteUsingQuickTimeCoordinate,
          EditorLocationCommand::autocompleteUsingIPTCAddress, EditorLocationCommand::autocompleteUsingXMPAddress})
        addItem(autocomplete, command);
    menu->addSeparator();
    addItem(menu, EditorLocationCommand::importGeotags);
    addItem(menu, EditorLocationCommand::exportKMLGeotags);
    addItem(menu, EditorLocationCommand::exportGPXGeotags);
}

// Its fixed items (the preset manager, then saving as a preset) and what the preset items do
// are put in at launch.
void MainMenu::buildPresetsMenu()
{
    // addMenu() takes over the new menu and returns it, so its name can be set in the same
    // statement; unlike addSubmenu() it takes no identifier.
    addMenu(QStringLiteral("MainMenuPresetsMenu"), new PresetPopUpMenu)->setObjectName(presetsMenuIdentifier);
    // The action is fetched without being added to the menu. It comes straight from the editor, so
    // it may be null here, the case that addItem() skips.
    savePresetMenuItem_ = editor_.commandAction(EditorPresetCommand::savePreset);
}

// The tick beside an item comes with the editor's action, so the menu needs no code of its own to
// follow the window's state.
void MainMenu::buildViewMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuViewMenu"));
    for (const EditorViewCommand command :
         {EditorViewCommand::switchToPreviewSection, EditorViewCommand::switchToTagsSection,
          EditorViewCommand::switchToMapSection, EditorViewCommand::switchToRawSection})
        addItem(menu, command);
    menu->addSeparator();
    addItem(menu, EditorViewCommand::toggleFileViewMode);
    addItem(menu, EditorViewCommand::toggleAllColumnsInFileList);
    menu->addSeparator();
    // Each shown state is one item, ticked while it is shown (the window's actions are checkable).
    addItem(menu, EditorViewCommand::toggleEditingSidebar);
    addItem(menu, EditorViewCommand::toggleQuickLook);
    addItem(menu, EditorViewCommand::showTaskManager);
}

void MainMenu::buildWindowMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuWindowMenu"));
    addApplicationAction(menu, ApplicationCommands::minimizeWindow);
    menu->addSeparator();
    // One item per window, ticked while the window is shown; the show commands are for the
    // toolbars and buttons of the other windows.
    for (const ApplicationCommands::Id toggle :
         {ApplicationCommands::toggleEditor, ApplicationCommands::togglePresetManager,
          ApplicationCommands::toggleKeywordManager, ApplicationCommands::toggleRemoteControl})
        addApplicationAction(menu, toggle);
}

// Both actions are kept in members as well, like the quit and preferences items, so that they can
// be reached without a search.
void MainMenu::buildHelpMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuHelpMenu"));
    helpAppMenuItem_ = addApplicationAction(menu, ApplicationCommands::help);
    menu->addSeparator();
    aboutAppMenuItem_ = addApplicationAction(menu, ApplicationCommands::about);
}

} // namespace corvelle
