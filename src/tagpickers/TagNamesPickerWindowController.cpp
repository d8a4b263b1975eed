/*
 * Connects the two-list form to the shared sheet and multi-pick code. The constructor gives both
 * lists the same look, hands over the widgets and starts the first search. A search takes its text
 * from the field and its tags from the effective tag set, and applies no predicate.
 */
#include "tagpickers/TagNamesPickerWindowController.h"

#include "tagpickers/ReducedTagSetTagItems.h"
#include "tagpickers/TagNamePickerNameTableCellView.h"
#include "widgets/FormTexts.h"
#include "widgets/lists/FileRowDragData.h"

#include "ui_TagNamesPickerWindow.h"

namespace corvelle {

// The row types can be passed to the base before this object is built because their functions are
// static.
TagNamesPickerWindowController::TagNamesPickerWindowController(QWidget* parent)
    : MultiTagPicker(parent, [](const ostrak::TagItem& item) { return item.title(); }, availableRowType(), chosenRowType())
    , ui_(std::make_unique<Ui::TagNamesPickerWindow>())
{
    // Shared by both models, so a tag shows the same full name in either list.
    const auto fullName = [](const ostrak::TagItem& item) { return item.tagName().rawValue(); };
    availableModel()->setDetail(fullName);
    chosenModel()->setDetail(fullName);
    ui_->setupUi(this);
    FormTexts::localize(this);
    ui_->availableItemsTableView->setItemDelegate(new TagNamePickerNameTableCellView(ui_->availableItemsTableView));
    ui_->chosenItemsTableView->setItemDelegate(new TagNamePickerNameTableCellView(ui_->chosenItemsTableView));
    // Only the available list is passed as the results view, so it is the one that the arrow keys
    // typed in the search field reach.
    setupSheet({ui_->cancelButton, ui_->applyButton, ui_->searchField, ui_->progressIndicator,
                ui_->instructionsTitleField, ui_->availableItemsTableView, ui_->reducedTagSetPopUpButton});
    setupLists(ui_->availableItemsTableView, ui_->chosenItemsTableView, ui_->addItemsButton, ui_->removeItemsButton);
    updateInterface();
    search();
}

// The header only forward-declares the form class, so the destructor that deletes it must stand
// here.
TagNamesPickerWindowController::~TagNamesPickerWindowController() = default;

const QString& TagNamesPickerWindowController::availableRowType()
{
    // Made on the first call and then reused, so every picker of this kind gets the same type and
    // the reference stays valid.
    static const QString type = FileRowDragData::privateType(QStringLiteral("availableItemsTableViewRow"));
    return type;
}

const QString& TagNamesPickerWindowController::chosenRowType()
{
    static const QString type = FileRowDragData::privateType(QStringLiteral("chosenItemsTableViewRow"));
    return type;
}

void TagNamesPickerWindowController::search()
{
    halvex::TagItemSearchRequest request = searchEngine().request();
    request.string = searchText();
    request.tagItems = reducedTagSetTagItems(reducedTagSetChoice());
    // The request starts as a copy of the engine's current one, so the filter is cleared
    // explicitly rather than carried over.
    request.filter = nullptr;
    searchEngine().search(std::move(request));
}

} // namespace corvelle
