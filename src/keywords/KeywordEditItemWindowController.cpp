/*
 * Edits copies of a keyword's values and writes them back only on Save. loadItem() fills the
 * fields and the synonym list from the item, the user changes those, and validate() hands them to
 * the item through writeItem() before ending the dialog. Edits to the text fields and changes of
 * the synonym selection lead to updateControls(), which derives the buttons' state from the
 * can...() methods. A change notification for the same item loads everything again, except during
 * the sheet's own write.
 */
#include "keywords/KeywordEditItemWindowController.h"

#include "engine/halvex/libraries/KeywordItemSignals.h"
#include "keywords/KeywordSynonymListModel.h"
#include "keywords/KeywordSynonymTableCellView.h"
#include "platform/brisa/core/StringHelpers.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/FieldReturnKey.h"

#include "ui_KeywordEditItemWindow.h"

namespace corvelle {

using halvex::KeywordItem;
using halvex::KeywordItemSignals;

KeywordEditItemWindowController::KeywordEditItemWindowController(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::KeywordEditItemWindow>()), synonyms_(new KeywordSynonymListModel(this))
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    ui_->synonymTableView->setModel(synonyms_);
    ui_->synonymTableView->setItemDelegate(new KeywordSynonymTableCellView(ui_->synonymTableView));
    ui_->synonymTableView->setDragEnabled(true);
    ui_->synonymTableView->setAcceptDrops(true);
    ui_->synonymTableView->setDropIndicatorShown(true);

    connect(ui_->valueTextField, &QLineEdit::textChanged, this, &KeywordEditItemWindowController::updateControls);
    connect(ui_->synonymTextField, &QLineEdit::textChanged, this, &KeywordEditItemWindowController::updateControls);
    connect(ui_->synonymTextField, &QLineEdit::returnPressed, this, &KeywordEditItemWindowController::addSynonym);
    // Return there adds the synonym and stays; Return elsewhere saves.
    FieldReturnKey::keepSheetOpen(this, {ui_->synonymTextField});
    connect(ui_->synonymAddButton, &QPushButton::clicked, this, &KeywordEditItemWindowController::addSynonym);
    connect(ui_->synonymDeleteButton, &QPushButton::clicked, this, &KeywordEditItemWindowController::deleteSynonym);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &KeywordEditItemWindowController::cancel);
    connect(ui_->validateButton, &QPushButton::clicked, this, &KeywordEditItemWindowController::validate);
    // Connected after setModel(), which gives the view a new selection model; a connection made
    // earlier would watch the wrong one.
    connect(ui_->synonymTableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KeywordEditItemWindowController::updateControls);
    // A model reset clears the selection without emitting selectionChanged, so the delete button
    // would stay enabled with nothing selected.
    connect(synonyms_, &QAbstractItemModel::modelReset, this, &KeywordEditItemWindowController::updateControls);
    connect(synonyms_, &QAbstractItemModel::rowsRemoved, this, &KeywordEditItemWindowController::updateControls);

    touchBar_.addItemSet({}).addTrailingSheetButtons(
        this, localizedString(QStringLiteral("KeywordEditCancelAction")), [this] { cancel(); },
        localizedString(QStringLiteral("KeywordEditSaveAction")), [this] { validate(); }, [this] { return canValidate(); });

    // The signal object is shared by all keywords, so the slot has to pick out its own item.
    connect(&KeywordItemSignals::shared(), &KeywordItemSignals::infoChanged, this,
            &KeywordEditItemWindowController::keywordDidChangeInfo);
    loadItem();
    updateControls();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
KeywordEditItemWindowController::~KeywordEditItemWindowController() = default;

void KeywordEditItemWindowController::setKeywordItem(const halvex::KeywordItemPtr& item)
{
    keywordItem_ = item;
    loadItem();
    updateControls();
}

// Text waiting in the synonym entry field is not touched, so a reload does not lose it.
void KeywordEditItemWindowController::loadItem()
{
    ui_->valueTextField->setText(keywordItem_ ? keywordItem_->name() : QString());
    ui_->isHeaderButton->setChecked(keywordItem_ && keywordItem_->isHeader());
    ui_->isPersonButton->setChecked(keywordItem_ && keywordItem_->isPerson());
    synonyms_->setSynonyms(keywordItem_ ? keywordItem_->synonyms() : QStringList());
}

void KeywordEditItemWindowController::updateControls()
{
    ui_->cancelButton->setEnabled(true);
    ui_->validateButton->setEnabled(canValidate());
    ui_->synonymAddButton->setEnabled(canAddSynonym());
    ui_->synonymDeleteButton->setEnabled(canDeleteSynonym());
    // The Touch Bar's Save has its own condition, passed in the constructor, so it is refreshed
    // along with the buttons.
    touchBar_.reloadDisplayedItems();
}

bool KeywordEditItemWindowController::canValidate() const
{
    return brisa::nonBlank(ui_->valueTextField->text()).has_value();
}

bool KeywordEditItemWindowController::canAddSynonym() const
{
    return brisa::nonBlank(ui_->synonymTextField->text()).has_value();
}

bool KeywordEditItemWindowController::canDeleteSynonym() const
{
    return ui_->synonymTableView->selectionModel()->hasSelection();
}

void KeywordEditItemWindowController::validate()
{
    if (!canValidate())
        return;
    // A synonym being edited is committed first.
    ui_->synonymTableView->setCurrentIndex({});
    writeItem();
    done(QDialog::Accepted);
}

void KeywordEditItemWindowController::cancel()
{
    // Nothing has to be undone: the fields and the synonym model hold copies, and the item has not
    // been written.
    done(QDialog::Rejected);
}

void KeywordEditItemWindowController::writeItem()
{
    // Without an item nothing is written, yet validate() still ends the sheet as accepted.
    if (!keywordItem_)
        return;
    // Every write posts the item's change, which would reload the fields not written yet: the
    // values are taken first, and the sheet does not listen to its own writes.
    const QString name = ui_->valueTextField->text();
    const bool isHeader = ui_->isHeaderButton->isChecked();
    const bool isPerson = ui_->isPersonButton->isChecked();
    const QStringList synonyms = synonyms_->synonyms();
    writing_ = true;
    keywordItem_->setName(name);
    keywordItem_->setIsHeader(isHeader);
    keywordItem_->setIsPerson(isPerson);
    keywordItem_->setSynonyms(synonyms);
    writing_ = false;
}

void KeywordEditItemWindowController::addSynonym()
{
    const std::optional<QString> synonym = brisa::nonBlank(ui_->synonymTextField->text());
    if (!synonym)
        return;
    synonyms_->append(*synonym);
    // Clearing emits textChanged, which disables the add button until new text is typed.
    ui_->synonymTextField->clear();
    ui_->synonymTableView->clearSelection();
    updateControls();
}

void KeywordEditItemWindowController::deleteSynonym()
{
    // The rows are collected first and removed in one call, because single removals shift the rows
    // below: with 1 and 3 selected, removing 1 turns 3 into 2.
    brisa::IndexSet rows;
    for (const QModelIndex& index : ui_->synonymTableView->selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.isEmpty())
        return;
    synonyms_->remove(rows);
    updateControls();
}

// The reload replaces unsaved changes to the name, the flags and the synonym list with the item's
// present values.
void KeywordEditItemWindowController::keywordDidChangeInfo(const halvex::KeywordItem* item)
{
    if (writing_ || !keywordItem_ || item != keywordItem_.get())
        return;
    loadItem();
    updateControls();
}

} // namespace corvelle
