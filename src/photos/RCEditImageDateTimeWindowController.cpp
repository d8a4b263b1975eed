/*
 * Edits the date and time of a profile through a picker and a switch that tells whether the date
 * applies. loadValue() fills both from the profile and saveValue() writes them back. Changes of
 * the picker turn the switch on, except while loading_ is set, when they come from loadValue() and
 * not from the user. Text the picker can't read is reported by entryProblem() and shown in a
 * label.
 */
#include "photos/RCEditImageDateTimeWindowController.h"

#include "widgets/TextLocalizer.h"
#include "widgets/controls/DateTimeTextPicker.h"

#include "ui_RCEditImageDateTimeWindow.h"

#include <QCheckBox>
#include <QLabel>

namespace corvelle {

RCEditImageDateTimeWindowController::RCEditImageDateTimeWindowController(QWidget* parent)
    : RCEditPropertyWindowController(parent), ui_(std::make_unique<Ui::RCEditImageDateTimeWindow>())
{
    auto* content = new QWidget(this);
    ui_->setupUi(content);
    // Comes after setupUi(), as the overrides below use the widgets. Virtual calls made from here
    // reach this class, which they would not from the base constructor.
    windowDidLoad(content);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares it.
RCEditImageDateTimeWindowController::~RCEditImageDateTimeWindowController() = default;

void RCEditImageDateTimeWindowController::setupViews()
{
    // Typing goes to the value, not to the switch before it.
    ui_->customDatePicker->setFocus();
    setWindowTitle(localizedString(QStringLiteral("RemoteProfileFileDateTime")));
    // Set before the connection below exists, so showing the current time doesn't turn the switch
    // on.
    ui_->customDatePicker->setDateTime(QDateTime::currentDateTime());
    connect(ui_->customDatePicker, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (!loading_)
            ui_->useCustomDataSwitch->setChecked(true);
    });
    ui_->entryProblemLabel->hide();
    connect(ui_->customDatePicker, &DateTimeTextPicker::unreadableTextChanged, this, [this] {
        if (!loading_)
            ui_->useCustomDataSwitch->setChecked(true);
        // Runs during loading too, so that the label follows the picker whoever changed it; only
        // the switch is left alone then.
        const std::optional<QString> problem = entryProblem();
        ui_->entryProblemLabel->setText(problem.value_or(QString()));
        ui_->entryProblemLabel->setVisible(problem.has_value());
        updateInterface();
    });
}

std::optional<QString> RCEditImageDateTimeWindowController::entryProblem() const
{
    const DateTimeTextPicker* picker = ui_->customDatePicker;
    if (!picker->hasUnreadableText())
        return std::nullopt;
    return localizedString(QStringLiteral("DateEntryUnreadableProblem"), {picker->shownText(), picker->exampleText()});
}

DateTimeTextPicker* RCEditImageDateTimeWindowController::datePicker() const { return ui_->customDatePicker; }

QCheckBox* RCEditImageDateTimeWindowController::customDateSwitch() const { return ui_->useCustomDataSwitch; }

QLabel* RCEditImageDateTimeWindowController::entryProblemLabel() const { return ui_->entryProblemLabel; }

void RCEditImageDateTimeWindowController::loadValue()
{
    // Empty in three cases: no profile, no edition, or an edition without a date. All three load
    // as switch off.
    const std::optional<QDateTime> date =
        profile() && profile()->dateTimeEdition() ? profile()->dateTimeEdition()->date() : std::nullopt;
    // Without the flag, setDateTime() would signal a change and turn on the switch just set to
    // off.
    loading_ = true;
    ui_->customDatePicker->discardUnreadableText();
    ui_->useCustomDataSwitch->setChecked(date.has_value());
    // The same moment in local time: 12:00 UTC shows as 14:00 at two hours east. With no date, the
    // current time stands ready for editing.
    ui_->customDatePicker->setDateTime(date ? date->toLocalTime() : QDateTime::currentDateTime());
    loading_ = false;
}

void RCEditImageDateTimeWindowController::saveValue()
{
    if (!profile())
        return;
    // The switch decides, not the picker, which shows a date even when none applies.
    if (ui_->useCustomDataSwitch->isChecked())
        profile()->setDateTimeEdition(halvex::PhotosRemoteDateTimeValue(ui_->customDatePicker->dateTime()));
    else
        profile()->setDateTimeEdition(halvex::PhotosRemoteDateTimeValue());
}

} // namespace corvelle
