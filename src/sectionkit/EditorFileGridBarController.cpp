/*
 * Lays the window's files out as equal cells whose size follows from one zoom number, the width of
 * the view and a sizing mode. Slider reports, viewport resizes and the live-resize calls choose
 * the mode, and updateItemSize gives the result to both the delegate and the view. Around such a
 * change the top-left file is noted first and scrolled back to afterwards, so the steps must keep
 * that order. The delegate and the model come from setupViews, and the model stays null when there
 * is no file list. The zoom is written to the settings when a click or a drag ends.
 */
#include "sectionkit/EditorFileGridBarController.h"

#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "filemodel/MetadataFileListSelectionModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/FileCollectionViewItem.h"
#include "widgets/FormTexts.h"
#include "widgets/lists/FileRowDragData.h"
#include "widgets/views/GridSliderView.h"
#include "widgets/views/ImageCollectionView.h"

#include "ui_EditorFileGridBar.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QResizeEvent>
#include <QScrollBar>

#include <cmath>

namespace corvelle {

namespace {

// Names both the delegate object and the model's single column.
const QString itemIdentifier = QStringLiteral("FileCollectionViewItem");

} // namespace

EditorFileGridBarController::EditorFileGridBarController(EditorViewController* editorViewController)
    : EditorFileBarController(editorViewController)
    , ui_(std::make_unique<Ui::EditorFileGridBar>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpBar();
}

// Defined here because the unique_ptr needs the complete Ui::EditorFileGridBar, which the header
// only declares.
EditorFileGridBarController::~EditorFileGridBarController() = default;

ImageCollectionView* EditorFileGridBarController::fileCollectionView() const
{
    return ui_->fileCollectionView;
}

MetadataFileListModel* EditorFileGridBarController::fileListModel() const
{
    // Null until setupViews finds a file list, and again if the model is deleted, as model_ is a
    // QPointer.
    return model_;
}

GridSliderView* EditorFileGridBarController::sliderView() const
{
    return ui_->sliderView;
}

QAbstractItemView* EditorFileGridBarController::fileItemView() const
{
    return ui_->fileCollectionView;
}

QString EditorFileGridBarController::itemPasteboardType()
{
    // Built on the first call and returned unchanged afterwards, so the type given to the model
    // matches the one rowDragType reports.
    static const QString type = FileRowDragData::privateType(QStringLiteral("editorFileGridTableViewRow"));
    return type;
}

double EditorFileGridBarController::columns(double zoom)
{
    // Runs linearly from 7 columns at zoom 0 to 1 at zoom 1: 0.5 gives 4 and 0.6 gives 3.4. A
    // negative zoom counts as 0, and one above 1 still gives one column.
    return zoom < 1 ? (1 - std::max(zoom, 0.0)) * 6 + 1 : 1;
}

QSizeF EditorFileGridBarController::itemSize(double zoom, double width, SizingMode mode)
{
    double n = columns(zoom);
    // The fraction lets items grow smoothly under a dragged slider; otherwise whole columns fill
    // the row. At zoom 0.6 and width 800, sliding divides by 3.4 for items about 233.8 wide, while
    // resting divides by 3 for about 265.2.
    if (mode != SizingMode::sliding)
        n = std::floor(n);
    // Live resizing leaves half an item's width free at the end of the row: 3 columns in 800 give
    // (800 - 4) / 3.5, about 227.4. In the other modes the 0.1 taken off keeps the row just under
    // the full width, so that its last item does not wrap.
    double w = mode == SizingMode::liveResizing ? (width - spacing * (n - 1)) / (n + 0.5)
                                                : (width - spacing * (n - 1)) / n - 0.1;
    // A narrow grid, or one not laid out yet, would make items of nothing.
    if (!std::isfinite(w) || w < minimumItemWidth)
        w = minimumItemWidth;
    return {w, w * 0.75 + FileCollectionViewItem::nameHeight};
}

QSize EditorFileGridBarController::currentItemSize() const
{
    // Before setupViews has made the delegate, this is an invalid size.
    return item_ ? item_->sizeHint({}, {}) : QSize();
}

double EditorFileGridBarController::storedZoom() const
{
    EditorWindowHost* host = editorWindowController();
    const Settings::CGFloatKey* key = host ? Settings::fileCollectionZoomKey(host->contentSection()) : nullptr;
    if (!key)
        return zoomWithoutSection;
    // Settings can hold anything, so NaN, infinity and values outside 0 to 1 are replaced by the
    // key's default.
    const double zoom = brisa::UserDefaults::standard().value(*key);
    return std::isfinite(zoom) && zoom >= 0 && zoom <= 1 ? zoom : key->defaultValue();
}

void EditorFileGridBarController::storeZoom(double zoom)
{
    EditorWindowHost* host = editorWindowController();
    if (const Settings::CGFloatKey* key = host ? Settings::fileCollectionZoomKey(host->contentSection()) : nullptr)
        brisa::UserDefaults::standard().set(*key, zoom);
}

void EditorFileGridBarController::setupViews()
{
    ImageCollectionView* view = ui_->fileCollectionView;
    // The view is passed as the parent because setItemDelegate does not take ownership; item_ is
    // only a borrowed pointer.
    item_ = new FileCollectionViewItem(view);
    item_->setObjectName(itemIdentifier);
    view->setItemDelegate(item_);
    // Laid out as a wrapping list of cells of one size: every zoom step lays out all the files
    // again, and the list's layout of equal cells costs a fraction of the icon layout's.
    view->setViewMode(QListView::ListMode);
    view->setFlow(QListView::LeftToRight);
    view->setWrapping(true);
    view->setResizeMode(QListView::Adjust);
    // Static movement also turns dragging off in QListView, so the drag and drop settings have to
    // come after this call.
    view->setMovement(QListView::Static);
    view->setUniformItemSizes(true);
    // The gaps are part of the grid size set in updateItemSize; spacing here as well would count
    // them twice.
    view->setSpacing(0);
    view->setDragEnabled(true);
    view->setDragDropMode(QAbstractItemView::DragDrop);
    view->setDefaultDropAction(Qt::MoveAction);
    installFileItemViewHandling();
    connect(view, &QWidget::customContextMenuRequested, this, &EditorFileGridBarController::showContextualMenu);
    installButtonRow({ui_->selectFilesButton, ui_->sortFilesButton, ui_->showFilesButton, ui_->columnLayoutButton,
                      ui_->gridLayoutButton},
                     FileViewModeUserChoice::grid);

    GridSliderView* slider = ui_->sliderView;
    // The slider takes its first value before its signals are connected, so that setting it cannot
    // reach the zoom slots and write the zoom back.
    collectionZoomFactor_ = storedZoom();
    slider->setValue(collectionZoomFactor_);
    connect(slider, &GridSliderView::clicked, this, &EditorFileGridBarController::zoomClicked);
    connect(slider, &GridSliderView::slideStarted, this, &EditorFileGridBarController::zoomSlideStarted);
    connect(slider, &GridSliderView::slideContinued, this, &EditorFileGridBarController::zoomSlideContinued);
    connect(slider, &GridSliderView::slideStopped, this, &EditorFileGridBarController::zoomSlideStopped);
    // The zoom keys in the grid step the slider, as a click on it does; Ctrl+= zooms in too, as
    // + needs Shift on many keyboards.
    QList<QKeySequence> zoomInKeys = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    zoomInKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    for (const auto& [keys, step] : {std::pair{zoomInKeys, &GridSliderView::zoomIn},
                                     std::pair{QKeySequence::keyBindings(QKeySequence::ZoomOut), &GridSliderView::zoomOut}}) {
        auto* action = new QAction(view);
        action->setShortcuts(keys);
        // The keys work only while the grid or a child of it has the focus, so other parts of the
        // window can use the same ones.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, slider, step);
        view->addAction(action);
    }

    if (MetadataFileList* list = metadataFileList()) {
        // The grid's own model: its one column shows larger thumbnails than the table's.
        model_ = new MetadataFileListModel(list, this);
        model_->setColumns({{itemIdentifier, QString(), true}});
        model_->setThumbnailPixelSide(256);
        model_->setRowDragType(itemPasteboardType());
        // setModel gives the view a default selection model, so the list's own selection model has
        // to be set after it, and on the same model.
        view->setModel(model_);
        view->setSelectionModel(new MetadataFileListSelectionModel(model_, this));
    }
    // A scroll area's contents are resized through its viewport, so the filter watches that and
    // not the view itself.
    view->viewport()->installEventFilter(this);
    updateItemSize(SizingMode::resting);
}

void EditorFileGridBarController::updateItemSize(SizingMode mode)
{
    ImageCollectionView* view = ui_->fileCollectionView;
    if (!item_ || !view)
        return;
    // A grid cell is an item plus one spacing, so n cells need n spacings where itemSize counts n
    // - 1; the last one is taken off here. With a layout width of 802 and 3 columns, items are 265
    // wide and the three cells take 801.
    const QSizeF size = itemSize(collectionZoomFactor_, view->layoutWidth() - spacing, mode);
    const QSize item(int(std::floor(size.width())), int(std::floor(size.height())));
    // Setting the grid size lays out all the files again, so a step that changes nothing after
    // rounding down stops here.
    if (item == item_->sizeHint({}, {}) && view->gridSize() == item + QSize(int(spacing), int(spacing)))
        return;
    item_->setItemSize(item);
    view->setGridSize(item + QSize(int(spacing), int(spacing)));
}

QModelIndex EditorFileGridBarController::topLeftVisibleIndex() const
{
    return ui_->fileCollectionView ? ui_->fileCollectionView->topLeftVisibleIndex() : QModelIndex();
}

void EditorFileGridBarController::saveTopLeftItem()
{
    // Held as a persistent index, which follows its file when rows are inserted or removed before
    // the scroll back.
    savedTopLeft_ = topLeftVisibleIndex();
}

void EditorFileGridBarController::scrollToSavedTopLeftItem()
{
    ImageCollectionView* view = ui_->fileCollectionView;
    if (!savedTopLeft_.isValid() || !view)
        return;
    // The view would otherwise put its layout off, and scrollTo would work with the positions of
    // the old item size.
    view->doItemsLayout();
    view->scrollTo(savedTopLeft_, QAbstractItemView::PositionAtTop);
}

void EditorFileGridBarController::zoomClicked()
{
    collectionZoomFactor_ = ui_->sliderView->value();
    storeZoom(collectionZoomFactor_);
    saveTopLeftItem();
    updateItemSize(SizingMode::resting);
    scrollToSavedTopLeftItem();
    // Cleared so that a later scroll back cannot jump to a file noted for this click.
    savedTopLeft_ = QPersistentModelIndex();
}

void EditorFileGridBarController::zoomSlideStarted()
{
    // While this is set, a viewport resize keeps the sliding mode and leaves the noted file alone.
    isSliding_ = true;
    collectionZoomFactor_ = ui_->sliderView->value();
    // Kept when the drag ends: a write of the settings file at each step of a drag would hold
    // the grid up while the disk answers.
    saveTopLeftItem();
    updateItemSize(SizingMode::sliding);
    scrollToSavedTopLeftItem();
}

void EditorFileGridBarController::zoomSlideContinued()
{
    // The file noted at the start of the drag is used throughout; noting it anew at each step
    // would let the grid drift away from it.
    collectionZoomFactor_ = ui_->sliderView->value();
    updateItemSize(SizingMode::sliding);
    scrollToSavedTopLeftItem();
}

void EditorFileGridBarController::zoomSlideStopped()
{
    isSliding_ = false;
    collectionZoomFactor_ = ui_->sliderView->value();
    storeZoom(collectionZoomFactor_);
    // Goes back to whole columns: a drag ending at 3.4 columns settles at 3, with larger items.
    updateItemSize(SizingMode::resting);
    scrollToSavedTopLeftItem();
    savedTopLeft_ = QPersistentModelIndex();
}

void EditorFileGridBarController::windowWillStartLiveResize()
{
    // Only notes the file and sets the mode; the sizes themselves change as the viewport's resize
    // events reach eventFilter.
    isLiveResizing_ = true;
    saveTopLeftItem();
}

void EditorFileGridBarController::windowDidEndLiveResize()
{
    isLiveResizing_ = false;
    updateItemSize(SizingMode::resting);
    scrollToSavedTopLeftItem();
    savedTopLeft_ = QPersistentModelIndex();
}

bool EditorFileGridBarController::eventFilter(QObject* watched, QEvent* event)
{
    ImageCollectionView* view = ui_->fileCollectionView;
    if (view && watched == view->viewport() && event->type() == QEvent::Resize) {
        // A resize that is not tracked as one keeps the top-left file too.
        const bool tracked = isLiveResizing_ || isSliding_;
        if (!tracked)
            saveTopLeftItem();
        // Live resizing wins when the slider is being dragged too.
        updateItemSize(isLiveResizing_ ? SizingMode::liveResizing
                                       : isSliding_ ? SizingMode::sliding : SizingMode::resting);
        scrollToSavedTopLeftItem();
        if (!tracked)
            savedTopLeft_ = QPersistentModelIndex();
    }
    return EditorFileBarController::eventFilter(watched, event);
}

std::optional<int> EditorFileGridBarController::dropDestination(QDropEvent* event, bool movesRows) const
{
    Q_UNUSED(movesRows);
    // The qualified call runs QListView's own hit test, whatever ImageCollectionView does with
    // indexAt.
    ImageCollectionView* view = ui_->fileCollectionView;
    // Always before the item under the point, margin included; past the last item, at the end.
    const QModelIndex index = static_cast<QListView*>(view)->QListView::indexAt(event->position().toPoint());
    return index.isValid() ? index.row() : (model_ ? model_->rowCount() : 0);
}

void EditorFileGridBarController::focus()
{
    ui_->fileCollectionView->setFocus();
    // Fits the items to the present width; updateItemSize returns early when they already fit.
    updateItemSize(SizingMode::resting);
}

void EditorFileGridBarController::revealSelection()
{
    const MetadataFileList* list = metadataFileList();
    // Without a selection the grid stays where it is, and first() is never asked of an empty one.
    if (model_ && list && !list->selection().isEmpty())
        ui_->fileCollectionView->scrollTo(model_->index(list->selection().first(), 0), QAbstractItemView::PositionAtCenter);
}

void EditorFileGridBarController::saveScrollPosition()
{
    // Unchanged, it is not written again: each write of the settings file waits for the disk.
    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    const double position = ui_->fileCollectionView->verticalScrollBar()->value();
    if (defaults.value(Settings::fileSectionGridScrollY()) != position)
        defaults.set(Settings::fileSectionGridScrollY(), position);
}

void EditorFileGridBarController::restoreScrollPosition()
{
    const double position = brisa::UserDefaults::standard().value(Settings::fileSectionGridScrollY());
    // The scroll bar bounds the value to its present range, so the files must be laid out for a
    // far position to be reached.
    if (std::isfinite(position) && position > 0)
        ui_->fileCollectionView->verticalScrollBar()->setValue(int(position));
}

void EditorFileGridBarController::showContextualMenu(const QPoint& position)
{
    EditorWindowHost* host = editorWindowController();
    QMenu* menu = host ? host->fileContextualMenu() : nullptr;
    // The position is in viewport coordinates, so it is mapped from the viewport and not from the
    // view with its frame.
    if (menu)
        menu->popup(ui_->fileCollectionView->viewport()->mapToGlobal(position));
}

} // namespace corvelle
