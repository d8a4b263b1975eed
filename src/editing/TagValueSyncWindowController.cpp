/*
 * Runs the sheet around two pieces of state: the pair model and the two picked tags, which wait in
 * tagSource_ and tagDest_ until addPair joins them into a row and clears them. Changes to the
 * tags, the rows or the selection lead to updateInterface, which works out the fields and the
 * enabled buttons afresh from that state. The picker and the row menu answer later through
 * callbacks, which first check that the window still exists. The sheet ends through cancelSheet or
 * validateSheet, and its pairs stay readable in the model.
 */
#include "editing/TagValueSyncWindowController.h"
#include "editing/TagValueSyncCommand.h"
#include "widgets/CommandHandle.h"

#include "editing/TagValueSyncDestTagTableCellView.h"
#include "editing/TagValueSyncMiddleTableCellView.h"
#include "editing/TagValueSyncMoreTableCellView.h"
#include "editing/TagValueSyncPairListModel.h"
#include "editing/TagValueSyncSourceTagTableCellView.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/brisa/ui/WindowControl.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_TagValueSyncWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>

namespace corvelle {

TagValueSyncWindowController::TagValueSyncWindowController(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::TagValueSyncWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    model_ = new TagValueSyncPairListModel(this);
    QTableView* table = ui_->valueTableView;
    table->setModel(model_);
    // A view does not take ownership of its column delegates, so each one gets the table as parent
    // and is deleted with it.
    table->setItemDelegateForColumn(TagValueSyncPairListModel::sourceColumn, new TagValueSyncSourceTagTableCellView(table));
    table->setItemDelegateForColumn(TagValueSyncPairListModel::middleColumn, new TagValueSyncMiddleTableCellView(table));
    table->setItemDelegateForColumn(TagValueSyncPairListModel::destinationColumn, new TagValueSyncDestTagTableCellView(table));
    auto* more = new TagValueSyncMoreTableCellView(table);
    table->setItemDelegateForColumn(TagValueSyncPairListModel::moreColumn, more);
    connect(more, &TagValueSyncMoreTableCellView::rowMenuRequested, this, &TagValueSyncWindowController::showRowMenu);
    // A pair is one row: it is selected, deleted and dragged whole.
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setShowGrid(false);
    // The two tag columns share the width that the arrow and the more button leave over.
    table->horizontalHeader()->setSectionResizeMode(TagValueSyncPairListModel::sourceColumn, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(TagValueSyncPairListModel::destinationColumn, QHeaderView::Stretch);
    table->horizontalHeader()->setSectionResizeMode(TagValueSyncPairListModel::middleColumn, QHeaderView::ResizeToContents);
    table->horizontalHeader()->setSectionResizeMode(TagValueSyncPairListModel::moreColumn, QHeaderView::ResizeToContents);
    table->setDragEnabled(true);
    table->setAcceptDrops(true);
    table->setDropIndicatorShown(true);

    // updateInterface uses this action without a null check, so it has to be made before the first
    // call of that method.
    deletePairsAction_ = new QAction(localizedString(QStringLiteral("TagValueSyncDeletePairs")), table);
    CommandHandle::nameAction(deletePairsAction_, TagValueSyncCommand::deletePairs, "deletePairs:");
    table->addAction(deletePairsAction_);
    connect(deletePairsAction_, &QAction::triggered, this, &TagValueSyncWindowController::deletePairs);
    // setModel gives the table a new selection model, so this connection must come after it; a
    // model set later would need connecting again.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TagValueSyncWindowController::updateInterface);
    // These two signals cover setPairs, append and remove. A move emits neither, and needs no
    // update here, as the number of pairs stays the same.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, &TagValueSyncWindowController::updateInterface);

    connect(ui_->searchTagSourceButton, &QAbstractButton::clicked, this, &TagValueSyncWindowController::searchTagSource);
    connect(ui_->searchTagDestButton, &QAbstractButton::clicked, this, &TagValueSyncWindowController::searchTagDest);
    connect(ui_->addTagPairButton, &QAbstractButton::clicked, this, &TagValueSyncWindowController::addPair);
    connect(ui_->resetButton, &QAbstractButton::clicked, this, &TagValueSyncWindowController::resetFilter);
    connect(ui_->cancelButton, &QAbstractButton::clicked, this, &TagValueSyncWindowController::cancelSheet);
    connect(ui_->validateButton, &QAbstractButton::clicked, this, &TagValueSyncWindowController::validateSheet);

    // The touch bar calls the same methods as the buttons of the window, so the check for an empty
    // list in validateSheet holds for both.
    dynamicTouchBar_.addItemSet({}).addSheetButtons(
        this, localizedString(QStringLiteral("EditorPanelCancelTouchButton")), [this] { cancelSheet(); },
        localizedString(QStringLiteral("EditorPanelApplyTouchButton")), [this] { validateSheet(); });
    updateInterface();
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the complete
// type to delete it.
TagValueSyncWindowController::~TagValueSyncWindowController() = default;

QTableView* TagValueSyncWindowController::valueTableView() const { return ui_->valueTableView; }
QLineEdit* TagValueSyncWindowController::tagSourceTextField() const { return ui_->tagSourceTextField; }
QLineEdit* TagValueSyncWindowController::tagDestTextField() const { return ui_->tagDestTextField; }
QPushButton* TagValueSyncWindowController::addTagPairButton() const { return ui_->addTagPairButton; }
QPushButton* TagValueSyncWindowController::validateButton() const { return ui_->validateButton; }

QList<halvex::TagSyncPair> TagValueSyncWindowController::tagCopies() const
{
    return model_->pairs();
}

void TagValueSyncWindowController::setTagCopies(const QList<halvex::TagSyncPair>& pairs)
{
    model_->setPairs(pairs);
    updateInterface();
}

void TagValueSyncWindowController::setTagSource(const std::optional<ostrak::TagName>& tagName)
{
    tagSource_ = tagName;
    updateInterface();
}

void TagValueSyncWindowController::setTagDest(const std::optional<ostrak::TagName>& tagName)
{
    tagDest_ = tagName;
    updateInterface();
}

void TagValueSyncWindowController::searchTagSource()
{
    pickTag(true);
}

void TagValueSyncWindowController::searchTagDest()
{
    pickTag(false);
}

void TagValueSyncWindowController::pickTag(bool source)
{
    auto* picker = new TagNamePickerWindowController;
    picker->setInstructions(localizedString(source ? QStringLiteral("SelectTagCopySourceTagNamePickerTitle")
                                                  : QStringLiteral("SelectTagCopyDestinationTagNamePickerTitle")));
    // The pointer turns null if the window is destroyed while the picker is open, and the callback
    // then does nothing.
    QPointer<TagValueSyncWindowController> weakSelf(this);
    brisa::SheetPresenter::presentSheet(this, picker, [weakSelf, picker, source](int returnCode) {
        // Code 1 is QDialog::Accepted. A cancelled picker, or one without a selected tag, leaves
        // the waiting tag as it was.
        if (weakSelf && returnCode == 1 && picker->selectedTagItem()) {
            const ostrak::TagName name = picker->selectedTagItem()->tagName();
            source ? weakSelf->setTagSource(name) : weakSelf->setTagDest(name);
        }
    });
}

void TagValueSyncWindowController::addPair()
{
    // The button is off in this state, but the slot is public and can be called directly.
    if (!tagSource_ || !tagDest_)
        return;
    model_->append({*tagSource_, *tagDest_});
    // Both fields start empty again, so the next pair needs two new picks. The pair has been
    // copied into the model's list before this.
    tagSource_.reset();
    tagDest_.reset();
    updateInterface();
}

void TagValueSyncWindowController::deletePairs()
{
    brisa::IndexSet rows;
    // Row numbers are collected before anything is removed, since the selection itself shrinks as
    // rows go. Only rows selected across all columns are listed here, which the table's row
    // selection provides.
    for (const QModelIndex& index : ui_->valueTableView->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.isEmpty())
        return;
    model_->remove(rows);
    updateInterface();
}

void TagValueSyncWindowController::deletePair(int row)
{
    // The selection plays no part here: the given row goes even when others are selected, and a
    // number outside the list is ignored by the model.
    model_->remove(brisa::IndexSet{row});
    updateInterface();
}

void TagValueSyncWindowController::showRowMenu(int row, const QPoint& globalPosition)
{
    // popup returns at once while the menu is still open, so the menu lives on the heap and is
    // deleted when it closes.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* remove = menu->addAction(localizedString(QStringLiteral("TagValueSyncDeletePair")));
    // The entry shares the object name and the command of the table's delete action, yet its own
    // handler removes this one row only.
    remove->setObjectName(deletePairsAction_->objectName());
    CommandHandle(TagValueSyncCommand::deletePairs).attachTo(remove);
    QPointer<TagValueSyncWindowController> weakSelf(this);
    connect(remove, &QAction::triggered, this, [weakSelf, row] {
        if (weakSelf)
            weakSelf->deletePair(row);
    });
    menu->popup(globalPosition);
}

void TagValueSyncWindowController::resetFilter()
{
    // Only the list is emptied; tags picked but not yet added stay in their fields.
    model_->setPairs({});
    updateInterface();
}

void TagValueSyncWindowController::keyPressEvent(QKeyEvent* event)
{
    // Only keys that the focused widget has not used arrive here. Both delete keys end here even
    // with nothing selected; others go on to QDialog, which handles Escape and Return.
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        deletePairs();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TagValueSyncWindowController::cancelSheet()
{
    // The edited pairs are not rolled back, so the caller has to look at the result before reading
    // tagCopies.
    done(QDialog::Rejected);
}

void TagValueSyncWindowController::validateSheet()
{
    // The touch bar button gets here without passing through the disabled state of validateButton,
    // so the rule of at least one pair is checked again.
    if (model_->pairs().isEmpty())
        return;
    brisa::WindowControl::forceEndEditing(this);
    done(QDialog::Accepted);
}

void TagValueSyncWindowController::updateInterface()
{
    // The fields only mirror the waiting tags: a text set in them by other means is overwritten
    // here and never read back.
    ui_->tagSourceTextField->setText(tagSource_ ? tagSource_->rawValue() : QString());
    ui_->tagDestTextField->setText(tagDest_ ? tagDest_->rawValue() : QString());
    ui_->addTagPairButton->setEnabled(tagSource_ && tagDest_);
    ui_->cancelButton->setEnabled(true);
    // An emptied list cannot be applied, so removing the last pair or resetting turns this button
    // off.
    ui_->validateButton->setEnabled(!model_->pairs().isEmpty());
    deletePairsAction_->setEnabled(ui_->valueTableView->selectionModel()->hasSelection());
    dynamicTouchBar_.reloadDisplayedItems();
}

} // namespace corvelle
