/*
 * Builds the editor section that shows the open files as one table and offers file-wide commands
 * from the toolbar and touch bar. The constructor loads the Ui form, then setupViews() puts the
 * file list bar into the form's container and fills four toolbar menus from the command lists
 * below. addToolbarItems() later hands those same menu pointers to the toolbar, so setupViews()
 * has to run before it. The bar is created on first use and shared by the scroll, focus, reveal
 * and drop methods, which pass their work on to it.
 */
#include "editor/EditorPreviewViewController.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorTagCommand.h"

#include "engine/halvex/kit/KitSettings.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "sectionkit/EditorCommandMenu.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorTouchBarItems.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/FileEditedTagsTableCellView.h"
#include "sectionkit/FileExifDateTimeTableCellView.h"
#include "sectionkit/FileExifMakeTableCellView.h"
#include "sectionkit/FileGPSTableCellView.h"
#include "sectionkit/FileOriginalTagsTableCellView.h"
#include "sectionkit/FileQuicktimeDateTimeTableCellView.h"
#include "sectionkit/FileQuicktimeNameTableCellView.h"
#include "sectionkit/FileSaveTableCellView.h"
#include "sectionkit/FileSourceTableCellView.h"
#include "sectionkit/FileThumbnailTableCellView.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_EditorPreviewView.h"

#include <QMenu>
#include <QSet>

#include <algorithm>
#include <QVBoxLayout>

namespace corvelle {

namespace {

// The commands of the toolbar's menus, in menu order; an empty name is a separator.
QList<CommandHandle> tagMenuCommands()
{
    // Three groups: paste, whole-stream commands, then block deletion. The order here is the order
    // on screen, so moving a line moves the menu item.
    return {
        EditorTagCommand::pasteAndMergeTags,
        EditorTagCommand::clearAndPasteTags,
        CommandHandle(),
        EditorTagCommand::restoreAllStreams,
        EditorTagCommand::clearAllStreams,
        EditorTagCommand::copyAllStreams,
        CommandHandle(),
        EditorTagBlockCommand::deleteAllStreamBlocks,
    };
}

QList<CommandHandle> clockMenuCommands()
{
    // A single group, so it has no separator.
    return {EditorImageCommand::updateAllDates, EditorImageCommand::syncAllDates};
}

QList<CommandHandle> gpsMenuCommands()
{
    return {
        EditorLocationCommand::searchLocation,
        EditorLocationCommand::importLocation,
        EditorLocationCommand::restoreLocation,
        EditorLocationCommand::clearLocation,
        CommandHandle(),
        EditorLocationCommand::copyLocationTags,
        EditorLocationCommand::pasteLocationTags,
        CommandHandle(),
        EditorLocationCommand::importGeotags,
    };
}

QList<CommandHandle> sidecarMenuCommands()
{
    // Exports come first and imports after the separator. Sidecar copies appear among the imports
    // alone, so the two groups differ in length: three exports, four imports.
    return {
        EditorImportExportCommand::exportXMPSidecar, EditorImportExportCommand::exportEXIFSidecar,
        EditorImportExportCommand::exportMIESidecar, CommandHandle(),
        EditorImportExportCommand::importXMPSidecar, EditorImportExportCommand::importEXIFSidecar,
        EditorImportExportCommand::importMIESidecar, EditorImportExportCommand::importCopiesSidecar,
    };
}

} // namespace

EditorPreviewViewController::EditorPreviewViewController(EditorWindowHost* editorWindowController)
    : EditorViewController(editorWindowController)
{
    // The order matters: localize() works on the widgets that setupUi() creates, and setupViews()
    // reads its container and menus from ui_, so the form must be complete before the section is
    // set up.
    ui_ = std::make_unique<Ui::EditorPreviewView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpSection();
}

// Defined here, where ui_EditorPreviewView.h makes the form a complete type, because destroying
// ui_ needs the full definition.
EditorPreviewViewController::~EditorPreviewViewController() = default;

QString EditorPreviewViewController::windowTitle() const
{
    return localizedString(QStringLiteral("PreviewMetadataCorvelleWindowTitle"));
}

QString EditorPreviewViewController::windowSubtitle() const
{
    const MetadataFileList* list = metadataFileList();
    // Counts the files of the whole list, not the selected ones. With no list the count is 0, so
    // the subtitle still has its number.
    return localizedString(QStringLiteral("EditorMetadataWindowSubtitle"), {qlonglong(list ? list->files().size() : 0)});
}

// The columns follow the media types the kit supports, not the files in the list, so opening other
// files does not change the result.
QList<FileTableCellType> EditorPreviewViewController::tableCellTypes()
{
    const QSet<halvex::MediaType> types = halvex::KitSettings::shared().supportedMediaTypes();
    const auto supports = [&types](halvex::MediaKind kind) {
        return std::any_of(types.begin(), types.end(), [kind](const halvex::MediaType& type) { return type.kind() == kind; });
    };
    // The tag values that tell the files apart: the camera and the shot of pictures, else the
    // name and the making of movies.
    QList<FileTableCellType> tagValues;
    // Images win when both kinds are supported: a set with image and movie types gives the make
    // and EXIF date columns and no QuickTime ones. With neither kind, tagValues stays empty.
    if (supports(halvex::MediaKind::image))
        tagValues = {FileExifMakeTableCellView::cellType(), FileExifDateTimeTableCellView::cellType()};
    else if (supports(halvex::MediaKind::movie))
        tagValues = {FileQuicktimeNameTableCellView::cellType(), FileQuicktimeDateTimeTableCellView::cellType()};
    // The order of the list is the column order: four fixed columns, the tag values, then GPS and
    // save. That makes eight columns with an image or movie pair (4 + 2 + 2) and six without (4 +
    // 0 + 2).
    return QList<FileTableCellType>{FileThumbnailTableCellView::cellType(), FileSourceTableCellView::cellType(),
                                    FileOriginalTagsTableCellView::cellType(), FileEditedTagsTableCellView::cellType()}
           + tagValues + QList<FileTableCellType>{FileGPSTableCellView::cellType(), FileSaveTableCellView::cellType()};
}

EditorFileListBarController* EditorPreviewViewController::fileBarController()
{
    // Created by the first caller, whichever that is, and reused afterwards. Code that must not
    // create a bar tests fileBarController_ directly instead of calling this method.
    if (!fileBarController_)
        fileBarController_ = new EditorFileListBarController(this);
    return fileBarController_;
}

void EditorPreviewViewController::setupViews()
{
    // Constructing the layout with the container installs it there, and addWidget() makes the bar
    // a child of that container. The margins are zeroed because the style's defaults would inset
    // the table.
    auto* layout = new QVBoxLayout(ui_->fileContainerView);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fileBarController());
    // The preview has one layout: the table.
    fileBarController()->setLayoutButtonsHidden(true);
    fileBarController()->setTableCellTypes(tableCellTypes());

    // Kept in members because addToolbarItems() needs them again. The menus belong to the form,
    // and what is added to them below is what the toolbar's menu items show.
    clockToolbarMenu_ = ui_->clockToolbarMenu;
    tagToolbarMenu_ = ui_->tagToolbarMenu;
    gpsToolbarMenu_ = ui_->gpsToolbarMenu;
    sidecarToolbarMenu_ = ui_->sidecarToolbarMenu;
    // They hold the window's own actions; a command the window has no action of is not offered.
    const EditorWindowHost* window = editorWindowController();
    EditorCommandMenu::addCommands(tagToolbarMenu_, window, tagMenuCommands());
    EditorCommandMenu::addCommands(clockToolbarMenu_, window, clockMenuCommands());
    EditorCommandMenu::addCommands(gpsToolbarMenu_, window, gpsMenuCommands());
    EditorCommandMenu::addCommands(sidecarToolbarMenu_, window, sidecarMenuCommands());
}

void EditorPreviewViewController::addToolbarItems()
{
    addOpenFilesToolbarItem();
    addToolbarItem(ToolbarCommand::removeFiles);
    addToolbarItem(ToolbarCommand::inspectFiles);
    addToolbarItem(ToolbarCommand::saveAllFiles);
    // The two flexible spaces share the spare width, which keeps the section switcher and the
    // tasks item between the file commands and the editing commands.
    addFlexibleSpaceToolbarItem();
    addSectionSwitcherToolbarItem(0);
    addTasksToolbarItem();
    addFlexibleSpaceToolbarItem();
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarEditTags"), QStringLiteral("tag"), tagToolbarMenu_);
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarSyncDates"), QStringLiteral("clock"), clockToolbarMenu_);
    addToolbarItem(ToolbarCommand::editCoverArt);
    addToolbarItem(ToolbarCommand::downloadInfo);
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarEditLocation"), QStringLiteral("mappin.and.ellipse"),
                       gpsToolbarMenu_);
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarSidecars"), QStringLiteral("doc.on.doc"),
                       sidecarToolbarMenu_);
    addPresetsToolbarItem();
    addHelpToolbarItem();
}

void EditorPreviewViewController::addTouchBarItems()
{
    // Held by reference so that the items go into the set the touch bar has just added.
    brisa::DynamicTouchBarItemSet& items = dynamicTouchBar().addItemSet({});
    EditorTouchBarItems::addFileSectionItems(items, EditorTouchBarItems::Controller(editorWindowController()));
}

void EditorPreviewViewController::stopObserving()
{
    // Tests the member, since calling fileBarController() would build a bar merely to stop it.
    if (fileBarController_)
        fileBarController_->stopObserving();
}

void EditorPreviewViewController::saveScrollPosition()
{
    // Without a bar there is no position to save, so nothing is created.
    if (fileBarController_)
        fileBarController_->saveScrollPosition();
}

void EditorPreviewViewController::restoreScrollPosition()
{
    // Unlike saving, this goes through the accessor and so creates the bar if it does not exist
    // yet; focusing and revealing do the same.
    fileBarController()->restoreScrollPosition();
}

void EditorPreviewViewController::focusFileBar()
{
    fileBarController()->focus();
}

void EditorPreviewViewController::revealSelectionInFileBar()
{
    fileBarController()->revealSelection();
}

std::optional<int> EditorPreviewViewController::takePendingDropIndex()
{
    // No bar means no drop, reported as an empty optional so that it stays distinct from a drop at
    // index 0.
    return fileBarController_ ? fileBarController_->takeDropFilesIndex() : std::nullopt;
}

} // namespace corvelle
