/*
 * Shows a yes/no tag as a two-item pop-up and turns the pick back into the tag's own text. A load
 * resets the editor, keeps a tag item and selects the index its converter finds for the value;
 * editedValue() goes the other way through the same converter. Selections made by code run under a
 * flag, so that just the user's picks mark the value as changed.
 */
#include "editkit/BooleanEditionViewController.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "engine/ostrak/ValueConverter.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_BooleanEditionView.h"

#include <QComboBox>

namespace corvelle {

BooleanEditionViewController::BooleanEditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::BooleanEditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

// Defined here because the unique_ptr needs the complete form class, which the header merely
// declares.
BooleanEditionViewController::~BooleanEditionViewController() = default;



void BooleanEditionViewController::setupViews()
{
    // The order matters: indexForValue() and valueForIndex() take index 0 for yes and 1 for no.
    ui_->valuePopUpButton->addItem(localizedString(QStringLiteral("EditionViewTagValuePopUpYesTitle")));
    ui_->valuePopUpButton->addItem(localizedString(QStringLiteral("EditionViewTagValuePopUpNoTitle")));
    ui_->valuePopUpButton->setPlaceholderText(localizedString(QStringLiteral("EditionViewTagNoValueTitle")));
    connect(ui_->valuePopUpButton, &QComboBox::currentIndexChanged, this, [this] {
        if (!loading_)
            markValueChanged();
    });
}

void BooleanEditionViewController::resetValue()
{
    GenericEditionViewController::resetValue();
    // With index -1 the pop-up shows its placeholder text.
    selectQuietly(-1);
    ui_->valuePopUpButton->setEnabled(true);
}

void BooleanEditionViewController::focus()
{
    ui_->valuePopUpButton->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> BooleanEditionViewController::editedValue() const
{
    // With no choice made this is an empty string, not an absent value.
    return valueForIndex(ui_->valuePopUpButton->currentIndex());
}

void BooleanEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    resetValue();
    if (!row)
        return;
    const auto settings = customValue(*row);
    if (!settings)
        return;
    // Set before the lookup: indexForValue() needs the item's converter and gives -1 without an
    // item.
    tagItem_ = row->tagItem;
    selectQuietly(indexForValue(settings->value));
}

void BooleanEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    resetValue();
    if (!valueSet || valueSet->tagItems().isEmpty())
        return;
    // The first item's converter serves the whole set.
    tagItem_ = valueSet->tagItems().constFirst();
    // Has to follow resetValue(), which enables the pop-up again.
    ui_->valuePopUpButton->setEnabled(valueSet->isWritable());
    const auto& common = valueSet->commonValue();
    // Without a single common value, the pop-up stays on no choice.
    if (common.kind() == halvex::MultiValuedString::Kind::single)
        selectQuietly(indexForValue(*common.value()));
}

int BooleanEditionViewController::indexForValue(const QString& value) const
{
    if (!tagItem_)
        return -1;
    const QVariant typed = tagItem_->converter().typedValueFromStringValue(value);
    // A text the converter doesn't read as a boolean must not reach toBool(), which would turn an
    // invalid variant into false and show it as "no".
    if (typed.metaType().id() != QMetaType::Bool)
        return -1;
    return typed.toBool() ? 0 : 1;
}

QString BooleanEditionViewController::valueForIndex(int index) const
{
    if (!tagItem_ || (index != 0 && index != 1))
        return QString();
    return tagItem_->converter().stringValueFromTypedValue(QVariant(index == 0)).value_or(QString());
}

QComboBox* BooleanEditionViewController::valuePopUpButton() const
{
    return ui_->valuePopUpButton;
}

void BooleanEditionViewController::selectQuietly(int index)
{
    loading_ = true;
    ui_->valuePopUpButton->setCurrentIndex(index);
    loading_ = false;
}

} // namespace corvelle
