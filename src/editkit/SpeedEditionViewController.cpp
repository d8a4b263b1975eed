/*
 * Edits a time in seconds, typed as a number or a fraction, or picked from menus of common speeds.
 * Loading resets the field, takes the tag item and writes the stored number in the locale's form;
 * reading parses the field and hands the seconds to the tag's converter. The same parser serves
 * the entry check, so a text reported as a problem is one that yields no time. The loading flag
 * separates the code's own writes from typing, and a menu choice marks the change itself.
 */
#include "editkit/SpeedEditionViewController.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "engine/ostrak/ValueConverter.h"
#include "widgets/FormTexts.h"

#include "widgets/TextLocalizer.h"

#include "ui_SpeedEditionView.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace corvelle {

namespace {

std::optional<double> numberOf(const ostrak::TagItem& tagItem, const QString& value)
{
    const QVariant object = tagItem.converter().objectValueFromStringValue(value);
    if (object.metaType().id() != QMetaType::Double && object.metaType().id() != QMetaType::LongLong
        && object.metaType().id() != QMetaType::ULongLong)
        return std::nullopt;
    return object.toDouble();
}

// The time a text in the field gives, in seconds: a number, or a fraction of two such as 1/250;
// spaces around the text and around its stroke are dropped. None for anything else, a negative
// time or a fraction over nought.
std::optional<double> typedSeconds(const QString& typed)
{
    // The first stroke splits the text: "1 / 250" gives 1 and 250, hence 0.004, while "1/2/4"
    // leaves "2/4" as denominator, which is no number. An empty text fails the conversion and
    // gives none.
    const QString text = typed.trimmed();
    const QLocale locale;
    bool ok = false;
    const qsizetype stroke = text.indexOf(QLatin1Char('/'));
    if (stroke < 0) {
        const double number = locale.toDouble(text, &ok);
        return ok && number >= 0 ? std::optional(number) : std::nullopt;
    }
    // Each conversion needs its own flag, since the second would otherwise overwrite a failure of
    // the first.
    bool denominatorOk = false;
    const double numerator = locale.toDouble(text.left(stroke).trimmed(), &ok);
    const double denominator = locale.toDouble(text.mid(stroke + 1).trimmed(), &denominatorOk);
    // Zero is allowed above the stroke but not below it, so the division that follows never has a
    // zero divisor.
    if (!ok || !denominatorOk || numerator < 0 || denominator <= 0)
        return std::nullopt;
    return numerator / denominator;
}

} // namespace

SpeedEditionViewController::SpeedEditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::SpeedEditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

SpeedEditionViewController::~SpeedEditionViewController() = default;




// The groups pair by position with the list from speedPopUpButtons: each button needs a group at
// its index, so the two lists must change together.
void SpeedEditionViewController::setupViews()
{
    static const QList<QList<int>> denominators{
        {1, 2, 4, 8, 10},
        {15, 25, 30, 50, 60, 100},
        {125, 200, 250, 500, 1000},
        {2000, 4000, 5000, 8000, 10000},
    };
    const QList<QPushButton*> buttons = speedPopUpButtons();
    for (qsizetype group = 0; group < buttons.size(); ++group) {
        auto* menu = new QMenu(buttons.at(group));
        for (const int denominator : denominators.at(group)) {
            // The denominator is captured by value, as the loop variable is gone by the time an
            // item is chosen.
            menu->addAction(QStringLiteral("1 / %1").arg(denominator), this,
                            [this, denominator] { changeValue(denominator); });
        }
        buttons.at(group)->setMenu(menu);
    }
    // Room for the longest speed a menu puts in (1 / 10000 gives 0.0001) and a digit more.
    const QMargins margins = ui_->speedValueField->textMargins();
    ui_->speedValueField->setMinimumWidth(ui_->speedValueField->fontMetrics().horizontalAdvance(QStringLiteral("0.000125"))
                                          + margins.left() + margins.right() + 16);
    connect(ui_->speedValueField, &QLineEdit::textChanged, this, [this] {
        if (!loading_)
            markValueChanged();
        updateEntryProblem();
    });
}

void SpeedEditionViewController::resetValue()
{
    GenericEditionViewController::resetValue();
    loading_ = true;
    ui_->speedValueField->clear();
    loading_ = false;
}

void SpeedEditionViewController::focus()
{
    ui_->speedValueField->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> SpeedEditionViewController::editedValue() const
{
    if (!tagItem_)
        return std::nullopt;
    // A field that gives no time is passed on as an invalid QVariant, which leaves the stored form
    // of "no value" to the converter.
    const std::optional<double> seconds = typedSeconds(ui_->speedValueField->text());
    return tagItem_->converter().stringValueFromTypedValue(seconds ? QVariant(*seconds) : QVariant());
}

std::optional<QString> SpeedEditionViewController::entryProblem() const
{
    if (!tagItem_ || !hasValueChanges())
        return std::nullopt;
    const QString text = ui_->speedValueField->text().trimmed();
    // An empty field is no problem here: editedValue handles it as no value.
    if (text.isEmpty() || typedSeconds(text))
        return std::nullopt;
    return localizedString(QStringLiteral("ValueRefusedNotSpeed"), {text, tagItem_->tagName().rawValue()});
}

void SpeedEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    resetValue();
    if (!row)
        return;
    if (const auto settings = customValue(*row)) {
        tagItem_ = row->tagItem;
        showValue(settings->value);
    }
}

void SpeedEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    resetValue();
    if (!valueSet || valueSet->tagItems().isEmpty())
        return;
    tagItem_ = valueSet->tagItems().constFirst();
    // Differing values across the set leave the field empty, as the reset left it.
    const auto& common = valueSet->commonValue();
    if (common.kind() == halvex::MultiValuedString::Kind::single)
        showValue(*common.value());
}

void SpeedEditionViewController::setVerticalLayout(bool vertical)
{
    ui_->speedLayoutStackView->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // In a row, the menus take the greater share of the width.
    ui_->speedLayoutStackView->setStretch(0, vertical ? 0 : 1);
    ui_->speedLayoutStackView->setStretch(1, vertical ? 0 : 2);
    // Beside the field the menus go two by two, so that their titles fit the sheet; below it in
    // the sidebar, one under the other.
    const QList<QPushButton*> buttons = speedPopUpButtons();
    // With four buttons, a row layout puts them at (0,0), (0,1), (1,0) and (1,1), and a vertical
    // one in rows 0 to 3 of column 0. Each button leaves its old cell first, so that it sits in
    // the grid once.
    for (int i = 0; i < buttons.size(); ++i) {
        ui_->speedMenusLayout->removeWidget(buttons.at(i));
        ui_->speedMenusLayout->addWidget(buttons.at(i), vertical ? i : i / 2, vertical ? 0 : i % 2);
    }
}

void SpeedEditionViewController::changeValue(int denominator)
{
    // This also keeps a zero away from the division below.
    if (denominator < 1)
        return;
    loading_ = true;
    // Twelve significant digits turn 1/30 into 0.0333333333333 with a point as decimal mark. The
    // 'g' format switches to an exponent only below 0.0001, so even 1/10000 is written plainly.
    ui_->speedValueField->setText(QLocale().toString(1.0 / denominator, 'g', 12));
    loading_ = false;
    // Marked by hand because the flag silences the handler, and because setText emits nothing when
    // the text is the same: choosing 1/250 over a loaded 0.004 still counts as a change.
    markValueChanged();
}

QLineEdit* SpeedEditionViewController::speedValueField() const
{
    return ui_->speedValueField;
}

// The order is relied on by setupViews for the menu groups and by setVerticalLayout for the grid
// cells.
QList<QPushButton*> SpeedEditionViewController::speedPopUpButtons() const
{
    return {ui_->speed10PopUpButton, ui_->speed100PopUpButton, ui_->speed1000PopUpButton, ui_->speed10000PopUpButton};
}

// Requires tagItem_ to be set, as both loaders do first. A value that is no number empties the
// field.
void SpeedEditionViewController::showValue(const QString& value)
{
    const auto number = numberOf(*tagItem_, value);
    loading_ = true;
    ui_->speedValueField->setText(number ? QLocale().toString(*number, 'g', 12) : QString());
    loading_ = false;
}

} // namespace corvelle
