// Pictures of the map section and of the find-location sheet, taken under a private X server by
// scripts/make-map-screenshots.sh: the section with every file as a named pin (one of them seen
// looking south, its wedge clear of its name) and the location sidebar, then that file selected;
// the sheet with a town searched, its map style menu open, its recent searches in the search
// field's menu, and a favourite turned by the direction slider; last, the section's map of the
// whole world. No tile server is set, so the pictures show the offline base map and do not
// depend on the network.
#include "ScreenshotSupport.h"
#include "sectionkit/EditorLocationCommand.h"

#include "app/AppController.h"
#include "editor/EditorLocationActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/LocationManager.h"
#include "engine/halvex/places/CoordinateRegion.h"
#include "engine/halvex/places/TagEditorLocationList.h"
#include "engine/ostrak/ExifToolPool.h"
#include "filemodel/MetadataFileList.h"
#include "map/EditorMapViewController.h"
#include "map/FindLocationWindowController.h"
#include "map/LocationSearchEngine.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/maps/SyncRegionMapView.h"
#include "sectionkit/EditorSettings.h"
#include "widgets/controls/SearchField.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QProcess>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdio>

namespace {

using screenshots::save;
using screenshots::settle;
using screenshots::waitFor;

// Copies of the fixtures with a position (Paris, New York, Marseille) and one without.
QStringList makeFiles(const QDir& folder)
{
    const QList<std::pair<const char*, const char*>> copies = {
        {"movie.mp4", "Along the Seine.mp4"}, {"movie.mov", "Harbour ferry.mov"},
        {"sidecar.xmp", "Old port.xmp"},      {"audio.m4a", "Interview.m4a"},
    };
    QStringList paths;
    for (const auto& [fixture, name] : copies) {
        const QString target = folder.filePath(QString::fromUtf8(name));
        QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/") + QString::fromLatin1(fixture), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        paths << target;
    }
    // The film along the Seine was shot looking south.
    QProcess::execute(QStringLiteral("exiftool"), {QStringLiteral("-q"), QStringLiteral("-overwrite_original"),
                                                   QStringLiteral("-XMP-exif:GPSImgDirection=180"), paths.first()});
    return paths;
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QApplication app(argc, argv);
    // Every window within the screen, as in the application.
    brisa::ScreenFit::watchWindows();
    QApplication::setApplicationName(QStringLiteral("Corvelle"));
    QApplication::setOrganizationName(QStringLiteral("Corvelle"));
    QApplication::setDesktopFileName(QStringLiteral("org.corvelle.Corvelle"));
    const QDir output(app.arguments().value(1, QStringLiteral("screenshots")));
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(output.path()));
        return 1;
    }
    QTemporaryDir folder;
    const QStringList files = makeFiles(QDir(folder.path()));

    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    defaults.set(corvelle::Settings::mapStandardTileURLTemplate(), QString());
    defaults.set(corvelle::Settings::mapDisplayFilenameUserChoice(), corvelle::MapDisplayFilenameUserChoice::display);
    defaults.set(corvelle::Settings::mapEditingSidebarState(), corvelle::EditingSidebarState::enabled);

    corvelle::AppController controller;
    if (!controller.launch())
        return 1;
    ostrak::ExifToolPool::shared().prestart();
    controller.takeHandOver(files);
    auto* editor = dynamic_cast<corvelle::EditorWindowController*>(controller.existingEditorWindowController());
    if (!editor) {
        std::fprintf(stderr, "no editor window\n");
        return 1;
    }
    QMainWindow* window = editor->window();
    screenshots::resizeWithinScreen(window, 1280, 800);
    window->move(0, 0);
    int failures = 0;
    if (!waitFor([&] { return editor->metadataFileList()->files().size() == files.size(); }, 60000))
        std::fprintf(stderr, "only %d files opened\n", int(editor->metadataFileList()->files().size()));

    // 1. The map section: every file selected, each one with a position a named pin.
    editor->setContentSection(corvelle::EditorContentSection::map);
    editor->metadataFileList()->selectAllFiles();
    auto* section = qobject_cast<corvelle::EditorMapViewController*>(editor->editorViewController());
    if (!section) {
        std::fprintf(stderr, "the map section did not open\n");
        return 1;
    }
    settle(800);
    section->zoomToFitSelection();
    settle(1000);
    failures += !save({window}, output.filePath(QStringLiteral("map-1-section.png")));

    // 2. One file selected: its position and address in the sidebar.
    for (int row = 0; row < editor->metadataFileList()->files().size(); ++row) {
        if (editor->metadataFileList()->files()[row]->filename() == QStringLiteral("Along the Seine.mp4"))
            editor->metadataFileList()->setSelection(brisa::IndexSet{row});
    }
    settle(800);
    section->zoomToFitSelection();
    settle(800);
    failures += !save({window}, output.filePath(QStringLiteral("map-2-sidebar.png")));

    // Two favourites for the sheet, one of them untitled.
    halvex::LocationManager::shared().setItems(
        {std::make_shared<halvex::LocationItem>(QStringLiteral("Home"), halvex::Location(46.2044, 6.1432)),
         std::make_shared<halvex::LocationItem>(QString(), halvex::Location(45.764, 4.8357))});

    corvelle::FindLocationWindowController* sheet = editor->locationActions().searchLocation();
    if (!sheet) {
        std::fprintf(stderr, "the find-location sheet did not open\n");
        return 1;
    }
    // 3. A town searched: the towns found, the first one taken (Return in the field, which
    // keeps the search among the recent ones, after an earlier one).
    waitFor([&] { return sheet->isVisible(); }, 5000);
    for (const char* town : {"Genève", "Lausanne"}) {
        sheet->searchField()->setText(QString::fromUtf8(town));
        Q_EMIT sheet->searchField()->returnPressed();
        if (!waitFor([&] { return !sheet->searchEngine()->isSearching(); }, 30000))
            std::fprintf(stderr, "the search did not end\n");
    }
    sheet->zoomToFitAction()->trigger();
    settle(800);
    failures += !save({window, sheet}, output.filePath(QStringLiteral("map-3-find-location.png")));

    // 4. The map style menu, open.
    QMenu* styles = sheet->mapStyleMenu();
    styles->popup(sheet->mapStyleButton()->mapToGlobal(QPoint(0, sheet->mapStyleButton()->height())));
    settle(600);
    failures += !save({window, sheet, styles}, output.filePath(QStringLiteral("map-4-style-menu.png")));
    styles->hide();
    settle(200);

    // 5. The search field's menu: the recent searches, newest first.
    if (QAction* opener = sheet->searchField()->findChild<QAction*>(QStringLiteral("searchMenuAction")))
        opener->trigger();
    settle(600);
    if (auto* recents = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
        failures += !save({window, sheet, recents}, output.filePath(QStringLiteral("map-5-recent-searches.png")));
        recents->close();
    } else {
        std::fprintf(stderr, "the recent searches menu did not open\n");
        ++failures;
    }
    settle(200);

    // 6. A favourite picked and turned to the north-east: the direction pin.
    sheet->favoritesTableView()->setCurrentIndex(sheet->favoritesTableView()->model()->index(0, 0));
    sheet->zoomToFitAction()->trigger();
    sheet->directionSlider()->setValue(450);
    settle(800);
    failures += !save({window, sheet}, output.filePath(QStringLiteral("map-6-direction.png")));
    sheet->reject();
    settle(300);

    // 7. The whole world in the section, poles included, the files' pins on it.
    editor->metadataFileList()->selectAllFiles();
    section->mapView()->setRegion(halvex::CoordinateRegion(halvex::Coordinate(0, 0), 180, 360));
    settle(1500);
    failures += !save({window}, output.filePath(QStringLiteral("map-7-world.png")));

    // 8. The film along the Seine geotagged from a track log: the sidebar and the pin show the
    // track's point as soon as the task has written the file.
    for (int row = 0; row < editor->metadataFileList()->files().size(); ++row) {
        if (editor->metadataFileList()->files()[row]->filename() == QStringLiteral("Along the Seine.mp4"))
            editor->metadataFileList()->setSelection(brisa::IndexSet{row});
    }
    settle(500);
    editor->performAction(editor->commandAction(corvelle::EditorLocationCommand::importGeotags));
    QFileDialog* panel = nullptr;
    waitFor([&] {
        for (QFileDialog* shown : window->findChildren<QFileDialog*>()) {
            if (shown->isVisible())
                panel = shown;
        }
        return panel != nullptr;
    }, 10000);
    if (panel) {
        panel->selectFile(QStringLiteral(CORVELLE_FIXTURES_DIR "/track.gpx"));
        QMetaObject::invokeMethod(panel, "accept");
        settle(500);
        waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
        settle(1500);
        section->zoomToFitSelection();
        settle(1000);
        failures += !save({window}, output.filePath(QStringLiteral("map-8-after-geotag.png")));
    } else {
        std::fprintf(stderr, "the track log panel did not open\n");
        ++failures;
    }

    std::fprintf(stderr, "%d picture(s) failed\n", failures);
    halvex::TaskManager::shared().shutdown();
    return failures == 0 ? 0 : 1;
}
