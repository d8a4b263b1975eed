/*
 * Runs the page that edits a tag's value directly and turns the entry into a custom value edition.
 * Attaching to the preset sheet or to the editor host picks the source tags, then settles the
 * insertions offered and then builds the editor, in that order because the editor can be loaded
 * from settings_. While the user types, the text stays in the editor, and just the problem label
 * and the hosts are refreshed. settings_ takes the entry in when the page stores into the sheet's
 * cache or applies to the host at the finish.
 */
#include "presets/PresetEditStepEditCurrentValueViewController.h"

#include "editionmodel/EditionKindTraits.h"
#include "editkit/EditionViewControllerFactory.h"
#include "editkit/EditorEditValuesInterfaceController.h"
#include "platform/brisa/ui/ComboBoxCaseList.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "presets/PresetEditEditionWindowController.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_PresetEditStepEditCurrentValueView.h"

namespace corvelle {

namespace {

QString insertionTitle(halvex::PresetValueInsertion insertion)
{
    switch (insertion) {
    case halvex::PresetValueInsertion::prepend:
        return localizedString(QStringLiteral("PresetEditionUseCustomValueInsertionPrepend"));
    case halvex::PresetValueInsertion::append:
        return localizedString(QStringLiteral("PresetEditionUseCustomValueInsertionAppend"));
    case halvex::PresetValueInsertion::replace:
        break;
    }
    return localizedString(QStringLiteral("PresetEditionUseCustomValueInsertionReplace"));
}

} // namespace

PresetEditStepEditCurrentValueViewController::PresetEditStepEditCurrentValueViewController(QWidget* parent)
    : PresetEditStepSettingsViewController(parent), ui_(std::make_unique<Ui::PresetEditStepEditCurrentValueView>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    ui_->entryProblemLabel->hide();
    // activated is emitted for a choice by the user, not for one set in code, so the selectCase()
    // calls below do not come back into changeInsertion().
    connect(ui_->insertionPopUpButton, &QComboBox::activated, this, [this] { changeInsertion(); });
}

// The handler captures this page and writes to a label of ui_. Members are destroyed before
// QWidget deletes its children, so a change reported by the editor in between would reach a form
// that is gone.
PresetEditStepEditCurrentValueViewController::~PresetEditStepEditCurrentValueViewController()
{
    // The editor, a child of this page, outlives its form.
    if (editionViewController_)
        editionViewController_->setChangesHandler({});
}

void PresetEditStepEditCurrentValueViewController::attachToPresetSheet(PresetEditEditionWindowController* sheet)
{
    PresetEditStepViewController::attachToPresetSheet(sheet);
    const PresetEditionCache* cache = sheetCache();
    if (!cache || !cache->tagItem)
        return;
    sourceTagItems_ = {*cache->tagItem};
    if (cache->customValueSettings)
        settings_ = *cache->customValueSettings;
    reloadInsertions();
    reloadEditor();
    focus();
}

void PresetEditStepEditCurrentValueViewController::attachToEditorHost(EditorEditValuesInterfaceController* host)
{
    PresetEditStepViewController::attachToEditorHost(host);
    if (!editorHostHasValueSet())
        return;
    sourceTagItems_ = editorHostTagItems();
    reloadInsertions();
    reloadEditor();
    // The layout is set after reloadEditor(), which replaces the editor: set earlier, it would go
    // to the one being discarded.
    if (editionViewController_)
        editionViewController_->setVerticalLayout(host->prefersVerticalLayout());
}

void PresetEditStepEditCurrentValueViewController::focus()
{
    if (!window())
        return;
    setFocus();
    if (editionViewController_)
        editionViewController_->focus();
}

void PresetEditStepEditCurrentValueViewController::reloadInsertions()
{
    // The first source tag decides for all of them. If its editor kind supports no insertion, the
    // list shrinks to replace alone, so a stored prepend is turned into replace below and the
    // menu, with 1 case, is hidden.
    allInsertions_ = halvex::UseCustomValueSettings::allInsertionCases();
    if (!sourceTagItems_.isEmpty()
        && !EditionKindTraits::of(EditionKindTraits::actionEditionViewControllerKind(sourceTagItems_.first()))
                .supportsInsertion())
        allInsertions_ = {halvex::PresetValueInsertion::replace};
    // Only the insertions offered can be stored.
    if (!allInsertions_.contains(settings_.insertion))
        settings_.insertion = halvex::PresetValueInsertion::replace;
    ui_->insertionPopUpButton->setVisible(allInsertions_.size() >= 2);
    brisa::ComboBoxCaseList::setCaseList(ui_->insertionPopUpButton, allInsertions_, insertionTitle);
    brisa::ComboBoxCaseList::selectCase(ui_->insertionPopUpButton, settings_.insertion);
}

void PresetEditStepEditCurrentValueViewController::reloadEditor()
{
    // deleteLater() leaves the old editor alive until control returns to the event loop, so it is
    // not destroyed in the middle of a call that it may have started. Clearing the pointer at once
    // keeps the page from using it meanwhile.
    if (editionViewController_)
        editionViewController_->deleteLater();
    editionViewController_ = nullptr;
    if (sourceTagItems_.isEmpty()) {
        brisa::FilledSubview::removeAllSubviews(ui_->valueContainerView);
        return;
    }
    const EditionKind kind = EditionKindTraits::actionEditionViewControllerKind(sourceTagItems_.first());
    editionViewController_ = EditionViewControllerFactory::make(kind, nullptr).release();
    brisa::FilledSubview::setFilledSubview(ui_->valueContainerView, editionViewController_);
    // A child widget added to a parent that is already visible stays hidden until it is shown.
    editionViewController_->show();

    if (const PresetEditionCache* cache = sheetCache(); cache && cache->tagItem)
        editionViewController_->loadPresetEditionRow(
            PresetEditionRowValue{*cache->tagItem, halvex::PresetEdition::useCustomValue(settings_)});
    if (editorHostHasValueSet())
        editionViewController_->loadValueSet(editorHost()->cache().valueSet());
    // The handler is set after the loading, so values filled in by code do not refresh the hosts.
    // The label is then brought up to date once, without them.
    editionViewController_->setChangesHandler([this] { showEntryProblem(true); });
    showEntryProblem(false);
}

bool PresetEditStepEditCurrentValueViewController::canContinue() const
{
    // A custom value is what the editor shows set: no choice shown, or no number typed, is
    // no value, which would remove the tag's.
    return !(editionViewController_ && editionViewController_->customValueProblem());
}

void PresetEditStepEditCurrentValueViewController::showEntryProblem(bool refreshHosts)
{
    const std::optional<QString> problem =
        editionViewController_ ? editionViewController_->customValueProblem() : std::nullopt;
    ui_->entryProblemLabel->setText(problem.value_or(QString()));
    ui_->entryProblemLabel->setVisible(problem.has_value());
    if (!refreshHosts)
        return;
    if (EditorEditValuesInterfaceController* host = editorHost())
        host->updateInterface();
    if (PresetEditEditionWindowController* sheet = presetWindowController())
        sheet->updateInterface();
}

void PresetEditStepEditCurrentValueViewController::changeInsertion()
{
    settings_.insertion = brisa::ComboBoxCaseList::selectedCase<halvex::PresetValueInsertion>(ui_->insertionPopUpButton)
                              .value_or(halvex::PresetValueInsertion::replace);
    brisa::ComboBoxCaseList::selectCase(ui_->insertionPopUpButton, settings_.insertion);
}

void PresetEditStepEditCurrentValueViewController::readEditedValue()
{
    if (!editionViewController_)
        return;
    // No value from the editor leaves the earlier settings_.value in place, while the items are
    // overwritten on each call.
    if (const std::optional<QString> value = editionViewController_->editedValue())
        settings_.value = *value;
    // A list editor's items, which the text alone would split at their commas.
    settings_.items = editionViewController_->editedValues();
}

void PresetEditStepEditCurrentValueViewController::storeIntoCache(bool commit)
{
    PresetEditionCache* cache = sheetCache();
    if (!cache)
        return;
    readEditedValue();
    cache->customValueSettings = settings_;
    if (commit)
        cache->commit();
}

void PresetEditStepEditCurrentValueViewController::applyToEditorHost(bool finishing)
{
    // A call before the finish changes nothing, and an entry with a problem is held back even
    // then, because applying it would remove the tag's value.
    if (!finishing || !editorHostHasValueSet() || !canContinue())
        return;
    readEditedValue();
    applyEditionToEditorHost(halvex::PresetEdition::useCustomValue(settings_));
}

} // namespace corvelle
