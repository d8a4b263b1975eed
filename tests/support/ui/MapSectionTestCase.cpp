/*
 * Gives each test a fresh editor window on three fixture copies. The map settings and the tile
 * server's address go into the shared user defaults before the window is made, so that the window
 * starts from them. Tests then read the map through section(), which looks the view up anew at
 * each call, and through pins(), which turns its annotations into text to compare.
 */
#include "support/ui/MapSectionTestCase.h"

#include "editor/EditorWindowController.h"
#include "map/EditorMapViewController.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/maps/SyncRegionMapView.h"
#include "sectionkit/EditorSettings.h"
#include "support/FileTagsReadBack.h"
#include "support/TestEnvironment.h"

#include <QtTest>

namespace corvelle::test {

QString MapSectionTestCase::exifTool(const QStringList& arguments)
{
    return exifToolText(arguments);
}

brisa::UserDefaults& MapSectionTestCase::defaults()
{
    return brisa::UserDefaults::standard();
}

void MapSectionTestCase::init()
{
    server_ = std::make_unique<TileServerStandIn>();
    defaults().set(Settings::mapStandardTileURLTemplate(), server_->urlTemplate());
    defaults().set(Settings::mapImageryTileURLTemplate(), QString());
    defaults().setObject(Settings::mapDisplayOtherItemsUserChoice().name(), {});
    defaults().setObject(Settings::mapDisplayFilenameUserChoice().name(), {});
    defaults().setObject(Settings::mapViewTypeValue().name(), {});
    defaults().set(Settings::mapEditingSidebarState(), EditingSidebarState::enabled);
    defaults().set(Settings::mapAutomaticZoomUserChoice(), MapAutomaticZoomUserChoice::none);
    defaults().setObject(Settings::mapSectionFileViewMode().name(), {});
    window_ = std::make_unique<EditorWindowDriver>();
    window_->show(QSize(1000, 600));
    openThree();
    window_->controller().setContentSection(EditorContentSection::map);
    // pins() uses the section without a null check, so the view has to be there before a test
    // begins.
    QTRY_VERIFY(section());
}

void MapSectionTestCase::cleanup()
{
    // The window goes before the server its map was told to take tiles from.
    window_.reset();
    server_.reset();
}

EditorMapViewController* MapSectionTestCase::section() const
{
    // Null while the window shows the view of another section.
    return qobject_cast<EditorMapViewController*>(window_->controller().editorViewController());
}

QString MapSectionTestCase::copy(const QString& fixture, const QString& name) const
{
    return copyFixture(folder_.path(), fixture, name);
}

void MapSectionTestCase::openThree()
{
    const QString bare = copy(QStringLiteral("photo.jpg"), QStringLiteral("b-bare.jpg"));
    // Made from the same photo as the first row; dropping its GPS and XMP tags leaves it without a
    // position.
    exifTool({QStringLiteral("-overwrite_original"), QStringLiteral("-GPS:all="), QStringLiteral("-XMP:all="), bare});
    window_->addFiles({copy(QStringLiteral("photo.jpg"), QStringLiteral("a-photo.jpg")), bare,
                       copy(QStringLiteral("movie.mp4"), QStringLiteral("c-movie.mp4"))});
}

QStringList MapSectionTestCase::pins() const
{
    QStringList result;
    // A pin of row 2 titled "Paris" reads "2*Paris" when selected and "2Paris" when not.
    for (const maps::MapAnnotation& pin : section()->mapView()->annotations())
        result << QStringLiteral("%1%2%3").arg(pin.identifier.toInt()).arg(pin.isSelected ? QStringLiteral("*") : QString(), pin.title);
    return result;
}

} // namespace corvelle::test
