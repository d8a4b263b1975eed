/*
 * Connects the single-tag form to the shared sheet and list code. The constructor fills the form,
 * hands over its widgets and starts the first search; each later search builds a request from the
 * search text, the effective tag set and the caller's predicate, and the engine's result callback
 * refills the list.
 */
#include "tagpickers/TagNamePickerWindowController.h"

#include "tagpickers/ReducedTagSetTagItems.h"
#include "tagpickers/TagNamePickerNameTableCellView.h"
#include "widgets/FormTexts.h"

#include "ui_TagNamePickerWindow.h"

namespace corvelle {

TagNamePickerWindowController::TagNamePickerWindowController(QWidget* parent)
    : SingleTagPicker(parent, [](const ostrak::TagItem& item) { return item.title(); })
    , ui_(std::make_unique<Ui::TagNamePickerWindow>())
{
    listModel()->setDetail([](const ostrak::TagItem& item) { return item.tagName().rawValue(); });
    ui_->setupUi(this);
    FormTexts::localize(this);
    ui_->tableView->setItemDelegate(new TagNamePickerNameTableCellView(ui_->tableView));
    // The order of this list must match the fields of Controls. The pointers exist only after
    // setupUi().
    setupSheet({ui_->cancelButton, ui_->applyButton, ui_->searchField, ui_->progressIndicator,
                ui_->instructionsTitleField, ui_->tableView, ui_->reducedTagSetPopUpButton});
    // Must come before search(): it sets the view and the callbacks through which results reach
    // the list.
    setupList(ui_->tableView);
    updateInterface();
    search();
}

// Defined here, where the form class is complete, because unique_ptr must be able to delete it.
TagNamePickerWindowController::~TagNamePickerWindowController() = default;

void TagNamePickerWindowController::setAdditionalFiltering(Filtering filtering)
{
    additionalFiltering_ = std::move(filtering);
    // If the new predicate hides the picked tag, the pick is dropped when the results arrive while
    // the sheet is visible.
    search();
    updateInterface();
}

void TagNamePickerWindowController::search()
{
    halvex::TagItemSearchRequest request = searchEngine().request();
    request.string = searchText();
    request.tagItems = reducedTagSetTagItems(reducedTagSetChoice());
    // A copy for this search alone: the worker never sees a later change of the restriction.
    request.filter = additionalFiltering_;
    searchEngine().search(std::move(request));
}

} // namespace corvelle
