/*
 * Keeps the find and replace form and its settings in step. In the preset sheet the page starts
 * from the cached settings, if there are any, and shows them in the controls. Each edit by the
 * user then reads all six controls back into settings_, copies them to the cache when there is
 * one, and writes the controls again from the result. In the edit flow settings_ holds the choices
 * until the finish.
 */
#include "presets/PresetEditStepSearchAndReplaceViewController.h"

#include "presets/PresetEditEditionWindowController.h"
#include "widgets/FormTexts.h"

#include "ui_PresetEditStepSearchAndReplaceView.h"

namespace corvelle {

PresetEditStepSearchAndReplaceViewController::PresetEditStepSearchAndReplaceViewController(QWidget* parent)
    : PresetEditStepSettingsViewController(parent), ui_(std::make_unique<Ui::PresetEditStepSearchAndReplaceView>())
{
    ui_->setupUi(this);
    // The fields are typed by the user; their texts ("%1" included) are never formatted.
    FormTexts::localize(this);
    // textEdited and clicked follow the user's actions, not setText() or setChecked(), so
    // reloadControls() can write to the controls without starting readControls() again.
    for (QLineEdit* field : {ui_->findTextField, ui_->replaceTextField})
        connect(field, &QLineEdit::textEdited, this, [this] { readControls(); });
    for (QCheckBox* box : {ui_->ignoreCaseButton, ui_->ignoreDiacriticButton, ui_->ignoreWidthButton, ui_->useRegexButton})
        connect(box, &QCheckBox::clicked, this, [this] { readControls(); });
    reloadControls();
}

PresetEditStepSearchAndReplaceViewController::~PresetEditStepSearchAndReplaceViewController() = default;

void PresetEditStepSearchAndReplaceViewController::attachToPresetSheet(PresetEditEditionWindowController* sheet)
{
    PresetEditStepViewController::attachToPresetSheet(sheet);
    if (const PresetEditionCache* cache = sheetCache(); cache && cache->searchAndReplaceSettings)
        settings_ = *cache->searchAndReplaceSettings;
    reloadControls();
    focus();
}

void PresetEditStepSearchAndReplaceViewController::attachToEditorHost(EditorEditValuesInterfaceController* host)
{
    PresetEditStepViewController::attachToEditorHost(host);
    reloadControls();
}

void PresetEditStepSearchAndReplaceViewController::focus()
{
    if (window())
        ui_->findTextField->setFocus();
}

void PresetEditStepSearchAndReplaceViewController::reloadControls()
{
    // setText() moves the cursor to the end, and this runs after every keystroke. With x typed
    // between a and b, the field and settings_ both hold axb, so the field is left alone and the
    // cursor stays after the x.
    if (ui_->findTextField->text() != settings_.searchString)
        ui_->findTextField->setText(settings_.searchString);
    if (ui_->replaceTextField->text() != settings_.replaceString)
        ui_->replaceTextField->setText(settings_.replaceString);
    ui_->ignoreCaseButton->setChecked(settings_.ignoreCase);
    ui_->ignoreDiacriticButton->setChecked(settings_.ignoreDiacritic);
    ui_->ignoreWidthButton->setChecked(settings_.ignoreWidth);
    ui_->useRegexButton->setChecked(settings_.useRegex);
}

void PresetEditStepSearchAndReplaceViewController::readControls()
{
    settings_.searchString = ui_->findTextField->text();
    settings_.replaceString = ui_->replaceTextField->text();
    // Only a full check counts as on; a partially checked box would be read as off.
    settings_.ignoreCase = ui_->ignoreCaseButton->checkState() == Qt::Checked;
    settings_.ignoreDiacritic = ui_->ignoreDiacriticButton->checkState() == Qt::Checked;
    settings_.ignoreWidth = ui_->ignoreWidthButton->checkState() == Qt::Checked;
    settings_.useRegex = ui_->useRegexButton->checkState() == Qt::Checked;
    if (PresetEditionCache* cache = sheetCache())
        cache->searchAndReplaceSettings = settings_;
    reloadControls();
}

void PresetEditStepSearchAndReplaceViewController::storeIntoCache(bool commit)
{
    storeSettings(&PresetEditionCache::searchAndReplaceSettings, settings_, commit);
}

void PresetEditStepSearchAndReplaceViewController::applyToEditorHost(bool finishing)
{
    if (!finishing)
        return;
    applyEditionToEditorHost(halvex::PresetEdition::searchAndReplace(settings_));
}

} // namespace corvelle
