// Pictures of the editor window for reviewing its look: the application starts as usual, opens
// ten files, and the window is photographed with its files, with the tasks popover during a
// long import, and in its welcome section. Run through scripts/make-screenshots.sh, which gives
// it a private X server, home and session bus.

#include "app/AppController.h"
#include "app/MainMenu.h"
#include "editor/EditorFileActions.h"
#include "editor/EditorImportExportActions.h"
#include "editor/EditorLocationActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/LocationManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/places/TagEditorLocationList.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/ExifToolPool.h"
#include "filemodel/settings/FileModelSettings.h"
#include "filebrowser/FileFilterOptionsWindowController.h"
#include "filebrowser/FileImportOptionsViewController.h"
#include "filebrowser/FileSortOptionsWindowController.h"
#include "filebrowser/FolderSettingsWindowController.h"
#include "filebrowser/QuickLookWindow.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "map/EditorMapViewController.h"
#include "map/FindLocationWindowController.h"
#include "map/LocationEditWindowController.h"
#include "map/LocationSearchEngine.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/maps/SyncRegionMapView.h"
#include "platform/veilcast/MessageOverlay.h"
#include "screenshots/CoverAndFailureShots.h"
#include "screenshots/HeldImportTask.h"
#include "sectionkit/EditorFileBarController.h"
#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/FileThumbnailTableCellView.h"
#include "sectionkit/TasksPopoverController.h"
#include "tagpickers/TagPickerSettings.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagsSettings.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/SearchField.h"
#include "widgets/views/GridSliderView.h"
#include "widgets/views/ImageCollectionView.h"
#include "sectionkit/EditorImportExportCommand.h"

#include <QAction>
#include "ScreenshotSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QTableView>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>

namespace {

using screenshots::save;
using screenshots::settle;
using screenshots::waitFor;

// The copies opened: ten names, of the kinds the application opens (movies, sound, sidecars).
QStringList makeTenFiles(const QDir& folder)
{
    const QList<std::pair<const char*, const char*>> copies = {
        {"movie.mov", "Harbour at dawn.mov"}, {"movie.mp4", "Market street.mp4"},
        {"movie.mov", "clip2.mov"},           {"movie.mp4", "Clip10.mp4"},
        {"movie.mov", "clip1.mov"},           {"movie.mp4", "Ferry crossing – long name of a long day.mp4"},
        {"audio.m4a", "Interview.m4a"},       {"audio.m4a", "Birdsong.m4a"},
        {"sidecar.xmp", "Lighthouse.xmp"},    {"movie.mov", "odd name -é.mov"},
    };
    QStringList paths;
    for (const auto& [fixture, name] : copies) {
        const QString target = folder.filePath(QString::fromUtf8(name));
        QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/") + QString::fromLatin1(fixture), target);
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        paths << target;
    }
    return paths;
}

// Every row in sight of the window's file table has its thumbnail.
bool thumbnailsShown(const corvelle::EditorWindowController& editor)
{
    corvelle::MetadataFileListModel* model = editor.fileListModel();
    const int column = model->columnOf(corvelle::FileThumbnailTableCellView::cellType().columnIdentifier);
    for (const QTableView* table : editor.window()->findChildren<QTableView*>()) {
        if (table->model() != model || !table->isVisible() || column < 0)
            continue;
        const int first = table->rowAt(0);
        int last = table->rowAt(table->viewport()->height() - 1);
        if (last < 0)
            last = model->rowCount() - 1;
        if (first < 0)
            return false;
        for (int row = first; row <= last; ++row) {
            if (!corvelle::FileThumbnailTableCellView::hasThumbnail(model->index(row, column)))
                return false;
        }
        return true;
    }
    return false;
}

// The toolbar's Tasks button when there is one, else the toolbar.
QWidget* tasksAnchor(QMainWindow* window)
{
    auto* toolbar = window->findChild<QToolBar*>();
    for (auto* button : window->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->objectName().contains(QStringLiteral("Task"), Qt::CaseInsensitive))
            return button;
    }
    return toolbar ? static_cast<QWidget*>(toolbar) : window;
}

// A window of its own holding the file grid over the editor window's files.
class GridSection : public corvelle::EditorViewController {
public:
    explicit GridSection(corvelle::EditorWindowHost* host)
        : EditorViewController(host)
    {
        setUpSection();
    }
    corvelle::EditorFileGridBarController* bar = nullptr;

    QString windowTitle() const override { return {}; }
    QString windowSubtitle() const override { return {}; }

protected:
    void setupViews() override
    {
        bar = new corvelle::EditorFileGridBarController(this);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(bar);
    }
};

bool gridThumbnailsShown(corvelle::EditorFileGridBarController& bar)
{
    const QAbstractItemModel* model = bar.fileListModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (!model->index(row, 0).data(corvelle::MetadataFileListModel::ThumbnailMadeRole).toBool())
            return false;
    }
    return true;
}

// The screen under `area` (global coordinates) into `path`.
bool saveArea(const QRect& area, const QString& path)
{
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const bool saved = shot.save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    return saved;
}

// The toolbar's menu button of that title with its menu opened below it; null when there is none.
QMenu* openToolbarMenu(QMainWindow* window, const QString& title)
{
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->text() == title && button->menu()) {
            button->menu()->popup(button->mapToGlobal(QPoint(0, button->height())));
            return button->menu();
        }
    }
    return nullptr;
}

// Selects the first opened file of that name.
void selectFileNamed(corvelle::EditorWindowController& editor, const QString& name)
{
    const QList<corvelle::MetadataFilePointer>& opened = editor.metadataFileList()->files();
    for (int row = 0; row < opened.size(); ++row) {
        if (opened[row]->filename() == name) {
            editor.metadataFileList()->setSelection(brisa::IndexSet{row});
            return;
        }
    }
}

// A copy of a fixture, under that name, in `folder`.
QString copyFixture(const QString& folder, const char* fixture, const QString& name)
{
    const QString target = QDir(folder).filePath(name);
    QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/") + QString::fromLatin1(fixture), target);
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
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
    QApplication::setDesktopFileName(QStringLiteral("corvelle"));
    const QStringList arguments = app.arguments();
    const QDir output(arguments.value(1, QStringLiteral("screenshots")));
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(output.path()));
        return 1;
    }
    QTemporaryDir files;
    const QStringList ten = makeTenFiles(QDir(files.path()));

    corvelle::AppController controller;
    if (!controller.launch())
        return 1;
    ostrak::ExifToolPool::shared().prestart();
    controller.takeHandOver(ten);
    auto* editor = dynamic_cast<corvelle::EditorWindowController*>(controller.existingEditorWindowController());
    if (!editor) {
        std::fprintf(stderr, "no editor window\n");
        return 1;
    }
    QMainWindow* window = editor->window();
    window->move(0, 0);
    int failures = 0;

    // 1. The ten files with their thumbnails.
    if (!waitFor([&] { return editor->metadataFileList()->files().size() == ten.size(); }, 60000))
        std::fprintf(stderr, "only %d files opened\n", int(editor->metadataFileList()->files().size()));
    const bool thumbnails = waitFor([&] { return thumbnailsShown(*editor); }, 20000);
    if (!thumbnails)
        std::fprintf(stderr, "some thumbnails did not come\n");
    settle(500);
    failures += !save({window}, output.filePath(QStringLiteral("1-files.png")));

    // 1b. The file list bar's button row (select, sort, show), under the table.
    if (auto* bar = editor->editorViewController()->findChild<corvelle::EditorFileBarController*>()) {
        QRect row;
        for (const QWidget* button : {static_cast<QWidget*>(bar->selectFilesButton()), static_cast<QWidget*>(bar->sortFilesButton()),
                                      static_cast<QWidget*>(bar->showFilesButton())})
            row = row.united(QRect(button->mapTo(bar, QPoint(0, 0)), button->size()));
        // The whole width of the bar, from a little above the buttons to its bottom.
        const int top = std::max(0, row.top() - 60);
        const QRect strip(bar->mapToGlobal(QPoint(0, top)), QSize(bar->width(), bar->height() - top));
        failures += !saveArea(strip.adjusted(-8, 0, 8, 8), output.filePath(QStringLiteral("1b-file-list-buttons.png")));
    } else {
        std::fprintf(stderr, "no file bar\n");
        ++failures;
    }

    // 1c, 1d. The preview toolbar's Edit Tags and Sidecars menus, a file selected: each item says
    // its whole command.
    editor->metadataFileList()->setSelection(brisa::IndexSet{0});
    settle(300);
    {
        const std::pair<const char*, const char*> menus[] = {{"EditorWindowToolbarEditTags", "1c-edit-tags-menu.png"},
                                                            {"EditorWindowToolbarSidecars", "1d-sidecars-menu.png"}};
        for (const auto& [title, file] : menus) {
            if (QMenu* menu = openToolbarMenu(window, corvelle::localizedString(QString::fromLatin1(title)))) {
                settle(500);
                failures += !save({window, menu}, output.filePath(QString::fromLatin1(file)));
                menu->hide();
                settle(200);
            } else {
                std::fprintf(stderr, "no %s menu in the toolbar\n", title);
                ++failures;
            }
        }
    }
    editor->metadataFileList()->setSelection(brisa::IndexSet{});

    // 4., 5. The file grid at two zooms, two files selected.
    {
        editor->metadataFileList()->setSelection(brisa::IndexSet{1, 2});
        QWidget gridWindow;
        screenshots::resizeWithinScreen(&gridWindow, 900, 640);
        gridWindow.move(0, 0);
        auto* layout = new QVBoxLayout(&gridWindow);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* section = new GridSection(editor);
        layout->addWidget(section);
        gridWindow.show();
        int shot = 4;
        for (const double zoom : {0.2, 0.6}) {
            section->bar->sliderView()->setValue(zoom);
            section->bar->zoomClicked();
            section->bar->focus();
            waitFor([&] { return gridThumbnailsShown(*section->bar); }, 20000);
            settle(500);
            failures += !save({&gridWindow}, output.filePath(QStringLiteral("%1-grid-zoom-%2.png").arg(shot++).arg(zoom)));
        }
        // 5b. The movie whose track is turned 90 degrees (Harbour at dawn.mov, selected) stands
        // upright, the movies that are not turned lie wide.
        section->bar->sliderView()->setValue(0.8);
        section->bar->zoomClicked();
        const QList<corvelle::MetadataFilePointer>& gridFiles = editor->metadataFileList()->files();
        for (int row = 0; row < gridFiles.size(); ++row) {
            if (gridFiles[row]->filename() == QStringLiteral("Harbour at dawn.mov")) {
                editor->metadataFileList()->setSelection(brisa::IndexSet{row});
                section->bar->fileCollectionView()->scrollTo(section->bar->fileListModel()->index(row, 0),
                                                             QAbstractItemView::PositionAtCenter);
            }
        }
        waitFor([&] { return gridThumbnailsShown(*section->bar); }, 20000);
        settle(500);
        failures += !save({&gridWindow}, output.filePath(QStringLiteral("5b-grid-rotated-movie.png")));
        section->stopObserving();
        delete section;
        editor->metadataFileList()->setSelection(brisa::IndexSet{});
    }

    // 6., 7. Quick Look over a picture (an audio file's cover art) and over a movie.
    {
        corvelle::QuickLookWindowController& quickLook = editor->quickLookWindowController();
        int shot = 6;
        for (const QString& name : {QStringLiteral("Birdsong.m4a"), QStringLiteral("Harbour at dawn.mov")}) {
            const QList<corvelle::MetadataFilePointer>& opened = editor->metadataFileList()->files();
            for (int row = 0; row < opened.size(); ++row) {
                if (opened[row]->filename() == name)
                    editor->metadataFileList()->setSelection(brisa::IndexSet{row});
            }
            quickLook.showWindow();
            waitFor([&] { return quickLook.processingCount() == 0 && quickLook.orientedContent().has_value(); }, 20000);
            settle(1200);
            failures += !save({window, quickLook.window()},
                              output.filePath(QStringLiteral("%1-quicklook-%2.png").arg(shot).arg(name.section('.', -1))));
            // 6b, 7b. The Quick Look window alone, its player's floating controls at the bottom.
            failures += !save({quickLook.window()},
                              output.filePath(QStringLiteral("%1b-quicklook-%2-controls.png").arg(shot++).arg(name.section('.', -1))));
        }
        // 7c. A movie whose name holds a letter beyond ASCII.
        const QString elan = copyFixture(files.path(), "movie.mov", QStringLiteral("élan.mov"));
        editor->addFiles({QUrl::fromLocalFile(elan)});
        waitFor([&] { return editor->metadataFileList()->files().size() == ten.size() + 1; }, 60000);
        waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
        selectFileNamed(*editor, QStringLiteral("élan.mov"));
        quickLook.showWindow();
        waitFor([&] { return quickLook.processingCount() == 0 && quickLook.orientedContent().has_value(); }, 20000);
        settle(2000);
        failures += !save({window, quickLook.window()}, output.filePath(QStringLiteral("7c-quicklook-non-ascii-name.png")));
        quickLook.hideWindow();
        settle(300);
    }

    // 8. The folder settings sheet with a path holding a comma.
    {
        auto* sheet = new corvelle::FolderSettingsWindowController(window);
        sheet->setRecurseSubfolders(true);
        sheet->setFilePathFilter(ostrak::ETPathFilter({QStringLiteral("*.mov"), QStringLiteral("Trips, 2024/*")}));
        sheet->open();
        settle(600);
        failures += !save({window}, output.filePath(QStringLiteral("8-folder-settings.png")));
        sheet->cancelSheet();
        delete sheet;
        settle(300);
    }

    // 8b, 8c. The file sort sheet over its list of tags, a search typed and the descending order
    // chosen; the file selection sheet over a file name and the edited files.
    brisa::UserDefaults::standard().set(corvelle::Settings::reducedTagSetUserChoice(), corvelle::ReducedTagSetUserChoice::all);
    if (corvelle::FileSortOptionsWindowController* sheet = editor->fileActions().showFileSortPanel()) {
        sheet->searchField()->setText(QStringLiteral("file"));
        sheet->sortOrderPopUpButton()->setCurrentIndex(1);
        sheet->changeSortOrder();
        waitFor([&] { return !sheet->isSearching() && sheet->listModel()->rowCount() > 0; }, 20000);
        settle(600);
        failures += !save({window}, output.filePath(QStringLiteral("8b-file-sort.png")));
        sheet->cancelSheet();
        settle(300);
    } else {
        std::fprintf(stderr, "the file sort sheet did not open\n");
        ++failures;
    }
    if (corvelle::FileFilterOptionsWindowController* sheet = editor->fileActions().showFileSelectPanel()) {
        sheet->filenameTextField()->setText(QStringLiteral("Harbour"));
        settle(600);
        failures += !save({window}, output.filePath(QStringLiteral("8c-file-selection.png")));
        sheet->cancelSheet();
        settle(300);
    } else {
        std::fprintf(stderr, "the file selection sheet did not open\n");
        ++failures;
    }

    // 8d. The options asked for when a folder is opened.
    {
        auto* options = new corvelle::FileImportOptionsViewController;
        bool ended = false;
        if (brisa::SheetPresenter::presentContentSheet(window, options->view(), [&ended](int) { ended = true; })) {
            settle(600);
            failures += !save({window}, output.filePath(QStringLiteral("8d-import-options.png")));
            options->continueButton()->click();
            waitFor([&] { return ended; }, 5000);
        } else {
            std::fprintf(stderr, "the import options did not open\n");
            ++failures;
        }
        delete options;
        settle(300);
    }

    // 8e. The import options with twelve file types to open.
    {
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        const bool unfold = defaults.value(corvelle::Settings::useUnfoldFoldersImport());
        const QStringList types = defaults.value(corvelle::Settings::unfoldImportAllowedTypes());
        defaults.set(corvelle::Settings::useUnfoldFoldersImport(), true);
        defaults.set(corvelle::Settings::unfoldImportAllowedTypes(),
                     QStringList{QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v"), QStringLiteral("m4a"),
                                 QStringLiteral("mp3"), QStringLiteral("jpg"), QStringLiteral("heic"), QStringLiteral("png"),
                                 QStringLiteral("tif"), QStringLiteral("dng"), QStringLiteral("xmp"), QStringLiteral("gpx")});
        auto* options = new corvelle::FileImportOptionsViewController;
        bool ended = false;
        if (brisa::SheetPresenter::presentContentSheet(window, options->view(), [&ended](int) { ended = true; })) {
            settle(600);
            failures += !save({window}, output.filePath(QStringLiteral("8e-import-options-many-types.png")));
            options->continueButton()->click();
            waitFor([&] { return ended; }, 5000);
        } else {
            std::fprintf(stderr, "the import options did not open\n");
            ++failures;
        }
        delete options;
        defaults.set(corvelle::Settings::useUnfoldFoldersImport(), unfold);
        defaults.set(corvelle::Settings::unfoldImportAllowedTypes(), types);
        settle(300);
    }

    // 8f. The folder settings sheet with thirteen paths to open.
    {
        auto* sheet = new corvelle::FolderSettingsWindowController(window);
        sheet->setRecurseSubfolders(true);
        sheet->setFilePathFilter(ostrak::ETPathFilter(
            {QStringLiteral("*.mov"), QStringLiteral("*.mp4"), QStringLiteral("*.m4v"), QStringLiteral("*.m4a"),
             QStringLiteral("*.mp3"), QStringLiteral("*.jpg"), QStringLiteral("*.heic"), QStringLiteral("Trips, 2024/*"),
             QStringLiteral("Family/*.png"), QStringLiteral("Scans/*.tif"), QStringLiteral("Raw/*.dng"),
             QStringLiteral("Sidecars/*.xmp"), QStringLiteral("Tracks/*.gpx")}));
        sheet->open();
        settle(600);
        failures += !save({window}, output.filePath(QStringLiteral("8f-folder-settings-many-paths.png")));
        sheet->cancelSheet();
        delete sheet;
        settle(300);
    }

    // 9 and 10. The Image and Date menus over the window, the first file selected.
    editor->metadataFileList()->setSelection(brisa::IndexSet{0});
    const QStringList menuTitles{corvelle::localizedString(QStringLiteral("MainMenuImageMenu")),
                                 corvelle::localizedString(QStringLiteral("MainMenuDateMenu"))};
    for (int index = 0; index < menuTitles.size(); ++index) {
        QMenu* menu = nullptr;
        for (QMenu* candidate : controller.mainMenu().menus()) {
            // Mnemonics put an ampersand into the titles.
            if (QString(candidate->title()).remove(QLatin1Char('&')) == menuTitles.at(index))
                menu = candidate;
        }
        if (!menu) {
            std::fprintf(stderr, "no %s menu\n", qPrintable(menuTitles.at(index)));
            ++failures;
            continue;
        }
        menu->popup(window->mapToGlobal(QPoint(40 + 120 * index, 60)));
        settle(500);
        failures += !save({window, menu}, output.filePath(QStringLiteral("%1-%2-menu.png").arg(9 + index).arg(index == 0 ? "image" : "date")));
        menu->hide();
        settle(200);
    }

    // 11. The folder dialog of the sidecar import from copies.
    if (QAction* importCopies = editor->commandAction(corvelle::EditorImportExportCommand::importCopiesSidecar)) {
        editor->refreshCommandActions();
        importCopies->trigger();
        QFileDialog* dialog = nullptr;
        waitFor([&] {
            dialog = window->findChild<QFileDialog*>(corvelle::EditorImportExportActions::panelObjectName);
            return dialog && dialog->isVisible();
        }, 5000);
        settle(500);
        if (dialog) {
            failures += !save({window, dialog}, output.filePath(QStringLiteral("11-sidecar-dialog.png")));
            QMetaObject::invokeMethod(dialog, "reject");
            settle(300);
        } else {
            std::fprintf(stderr, "the sidecar dialog did not open\n");
            ++failures;
        }
    }

    // 2. The tasks popover while an import of many files runs, another one queued behind it.
    QDir many(files.filePath(QStringLiteral("many")));
    many.mkpath(QStringLiteral("."));
    QList<halvex::TagStorageSource> sources;
    for (int i = 1; i <= 1000; ++i) {
        const QString copy = many.filePath(QStringLiteral("take%1.mp4").arg(i, 4, 10, QLatin1Char('0')));
        QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/movie.mp4"), copy);
        sources << halvex::TagStorageSource(QUrl::fromLocalFile(copy));
    }
    auto held = std::make_shared<HeldImportTask>(halvex::ImportTagEditorsTask::Settings(sources));
    halvex::TaskManager::shared().add(held);
    const QString queued = files.filePath(QStringLiteral("Queued.mov"));
    QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/movie.mov"), queued);
    editor->addFiles({QUrl::fromLocalFile(queued)});
    corvelle::TasksPopoverController& tasks = corvelle::TasksPopoverController::shared();
    tasks.show(tasksAnchor(window), corvelle::PopoverController::Edge::bottom);
    settle(corvelle::TasksPopoverController::animationMilliseconds + 400);
    held->release();
    waitFor([&] { return held->isDone() || held->progress() >= 0.2; }, 30000);
    // The rows follow the task through notes that reach the main thread a moment later.
    settle(50);
    failures += !save({window, tasks.popover()}, output.filePath(QStringLiteral("2-tasks.png")));
    // Its thousand files are not wanted in the window.
    held->cancel();
    waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
    settle(300);
    tasks.close();
    settle(300);

    // 2b. Files that do not open: a picture (not a kind the application opens) and a corrupt
    // movie. The window says how many did not open; the import's entry names each with its reason.
    {
        // Held long enough for the picture, then given back its own time to go.
        const std::chrono::milliseconds overlayDuration = editor->messageOverlay().displayDuration();
        editor->messageOverlay().setDisplayDuration(std::chrono::seconds(30));
        const QString picture = files.filePath(QStringLiteral("Holiday.jpg"));
        const QString broken = files.filePath(QStringLiteral("Broken.mp4"));
        QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/photo.jpg"), picture);
        QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/corrupt.mp4"), broken);
        editor->addFiles({QUrl::fromLocalFile(picture), QUrl::fromLocalFile(broken)});
        waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
        waitFor([&] { return !editor->messageOverlay().text().isEmpty(); }, 10000);
        // Under the toolbar's Tasks button, as its click shows it.
        QWidget* tasksButton = editor->editorViewController()->taskButton();
        tasks.show(tasksButton && tasksButton->isVisible() ? tasksButton : tasksAnchor(window), corvelle::PopoverController::Edge::bottom);
        settle(corvelle::TasksPopoverController::animationMilliseconds + 600);
        failures += !save({window, tasks.popover()}, output.filePath(QStringLiteral("2b-failed-opens.png")));
        tasks.close();
        editor->messageOverlay().setDisplayDuration(overlayDuration);
        settle(int(overlayDuration.count()) + 1000);
    }

    // 2c. The task list after two files opened one at a time and a file that did not open: two
    // finished tasks and a failed one.
    {
        const std::chrono::milliseconds overlayDuration = editor->messageOverlay().displayDuration();
        editor->messageOverlay().setDisplayDuration(std::chrono::seconds(30));
        for (const auto& [fixture, name] : {std::pair{"movie.mov", "Evening tide.mov"}, std::pair{"audio.m4a", "Foghorn.m4a"}}) {
            editor->addFiles({QUrl::fromLocalFile(copyFixture(files.path(), fixture, QString::fromUtf8(name)))});
            waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
        }
        editor->addFiles({QUrl::fromLocalFile(copyFixture(files.path(), "corrupt.mp4", QStringLiteral("Damaged.mp4")))});
        waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
        QWidget* tasksButton = editor->editorViewController()->taskButton();
        tasks.show(tasksButton && tasksButton->isVisible() ? tasksButton : tasksAnchor(window), corvelle::PopoverController::Edge::bottom);
        settle(corvelle::TasksPopoverController::animationMilliseconds + 600);
        failures += !save({window, tasks.popover()}, output.filePath(QStringLiteral("2c-tasks-finished-and-failed.png")));
        tasks.close();
        // A key pressed in the window, as a user acting would, ends the report of the failure.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        QApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
        QApplication::sendEvent(window, &release);
        editor->messageOverlay().setDisplayDuration(overlayDuration);
        settle(int(overlayDuration.count()) + 1000);
    }

    // 3. The welcome section.
    editor->metadataFileList()->removeAllFiles();
    waitFor([&] { return editor->effectiveSection() == corvelle::EditorContentSection::welcome; }, 5000);
    settle(500);
    failures += !save({window}, output.filePath(QStringLiteral("3-welcome.png")));

    // 12. The map section with every file selected and named, over the base map: no tile server,
    // so that the picture does not depend on the network.
    brisa::UserDefaults::standard().set(corvelle::Settings::mapStandardTileURLTemplate(), QString());
    brisa::UserDefaults::standard().set(corvelle::Settings::mapDisplayFilenameUserChoice(),
                                        corvelle::MapDisplayFilenameUserChoice::display);
    brisa::UserDefaults::standard().set(corvelle::Settings::mapEditingSidebarState(), corvelle::EditingSidebarState::enabled);
    controller.takeHandOver(ten);
    waitFor([&] { return editor->metadataFileList()->files().size() == ten.size(); }, 60000);
    editor->setContentSection(corvelle::EditorContentSection::map);
    editor->metadataFileList()->selectAllFiles();
    if (auto* map = qobject_cast<corvelle::EditorMapViewController*>(editor->editorViewController())) {
        map->mapView()->setRegion(halvex::CoordinateRegion(halvex::Coordinate(48.86, 2.30), 0.08, 0.12));
    }
    settle(1000);
    failures += !save({window}, output.filePath(QStringLiteral("12-map.png")));
    // 12b. One file selected: its place in the sidebar.
    for (int row = 0; row < editor->metadataFileList()->files().size(); ++row) {
        editor->metadataFileList()->setSelection(brisa::IndexSet{row});
        if (halvex::gpsCoordinate(editor->metadataFileList()->selectedEditors()))
            break;
    }
    if (auto* map = qobject_cast<corvelle::EditorMapViewController*>(editor->editorViewController()))
        map->zoomToFitSelection();
    settle(600);
    failures += !save({window}, output.filePath(QStringLiteral("12b-map-sidebar.png")));

    // Two favourite places for the sheet below.
    halvex::LocationManager::shared().setItems(
        {std::make_shared<halvex::LocationItem>(QStringLiteral("Home"), halvex::Location(46.2044, 6.1432)),
         std::make_shared<halvex::LocationItem>(QString(), halvex::Location(45.764, 4.8357))});

    // 13. The find-location sheet over the map section, a town typed.
    if (corvelle::FindLocationWindowController* sheet = editor->locationActions().searchLocation()) {
        sheet->searchField()->setText(QStringLiteral("Zürich"));
        sheet->search(true);
        waitFor([&] { return !sheet->searchEngine()->isSearching(); }, 30000);
        settle(800);
        failures += !save({window, sheet}, output.filePath(QStringLiteral("13-find-location.png")));
        // 13b. The place on display edited by hand.
        sheet->editCurrentLocation();
        waitFor([&] { return sheet->locationEditSheet() && sheet->locationEditSheet()->isVisible(); }, 5000);
        settle(500);
        if (corvelle::LocationEditWindowController* edit = sheet->locationEditSheet()) {
            failures += !save({window, sheet, edit}, output.filePath(QStringLiteral("13b-location-edit.png")));
            edit->reject();
            settle(300);
        } else {
            std::fprintf(stderr, "the location edit sheet did not open\n");
            ++failures;
        }
        sheet->reject();
        settle(300);
    } else {
        std::fprintf(stderr, "the find-location sheet did not open\n");
        ++failures;
    }

    // 14, 15. The tags section over the ten files, as a list and as a grid: a few files selected,
    // a description of several lines (edited) and keywords among the rows.
    halvex::TagSetManager::shared().replace(halvex::TagSetManager::Domain::chosen, [](const halvex::TagSet&) {
        const auto name = [](const char* raw) { return halvex::TagSet::FlatEntry(ostrak::TagName::fromRawValue(QString::fromLatin1(raw))); };
        return halvex::TagSet(QList<halvex::TagSet::FlatEntry>{
            halvex::TagSection(QStringLiteral("Movie")), name("ItemList:Title"), name("Keys:Title"), name("Keys:Description"),
            name("Keys:Keywords"), name("XMP-dc:Subject"), halvex::TagSection(QStringLiteral("Dates")),
            name("QuickTime:CreateDate"), name("Keys:CreationDate"), halvex::TagSection(QStringLiteral("Camera")),
            name("Keys:Make"), name("Keys:Model"), name("QuickTime:Duration")});
    });
    editor->metadataFileList()->setSelection(brisa::IndexSet{0});
    {
        const auto first = editor->metadataFileList()->selectedEditors();
        halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>([first] {
            for (const auto& tagEditor : first) {
                tagEditor->setValue(QStringLiteral("Harbour at dawn, seen from the ferry.\nThe light comes up behind the cranes;\nthe gulls follow the boat in."),
                                    ostrak::TagName::fromRawValue(QStringLiteral("Keys:Description")));
                tagEditor->setValues({QStringLiteral("harbour"), QStringLiteral("dawn"), QStringLiteral("ferry"), QStringLiteral("cranes")},
                                     ostrak::TagName::fromRawValue(QStringLiteral("XMP-dc:Subject")));
            }
        }));
        waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 30000);
    }
    editor->metadataFileList()->setSelection(brisa::IndexSet{0});
    int tagShot = 14;
    for (const auto mode : {corvelle::FileViewModeUserChoice::list, corvelle::FileViewModeUserChoice::grid}) {
        brisa::UserDefaults::standard().set(corvelle::Settings::tagsSectionFileViewMode(), mode);
        editor->setContentSection(corvelle::EditorContentSection::tags);
        settle(800);
        if (auto* tags = qobject_cast<corvelle::EditorTagsViewController*>(editor->editorViewController())) {
            if (corvelle::EditorTagBarController* bar = tags->tagBarController()) {
                bar->valueTableView()->setFocus();
                bar->valueTableView()->selectRow(3);
            }
        }
        settle(1500);
        failures += !save({window}, output.filePath(QStringLiteral("%1-tags-%2.png")
                                                        .arg(tagShot++)
                                                        .arg(mode == corvelle::FileViewModeUserChoice::list ? "list" : "grid")));
        // The list is also the picture that software centres show of the application (its
        // AppStream file names it).
        if (mode == corvelle::FileViewModeUserChoice::list)
            failures += !save({window}, output.filePath(QStringLiteral("editor-window.png")));
    }

    // 16. A song in MP3 selected in the tags section: its own title, artist and album are shown.
    {
        brisa::UserDefaults::standard().set(corvelle::Settings::tagsSectionFileViewMode(), corvelle::FileViewModeUserChoice::list);
        const int before = int(editor->metadataFileList()->files().size());
        editor->addFiles({QUrl::fromLocalFile(copyFixture(files.path(), "audio.mp3", QStringLiteral("Harbour song.mp3")))});
        waitFor([&] { return editor->metadataFileList()->files().size() == before + 1; }, 60000);
        waitFor([] { return !halvex::TaskManager::shared().isBusy(); }, 60000);
        editor->setContentSection(corvelle::EditorContentSection::tags);
        selectFileNamed(*editor, QStringLiteral("Harbour song.mp3"));
        if (auto* tags = qobject_cast<corvelle::EditorTagsViewController*>(editor->editorViewController()))
            tags->revealSelectionInFileBar();
        settle(1500);
        failures += !save({window}, output.filePath(QStringLiteral("16-tags-mp3.png")));
    }

    // 17 to 19. Covers as they are, and a failure that names many files.
    failures += takeCoverAndFailureShots(*editor, QDir(files.path()), output);

    halvex::TaskManager::shared().shutdown();
    return failures == 0 ? 0 : 1;
}
