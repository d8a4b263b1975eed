/*
 * Builds the sheet from its form and passes the form's widgets to the picker base, along with a
 * function that gives a stream's name and the row types of the two lists. The constructor ends
 * with a first search(), so the available streams are asked for before any text is typed. Each
 * search reuses the engine's current request with new text.
 */
#include "tagpickers/TagStreamsPickerWindowController.h"

#include "tagpickers/TagNamePickerNameTableCellView.h"
#include "widgets/FormTexts.h"
#include "widgets/lists/FileRowDragData.h"

#include "ui_TagStreamsPickerWindow.h"

namespace corvelle {

TagStreamsPickerWindowController::TagStreamsPickerWindowController(QWidget* parent)
    : MultiTagPicker(parent, [](const ostrak::TagStream& stream) { return stream.name(); }, availableRowType(), chosenRowType())
    , ui_(std::make_unique<Ui::TagStreamsPickerWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    ui_->availableStreamsTableView->setItemDelegate(new TagNamePickerNameTableCellView(ui_->availableStreamsTableView));
    ui_->chosenStreamsTableView->setItemDelegate(new TagNamePickerNameTableCellView(ui_->chosenStreamsTableView));
    setupSheet({ui_->cancelButton, ui_->applyButton, ui_->searchField, ui_->progressIndicator,
                ui_->instructionsTitleField, ui_->availableStreamsTableView});
    setupLists(ui_->availableStreamsTableView, ui_->chosenStreamsTableView, ui_->addStreamsButton,
               ui_->removeStreamsButton);
    updateInterface();
    search();
}

TagStreamsPickerWindowController::~TagStreamsPickerWindowController() = default;

const QString& TagStreamsPickerWindowController::availableRowType()
{
    // Made once, on the first call, so the returned reference stays valid.
    static const QString type = FileRowDragData::privateType(QStringLiteral("availableStreamsTableViewRow"));
    return type;
}

const QString& TagStreamsPickerWindowController::chosenRowType()
{
    static const QString type = FileRowDragData::privateType(QStringLiteral("chosenStreamsTableViewRow"));
    return type;
}

void TagStreamsPickerWindowController::search()
{
    halvex::TagStreamSearchRequest request = searchEngine().request();
    // Only the text is replaced; the rest of the request stays as the engine holds it.
    request.string = searchText();
    searchEngine().search(std::move(request));
}

} // namespace corvelle
