/*
 * Runs the sheet that leads through an edition step by step, on top of the step logic of
 * EditionStepHost. present() builds the sheet, gives it the cache, turns to the wished step and
 * only then shows it. From there the host logic installs pages and calls back: didInstallPage()
 * gives a new page the focus, and refreshStepControls() leads to updateInterface(), which sets the
 * buttons and the touch bar. All the ways of closing meet in endSheet(), whose code tells an
 * applied edition from a cancelled one.
 */
#include "editing/TagEditingWindowController.h"

#include "editing/EditorEditStepActionSettingsViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editkit/EditionEditStepViewController.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_TagEditingWindow.h"


namespace corvelle {

TagEditingWindowController::TagEditingWindowController(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::TagEditingWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    // The widgets exist only after setupUi(), so the step logic receives them here, before the
    // first showStep() below needs the container.
    setUpStepControls(this, {ui_->actionsSegmentControl, ui_->containerView, ui_->goBackButton, ui_->continueButton});
    connect(ui_->cancelButton, &QAbstractButton::clicked, this, &TagEditingWindowController::cancelEdition);
    setupTouchBar();
    showStep(cache_.firstStep(), false);
}

// Defined here because the header only declares Ui::TagEditingWindow, and deleting it through the
// unique_ptr needs the complete type.
TagEditingWindowController::~TagEditingWindowController() = default;

TagEditingWindowController* TagEditingWindowController::present(QWidget* host, const EditorEditionCache& cache,
                                                                std::optional<Step> step)
{
    // Asked before anything is built, so a window that cannot take a sheet now costs no
    // construction.
    if (!brisa::SheetPresenter::canHostSheet(host))
        return nullptr;
    auto* sheet = new TagEditingWindowController;
    // This already shows the first step of the cache. The branches below therefore act only on a
    // step that was given, and the last one skips a step that is the first anyway.
    sheet->setCache(cache);
    if (step == Step::actionSelection)
        sheet->showQuickActions();
    else if (step == Step::rawEdition)
        sheet->showRawEdition();
    else if (step && *step != cache.firstStep())
        sheet->showStep(*step, false);
    if (!brisa::SheetPresenter::presentSheet(host, sheet, {}))
        return nullptr;
    return sheet;
}

QWidget* TagEditingWindowController::actionsSegmentControl() const { return ui_->actionsSegmentControl; }
QPushButton* TagEditingWindowController::cancelButton() const { return ui_->cancelButton; }
QPushButton* TagEditingWindowController::goBackButton() const { return ui_->goBackButton; }
QPushButton* TagEditingWindowController::continueButton() const { return ui_->continueButton; }

void TagEditingWindowController::setupTouchBar()
{
    // The touch bar buttons call the same methods as the step logic and the cancel button, so both
    // ways through the sheet behave alike.
    dynamicTouchBar_.addItemSet({}).addStepButtons(
        this, localizedString(QStringLiteral("PresetManagerCancelAction")), [this] { cancelEdition(); },
        localizedString(QStringLiteral("PresetManagerGoBackAction")), [this] { goBackEdition(); },
        localizedString(QStringLiteral("PresetManagerContinueAction")), [this] { continueEdition(); });
}

void TagEditingWindowController::setCache(const EditorEditionCache& cache)
{
    // The cache is replaced before the step is shown, because firstStep() must come from the new
    // edition and the page is built for it.
    cache_ = cache;
    showStep(cache_.firstStep(), false);
}

void TagEditingWindowController::showQuickActions()
{
    showStep(Step::actionSelection, false);
    updateInterface();
}

void TagEditingWindowController::showRawEdition()
{
    showStep(Step::rawEdition, false);
    updateInterface();
}

void TagEditingWindowController::didInstallPage(EditionEditStepViewController* page)
{
    page->focus();
}

void TagEditingWindowController::updateInterface()
{
    updateStepControls(ui_->actionsSegmentControl);
    // Shown, if off, while a value entered that cannot be written waits to be mended, and on an
    // action's settings, which say what they wait for.
    const auto* valuePage = qobject_cast<const EditorEditStepEditValueViewController*>(currentViewController());
    const bool settingsPage = qobject_cast<const EditorEditStepActionSettingsViewController*>(currentViewController());
    // A page that says why it cannot go on shows its button off, the reason in its tooltip.
    const EditionEditStepViewController* page = currentViewController();
    // On a value page that cannot continue, the button appears once something was entered; on such
    // a page without changes and without a stated problem it stays hidden.
    ui_->continueButton->setVisible(canContinue() || (valuePage && valuePage->hasValueChanges()) || settingsPage
                                    || (page && page->continueProblem()));
    // Comes after updateStepControls(), so cancel ends up enabled whatever that call has set: the
    // sheet can be left at any step.
    ui_->cancelButton->setEnabled(true);
    // Reloaded last, when the state of the buttons above is settled.
    dynamicTouchBar_.reloadDisplayedItems();
}

void TagEditingWindowController::endSheet(int returnCode)
{
    // done() hides the dialog and reports the code as its result: Accepted is 1 and Rejected is 0.
    done(returnCode);
}

void TagEditingWindowController::cancelEdition()
{
    endSheet(QDialog::Rejected);
}

void TagEditingWindowController::closeEdition()
{
    endSheet(QDialog::Accepted);
}

void TagEditingWindowController::didChangeValues()
{
    // Reached when values were changed by a one-click action, with no further step to confirm, so
    // the sheet closes as applied.
    endSheet(QDialog::Accepted);
}

void TagEditingWindowController::didFinishEdition()
{
    endSheet(QDialog::Accepted);
}

} // namespace corvelle
