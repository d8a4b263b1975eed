/*
 * Shows the window's tags as a table of headings and cards, and turns clicks, keys and buttons
 * into window commands. A reload told by the model reaches tableDidReloadEntries, which measures
 * rows, shows the selection and refreshes the buttons; a selection made by the user travels the
 * other way, as a new request to the tag value table. The flags isReloadingTable_ and
 * isSelectingRows_ keep those two directions from feeding each other. Row heights depend on the
 * viewport's width, so width changes queue one measuring pass per event-loop turn. setupViews has
 * to run before the reload, selection and key handling, since it makes the model and looks up the
 * window's actions.
 */
#include "tags/EditorTagBarController.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/EditorTagPanelCommand.h"
#include "sectionkit/EditorViewCommand.h"

#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/MenuMnemonics.h"
#include "platform/brisa/ui/SymbolIcons.h"
#include "sectionkit/EditorCommandMenu.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/LocalizedTaskText.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentHeaderTableCellView.h"
#include "widgets/content/ContentStyle.h"
#include "widgets/content/ContentTableRowView.h"
#include "widgets/content/ContentTableViewStyle.h"
#include "widgets/content/ContentValueTableCellView.h"
#include "widgets/controls/ListSearchTyping.h"
#include "widgets/FormTexts.h"
#include "widgets/settings/GeneralSettings.h"
#include "widgets/TextLocalizer.h"

#include "ui_EditorTagBar.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <cmath>

namespace corvelle {

namespace {

brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

// The commands of the table's context menu, in menu order; an empty name is a separator.
const QList<CommandHandle>& contextMenuCommands()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<CommandHandle> commands{
        EditorTagCommand::editSelectedTableValue,  EditorTagCommand::quickActionSelectedTableValue,
        EditorTagCommand::rawEditSelectedTableValue, CommandHandle(),
        EditorTagCommand::restoreSelectedTableValue, EditorTagCommand::clearSelectedTableValue,
        EditorTagCommand::forceSelectedTableValue, CommandHandle(),
        EditorTagCommand::copySelectedTableValue, EditorTagCommand::cutSelectedTableValue,
        EditorTagCommand::pasteSelectedTableValue,
    };
    return commands;
}

} // namespace

const CommandHandle EditorTagBarController::selectTagsCommand = EditorTagPanelCommand::showTagSelectPanel;
const CommandHandle EditorTagBarController::selectDatesCommand = EditorTagCommand::selectDateTags;
const CommandHandle EditorTagBarController::filterTagsCommand = EditorTagPanelCommand::showTagFilterPanel;
const CommandHandle EditorTagBarController::manageTagsCommand = EditorTagPanelCommand::showTagManagePanel;

EditorTagBarController::EditorTagBarController(EditorViewController* editorViewController)
    : EditorBarController(editorViewController)
    , ui_(std::make_unique<Ui::EditorTagBar>())
    , selectDateTagsImage_(brisa::SymbolIcons::icon(QStringLiteral("clock.badge.checkmark")))
    , activatedFilterImage_(brisa::SymbolIcons::icon(QStringLiteral("line.3.horizontal.decrease.circle.fill")))
    , desactivatedFilterImage_(brisa::SymbolIcons::icon(QStringLiteral("line.3.horizontal.decrease.circle")))
{
    // setupUi creates the widgets behind ui_, so it comes before anything that reads those
    // pointers, setupViews and the accessors included.
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpBar();
}

EditorTagBarController::~EditorTagBarController()
{
    // The table is a child widget, deleted by the QWidget base only after this class's own part is
    // gone. Clearing the delegate here keeps the table from calling back into a bar that is half
    // destroyed.
    ui_->valueTableView->setRightClickDelegate(nullptr);
}

EditorTagsViewController* EditorTagBarController::tagsViewController() const
{
    // qobject_cast gives null for a controller of another class, so callers test the result before
    // using it.
    return qobject_cast<EditorTagsViewController*>(editorViewController());
}

QTableView* EditorTagBarController::valueTableView() const
{
    return ui_->valueTableView;
}

QWidget* EditorTagBarController::placeholderView() const
{
    return ui_->placeholderView;
}

QToolButton* EditorTagBarController::selectTagsButton() const
{
    return ui_->selectTagsButton;
}

QToolButton* EditorTagBarController::selectDatesButton() const
{
    return ui_->selectDatesButton;
}

QToolButton* EditorTagBarController::filterTagsButton() const
{
    return ui_->filterTagsButton;
}

QToolButton* EditorTagBarController::manageTagsButton() const
{
    return ui_->manageTagsButton;
}

QToolButton* EditorTagBarController::jumpPopUpButton() const
{
    return ui_->jumpPopUpButton;
}

// Asks the window's table directly, while the measuring and jump code reads the content held by
// the model. Without a window or a table the result is nullopt, which updateInterface treats like
// a window with no files.
std::optional<halvex::TagValueTableContent> EditorTagBarController::currentContent() const
{
    const halvex::TagValueTable* table = editorWindowController() ? tagValueTable() : nullptr;
    if (!table)
        return std::nullopt;
    return table->content();
}

void EditorTagBarController::setupViews()
{
    RightClickTableView* table = ui_->valueTableView;
    // Qt item views own neither their model nor their delegate, so the bar is handed to these
    // objects as they are made and keeps plain pointers to them.
    model_ = new TagValueTableModel(this);
    // Connected before setTable at the end of this method, so that a reload it sets off finds the
    // bar listening.
    connect(model_, &TagValueTableModel::tableReloaded, this, &EditorTagBarController::tableDidReloadEntries);
    rowView_ = new ContentTableRowView(this);
    headerCell_ = new ContentHeaderTableCellView(this);
    valueCell_ = new ContentValueTableCellView(this);
    rowView_->registerCell(headerCell_);
    rowView_->registerCell(valueCell_);
    table->setModel(model_);
    table->setItemDelegate(rowView_);
    // Made after the table, it goes after it.
    table->setStyle(new ContentTableViewStyle(this));
    // Rows are measured by the bar at the table's width, not by the header.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // QHeaderView raises a requested size to its minimum section size; zero lets a small measured
    // height stand as it is.
    table->verticalHeader()->setMinimumSectionSize(0);
    // Stretching keeps the content as wide as the viewport, which is the width updateRowHeights
    // measures with.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setFocusPolicy(Qt::StrongFocus);
    table->setRightClickDelegate(this);
    // Key events arrive at the table itself, mouse and resize events at its viewport, so both are
    // watched and eventFilter tells them apart by the watched object.
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);
    // setModel gives the view a new selection model, so this connection must follow it; setting
    // another model later would lose the connection.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &EditorTagBarController::tableSelectionDidChange);

    // The context menu holds the window's own actions of the selected-value commands; one the
    // window has none of is not offered.
    contextMenu_ = std::make_unique<QMenu>();
    EditorWindowHost* window = editorWindowController();
    EditorCommandMenu::addCommands(contextMenu_.get(), window, contextMenuCommands());
    table->setMenu(contextMenu_.get());

    jumpMenu_ = std::make_unique<QMenu>();
    // QToolButton does not take ownership of its menu. jumpMenu_ holds it, and
    // reloadJumpPopUpButton refills this same object on a full reload.
    ui_->jumpPopUpButton->setMenu(jumpMenu_.get());
    // Hidden while the placeholder shows, the jump pop-up and the table keep their room: the
    // buttons stay in place.
    for (QWidget* kept : {static_cast<QWidget*>(ui_->jumpPopUpButton), static_cast<QWidget*>(table)}) {
        // sizePolicy returns a copy, so the change takes effect only when the policy is set back
        // on the widget.
        QSizePolicy policy = kept->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        kept->setSizePolicy(policy);
    }
    ui_->selectTagsButton->setIcon(brisa::SymbolIcons::icon(QStringLiteral("checkmark.circle")));
    ui_->selectDatesButton->setIcon(selectDateTagsImage_);
    ui_->filterTagsButton->setIcon(desactivatedFilterImage_);
    ui_->manageTagsButton->setIcon(brisa::SymbolIcons::icon(QStringLiteral("list.bullet.clipboard")));
    // The window's actions that the buttons and keys send, taken once.
    const auto windowAction = [window](CommandHandle command) {
        // Without a window the pointer is null, and it turns null by itself if the action is
        // deleted; updateWindowButtons then disables the button.
        return QPointer<QAction>(window ? window->commandAction(command) : nullptr);
    };
    // The values fill WindowActions by position, so this order must match the order of its fields.
    // All have the same type, so two swapped entries would compile and send each other's command.
    windowActions_ = {windowAction(selectTagsCommand), windowAction(selectDatesCommand), windowAction(filterTagsCommand),
                      windowAction(manageTagsCommand), windowAction(EditorViewCommand::toggleQuickLook),
                      windowAction(EditorTagCommand::editSelectedTableValue),
                      windowAction(EditorTagCommand::restoreSelectedTags),
                      windowAction(EditorTagCommand::restoreSelectedTableValue)};
    const QList<std::pair<QToolButton*, QAction*>> buttons{{ui_->selectTagsButton, windowActions_.selectTags},
                                                           {ui_->selectDatesButton, windowActions_.selectDates},
                                                           {ui_->filterTagsButton, windowActions_.filterTags},
                                                           {ui_->manageTagsButton, windowActions_.manageTags}};
    for (const auto& [button, command] : buttons) {
        // The lambda holds a QPointer rather than the list's raw pointer, so a click after the
        // action's deletion passes null and not a dangling address.
        connect(button, &QToolButton::clicked, this, [this, command = QPointer<QAction>(command)] { sendCommand(command); });
        // Follows an action that is enabled or disabled between two calls of updateInterface. A
        // missing action has no signal to follow.
        if (command)
            connect(command, &QAction::changed, this, &EditorTagBarController::updateWindowButtons);
    }
    brisa::FilledSubview::addFilledSubview(ui_->tableContainerView, ui_->placeholderView);

    // The model shows the table's content once the bar observes it, and tells each reload.
    model_->setTable(editorWindowController() ? tagValueTable() : nullptr);
}

// Actions go through the window rather than being triggered here; without a window the click does
// nothing.
void EditorTagBarController::sendCommand(QAction* command)
{
    if (EditorWindowHost* window = editorWindowController())
        window->performAction(command);
}

void EditorTagBarController::updateInterface()
{
    EditorBarController::updateInterface();
    const std::optional<halvex::TagValueTableContent> content = currentContent();
    // Missing content counts as no files, and that makes the later uses of content in this chain
    // safe to reach: they are evaluated only when noFiles is false.
    const bool noFiles = !content || content->editors().isEmpty();
    const bool empty = noFiles || content->entries().isEmpty();
    // Three texts for three causes: no files, files whose tags give no entries though the filter
    // constrains nothing, and files whose entries a filter has left out.
    ui_->placeholderLabel->setText(localizedString(noFiles ? QStringLiteral("EditorTagBarPlaceholderTitle")
                                                   : content->request().filter.constrainsNothing()
                                                       ? QStringLiteral("EditorTagBarNoTagPlaceholderTitle")
                                                       : QStringLiteral("EditorTagBarFilteredPlaceholderTitle")));
    ui_->placeholderView->setVisible(empty);
    ui_->valueTableView->setVisible(!empty);
    ui_->jumpPopUpButton->setVisible(!empty);

    updateWindowButtons();

    const halvex::TagValueTableFilter filter = content ? content->request().filter : halvex::TagValueTableFilter();
    // One constraint is enough. With both texts empty and valueState at ignore, a valueEdition
    // other than ignore still gives the filled icon.
    showsActiveFilter_ = !filter.nameConstraint.isEmpty() || !filter.valueConstraint.isEmpty()
                         || filter.valueEdition != halvex::TagValueTableFilter::ValueEditionConstraint::ignore
                         || filter.valueState != halvex::TagValueTableFilter::ValueStateConstraint::ignore;
    ui_->filterTagsButton->setIcon(showsActiveFilter_ ? activatedFilterImage_ : desactivatedFilterImage_);
}

void EditorTagBarController::updateWindowButtons()
{
    EditorWindowHost* window = editorWindowController();
    // The file list is tested for null before it is asked, so a window without one counts as
    // having no files.
    const bool hasFiles = window && window->metadataFileList() && window->metadataFileList()->hasFiles();
    // A button shows the state its action's rule left; one whose command the window does not act
    // on yet stays disabled.
    const auto canSend = [window](QAction* command) { return window && command && command->isEnabled(); };
    // Selecting and filtering tags need files in the window as well as an enabled action; the
    // manage and dates buttons depend on their action alone.
    ui_->selectTagsButton->setEnabled(hasFiles && canSend(windowActions_.selectTags));
    ui_->filterTagsButton->setEnabled(hasFiles && canSend(windowActions_.filterTags));
    ui_->manageTagsButton->setEnabled(canSend(windowActions_.manageTags));
    ui_->selectDatesButton->setEnabled(canSend(windowActions_.selectDates));
}

void EditorTagBarController::saveScrollPosition()
{
    // A single key in the standard defaults holds the position, so with several bars the last one
    // to save wins.
    defaults().set(Settings::tagsSectionListScrollY(), double(ui_->valueTableView->verticalScrollBar()->value()));
}

void EditorTagBarController::restoreScrollPosition()
{
    const int y = int(defaults().value(Settings::tagsSectionListScrollY()));
    QScrollBar* bar = ui_->valueTableView->verticalScrollBar();
    // A scroll bar clamps to its present range. With a saved 900 and a maximum still at 0, this
    // leaves the value at 0, and the deferred call sets 900 once the range reaches that far.
    if (bar->value() != y)
        bar->setValue(y);
    // A table just made knows its height only once laid out: the position is put back then too.
    QPointer<QScrollBar> weakBar(bar);
    // The bar as context drops the call if the bar is destroyed first, and the weak pointer covers
    // the scroll bar.
    QTimer::singleShot(0, this, [weakBar, y] {
        if (weakBar && weakBar->value() != y)
            weakBar->setValue(y);
    });
}

void EditorTagBarController::focus()
{
    if (window())
        ui_->valueTableView->setFocus(Qt::OtherFocusReason);
}

void EditorTagBarController::revealSelection()
{
    const QModelIndexList rows = ui_->valueTableView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // selectedRows promises no order, so the topmost row is looked for: with rows 7, 3 and 5
    // selected, row 3 is centred.
    const QModelIndex first = *std::min_element(rows.begin(), rows.end(),
                                                [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    ui_->valueTableView->scrollTo(first, QAbstractItemView::PositionAtCenter);
}

void EditorTagBarController::windowDidEndLiveResize()
{
    // Runs a full pass at once instead of queuing one. The pass clears rowHeightsScheduled_, so
    // one still queued by a resize event finds nothing left to do.
    updateRowHeights();
}

void EditorTagBarController::splitViewDidEndResizing()
{
    updateRowHeights();
}

void EditorTagBarController::startObserving()
{
    userSettingsDidSyncKeySubscriber_.subscribe(brisa::UserDefaults::didSetKeyNotification, &defaults(),
                                                [this](const brisa::Notification& note) { userDefaultsDidSetKey(note); });
    // model_ is null until setupViews has run. The settings subscription and the model's observing
    // are switched on together here and off together in stopObserving.
    if (model_)
        model_->setObserving(true);
}

void EditorTagBarController::stopObserving()
{
    userSettingsDidSyncKeySubscriber_.unsubscribe();
    if (model_)
        model_->setObserving(false);
}

// --- Reloading

void EditorTagBarController::tableDidReloadEntries(std::optional<TagValueTableModel::ReloadKind> kind,
                                                   const brisa::IndexSet& changedRows)
{
    const std::optional<halvex::TagValueTableContent>& content = model_->content();
    if (!content)
        return;
    // Raised after the early return, so no path leaves it set. While it is true,
    // tableSelectionDidChange sends nothing, which keeps showing a reload from asking for another
    // one.
    isReloadingTable_ = true;
    using Kind = TagValueTableModel::ReloadKind;
    // Changed entries cost only the measuring of the named rows, and a reselect only the
    // selection. Any other case, an empty kind included, rebuilds the jump menu, measures every
    // row and shows the selection again.
    if (kind == Kind::changedEntries) {
        reloadRows(changedRows);
    } else if (kind == Kind::reselect) {
        selectRows(content->selectedEntryIndexes());
    } else {
        reloadJumpPopUpButton();
        measuredWidth_ = -1;
        updateRowHeights();
        selectRows(content->selectedEntryIndexes());
        updateContentInsets();
    }
    updateInterface();
    isReloadingTable_ = false;
}

void EditorTagBarController::reloadRows(const brisa::IndexSet& rows)
{
    const qreal width = ui_->valueTableView->viewport()->width();
    for (int row : rows)
        updateRowHeight(row, width);
}

void EditorTagBarController::updateRowHeight(int row, qreal width)
{
    // Row numbers outside the model are ignored, so reloadRows can pass on an index set without
    // checking it.
    if (row < 0 || row >= model_->rowCount())
        return;
    // Headings have the fixed height of 38. A card's height is rounded up so that its last
    // fraction is not cut off: 41.2 becomes 42.
    const int height = model_->isSection(row)
                           ? int(sectionRowHeight)
                           : int(std::ceil(ContentValueTableCellView::heightForObjectValue(model_->rowContent(row), width)));
    QHeaderView* header = ui_->valueTableView->verticalHeader();
    // An unchanged height is left alone, sparing the header a needless resize and the layout work
    // that follows.
    if (header->sectionSize(row) != height)
        header->resizeSection(row, height);
}

void EditorTagBarController::updateRowHeights()
{
    // Cleared before the rows are resized, and not after: new heights can bring the scroll bar in
    // or out and so change the viewport's width, and the pass that eventFilter then queues must
    // stay queued.
    rowHeightsScheduled_ = false;
    const int width = ui_->valueTableView->viewport()->width();
    // Recorded before the loop for the same reason: a resize during the pass is compared with the
    // width these rows are being measured at.
    measuredWidth_ = width;
    const int rows = model_->rowCount();
    for (int row = 0; row < rows; ++row)
        updateRowHeight(row, width);
    updateContentInsets();
}

void EditorTagBarController::scheduleRowHeights()
{
    // Several resize events in one turn share one pass. A resize of the height alone does not get
    // this far, as eventFilter compares the widths first.
    if (rowHeightsScheduled_)
        return;
    rowHeightsScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is already false if updateRowHeights ran directly in the meantime; the queued
        // pass is then skipped.
        if (rowHeightsScheduled_)
            updateRowHeights();
    });
}

void EditorTagBarController::updateContentInsets()
{
    // Cards keep 4 points from the sides; a heading at the top needs no room above it.
    const std::optional<halvex::TagValueTableContent> content = model_->content();
    const bool startsWithRow = content && !content->entries().isEmpty() && content->entries().first().isRow();
    // Only the top margin varies: a card first gives 4, 6, 4, 6, while a heading first or no
    // entries gives 4, 0, 4, 6.
    ui_->tableContainerView->layout()->setContentsMargins(4, startsWithRow ? 6 : 0, 4, 6);
}

void EditorTagBarController::reloadJumpPopUpButton()
{
    // Clearing also deletes the actions the menu owns, and their connections with them, so items
    // of an earlier reload cannot fire with old positions.
    jumpMenu_->clear();
    const std::optional<halvex::TagValueTableContent>& content = model_->content();
    if (!content)
        return;
    // Items are numbered from 1 and count headings only, as jumpToSection does. For heading, tag,
    // tag, heading the menu gets items 1 and 2, and item 2 leads to entry 3.
    int menuIndex = 1;
    for (const halvex::TagValueTableEntry& entry : content->entries()) {
        if (!entry.isSection())
            continue;
        QAction* item = jumpMenu_->addAction(QString());
        brisa::MenuMnemonics::setUserText(item, localizedText(entry.section().localizedName()));
        const int index = menuIndex++;
        connect(item, &QAction::triggered, this, [this, index] { jumpToSection(index); });
    }
}

void EditorTagBarController::jumpToSection(int menuIndex)
{
    const std::optional<halvex::TagValueTableContent> content = model_ ? model_->content() : std::nullopt;
    if (!content || content->entries().isEmpty() || menuIndex < 1)
        return;
    // The last entry is the fallback when there are fewer headings than menuIndex: with two
    // headings, 5 scrolls to the end of the table.
    int target = int(content->entries().size()) - 1;
    int count = 0;
    for (int i = 0; i < content->entries().size(); ++i) {
        // The count goes up only for headings, because && skips the increment for a tag row.
        if (content->entries().at(i).isSection() && ++count == menuIndex) {
            target = i;
            break;
        }
    }
    ui_->valueTableView->scrollTo(model_->index(target, 0), QAbstractItemView::PositionAtTop);
}

void EditorTagBarController::userDefaultsDidSetKey(const brisa::Notification& note)
{
    const QString key = brisa::UserDefaults::editedKeyName(note);
    // Only the date and time styles change how values read here; a note about another key ends at
    // this point.
    if (key != Settings::generalUserChoiceDateStyle().name() && key != Settings::generalUserChoiceTimeStyle().name())
        return;
    halvex::TagValueTable* table = editorWindowController() ? tagValueTable() : nullptr;
    if (!table)
        return;
    // Every row's value is made again, in the new style.
    halvex::TagValueTable::Request request = table->latestRequest();
    // The request is a copy of the latest one with only its content provider replaced, so its
    // filter and selected indexes carry over into the reload.
    if (request.rowContentProvider)
        request.rowContentProvider = request.rowContentProvider->renewed();
    table->reload(request);
}

// --- Selection

void EditorTagBarController::selectRows(const brisa::IndexSet& rows)
{
    QItemSelection selection;
    for (int row : rows) {
        // Headings and numbers outside the model are dropped, so the selection holds tag rows
        // only. If none remain, the select call below clears the table's selection.
        if (row >= 0 && row < model_->rowCount() && !model_->isSection(row))
            selection.select(model_->index(row, 0), model_->index(row, 0));
    }
    // selectionChanged is emitted inside the select call, so the flag needs to surround just that
    // call for tableSelectionDidChange to ignore it.
    isSelectingRows_ = true;
    ui_->valueTableView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    isSelectingRows_ = false;
}

void EditorTagBarController::tableSelectionDidChange()
{
    // Only a selection the user made goes back to the table.
    if (isReloadingTable_ || isSelectingRows_ || model_->isReloading())
        return;
    halvex::TagValueTable* table = editorWindowController() ? tagValueTable() : nullptr;
    if (!table)
        return;
    brisa::IndexSet selected;
    for (const QModelIndex& row : ui_->valueTableView->selectionModel()->selectedRows())
        selected.insert(row.row());
    // Starting from the latest request keeps its filter and content provider; only the selected
    // indexes are replaced. A cleared selection goes out as an empty set.
    halvex::TagValueTable::Request request = table->latestRequest();
    request.selectedEntryIndexes = selected;
    table->reload(request);
}

void EditorTagBarController::selectAll()
{
    // Headings are not selectable: the user's selection of every tag row.
    brisa::IndexSet rows;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (!model_->isSection(row))
            rows.insert(row);
    }
    QItemSelection selection;
    for (int row : rows)
        selection.select(model_->index(row, 0), model_->index(row, 0));
    // Unlike selectRows, this raises no flag, so the table is told of the selection as the user's
    // own. One call for the whole set gives one change signal, and so one request instead of one
    // per row.
    ui_->valueTableView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void EditorTagBarController::deselectAll()
{
    // No flag is raised here either, so the emptied selection is sent to the table.
    ui_->valueTableView->selectionModel()->clearSelection();
}

bool EditorTagBarController::canSelectAll() const
{
    if (!tagsViewController() || !editorWindowController())
        return false;
    return ui_->valueTableView->selectionModel()->selectedRows().size() != model_->rowCount();
}

bool EditorTagBarController::shouldRightClickRow(QAbstractItemView*, const QModelIndex&)
{
    // Headings accept a right click just as tag rows do.
    return true;
}

void EditorTagBarController::willDisplayMenu(QAbstractItemView*, QMenu*)
{
    // The window's actions in the menu are brought up to date as it opens.
}

// --- Keys and resizing

bool EditorTagBarController::keyPressed(QKeyEvent* event)
{
    // Select All and Deselect All act on the tags while the table has the focus.
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    if (event->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_A)) {
        deselectAll();
        return true;
    }
    EditorTagsViewController* section = tagsViewController();
    EditorWindowHost* window = editorWindowController();
    // Enter on the keypad arrives with KeypadModifier; with that bit removed it counts as an
    // unmodified key and edits like Return.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~(Qt::KeypadModifier);
    // Control, Alt and Meta combinations are left to the table. Shift passes for now so that
    // shifted characters reach the typing test; other keys held with Shift are turned away after
    // it.
    if (!section || !window || (modifiers & ~Qt::ShiftModifier) != Qt::NoModifier)
        return false;
    // Typing never moves the selection to another tag by its first letters.
    if (ListSearchTyping::isTyping(event) && event->key() != Qt::Key_Space) {
        // Reporting the key as handled keeps it from the item view's own keyboard search. Space is
        // exempt because it has a case of its own below.
        QApplication::beep();
        return true;
    }
    if (modifiers != Qt::NoModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Space:
        window->performAction(windowActions_.quickLook);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        window->performAction(windowActions_.editValue);
        return true;
    case Qt::Key_Backspace:
        // The only key in this switch that calls the section directly; the others perform one of
        // the window's actions.
        section->clearValues();
        return true;
    // Forward delete gives the selected tags their saved values back, as Left does for the
    // selected value; Right edits it.
    case Qt::Key_Delete:
        window->performAction(windowActions_.restoreTags);
        return true;
    case Qt::Key_Left:
        window->performAction(windowActions_.restoreValue);
        return true;
    case Qt::Key_Right:
        window->performAction(windowActions_.editValue);
        return true;
    default:
        // Unhandled keys go on to the table, so Up and Down still move through the rows.
        return false;
    }
}

bool EditorTagBarController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->valueTableView && event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the combination to the table as a key press
        // instead of triggering a shortcut elsewhere. These two combinations must match the ones
        // keyPressed handles.
        if (key->matches(QKeySequence::SelectAll)
            || key->keyCombination() == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_A)) {
            event->accept();
            return true;
        }
    }
    if (watched == ui_->valueTableView && event->type() == QEvent::KeyPress) {
        if (keyPressed(static_cast<QKeyEvent*>(event)))
            return true;
    }
    // A double click on a tag edits it, as Return does, once the view has selected the row it
    // fell on (the view's own double-click signal is lost when that selection reloads the rows).
    if (watched == ui_->valueTableView->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* click = static_cast<QMouseEvent*>(event);
        // The row is -1 when the click falls below the last row, and the test on the next line
        // then rejects it.
        const int row = ui_->valueTableView->indexAt(click->position().toPoint()).row();
        if (click->button() == Qt::LeftButton && click->modifiers() == Qt::NoModifier && row >= 0 && !model_->isSection(row)) {
            if (!editScheduled_) {
                editScheduled_ = true;
                // The event is not consumed, so the view handles the double click first and the
                // edit runs in a later turn. The row is checked again there, as a reload in
                // between may have changed the selection.
                QTimer::singleShot(0, this, [this, row] {
                    editScheduled_ = false;
                    if (ui_->valueTableView->selectionModel()->isRowSelected(row))
                        sendCommand(windowActions_.editValue);
                });
            }
        }
    }
    // A value drawn in a box looks like a field to type in: a click into it edits that value, as
    // Return does, in the sidebar's field or the editing sheet, where the keys act on its text.
    if (watched == ui_->valueTableView->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* click = static_cast<QMouseEvent*>(event);
        const QPoint point = click->position().toPoint();
        const QModelIndex index = ui_->valueTableView->indexAt(point);
        // Stays empty for a heading, for a point outside the rows, and for content that does not
        // convert to a ContentValue.
        const std::optional<ContentValue> value =
            index.isValid() && !model_->isSection(index.row()) ? ContentValue::fromVariant(model_->rowContent(index.row()))
                                                                : std::nullopt;
        const bool boxed = value && value->item.kind() != ContentValue::Item::Kind::text;
        // visualRect and the click are both in viewport coordinates, so the value's rectangle can
        // be tested directly. A click on the title beside it only selects, and editScheduled_
        // stops the release that ends a double click from asking twice.
        if (click->button() == Qt::LeftButton && click->modifiers() == Qt::NoModifier && boxed && !editScheduled_
            && ContentValueTableCellView::layout(QRectF(ui_->valueTableView->visualRect(index)), *value).value.contains(point)) {
            editScheduled_ = true;
            const int row = index.row();
            QTimer::singleShot(0, this, [this, row] {
                editScheduled_ = false;
                const QModelIndexList selected = ui_->valueTableView->selectionModel()->selectedRows();
                // Stricter than the double click: the edit goes ahead only if this row is the
                // whole selection, so with rows 2 and 3 selected nothing opens.
                if (selected.size() == 1 && selected.first().row() == row)
                    sendCommand(windowActions_.editValue);
            });
        }
    }
    // Rows follow the table's width: measured again once the resizing of this turn is over.
    if (watched == ui_->valueTableView->viewport() && event->type() == QEvent::Resize
        && ui_->valueTableView->viewport()->width() != measuredWidth_)
        scheduleRowHeights();
    // Mouse and resize events acted on above still come through here, because the table needs them
    // for its own selection and layout.
    return EditorBarController::eventFilter(watched, event);
}

} // namespace corvelle
