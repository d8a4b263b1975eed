/*
 * Builds the map bar: a map view fed by a tile source, zoom and centering buttons, an options menu
 * and a coordinate field. Menu choices are only written to the user defaults; the observer set up
 * by startObserving() answers key names starting with "Map" by calling applyMapStyle(), which
 * updates the map and the menu's check marks. Pins and their selection are read from the map view
 * at each use, so the commands and button states follow what it holds at that moment.
 */
#include "map/EditorMapBarController.h"

#include "map/EditorMapViewController.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/PaletteIconEngine.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "platform/maps/MapTileSource.h"
#include "platform/maps/SyncRegionMapView.h"
#include "sectionkit/EditorViewController.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/settings/CoordinateText.h"
#include "widgets/settings/GeneralSettings.h"

#include "ui_EditorMapBar.h"

#include <QActionGroup>
#include <QMenu>
#include <QStandardPaths>

namespace corvelle {

namespace {

// The observer in startObserving() is attached to this same object, so what the menu writes
// through it is what the observer hears about.
brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

// The zoom buttons show a quarter or four times the span.
constexpr double zoomInFactor = 0.25;
// The inverse of the factor above: 0.25 × 4 = 1, so one zoom out offsets one zoom in.
constexpr double zoomOutFactor = 4.0;

// Indexed by the integer value of MapType: entry i labels the action that stores MapType(i), so
// the order has to match the enumeration.
const char* const mapStyleKeys[] = {"MapTypeStandard",         "MapTypeSatellite",    "MapTypeHybrid",
                                    "MapTypeSatelliteFlyover", "MapTypeHybridFlyover", "MapTypeMutedStandard"};

} // namespace

EditorMapBarController::EditorMapBarController(EditorViewController* editorViewController)
    : EditorBarController(editorViewController)
{
    setObjectName(QStringLiteral("mapBar"));
    ui_ = std::make_unique<Ui::EditorMapBar>();
    ui_->setupUi(this);
    FormTexts::localize(this);

    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/map-tiles");
    // The URL template given here is only the first one; applyMapStyle() sets it again whenever it
    // runs.
    tileSource_ = new maps::MapTileSource(EditorMapViewController::tileURLTemplate(), cache, this);
    mapView_ = new maps::SyncRegionMapView(ui_->mapContainerView);
    mapView_->setObjectName(QStringLiteral("mapView"));
    mapView_->setTileSource(tileSource_);
    mapView_->setAttribution(localizedString(QStringLiteral("MapSectionTileAttribution")));
    brisa::FilledSubview::setFilledSubview(ui_->mapContainerView, mapView_);
    // A tile server out of reach is named above the map until a tile comes again.
    ui_->tileStatusLabel->setForegroundRole(QPalette::PlaceholderText);
    // Stays hidden until showStatus() has a message for it.
    ui_->tileStatusLabel->hide();
    // So is a base map that cannot be drawn in their place.
    connect(tileSource_, &maps::MapTileSource::wentOffline, this, [this](const QString& reason) {
        // The tiles' message and the base map's are kept in separate members, so that clearing one
        // does not lose the other.
        tileMessage_ = localizedString(QStringLiteral("MapTilesOfflineMessage"), {reason});
        showStatus();
    });
    connect(mapView_, &maps::SyncRegionMapView::baseMapUnavailable, this, [this](const QString& reason) {
        baseMapMessage_ = localizedString(QStringLiteral("MapBaseMapUnavailableMessage"), {reason});
        showStatus();
    });
    // A tile coming again ends the tiles' message; the base map's files stay missing.
    connect(tileSource_, &maps::MapTileSource::tileLoaded, this, [this] {
        tileMessage_.clear();
        showStatus();
    });

    // The key gives the translated tooltip, while the text is a glyph that is not translated. It
    // is read as UTF-8 because some of the glyphs lie outside Latin-1.
    const auto makeAction = [this](const char* name, const char* key, const char* text) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setObjectName(QString::fromLatin1(name));
        action->setToolTip(localizedString(QString::fromLatin1(key)));
        return action;
    };
    zoomInAction_ = makeAction("mapZoomIn", "EditorMapBarZoomIn", "+");
    zoomToFitAction_ = makeAction("mapZoomToFit", "EditorMapBarZoomToFit", "◎");
    zoomOutAction_ = makeAction("mapZoomOut", "EditorMapBarZoomOut", "−");
    centerSelectionAction_ = makeAction("mapCenterSelection", "EditorMapBarCenterSelection", "•");
    // The theme's pictures where it has them; the glyphs otherwise.
    brisa::SymbolIcons::ensureTheme();
    const std::pair<QAction*, const char*> pictures[] = {{zoomInAction_, "zoom-in-symbolic"},
                                                         {zoomToFitAction_, "zoom-fit-best-symbolic"},
                                                         {zoomOutAction_, "zoom-out-symbolic"},
                                                         {centerSelectionAction_, "find-location-symbolic"}};
    for (const auto& [action, name] : pictures) {
        const QIcon icon = brisa::PaletteIconEngine::icon(QIcon::fromTheme(QString::fromLatin1(name)));
        if (!icon.isNull())
            action->setIcon(icon);
    }
    // A default action lends the button its icon, text, tooltip and enabled state, so
    // updateInterface() only has to deal with the actions.
    ui_->zoomInAnnotationsButton->setDefaultAction(zoomInAction_);
    ui_->zoomToFitAnnotationsButton->setDefaultAction(zoomToFitAction_);
    ui_->zoomOutAnnotationsButton->setDefaultAction(zoomOutAction_);
    ui_->centerAnnotationsButton->setDefaultAction(centerSelectionAction_);
    connect(zoomInAction_, &QAction::triggered, this, &EditorMapBarController::zoomIn);
    connect(zoomOutAction_, &QAction::triggered, this, &EditorMapBarController::zoomOut);
    connect(zoomToFitAction_, &QAction::triggered, this, &EditorMapBarController::zoomToFit);
    connect(centerSelectionAction_, &QAction::triggered, this, &EditorMapBarController::centerSelection);

    // The options: the style, the pins shown, how the map follows the selection.
    optionsMenu_ = new QMenu(this);
    optionsMenu_->setObjectName(QStringLiteral("mapOptionsMenu"));
    mapStyleGroup_ = new QActionGroup(this);
    // The count has to equal the number of entries in mapStyleKeys, which the loop indexes
    // directly.
    for (int style = 0; style < 6; ++style) {
        QAction* action = optionsMenu_->addAction(localizedString(QString::fromLatin1(mapStyleKeys[style])));
        action->setCheckable(true);
        // updateMenuStates() reads this number back to find the action of the stored style.
        action->setData(style);
        mapStyleGroup_->addAction(action);
        connect(action, &QAction::triggered, this, [style] {
            // Unlike the options further down, the style can be chosen without an editor window.
            defaults().set(Settings::mapViewTypeValue(), MapType(style));
        });
    }
    optionsMenu_->addSeparator();
    showOtherItemsAction_ = optionsMenu_->addAction(localizedString(QStringLiteral("EditorMapBarShowOtherItems")));
    showOtherItemsAction_->setCheckable(true);
    connect(showOtherItemsAction_, &QAction::triggered, this, [this] {
        if (!editorWindowController())
            return;
        // The stored value is reversed rather than the check mark read, because Qt has already
        // toggled the mark when triggered() arrives.
        const bool shown = defaults().value(Settings::mapDisplayOtherItemsUserChoice()) == MapDisplayOtherItemsUserChoice::display;
        defaults().set(Settings::mapDisplayOtherItemsUserChoice(),
                       shown ? MapDisplayOtherItemsUserChoice::hide : MapDisplayOtherItemsUserChoice::display);
    });
    displayFilenameAction_ = optionsMenu_->addAction(localizedString(QStringLiteral("EditorMapBarDisplayFilename")));
    displayFilenameAction_->setCheckable(true);
    connect(displayFilenameAction_, &QAction::triggered, this, [this] {
        if (!editorWindowController())
            return;
        // Reversed from the stored value as above: display becomes hide, and anything else becomes
        // display.
        const bool shown = defaults().value(Settings::mapDisplayFilenameUserChoice()) == MapDisplayFilenameUserChoice::display;
        defaults().set(Settings::mapDisplayFilenameUserChoice(),
                       shown ? MapDisplayFilenameUserChoice::hide : MapDisplayFilenameUserChoice::display);
    });
    optionsMenu_->addSeparator();
    automaticZoomGroup_ = new QActionGroup(this);
    // updateMenuStates() addresses these entries by position, so their order must change in both
    // places together.
    const std::pair<const char*, MapAutomaticZoomUserChoice> zooms[] = {
        {"EditorMapBarDisableAutomaticZoom", MapAutomaticZoomUserChoice::none},
        {"EditorMapBarAutomaticZoomToFit", MapAutomaticZoomUserChoice::zoom},
        {"EditorMapBarAutomaticCenter", MapAutomaticZoomUserChoice::center},
    };
    for (const auto& [key, choice] : zooms) {
        QAction* action = optionsMenu_->addAction(localizedString(QString::fromLatin1(key)));
        action->setCheckable(true);
        automaticZoomGroup_->addAction(action);
        connect(action, &QAction::triggered, this, [this, choice] {
            if (editorWindowController())
                defaults().set(Settings::mapAutomaticZoomUserChoice(), choice);
        });
    }
    // The marks are refreshed at each opening because a click can toggle one without a setting
    // being stored, as happens when there is no editor window.
    connect(optionsMenu_, &QMenu::aboutToShow, this, &EditorMapBarController::updateMenuStates);
    ui_->mapOptionsButton->setMenu(optionsMenu_);
    const QIcon options = brisa::SymbolIcons::icon(QStringLiteral("ellipsis"));
    // With an icon the button no longer shows its text, so the text moves to the tooltip. Without
    // one the button stays as the form made it.
    if (!options.isNull()) {
        ui_->mapOptionsButton->setIcon(options);
        ui_->mapOptionsButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        ui_->mapOptionsButton->setToolTip(ui_->mapOptionsButton->text());
    }
    // Has to come after the tile source, the map view and the whole menu are made, since it uses
    // all of them, the menu through updateMenuStates().
    applyMapStyle();
    updateMenuStates();
    setUpBar();
}

// Deleting the form needs the complete type from ui_EditorMapBar.h, which is included above.
EditorMapBarController::~EditorMapBarController() = default;

QLineEdit* EditorMapBarController::informationTextField() const { return ui_->informationTextField; }
QToolButton* EditorMapBarController::zoomInAnnotationsButton() const { return ui_->zoomInAnnotationsButton; }
QToolButton* EditorMapBarController::zoomToFitAnnotationsButton() const { return ui_->zoomToFitAnnotationsButton; }
QToolButton* EditorMapBarController::zoomOutAnnotationsButton() const { return ui_->zoomOutAnnotationsButton; }
QToolButton* EditorMapBarController::centerAnnotationsButton() const { return ui_->centerAnnotationsButton; }
QLabel* EditorMapBarController::tileStatusLabel() const { return ui_->tileStatusLabel; }

// In the order of MapType, so the position in the list is also the style's number.
QList<QAction*> EditorMapBarController::mapStyleActions() const
{
    return mapStyleGroup_->actions();
}

// In menu order: no automatic zoom, zoom to fit, then center.
QList<QAction*> EditorMapBarController::automaticZoomActions() const
{
    return automaticZoomGroup_->actions();
}

// The field starts without a coordinate; coordinateText() decides what is written in that case.
void EditorMapBarController::setupViews()
{
    updateInformation(std::nullopt);
}

// Copies the stored settings into the check marks. Without an editor window the style is still
// marked, but the pin and automatic zoom options are all unchecked. Setting a mark from code does
// not emit triggered(), so nothing is written back to the defaults from here.
void EditorMapBarController::updateMenuStates()
{
    const bool attached = editorWindowController() != nullptr;
    const int style = int(defaults().value(Settings::mapViewTypeValue()));
    for (QAction* action : mapStyleGroup_->actions())
        action->setChecked(action->data().toInt() == style);
    showOtherItemsAction_->setChecked(
        attached && defaults().value(Settings::mapDisplayOtherItemsUserChoice()) == MapDisplayOtherItemsUserChoice::display);
    displayFilenameAction_->setChecked(
        attached && defaults().value(Settings::mapDisplayFilenameUserChoice()) == MapDisplayFilenameUserChoice::display);
    const MapAutomaticZoomUserChoice zoom = defaults().value(Settings::mapAutomaticZoomUserChoice());
    const QList<QAction*> zooms = automaticZoomGroup_->actions();
    // Without an editor window all three end up unchecked, which an exclusive group allows from
    // code although a click cannot do it.
    zooms[0]->setChecked(attached && zoom == MapAutomaticZoomUserChoice::none);
    zooms[1]->setChecked(attached && zoom == MapAutomaticZoomUserChoice::zoom);
    zooms[2]->setChecked(attached && zoom == MapAutomaticZoomUserChoice::center);
}

// Joins the messages that are not empty, the tiles' first, one to a line. With both empty the
// label is hidden again, so every change of either message has to be followed by a call to this
// method.
void EditorMapBarController::showStatus()
{
    QStringList lines;
    for (const QString& line : {tileMessage_, baseMapMessage_}) {
        if (!line.isEmpty())
            lines << line;
    }
    ui_->tileStatusLabel->setText(lines.join(QLatin1Char('\n')));
    ui_->tileStatusLabel->setVisible(!lines.isEmpty());
}

// Carries the stored style to the tile source, the map view and the menu. It also runs when
// another map option changes, so it must stay fit for repeated calls with an unchanged style.
void EditorMapBarController::applyMapStyle()
{
    tileSource_->setUrlTemplate(EditorMapViewController::tileURLTemplate());
    const MapType type = defaults().value(Settings::mapViewTypeValue());
    // The two switches exclude each other: mutedStandard gives grey without imagery, standard
    // gives neither, and any other type gives imagery without grey.
    mapView_->setGreyed(type == MapType::mutedStandard);
    mapView_->setImagery(type != MapType::standard && type != MapType::mutedStandard);
    mapView_->update();
    updateMenuStates();
}

// The coordinates come in the map view's pin order, and the list is empty when no pin is selected.
QList<halvex::Coordinate> EditorMapBarController::selectedCoordinates() const
{
    QList<halvex::Coordinate> coordinates;
    for (const maps::MapAnnotation& pin : mapView_->annotations()) {
        if (pin.isSelected)
            coordinates << pin.coordinate;
    }
    return coordinates;
}

// Stops at the first selected pin instead of collecting them all, since only their presence
// matters here.
bool EditorMapBarController::canCenterSelection() const
{
    for (const maps::MapAnnotation& pin : mapView_->annotations()) {
        if (pin.isSelected)
            return true;
    }
    return false;
}

// Automatic centering comes here as well, without asking canCenterSelection() first, so centre()
// can be given an empty list.
void EditorMapBarController::centerSelection()
{
    mapView_->centre(selectedCoordinates());
}

// Scales the span and not the magnification: a map showing 8 degrees is asked to show 2.
void EditorMapBarController::zoomIn()
{
    mapView_->scaleSpans(zoomInFactor);
}

// The reverse request: a span of 2 degrees becomes one of 8.
void EditorMapBarController::zoomOut()
{
    mapView_->scaleSpans(zoomOutFactor);
}

// Fits the selected pins, not all those on the map. The automatic path calls zoomToFitIfNeeded()
// with the same coordinates instead.
void EditorMapBarController::zoomToFit()
{
    mapView_->zoomToFit(selectedCoordinates());
}

// Follows the selection as the stored choice says, and does nothing without an editor window. The
// pins and their selection have to be in the map view before the call, because the coordinates are
// read from there.
void EditorMapBarController::applyAutomaticZoom()
{
    if (!editorWindowController())
        return;
    switch (defaults().value(Settings::mapAutomaticZoomUserChoice())) {
    case MapAutomaticZoomUserChoice::none:
        return;
    case MapAutomaticZoomUserChoice::zoom:
        mapView_->zoomToFitIfNeeded(selectedCoordinates());
        return;
    case MapAutomaticZoomUserChoice::center:
        centerSelection();
        return;
    }
}

// Remembers the coordinate beside the text, so that a change of the GPS format can rewrite the
// field without a new selection.
void EditorMapBarController::updateInformation(const std::optional<halvex::Coordinate>& coordinate)
{
    coordinate_ = coordinate;
    ui_->informationTextField->setText(coordinateText(coordinate, defaults().value(Settings::generalUserChoiceGPSFormat())));
}

void EditorMapBarController::updateInterface()
{
    // The base class goes first, so that the states set below are the ones that remain.
    EditorBarController::updateInterface();
    zoomInAction_->setEnabled(true);
    zoomOutAction_->setEnabled(true);
    // Fitting and centering work on the selected pins and need at least one; the zoom commands act
    // on the visible span and stay available.
    const bool selected = canCenterSelection();
    zoomToFitAction_->setEnabled(selected);
    centerSelectionAction_->setEnabled(selected);
}

// The keyboard focus goes to the map itself rather than to the bar around it.
void EditorMapBarController::focus()
{
    mapView_->setFocus();
}

void EditorMapBarController::windowWillStartLiveResize()
{
    // A repeated start is ignored, so a single end is enough to bring the map back.
    if (isLiveResizing_)
        return;
    isLiveResizing_ = true;
    // The map is not redrawn while the panes move.
    mapView_->hide();
}

void EditorMapBarController::windowDidEndLiveResize()
{
    // An end without a start leaves the map's visibility alone.
    if (!isLiveResizing_)
        return;
    isLiveResizing_ = false;
    mapView_->show();
}

// Until this has run, choices made in the menu are stored but do not reach the map. The callback
// uses this controller, so the subscription must not outlive it.
void EditorMapBarController::startObserving()
{
    userDefaultsDidSetKeySubscriber_.subscribe(brisa::UserDefaults::didSetKeyNotification, &defaults(),
                                               [this](const brisa::Notification& note) {
                                                   const QString key = brisa::UserDefaults::editedKeyName(note);
                                                   // A new GPS format only rewrites the coordinate
                                                   // text. Any key name starting with "Map" takes the
                                                   // other path, whichever option it holds, and the
                                                   // remaining keys are ignored.
                                                   if (key == Settings::generalUserChoiceGPSFormat().name())
                                                       updateInformation(coordinate_);
                                                   else if (key.startsWith(QStringLiteral("Map")))
                                                       applyMapStyle();
                                               });
}

// From here on the map keeps its present style whatever is stored, until startObserving() is
// called again; the menu still refreshes its marks when it opens.
void EditorMapBarController::stopObserving()
{
    userDefaultsDidSetKeySubscriber_.unsubscribe();
}

} // namespace corvelle
