/*
 * Runs the sheet in which a place is found, kept as a favourite, turned, edited and accepted. A
 * typed text or a double click on the map goes to the search engine and comes back through
 * searchDidEnd; a listed town, a favourite or a saved edit is taken directly. Whatever the source,
 * the place ends up in location_, and showLocation then carries it to the slider, the pin and the
 * map before updateInterface settles what is enabled. The selected favourite is held by the shared
 * library, not by the list, so the list has to be brought in line after each change made here.
 * Programmatic changes of the two lists are guarded by flags, since their selection signals would
 * otherwise be taken for clicks. Sources that bypass the engine cancel a running search first,
 * because its late result would replace the place just taken.
 */
#include "map/FindLocationWindowController.h"
#include "map/FindLocationCommand.h"
#include "widgets/CommandHandle.h"

#include "engine/halvex/libraries/LocationManager.h"
#include "engine/halvex/places/CoordinateWriter.h"
#include "map/EditorMapViewController.h"
#include "map/LocationEditWindowController.h"
#include "map/LocationItemListModel.h"
#include "map/LocationSearchEngine.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/PaletteIconEngine.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "platform/maps/MapTileSource.h"
#include "platform/maps/SyncRegionMapView.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/SearchField.h"
#include "widgets/controls/SpinningProgressIndicator.h"
#include "widgets/lists/PlaceListModel.h"

#include "ui_FindLocationWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScopedValueRollback>
#include <QStandardPaths>

#include <cmath>

namespace corvelle {

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

halvex::LocationManager& library()
{
    return halvex::LocationManager::shared();
}

// Zooming in shows a quarter of the span, zooming out four times it.
constexpr double zoomInFactor = 0.25;
constexpr double zoomOutFactor = 4.0;

// The four numbers of a saved region, after the autosave name.
const char* const regionKeys[] = {"MapCenterLatitudeValue", "MapCenterLongitudeValue", "MapCenterLatitudeDelta",
                                  "MapCenterLongitudeDelta"};

// The index of an entry is the number stored in the settings and kept as the menu item's data, so
// the order must match the values of MapType. The menu loop and the range check in changeMapStyle
// both count on six entries.
const char* const mapStyleKeys[] = {"MapTypeStandard",         "MapTypeSatellite",    "MapTypeHybrid",
                                    "MapTypeSatelliteFlyover", "MapTypeHybridFlyover", "MapTypeMutedStandard"};

} // namespace

// Builds everything in dependency order: the map and the models first, then the actions, then the
// connections between them. The starting state is set last, since selectFavoriteRow, applyMapStyle
// and setLocation use the models, the style group and the search engine made before.
FindLocationWindowController::FindLocationWindowController(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::FindLocationWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setObjectName(QStringLiteral("findLocationSheet"));
    ui_->favoritesPlaceholderView->setForegroundRole(QPalette::PlaceholderText);
    ui_->messageLabel->hide();
    // The field keeps its width while the indicator comes and goes.
    QSizePolicy indicatorPolicy = ui_->progressIndicator->sizePolicy();
    indicatorPolicy.setRetainSizeWhenHidden(true);
    ui_->progressIndicator->setSizePolicy(indicatorPolicy);
    ui_->progressIndicator->hide();

    mapView_ = new maps::SyncRegionMapView(ui_->mapContainerView);
    mapView_->setObjectName(QStringLiteral("mapView"));
    mapView_->setAttribution(localizedString(QStringLiteral("MapSectionTileAttribution")));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/map-tiles");
    tileSource_ = new maps::MapTileSource(EditorMapViewController::tileURLTemplate(), cache, this);
    mapView_->setTileSource(tileSource_);
    brisa::FilledSubview::setFilledSubview(ui_->mapContainerView, mapView_);
    // A tile server out of reach is named below the map until a tile comes again.
    connect(tileSource_, &maps::MapTileSource::wentOffline, this, [this](const QString& reason) {
        tileMessage_ = localizedString(QStringLiteral("MapTilesOfflineMessage"), {reason});
        showOfflineMessage();
    });
    // So is a missing or unreadable base map, drawn where no tile is at hand.
    connect(mapView_, &maps::SyncRegionMapView::baseMapUnavailable, this, [this](const QString& reason) {
        baseMapMessage_ = localizedString(QStringLiteral("MapBaseMapUnavailableMessage"), {reason});
        showOfflineMessage();
    });
    connect(tileSource_, &maps::MapTileSource::tileLoaded, this, [this] {
        // This runs for every tile that arrives, so it leaves at once when no tile trouble is
        // being reported.
        if (tileMessage_.isEmpty())
            return;
        // The label is rewritten if it still shows the offline text; showOfflineMessage then
        // leaves the base map line or, without one, hides the label. If another message has taken
        // its place, that one stays and just the remembered offline text is brought up to date, so
        // the comparison works the next time.
        tileMessage_.clear();
        if (ui_->messageLabel->text() == offlineMessage_)
            showOfflineMessage();
        else
            offlineMessage_ = baseMapMessage_;
    });

    favoritesModel_ = new LocationItemListModel(library(), this);
    QListView* favorites = ui_->favoritesTableView;
    favorites->setModel(favoritesModel_);
    favorites->setSelectionMode(QAbstractItemView::SingleSelection);
    favorites->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    favorites->setDragDropMode(QAbstractItemView::InternalMove);
    favorites->setDefaultDropAction(Qt::MoveAction);
    favorites->setDropIndicatorShown(true);

    resultsModel_ = new PlaceListModel(this);
    resultsModel_->setEmptyText(localizedString(QStringLiteral("TagMapNoResultsTitle")));
    ui_->resultList->setModel(resultsModel_);
    ui_->resultList->setSelectionMode(QAbstractItemView::SingleSelection);
    ui_->resultList->setEditTriggers(QAbstractItemView::NoEditTriggers);

    searchEngine_ = new LocationSearchEngine(this);

    // The commands: one action each, named after the command, shown by its button.
    brisa::SymbolIcons::ensureTheme();
    // The glyph becomes the action's text and the localized string its tip; without a glyph the
    // localized string serves as both. An icon missing from the theme is not set, so the button
    // still has the glyph to show.
    const auto makeAction
        = [this](CommandHandle handle, const char* name, const char* key, const QString& glyph, const char* icon) {
              auto* action = new QAction(glyph.isEmpty() ? localizedString(QString::fromLatin1(key)) : glyph, this);
              CommandHandle::nameAction(action, handle, name);
              action->setToolTip(localizedString(QString::fromLatin1(key)));
              if (icon) {
                  const QIcon picture = brisa::PaletteIconEngine::icon(QIcon::fromTheme(QString::fromLatin1(icon)));
                  if (!picture.isNull())
                      action->setIcon(picture);
              }
              addAction(action);
              return action;
          };
    cancelAction_
        = makeAction(FindLocationCommand::cancelSheet, "cancelSheet:", "FindLocationCancelButton", {}, nullptr);
    applyAction_ = makeAction(FindLocationCommand::applySheet, "applySheet:", "FindLocationSetButton", {}, nullptr);
    addToFavoritesAction_
        = makeAction(FindLocationCommand::addToFavorites, "addToFavorites:", "FindLocationAddToFavorites",
                     QStringLiteral("+"), "list-add-symbolic");
    deleteFavoriteAction_
        = makeAction(FindLocationCommand::deleteFavorite, "deleteFavorite:", "FindLocationDeleteFavorite",
                     QStringLiteral("−"), "list-remove-symbolic");
    renameFavoriteAction_
        = makeAction(FindLocationCommand::renameFavorite, "renameFavorite:", "FindLocationRenameFavorite", {}, nullptr);
    editFavoriteAction_
        = makeAction(FindLocationCommand::editFavorite, "editFavorite:", "FindLocationEditFavorite", {}, nullptr);
    editCurrentLocationAction_ = makeAction(FindLocationCommand::editCurrentLocation,
                                            "editCurrentLocation:", "FindLocationEditCurrentLocation", {}, nullptr);
    zoomInAction_ = makeAction(FindLocationCommand::mapZoomIn, "mapZoomIn:", "FindLocationZoomIn", QStringLiteral("+"),
                               "zoom-in-symbolic");
    zoomOutAction_ = makeAction(FindLocationCommand::mapZoomOut, "mapZoomOut:", "FindLocationZoomOut",
                                QStringLiteral("−"), "zoom-out-symbolic");
    zoomToFitAction_ = makeAction(FindLocationCommand::mapZoomToFit, "mapZoomToFit:", "FindLocationZoomToFit",
                                  QStringLiteral("◎"), "zoom-fit-best-symbolic");
    centerSelectionAction_
        = makeAction(FindLocationCommand::mapCenterSelection, "mapCenterSelection:", "FindLocationCenterSelection",
                     QStringLiteral("•"), "find-location-symbolic");
    ui_->addToFavoriteButton->setDefaultAction(addToFavoritesAction_);
    ui_->deleteFavoriteButton->setDefaultAction(deleteFavoriteAction_);
    ui_->renameFavoriteButton->setDefaultAction(renameFavoriteAction_);
    ui_->editFavoriteButton->setDefaultAction(editFavoriteAction_);
    ui_->editCurrentLocationButton->setDefaultAction(editCurrentLocationAction_);
    ui_->zoomInButton->setDefaultAction(zoomInAction_);
    ui_->zoomOutButton->setDefaultAction(zoomOutAction_);
    ui_->zoomToFitButton->setDefaultAction(zoomToFitAction_);
    ui_->centerButton->setDefaultAction(centerSelectionAction_);
    // The push buttons stand for their actions and follow their enabled state.
    for (const auto& [button, action] : {std::pair{ui_->cancelButton, cancelAction_}, std::pair{ui_->applyButton, applyAction_}}) {
        // A push button cannot take a default action as the tool buttons above do, so the two
        // directions are connected by hand: a click triggers the action, and a change of the
        // action is copied to the button.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    }

    // The map style: one checkable item per style, the settings' number as its tag.
    mapStyleMenu_ = new QMenu(this);
    mapStyleMenu_->setObjectName(QStringLiteral("mapStyleMenu"));
    mapStyleGroup_ = new QActionGroup(this);
    for (int style = 0; style < 6; ++style) {
        QAction* action = mapStyleMenu_->addAction(localizedString(QString::fromLatin1(mapStyleKeys[style])));
        CommandHandle::nameAction(action, FindLocationCommand::changeMapStyle, "changeMapStyle:");
        action->setCheckable(true);
        // The number travels with the item: the triggered handler below reads it back to store the
        // choice, and applyMapStyle compares it with the setting to place the check mark.
        action->setData(style);
        mapStyleGroup_->addAction(action);
        connect(action, &QAction::triggered, this, [action] { changeMapStyle(action->data().toInt()); });
    }
    // The check marks are refreshed from the settings each time the menu is about to open.
    connect(mapStyleMenu_, &QMenu::aboutToShow, this, &FindLocationWindowController::applyMapStyle);
    ui_->mapStyleButton->setMenu(mapStyleMenu_);
    // A style change reaches the map through this notification, wherever it was made. The keys
    // written by saveRegion begin with the autosave name and not with Map, so saving the region
    // does not reapply the style.
    userDefaultsDidSetKeySubscriber_.subscribe(brisa::UserDefaults::didSetKeyNotification, &defaults(),
                                               [this](const brisa::Notification& note) {
                                                   if (brisa::UserDefaults::editedKeyName(note).startsWith(QStringLiteral("Map")))
                                                       applyMapStyle();
                                               });

    connect(cancelAction_, &QAction::triggered, this, [this] { done(0); });
    // The result is 1 for a place taken and 0 for cancel. The test for a place keeps the sheet
    // from ending with 1 while there is none to hand over.
    connect(applyAction_, &QAction::triggered, this, [this] {
        if (location_)
            done(1);
    });
    connect(searchEngine_, &LocationSearchEngine::stateChanged, this, &FindLocationWindowController::updateInterface);
    connect(searchEngine_, &LocationSearchEngine::placesChanged, this, &FindLocationWindowController::searchDidEnd);
    // textEdited is sent for the user's typing and not for setText, so text put in by code starts
    // no search here. Typing lists towns without picking one.
    connect(ui_->searchField, &QLineEdit::textEdited, this, [this] { search(false); });
    // Return in the field (or a recent search chosen in its menu) picks the first town, and is
    // kept among the recent searches; it does not end the sheet.
    ui_->searchField->setupRecentsMenu(QStringLiteral("SearchLocationHistory"), {});
    connect(ui_->searchField, &QLineEdit::returnPressed, this, [this] { search(true); });
    ui_->searchField->installEventFilter(this);
    // currentRowChanged also comes when code moves the current row. showingResult_ is set during
    // such moves, so that showing a row is not mistaken for picking it.
    connect(ui_->resultList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!showingResult_)
                    pickResult(current.row());
            });
    connect(mapView_, &maps::SyncRegionMapView::doubleAction, this, &FindLocationWindowController::pickCoordinate);
    // The slider counts tenths of a degree: the position 1234 stands for 123.4 degrees.
    // showLocation multiplies by ten for the way back.
    connect(ui_->directionSlider, &QSlider::valueChanged, this, [this](int value) { changeDirection(value / 10.0); });
    connect(zoomInAction_, &QAction::triggered, this, &FindLocationWindowController::zoomIn);
    connect(zoomOutAction_, &QAction::triggered, this, &FindLocationWindowController::zoomOut);
    connect(zoomToFitAction_, &QAction::triggered, this, &FindLocationWindowController::zoomToFit);
    connect(centerSelectionAction_, &QAction::triggered, this, &FindLocationWindowController::centerSelection);

    connect(addToFavoritesAction_, &QAction::triggered, this, &FindLocationWindowController::addToFavorites);
    connect(deleteFavoriteAction_, &QAction::triggered, this, &FindLocationWindowController::deleteFavorite);
    connect(renameFavoriteAction_, &QAction::triggered, this, &FindLocationWindowController::renameFavorite);
    connect(editFavoriteAction_, &QAction::triggered, this, &FindLocationWindowController::editFavorite);
    connect(editCurrentLocationAction_, &QAction::triggered, this, &FindLocationWindowController::editCurrentLocation);
    connect(favorites->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FindLocationWindowController::favoriteSelectionDidChange);
    // The library changed: the rows are new, the selected favourite is shown selected again.
    connect(favoritesModel_, &QAbstractItemModel::modelReset, this, [this] {
        selectFavoriteRow();
        updateInterface();
    });
    favoritesModel_->onSaveFailure = [this](const QString& reason) {
        showMessage(localizedString(QStringLiteral("FindLocationFavoritesSaveDidFail"), {reason}));
    };
    // The touch bar buttons trigger the same actions as the push buttons, so both go through the
    // same checks. The last function tells whether there is a place to save; updateInterface has
    // the items reloaded when that may have changed.
    touchBar_.addItemSet({}).addSheetButtons(
        this, localizedString(QStringLiteral("EditorPanelCancelTouchButton")), [this] { cancelAction_->trigger(); },
        localizedString(QStringLiteral("EditorPanelSaveTouchButton")), [this] { applyAction_->trigger(); },
        [this] { return location_.has_value(); });

    // The order matters: setLocation without a place moves the map to its default centre and drops
    // any region waiting to be shown, so the saved region must be restored after it.
    selectFavoriteRow();
    applyMapStyle();
    setLocation(std::nullopt);
    restoreRegion();
}

const QString FindLocationWindowController::autosaveName = QStringLiteral("FindLocationWindowController");

// Stores centre and spans under four keys, each made of the autosave name and one of regionKeys,
// in the same order in which restoreRegion reads them.
void FindLocationWindowController::saveRegion() const
{
    const halvex::CoordinateRegion region = mapView_->region();
    const double values[] = {region.centre().latitude(), region.centre().longitude(), region.latitudeDelta(),
                             region.longitudeDelta()};
    for (int index = 0; index < 4; ++index)
        defaults().setObject(autosaveName + QString::fromLatin1(regionKeys[index]), values[index]);
}

// Returns false, and leaves the map as it is, when nothing usable is stored. A centre of 0, 0 is a
// valid one: the values 0, 0, 10, 10 are restored because the spans are above zero, while four
// zeros, or a span of zero or less, are refused.
bool FindLocationWindowController::restoreRegion()
{
    double values[4];
    bool stored = false;
    for (int index = 0; index < 4; ++index) {
        values[index] = defaults().object(autosaveName + QString::fromLatin1(regionKeys[index])).toDouble();
        stored = stored || values[index] != 0;
    }
    if (!stored || values[2] <= 0 || values[3] <= 0)
        return false;
    showRegion(halvex::CoordinateRegion(halvex::Coordinate(values[0], values[1]), values[2], values[3]));
    return true;
}

// Sets the region at once, and while the sheet is hidden also remembers it for showEvent, so that
// the layout done before the sheet appears does not decide what the map shows.
void FindLocationWindowController::showRegion(const halvex::CoordinateRegion& region)
{
    mapView_->setRegion(region);
    if (isVisible())
        regionToShow_.reset();
    else
        regionToShow_ = region;
}

// Applies the remembered region after the base class has handled the event, then forgets it. Kept
// any longer, it would throw away the user's own panning when the sheet is shown again.
void FindLocationWindowController::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (regionToShow_)
        mapView_->setRegion(*regionToShow_);
    regionToShow_.reset();
}

// QDialog sends accept, reject and the Escape key through done as well, so saving here covers each
// of these ways of ending the sheet, taken or cancelled.
void FindLocationWindowController::done(int result)
{
    saveRegion();
    QDialog::done(result);
}

FindLocationWindowController::~FindLocationWindowController() = default;

SearchField* FindLocationWindowController::searchField() const { return ui_->searchField; }
SpinningProgressIndicator* FindLocationWindowController::progressIndicator() const { return ui_->progressIndicator; }
QListView* FindLocationWindowController::resultList() const { return ui_->resultList; }
QLineEdit* FindLocationWindowController::coordinatesTextField() const { return ui_->coordinatesTextField; }
QPushButton* FindLocationWindowController::setButton() const { return ui_->applyButton; }
QPushButton* FindLocationWindowController::cancelButton() const { return ui_->cancelButton; }
QListView* FindLocationWindowController::favoritesTableView() const { return ui_->favoritesTableView; }
QLabel* FindLocationWindowController::favoritesPlaceholderView() const { return ui_->favoritesPlaceholderView; }
QLabel* FindLocationWindowController::messageLabel() const { return ui_->messageLabel; }
QSlider* FindLocationWindowController::directionSlider() const { return ui_->directionSlider; }
QToolButton* FindLocationWindowController::mapStyleButton() const { return ui_->mapStyleButton; }

QList<QAction*> FindLocationWindowController::mapStyleActions() const
{
    return mapStyleGroup_->actions();
}

// The one place that decides what is enabled, shown and checked.
void FindLocationWindowController::updateInterface()
{
    // These four facts drive the rest of the method. The place is the sheet's own, the selected
    // favourite is asked of the library, and the pin is read from the map, so showLocation has to
    // set the annotations before it calls this.
    const bool hasLocation = location_.has_value();
    const bool hasFavorite = library().selectedItem() != nullptr;
    const bool hasFavorites = favoritesModel_->rowCount() > 0;
    const bool hasPin = !mapView_->annotations().isEmpty();
    cancelAction_->setEnabled(true);
    applyAction_->setEnabled(hasLocation);
    ui_->applyButton->setEnabled(hasLocation);
    addToFavoritesAction_->setEnabled(hasLocation);
    addToFavoritesAction_->setVisible(hasLocation);
    editCurrentLocationAction_->setEnabled(hasLocation);
    ui_->directionSlider->setEnabled(hasLocation);
    zoomInAction_->setEnabled(true);
    zoomOutAction_->setEnabled(true);
    zoomToFitAction_->setEnabled(hasPin);
    centerSelectionAction_->setEnabled(hasPin);
    renameFavoriteAction_->setEnabled(hasFavorite);
    deleteFavoriteAction_->setEnabled(hasFavorite);
    editFavoriteAction_->setEnabled(hasFavorite);
    ui_->favoritesTitleLabel->setVisible(hasFavorites);
    ui_->favoritesTableView->setVisible(hasFavorites);
    ui_->favoritesPlaceholderView->setVisible(!hasFavorites);

    SpinningProgressIndicator* indicator = ui_->progressIndicator;
    // The engine's stateChanged signal is connected to this method, so the indicator starts and
    // stops with the search.
    if (searchEngine_->isSearching()) {
        indicator->show();
        indicator->startAnimation();
    } else {
        indicator->stopAnimation();
        indicator->hide();
    }

    QString line;
    if (location_) {
        const QString address = location_->textLocation().shortFormattedAddress();
        line = halvex::CoordinateWriter().DDddddd(location_->coordinate());
        if (!address.isEmpty())
            line += QLatin1Char(' ') + address;
    }
    // Towns listed beside it wait to be picked: nothing is missing then.
    if (line.trimmed().isEmpty() && resultsModel_->places().isEmpty())
        line = localizedString(QStringLiteral("TagMapNoResultsTitle"));
    ui_->coordinatesTextField->setText(line);
    // setText leaves the cursor at the end, which would scroll a long line to its tail. Moving it
    // to the start keeps the coordinates in sight; the tip holds the full line.
    ui_->coordinatesTextField->setCursorPosition(0);
    ui_->coordinatesTextField->setToolTip(line);
    touchBar_.reloadDisplayedItems();
}

// Joins the tile and base map messages, one per line, and remembers the result in offlineMessage_
// so that the tileLoaded handler can tell whether the label still shows it. With both empty the
// joined text is empty and showMessage hides the label.
void FindLocationWindowController::showOfflineMessage()
{
    QStringList lines;
    for (const QString& line : {tileMessage_, baseMapMessage_}) {
        if (!line.isEmpty())
            lines << line;
    }
    offlineMessage_ = lines.join(QLatin1Char('\n'));
    showMessage(offlineMessage_);
}

// Reads the style from the settings and brings the tile address, the look of the map and the check
// marks in line with it. setChecked does not send triggered, so marking an item here does not
// write the setting again.
void FindLocationWindowController::applyMapStyle()
{
    const MapType style = defaults().value(Settings::mapViewTypeValue());
    tileSource_->setUrlTemplate(EditorMapViewController::tileURLTemplate());
    mapView_->setGreyed(style == MapType::mutedStandard);
    mapView_->setImagery(style != MapType::standard && style != MapType::mutedStandard);
    mapView_->update();
    for (QAction* action : mapStyleGroup_->actions())
        action->setChecked(action->data().toInt() == int(style));
}

// Writes the setting and leaves the map to applyMapStyle. A number outside 0 to 5 is stored as 0:
// 7 and -1 both become 0, while 5 is kept.
void FindLocationWindowController::changeMapStyle(int style)
{
    defaults().set(Settings::mapViewTypeValue(), MapType(style >= 0 && style <= 5 ? style : 0));
}

// The two zoom factors undo each other: a span of 8 degrees becomes 2 on zooming in and 8 again on
// zooming out. The new region is saved at once instead of waiting for the sheet to end.
void FindLocationWindowController::zoomIn()
{
    mapView_->scaleSpans(zoomInFactor);
    saveRegion();
}

void FindLocationWindowController::zoomOut()
{
    mapView_->scaleSpans(zoomOutFactor);
    saveRegion();
}

void FindLocationWindowController::zoomToFit()
{
    mapView_->fitAnnotations();
}

void FindLocationWindowController::centerSelection()
{
    QList<halvex::Coordinate> coordinates;
    for (const maps::MapAnnotation& pin : mapView_->annotations())
        coordinates << pin.coordinate;
    mapView_->centre(coordinates);
}

// Called by the slider when the user moves it. showLocation sets the slider with its signals
// blocked, so the two do not call each other in a circle.
void FindLocationWindowController::changeDirection(double degrees)
{
    if (!location_)
        return;
    const double old = location_->direction().value_or(-10000.0);
    location_ = location_->withDirection(degrees);
    // A turned place is no longer the favourite it came from.
    library().setSelectedItem(nullptr);
    // The library has to be changed before this call, because the row is looked up from the
    // library's selected item.
    selectFavoriteRow();
    // The pin is turned only for a change of more than a degree.
    if (std::abs(old - degrees) > 1.0)
        showLocation(false);
    else
        updateInterface();
}

void FindLocationWindowController::showMessage(const QString& message)
{
    ui_->messageLabel->setText(message);
    ui_->messageLabel->setVisible(!message.isEmpty());
}

// Copies the library's selection to the list, never the other way. followingLibrary_ is set
// meanwhile, since the list's selectionChanged would otherwise reach favoriteSelectionDidChange,
// which would load the favourite's stored place over the current one. A selected item that has no
// row clears the selection.
void FindLocationWindowController::selectFavoriteRow()
{
    const int row = favoritesModel_->row(library().selectedItem());
    followingLibrary_ = true;
    QItemSelectionModel* selection = ui_->favoritesTableView->selectionModel();
    if (row < 0)
        selection->clearSelection();
    else
        selection->select(favoritesModel_->index(row), QItemSelectionModel::ClearAndSelect);
    followingLibrary_ = false;
}

// Handles a selection made in the list by the user: the library is told first, then the
// favourite's place is taken over.
void FindLocationWindowController::favoriteSelectionDidChange()
{
    if (followingLibrary_)
        return;
    const QModelIndexList rows = ui_->favoritesTableView->selectionModel()->selectedRows();
    const halvex::LocationItemPtr item = rows.isEmpty() ? nullptr : favoritesModel_->item(rows.first().row());
    library().setSelectedItem(item);
    if (item) {
        // A search still under way would replace the favourite when it ends.
        searchEngine_->cancel();
        // The town picked before is deselected, so that a click on it counts as a change of row
        // and picks it again.
        showCurrentResult(-1);
        location_ = item->location();
        showLocation(true);
    } else {
        // Giving up the selection does not give up the place: location_ and the pin stay, and just
        // the favourite commands are disabled.
        updateInterface();
    }
}

void FindLocationWindowController::addToFavorites()
{
    if (!location_)
        return;
    // Named after the place, else the town it is in (a town found by name has no other name).
    QString name = location_->placeName().value_or(QString()).trimmed();
    if (name.isEmpty())
        name = location_->city().value_or(QString()).trimmed();
    auto item = std::make_shared<halvex::LocationItem>(name, *location_);
    // The number of items is the position after the last one, so the new favourite goes to the
    // end: with three items it is inserted at 3. The name may be empty when the place has neither
    // a name nor a town.
    library().insertItems({item}, int(library().items().size()));
    favoritesModel_->save();
}

// Opens the list's in-place editor on the selected favourite. The row is taken from the library's
// item, so nothing happens when that item is not in the list.
void FindLocationWindowController::renameFavorite()
{
    const int row = favoritesModel_->row(library().selectedItem());
    if (row < 0)
        return;
    const QModelIndex index = favoritesModel_->index(row);
    ui_->favoritesTableView->setCurrentIndex(index);
    ui_->favoritesTableView->edit(index);
}

void FindLocationWindowController::deleteFavorite()
{
    if (!library().selectedItem())
        return;
    brisa::IndexSet rows;
    for (const QModelIndex& index : ui_->favoritesTableView->selectionModel()->selectedRows())
        rows.insert(index.row());
    // The view's selected rows come first; the library's selected item steps in when the view has
    // none, so the command still has a row to remove.
    if (rows.isEmpty())
        rows.insert(favoritesModel_->row(library().selectedItem()));
    library().removeItems(rows);
    favoritesModel_->save();
}

void FindLocationWindowController::editFavorite()
{
    const halvex::LocationItemPtr item = library().selectedItem();
    if (!item)
        return;
    // The item is captured by value as a shared pointer, so it outlives its removal from the
    // library while the sheet is open. The edited place is set directly and not through
    // takeLocation, which would deselect the very favourite being edited.
    presentEditSheet(item->location(), [this, item](const halvex::Location& edited) {
        // The favourite may have been deleted meanwhile: the place is still taken.
        if (favoritesModel_->row(item) >= 0) {
            item->setLocation(edited);
            favoritesModel_->save();
        }
        searchEngine_->cancel();
        location_ = edited;
        showLocation(false);
    });
}

void FindLocationWindowController::editCurrentLocation()
{
    if (!location_)
        return;
    presentEditSheet(*location_, [this](const halvex::Location& edited) {
        searchEngine_->cancel();
        location_ = edited;
        showLocation(false);
    });
}

// Opens one edit sheet at a time; a second request while one is open is ignored. The saved
// function runs when the sheet ends with 1 and holds a place, and is captured by value because it
// must last until then.
void FindLocationWindowController::presentEditSheet(const halvex::Location& location,
                                                    std::function<void(const halvex::Location&)> saved)
{
    if (editSheet_)
        return;
    auto* sheet = new LocationEditWindowController(this);
    sheet->setLocation(location);
    // Set before the sheet is presented, so that the callback clears a pointer already in place. A
    // refused presentation clears it below, otherwise no edit sheet could be opened again.
    editSheet_ = sheet;
    const bool presented = brisa::SheetPresenter::presentSheet(this, sheet, [this, sheet, saved](int returnCode) {
        editSheet_ = nullptr;
        if (returnCode == 1 && sheet->location())
            saved(*sheet->location());
    });
    if (!presented)
        editSheet_ = nullptr;
}

// Takes a place given from outside, or none. The search is cancelled first so that its result
// cannot overwrite the new value.
void FindLocationWindowController::setLocation(const std::optional<halvex::Location>& location)
{
    searchEngine_->cancel();
    location_ = location;
    showLocation(true);
}

// Carries location_ to the slider, the pin and the map, and finishes with updateInterface. With
// zoom false the region is left alone, as suits a place that was turned, edited or clicked on the
// map.
void FindLocationWindowController::showLocation(bool zoom)
{
    {
        // Without the blocker setValue would call changeDirection, which drops the selected
        // favourite and would give a place without a direction one of 0. A direction of 123.4 is
        // shown as 1234, a missing one as 0.
        const QSignalBlocker blocker(ui_->directionSlider);
        ui_->directionSlider->setValue(location_ ? int(std::lround(location_->direction().value_or(0) * 10)) : 0);
    }
    if (!location_) {
        mapView_->setAnnotations({});
        if (zoom) {
            // A region still waiting for showEvent would replace the default centre set on the
            // next line, so it is dropped.
            regionToShow_.reset();
            mapView_->setCentre(halvex::Coordinate(20, 0), 1);
        }
        updateInterface();
        return;
    }
    maps::MapAnnotation pin;
    pin.coordinate = location_->coordinate();
    pin.isSelected = true;
    pin.priority = 1;
    pin.direction = location_->direction();
    mapView_->setAnnotations({pin});
    // If a region waits for showEvent, its centre must move too, or showing the sheet would take
    // the map back to the old place. A waiting region at 20, 0 with spans 40 and 80 becomes one at
    // 48, 2 with the same spans for a place there.
    if (zoom) {
        // One pin: the map centres on it and keeps its zoom (zoom to fit closes in).
        if (regionToShow_)
            regionToShow_ = halvex::CoordinateRegion(location_->coordinate(), regionToShow_->latitudeDelta(),
                                                     regionToShow_->longitudeDelta());
        mapView_->zoomToFitIfNeeded({location_->coordinate()});
    }
    updateInterface();
}

// Called with false while the user types and with true on Return. Blank text ends the search and
// empties the list but keeps the current place.
void FindLocationWindowController::search(bool pickFirst)
{
    const QString text = ui_->searchField->text().trimmed();
    if (text.isEmpty()) {
        pickFirstResult_ = false;
        searchEngine_->cancel();
        resultsModel_->clear();
        updateInterface();
        return;
    }
    // The towns of this very text are listed already: the first is taken at once.
    if (pickFirst && !searchEngine_->isSearching() && searchEngine_->userInput() == text
        && !searchEngine_->result().isCoordinate) {
        // A result that is a coordinate does not get here, because the list may then still hold
        // the towns of an earlier search, and its first row would be the wrong place.
        pickResult(0);
        return;
    }
    // Return pressed during a search is remembered until it ends. If the same text comes again
    // meanwhile, say after adding a trailing space that is trimmed away, the wish is kept; another
    // text drops it. This must be worked out before the next line, which starts a new search and
    // so changes what the engine answers.
    pickFirstResult_ = pickFirst || (pickFirstResult_ && searchEngine_->isSearching() && searchEngine_->userInput() == text);
    searchEngine_->search(text, mapView_->region());
}

// A double click goes through the engine too, and its place arrives in searchDidEnd as a
// coordinate result. No wish to pick the first town may be left over for it.
void FindLocationWindowController::pickCoordinate(const halvex::Coordinate& coordinate)
{
    if (!coordinate.isValid())
        return;
    pickFirstResult_ = false;
    searchEngine_->search(coordinate, mapView_->region());
}

// Sorts the engine's result into a single position, taken at once, or a list of towns, shown for
// picking. In the second case a failure message from an earlier search is cleared, recognised by
// its localized text with an empty reason as the beginning; other messages stay.
void FindLocationWindowController::searchDidEnd()
{
    const LocationSearchEngine::Result& result = searchEngine_->result();
    // The wish is read and cleared before the early returns below, so that it cannot leak into a
    // later search.
    const bool pickFirst = pickFirstResult_;
    pickFirstResult_ = false;
    if (result.isCoordinate) {
        // A typed or clicked position: it is the place, the map moves only to bring it in sight.
        if (result.places.isEmpty())
            return;
        // The towns of an earlier search stay to be picked again; a row saying that search found
        // none would contradict the place found now.
        if (resultsModel_->places().isEmpty())
            resultsModel_->clear();
        takeLocation(result.places.first(), false);
        const halvex::Coordinate coordinate = result.places.first().coordinate();
        if (!mapView_->region().contains(coordinate))
            mapView_->setRegion(halvex::CoordinateRegion(coordinate, mapView_->region().latitudeDelta(),
                                                         mapView_->region().longitudeDelta()));
        return;
    }
    // No list of places to search: the message names it and says why.
    if (!result.problem.isEmpty())
        showMessage(localizedString(QStringLiteral("FindLocationSearchDidFail"), {result.problem}));
    else if (ui_->messageLabel->text().startsWith(localizedString(QStringLiteral("FindLocationSearchDidFail"), {QString()})))
        showMessage({});
    // Cut to the list's width; the whole address in the tip. Nothing found: a row says so.
    resultsModel_->setPlaces(result.places);
    if (!result.places.isEmpty() && pickFirst) {
        // The row is made current before it is picked: takeLocation compares the current row's
        // place with the one taken and would deselect the list if they differed. showCurrentResult
        // suppresses the row signal, so the town is taken once and not twice.
        showCurrentResult(0);
        pickResult(0);
    }
    // Needed when no town was picked, since the text line depends on whether the list holds any
    // towns.
    updateInterface();
}

// A row that has no place is ignored, so the current location stays.
void FindLocationWindowController::pickResult(int row)
{
    if (const std::optional<halvex::Location> place = resultsModel_->place(row))
        takeLocation(*place, true);
}

// Moves the list's current row without picking it; a negative row means none. The guard puts the
// flag back to its earlier value on leaving.
void FindLocationWindowController::showCurrentResult(int row)
{
    const QScopedValueRollback guard(showingResult_, true);
    ui_->resultList->setCurrentIndex(row < 0 ? QModelIndex() : resultsModel_->index(row));
}

// The common end for a picked town and for a typed or clicked position. Such a place is not a
// favourite, so the library's selection is cleared first and the list follows it, before the place
// is shown.
void FindLocationWindowController::takeLocation(const halvex::Location& location, bool zoom)
{
    // A place from elsewhere than the towns found leaves them unpicked, so that a click picks
    // one of them again.
    if (resultsModel_->place(ui_->resultList->currentIndex().row()) != location)
        showCurrentResult(-1);
    library().setSelectedItem(nullptr);
    selectFavoriteRow();
    location_ = location;
    showLocation(zoom);
}

// Watches the keys of the search field before the field itself gets them.
bool FindLocationWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->searchField && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Sent by hand and then swallowed: a Return that went on to the dialog could press its
            // default button and end the sheet.
            Q_EMIT ui_->searchField->returnPressed();
            return true;
        }
        if (key == Qt::Key_Down && resultsModel_->rowCount() > 0) {
            ui_->resultList->setFocus();
            // Making the first row current sends currentRowChanged, which picks that town. If a
            // row is current already, just the focus moves and the place stays.
            if (!ui_->resultList->currentIndex().isValid())
                ui_->resultList->setCurrentIndex(resultsModel_->index(0));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace corvelle
