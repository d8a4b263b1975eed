#include "app/MainMenu.h"

#include "editor/EditorWindowInterface.h"
#include "platform/brisa/ui/MenuMnemonics.h"
#include "platform/brisa/ui/MenuTree.h"
#include "tags/SectionPopUpMenu.h"
#include "widgets/TextLocalizer.h"
#include "widgets/menus/PresetPopUpMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace corvelle {

const QString MainMenu::copyTagsSectionMenuIdentifier = QStringLiteral("CopyTagsSectionPopUpMenu");
const QString MainMenu::restoreTagsSectionMenuIdentifier = QStringLiteral("RestoreTagsSectionPopUpMenu");
const QString MainMenu::clearTagsSectionMenuIdentifier = QStringLiteral("ClearTagsSectionPopUpMenu");
const QString MainMenu::csvExportTagsSectionMenuIdentifier = QStringLiteral("CSVExportTagsSectionPopUpMenu");
const QString MainMenu::presetsMenuIdentifier = QStringLiteral("PresetsPopUpMenu");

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
    qDeleteAll(menus_);
}

void MainMenu::assignMnemonics()
{
    QList<QAction*> titles;
    for (QMenu* menu : std::as_const(menus_)) {
        titles << menu->menuAction();
        brisa::MenuMnemonics::assignTree(menu);
    }
    brisa::MenuMnemonics::assign(titles);
}

void MainMenu::attach(QMenuBar* bar) const
{
    for (QMenu* menu : menus_)
        bar->addMenu(menu);
}

QString MainMenu::titleKey(const QString& command)
{
    QString name = command;
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return QStringLiteral("MainMenu") + name;
}

QList<QAction*> MainMenu::items() const
{
    QList<QAction*> found;
    for (QMenu* top : menus_) {
        for (QMenu* menu : brisa::MenuTree::allMenus(top)) {
            for (QAction* action : menu->actions()) {
                if (!action->objectName().isEmpty() && !found.contains(action))
                    found << action;
            }
        }
    }
    return found;
}

QAction* MainMenu::item(const QString& command) const
{
    for (QAction* action : items()) {
        if (action->objectName() == command)
            return action;
    }
    return nullptr;
}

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

void MainMenu::watch(QMenu* menu)
{
    // Items made or titled since (the presets, the sections, the application's own).
    connect(menu, &QMenu::aboutToShow, this, [menu] { brisa::MenuMnemonics::assign(menu->actions()); });
}

QMenu* MainMenu::addMenu(const QString& titleKey, QMenu* menu)
{
    if (!menu)
        menu = new QMenu;
    menu->setTitle(titleKey.isEmpty() ? QString() : localizedString(titleKey));
    watch(menu);
    menus_ << menu;
    return menu;
}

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

QAction* MainMenu::editorAction(const QString& command, const QKeySequence& shortcut, const QString& itemTitleKey)
{
    QAction* action = editor_.commandAction(command);
    if (!action)
        return nullptr;
    action->setText(localizedString(itemTitleKey.isEmpty() ? titleKey(command) : itemTitleKey));
    // The menu's key stays with its command.
    if (action->shortcuts().isEmpty() && !shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QAction* MainMenu::addItem(QMenu* menu, const QString& command, const QKeySequence& shortcut)
{
    QAction* action = editorAction(command, shortcut);
    if (action)
        menu->addAction(action);
    return action;
}

QAction* MainMenu::addApplicationAction(QMenu* menu, ApplicationCommands::Id command)
{
    QAction* action = application_.commandAction(command);
    menu->addAction(action);
    return action;
}

void MainMenu::buildFileMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuFileMenu"));
    addApplicationAction(menu, ApplicationCommands::openFiles);
    addApplicationAction(menu, ApplicationCommands::openPhotos);
    menu->addSeparator();
    addItem(menu, QStringLiteral("saveSelectedFiles:"), QKeySequence::Save);
    addItem(menu, QStringLiteral("saveAllEditedFiles:"), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    addItem(menu, QStringLiteral("reloadSelectedFiles:"), QKeySequence(QStringLiteral("Ctrl+R")));
    addItem(menu, QStringLiteral("restoreSelectedFiles:"));
    menu->addSeparator();
    addItem(menu, QStringLiteral("removeSelectedFiles:"), QKeySequence(QStringLiteral("Ctrl+Backspace")));
    addItem(menu, QStringLiteral("removeAllFiles:"));
    menu->addSeparator();

    QMenu* selection = addSubmenu(menu, QStringLiteral("MainMenuSelectFilesMenu"));
    addItem(selection, QStringLiteral("selectPreviousFile:"), QKeySequence(QStringLiteral("Ctrl+[")));
    addItem(selection, QStringLiteral("selectNextFile:"), QKeySequence(QStringLiteral("Ctrl+]")));
    selection->addSeparator();
    addItem(selection, QStringLiteral("selectAllFiles:"));
    addItem(selection, QStringLiteral("deselectAllFiles:"));
    addItem(selection, QStringLiteral("invertFileSelection:"));
    selection->addSeparator();
    addItem(selection, QStringLiteral("showFileSelectPanel:"));

    QMenu* sorting = addSubmenu(menu, QStringLiteral("MainMenuSortFilesMenu"));
    addItem(sorting, QStringLiteral("sortFilesUsingAscendingFilename:"));
    addItem(sorting, QStringLiteral("sortFilesUsingDescendingFilename:"));
    addItem(sorting, QStringLiteral("sortFilesUsingAscendingPath:"));
    addItem(sorting, QStringLiteral("sortFilesUsingDescendingPath:"));
    sorting->addSeparator();
    addItem(sorting, QStringLiteral("showFileSortPanel:"));

    addItem(menu, QStringLiteral("showFolderSettingsPanel:"));
    menu->addSeparator();
    addItem(menu, QStringLiteral("inspectSelectedFiles:"), QKeySequence(QStringLiteral("Ctrl+I")));
    addItem(menu, QStringLiteral("uninspectSelectedFiles:"));
    addItem(menu, QStringLiteral("revealSelectedFilesInFinder:"));
    menu->addSeparator();

    QMenu* importing = addSubmenu(menu, QStringLiteral("MainMenuImportMenu"));
    addItem(importing, QStringLiteral("importTagsWithFastOptions:"));
    addItem(importing, QStringLiteral("importTagsWithTagOptions:"));
    addItem(importing, QStringLiteral("importTagsWithStreamOptions:"));
    importing->addSeparator();
    for (const char* command : {"importEXIFSidecar:", "importMIESidecar:", "importEXVSidecar:", "importICCSidecar:",
                                "importVRDSidecar:", "importXMPSidecar:"})
        addItem(importing, QString::fromLatin1(command));
    addItem(importing, QStringLiteral("importCopiesSidecar:"));
    importing->addSeparator();
    addItem(importing, QStringLiteral("importCSVTable:"));

    QMenu* exporting = addSubmenu(menu, QStringLiteral("MainMenuExportMenu"));
    QMenu* toFolder = addSubmenu(exporting, QStringLiteral("MainMenuExportTagsToFolderMenu"));
    for (const char* command : {"exportTagsToEXIFSidecar:", "exportTagsToMIESidecar:", "exportTagsToEXVSidecar:",
                                "exportTagsToICCSidecar:", "exportTagsToVRDSidecar:", "exportTagsToXMPSidecar:",
                                "exportTagsToCSVSidecar:", "exportTagsToJSONSidecar:"})
        addItem(toFolder, QString::fromLatin1(command));
    QMenu* besideFiles = addSubmenu(exporting, QStringLiteral("MainMenuExportSidecarsMenu"));
    for (const char* command : {"exportEXIFSidecar:", "exportMIESidecar:", "exportEXVSidecar:", "exportICCSidecar:",
                                "exportVRDSidecar:", "exportXMPSidecar:"})
        addItem(besideFiles, QString::fromLatin1(command));
    exporting->addSeparator();
    addItem(exporting, QStringLiteral("exportCSVTableWithAllTags:"));
    addSubmenu(exporting, QStringLiteral("MainMenuExportCSVTableWithSectionMenu"), csvExportTagsSectionMenuIdentifier,
               new SectionPopUpMenu({}, exporting));
    addItem(exporting, QStringLiteral("exportCSVTableWithOptions:"));
    exporting->addSeparator();
    addItem(exporting, QStringLiteral("exportFilesToPhotosApp:"));
    addItem(exporting, QStringLiteral("transferFilesToLindmere:"));

    menu->addSeparator();
    addApplicationAction(menu, ApplicationCommands::closeWindow);
    // Its title, with the application's name, comes at launch.
    quitAppMenuItem_ = addApplicationAction(menu, ApplicationCommands::quit);
}

void MainMenu::buildEditMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuEditMenu"));
    addItem(menu, QStringLiteral("undo:"), QKeySequence::Undo);
    // Spelled out: the platform's own Redo key may be Ctrl+Y, which shows Quick Look.
    addItem(menu, QStringLiteral("redo:"), QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    menu->addSeparator();
    addItem(menu, QStringLiteral("cut:"), QKeySequence::Cut);
    addItem(menu, QStringLiteral("copy:"), QKeySequence::Copy);
    addItem(menu, QStringLiteral("paste:"), QKeySequence::Paste);
    addItem(menu, QStringLiteral("delete:"));
    menu->addSeparator();
    addItem(menu, QStringLiteral("selectAll:"), QKeySequence::SelectAll);
    addItem(menu, QStringLiteral("deselectAll:"), QKeySequence(QStringLiteral("Ctrl+Shift+A")));
    menu->addSeparator();
    preferencesMenuItem_ = addApplicationAction(menu, ApplicationCommands::preferences);
}

void MainMenu::buildTagsMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuTagsMenu"));

    QMenu* value = addSubmenu(menu, QStringLiteral("MainMenuSelectedValueMenu"));
    addItem(value, QStringLiteral("editSelectedTableValue:"), QKeySequence(QStringLiteral("Ctrl+E")));
    addItem(value, QStringLiteral("quickActionSelectedTableValue:"));
    addItem(value, QStringLiteral("rawEditSelectedTableValue:"));
    value->addSeparator();
    addItem(value, QStringLiteral("restoreSelectedTableValue:"));
    addItem(value, QStringLiteral("clearSelectedTableValue:"));
    addItem(value, QStringLiteral("forceSelectedTableValue:"));
    value->addSeparator();
    addItem(value, QStringLiteral("copySelectedTableValue:"));
    addItem(value, QStringLiteral("cutSelectedTableValue:"));
    addItem(value, QStringLiteral("pasteSelectedTableValue:"));
    menu->addSeparator();

    // Restore, clear and copy, each over the four tag families, the selected and the displayed
    // rows, a section, chosen streams and all streams.
    struct Family {
        const char* menuKey;
        const char* verb;
        const QString& sectionMenu;
    };
    for (const Family& family : {Family{"MainMenuRestoreTagsMenu", "restore", restoreTagsSectionMenuIdentifier},
                                 Family{"MainMenuClearTagsMenu", "clear", clearTagsSectionMenuIdentifier},
                                 Family{"MainMenuCopyTagsMenu", "copy", copyTagsSectionMenuIdentifier}}) {
        QMenu* submenu = addSubmenu(menu, QString::fromLatin1(family.menuKey));
        const QString verb = QString::fromLatin1(family.verb);
        for (const char* scope : {"EXIFTags:", "IPTCTags:", "XMPTags:", "QuicktimeTags:"})
            addItem(submenu, verb + QLatin1String(scope));
        submenu->addSeparator();
        addItem(submenu, verb + QStringLiteral("SelectedTags:"));
        addItem(submenu, verb + QStringLiteral("DisplayedTags:"));
        submenu->addSeparator();
        QString sectionKey = verb;
        sectionKey[0] = sectionKey[0].toUpper();
        addSubmenu(submenu, QStringLiteral("MainMenu") + sectionKey + QStringLiteral("ChosenSectionMenu"), family.sectionMenu,
                   new SectionPopUpMenu({}, submenu));
        addItem(submenu, verb + QStringLiteral("ChosenStreams:"));
        addItem(submenu, verb + QStringLiteral("AllStreams:"));
    }

    QMenu* paste = addSubmenu(menu, QStringLiteral("MainMenuPasteTagsMenu"));
    addItem(paste, QStringLiteral("pasteAndMergeTags:"), QKeySequence(QStringLiteral("Ctrl+Shift+V")));
    addItem(paste, QStringLiteral("clearAndPasteTags:"));

    QMenu* blocks = addSubmenu(menu, QStringLiteral("MainMenuDeleteStreamBlocksMenu"));
    for (const char* command : {"deleteEXIFStreamBlock:", "deleteIPTCStreamBlock:", "deleteXMPStreamBlock:",
                                "deleteQuicktimeStreamBlock:"})
        addItem(blocks, QString::fromLatin1(command));
    blocks->addSeparator();
    addItem(blocks, QStringLiteral("deleteChosenStreamBlock:"));
    addItem(blocks, QStringLiteral("deleteAllStreamBlocks:"));
    menu->addSeparator();

    addItem(menu, QStringLiteral("syncSelectedDateTags:"));
    addItem(menu, QStringLiteral("syncDisplayedDateTags:"));
    menu->addSeparator();

    QMenu* selection = addSubmenu(menu, QStringLiteral("MainMenuTagSelectionMenu"));
    addItem(selection, QStringLiteral("selectPreviousTags:"));
    addItem(selection, QStringLiteral("selectNextTags:"));
    selection->addSeparator();
    addItem(selection, QStringLiteral("selectAllTags:"));
    addItem(selection, QStringLiteral("deselectAllTags:"));
    addItem(selection, QStringLiteral("invertTagSelection:"));
    addItem(selection, QStringLiteral("selectDateTags:"));
    addItem(menu, QStringLiteral("showTagSelectPanel:"), QKeySequence(QStringLiteral("Ctrl+Shift+M")));
    addItem(menu, QStringLiteral("showTagFilterPanel:"), QKeySequence(QStringLiteral("Ctrl+Shift+F")));
    addItem(menu, QStringLiteral("showTagManagePanel:"), QKeySequence(QStringLiteral("Ctrl+Shift+D")));
    addItem(menu, QStringLiteral("showSyncFolderTagsPanel:"));
    menu->addSeparator();
    addItem(menu, QStringLiteral("downloadVideoInfo:"));
    addItem(menu, QStringLiteral("deleteItunMoviPlist:"));
}

void MainMenu::buildImageMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuImageMenu"));
    addItem(menu, QStringLiteral("rotateLeft:"));
    addItem(menu, QStringLiteral("rotateRight:"));
    addItem(menu, QStringLiteral("horizontalFlip:"));
    addItem(menu, QStringLiteral("verticalFlip:"));
    QMenu* exif = addSubmenu(menu, QStringLiteral("MainMenuEXIFOrientationMenu"));
    for (const char* command : {"exifRotateLeft:", "exifRotateRight:", "exifHorizontalFlip:", "exifVerticalFlip:"})
        addItem(exif, QString::fromLatin1(command));
    QMenu* quicktime = addSubmenu(menu, QStringLiteral("MainMenuQuickTimeOrientationMenu"));
    for (const char* command :
         {"quicktimeRotateLeft:", "quicktimeRotateRight:", "quicktimeHorizontalFlip:", "quicktimeVerticalFlip:"})
        addItem(quicktime, QString::fromLatin1(command));
    menu->addSeparator();
    addItem(menu, QStringLiteral("restoreEXIFThumbnail:"));
    addItem(menu, QStringLiteral("clearEXIFThumbnail:"));
    addItem(menu, QStringLiteral("exportEXIFThumbnail:"));
    addItem(menu, QStringLiteral("exportJPGFromRaw:"));
    menu->addSeparator();
    addItem(menu, QStringLiteral("editQuicktimeCovertArt:"));
}

void MainMenu::buildDateMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuDateMenu"));
    addItem(menu, QStringLiteral("updateAllDates:"));
    addItem(menu, QStringLiteral("syncAllDates:"));
}

void MainMenu::buildLocationMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuLocationMenu"));
    addItem(menu, QStringLiteral("searchLocation:"), QKeySequence(QStringLiteral("Ctrl+L")));
    addItem(menu, QStringLiteral("importLocation:"));
    addItem(menu, QStringLiteral("restoreLocation:"));
    addItem(menu, QStringLiteral("clearLocation:"));
    menu->addSeparator();
    addItem(menu, QStringLiteral("cutLocationTags:"));
    addItem(menu, QStringLiteral("copyLocationTags:"));
    addItem(menu, QStringLiteral("pasteLocationTags:"));
    menu->addSeparator();

    QMenu* coordinates = addSubmenu(menu, QStringLiteral("MainMenuCoordinatesMenu"));
    addItem(coordinates, QStringLiteral("copyCoordinates:"));
    for (const char* command : {"copyCoordinatesDDddddd:", "copyCoordinatesPreDDMMmmm:", "copyCoordinatesPostDDMMSSs:",
                                "copyCoordinatesISO6709:"})
        addItem(coordinates, QString::fromLatin1(command));
    coordinates->addSeparator();
    addItem(coordinates, QStringLiteral("pasteCoordinates:"));

    QMenu* exif = addSubmenu(menu, QStringLiteral("MainMenuEXIFLocationMenu"));
    for (const char* command : {"copyEXIFGPSCoordinate:", "pasteEXIFGPSCoordinate:", "importEXIFGPSCoordinate:"})
        addItem(exif, QString::fromLatin1(command));
    exif->addSeparator();
    for (const char* command :
         {"copyEXIFGPSLocationTags:", "pasteEXIFGPSLocationTags:", "restoreEXIFGPSLocation:", "clearEXIFGPSLocation:"})
        addItem(exif, QString::fromLatin1(command));
    exif->addSeparator();
    for (const char* command : {"copyEXIFGPSStampTags:", "pasteEXIFGPSStampTags:", "restoreEXIFGPSStamp:",
                                "clearEXIFGPSStamp:", "syncEXIFGPSStamp:"})
        addItem(exif, QString::fromLatin1(command));

    QMenu* iptc = addSubmenu(menu, QStringLiteral("MainMenuIPTCLocationMenu"));
    addItem(iptc, QStringLiteral("copyIPTCLocationAddress:"));
    iptc->addSeparator();
    for (const char* command :
         {"copyIPTCLocationTags:", "pasteIPTCLocationTags:", "restoreIPTCLocation:", "clearIPTCLocation:"})
        addItem(iptc, QString::fromLatin1(command));

    QMenu* xmp = addSubmenu(menu, QStringLiteral("MainMenuXMPLocationMenu"));
    for (const char* command : {"copyXMPCoordinate:", "pasteXMPCoordinate:", "importXMPCoordinate:"})
        addItem(xmp, QString::fromLatin1(command));
    xmp->addSeparator();
    for (const char* command :
         {"copyXMPLocationTags:", "pasteXMPLocationTags:", "restoreXMPLocation:", "clearXMPLocation:"})
        addItem(xmp, QString::fromLatin1(command));

    QMenu* quicktime = addSubmenu(menu, QStringLiteral("MainMenuQuickTimeLocationMenu"));
    for (const char* command : {"copyQuicktimeCoordinate:", "pasteQuicktimeCoordinate:", "importQuicktimeCoordinate:"})
        addItem(quicktime, QString::fromLatin1(command));
    quicktime->addSeparator();
    for (const char* command : {"copyQuicktimeLocationTags:", "pasteQuicktimeLocationTags:",
                                "restoreQuicktimeLocation:", "clearQuicktimeLocation:"})
        addItem(quicktime, QString::fromLatin1(command));

    QMenu* autocomplete = addSubmenu(menu, QStringLiteral("MainMenuAutocompleteLocationMenu"));
    for (const char* command : {"autocompleteUsingEXIFCoordinate:", "autocompleteUsingXMPCoordinate:",
                                "autocompleteUsingQuickTimeCoordinate:", "autocompleteUsingIPTCAddress:",
                                "autocompleteUsingXMPAddress:"})
        addItem(autocomplete, QString::fromLatin1(command));
    menu->addSeparator();
    addItem(menu, QStringLiteral("importGeotags:"));
    addItem(menu, QStringLiteral("exportKMLGeotags:"));
    addItem(menu, QStringLiteral("exportGPXGeotags:"));
}

// Its fixed items (the preset manager, then saving as a preset) and what the preset items do
// are put in at launch.
void MainMenu::buildPresetsMenu()
{
    addMenu(QStringLiteral("MainMenuPresetsMenu"), new PresetPopUpMenu)->setObjectName(presetsMenuIdentifier);
    savePresetMenuItem_ = editorAction(QStringLiteral("savePreset:"), {}, QStringLiteral("SaveTagsAsPresetTitle"));
}

void MainMenu::buildViewMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuViewMenu"));
    int digit = 1;
    for (const char* command :
         {"switchToPreviewSection:", "switchToTagsSection:", "switchToMapSection:", "switchToRawSection:"}) {
        addItem(menu, QString::fromLatin1(command), QKeySequence(QStringLiteral("Ctrl+%1").arg(digit++)));
    }
    menu->addSeparator();
    addItem(menu, QStringLiteral("toggleFileViewMode:"), QKeySequence(QStringLiteral("Ctrl+Shift+G")));
    addItem(menu, QStringLiteral("toggleAllColumnsInFileList:"));
    menu->addSeparator();
    // Each shown state is one item, ticked while it is shown (the window's actions are checkable).
    addItem(menu, QStringLiteral("toggleEditingSidebar:"));
    addItem(menu, QStringLiteral("toggleQuickLook:"), QKeySequence(QStringLiteral("Ctrl+Y")));
    addItem(menu, QStringLiteral("showTaskManager:"), QKeySequence(QStringLiteral("Ctrl+Shift+T")));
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

void MainMenu::buildHelpMenu()
{
    QMenu* menu = addMenu(QStringLiteral("MainMenuHelpMenu"));
    helpAppMenuItem_ = addApplicationAction(menu, ApplicationCommands::help);
    menu->addSeparator();
    aboutAppMenuItem_ = addApplicationAction(menu, ApplicationCommands::about);
}

} // namespace corvelle
