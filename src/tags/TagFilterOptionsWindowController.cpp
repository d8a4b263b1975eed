/*
 * Edits a tag value filter in a dialog. setTagFilter() stores a filter and fills the controls from
 * it; typing changes the controls alone, and validateSheet() reads them back into tagFilter_ when
 * the dialog is accepted. Edits to a pattern or its match mode run updateProblem(), which judges
 * the controls as they stand and decides whether Apply is offered, on the button and in the touch
 * bar. The match pop-ups are read by index, so the order of their entries matters.
 */
#include "tags/TagFilterOptionsWindowController.h"

#include "platform/brisa/core/StringHelpers.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/SegmentedButtons.h"

#include "ui_TagFilterOptionsWindow.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>

namespace corvelle {

namespace {

using Filter = halvex::TagValueTableFilter;
using StringConstraint = Filter::StringConstraint;

// No constraint shows as an empty field with the first entry chosen, which readConstraint() reads
// back as none. Plain text is entry 0 and a regular expression entry 1.
void showConstraint(const StringConstraint& constraint, QLineEdit* field, QComboBox* popUp)
{
    field->setText(constraint.kind() == StringConstraint::Kind::none ? QString() : constraint.text());
    popUp->setCurrentIndex(constraint.kind() == StringConstraint::Kind::regularExpression ? 1 : 0);
}

StringConstraint readConstraint(const QLineEdit* field, const QComboBox* popUp)
{
    // A blank field means no constraint whatever the pop-up says, so choosing the regular
    // expression entry alone raises no problem.
    const std::optional<QString> text = brisa::nonBlank(field->text());
    if (!text)
        return StringConstraint::none();
    switch (popUp->currentIndex()) {
    case 0: return StringConstraint::plainText(*text);
    case 1: return StringConstraint::regularExpression(*text);
    // Reached when the pop-up has no current entry, where the index is -1.
    default: return StringConstraint::none();
    }
}

} // namespace

TagFilterOptionsWindowController::TagFilterOptionsWindowController(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::TagFilterOptionsWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    // The entries are added in the order that showConstraint() and readConstraint() count on:
    // plain text at 0, regular expression at 1.
    for (QComboBox* popUp : {ui_->tagNameMatchPopUp, ui_->tagValueMatchPopUp}) {
        popUp->clear();
        popUp->addItem(localizedString(QStringLiteral("EditionFileFilterSearchValueTitle")));
        popUp->addItem(localizedString(QStringLiteral("EditionFileFilterUseRegexTitle")));
    }
    valueEdition_ = SegmentedButtons::make(ui_->valueEditionSegmentControl,
                                 {QStringLiteral("EditionTagFilterIgnoreValueEditionTitle"),
                                  QStringLiteral("EditionTagFilterEditedValueEditionTitle"),
                                  QStringLiteral("EditionTagFilterUneditedValueEditionTitle")});
    valueState_ = SegmentedButtons::make(ui_->valueStateSegmentControl,
                               {QStringLiteral("EditionTagFilterIgnoreValueStateTitle"),
                                QStringLiteral("EditionTagFilterWithValueStateTitle"),
                                QStringLiteral("EditionTagFilterWithoutValueStateTitle")});
    // A pattern that is no regular expression would hide every row: Apply waits until it is one.
    for (QLineEdit* field : {ui_->tagNameTextField, ui_->tagValueTextField})
        connect(field, &QLineEdit::textChanged, this, &TagFilterOptionsWindowController::updateProblem);
    // The mode matters as much as the text: "(" is fine as plain text but a problem as a regular
    // expression. Connecting after the entries were added keeps the filling above from running the
    // check.
    for (QComboBox* popUp : {ui_->tagNameMatchPopUp, ui_->tagValueMatchPopUp})
        connect(popUp, &QComboBox::currentIndexChanged, this, &TagFilterOptionsWindowController::updateProblem);
    connect(ui_->resetButton, &QAbstractButton::clicked, this, &TagFilterOptionsWindowController::resetFilter);
    connect(ui_->cancelButton, &QAbstractButton::clicked, this, &TagFilterOptionsWindowController::cancelSheet);
    connect(ui_->applyButton, &QAbstractButton::clicked, this, &TagFilterOptionsWindowController::validateSheet);

    // The last function gives the touch bar the same rule as the Apply button; updateProblem()
    // reloads the items so that it is asked again.
    dynamicTouchBar_.addItemSet({}).addSheetButtons(
        this, localizedString(QStringLiteral("EditorPanelCancelTouchButton")), [this] { cancelSheet(); },
        localizedString(QStringLiteral("EditorPanelApplyTouchButton")), [this] { validateSheet(); },
        [this] { return !problem(); });
    // Comes last because it fills the controls made above and, through updateProblem(), reloads
    // the touch bar.
    updateInterface();
}

// Defined here because deleting ui_ needs the complete Ui type, which the included ui header
// provides.
TagFilterOptionsWindowController::~TagFilterOptionsWindowController() = default;

QLineEdit* TagFilterOptionsWindowController::tagNameTextField() const
{
    return ui_->tagNameTextField;
}

QComboBox* TagFilterOptionsWindowController::tagNameMatchPopUp() const
{
    return ui_->tagNameMatchPopUp;
}

QLineEdit* TagFilterOptionsWindowController::tagValueTextField() const
{
    return ui_->tagValueTextField;
}

QComboBox* TagFilterOptionsWindowController::tagValueMatchPopUp() const
{
    return ui_->tagValueMatchPopUp;
}

void TagFilterOptionsWindowController::setTagFilter(const halvex::TagValueTableFilter& filter)
{
    if (filter == tagFilter_)
        return;
    // Stored first, as updateInterface() reads tagFilter_ to fill the controls.
    tagFilter_ = filter;
    updateInterface();
}

void TagFilterOptionsWindowController::updateInterface()
{
    showConstraint(tagFilter_.nameConstraint, ui_->tagNameTextField, ui_->tagNameMatchPopUp);
    showConstraint(tagFilter_.valueConstraint, ui_->tagValueTextField, ui_->tagValueMatchPopUp);
    SegmentedButtons::selectCase(valueEdition_, tagFilter_.valueEdition);
    SegmentedButtons::selectCase(valueState_, tagFilter_.valueState);
    // The setters above may already have run the check with a field and its pop-up out of step.
    // This call judges the finished state, and also covers the case where no control changed and
    // no signal came.
    updateProblem();
}

// Reads the controls and not tagFilter_, so it judges what is typed now. The name pattern comes
// first; a problem with the value pattern is reported once the name has none.
std::optional<QString> TagFilterOptionsWindowController::problem() const
{
    const auto patternProblem = [](const StringConstraint& constraint, const char* key) -> std::optional<QString> {
        // Only a regular expression can be malformed; plain text such as "[a" passes here, while
        // the same text as a pattern is reported with Qt's error message.
        if (constraint.kind() != StringConstraint::Kind::regularExpression)
            return std::nullopt;
        const QRegularExpression pattern(constraint.text());
        if (pattern.isValid())
            return std::nullopt;
        return localizedString(QString::fromLatin1(key), {constraint.text(), pattern.errorString()});
    };
    if (auto name = patternProblem(readConstraint(ui_->tagNameTextField, ui_->tagNameMatchPopUp),
                                   "TagFilterOptionsNamePatternProblem"))
        return name;
    return patternProblem(readConstraint(ui_->tagValueTextField, ui_->tagValueMatchPopUp),
                          "TagFilterOptionsValuePatternProblem");
}

void TagFilterOptionsWindowController::updateProblem()
{
    const std::optional<QString> reason = problem();
    ui_->problemLabel->setText(reason.value_or(QString()));
    ui_->problemLabel->setVisible(reason.has_value());
    // The label and the button follow from the same result, so Apply is off exactly while a reason
    // is shown.
    ui_->applyButton->setEnabled(!reason);
    dynamicTouchBar_.reloadDisplayedItems();
}

// Builds a fresh filter from the controls and leaves tagFilter_ as it is, so the caller decides
// when the edits count.
halvex::TagValueTableFilter TagFilterOptionsWindowController::readControls() const
{
    Filter filter;
    filter.nameConstraint = readConstraint(ui_->tagNameTextField, ui_->tagNameMatchPopUp);
    filter.valueConstraint = readConstraint(ui_->tagValueTextField, ui_->tagValueMatchPopUp);
    filter.valueEdition = SegmentedButtons::selectedCase<Filter::ValueEditionConstraint>(valueEdition_);
    filter.valueState = SegmentedButtons::selectedCase<Filter::ValueStateConstraint>(valueState_);
    return filter;
}

void TagFilterOptionsWindowController::resetFilter()
{
    setTagFilter(Filter());
}

void TagFilterOptionsWindowController::cancelSheet()
{
    // A call after the dialog has closed does nothing, so it cannot finish a second time with
    // another result.
    if (isVisible())
        done(QDialog::Rejected);
}

void TagFilterOptionsWindowController::validateSheet()
{
    // The check is repeated because the touch bar also calls this, without going through the Apply
    // button's enabled state.
    if (!isVisible() || problem())
        return;
    // The text being typed counts: the fields are read as they stand.
    tagFilter_ = readControls();
    // Follows the store above, because done() sends the finished and accepted signals, and whoever
    // reacts to them should find the new filter.
    done(QDialog::Accepted);
}

} // namespace corvelle
