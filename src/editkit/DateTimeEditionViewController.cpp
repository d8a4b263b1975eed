/*
 * Keeps a text picker, a calendar and a clock face showing the same moment, and turns it into the
 * text the tags will hold. User changes end in showDate(), which refills the pickers, the result
 * text and the zone line and then marks the value changed; loads take showDateQuietly() and skip
 * the mark. A load first resets the editor, then sets up the pickers for its tags, then shows its
 * value, because each step reads fields set by the one before. The pickers hold plain clock
 * readings, which become moments only through momentOf(), and updating_ mutes their signals while
 * code fills them.
 */
#include "editkit/DateTimeEditionViewController.h"

#include "editionmodel/FlatActionEdition.h"
#include "editionmodel/ValueDisplayTexts.h"
#include "engine/halvex/dates/DateEdition.h"
#include "engine/halvex/dates/DateTextZone.h"
#include "engine/ostrak/DateTimeValueConverter.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/ClockFaceView.h"
#include "widgets/controls/DateTimeTextPicker.h"

#include "ui_DateTimeEditionView.h"

#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeZone>

#include <algorithm>

namespace corvelle {

namespace {

using ostrak::TagType;

// Date, DateTime and DateTimeZ count here and in isTimeType() alike, so one such tag turns on both
// the date and the time part of the editor.
bool isDateType(TagType type)
{
    switch (type.value()) {
    case TagType::PartialDate:
    case TagType::DigitsDate:
    case TagType::Date:
    case TagType::DateTime:
    case TagType::DateTimeZ:
        return true;
    default:
        return false;
    }
}

bool isTimeType(TagType type)
{
    switch (type.value()) {
    case TagType::PartialTime:
    case TagType::DigitsTime:
    case TagType::Date:
    case TagType::DateTime:
    case TagType::DateTimeZ:
        return true;
    default:
        return false;
    }
}

// True for an empty list as well, which gives resultFormat() its first format when no tags are
// loaded.
bool allOf(const QList<ostrak::TagItem>& items, std::initializer_list<TagType::Case> types)
{
    return std::all_of(items.begin(), items.end(), [&types](const ostrak::TagItem& item) {
        return std::find(types.begin(), types.end(), item.type().value()) != types.end();
    });
}

const ostrak::DateTimeValueConverter& editedValueConverter()
{
    static const ostrak::DateTimeValueConverter converter;
    return converter;
}

// The converter may answer with something other than a date, so both the type and the validity are
// checked; either failing gives none, which showLoadedValue() treats as no date.
std::optional<QDateTime> dateOfValue(const QString& value)
{
    const QVariant date = editedValueConverter().typedValueFromStringValue(value);
    if (date.metaType().id() != QMetaType::QDateTime || !date.toDateTime().isValid())
        return std::nullopt;
    return date.toDateTime();
}

} // namespace

DateTimeEditionViewController::DateTimeEditionViewController(QWidget* parent)
    : GenericEditionViewController(parent)
    , ui_(std::make_unique<Ui::DateTimeEditionView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpEditor();
}

// Defaulted here, where ui_DateTimeEditionView.h is included, because unique_ptr needs the
// complete type to delete it.
DateTimeEditionViewController::~DateTimeEditionViewController() = default;

// Each test asks that all the tags fall within one group. A mix falls through to the last format:
// a PartialDate with a PartialTime shows the date and time together, then the time with its zone.
QString DateTimeEditionViewController::resultFormat(const QList<ostrak::TagItem>& tagItems)
{
    if (allOf(tagItems, {TagType::Date, TagType::DateTime, TagType::DateTimeZ}))
        return QStringLiteral("yyyy:MM:dd HH:mm:ss");
    if (allOf(tagItems, {TagType::PartialDate, TagType::DigitsDate}))
        return QStringLiteral("yyyy:MM:dd");
    if (allOf(tagItems, {TagType::PartialTime}))
        return QStringLiteral("HH:mm:ss");
    if (allOf(tagItems, {TagType::DigitsTime}))
        return QStringLiteral("HH:mm:ssZZZZZ");
    return QStringLiteral("yyyy:MM:dd HH:mm:ss HH:mm:ssZZZZZ");
}

void DateTimeEditionViewController::setupViews()
{
    // The text picker holds the date and time as they read on the computer's clock; its own
    // zone is UTC, which has no summer-time gaps to move a typed time.
    ui_->textDatePicker->setTimeSpec(Qt::UTC);
    ui_->zoneLabel->setWordWrap(true);
    // The pickers follow each other; every change the user makes goes through showDate().
    connect(ui_->textDatePicker, &QDateTimeEdit::dateTimeChanged, this, [this](const QDateTime& date) {
        // setPickers() changes this picker too; without the check, its own change would come back
        // here as a user edit and mark a freshly loaded value as changed.
        if (!updating_)
            showDate(momentOf(date.date(), date.time()));
    });
    connect(ui_->textDatePicker, &DateTimeTextPicker::unreadableTextChanged, this,
            &DateTimeEditionViewController::followUnreadableText);
    // QCalendarWidget emits clicked for mouse clicks and not for setSelectedDate(), so this needs
    // no updating_ check. The time is kept from the text picker.
    connect(ui_->graphicalDatePicker, &QCalendarWidget::clicked, this, [this](QDate date) {
        showDate(momentOf(date, ui_->textDatePicker->time()));
    });
    connect(ui_->clockFaceView, &ClockFaceView::timeEdited, this, [this](QTime time) {
        showDate(momentOf(ui_->textDatePicker->date(), time));
    });
    connect(ui_->setTodayButton, &QPushButton::clicked, this, &DateTimeEditionViewController::setToday);
    connect(ui_->shiftButton, &QPushButton::clicked, this, &DateTimeEditionViewController::shiftComponents);
    updateInterface();
}

void DateTimeEditionViewController::updateInterface()
{
    const QString reason = writable_ ? QString() : localizedString(QStringLiteral("EditionViewTagCannotBeEditedTitle"));
    for (QPushButton* button : {ui_->setTodayButton, ui_->shiftButton}) {
        button->setEnabled(!tagItems_.isEmpty() && writable_);
        button->setToolTip(reason);
    }
}

void DateTimeEditionViewController::resetValue()
{
    GenericEditionViewController::resetValue();
    tagItems_.clear();
    // Cleared before each load, since showLoadedValue() only ever sets it; otherwise the zone of
    // the previous value would be used to write the next one.
    zoneOffset_.reset();
    hasDate_ = true;
    hasTime_ = true;
    noDateToShow_ = false;
    writable_ = true;
    ui_->graphicalDatePicker->setVisible(false);
    ui_->clockFaceView->setVisible(false);
    ui_->textDatePicker->setEnabled(true);
    ui_->textDatePicker->setFormatForAnyDate(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    setPickers(QDateTime::currentDateTime());
    ui_->resultTextField->setPlaceholderText(QString());
    ui_->zoneLabel->setVisible(false);
    updateInterface();
}

void DateTimeEditionViewController::focus()
{
    ui_->textDatePicker->setFocus(Qt::OtherFocusReason);
}

std::optional<QString> DateTimeEditionViewController::editedValue() const
{
    if (ui_->textDatePicker->hasUnreadableText())
        return std::nullopt;
    const QDateTime shown = ui_->textDatePicker->dateTime();
    // Built from the text picker and not from the result field, which may be empty or hold a
    // display format. A moment the converter cannot write gives an empty string, while none is
    // kept for unreadable text.
    return editedValueConverter().stringValueFromTypedValue(momentOf(shown.date(), shown.time())).value_or(QString());
}

std::optional<QString> DateTimeEditionViewController::entryProblem() const
{
    const DateTimeTextPicker* picker = ui_->textDatePicker;
    if (!picker->hasUnreadableText())
        return std::nullopt;
    return localizedString(QStringLiteral("DateEntryUnreadableProblem"), {picker->shownText(), picker->exampleText()});
}

// Reacts both ways: unreadable text empties the result and counts as a change, and text that reads
// again goes through showDate() like any other edit. Signals raised while setPickers() discards a
// text are ignored, as it updates the entry problem itself.
void DateTimeEditionViewController::followUnreadableText()
{
    if (updating_)
        return;
    if (ui_->textDatePicker->hasUnreadableText()) {
        // No date is written while the text is none.
        ui_->resultTextField->clear();
        ui_->resultTextField->setPlaceholderText(QString());
        markValueChanged();
    } else {
        const QDateTime shown = ui_->textDatePicker->dateTime();
        showDate(momentOf(shown.date(), shown.time()));
    }
    updateEntryProblem();
}

void DateTimeEditionViewController::loadPresetEditionRow(const std::optional<PresetEditionRowValue>& row)
{
    resetValue();
    if (!row)
        return;
    // A row without a custom value leaves the editor as resetValue() made it: showing now, with no
    // tags, and so with both buttons off.
    const auto settings = customValue(*row);
    if (!settings)
        return;
    tagItems_ = {row->tagItem};
    configurePickers(tagItems_);
    showLoadedValue(settings->value);
}

void DateTimeEditionViewController::loadValueSet(const std::optional<halvex::TagValueTableValueSet>& valueSet)
{
    resetValue();
    if (!valueSet)
        return;
    tagItems_ = valueSet->tagItems();
    ui_->textDatePicker->setEnabled(valueSet->isWritable());
    ui_->graphicalDatePicker->setEnabled(valueSet->isWritable());
    ui_->clockFaceView->setEnabled(valueSet->isWritable());
    const auto& common = valueSet->commonValue();
    writable_ = valueSet->isWritable();
    // Must be set before configurePickers() and showLoadedValue(), which both read it to decide
    // what stays hidden.
    noDateToShow_ = !writable_ && common.kind() != halvex::MultiValuedString::Kind::single;
    configurePickers(tagItems_);
    showLoadedValue(common.kind() == halvex::MultiValuedString::Kind::single ? common.value() : std::nullopt);
    // The pickers start at now; until the user picks a date, the result says what the tags hold.
    if (common.kind() != halvex::MultiValuedString::Kind::single) {
        // showLoadedValue() has just written the current time here, so the clearing has to come
        // after it.
        ui_->resultTextField->clear();
        ui_->resultTextField->setPlaceholderText(localizedString(
            common.kind() == halvex::MultiValuedString::Kind::multiple ? QStringLiteral("EditionViewTagMuliValueTitle")
                                                                        : QStringLiteral("EditionViewTagNoValueTitle")));
    }
}

void DateTimeEditionViewController::setVerticalLayout(bool vertical)
{
    verticalLayout_ = vertical;
    ui_->shiftButton->setVisible(!vertical);
    // Visibility depends on the layout as well as the tags, so the same tags are laid out again.
    configurePickers(tagItems_);
}

void DateTimeEditionViewController::setToday()
{
    if (!tagItems_.isEmpty())
        showDate(QDateTime::currentDateTime());
}

void DateTimeEditionViewController::shiftComponents()
{
    if (!tagItems_.isEmpty())
        Q_EMIT shiftDateComponentsRequested();
}

QCalendarWidget* DateTimeEditionViewController::graphicalDatePicker() const { return ui_->graphicalDatePicker; }
DateTimeTextPicker* DateTimeEditionViewController::textDatePicker() const { return ui_->textDatePicker; }
QLineEdit* DateTimeEditionViewController::resultTextField() const { return ui_->resultTextField; }
QPushButton* DateTimeEditionViewController::setTodayButton() const { return ui_->setTodayButton; }
QPushButton* DateTimeEditionViewController::shiftButton() const { return ui_->shiftButton; }
QLabel* DateTimeEditionViewController::zoneLabel() const { return ui_->zoneLabel; }

// Chooses the pickers and the text format from the tags. A PartialTime alone gives the clock face
// and "HH:mm:ss"; a PartialDate beside it brings the calendar instead, and both parts in the text.
// With no tags only the text picker shows, in the full format.
void DateTimeEditionViewController::configurePickers(const QList<ostrak::TagItem>& tagItems)
{
    hasDate_ = std::any_of(tagItems.begin(), tagItems.end(), [](const auto& item) { return isDateType(item.type()); });
    hasTime_ = std::any_of(tagItems.begin(), tagItems.end(), [](const auto& item) { return isTimeType(item.type()); });
    // The calendar when there is a date, the clock for times alone; none in the sidebar.
    ui_->graphicalDatePicker->setVisible(hasDate_ && !verticalLayout_ && !noDateToShow_);
    ui_->clockFaceView->setVisible(!hasDate_ && hasTime_ && !verticalLayout_ && !noDateToShow_);
    QStringList format;
    if (hasDate_)
        format << QStringLiteral("yyyy-MM-dd");
    if (hasTime_)
        format << QStringLiteral("HH:mm:ss");
    ui_->textDatePicker->setFormatForAnyDate(format.isEmpty() ? QStringLiteral("yyyy-MM-dd HH:mm:ss") : format.join(QLatin1Char(' ')));
    ui_->textDatePicker->setVisible((hasDate_ || hasTime_ || tagItems.isEmpty()) && !noDateToShow_);
    updateInterface();
}

void DateTimeEditionViewController::showDate(const QDateTime& date)
{
    showDateQuietly(date);
    markValueChanged();
}

void DateTimeEditionViewController::showDateQuietly(const QDateTime& date)
{
    setPickers(date);
    // The date as the tags will hold it.
    const QDateTime shown = inEditorZone(date);
    // Taking the reading back through momentOf() gives the result field the same moment
    // editedValue() will return, in the zone it will be written in.
    const QDateTime written = momentOf(shown.date(), shown.time());
    ui_->resultTextField->setPlaceholderText(QString());
    ui_->resultTextField->setText(ostrak::DateTimeValueConverter::format(written, resultFormat(tagItems_)));
    showZone(written);
}

void DateTimeEditionViewController::showZone(const QDateTime& written)
{
    // A time alone names no day, and so no offset of the computer's zone.
    ui_->zoneLabel->setVisible(hasDate_ && hasTime_ && !noDateToShow_);
    const QString zoneName = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    // The offset is that of the written day, not of today: a zone with summer time may give 3600
    // seconds for a January date and 7200 for a July one.
    const QString offset = halvex::DateTextZone::zoneText(written.toLocalTime().offsetFromUtc());
    ui_->zoneLabel->setText(
        zoneOffset_ ? localizedString(QStringLiteral("EditionViewDateFileZoneTitle"),
                                      {zoneName, offset, halvex::DateTextZone::zoneText(*zoneOffset_)})
                    : localizedString(QStringLiteral("EditionViewDateComputerClockTitle"), {zoneName, offset}));
}

void DateTimeEditionViewController::showLoadedValue(const std::optional<QString>& value)
{
    // A load leaves the editor unchanged, and does not bother the host's handler.
    const auto date = value ? dateOfValue(*value) : std::nullopt;
    // Shown on the computer's clock. A value kept in another zone than the computer's is written
    // again in that zone; one kept in the computer's takes the offset of the day typed.
    if (value && date && date->timeSpec() != Qt::LocalTime) {
        // Has to run before showDateQuietly(), whose momentOf() calls already depend on
        // zoneOffset_.
        const auto text = halvex::DateText::parse(*value);
        if (text && halvex::DateTextZone::isZonedInstant(*text) && !halvex::DateTextZone::keepsComputerZone(*text))
            zoneOffset_ = date->offsetFromUtc();
    }
    // A missing value, or one that does not read as a date, shows the current time.
    showDateQuietly(date.value_or(QDateTime::currentDateTime()));
}

void DateTimeEditionViewController::setPickers(const QDateTime& date)
{
    const QDateTime shown = inEditorZone(date);
    updating_ = true;
    // A date picked, or loaded, takes the place of a text typed that could not be read.
    ui_->textDatePicker->discardUnreadableText();
    // The local reading is only labelled UTC. With the computer at UTC+1, 12:00 UTC is stored as
    // 13:00 "UTC", so the picker's dateTime() is not the real moment and its date and time must go
    // through momentOf().
    ui_->textDatePicker->setDateTime(QDateTime(shown.date(), shown.time(), Qt::UTC));
    ui_->graphicalDatePicker->setSelectedDate(shown.date());
    ui_->clockFaceView->setTime(shown.time());
    updating_ = false;
    // followUnreadableText() was muted above, so a problem that has just been discarded is
    // withdrawn here.
    updateEntryProblem();
}

QDateTime DateTimeEditionViewController::inEditorZone(const QDateTime& date) const
{
    return date.toLocalTime();
}

// The reading is first placed on the computer's clock, then expressed in the kept offset without
// moving the instant. With the computer at UTC+1 and zoneOffset_ at 7200, a typed 12:00 becomes
// 13:00 at +02:00. That offset stays fixed whatever day is typed, while without one the local zone
// gives the day's own.
QDateTime DateTimeEditionViewController::momentOf(QDate date, QTime time) const
{
    const QDateTime local(date, time, Qt::LocalTime);
    return zoneOffset_ ? local.toOffsetFromUtc(*zoneOffset_) : local;
}

} // namespace corvelle
