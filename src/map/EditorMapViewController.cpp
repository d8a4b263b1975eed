/*
 * Runs the map section: a splitter with the file bar, the map and an optional sidebar, kept in
 * step with the file list, the edits and the settings. reloadPins is its centre: list changes,
 * location edits, files read again and some settings lead there, and it puts a snapshot of the
 * files on the map and updates the map bar. In the other direction, a click on a pin changes the
 * selection and a double click writes a position as a task. setupViews has to build the panes
 * before observing starts; the map's region and the split are kept in the settings.
 */
#include "map/EditorMapViewController.h"
#include "sectionkit/EditorLocationCommand.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/places/Geocoder.h"
#include "engine/halvex/places/TagEditorLocationList.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/HistoryEdition.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "map/EditorMapBarController.h"
#include "map/EditorMapSidebarController.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/maps/MapTileSource.h"
#include "platform/maps/SyncRegionMapView.h"
#include "sectionkit/EditorCommandMenu.h"
#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTouchBarItems.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/FileGPSTableCellView.h"
#include "sectionkit/FileSaveTableCellView.h"
#include "sectionkit/FileSourceTableCellView.h"
#include "sectionkit/FileThumbnailTableCellView.h"
#include "sectionkit/SplitViewTracker.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_EditorMapView.h"

#include <QSplitter>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace corvelle {

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

// Every type but the two named here counts as imagery, so a type added to MapType would use the
// imagery template unless it is excluded too.
bool isImagery(MapType type)
{
    return type != MapType::standard && type != MapType::mutedStandard;
}

// The commands of the toolbar's menus, in menu order; an empty name is a separator.
QList<CommandHandle> pasteboardMenuCommands()
{
    return {
        EditorLocationCommand::copyLocationTags,
        EditorLocationCommand::pasteLocationTags,
        CommandHandle(),
        EditorLocationCommand::copyCoordinates,
        EditorLocationCommand::copyCoordinatesDDddddd,
        EditorLocationCommand::copyCoordinatesPreDDMMmmm,
        EditorLocationCommand::copyCoordinatesPostDDMMSSs,
        EditorLocationCommand::copyCoordinatesISO6709,
        EditorLocationCommand::pasteCoordinates,
        CommandHandle(),
        EditorLocationCommand::copyIPTCLocationAddress,
    };
}

QList<CommandHandle> autocompleteMenuCommands()
{
    return {
        EditorLocationCommand::autocompleteUsingEXIFCoordinate,
        EditorLocationCommand::autocompleteUsingXMPCoordinate,
        EditorLocationCommand::autocompleteUsingQuickTimeCoordinate,
        EditorLocationCommand::autocompleteUsingIPTCAddress,
        EditorLocationCommand::autocompleteUsingXMPAddress,
    };
}

} // namespace

EditorMapViewController::EditorMapViewController(EditorWindowHost* editorWindowController)
    : EditorViewController(editorWindowController)
{
    ui_ = std::make_unique<Ui::EditorMapView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    // The toolbar menus hold the window's own actions; a command the window has no action of is
    // not offered.
    EditorWindowHost* window = editorWindowController;
    EditorCommandMenu::addCommands(ui_->pasteboardMenu, window, pasteboardMenuCommands());
    EditorCommandMenu::addCommands(ui_->autocompleteMenu, window, autocompleteMenuCommands());
    if (window) {
        copyLocationAction_ = window->commandAction(EditorLocationCommand::copyLocationTags);
        cutLocationAction_ = window->commandAction(EditorLocationCommand::cutLocationTags);
        pasteLocationAction_ = window->commandAction(EditorLocationCommand::pasteLocationTags);
    }
    setUpSection();
}

EditorMapViewController::~EditorMapViewController() = default;

QString EditorMapViewController::windowTitle() const
{
    return localizedString(QStringLiteral("EditorMapCorvelleWindowTitle"));
}

QString EditorMapViewController::windowSubtitle() const
{
    const MetadataFileList* list = metadataFileList();
    return localizedString(QStringLiteral("EditorMetadataWindowSubtitle"), {qlonglong(list ? list->files().size() : 0)});
}

// An imagery style uses its own template only when one is set; otherwise it falls back to the
// standard one, so it still has tiles to ask for. Trimming first makes a template of spaces alone
// count as not set.
QString EditorMapViewController::tileURLTemplate()
{
    const QString imagery = defaults().value(Settings::mapImageryTileURLTemplate()).trimmed();
    if (isImagery(defaults().value(Settings::mapViewTypeValue())) && !imagery.isEmpty())
        return imagery;
    return defaults().value(Settings::mapStandardTileURLTemplate()).trimmed();
}

QSplitter* EditorMapViewController::splitter() const
{
    return ui_->splitView;
}

QMenu* EditorMapViewController::pasteboardMenu() const
{
    return ui_->pasteboardMenu;
}

QMenu* EditorMapViewController::autocompleteMenu() const
{
    return ui_->autocompleteMenu;
}

// Null until setupViews has made the map bar, so callers test it.
maps::SyncRegionMapView* EditorMapViewController::mapView() const
{
    return mapBarController_ ? mapBarController_->mapView() : nullptr;
}

maps::MapTileSource* EditorMapViewController::tileSource() const
{
    return mapBarController_ ? mapBarController_->tileSource() : nullptr;
}

void EditorMapViewController::setupViews()
{
    QSplitter* split = ui_->splitView;
    // The map pane alone has a stretch factor, so extra window width goes to it and the side panes
    // keep theirs.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 0);
    splitViewTracker_ = new SplitViewTracker(split, this);

    setUpFileBar();
    mapBarController_ = new EditorMapBarController(this);
    brisa::FilledSubview::setFilledSubview(ui_->mapContainerView, mapBarController_);
    setUpSidebar();
    // Comes after setUpFileBar, since it sets the columns on the bar made there.
    updateFileListColumns();

    maps::SyncRegionMapView* map = mapView();
    // saveRegion writes three numbers parted by spaces: latitude, longitude and zoom. Any other
    // count of parts is taken as no stored region, and the map may then be fitted to the selected
    // files at the end of this method.
    const QStringList saved = defaults().value(Settings::mapViewRegion()).split(QLatin1Char(' '));
    if (saved.size() == 3)
        map->setCentre(halvex::Coordinate(saved[0].toDouble(), saved[1].toDouble()), saved[2].toDouble());

    connect(map, &maps::SyncRegionMapView::doubleAction, this, &EditorMapViewController::writeLocation);
    connect(map, &maps::SyncRegionMapView::annotationClicked, this, &EditorMapViewController::annotationClicked);
    // The region is stored once the view rests.
    auto* regionTimer = new QTimer(this);
    regionTimer->setSingleShot(true);
    // Each regionChanged starts the count again, so a drag that sends many changes writes the
    // settings once, 500 ms after the last of them.
    regionTimer->setInterval(500);
    connect(regionTimer, &QTimer::timeout, this, [this] { saveRegion(); });
    connect(map, &maps::SyncRegionMapView::regionChanged, regionTimer, qOverload<>(&QTimer::start));

    const double ratio = std::clamp(Settings::usableSplitRatio(Settings::mapSectionFileViewSplitRatio()), 0.1, 0.9);
    // The split may not have its real width yet, so at least 800 is assumed; QSplitter then
    // spreads the sizes in proportion over the width it has. At 800, with a ratio of 0.25 and a
    // sidebar of 280, the panes are given 200, 320 and 280.
    const int width = std::max(split->width(), 800);
    // isHidden tells whether the pane itself was hidden, whereas isVisible would be false here as
    // long as the window is not shown.
    const int sidebar = ui_->sidebarContainerView->isHidden() ? 0 : sidebarOpeningWidth();
    split->setSizes({int(width * ratio), std::max(0, width - int(width * ratio) - sidebar), sidebar});
    reloadPins();
    // The first time, with no region kept yet, the map opens on the selected files.
    if (saved.size() != 3 && !snapshot_.selectedCoordinates().isEmpty())
        zoomToFitSelection();
}

// The list is widened at the first appearance only; on later ones the divider stays where the user
// left it.
void EditorMapViewController::viewDidAppear()
{
    EditorViewController::viewDidAppear();
    if (hasAppeared_)
        return;
    hasAppeared_ = true;
    // The split is laid out for the window's size once the section is on the screen: the list
    // then opens wide enough for its columns, however narrow its stored share of the width.
    QTimer::singleShot(0, this, [this] { widenFileListForItsColumns(); });
}

// Moves width from the map to the list, as much as the list lacks and no more than the map can
// spare. With panes of 200 and 800, a map whose own least width is under 500 keeps at least 500: a
// list lacking 150 ends at 350 and 650, while one lacking 400 gets only 300 more, for 500 and 500.
// A file bar that is no list is left alone.
void EditorMapViewController::widenFileListForItsColumns()
{
    auto* list = qobject_cast<EditorFileListBarController*>(fileBarController_);
    QSplitter* split = splitter();
    if (!list || !split || !isVisible())
        return;
    QList<int> sizes = split->sizes();
    const int missing = list->missingWidth();
    if (sizes.size() < 2 || missing <= 0)
        return;
    // The map keeps its least width, and at least the width the list takes.
    const QWidget* map = ui_->mapContainerView;
    // Adding 1 rounds the half up, so an odd sum leaves the map the larger part: of 1001 it keeps
    // 501.
    const int mapLeast = std::max({map->minimumWidth(), map->minimumSizeHint().width(), (sizes[0] + sizes[1] + 1) / 2});
    const int given = std::min(missing, sizes[1] - mapLeast);
    if (given <= 0)
        return;
    sizes[0] += given;
    sizes[1] -= given;
    split->setSizes(sizes);
    saveSplitRatio();
}

// Keeps the pointer that comes back, as the bar may be a new one. Its columns then have to be set
// again, which is why callers go on to updateFileListColumns.
void EditorMapViewController::setUpFileBar()
{
    fileBarController_ =
        replaceFileBar(fileBarController_, defaults().value(Settings::mapSectionFileViewMode()), ui_->fileContainerView);
}

// Does nothing when the file bar is no list, such as the grid. The GPS cell, when the setting asks
// for it, goes in before the save cell, which stays last.
void EditorMapViewController::updateFileListColumns()
{
    auto* list = qobject_cast<EditorFileListBarController*>(fileBarController_);
    if (!list)
        return;
    QList<FileTableCellType> types{FileThumbnailTableCellView::cellType(), FileSourceTableCellView::cellType()};
    if (defaults().value(Settings::mapSectionShowGPSInFileList()))
        types << FileGPSTableCellView::cellType();
    types << FileSaveTableCellView::cellType();
    list->setTableCellTypes(types);
}

// Brings the sidebar in line with the setting from whatever state it is in: it makes one, removes
// it or, when the two agree already, only sets the pane's visibility. Without a window it does
// nothing.
void EditorMapViewController::setUpSidebar()
{
    if (!editorWindowController())
        return;
    const bool enabled = defaults().value(Settings::mapEditingSidebarState()) == EditingSidebarState::enabled;
    if (enabled == (sidebarController_ != nullptr)) {
        // A section made with the sidebar off keeps no empty pane for it.
        ui_->sidebarContainerView->setHidden(!enabled);
        return;
    }
    if (!enabled) {
        ui_->sidebarContainerView->hide();
        // deleteLater frees the sidebar only once control is back in the event loop, so observing
        // ends now to keep signals from reaching it in between. The pointer is cleared at once
        // too, so that the tests for a sidebar elsewhere fail from here on.
        sidebarController_->stopObserving();
        sidebarController_->deleteLater();
        sidebarController_ = nullptr;
    } else {
        sidebarController_ = new EditorMapSidebarController(this);
        brisa::FilledSubview::setFilledSubview(ui_->sidebarContainerView, sidebarController_);
        // The pane is never narrower than the sidebar's own least width: its command row whole.
        ui_->sidebarContainerView->setMinimumWidth(sidebarMinimumWidth());
        ui_->sidebarContainerView->show();
    }
    placeDividerBesideSidebar();
}

int EditorMapViewController::sidebarMinimumWidth() const
{
    const QWidget* sidebar = sidebarController_;
    // The form's least width, or its layout's when that is more.
    return sidebar ? std::max(sidebar->minimumWidth(), sidebar->minimumSizeHint().width()) : 0;
}

// At least 280, or more when the sidebar itself needs it: a least width of 240 opens at 280, one
// of 310 at 310. Without a sidebar it is 0, so the pane takes nothing from the other two.
int EditorMapViewController::sidebarOpeningWidth() const
{
    return sidebarController_ ? std::max(sidebarMinimumWidth(), 280) : 0;
}

// Gives the sidebar its width and halves the rest between list and map: 1280 in all with a sidebar
// of 280 makes 500, 500 and 280. Nothing is moved while the view is not visible; setupViews sets
// the opening sizes itself.
void EditorMapViewController::placeDividerBesideSidebar()
{
    QSplitter* split = splitter();
    if (!split || !isVisible())
        return;
    const int total = split->width();
    const int sidebar = sidebarController_ ? std::max(ui_->sidebarContainerView->width(), sidebarOpeningWidth()) : 0;
    const int position = int((total - sidebar) * 0.5);
    split->setSizes({position, std::max(0, total - sidebar - position), sidebar});
    saveSplitRatio();
}

void EditorMapViewController::addToolbarItems()
{
    addOpenFilesToolbarItem();
    addToolbarItem(ToolbarCommand::removeFiles);
    addToolbarItem(ToolbarCommand::inspectFiles);
    addToolbarItem(ToolbarCommand::saveAllFiles);
    addFlexibleSpaceToolbarItem();
    addSectionSwitcherToolbarItem(2);
    addTasksToolbarItem();
    addFlexibleSpaceToolbarItem();
    addToolbarItem(ToolbarCommand::editLocation);
    addToolbarItem(ToolbarCommand::eraseLocation);
    addToolbarItem(ToolbarCommand::restoreLocation);
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarCopyLocation"), QStringLiteral("paperclip"), pasteboardMenu());
    addMenuToolbarItem(QStringLiteral("EditorWindowToolbarAutocompleteLocation"),
                       QStringLiteral("arrow.triangle.2.circlepath.circle"), autocompleteMenu());
    addPresetsToolbarItem();
    addHelpToolbarItem();
}

void EditorMapViewController::addTouchBarItems()
{
    brisa::DynamicTouchBarItemSet& items = dynamicTouchBar().addItemSet({});
    EditorTouchBarItems::addFileSectionItems(items, EditorTouchBarItems::Controller(editorWindowController()));
}

// Zoom to fit and centre depend on the pins now on the map, so this has to run after they change;
// reloadPins calls it last for that reason.
void EditorMapViewController::updateInterface()
{
    EditorViewController::updateInterface();
    if (mapBarController_) {
        const bool selected = canCenterSelection();
        mapBarController_->zoomToFitAction()->setEnabled(selected);
        mapBarController_->centerSelectionAction()->setEnabled(selected);
    }
}

void EditorMapViewController::startObserving()
{
    observation_.stop();
    if (MetadataFileList* list = metadataFileList())
        observation_ << connect(list, &MetadataFileList::filesChanged, this, [this] { reloadPins(); });
    // Files read again (a geotag import wrote them) may stand elsewhere now.
    observation_ << connect(&halvex::TaskManager::shared(), &halvex::TaskManager::taskRemoved, this,
                            [this](const std::shared_ptr<halvex::AbstractTask>& task) {
                                if (const MetadataFileList* list = metadataFileList()) {
                                    // All listed files are asked, not the selected alone, as the
                                    // map can show the pins of the others too.
                                    QList<std::shared_ptr<halvex::TagEditor>> editors;
                                    for (const auto& file : list->files())
                                        editors << file->editor();
                                    if (halvex::ImportTagEditorsTask::readsAgainOneOf(task.get(), editors))
                                        reloadPins();
                                }
                            });
    // Only a position edited moves pins (and the map with them, as the automatic zoom says).
    observation_ << connect(&halvex::EditionManager::shared(), &halvex::EditionManager::historyFlushed, this,
                            [this](const halvex::HistoryEdition& history) {
                                const MetadataFileList* list = metadataFileList();
                                QList<std::shared_ptr<halvex::TagEditor>> editors;
                                if (list) {
                                    for (const auto& file : list->files())
                                        editors << file->editor();
                                }
                                // reloadPins ends with updateInterface itself, so the interface is
                                // refreshed on either path.
                                if (history.hasLocationEditions(editors))
                                    reloadPins();
                                else
                                    updateInterface();
                            });
    // The settings come through a subscriber of their own, apart from observation_, so
    // stopObserving has to end both.
    settingsSubscriber_.subscribe(brisa::UserDefaults::didSetKeyNotification, &defaults(),
                                  [this](const brisa::Notification& note) { userDefaultsDidSetKey(note); });
    if (splitViewTracker_) {
        // A drag of a divider is treated as a window resize: the bars are told at its start, and
        // at its end the new split is stored.
        observation_ << connect(splitViewTracker_, &SplitViewTracker::willStartResizing, this,
                                [this] { windowWillStartLiveResize(); });
        observation_ << connect(splitViewTracker_, &SplitViewTracker::didEndResizing, this,
                                [this] { windowDidEndLiveResize(); });
    }
    if (mapBarController_)
        mapBarController_->startObserving();
}

// MapDisplay is matched as a prefix, so a setting whose name begins with it reloads the pins and,
// with them, applies the automatic zoom. The other keys are compared whole.
void EditorMapViewController::userDefaultsDidSetKey(const brisa::Notification& note)
{
    const QString key = brisa::UserDefaults::editedKeyName(note);
    if (key.startsWith(QStringLiteral("MapDisplay"))) {
        reloadPins();
    } else if (key == Settings::mapSectionFileViewMode().name()) {
        setUpFileBar();
        updateFileListColumns();
        updateInterface();
    } else if (key == Settings::mapSectionShowGPSInFileList().name()) {
        updateFileListColumns();
    } else if (key == Settings::mapEditingSidebarState().name()) {
        setUpSidebar();
        updateInterface();
    }
}

// Stops the bars as well as the section's own connections. Each bar is tested first, since the
// sidebar may be switched off and the others exist only once setupViews has run.
void EditorMapViewController::stopObserving()
{
    observation_.stop();
    settingsSubscriber_.unsubscribe();
    if (fileBarController_)
        fileBarController_->stopObserving();
    if (mapBarController_)
        mapBarController_->stopObserving();
    if (sidebarController_)
        sidebarController_->stopObserving();
}

EditorBarController* EditorMapViewController::sidebarController() const
{
    return sidebarController_;
}

void EditorMapViewController::windowWillStartLiveResize()
{
    if (fileBarController_)
        fileBarController_->windowWillStartLiveResize();
    if (mapBarController_)
        mapBarController_->windowWillStartLiveResize();
}

void EditorMapViewController::windowDidEndLiveResize()
{
    // Stored once at the end, so that a drag does not write the setting at each step.
    saveSplitRatio();
    if (fileBarController_)
        fileBarController_->windowDidEndLiveResize();
    if (mapBarController_)
        mapBarController_->windowDidEndLiveResize();
}

// The order of the steps matters. The snapshot comes first because the pins, the position shown
// and zoomToFitSelection are taken from it; the pins are on the map before applyAutomaticZoom
// follows them; and updateInterface comes last, as it asks whether the selected files have pins.
// Without a map or a list nothing changes, and pins already shown stay.
void EditorMapViewController::reloadPins()
{
    const MetadataFileList* list = metadataFileList();
    maps::SyncRegionMapView* map = mapView();
    if (!map || !list)
        return;
    snapshot_ = MapPinSnapshot::take(*list);
    map->setAnnotations(snapshot_.annotations(defaults().value(Settings::mapDisplayOtherItemsUserChoice()),
                                              defaults().value(Settings::mapDisplayFilenameUserChoice())));
    mapBarController_->updateInformation(snapshot_.selectionCoordinate());
    mapBarController_->applyAutomaticZoom();
    updateInterface();
}

bool EditorMapViewController::canCenterSelection() const
{
    return mapBarController_ && mapBarController_->canCenterSelection();
}

void EditorMapViewController::zoomToFitSelection()
{
    if (const auto region = maps::SyncRegionMapView::regionFitting(snapshot_.selectedCoordinates()); region && mapView())
        mapView()->setRegion(*region);
}

void EditorMapViewController::annotationClicked(int index, Qt::KeyboardModifiers modifiers)
{
    MetadataFileList* list = metadataFileList();
    if (!list || !mapView() || index < 0 || index >= mapView()->annotations().size())
        return;
    // The identifier holds the row of the pin's file. The list may have become shorter since the
    // pins were made, so the row is checked before use.
    const int row = mapView()->annotations()[index].identifier.toInt();
    if (row < 0 || row >= list->files().size())
        return;
    // Ctrl adds the pin's file to the selection (a file selected already stays so); a plain
    // click selects it alone.
    brisa::IndexSet selection = list->selection();
    if (modifiers & Qt::ControlModifier)
        selection.insert(row);
    else
        selection = brisa::IndexSet{row};
    // A click that changes nothing, such as a plain one on the only selected file, does not set
    // the selection again.
    if (selection != list->selection())
        list->setSelection(selection);
}

void EditorMapViewController::writeLocation(const halvex::Coordinate& coordinate)
{
    EditorWindowHost* window = editorWindowController();
    if (!window || !window->canEditLocations() || !coordinate.isValid())
        return;
    // The editors are taken at the click and copied into the task, so the position goes to the
    // files selected then, even if the selection changes before the task runs. The shared pointers
    // keep the editors alive until it is done, and the task holds no pointer to this view.
    const QList<std::shared_ptr<halvex::TagEditor>> editors = metadataFileList()->selectedEditors();
    // The position is written as clicked; the geocoder only adds the address of the town there.
    halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>([editors, coordinate] {
        halvex::Location place(coordinate.latitude(), coordinate.longitude());
        // Without a geocoder, or when it finds nothing, the place keeps the coordinate alone and
        // is still written.
        if (const auto geocoder = halvex::Geocoder::shared()) {
            if (const auto found = geocoder->reverseGeocode(coordinate))
                place = place.withTextLocation(found->textLocation());
        }
        halvex::setLocation(editors, halvex::TypedValue(place));
    }));
}

void EditorMapViewController::saveRegion()
{
    const maps::SyncRegionMapView* map = mapView();
    if (!map)
        return;
    defaults().set(Settings::mapViewRegion(), QStringLiteral("%1 %2 %3")
                                                  .arg(map->centre().latitude(), 0, 'f', 6)
                                                  .arg(map->centre().longitude(), 0, 'f', 6)
                                                  .arg(map->zoom(), 0, 'f', 3));
}

// Stores the list's share of the whole width, sidebar included: 300 of 1200 is 0.25. A split
// without width is skipped, which also avoids a division by zero, and so is one that is not
// visible, whose sizes need not be what the user sees.
void EditorMapViewController::saveSplitRatio()
{
    QSplitter* split = splitter();
    if (!split || split->width() <= 0 || !isVisible())
        return;
    defaults().set(Settings::mapSectionFileViewSplitRatio(), double(split->sizes().value(0)) / split->width());
}

void EditorMapViewController::focusFileBar()
{
    if (fileBarController_)
        fileBarController_->focus();
}

void EditorMapViewController::focusTagTable()
{
    if (mapBarController_)
        mapBarController_->focus();
}

void EditorMapViewController::revealSelectionInFileBar()
{
    if (fileBarController_)
        fileBarController_->revealSelection();
}

void EditorMapViewController::saveScrollPosition()
{
    if (fileBarController_)
        fileBarController_->saveScrollPosition();
}

void EditorMapViewController::restoreScrollPosition()
{
    if (fileBarController_)
        fileBarController_->restoreScrollPosition();
}

std::optional<int> EditorMapViewController::takePendingDropIndex()
{
    return fileBarController_ ? fileBarController_->takeDropFilesIndex() : std::nullopt;
}

// Cut and paste share this rule. It looks at the window and the selection alone and does not ask
// for the window's rule on the action, as the sidebar's canCopy does.
bool EditorMapViewController::canCopy() const
{
    const MetadataFileList* list = metadataFileList();
    return editorWindowController() && list && !list->selection().isEmpty();
}

bool EditorMapViewController::canCut() const
{
    return canCopy();
}

bool EditorMapViewController::canPaste() const
{
    return canCopy();
}

// Copies the location tags, not the files: the window performs the same command that the sidebar's
// copy segment sends, and cut and paste below work alike.
void EditorMapViewController::copy()
{
    if (EditorWindowHost* window = editorWindowController())
        window->performAction(copyLocationAction_);
}

void EditorMapViewController::cut()
{
    if (EditorWindowHost* window = editorWindowController())
        window->performAction(cutLocationAction_);
}

void EditorMapViewController::paste()
{
    if (EditorWindowHost* window = editorWindowController())
        window->performAction(pasteLocationAction_);
}

} // namespace corvelle
