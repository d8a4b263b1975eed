/*
 * Hosts one settings page inside an edit step and forwards the step's questions to it. Configuring
 * the step reads the flat preset edition from the host's cache, builds the matching page, shows it
 * in the container and attaches it to the host. From then on the page decides whether the edition
 * may continue and why not, and leaving the step makes it apply its settings.
 */
#include "editing/EditorEditStepActionSettingsViewController.h"

#include "editkit/DateTimeActionViewController.h"
#include "editkit/EditorEditValuesInterfaceController.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "presets/PresetEditStepCopyOtherValueViewController.h"
#include "presets/PresetEditStepEditCurrentValueViewController.h"
#include "presets/PresetEditStepSearchAndReplaceViewController.h"

#include "ui_EditorEditStepActionSettingsView.h"

namespace corvelle {

EditorEditStepActionSettingsViewController::EditorEditStepActionSettingsViewController(QWidget* parent)
    : EditionEditStepViewController(parent)
{
    ui_ = std::make_unique<Ui::EditorEditStepActionSettingsView>();
    ui_->setupUi(this);
    setUpPage();
}

EditorEditStepActionSettingsViewController::~EditorEditStepActionSettingsViewController() = default;

// The order matters: reloadSettingsPage() asks valuesInterfaceController() for the host, so the
// base class is configured first, and only the freshly built page is attached. Each call replaces
// the page, so whatever was entered in the former one goes with it.
void EditorEditStepActionSettingsViewController::configure(EditorEditValuesInterfaceController* host)
{
    EditionEditStepViewController::configure(host);
    reloadSettingsPage();
    if (settingsViewController_)
        settingsViewController_->attachToEditorHost(host);
}

// Without a host, or with any edition other than the two tested here, the page for editing the
// current value is used, so a page exists after every call.
void EditorEditStepActionSettingsViewController::reloadSettingsPage()
{
    EditorEditValuesInterfaceController* host = valuesInterfaceController();
    const std::optional<FlatPresetEdition> flat =
        host ? host->cache().flatEdition().flatPresetEdition() : std::nullopt;
    std::unique_ptr<PresetEditStepViewController> page;
    if (flat == FlatPresetEdition::copyOtherTagValue)
        page = std::make_unique<PresetEditStepCopyOtherValueViewController>();
    else if (flat == FlatPresetEdition::searchAndReplace)
        page = std::make_unique<PresetEditStepSearchAndReplaceViewController>();
    else
        page = std::make_unique<PresetEditStepEditCurrentValueViewController>();
    // The old page is hidden while it still exists, as the assignment below destroys it. The step
    // keeps ownership of the new page; the container gets only a plain pointer.
    if (settingsViewController_)
        settingsViewController_->hide();
    settingsViewController_ = std::move(page);
    brisa::FilledSubview::setFilledSubview(ui_->valueContainerView, settingsViewController_.get());
}

// Returns false and changes nothing unless the current page edits a custom value and its editor is
// the date action one. A missing page also ends here, as the cast of a null pointer gives null.
bool EditorEditStepActionSettingsViewController::prepareShiftDateEdition()
{
    auto* page = dynamic_cast<PresetEditStepEditCurrentValueViewController*>(settingsViewController_.get());
    auto* editor = page ? qobject_cast<DateTimeActionViewController*>(page->editionViewController()) : nullptr;
    if (!editor)
        return false;
    editor->selectEmptyShiftEdition();
    return true;
}

// Before configure() there is no page, and a missing page does not block continuing.
bool EditorEditStepActionSettingsViewController::canContinue() const
{
    return !settingsViewController_ || settingsViewController_->canContinueInEditorHost();
}

std::optional<QString> EditorEditStepActionSettingsViewController::continueProblem() const
{
    return settingsViewController_ && !canContinue() ? settingsViewController_->continueProblemInEditorHost() : std::nullopt;
}

void EditorEditStepActionSettingsViewController::leave(bool finishing)
{
    Q_UNUSED(finishing);
    // Only the finishing continue leaves this last page; going back does not call here.
    if (settingsViewController_)
        settingsViewController_->applyToEditorHost(true);
}

} // namespace corvelle
