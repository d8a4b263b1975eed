/*
 * Edits a date action of one of three kinds: pick a date, update some of its components, or shift
 * them. Each kind has its own stored edition, and the checked segment decides which is shown,
 * changed and returned. A load turns the value into an edition, stores it, checks its segment and
 * fills the widgets; a change by the user goes back into the edition through
 * storeDisplayedEdition(). While widgets are being filled, isReloading_ keeps their signals from
 * storing anything. The tag items must be set before an edition is loaded, because they decide
 * which components apply.
 */
#include "editkit/DateTimeActionViewController.h"

#include "editkit/DateTimeEditionViewController.h"
#include "engine/ostrak/ValueConverter.h"
#include "widgets/controls/DateComponentField.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_DateTimeActionView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeZone>

#include <algorithm>

namespace corvelle {

namespace {

using ostrak::TagType;

// Date, DateTime and DateTimeZ pass both this test and the next, so a tag of such a type has date
// and time components alike.
bool isDateType(TagType type)
{
    return type == TagType::PartialDate || type == TagType::DigitsDate || type == TagType::Date
        || type == TagType::DateTime || type == TagType::DateTimeZ;
}

bool isTimeType(TagType type)
{
    return type == TagType::PartialTime || type == TagType::DigitsTime || type == TagType::Date
        || type == TagType::DateTime || type == TagType::DateTimeZ;
}

// The furthest a field goes in either direction: all six when shifting, the year alone when
// updating.
constexpr int shiftBound = 1000000;

} // namespace

DateTimeActionViewController::DateTimeActionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::DateTimeActionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

DateTimeActionViewController::~DateTimeActionViewController() = default;

// The same display as the date and time editor's.

bool DateTimeActionViewController::hasDateComponents() const
{
    // Before any tag is loaded, date and time are both offered. anyTagItem() alone would say no to
    // both.
    return tagItems_.isEmpty() || anyTagItem(&isDateType);
}

bool DateTimeActionViewController::hasTimeComponents() const
{
    return tagItems_.isEmpty() || anyTagItem(&isTimeType);
}

void DateTimeActionViewController::setupViews()
{
    // Picked, updated and shifted on the computer's clock, as every date of the window reads.
    ui_->clockLabel->setText(localizedString(QStringLiteral("EditionViewDateStepClockTitle"),
                                             {QString::fromUtf8(QTimeZone::systemTimeZoneId())}));
    // The ids of the group are the segment numbers. idClicked comes from clicks and not from
    // setChecked(), so selectSegment() doesn't start editionTypeDidChange().
    auto* segments = new QButtonGroup(this);
    segments->addButton(ui_->selectSegmentButton, selectDate);
    segments->addButton(ui_->updateSegmentButton, updateDate);
    segments->addButton(ui_->shiftSegmentButton, shiftDate);
    connect(segments, &QButtonGroup::idClicked, this, [this] {
        if (!isReloading_)
            editionTypeDidChange();
    });
    connect(ui_->selectDatePicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (isReloading_)
            return;
        // Stored first, because updateInterface() sets the picker from the stored edition and
        // would otherwise put the old date back.
        storeDisplayedEdition();
        updateInterface();
    });
    connect(ui_->selectDatePicker, &DateTimeTextPicker::unreadableTextChanged, this, [this] { updateEntryProblem(); });
    connect(ui_->selectDateNowButton, &QPushButton::clicked, this, [this] {
        // Goes through the picker, so a changed date is stored by the handler above like any
        // other.
        ui_->selectDatePicker->setDateTime(QDateTime::currentDateTime());
    });
    const QList<QCheckBox*> buttons = componentButtons();
    const QList<QSpinBox*> fields = componentFields();
    // Buttons and fields are paired by index, in the order day, month, year, hour, minute, second.
    // The other loops rely on the same order, where an index below 3 means a date component.
    for (qsizetype index = 0; index < fields.size(); ++index) {
        QCheckBox* button = buttons.at(index);
        connect(fields.at(index), &QSpinBox::valueChanged, this, [this, button] {
            if (isReloading_)
                return;
            // Changing a number also ticks its box, since an unticked component is left out of the
            // edition. The store that follows is needed for a box that was already ticked, which
            // sends no toggled signal.
            button->setChecked(true);
            storeDisplayedEdition();
        });
        // A number typed counts even when it is the one shown (a minute set to the 0 on show).
        if (auto* text = fields.at(index)->findChild<QLineEdit*>()) {
            // textEdited reports the user's typing and not a text set by code. Ticking the box
            // sends toggled, and the handler below stores the edition.
            connect(text, &QLineEdit::textEdited, this, [this, button] {
                if (!isReloading_ && !button->isChecked())
                    button->setChecked(true);
            });
        }
        connect(button, &QCheckBox::toggled, this, [this] {
            if (!isReloading_)
                storeDisplayedEdition();
            // Runs during a reload too: whether a field's unreadable text counts as a problem
            // depends on its box.
            updateEntryProblem();
        });
        if (auto* field = qobject_cast<DateComponentField*>(fields.at(index)))
            connect(field, &DateComponentField::unreadableTextChanged, this, [this] { updateEntryProblem(); });
    }
    selectSegment(selectDate);
    updateInterface();
}

void DateTimeActionViewController::updateInterface()
{
    // Setting the picker below would otherwise call its handler, which stores and comes back here.
    isReloading_ = true;
    QStringList format;
    if (hasDateComponents())
        format << QStringLiteral("yyyy-MM-dd");
    if (hasTimeComponents())
        format << QStringLiteral("HH:mm:ss");
    // A text typed that is no date stays as typed while the user switches between the kinds.
    if (!ui_->selectDatePicker->hasUnreadableText()) {
        // Tags with dates and times give "yyyy-MM-dd HH:mm:ss", tags with dates alone just the
        // first half.
        ui_->selectDatePicker->setFormatForAnyDate(format.join(QLatin1Char(' ')));
        const auto values = defaultSelectEdition_.values();
        const auto date = values ? values->date() : std::nullopt;
        // An edition without a date shows the present moment, but this isn't stored, as the
        // picker's handler returns early during a reload.
        ui_->selectDatePicker->setDateTime(date.value_or(QDateTime::currentDateTime()));
    }
    const QList<QCheckBox*> buttons = componentButtons();
    const QList<QSpinBox*> fields = componentFields();
    for (qsizetype index = 0; index < fields.size(); ++index) {
        const bool enabled = index < 3 ? hasDateComponents() : hasTimeComponents();
        buttons.at(index)->setEnabled(enabled);
        fields.at(index)->setEnabled(enabled);
    }
    const int segment = selectedSegment();
    ui_->selectDateContainerView->setVisible(segment == selectDate);
    // Updating and shifting share one set of fields, so the same container serves both.
    ui_->modifyDateContainerView->setVisible(segment == updateDate || segment == shiftDate);
    isReloading_ = false;
}

void DateTimeActionViewController::focus()
{
    ui_->selectDatePicker->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> DateTimeActionViewController::editedValue() const
{
    // While a typed text can't be read, the stored edition doesn't match what the user sees, so no
    // value is given.
    if (entryProblem())
        return std::nullopt;
    const auto edition = selectedEdition();
    // The description is the form editionFromValue() tries to read first when a value is loaded.
    return edition ? std::optional<QString>(edition->description()) : std::nullopt;
}

std::optional<QString> DateTimeActionViewController::entryProblem() const
{
    const int segment = selectedSegment();
    if (segment == selectDate) {
        const DateTimeTextPicker* picker = ui_->selectDatePicker;
        if (!picker->hasUnreadableText())
            return std::nullopt;
        return localizedString(QStringLiteral("DateEntryUnreadableProblem"), {picker->shownText(), picker->exampleText()});
    }
    // With no segment checked there is nothing to complain about.
    if (segment != updateDate && segment != shiftDate)
        return std::nullopt;
    const QList<QCheckBox*> buttons = componentButtons();
    const QList<QSpinBox*> fields = componentFields();
    for (qsizetype index = 0; index < fields.size(); ++index) {
        const auto* field = qobject_cast<const DateComponentField*>(fields.at(index));
        // Unreadable text in a field counts when its box is ticked and enabled; an unticked
        // component isn't part of the edition anyway. The first such field is the one reported.
        if (!field || !field->hasUnreadableText() || !buttons.at(index)->isChecked() || !buttons.at(index)->isEnabled())
            continue;
        return localizedString(QStringLiteral("DateComponentUnreadableProblem"),
                               {field->shownText(), buttons.at(index)->text().toLower(), QString::number(field->minimum()),
                                QString::number(field->maximum())});
    }
    return std::nullopt;
}

void DateTimeActionViewController::endTyping()
{
    ui_->selectDatePicker->endTyping();
}

void DateTimeActionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    setHasValueChanges(false);
    ui_->selectDatePicker->discardUnreadableText();
    if (!row)
        return;
    if (const auto settings = customValue(*row)) {
        // Set before the edition is made: both editionFromValue() and loadModifyDateValues() ask
        // the tags which components they have. A row without a custom value leaves the editor's
        // edition as it was.
        tagItems_ = {row->tagItem};
        loadEdition(editionFromValue(settings->value));
        updateInterface();
    }
}

void DateTimeActionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    setHasValueChanges(false);
    ui_->selectDatePicker->discardUnreadableText();
    if (!valueSet)
        return;
    tagItems_ = valueSet->tagItems();
    const auto& common = valueSet->commonValue();
    if (common.kind() == halvex::MultiValuedString::Kind::single) {
        loadEdition(editionFromValue(*common.value()));
    } else {
        // Without a single common value there is no edition to show, so the editor starts at
        // picking a date, set to the present moment.
        defaultSelectEdition_ = halvex::DateEdition::select(halvex::DateValues(std::optional<QDateTime>(QDateTime::currentDateTime())));
        selectSegment(selectDate);
    }
    updateInterface();
}

void DateTimeActionViewController::setVerticalLayout(bool vertical)
{
    ui_->componentsStackView->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    ui_->componentsStackView->setSpacing(vertical ? 8 : 2);
    // The narrow sidebar has no room for the three segments, or the date and its button, side
    // by side: each goes below the one before, shown whole.
    ui_->editionSegControl->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    ui_->selectLayout->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

std::optional<halvex::DateEdition> DateTimeActionViewController::selectedEdition() const
{
    // Each kind keeps its own edition, so switching segments and back brings the earlier entries
    // up again.
    switch (selectedSegment()) {
    case selectDate:
        return defaultSelectEdition_;
    case updateDate:
        return defaultUpdateEdition_;
    case shiftDate:
        return defaultShiftEdition_;
    default:
        return std::nullopt;
    }
}

void DateTimeActionViewController::selectEmptyShiftEdition()
{
    defaultShiftEdition_ = halvex::DateEdition::shift({});
    // The segment comes first, because loadModifyDateValues() takes the field ranges from the
    // checked one.
    selectSegment(shiftDate);
    loadModifyDateValues({});
    updateInterface();
}

void DateTimeActionViewController::loadModifyDateValues(const halvex::DateValues& values)
{
    // The earlier state is put back at the end, so a call made during a reload doesn't switch the
    // signals on too early.
    const bool wasReloading = isReloading_;
    isReloading_ = true;
    const bool dateTags = anyTagItem(&isDateType);
    const bool timeTags = anyTagItem(&isTimeType);
    const bool shifting = selectedSegment() == shiftDate;
    const QList<std::optional<int>> components{values.day(), values.month(), values.year(),
                                               values.hour(), values.minute(), values.second()};
    // Limits for updating, in the order of the fields. Shifting uses the wide bound for each of
    // them, so a month field that takes 1 to 12 in an update can hold -3 in a shift.
    const QList<std::pair<int, int>> ranges{{1, 31}, {1, 12}, {-shiftBound, shiftBound}, {0, 23}, {0, 59}, {0, 59}};
    const QList<QCheckBox*> buttons = componentButtons();
    const QList<QSpinBox*> fields = componentFields();
    for (qsizetype index = 0; index < fields.size(); ++index) {
        const auto [minimum, maximum] = shifting ? std::pair(-shiftBound, shiftBound) : ranges.at(index);
        // The range goes before the value, because a spin box forces a value into its current
        // range: -20 set on a field still at 1 to 31 would become 1.
        fields.at(index)->setRange(minimum, maximum);
        // An absent component shows 0, or 1 for the day and month of an update, whose ranges start
        // there. The box, not the number, tells that it is absent.
        fields.at(index)->setValue(components.at(index).value_or(0));
        if (auto* field = qobject_cast<DateComponentField*>(fields.at(index)))
            field->discardUnreadableText();
        // Ticked when the edition has the component and some tag can hold it, so hours in an
        // edition stay unticked for tags with dates alone.
        buttons.at(index)->setChecked((index < 3 ? dateTags : timeTags) && components.at(index).has_value());
    }
    isReloading_ = wasReloading;
}

halvex::DateValues DateTimeActionViewController::modifyDateValues() const
{
    const QList<QCheckBox*> buttons = componentButtons();
    const QList<QSpinBox*> fields = componentFields();
    const auto component = [&](int index) {
        // An unticked box gives no value, which is different from 0: a ticked minute at 0 sets the
        // minute to 0, an unticked one isn't part of the edition.
        return buttons.at(index)->isChecked() ? std::optional<int>(fields.at(index)->value()) : std::nullopt;
    };
    return halvex::DateValues(component(0), component(1), component(2), component(3), component(4), component(5));
}

halvex::DateEdition DateTimeActionViewController::editionFromValue(const QString& value) const
{
    // The value may be the text of an edition, with its kind, or a plain date; the edition is
    // tried first. A plain date becomes a pick of that date.
    if (const auto edition = halvex::DateEdition::fromDescription(value))
        return *edition;
    const bool dateTags = anyTagItem(&isDateType);
    const bool timeTags = anyTagItem(&isTimeType);
    // Equal flags mean that the tags hold both parts or that none are known, and either way the
    // value is read as a date and time.
    const TagType type = dateTags == timeTags ? TagType::dateAndTimeType()
        : dateTags                            ? TagType::dateOnlyType()
                                              : TagType::timeOnlyType();
    const QVariant date = type.converter().typedValueFromStringValue(value);
    // A value that can't be read as a date falls back to the present moment, so the picker has
    // something valid to show.
    QDateTime moment = date.metaType().id() == QMetaType::QDateTime && date.toDateTime().isValid()
        ? date.toDateTime()
        : QDateTime::currentDateTime();
    // A date and time is picked on the computer's clock; a day or a time alone as it is kept.
    if (dateTags && timeTags)
        moment = moment.toLocalTime();
    return halvex::DateEdition::select(halvex::DateValues(std::optional<QDateTime>(moment)));
}

int DateTimeActionViewController::selectedSegment() const
{
    if (ui_->selectSegmentButton->isChecked())
        return selectDate;
    if (ui_->updateSegmentButton->isChecked())
        return updateDate;
    if (ui_->shiftSegmentButton->isChecked())
        return shiftDate;
    return -1;
}

void DateTimeActionViewController::selectSegment(int segment)
{
    // In the exclusive group the checked button can't be unchecked directly; checking the wanted
    // one is what unchecks it.
    ui_->selectSegmentButton->setChecked(segment == selectDate);
    ui_->updateSegmentButton->setChecked(segment == updateDate);
    ui_->shiftSegmentButton->setChecked(segment == shiftDate);
}

QList<QCheckBox*> DateTimeActionViewController::componentButtons() const
{
    return {ui_->modifyDateDayButton, ui_->modifyDateMonthButton, ui_->modifyDateYearButton,
            ui_->modifyDateHourButton, ui_->modifyDateMinButton, ui_->modifyDateSecButton};
}

QList<QSpinBox*> DateTimeActionViewController::componentFields() const
{
    return {ui_->modifyDateDayField, ui_->modifyDateMonthField, ui_->modifyDateYearField,
            ui_->modifyDateHourField, ui_->modifyDateMinField, ui_->modifyDateSecField};
}

void DateTimeActionViewController::loadEdition(const halvex::DateEdition& edition)
{
    switch (edition.kind()) {
    case halvex::DateEdition::Kind::select:
        defaultSelectEdition_ = edition;
        selectSegment(selectDate);
        break;
    case halvex::DateEdition::Kind::update:
        defaultUpdateEdition_ = edition;
        selectSegment(updateDate);
        // Follows selectSegment(), whose choice sets the ranges. Update and shift editions are
        // expected to have values, since these are read without a test.
        loadModifyDateValues(*edition.values());
        break;
    case halvex::DateEdition::Kind::shift:
        defaultShiftEdition_ = edition;
        selectSegment(shiftDate);
        loadModifyDateValues(*edition.values());
        break;
    case halvex::DateEdition::Kind::restore:
    case halvex::DateEdition::Kind::remove:
        // These two kinds have no segment here, so the editor keeps what it shows.
        break;
    }
}

void DateTimeActionViewController::storeDisplayedEdition()
{
    // Just the edition of the checked segment changes; the other two keep their values.
    switch (selectedSegment()) {
    case selectDate:
        defaultSelectEdition_ = defaultSelectEdition_.withValues(
            halvex::DateValues(std::optional<QDateTime>(ui_->selectDatePicker->dateTime())));
        break;
    case updateDate:
        defaultUpdateEdition_ = defaultUpdateEdition_.withValues(modifyDateValues());
        break;
    case shiftDate:
        defaultShiftEdition_ = defaultShiftEdition_.withValues(modifyDateValues());
        break;
    default:
        break;
    }
}

void DateTimeActionViewController::reloadModifyDateFields()
{
    const auto edition = selectedEdition();
    const auto values = edition ? edition->values() : std::nullopt;
    // The fields still hold the numbers and ranges of the previous segment, so they are filled
    // again from the newly chosen edition, or emptied if it has no values.
    loadModifyDateValues(values.value_or(halvex::DateValues()));
}

void DateTimeActionViewController::editionTypeDidChange()
{
    // The fields are filled before the problem is judged, because filling them discards unreadable
    // text. The handler runs last and finds the editor in its new state.
    reloadModifyDateFields();
    updateInterface();
    updateEntryProblem();
    if (editionTypeChangeHandler_)
        editionTypeChangeHandler_();
}

bool DateTimeActionViewController::anyTagItem(bool (*test)(ostrak::TagType)) const
{
    // False when there are no tags, which is why hasDateComponents() and hasTimeComponents() test
    // for that case themselves.
    return std::any_of(tagItems_.begin(), tagItems_.end(), [test](const ostrak::TagItem& item) { return test(item.type()); });
}

} // namespace corvelle
