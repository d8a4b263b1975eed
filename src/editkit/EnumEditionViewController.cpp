/*
 * Fills a searchable list with a tag's enumerated values and gives back the chosen one. Both load
 * methods start from a reset, show the choices and then select the stored value, once it is in the
 * form the list uses. The list itself, its search and its selection come from the base class.
 */
#include "editkit/EnumEditionViewController.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "widgets/FormTexts.h"

#include "ui_EnumEditionView.h"

namespace corvelle {

EnumEditionViewController::EnumEditionViewController(QWidget* parent)
    : ChoiceListEditionViewController(parent)
    , ui_(std::make_unique<Ui::EnumEditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

EnumEditionViewController::~EnumEditionViewController() = default;




void EnumEditionViewController::setupViews()
{
    setupChoiceViews(ui_->valuesTableView, ui_->searchField);
}

std::optional<QString> EnumEditionViewController::editedValue() const
{
    return selectedChoiceValue().value_or(QString());
}

void EnumEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    resetValue();
    if (!row)
        return;
    const auto settings = customValue(*row);
    if (!settings)
        return;
    // The rows go in before the selection, which needs a row to find.
    showChoices(row->tagItem.choices());
    selectValueQuietly(storedChoiceValue(row->tagItem, settings->value));
}

void EnumEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    resetValue();
    if (!valueSet)
        return;
    setCanBeEdited(valueSet->isWritable());
    showChoices(valueSet->choices());
    const auto& common = valueSet->commonValue();
    // Files with differing values still get the choices, but no row is selected for them.
    if (common.kind() == halvex::MultiValuedString::Kind::single && !valueSet->tagItems().isEmpty())
        selectValueQuietly(storedChoiceValue(valueSet->tagItems().constFirst(), *common.value()));
}


void EnumEditionViewController::showChoices(const ostrak::TagItem::Choices& choices)
{
    QList<ChoiceListModel::Choice> rows;
    for (const auto& [value, description] : choices) {
        // One arg() call fills both places, so a "%2" inside a value stays plain text. Value 3
        // with description Rotate gives "3: Rotate", also the row's only search text.
        const QString text = QStringLiteral("%1: %2").arg(value, description);
        rows.append({value, text, {text}});
    }
    setChoices(rows);
}

} // namespace corvelle
