/*
 * Arranges the file bar, the tag bar and the optional sidebar in one splitter and links them to
 * the settings and the window. A changed setting arrives in userDefaultsDidSetKey, which rebuilds
 * or updates the pane concerned. The divider's place is stored as a share of the whole view's
 * width and applied again when the view appears or is resized. Value commands go to the window's
 * actions first, and to an edition cache made from the current selection when there is no such
 * action. setupViews has to come before startObserving, which connects only to the tracker and tag
 * bar it finds.
 */
#include "tags/EditorTagsViewController.h"
#include "sectionkit/EditorTagCommand.h"

#include "editing/TagEditingWindowController.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/WindowControl.h"
#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTouchBarItems.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/FileEditedTagsTableCellView.h"
#include "sectionkit/FileOriginalTagsTableCellView.h"
#include "sectionkit/FileSaveTableCellView.h"
#include "sectionkit/FileSourceTableCellView.h"
#include "sectionkit/FileThumbnailTableCellView.h"
#include "sectionkit/SplitViewTracker.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_EditorTagsView.h"

#include <QAction>
#include <QSplitter>
#include <QTableView>
#include <QTimer>

namespace corvelle {

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

} // namespace

EditorTagsViewController::EditorTagsViewController(EditorWindowHost* editorWindowController)
    : EditorViewController(editorWindowController)
{
    ui_ = std::make_unique<Ui::EditorTagsView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    if (editorWindowController) {
        // Filled by position, so the order must stay that of TableValueActions: copy, cut, paste,
        // clear. Without a window all four stay null.
        tableValueActions_ = {editorWindowController->commandAction(EditorTagCommand::copySelectedTableValue),
                              editorWindowController->commandAction(EditorTagCommand::cutSelectedTableValue),
                              editorWindowController->commandAction(EditorTagCommand::pasteSelectedTableValue),
                              editorWindowController->commandAction(EditorTagCommand::clearSelectedTableValue)};
    }
    setUpSection();
}

// Defined here, where the Ui class is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
EditorTagsViewController::~EditorTagsViewController() = default;

QSplitter* EditorTagsViewController::splitView() const
{
    return ui_->splitView;
}

QWidget* EditorTagsViewController::sidebarContainerView() const
{
    return ui_->sidebarContainerView;
}

// --- Set-up

void EditorTagsViewController::setupViews()
{
    // The file and tag panes share any extra width equally, while the sidebar, with a factor of 0,
    // keeps its own.
    ui_->splitView->setStretchFactor(0, 1);
    ui_->splitView->setStretchFactor(1, 1);
    ui_->splitView->setStretchFactor(2, 0);
    splitViewTracker_ = new SplitViewTracker(ui_->splitView, this);
    reloadFileBar();
    reloadTagBar();
    reloadSidebar();
    updateFileListColumns();
}

void EditorTagsViewController::reloadFileBar()
{
    if (!editorWindowController())
        return;
    // The old bar goes in and the member takes the one that comes back. Both setupViews and
    // userDefaultsDidSetKey call updateFileListColumns afterwards, because the section's columns
    // have to be set on the bar now in place.
    fileBarController_ =
        replaceFileBar(fileBarController_, defaults().value(Settings::tagsSectionFileViewMode()), ui_->fileContainerView);
}

void EditorTagsViewController::updateFileListColumns()
{
    // The cast gives null for a bar of another kind, such as the grid, and for no bar at all;
    // neither takes these columns.
    auto* list = qobject_cast<EditorFileListBarController*>(fileBarController_);
    EditorWindowHost* window = editorWindowController();
    if (!list || !window)
        return;
    // There are three answers: true gives five cell types with the original and edited tags among
    // them, false gives three, and no value leaves the list as it is.
    const std::optional<bool> showsTags = window->showsSectionColumnsInFileList();
    if (!showsTags)
        return;
    QList<FileTableCellType> types{FileThumbnailTableCellView::cellType(), FileSourceTableCellView::cellType()};
    if (*showsTags)
        types << FileOriginalTagsTableCellView::cellType() << FileEditedTagsTableCellView::cellType();
    types << FileSaveTableCellView::cellType();
    list->setTableCellTypes(types);
}

void EditorTagsViewController::reloadTagBar()
{
    // The old bar must save its scroll position before the new one is made, as the new bar picks
    // up that position at the end of this method.
    EditorTagBarController* old = tagBarController_;
    if (old)
        old->saveScrollPosition();
    auto* bar = new EditorTagBarController(this);
    tagBarController_ = bar;
    brisa::FilledSubview::setFilledSubview(ui_->tagContainerView, bar);
    if (old) {
        // deleteLater keeps the old bar alive until control is back in the event loop, so it is
        // stopped at once to keep it from reacting to changes in the meantime.
        old->stopObserving();
        old->deleteLater();
    }
    bar->restoreScrollPosition();
    bar->updateRowHeights();
}

void EditorTagsViewController::reloadSidebar()
{
    if (!editorWindowController())
        return;
    const bool enabled = defaults().value(Settings::tagEditingSidebarState()) == EditingSidebarState::enabled;
    // Acts only when the setting and the present state differ, so a repeated call neither makes a
    // second sidebar nor loses the edition in the first.
    if (enabled && !sidebarController_) {
        sidebarController_ = new EditorTagSidebarController(this);
        brisa::FilledSubview::setFilledSubview(ui_->sidebarContainerView, sidebarController_);
        // The pane is never narrower than the sidebar's controls.
        const int needed = std::max(sidebarController_->minimumWidth(), sidebarController_->minimumSizeHint().width());
        // The minimum is only ever raised: with 320 needed, a pane minimum of 260 becomes 320 and
        // one of 400 stays.
        if (ui_->sidebarContainerView->minimumWidth() < needed)
            ui_->sidebarContainerView->setMinimumWidth(needed);
    } else if (!enabled && sidebarController_) {
        // Stopped and hidden now because the object itself goes later. Clearing the pointer makes
        // editSelectedTagValues use the editing sheet from here on.
        sidebarController_->stopObserving();
        sidebarController_->hide();
        sidebarController_->deleteLater();
        sidebarController_ = nullptr;
    }
    // Must come before resetSplitPosition, which reads the pane's hidden state to decide whether
    // to leave room for it. Each call of this method thus puts the divider back to equal shares.
    ui_->sidebarContainerView->setVisible(enabled);
    resetSplitPosition();
}

EditorBarController* EditorTagsViewController::sidebarController() const
{
    return sidebarController_;
}

void EditorTagsViewController::focusSidebar()
{
    if (sidebarController_)
        sidebarController_->focus();
}

bool EditorTagsViewController::editSelectedTagValues(std::optional<EditorEditionCacheStep> step)
{
    // An empty step equals neither value, so a call without a step never asks for writable tags.
    const bool needsWritable = step == EditorEditionCacheStep::actionSelection || step == EditorEditionCacheStep::rawEdition;
    if (sidebarController_) {
        // True here means that the sidebar got the focus, even when it has no values to edit.
        if (!step || *step == EditorEditionCacheStep::tagEdition) {
            sidebarController_->focus();
            return true;
        }
        // Asks the sidebar's own cache, since showStep works on that edition; the sheet below gets
        // a new cache of the selection.
        if (needsWritable && !sidebarController_->cache().isWritable())
            return false;
        // Ends any typing while the present page is still there, because showStep puts another
        // page in its place.
        brisa::WindowControl::forceEndEditing(this);
        sidebarController_->showStep(*step, true);
        return true;
    }
    // No cache means no selection, no editors or a locked table, and then no sheet is opened.
    const std::optional<EditorEditionCache> cache = selectionEditionCache();
    if (!cache || (needsWritable && !cache->isWritable()))
        return false;
    return TagEditingWindowController::present(this, *cache, step) != nullptr;
}

// --- Split position

void EditorTagsViewController::saveSplitRatio()
{
    // Before the section is first shown its panes have no real widths yet.
    if (!editorWindowController() || width() <= 0 || !splitLaidOut_)
        return;
    // The share is of the full width with the sidebar included, matching restoreSplitRatio, which
    // multiplies by the same width. A file pane of 400 in a view of 1000 is stored as 0.4.
    defaults().set(Settings::tagsSectionFileViewSplitRatio(), double(ui_->splitView->sizes().value(0)) / width());
}

void EditorTagsViewController::resetSplitPosition()
{
    QSplitter* split = ui_->splitView;
    const int total = std::max(split->width(), 0);
    // isHidden tells whether the pane itself was hidden. isVisible would also be false while the
    // window is not yet shown, and the sidebar would then get no room.
    const bool sidebarShown = !ui_->sidebarContainerView->isHidden();
    // A pane that was just shown may still have an old width below its minimum, so the larger of
    // the two counts.
    const int sidebar = sidebarShown ? std::max(ui_->sidebarContainerView->width(), ui_->sidebarContainerView->minimumWidth())
                                     : 0;
    // With a total of 1200 and a sidebar of 300, both other panes get 450. At 1201 the fraction is
    // cut off: the file pane gets 450 and the tag pane 451.
    const int position = int((total - sidebar) * 0.5);
    split->setSizes({position, std::max(0, total - sidebar - position), sidebar});
    // The panes' minimum widths and the handles may have moved the divider a little.
    saveSplitRatio();
}

void EditorTagsViewController::restoreSplitRatio()
{
    const double ratio = editorWindowController() ? Settings::usableSplitRatio(Settings::tagsSectionFileViewSplitRatio()) : 0.5;
    QSplitter* split = ui_->splitView;
    QList<int> sizes = split->sizes();
    if (sizes.size() < 3)
        return;
    // Only the first two panes share this total, so moving the divider leaves the sidebar's width
    // alone.
    const int total = sizes[0] + sizes[1];
    // In a view of 1000 with panes of 300, 400 and 300, a ratio of 0.4 gives 400 and leaves 300
    // for the tags. A ratio of 0.8 asks for 800 and is held to the 700 there is.
    const int position = std::clamp(int(ratio * width()), 0, total);
    sizes[0] = position;
    sizes[1] = total - position;
    split->setSizes(sizes);
    // Once set, the flag stays set. It needs a visible view with real pane widths; until then
    // saveSplitRatio stores nothing, so sizes from before the layout cannot replace the user's
    // ratio.
    splitLaidOut_ = splitLaidOut_ || (isVisible() && total > 0);
}

void EditorTagsViewController::viewDidAppear()
{
    EditorViewController::viewDidAppear();
    // Serves a view that already has its size, which then appears with the divider in place.
    restoreSplitRatio();
    // A view shown for the first time has its width once laid out: the divider goes there then.
    QTimer::singleShot(0, this, [this] { restoreSplitRatio(); });
}

void EditorTagsViewController::hideEvent(QHideEvent* event)
{
    // Stores the place now so that the next viewDidAppear finds it in the settings.
    saveSplitRatio();
    EditorViewController::hideEvent(event);
}

// Applies the stored ratio without writing it, so rounding does not add up over many small steps.
// With no sidebar, 0.4 gives 400 of 1000 and 600 of 1500.
void EditorTagsViewController::resizeEvent(QResizeEvent* event)
{
    EditorViewController::resizeEvent(event);
    // The panes keep their shares as the window grows or shrinks.
    if (isVisible())
        restoreSplitRatio();
}

void EditorTagsViewController::centreSelectedTagRow()
{
    if (tagBarController_)
        tagBarController_->revealSelection();
}

// --- Toolbar and touch bar

void EditorTagsViewController::addToolbarItems()
{
    addOpenFilesToolbarItem();
    addToolbarItem(ToolbarCommand::removeFiles);
    addToolbarItem(ToolbarCommand::inspectFiles);
    addToolbarItem(ToolbarCommand::saveAllFiles);
    addFlexibleSpaceToolbarItem();
    addSectionSwitcherToolbarItem(1);
    addTasksToolbarItem();
    addFlexibleSpaceToolbarItem();
    addToolbarItem(ToolbarCommand::editTags);
    addToolbarItem(ToolbarCommand::eraseTags);
    addToolbarItem(ToolbarCommand::restoreTags);
    addToolbarItem(ToolbarCommand::editingActions);
    addToolbarItem(ToolbarCommand::editLocation);
    addPresetsToolbarItem();
    addHelpToolbarItem();
}

void EditorTagsViewController::addTouchBarItems()
{
    brisa::DynamicTouchBarItemSet& items = dynamicTouchBar().addItemSet({});
    EditorTouchBarItems::addFileSectionItems(items, EditorTouchBarItems::Controller(editorWindowController()));
}

// --- Window

QString EditorTagsViewController::windowTitle() const
{
    return localizedString(QStringLiteral("EditorMetadataCorvelleWindowTitle"));
}

QString EditorTagsViewController::windowSubtitle() const
{
    const MetadataFileList* list = metadataFileList();
    return localizedString(QStringLiteral("EditorMetadataWindowSubtitle"), {qlonglong(list ? list->files().size() : 0)});
}

void EditorTagsViewController::focusFileBar()
{
    if (fileBarController_)
        fileBarController_->focus();
}

void EditorTagsViewController::focusTagTable()
{
    if (tagBarController_)
        tagBarController_->focus();
}

void EditorTagsViewController::revealSelectionInFileBar()
{
    if (fileBarController_)
        fileBarController_->revealSelection();
}

void EditorTagsViewController::saveScrollPosition()
{
    if (fileBarController_)
        fileBarController_->saveScrollPosition();
    if (tagBarController_)
        tagBarController_->saveScrollPosition();
}

void EditorTagsViewController::restoreScrollPosition()
{
    if (fileBarController_)
        fileBarController_->restoreScrollPosition();
    if (tagBarController_)
        tagBarController_->restoreScrollPosition();
}

std::optional<int> EditorTagsViewController::takePendingDropIndex()
{
    return fileBarController_ ? fileBarController_->takeDropFilesIndex() : std::nullopt;
}

void EditorTagsViewController::windowWillStartLiveResize()
{
    if (fileBarController_)
        fileBarController_->windowWillStartLiveResize();
}

void EditorTagsViewController::windowDidEndLiveResize()
{
    // resizeEvent only reads the ratio, so the place reached is stored once here, when the resize
    // is over.
    saveSplitRatio();
    if (fileBarController_)
        fileBarController_->windowDidEndLiveResize();
    if (tagBarController_)
        tagBarController_->windowDidEndLiveResize();
}

// --- Observing

void EditorTagsViewController::startObserving()
{
    userDefaultsDidSetKeySubscriber_.subscribe(brisa::UserDefaults::didSetKeyNotification,
                                               editorWindowController() ? &defaults() : nullptr,
                                               [this](const brisa::Notification& note) { userDefaultsDidSetKey(note); });
    // Dropping the earlier connections first keeps a repeated call from handling each drag twice.
    splitViewObservation_.stop();
    if (splitViewTracker_) {
        splitViewObservation_ << connect(splitViewTracker_, &SplitViewTracker::willStartResizing, this,
                                         [this] { splitViewWillStartResizing(); });
        splitViewObservation_ << connect(splitViewTracker_, &SplitViewTracker::didEndResizing, this,
                                         [this] { splitViewDidEndResizing(); });
    }
    if (tagBarController_)
        tagBarController_->startObserving();
}

void EditorTagsViewController::stopObserving()
{
    // Goes first, so that no setting can rebuild a pane once its bars have been stopped.
    userDefaultsDidSetKeySubscriber_.unsubscribe();
    splitViewObservation_.stop();
    if (fileBarController_)
        fileBarController_->stopObserving();
    if (tagBarController_)
        tagBarController_->stopObserving();
    if (sidebarController_)
        sidebarController_->stopObserving();
}

void EditorTagsViewController::userDefaultsDidSetKey(const brisa::Notification& note)
{
    // The split ratio is written to the same defaults but has no branch here, so storing it does
    // not set off a reload.
    const QString key = brisa::UserDefaults::editedKeyName(note);
    if (key == Settings::tagsSectionFileViewMode().name()) {
        reloadFileBar();
        updateFileListColumns();
        updateInterface();
    } else if (key == Settings::tagsSectionShowTagsInFileList().name()) {
        updateFileListColumns();
    } else if (key == Settings::tagEditingSidebarState().name()) {
        reloadSidebar();
        updateInterface();
    }
}

void EditorTagsViewController::splitViewWillStartResizing()
{
    if (fileBarController_)
        fileBarController_->splitViewWillStartResizing();
}

void EditorTagsViewController::splitViewDidEndResizing()
{
    saveSplitRatio();
    if (fileBarController_)
        fileBarController_->splitViewDidEndResizing();
    if (tagBarController_)
        tagBarController_->splitViewDidEndResizing();
}

// --- Copy, cut, paste and clear of the selected values

std::optional<bool> EditorTagsViewController::validateTableValueCommand(QAction* command) const
{
    EditorWindowHost* window = editorWindowController();
    if (!window)
        return false;
    // No value means that the window has no such action, and canAct then asks the edition cache. A
    // missing window is a definite false instead.
    if (!command)
        return std::nullopt;
    return window->validateAction(command);
}

bool EditorTagsViewController::sendTableValueCommand(QAction* command)
{
    EditorWindowHost* window = editorWindowController();
    if (!window || !command)
        return false;
    // Counts as sent whatever the action then does, so the caller does not edit the same values a
    // second time through the cache.
    window->performAction(command);
    return true;
}

std::optional<EditorEditionCache> EditorTagsViewController::selectionEditionCache() const
{
    const halvex::TagValueTable* table = editorWindowController() ? tagValueTable() : nullptr;
    // Values about to change under a queued edition wait for it.
    if (!table || table->isLocked())
        return std::nullopt;
    const halvex::TagValueTable::Content content = table->content();
    // Both are needed: selected rows without editors give no edition, and neither do editors
    // without a selected row.
    if (content.selectedEntryIndexes().isEmpty() || content.editors().isEmpty())
        return std::nullopt;
    return EditorEditionCache(content.valueSet());
}

bool EditorTagsViewController::canAct(QAction* command, bool (*cacheCan)(const EditorEditionCache&)) const
{
    // Tests whether there is an answer, not what it is: a false from the window is returned as it
    // stands and the cache is not asked.
    if (const std::optional<bool> valid = validateTableValueCommand(command))
        return *valid;
    const std::optional<EditorEditionCache> cache = selectionEditionCache();
    return cache && cacheCan(*cache);
}

bool EditorTagsViewController::canCopy() const
{
    return canAct(tableValueActions_.copy, [](const EditorEditionCache& cache) { return cache.hasSingleValue(); });
}

bool EditorTagsViewController::canCut() const
{
    return canAct(tableValueActions_.cut, [](const EditorEditionCache& cache) { return cache.canCut(); });
}

bool EditorTagsViewController::canPaste() const
{
    return canAct(tableValueActions_.paste, [](const EditorEditionCache& cache) { return cache.canPaste(); });
}

void EditorTagsViewController::copy()
{
    // Copy, cut, paste and clear all take one of two paths, never both: the window's action when
    // there is one, else the cache of the selection.
    if (sendTableValueCommand(tableValueActions_.copy))
        return;
    if (const std::optional<EditorEditionCache> cache = selectionEditionCache())
        cache->copyValues();
}

void EditorTagsViewController::cut()
{
    if (sendTableValueCommand(tableValueActions_.cut))
        return;
    if (const std::optional<EditorEditionCache> cache = selectionEditionCache())
        cache->cutValues();
}

void EditorTagsViewController::paste()
{
    if (sendTableValueCommand(tableValueActions_.paste))
        return;
    if (const std::optional<EditorEditionCache> cache = selectionEditionCache())
        cache->pasteValues();
}

void EditorTagsViewController::clearValues()
{
    if (sendTableValueCommand(tableValueActions_.clear))
        return;
    // This class has no canClear to ask beforehand, so the writable check is made here.
    if (const std::optional<EditorEditionCache> cache = selectionEditionCache(); cache && cache->isWritable())
        cache->clearValues();
}

} // namespace corvelle
