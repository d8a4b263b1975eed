/*
 * Puts a sort order beside a single-tag picker and turns the two into a MetadataFileListSort. The
 * picked tag is held by the base class and read through selectedElement; only order_ is kept here,
 * so fileSort puts the sort together anew on each call. search() sends the search engine the typed
 * text with the tags of the chosen tag set, and the order pop-up is written by updateControls and
 * read by changeSortOrder.
 */
#include "filebrowser/FileSortOptionsWindowController.h"

#include "filebrowser/FileSortOptionsTableCellView.h"
#include "platform/brisa/ui/ComboBoxCaseList.h"
#include "tagpickers/ReducedTagSetTagItems.h"
#include "widgets/FormTexts.h"

#include "ui_FileSortOptionsWindow.h"

namespace corvelle {

namespace {

using SortOrder = MetadataFileListSort::SortOrder;

} // namespace

FileSortOptionsWindowController::FileSortOptionsWindowController(QWidget* parent)
    : SingleTagPicker(parent, [](const ostrak::TagItem& item) { return item.title(); })
    , ui_(std::make_unique<Ui::FileSortOptionsWindow>())
{
    listModel()->setDetail([](const ostrak::TagItem& item) { return item.tagName().rawValue(); });
    ui_->setupUi(this);
    FormTexts::localize(this);
    ui_->tableView->setItemDelegate(new FileSortOptionsTableCellView(ui_->tableView));
    ui_->tableView->horizontalHeader()->setSectionsMovable(false);
    // These widgets exist only once setupUi has run, so the base class gets them here and not
    // through its constructor.
    Controls controls;
    controls.cancelButton = ui_->cancelButton;
    controls.applyButton = ui_->applyButton;
    controls.searchField = ui_->searchField;
    controls.progressIndicator = ui_->progressIndicator;
    controls.resultsView = ui_->tableView;
    controls.reducedTagSetPopUpButton = ui_->reducedTagSetPopUpButton;
    controls.applyTouchButtonKey = QStringLiteral("EditorPanelSortTouchButton");
    setupSheet(controls);
    setupList(ui_->tableView);
    // The cases must be in the pop-up before updateControls can select order_ among them.
    brisa::ComboBoxCaseList::setCaseList(ui_->sortOrderPopUpButton, QList<SortOrder>{SortOrder::ascending, SortOrder::descending},
                                         [](SortOrder order) { return MetadataFileListSort::title(order); });
    // activated comes from a choice of the user, not from an index set in code, so showing a sort
    // in updateControls does not call changeSortOrder back.
    connect(ui_->sortOrderPopUpButton, &QComboBox::activated, this, &FileSortOptionsWindowController::changeSortOrder);
    // Gives the sheet a pick from the start. With the initial order_ a new sheet stands for this
    // tag in ascending order, and fileSort falls back to the same tag when nothing is selected.
    selectElement(ostrak::TagItem::itemFileFileName());
    updateInterface();
    // A virtual call in a constructor runs this class's own search(); an override in a class
    // derived from this one would not be reached.
    search();
}

FileSortOptionsWindowController::~FileSortOptionsWindowController() = default;

MetadataFileListSort FileSortOptionsWindowController::fileSort() const
{
    const std::optional<ostrak::TagItem>& item = selectedElement();
    return {item ? item->tagName() : ostrak::TagItem::itemFileFileName().tagName(), order_};
}

void FileSortOptionsWindowController::setFileSort(const MetadataFileListSort& sort)
{
    // Compared with the sort put together from the current pick and order, so on a new sheet the
    // itemFileFileName tag in ascending order already counts as equal and returns here.
    if (sort == fileSort())
        return;
    order_ = sort.order;
    // Items are one when their names are; the list's own item takes the check mark.
    selectElement(ostrak::TagItem::fallback(sort.tagName));
    updateInterface();
}

void FileSortOptionsWindowController::search()
{
    // Starts from the engine's own request and replaces three fields, so whatever else it holds is
    // carried over. The filter is emptied each time, which leaves the text and the tag set to
    // decide what is listed.
    halvex::TagItemSearchRequest request = searchEngine().request();
    request.string = searchText();
    request.tagItems = reducedTagSetTagItems(reducedTagSetChoice());
    request.filter = {};
    searchEngine().search(std::move(request));
}

void FileSortOptionsWindowController::changeSortOrder()
{
    // Changes order_ alone; the picked tag and the list stay as they are, and fileSort gives the
    // new order from its next call on.
    order_ = brisa::ComboBoxCaseList::selectedCase<SortOrder>(ui_->sortOrderPopUpButton).value_or(SortOrder::ascending);
}

void FileSortOptionsWindowController::updateControls()
{
    brisa::ComboBoxCaseList::selectCase(ui_->sortOrderPopUpButton, order_);
}

QPushButton* FileSortOptionsWindowController::cancelButton() const
{
    return ui_->cancelButton;
}

QPushButton* FileSortOptionsWindowController::applyButton() const
{
    return ui_->applyButton;
}

QTableView* FileSortOptionsWindowController::tableView() const
{
    return ui_->tableView;
}

QLineEdit* FileSortOptionsWindowController::searchField() const
{
    return ui_->searchField;
}

QProgressBar* FileSortOptionsWindowController::progressIndicator() const
{
    return ui_->progressIndicator;
}

QComboBox* FileSortOptionsWindowController::sortOrderPopUpButton() const
{
    return ui_->sortOrderPopUpButton;
}

QComboBox* FileSortOptionsWindowController::reducedTagSetPopUpButton() const
{
    return ui_->reducedTagSetPopUpButton;
}

} // namespace corvelle
