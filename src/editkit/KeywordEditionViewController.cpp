/*
 * Edits a tag's keywords as tokens in a field, next to a read-only tree of the keyword library
 * from which selected names can be added. Loading remembers the tag, since its converter is needed
 * to join the tokens into one text, and then fills the field through showWords(). That method
 * raises a flag so that filling the field does not count as typing. Hosts can read the result as
 * one text or as separate items.
 */
#include "editkit/KeywordEditionViewController.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "editkit/TextEditionViewController.h"
#include "engine/halvex/libraries/KeywordItem.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/ostrak/ValueConverter.h"
#include "keywordmodel/KeywordOutlineModel.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/TokenField.h"

#include "ui_KeywordEditionView.h"

#include <QPushButton>
#include <QTreeView>

#include <algorithm>

namespace corvelle {

KeywordEditionViewController::KeywordEditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::KeywordEditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

KeywordEditionViewController::~KeywordEditionViewController() = default;

void KeywordEditionViewController::setupViews()
{
    // The field says how a keyword keeps a comma, before anything is typed.
    ui_->valueTokenField->setPlaceholderText(localizedString(QStringLiteral("KeywordTokenFieldPlaceholder")));
    ui_->valueTokenField->setToolTip(localizedString(QStringLiteral("KeywordTokenFieldToolTip")));
    // The library's own tree, names only; it follows the library row by row.
    library_ = new KeywordOutlineModel(halvex::KeywordManager::shared(), this);
    library_->setReadOnly(true);
    ui_->keywordsOutlineView->setModel(library_);
    // Runs after setModel(), as the view has no columns to hide before it has a model.
    for (int column = KeywordOutlineModel::NameColumn + 1; column < library_->columnCount(); ++column)
        ui_->keywordsOutlineView->setColumnHidden(column, true);
    connect(ui_->valueTokenField, &TokenField::textEdited, this, [this] {
        if (!loading_)
            markValueChanged();
    });
    connect(ui_->keywordsAddButton, &QPushButton::clicked, this, &KeywordEditionViewController::addSelectedKeywords);
    connect(ui_->keywordsOutlineView, &QTreeView::doubleClicked, this, &KeywordEditionViewController::addSelectedKeywords);
    // The library is edited in its own window; the outline follows what is done there.
    ApplicationCommands::bindButton(ui_->keywordsManageButton, ApplicationCommands::showKeywordManager);
}

void KeywordEditionViewController::resetValue()
{
    GenericEditionViewController::resetValue();
    // Without a tag there is no converter, and editedValue() gives empty text until a load sets
    // one.
    tagItem_.reset();
    showWords(QStringList());
    setWritable(true);
    ui_->keywordsOutlineView->clearSelection();
}

void KeywordEditionViewController::focus()
{
    ui_->valueTokenField->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> KeywordEditionViewController::editedValue() const
{
    if (!tagItem_)
        return QString();
    // A list that the converter cannot turn into text also ends as empty text, so this method
    // never returns none.
    return tagItem_->converter().stringValueFromTypedValue(ui_->valueTokenField->tokens()).value_or(QString());
}

std::optional<QStringList> KeywordEditionViewController::editedValues() const
{
    QStringList words = ui_->valueTokenField->tokens();
    // Blank tokens are dropped, so "sea", "" and "sun" give two items. An empty field gives an
    // empty list, not none.
    words.removeAll(QString());
    return words;
}

void KeywordEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    resetValue();
    if (!row)
        return;
    if (const auto settings = customValue(*row)) {
        tagItem_ = row->tagItem;
        // Separate items win over the joined text, which is split only when there are none.
        showWords(settings->items ? settings->items : keywordList(*tagItem_, settings->value));
    }
}

void KeywordEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    resetValue();
    if (!valueSet)
        return;
    // The tag is kept even when the files differ and the field stays empty, so that words typed
    // then can still be converted.
    if (!valueSet->tagItems().isEmpty())
        tagItem_ = valueSet->tagItems().constFirst();
    setWritable(valueSet->isWritable());
    if (!tagItem_ || valueSet->commonValue().kind() != halvex::MultiValuedString::Kind::single)
        return;
    // The files' own items, not the joined text: an item may hold a comma.
    showWords(valueSet->commonItems() ? valueSet->commonItems() : keywordList(*tagItem_, *valueSet->commonValue().value()));
}

void KeywordEditionViewController::setVerticalLayout(bool vertical)
{
    ui_->layoutStackView->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

bool KeywordEditionViewController::canAddKeywords() const
{
    // A double click reaches addSelectedKeywords() without the button, so the outline's enabled
    // state is what keeps a tag that cannot be written unchanged.
    return ui_->keywordsOutlineView->isEnabled() && ui_->keywordsOutlineView->selectionModel()->hasSelection();
}

void KeywordEditionViewController::addSelectedKeywords()
{
    if (!canAddKeywords())
        return;
    QModelIndexList rows = ui_->keywordsOutlineView->selectionModel()->selectedRows();
    // The selection model promises no order, so the rows are sorted by their position on screen
    // and the words are added from top to bottom.
    std::sort(rows.begin(), rows.end(), [this](const QModelIndex& a, const QModelIndex& b) {
        return ui_->keywordsOutlineView->visualRect(a).top() < ui_->keywordsOutlineView->visualRect(b).top();
    });
    // Starts from the present tokens because showWords() replaces the whole field. With "sea" and
    // "sun" there, adding "sun" and "sky" gives "sea", "sun", "sky". The comparison respects case,
    // so "Sea" would be added beside "sea".
    QStringList words = ui_->valueTokenField->tokens();
    for (const QModelIndex& row : rows) {
        // A keyword already among the tokens is not added twice.
        if (const halvex::KeywordItemPtr item = KeywordOutlineModel::itemOf(row);
            item && !item->name().isEmpty() && !words.contains(item->name()))
            words.append(item->name());
    }
    showWords(words);
    // Needed here because showWords() keeps the field's own change signal from marking the edit.
    markValueChanged();
}

TokenField* KeywordEditionViewController::valueTokenField() const { return ui_->valueTokenField; }
QTreeView* KeywordEditionViewController::keywordsOutlineView() const { return ui_->keywordsOutlineView; }

void KeywordEditionViewController::showWords(const std::optional<QStringList>& words)
{
    // The flag covers only signals sent during setTokens(); the textEdited handler ignores those.
    // No list at all empties the field.
    loading_ = true;
    ui_->valueTokenField->setTokens(words.value_or(QStringList()));
    loading_ = false;
}

// The button that opens the library is left alone, since the library can be managed whatever the
// tag allows.
void KeywordEditionViewController::setWritable(bool writable)
{
    ui_->valueTokenField->setEnabled(writable);
    ui_->keywordsOutlineView->setEnabled(writable);
    ui_->keywordsAddButton->setEnabled(writable);
}

} // namespace corvelle
