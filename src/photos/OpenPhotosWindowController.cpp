/*
 * Runs the sheet in which movies of the photo library are picked. A selected album leads to
 * reloadPhotos, which fetches asynchronously under a generation number and hands the answer to the
 * asset model; a change in the library takes the same path but is merged as a difference. Widget
 * state is derived in updateInterface from the models, the import count and the two generations,
 * so code that changes these calls it afterwards. Zoom gestures turn the slider's value into a
 * column count and an item size while holding the top-left item in place. A choice checks the
 * files in a worker and then ends the dialog.
 */
#include "photos/OpenPhotosWindowController.h"

#include "photos/EnginePhotoLibraryReader.h"
#include "photos/PhotoAlbumListModel.h"
#include "photos/PhotoAssetListModel.h"
#include "photos/PhotoCollectionView.h"
#include "photos/PhotoCollectionViewItem.h"
#include "photos/PhotoImageManager.h"
#include "photos/PhotosAlbumTableCellView.h"
#include "photos/PhotosSettings.h"
#include "platform/brisa/core/FutureDelivery.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "platform/photolibrary/PhotoFetchChange.h"
#include "platform/photolibrary/PhotoLibrary.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/views/GridSliderView.h"

#include "ui_OpenPhotosWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QScrollBar>
#include <QtConcurrent>

#include <cmath>

namespace corvelle {

OpenPhotosWindowController::OpenPhotosWindowController(QWidget* parent)
    : OpenPhotosWindowController(sharedLibrary(), PhotoImageManager::shared(), parent)
{
}

// The library is made on the first call and parented to the application object, so that object
// must exist by then. The root path is set again on each call, so a newly opened sheet follows a
// changed preference.
photolibrary::PhotoLibrary& OpenPhotosWindowController::sharedLibrary()
{
    // The application's library, over the shared ExifTool pool.
    static auto* shared = new photolibrary::PhotoLibrary(EnginePhotoLibraryReader::shared(), QCoreApplication::instance());
    photolibrary::PhotoLibrary& library = *shared;
    library.setRootPath(brisa::UserDefaults::standard().value(Settings::photoLibraryFolder()));
    return library;
}

OpenPhotosWindowController::OpenPhotosWindowController(photolibrary::PhotoLibrary& library, PhotoImageManager& images,
                                                       QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::OpenPhotosWindow>())
    , library_(library)
    , images_(images)
{
    // The order matters: setupUi creates the widgets the later steps reach through ui_, and
    // setupWindow creates the models. showCollection comes last because it fills those models and
    // starts the first fetch.
    ui_->setupUi(this);
    FormTexts::localize(this);
    setupWindow();
    setupTouchBar();
    connect(&library_, &photolibrary::PhotoLibrary::libraryDidChange, this, &OpenPhotosWindowController::libraryDidChange);
    connect(&images_, &PhotoImageManager::imageDidArrive, this, &OpenPhotosWindowController::imageDidArrive);
    showCollection();
}

// Defined here, where the generated UI header makes Ui::OpenPhotosWindow complete; unique_ptr
// could not delete the type that the class header merely forward-declares.
OpenPhotosWindowController::~OpenPhotosWindowController() = default;

QTableView* OpenPhotosWindowController::albumsTableView() const { return ui_->albumsTableView; }
QLabel* OpenPhotosWindowController::albumsPlaceholderView() const { return ui_->albumsPlaceholderView; }
PhotoCollectionView* OpenPhotosWindowController::collectionView() const { return ui_->collectionView; }
QLabel* OpenPhotosWindowController::emptyLibraryLabel() const { return ui_->emptyLibraryLabel; }
QAbstractButton* OpenPhotosWindowController::chooseButton() const { return ui_->chooseButton; }
QAbstractButton* OpenPhotosWindowController::cancelButton() const { return ui_->cancelButton; }
QAbstractButton* OpenPhotosWindowController::zoomInButton() const { return ui_->zoomInButton; }
QAbstractButton* OpenPhotosWindowController::zoomOutButton() const { return ui_->zoomOutButton; }
GridSliderView* OpenPhotosWindowController::zoomSlider() const { return ui_->zoomSlider; }

// --- Set-up

void OpenPhotosWindowController::setupWindow()
{
    const double stored = brisa::UserDefaults::standard().value(Settings::photoCollectionZoom());
    // A stored 1.7 becomes 1.0, while a NaN, which std::clamp would let through, falls back to
    // 0.8.
    collectionZoomFactor_ = std::isfinite(stored) ? std::clamp(stored, 0.0, 1.0) : 0.8;

    albumModel_ = new PhotoAlbumListModel(this);
    QTableView* albums = ui_->albumsTableView;
    albums->setModel(albumModel_);
    albums->setItemDelegate(new PhotosAlbumTableCellView(albums));
    albums->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    albums->verticalHeader()->setDefaultSectionSize(PhotosAlbumTableCellView::rowHeight);
    // setModel gives the view a new selection model, so this connection must come after it; the
    // grid below needs the same order.
    connect(albums->selectionModel(), &QItemSelectionModel::selectionChanged, this, &OpenPhotosWindowController::reloadPhotos);

    assetModel_ = new PhotoAssetListModel(this);
    PhotoCollectionView* grid = ui_->collectionView;
    item_ = new PhotoCollectionViewItem(images_, grid);
    item_->setObjectName(PhotoCollectionViewItem::identifier());
    grid->setItemDelegate(item_);
    grid->setModel(assetModel_);
    grid->setSpacing(0);
    grid->setDragEnabled(false);
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &OpenPhotosWindowController::updateInterface);
    connect(grid, &ImageCollectionView::imageDoubleClicked, this, &OpenPhotosWindowController::chooseSelection);
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &OpenPhotosWindowController::prefetchAroundVisibleItems);
    connect(assetModel_, &QAbstractItemModel::modelReset, this, &OpenPhotosWindowController::prefetchAroundVisibleItems);
    // Installed once item_ and assetModel_ exist, because eventFilter uses both when the viewport
    // is resized.
    grid->viewport()->installEventFilter(this);

    GridSliderView* slider = ui_->zoomSlider;
    slider->setValue(collectionZoomFactor_);
    connect(slider, &GridSliderView::clicked, this, &OpenPhotosWindowController::zoomClicked);
    connect(slider, &GridSliderView::slideStarted, this, &OpenPhotosWindowController::zoomSlideStarted);
    connect(slider, &GridSliderView::slideContinued, this, &OpenPhotosWindowController::zoomSlideContinued);
    connect(slider, &GridSliderView::slideStopped, this, &OpenPhotosWindowController::zoomSlideStopped);
    ui_->zoomInButton->setIcon(brisa::SymbolIcons::icon(QStringLiteral("plus")));
    ui_->zoomOutButton->setIcon(brisa::SymbolIcons::icon(QStringLiteral("minus")));
    connect(ui_->zoomInButton, &QAbstractButton::clicked, this, &OpenPhotosWindowController::zoomIn);
    connect(ui_->zoomOutButton, &QAbstractButton::clicked, this, &OpenPhotosWindowController::zoomOut);
    connect(ui_->cancelButton, &QAbstractButton::clicked, this, &OpenPhotosWindowController::cancelSheet);
    connect(ui_->chooseButton, &QAbstractButton::clicked, this, &OpenPhotosWindowController::choose);

    // With these factors, extra width goes to the grid and the album list keeps its own.
    ui_->splitView->setStretchFactor(0, 0);
    ui_->splitView->setStretchFactor(1, 1);
    ui_->splitView->setSizes({200, 560});
    resize(900, 560);
    ui_->progressIndicator->hide();
    ui_->containerView->hide();
    setItemSize(GridSizing::settled);
}

void OpenPhotosWindowController::setupTouchBar()
{
    // The last callback reports whether the grid has a selection; updateInterface reloads the
    // items whenever that selection changes.
    touchBar_.addItemSet({}).addSheetButtons(
        this, localizedString(QStringLiteral("OpenPhotosWindowCancelTouchButton")), [this] { cancelSheet(); },
        localizedString(QStringLiteral("OpenPhotosWindowOpenTouchButton")), [this] { choose(); },
        [this] { return collectionView()->selectionModel()->hasSelection(); });
}

void OpenPhotosWindowController::showCollection()
{
    ui_->containerView->show();
    // The asset model starts disabled and reports no rows until this call, so fetched movies would
    // otherwise stay out of the grid.
    assetModel_->setEnabled(true);
    reloadCollections();
    setItemSize(GridSizing::settled);
    updateInterface();
}

// --- Albums and movies

QString OpenPhotosWindowController::placeholderText() const
{
    const QString folder = library_.rootPath();
    // An available library leaves the switch and gets the plain "no album" text; the other states
    // explain what is wrong with the folder.
    switch (library_.availability()) {
    case photolibrary::PhotoLibrary::Availability::available: break;
    case photolibrary::PhotoLibrary::Availability::noFolderChosen:
        return localizedString(QStringLiteral("OpenPhotosWindowNoLibraryFolderLabel"));
    case photolibrary::PhotoLibrary::Availability::folderMissing:
        return localizedString(QStringLiteral("OpenPhotosWindowLibraryMissingLabel"), {folder});
    case photolibrary::PhotoLibrary::Availability::notAFolder:
        return localizedString(QStringLiteral("OpenPhotosWindowLibraryNotFolderLabel"), {folder});
    case photolibrary::PhotoLibrary::Availability::folderUnreadable:
        return localizedString(QStringLiteral("OpenPhotosWindowLibraryUnreadableLabel"), {folder});
    }
    return localizedString(QStringLiteral("OpenPhotosWindowNoAlbumLabel"));
}

void OpenPhotosWindowController::reloadCollections()
{
    const QList<photolibrary::PhotoAlbum> albums = library_.albums();
    {
        // Resetting the model drops the selection, so the first row is selected again. The
        // selection model is silenced meanwhile, so that reloadPhotos runs once, from the call
        // below, and not a second time through selectionChanged.
        const QSignalBlocker blocker(ui_->albumsTableView->selectionModel());
        albumModel_->setAlbums(albums);
        if (!albums.isEmpty())
            ui_->albumsTableView->selectRow(0);
    }
    ui_->albumsPlaceholderView->setText(placeholderText());
    reloadPhotos();
}

std::optional<photolibrary::PhotoAlbum> OpenPhotosWindowController::selectedAlbum() const
{
    const QModelIndexList rows = ui_->albumsTableView->selectionModel()->selectedRows();
    // No selection, or a row beyond the current list, gives no album.
    if (rows.isEmpty() || rows.first().row() >= albumModel_->albums().size())
        return std::nullopt;
    return albumModel_->albums().at(rows.first().row());
}

// Starts a fetch for the selected album. The new generation makes isFetching true until this
// fetch's own answer arrives. The refetchAsChange_ flag is used up here, so it applies to one
// fetch and the next album click is again a full replacement.
void OpenPhotosWindowController::reloadPhotos()
{
    const quint64 generation = ++fetchGeneration_;
    const bool asChange = std::exchange(refetchAsChange_, false);
    const std::optional<photolibrary::PhotoAlbum> album = selectedAlbum();
    if (!asChange) {
        // Another album: its movies replace these at once, even before they are read.
        assetModel_->setAssets({});
        // The reset above has already run prefetchAroundVisibleItems with no rows, which stops
        // caching the old paths. Clearing the set before that reset would leave it nothing to
        // stop.
        prefetched_.clear();
    }
    // Needed even though the grid's selection is connected to updateInterface: a model reset
    // clears the selection without emitting selectionChanged.
    updateInterface();
    library_.fetchVideosAsync(album, this, [this, generation, asChange](const QList<photolibrary::PhotoAsset>& assets) {
        // If album A is fetched as 3 and B as 4 before A answers, A's answer finds 3 != 4 and is
        // dropped. shownGeneration_ stays behind, so the sheet still counts as fetching until 4
        // arrives.
        if (generation != fetchGeneration_)
            return;
        shownGeneration_ = generation;
        if (asChange) {
            // The difference is taken against what the model holds now, not what it held when the
            // fetch began. If this fetch overtook a full one, that is the empty list, and the
            // movies come in as insertions.
            const photolibrary::PhotoFetchChange change =
                photolibrary::PhotoFetchChange::between(assetModel_->assets(), assets);
            // These indexes count in the new list. The old pictures are forgotten before the model
            // announces the rows, so that the repaint does not ask for them while they are still
            // held.
            for (int row : change.changedIndexes)
                images_.forget(assets[row].path);
            assetModel_->applyIncrementalChanges(change);
        } else {
            assetModel_->setAssets(assets);
        }
        updateInterface();
    });
}

// Keeps the album shown, if it still exists, by looking it up in the new list, since its row may
// have moved. Then it refetches as a change, which lets selection and scroll position survive
// where the model can apply the difference in place.
void OpenPhotosWindowController::libraryDidChange()
{
    const std::optional<photolibrary::PhotoAlbum> shown = selectedAlbum();
    const QList<photolibrary::PhotoAlbum> albums = library_.albums();
    const qsizetype row = shown ? albums.indexOf(*shown) : -1;
    if (row < 0) {
        // The album shown went away (or the library did): back to the first album.
        reloadCollections();
        return;
    }
    if (albums != albumModel_->albums()) {
        // A selectionChanged from here would start a full reload and empty the grid, so the
        // selection model is silenced while the row is restored.
        const QSignalBlocker blocker(ui_->albumsTableView->selectionModel());
        albumModel_->setAlbums(albums);
        ui_->albumsTableView->selectRow(int(row));
    }
    // Set directly before the call that consumes it; set earlier, it could be taken by another
    // reload.
    refetchAsChange_ = true;
    reloadPhotos();
}

// --- Interface

void OpenPhotosWindowController::updateInterface()
{
    touchBar_.reloadDisplayedItems();
    const bool busy = waitingImportCount_ >= 1;
    const bool empty = !ui_->collectionView->selectionModel()->hasSelection();
    ui_->progressIndicator->setVisible(busy || isFetching());
    // While chosen movies are being read, the grid accepts no new selection and both buttons are
    // disabled and hidden.
    ui_->collectionView->setSelectionMode(busy ? QAbstractItemView::NoSelection : QAbstractItemView::ExtendedSelection);
    ui_->cancelButton->setEnabled(!busy);
    ui_->chooseButton->setEnabled(!busy && !empty);
    ui_->cancelButton->setVisible(!busy);
    ui_->chooseButton->setVisible(!busy);
    // During a drag the slider is the source of the zoom, so its value is not written back to it.
    if (!isSliding_)
        ui_->zoomSlider->setValue(collectionZoomFactor_);
    // The label waits for the fetch to end, so a list that is empty because its movies are still
    // being read is not reported as an empty library.
    ui_->emptyLibraryLabel->setVisible(assetModel_->isEnabled() && assetModel_->assets().isEmpty() && !isFetching());
    ui_->collectionView->setVisible(!ui_->emptyLibraryLabel->isVisible());
    const bool noAlbum = albumModel_->albums().isEmpty();
    ui_->albumsPlaceholderView->setVisible(noAlbum);
    ui_->albumsTableView->setVisible(!noAlbum);
}

// --- Choosing

void OpenPhotosWindowController::cancelSheet()
{
    if (waitingImportCount_ > 0)
        return;
    done(0);
}

void OpenPhotosWindowController::choose()
{
    chooseSelection();
}

void OpenPhotosWindowController::reject()
{
    // Escape and the window's close button cancel, but not while the chosen movies are read.
    cancelSheet();
}

void OpenPhotosWindowController::chooseSelection()
{
    // A double click and the touch bar also lead here, so the busy state is checked here and not
    // left to the disabled button.
    if (waitingImportCount_ > 0)
        return;
    QModelIndexList selected = ui_->collectionView->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    // selectedIndexes follows the order of selection, so sorting by row makes the sources follow
    // the grid's order.
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<photolibrary::PhotoAsset> assets;
    for (const QModelIndex& index : std::as_const(selected)) {
        if (const photolibrary::PhotoAsset* asset = assetModel_->asset(index.row()))
            assets << *asset;
    }
    loadSources(assets);
}

// Marks the sheet busy, then builds the sources in a worker thread, where the file checks cannot
// block the interface. The worker captures its own copy of the list and not this, so it touches
// neither the models nor the widgets.
void OpenPhotosWindowController::loadSources(const QList<photolibrary::PhotoAsset>& assets)
{
    const int count = int(assets.size());
    waitingImportCount_ += count;
    sources_.clear();
    updateInterface();
    brisa::deliverWhenFinished(this, QtConcurrent::run([assets] {
        // A movie removed since the fetch has no file any more: it gives no source.
        QList<halvex::TagStorageSource> made;
        for (const photolibrary::PhotoAsset& asset : assets) {
            if (QFileInfo(asset.path).isFile())
                made.append(halvex::TagStorageSource(QUrl::fromLocalFile(asset.path), asset.path));
        }
        return made;
    }), [this, count](const QList<halvex::TagStorageSource>& made) {
        // Subtracts the number chosen, not the number made: with three chosen and one file gone,
        // made holds two sources, yet the count must fall by three to return to zero.
        waitingImportCount_ -= count;
        sources_.append(made);
        updateInterface();
        done(1);
    });
}

// --- Grid size and zoom

double OpenPhotosWindowController::columns(double zoom, GridSizing sizing)
{
    const double z = std::max(zoom, 0.0);
    const double n = z >= 1 ? 4.0 : 4.0 + 6.0 * (1.0 - z);
    return sizing == GridSizing::settled ? std::floor(n) : n;
}

double OpenPhotosWindowController::itemSide(double zoom, double width, GridSizing sizing)
{
    if (width <= 0)
        return 0;
    const double n = columns(zoom, sizing);
    // There is one gap fewer than columns. At zoom 0.5 and width 712 there are 7 columns, leaving
    // 712 - 2 * 6 = 700, so a side is 700 / 7 - 0.1 = 99.9.
    const double available = width - spacing * (n - 1);
    return std::max(0.0, available / n - 0.1);
}

double OpenPhotosWindowController::itemSide(GridSizing sizing) const
{
    // The grid keeps a margin on each side of its items.
    return itemSide(collectionZoomFactor_, ui_->collectionView->layoutWidth() - 2 * spacing, sizing);
}

void OpenPhotosWindowController::setItemSize(GridSizing sizing)
{
    // Rounds down so the items do not outgrow their share of the width: 99.9 becomes 99, with a
    // grid cell of 101. The floor of 16 also covers a grid that has no width yet.
    const int side = std::max(16, int(std::floor(itemSide(sizing))));
    const QSize size(side, side);
    PhotoCollectionView* grid = ui_->collectionView;
    const QSize gridSize = size + QSize(int(spacing), int(spacing));
    // Returning when neither size changed spares the grid a new layout, which matters because
    // slider steps and resizes call this repeatedly.
    if (item_->itemSize() == size && grid->gridSize() == gridSize)
        return;
    item_->setItemSize(size);
    grid->setGridSize(gridSize);
}

QModelIndex OpenPhotosWindowController::topLeftVisibleItem() const
{
    return ui_->collectionView->topLeftVisibleIndex();
}

void OpenPhotosWindowController::rememberTopLeftItem()
{
    const QModelIndex index = topLeftVisibleItem();
    // With no visible item the previous anchor is kept. The index is persistent, so it follows its
    // movie if rows are inserted or removed during a drag.
    if (index.isValid())
        saveTopLeftIndex_ = index;
}

void OpenPhotosWindowController::scrollToTopLeftItem()
{
    if (!saveTopLeftIndex_.isValid())
        return;
    // A new grid size is laid out later by default; forcing the layout now lets scrollTo use the
    // item's new position.
    ui_->collectionView->doItemsLayout();
    ui_->collectionView->scrollTo(saveTopLeftIndex_, QAbstractItemView::PositionAtTop);
}

void OpenPhotosWindowController::storeZoom()
{
    brisa::UserDefaults::standard().set(Settings::photoCollectionZoom(), collectionZoomFactor_);
}

void OpenPhotosWindowController::zoomIn()
{
    const double zoom = std::min(collectionZoomFactor_ + zoomStep, 1.0);
    // At the upper limit the clamped value equals the current one, so nothing is stored or laid
    // out again.
    if (qFuzzyCompare(zoom, collectionZoomFactor_))
        return;
    ui_->zoomSlider->setValue(zoom);
    zoomClicked();
}

void OpenPhotosWindowController::zoomOut()
{
    const double zoom = std::max(collectionZoomFactor_ - zoomStep, 0.0);
    // qFuzzyCompare is unreliable when a value is zero, which is the lower limit here, so both
    // sides are shifted by one.
    if (qFuzzyCompare(zoom + 1, collectionZoomFactor_ + 1))
        return;
    ui_->zoomSlider->setValue(zoom);
    zoomClicked();
}

// Applies a finished zoom step. The anchor must be taken before the resize, which moves the items,
// and is dropped after the scroll so the next gesture picks its own.
void OpenPhotosWindowController::zoomClicked()
{
    collectionZoomFactor_ = ui_->zoomSlider->value();
    storeZoom();
    rememberTopLeftItem();
    setItemSize(GridSizing::settled);
    scrollToTopLeftItem();
    saveTopLeftIndex_ = QPersistentModelIndex();
}

void OpenPhotosWindowController::zoomSlideStarted()
{
    // While this is set, updateInterface leaves the slider alone and a viewport resize does not
    // force whole columns.
    isSliding_ = true;
    collectionZoomFactor_ = ui_->zoomSlider->value();
    storeZoom();
    rememberTopLeftItem();
    setItemSize(GridSizing::continuous);
    scrollToTopLeftItem();
}

// Scrolls back to the item remembered at the start of the drag. Taking a new anchor at each step
// could let the grid drift away from it.
void OpenPhotosWindowController::zoomSlideContinued()
{
    collectionZoomFactor_ = ui_->zoomSlider->value();
    storeZoom();
    setItemSize(GridSizing::continuous);
    scrollToTopLeftItem();
}

void OpenPhotosWindowController::zoomSlideStopped()
{
    isSliding_ = false;
    collectionZoomFactor_ = ui_->zoomSlider->value();
    storeZoom();
    setItemSize(GridSizing::settled);
    scrollToTopLeftItem();
    saveTopLeftIndex_ = QPersistentModelIndex();
}

bool OpenPhotosWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->collectionView->viewport() && event->type() == QEvent::Resize) {
        // The window or the split view was resized: whole columns again, the top-left item kept.
        if (!isSliding_) {
            rememberTopLeftItem();
            setItemSize(GridSizing::settled);
            scrollToTopLeftItem();
            saveTopLeftIndex_ = QPersistentModelIndex();
        }
        prefetchAroundVisibleItems();
    }
    // The resize is observed, not consumed here, so the viewport can still handle it.
    return QDialog::eventFilter(watched, event);
}

// --- Pictures

void OpenPhotosWindowController::prefetchAroundVisibleItems()
{
    PhotoCollectionView* grid = ui_->collectionView;
    const int rows = assetModel_->rowCount();
    if (rows == 0) {
        images_.stopCaching(QStringList(prefetched_.cbegin(), prefetched_.cend()));
        prefetched_.clear();
        return;
    }
    const QRect visible = grid->viewport()->rect();
    // The qualified calls use QListView's own hit test, even if the grid's class overrides
    // indexAt.
    const QModelIndex first = static_cast<QListView*>(grid)->QListView::indexAt(QPoint(1, 1));
    const QModelIndex last = static_cast<QListView*>(grid)->QListView::indexAt(visible.bottomRight() - QPoint(1, 1));
    const int firstRow = first.isValid() ? first.row() : 0;
    // The bottom right corner may hold no item, for instance when the last line is not full; then
    // up to 50 rows after the first one are assumed visible.
    const int lastRow = last.isValid() ? last.row() : std::min(rows - 1, firstRow + 50);
    // A screenful before and after what shows.
    const int screen = std::max(1, lastRow - firstRow + 1);
    QSet<QString> wanted;
    for (int row = std::max(0, firstRow - screen); row <= std::min(rows - 1, lastRow + screen); ++row)
        wanted.insert(assetModel_->asset(row)->path);
    QStringList start;
    for (const QString& path : std::as_const(wanted)) {
        if (!prefetched_.contains(path))
            start << path;
    }
    QStringList stop;
    for (const QString& path : std::as_const(prefetched_)) {
        if (!wanted.contains(path))
            stop << path;
    }
    images_.stopCaching(stop);
    images_.startCaching(start);
    prefetched_ = wanted;
}

void OpenPhotosWindowController::imageDidArrive(const QString& path)
{
    // A picture may arrive after its movie has left the grid; rowOf then gives -1 and nothing is
    // repainted.
    const int row = assetModel_->rowOf(path);
    if (row >= 0)
        ui_->collectionView->update(assetModel_->index(row));
}

} // namespace corvelle
