/*
 * Loads a tag's number into a text field, checks what is typed there and turns it back into the
 * text the tag stores. Both loaders first reset the editor, then take over the tag item, then show
 * the value; showing needs the tag's converter, so this order matters. The tag's formatter is used
 * both to write the number into the field and to read it back. A loading flag is raised while the
 * code itself fills the field, so that only other changes mark the value as edited.
 */
#include "editkit/NumberEditionViewController.h"

#include "editionmodel/TagNumberFormatter.h"
#include "editionmodel/ValueDisplayTexts.h"
#include "engine/ostrak/ValueConverter.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/AdvisoryNumberValidator.h"
#include "widgets/controls/IncrementStepper.h"

#include "ui_NumberEditionView.h"

#include <QLineEdit>

#include <limits>

namespace corvelle {

NumberEditionViewController::NumberEditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::NumberEditionView>())
{
    // The widgets exist only once setupUi has run, so the localization and the shared setup have
    // to follow it.
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

// Defined here because ui_ can only be destroyed where the generated form class is complete; the
// header merely declares it.
NumberEditionViewController::~NumberEditionViewController() = default;




void NumberEditionViewController::setupViews()
{
    ui_->valueStepper->setControl(ui_->valueTextField);
    // QLineEdit emits textChanged for setText and clear as well as for typing, hence the flag. The
    // entry problem is updated in both cases, so a message about the previous text does not
    // outlive it.
    connect(ui_->valueTextField, &QLineEdit::textChanged, this, [this] {
        if (!loading_)
            markValueChanged();
        updateEntryProblem();
    });
}

void NumberEditionViewController::resetValue()
{
    GenericEditionViewController::resetValue();
    loading_ = true;
    ui_->valueTextField->clear();
    loading_ = false;
    ui_->valueStepper->setPlaces(8);
    ui_->valueStepper->setIncrementValue(1.0);
}

void NumberEditionViewController::focus()
{
    ui_->valueTextField->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> NumberEditionViewController::editedValue() const
{
    if (!tagItem_)
        return QString();
    // The formatter gives no number for a text it refuses, and the result is then an empty string;
    // entryProblem tells the reason.
    const auto number = TagNumberFormatter(tagItem_->type()).number(ui_->valueTextField->text());
    if (!number)
        return QString();
    // The converter gets an integer for whole-number tags and a double for the others, so 5 goes
    // in as the integer 5 or as 5.0 depending on the type.
    const QVariant typed = tagItem_->type().isInteger() ? QVariant(qlonglong(*number)) : QVariant(*number);
    return tagItem_->converter().stringValueFromTypedValue(typed).value_or(QString());
}

std::optional<QString> NumberEditionViewController::entryProblem() const
{
    // An untouched field is not reported, so a value set with differing values, which leaves the
    // field empty, raises no problem until something is changed.
    if (!tagItem_ || !hasValueChanges())
        return std::nullopt;
    const QString text = ui_->valueTextField->text().trimmed();
    if (text.isEmpty())
        return localizedString(QStringLiteral("NumberEntryEmptyProblem"));
    const TagNumberFormatter formatter(tagItem_->type());
    if (formatter.number(text))
        return std::nullopt;
    const QString tagName = tagItem_->tagName().rawValue();
    // The range message quotes both bounds, so it is used only when the formatter has both; a
    // whole-number tag lacking either one gets the whole-number message.
    if (tagItem_->type().isInteger()) {
        if (formatter.minimum() && formatter.maximum())
            return localizedString(QStringLiteral("NumberEntryOutOfRangeProblem"),
                                   {text, tagName, formatter.string(*formatter.minimum()), formatter.string(*formatter.maximum())});
        return localizedString(QStringLiteral("NumberEntryNotWholeNumberProblem"), {text, tagName});
    }
    return localizedString(QStringLiteral("NumberEntryNotNumberProblem"), {text, tagName});
}

std::optional<QString> NumberEditionViewController::customValueProblem() const
{
    if (std::optional<QString> problem = entryProblem())
        return problem;
    // Reached when entryProblem has nothing to say, which includes an empty field that was never
    // changed; a custom value needs a number even then.
    if (tagItem_ && ui_->valueTextField->text().trimmed().isEmpty())
        return localizedString(QStringLiteral("NumberEntryNoCustomValueProblem"));
    return std::nullopt;
}

void NumberEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    resetValue();
    if (!row)
        return;
    const auto settings = customValue(*row);
    if (!settings)
        return;
    // Must come before showValue, which dereferences tagItem_.
    useTagItem(row->tagItem);
    showValue(settings->value);
}

void NumberEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    resetValue();
    if (!valueSet || valueSet->tagItems().isEmpty())
        return;
    useTagItem(valueSet->tagItems().constFirst());
    ui_->valueTextField->setEnabled(valueSet->isWritable());
    // The field shows a value only when there is a single common one; otherwise it stays empty
    // from the reset.
    const auto& common = valueSet->commonValue();
    if (common.kind() == halvex::MultiValuedString::Kind::single)
        showValue(*common.value());
}

QLineEdit* NumberEditionViewController::valueTextField() const
{
    return ui_->valueTextField;
}

IncrementStepper* NumberEditionViewController::valueStepper() const
{
    return ui_->valueStepper;
}

void NumberEditionViewController::useTagItem(const ostrak::TagItem& tagItem)
{
    tagItem_ = tagItem;
    // A tag without a bound gets the full range of double. The lower end is lowest(), since min()
    // is the smallest positive double and would shut out negative numbers.
    const TagNumberFormatter formatter(tagItem.type());
    // Every key typed stays in the field: what the tag cannot take is said, not dropped.
    auto* validator = new AdvisoryNumberValidator(formatter.minimum().value_or(std::numeric_limits<double>::lowest()),
                                                  formatter.maximum().value_or(std::numeric_limits<double>::max()),
                                                  formatter.maximumFractionDigits(), ui_->valueTextField);
    // Setting a new validator does not delete the old one, so without this line replaced
    // validators would pile up with each load.
    delete ui_->valueTextField->validator();
    ui_->valueTextField->setValidator(validator);
}

void NumberEditionViewController::showValue(const QString& value)
{
    // QVariant also turns a numeric string into a double, so isNumber alone is not enough: an
    // object still held as the string "12" would pass as 12. The type check leaves the field empty
    // for it.
    const QVariant object = tagItem_->converter().objectValueFromStringValue(value);
    bool isNumber = false;
    const double number = object.toDouble(&isNumber);
    loading_ = true;
    ui_->valueTextField->setText(isNumber && object.metaType().id() != QMetaType::QString
                                     ? TagNumberFormatter(tagItem_->type()).string(number)
                                     : QString());
    loading_ = false;
}

} // namespace corvelle
