/*
 * Reads a date out of the text of one tag with a regular expression and writes it into the chosen
 * date tags of each file. The settings object holds the source tag, the pattern and the match
 * number of each date component; every control changes it and then calls updateInterface(), which
 * fills the controls again and tries the settings on the first file. Leaving the page queues a
 * task that applies a copy of the settings to every file separately, so the preview speaks for the
 * first file only.
 */
#include "editing/EditorEditStepDateParsingViewController.h"

#include "editionmodel/ValueDisplayTexts.h"
#include "editkit/EditorEditValuesInterfaceController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ReportingEditionTask.h"
#include "engine/ostrak/ValueConverter.h"
#include "platform/brisa/core/DateHelpers.h"
#include "platform/brisa/core/StringHelpers.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_EditorEditStepDateParsingView.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>

namespace corvelle {

namespace {

// The pop-ups label their entries 1 to 10, while the settings store 0 to 9: choosing the entry
// labelled 3 stores 2.
constexpr int matchNumbers = 10;
const QString noValueText = QStringLiteral("-");

// The date in the form of each tag that can hold it; a tag whose type cannot keeps its value.
QList<std::pair<ostrak::TagName, QString>> parsedDates(const QList<ostrak::TagItem>& tagItems, const QDateTime& date)
{
    // Both functions of the task use this list, so the planned and the written values agree. It is
    // empty when no tag can hold the date.
    QList<std::pair<ostrak::TagName, QString>> dates;
    for (const ostrak::TagItem& item : tagItems) {
        if (const std::optional<QString> text = ostrak::ValueConverter(item).stringValueFromTypedValue(date))
            dates.append({item.tagName(), *text});
    }
    return dates;
}

} // namespace

EditorEditStepDateParsingViewController::EditorEditStepDateParsingViewController(QWidget* parent)
    : EditionEditStepViewController(parent)
{
    ui_ = std::make_unique<Ui::EditorEditStepDateParsingView>();
    ui_->setupUi(this);
    FormTexts::localize(this);
    for (QComboBox* popUp : matchPopUpButtons()) {
        for (int number = 0; number < matchNumbers; ++number)
            popUp->addItem(localizedString(QStringLiteral("EditorDateParsingMatchNumber"), {number + 1}), number);
        // This signal, like textEdited below, is sent for user input only, not when
        // updateInterface() sets a value from code.
        connect(popUp, &QComboBox::activated, this, &EditorEditStepDateParsingViewController::changeMatches);
    }
    connect(ui_->regexField, &QLineEdit::textEdited, this, &EditorEditStepDateParsingViewController::changeRegex);
    connect(ui_->searchTagButton, &QAbstractButton::clicked, this, &EditorEditStepDateParsingViewController::searchTag);
    setUpPage();
}

EditorEditStepDateParsingViewController::~EditorEditStepDateParsingViewController() = default;

QLineEdit* EditorEditStepDateParsingViewController::regexField() const { return ui_->regexField; }
QLabel* EditorEditStepDateParsingViewController::testingValueTextField() const { return ui_->testingValueTextField; }
QLabel* EditorEditStepDateParsingViewController::testingResultTextField() const { return ui_->testingResultTextField; }

// Year to second is a fixed order: updateInterface(), changeMatches() and layOutMatches() pair
// these pop-ups with numbers and labels by index.
QList<QComboBox*> EditorEditStepDateParsingViewController::matchPopUpButtons() const
{
    return {ui_->yearMatchPopUpButton, ui_->monthMatchPopUpButton, ui_->dayMatchPopUpButton,
            ui_->hourMatchPopUpButton, ui_->minuteMatchPopUpButton, ui_->secondMatchPopUpButton};
}

// The value set must be in place before the refresh, which takes its sample file from it. leave()
// later queues the editors of this same set.
void EditorEditStepDateParsingViewController::configure(EditorEditValuesInterfaceController* host)
{
    EditionEditStepViewController::configure(host);
    valueSet_ = hostValueSet();
    updateInterface();
}

void EditorEditStepDateParsingViewController::updateInterface()
{
    // While this flag is set, changeRegex() and changeMatches() return at once, so filling the
    // controls cannot write half-updated values back into the settings.
    isUpdating_ = true;
    ui_->tagNameField->setText(parsingSettings_.tagName.rawValue());
    // Setting the text moves the cursor to the end of the field. Leaving equal text alone lets the
    // user type in the middle of the pattern, as each keystroke comes back through here.
    if (ui_->regexField->text() != parsingSettings_.regexPattern)
        ui_->regexField->setText(parsingSettings_.regexPattern);
    const QList<int> numbers{parsingSettings_.yearMatchNumber, parsingSettings_.monthMatchNumber,
                             parsingSettings_.dayMatchNumber, parsingSettings_.hourMatchNumber,
                             parsingSettings_.minuteMatchNumber, parsingSettings_.secondMatchNumber};
    const QList<QComboBox*> popUps = matchPopUpButtons();
    // A stored number that has no entry gives index -1, which leaves the pop-up without a
    // selection; changeMatches() would then read it as 0.
    for (qsizetype i = 0; i < popUps.size(); ++i)
        popUps.at(i)->setCurrentIndex(popUps.at(i)->findData(numbers.at(i)));
    isUpdating_ = false;
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    const bool vertical = host && host->prefersVerticalLayout();
    layOutMatches(vertical);

    // Without files there is nothing to try the pattern on, and the testing texts stay as they
    // are.
    if (!valueSet_ || valueSet_->editors().isEmpty())
        return;
    const std::shared_ptr<halvex::TagEditor>& first = valueSet_->editors().first();
    const std::optional<QString> text = first->currentValue(parsingSettings_.tagName);
    // A missing value and a blank one look the same here: both show the dash.
    ui_->testingValueTextField->setText(text ? brisa::nonBlank(*text).value_or(noValueText) : noValueText);
    const std::optional<QDateTime> date = parsingSettings_.date(*first);
    // On the computer's clock, its zone named, as the rows of the tags it goes into show it.
    std::optional<QString> shown;
    // The first target tag stands for all of them in the preview, although each tag gets its own
    // text form when the date is written.
    if (date && !valueSet_->tagItems().isEmpty())
        shown = dateDisplayText(valueSet_->tagItems().constFirst(), *date);
    // Used when there is no target tag or it yields no display text, so that a date that was found
    // is still shown. The dash below therefore means that the settings gave no date for this file.
    if (date && !shown)
        shown = QLocale().toString(date->toLocalTime(), QLocale::ShortFormat) + QLatin1Char(' ') + date->toLocalTime().timeZoneAbbreviation();
    ui_->testingResultTextField->setText(shown.value_or(noValueText));
    auto* layout = qobject_cast<QBoxLayout*>(ui_->testingStackView->layout());
    layout->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
}

// Moves the six label and pop-up pairs between two grids, and returns early when the layout
// already fits, as every refresh calls it.
void EditorEditStepDateParsingViewController::layOutMatches(bool vertical)
{
    // Three components a row in the sheet; one a row in the narrow sidebar, so that no pop-up
    // or label is cut.
    if (matchesVertical_ == vertical)
        return;
    matchesVertical_ = vertical;
    const QList<QLabel*> labels{ui_->yearMatchLabel, ui_->monthMatchLabel, ui_->dayMatchLabel,
                                ui_->hourMatchLabel, ui_->minuteMatchLabel, ui_->secondMatchLabel};
    const QList<QComboBox*> popUps = matchPopUpButtons();
    QGridLayout* grid = ui_->matchesLayout;
    for (int i = 0; i < labels.size(); ++i) {
        grid->removeWidget(labels.at(i));
        grid->removeWidget(popUps.at(i));
        // Each component takes two neighbouring columns, label then pop-up. The minute, index 4,
        // sits in row 1, columns 2 and 3 of the wide layout, and in row 4, columns 0 and 1 of the
        // narrow one.
        const int row = vertical ? i : i / 3;
        const int column = vertical ? 0 : 2 * (i % 3);
        grid->addWidget(labels.at(i), row, column);
        grid->addWidget(popUps.at(i), row, column + 1);
    }
    // The pop-ups take the room left by their labels.
    for (int column = 0; column < 6; ++column)
        grid->setColumnStretch(column, column % 2 == 1 && (!vertical || column == 1) ? 1 : 0);
}

void EditorEditStepDateParsingViewController::setSourceTagName(const ostrak::TagName& tagName)
{
    parsingSettings_.tagName = tagName;
    updateInterface();
}

void EditorEditStepDateParsingViewController::changeRegex()
{
    if (isUpdating_)
        return;
    parsingSettings_.regexPattern = ui_->regexField->text();
    updateInterface();
}

void EditorEditStepDateParsingViewController::changeMatches()
{
    if (isUpdating_)
        return;
    // All six numbers are read again, whichever pop-up was changed, so the settings match what the
    // page shows.
    const QList<QComboBox*> popUps = matchPopUpButtons();
    const auto number = [&popUps](int i) { return popUps.at(i)->currentData().toInt(); };
    parsingSettings_.yearMatchNumber = number(0);
    parsingSettings_.monthMatchNumber = number(1);
    parsingSettings_.dayMatchNumber = number(2);
    parsingSettings_.hourMatchNumber = number(3);
    parsingSettings_.minuteMatchNumber = number(4);
    parsingSettings_.secondMatchNumber = number(5);
    updateInterface();
}

void EditorEditStepDateParsingViewController::searchTag()
{
    auto* picker = new TagNamePickerWindowController;
    picker->setInstructions(localizedString(QStringLiteral("SelectDateParsingTagNamePickerTitle")));
    // The sheet's callback may run after this page is gone; the guarded pointer is then null and
    // the choice is dropped. Any return code other than 1, or no selected tag, keeps the former
    // source tag.
    QPointer<EditorEditStepDateParsingViewController> weakSelf(this);
    brisa::SheetPresenter::presentSheet(this, picker, [weakSelf, picker](int returnCode) {
        if (weakSelf && returnCode == 1 && picker->selectedTagItem())
            weakSelf->setSourceTagName(picker->selectedTagItem()->tagName());
    });
}

void EditorEditStepDateParsingViewController::leave(bool finishing)
{
    Q_UNUSED(finishing);
    if (!valueSet_ || valueSet_->editors().isEmpty())
        return;
    // An expression that cannot match leaves every file as it is: nothing to queue.
    if (!QRegularExpression(parsingSettings_.regexPattern).isValid())
        return;
    // The task's functions capture these copies, so later changes on the page, or its removal, do
    // not affect an edition already queued.
    const DateParsingSettings settings = parsingSettings_;
    const QList<ostrak::TagItem> tagItems = valueSet_->tagItems();
    // A file whose text gives no date (no match, or no real date such as 31 February) keeps its
    // dates, and the task says so.
    halvex::TaskManager::shared().add(std::make_shared<halvex::ReportingEditionTask>(
        halvex::TagEditorList(valueSet_->editors()),
        [settings, tagItems](halvex::TagEditor& editor) -> std::optional<halvex::TaskMessage> {
            // Each file is parsed from its own text, so files can get different dates, and one
            // without a date does not stop the others from being edited.
            const std::optional<QDateTime> date = settings.date(editor);
            if (!date) {
                return halvex::TaskMessage::warning(editor.source().url().toLocalFile(),
                                                    QStringLiteral("DateParsingNoDateWarning"),
                                                    {editor.fileName(), settings.tagName.rawValue()});
            }
            // Only tags with a text form for the date are set; the file's other chosen tags keep
            // their values without a message.
            for (const auto& [name, text] : parsedDates(tagItems, *date))
                editor.setValue(text, name);
            return std::nullopt;
        },
        [settings, tagItems](const halvex::TagEditor& editor) {
            // A file without a date returns an empty plan, in step with the function above, which
            // sets nothing for it.
            const std::optional<QDateTime> date = settings.date(editor);
            return date ? parsedDates(tagItems, *date) : QList<std::pair<ostrak::TagName, QString>>();
        }));
}

} // namespace corvelle
