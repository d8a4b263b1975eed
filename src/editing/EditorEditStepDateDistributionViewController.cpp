/*
 * Gives every selected file its own date, computed as a start plus the file's position times a
 * step in seconds. The chosen method only decides where start and step come from: two pickers and
 * the file count, or one picker and the ticked units. Each change of method or of a date's
 * readability refreshes the problem text and calls the changes handler. The value set taken from
 * the host in configure() is what leave() later works on, and the writing itself happens in a
 * queued task.
 */
#include "editing/EditorEditStepDateDistributionViewController.h"

#include "editkit/EditorEditValuesInterfaceController.h"
#include "engine/halvex/dates/DateEdition.h"
#include "engine/halvex/dates/TagEditorDates.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tasks/ReportingEditionTask.h"
#include "platform/brisa/core/DateHelpers.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/DateTimeTextPicker.h"

#include "ui_EditorEditStepDateDistributionView.h"

#include <QHash>
#include <QLabel>
#include <QTimeZone>

#include <array>

namespace corvelle {

namespace {

// Seconds per unit: year, month, day, hour, minute, second.
constexpr std::array<double, 6> unitSeconds{8760.0 * 3600.0, 730.0 * 3600.0, 86400.0, 3600.0, 60.0, 1.0};

} // namespace

EditorEditStepDateDistributionViewController::EditorEditStepDateDistributionViewController(QWidget* parent)
    : EditionEditStepViewController(parent)
{
    ui_ = std::make_unique<Ui::EditorEditStepDateDistributionView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    // The method is stored as item data and read back through currentData(), so the order of the
    // entries may change without touching the code that reads it.
    ui_->methodPopUpButton->addItem(localizedString(QStringLiteral("EditorDateDistributionSplitMethod")), int(split));
    ui_->methodPopUpButton->addItem(localizedString(QStringLiteral("EditorDateDistributionIncrementMethod")), int(increment));
    // Connected only after the entries are in, because adding the first one to an empty combo box
    // already changes its current index.
    connect(ui_->methodPopUpButton, &QComboBox::currentIndexChanged, this,
            &EditorEditStepDateDistributionViewController::updateMethodContainers);
    for (DateTimeTextPicker* picker : {ui_->distributeStartPicker, ui_->distributeEndPicker, ui_->incrementStartPicker})
        connect(picker, &DateTimeTextPicker::unreadableTextChanged, this,
                &EditorEditStepDateDistributionViewController::showEntryProblem);
    setUpPage();
}

EditorEditStepDateDistributionViewController::~EditorEditStepDateDistributionViewController() = default;

QComboBox* EditorEditStepDateDistributionViewController::methodPopUpButton() const { return ui_->methodPopUpButton; }
QDateTimeEdit* EditorEditStepDateDistributionViewController::distributeStartPicker() const { return ui_->distributeStartPicker; }
QDateTimeEdit* EditorEditStepDateDistributionViewController::distributeEndPicker() const { return ui_->distributeEndPicker; }
QDateTimeEdit* EditorEditStepDateDistributionViewController::incrementStartPicker() const { return ui_->incrementStartPicker; }
QWidget* EditorEditStepDateDistributionViewController::splitMethodContainer() const { return ui_->splitMethodContainer; }
QWidget* EditorEditStepDateDistributionViewController::incrementMethodContainer() const { return ui_->incrementMethodContainer; }
QLabel* EditorEditStepDateDistributionViewController::entryProblemLabel() const { return ui_->entryProblemLabel; }

// The order must stay that of unitFields() and unitSeconds: setupViews() and incrementSeconds()
// pair the three by index.
QList<QCheckBox*> EditorEditStepDateDistributionViewController::unitButtons() const
{
    return {ui_->modifyDateYearButton, ui_->modifyDateMonthButton, ui_->modifyDateDayButton,
            ui_->modifyDateHourButton, ui_->modifyDateMinButton, ui_->modifyDateSecButton};
}

QList<QDoubleSpinBox*> EditorEditStepDateDistributionViewController::unitFields() const
{
    return {ui_->modifyDateYearField, ui_->modifyDateMonthField, ui_->modifyDateDayField,
            ui_->modifyDateHourField, ui_->modifyDateMinField, ui_->modifyDateSecField};
}

void EditorEditStepDateDistributionViewController::setupViews()
{
    // The dates picked are instants on the computer's clock, told in each file's zone.
    ui_->clockLabel->setText(localizedString(QStringLiteral("EditionViewDateStepClockTitle"),
                                             {QString::fromUtf8(QTimeZone::systemTimeZoneId())}));
    const QDateTime now = QDateTime::currentDateTime();
    // If yesterday cannot be computed, the first date falls back to now, so both ends of the split
    // start out as the same instant.
    const QDateTime yesterday = brisa::yesterday();
    ui_->distributeStartPicker->setDateTime(yesterday.isValid() ? yesterday : now);
    ui_->distributeEndPicker->setDateTime(now);
    ui_->incrementStartPicker->setDateTime(now);
    const QList<QCheckBox*> buttons = unitButtons();
    const QList<QDoubleSpinBox*> fields = unitFields();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        fields.at(i)->setValue(0);
        buttons.at(i)->setChecked(false);
        // Editing an amount takes its unit into the increment; unticking is the user's click.
        QCheckBox* button = buttons.at(i);
        // Connected after the zero is set, so filling in the start value cannot tick the box. Any
        // later change ticks it, also one back to 0, which then adds nothing to the increment.
        connect(fields.at(i), &QDoubleSpinBox::valueChanged, this, [this, button] {
            button->setChecked(true);
            updateMethodContainers();
        });
    }
}

// Shows the container of the chosen method only, then checks the entry again, because the method
// decides which pickers count.
void EditorEditStepDateDistributionViewController::updateMethodContainers()
{
    const int method = ui_->methodPopUpButton->currentData().toInt();
    ui_->splitMethodContainer->setHidden(method != split);
    ui_->incrementMethodContainer->setHidden(method != increment);
    showEntryProblem();
}

QList<DateTimeTextPicker*> EditorEditStepDateDistributionViewController::methodPickers() const
{
    switch (ui_->methodPopUpButton->currentData().toInt()) {
    case split:
        return {ui_->distributeStartPicker, ui_->distributeEndPicker};
    case increment:
        return {ui_->incrementStartPicker};
    default:
        return {};
    }
}

// Only the pickers of the chosen method are asked, so unreadable text in the hidden container does
// not block continuing. With two unreadable dates the first one is reported, and the second shows
// up once the first is corrected.
std::optional<QString> EditorEditStepDateDistributionViewController::entryProblem() const
{
    for (const DateTimeTextPicker* picker : methodPickers()) {
        if (picker->hasUnreadableText())
            return localizedString(QStringLiteral("DateEntryUnreadableProblem"), {picker->shownText(), picker->exampleText()});
    }
    return std::nullopt;
}

// The handler is called on each run, even if the problem is the same as before, and is skipped as
// long as none has been set.
void EditorEditStepDateDistributionViewController::showEntryProblem()
{
    const std::optional<QString> problem = entryProblem();
    ui_->entryProblemLabel->setText(problem.value_or(QString()));
    ui_->entryProblemLabel->setVisible(problem.has_value());
    if (changesHandler_)
        changesHandler_();
}

// The value set is stored before the refresh. leave() uses this stored set and does not ask the
// host again, so a changed selection needs another configure().
void EditorEditStepDateDistributionViewController::configure(EditorEditValuesInterfaceController* host)
{
    EditionEditStepViewController::configure(host);
    valueSet_ = hostValueSet();
    updateMethodContainers();
}

// Amounts whose box is not ticked are ignored, whatever their field shows. With 1 month and 2
// hours ticked the result is 2,628,000 + 7,200 = 2,635,200 seconds; with nothing ticked it is 0,
// and every file gets the start date.
double EditorEditStepDateDistributionViewController::incrementSeconds() const
{
    const QList<QCheckBox*> buttons = unitButtons();
    const QList<QDoubleSpinBox*> fields = unitFields();
    double seconds = 0;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (buttons.at(i)->isChecked())
            seconds += fields.at(i)->value() * unitSeconds.at(size_t(i));
    }
    return seconds;
}

void EditorEditStepDateDistributionViewController::leave(bool finishing)
{
    Q_UNUSED(finishing);
    // Only the finishing continue leaves this last page; going back does not call here.
    // A date typed that is no date gives no other date in its place.
    if (!valueSet_ || valueSet_->editors().isEmpty() || entryProblem())
        return;
    const int method = ui_->methodPopUpButton->currentData().toInt();
    // The step divides the span by the gaps between files, not by the files, so that the last file
    // lands on the end date. Three files from 10:00 to 11:00 give 3600 / 2 = 1800 seconds, hence
    // 10:00, 10:30 and 11:00. An end before the start gives a negative step, and the dates then
    // run backwards.
    if (method == split) {
        const QDateTime start = ui_->distributeStartPicker->dateTime();
        const QDateTime end = ui_->distributeEndPicker->dateTime();
        const int count = int(valueSet_->editors().size());
        // A single file gets the first date.
        const double step = count > 1 ? double(start.msecsTo(end)) / 1000.0 / double(count - 1) : 0.0;
        queueDistribution(*valueSet_, start, step);
    } else if (method == increment) {
        queueDistribution(*valueSet_, ui_->incrementStartPicker->dateTime(), incrementSeconds());
    }
}

void EditorEditStepDateDistributionViewController::queueDistribution(const EditorEditionCache::ValueSet& valueSet,
                                                                     QDateTime start, double step) const
{
    const halvex::TagEditorList editors(valueSet.editors());
    // Positions are looked up by editor address, because the task hands its functions an editor
    // without its index. The addresses come from the same list the task receives, so every editor
    // it passes in has an entry.
    QHash<const halvex::TagEditor*, int> indexes;
    for (qsizetype i = 0; i < editors.editors().size(); ++i)
        indexes.insert(editors.editors().at(i).get(), int(i));
    // Only the names are kept, in a list the task's functions copy, so they do not depend on the
    // value set passed by reference.
    QList<ostrak::TagName> tagNames;
    for (const ostrak::TagItem& item : valueSet.tagItems())
        tagNames.append(item.tagName());
    // Everything is captured by value, since the task may call this after the method has returned.
    // Rounding to milliseconds is applied to the whole offset, so errors do not add up: four files
    // over one second get offsets of 0, 333, 667 and 1000 ms.
    const auto dateOf = [indexes, start, step](const halvex::TagEditor& editor) {
        return start.addMSecs(qRound64(step * 1000.0 * indexes.value(&editor)));
    };
    // Each file's dates differ: ExifTool judges them all at once before the files take them.
    halvex::TaskManager::shared().add(std::make_shared<halvex::ReportingEditionTask>(
        editors,
        [dateOf, tagNames](halvex::TagEditor& editor) -> std::optional<halvex::TaskMessage> {
            // Writing and planning both go through dateOf with the same tag names, so the date
            // planned for a file is the one it is then given.
            halvex::selectInstant(editor, dateOf(editor), tagNames);
            return std::nullopt;
        },
        [dateOf, tagNames](const halvex::TagEditor& editor) {
            // Builds the values without changing the editor. A tag for which instantDate() gives
            // no text is left out of the plan.
            QList<std::pair<ostrak::TagName, QString>> planned;
            for (const ostrak::TagName& name : tagNames) {
                if (const std::optional<QString> value = halvex::instantDate(editor, dateOf(editor), name))
                    planned.append({name, *value});
            }
            return planned;
        }));
}

} // namespace corvelle
