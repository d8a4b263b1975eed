/*
 * Runs the preset entry sheet as a chain of pages that share one cache. showStep() makes the page
 * of a step, puts it in the container and attaches it; the page then tells which steps come before
 * and after it, and updateInterface() turns the answers into buttons. Continuing stores the page
 * and moves on, or commits and ends the dialog when no step follows. Going either way makes a new
 * page, so whatever has to outlive a page must be in the cache.
 */
#include "presets/PresetEditEditionWindowController.h"

#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "presets/PresetEditStepCopyOtherValueViewController.h"
#include "presets/PresetEditStepEditCurrentValueViewController.h"
#include "presets/PresetEditStepSearchAndReplaceViewController.h"
#include "presets/PresetEditStepSelectActionViewController.h"
#include "presets/PresetEditStepSelectTagsViewController.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_PresetEditEditionWindow.h"

#include <QApplication>

namespace corvelle {

using Step = PresetEditionCache::Step;

PresetEditEditionWindowController::PresetEditEditionWindowController(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::PresetEditEditionWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    connect(ui_->cancelButton, &QPushButton::clicked, this, &PresetEditEditionWindowController::cancelEdition);
    connect(ui_->deleteButton, &QPushButton::clicked, this, &PresetEditEditionWindowController::deleteEdition);
    connect(ui_->goBackButton, &QPushButton::clicked, this, &PresetEditEditionWindowController::goBackEdition);
    connect(ui_->continueButton, &QPushButton::clicked, this, &PresetEditEditionWindowController::continueEdition);
    setupTouchBar();
    showStep(cache_.initialStep(), false);
    updateInterface();
}

PresetEditEditionWindowController::~PresetEditEditionWindowController()
{
    // Deletes the page while the form and the cache still exist. Left to the base class
    // destructor, it would go after them.
    delete currentViewController_;
}

void PresetEditEditionWindowController::setupTouchBar()
{
    touchBar_.addItemSet({}).addStepButtons(
        this, localizedString(QStringLiteral("PresetManagerCancelAction")), [this] { cancelEdition(); },
        localizedString(QStringLiteral("PresetManagerGoBackAction")), [this] { goBackEdition(); },
        localizedString(QStringLiteral("PresetManagerContinueAction")), [this] { continueEdition(); });
}

void PresetEditEditionWindowController::setCache(const PresetEditionCache& cache)
{
    cache_ = cache;
    // The cache is replaced first, since the step and the page's content are both taken from it.
    showStep(cache_.initialStep(), false);
}

void PresetEditEditionWindowController::setPresetManagerWindowController(QWidget* controller)
{
    if (controller == presetManagerWindowController_)
        return;
    presetManagerWindowController_ = controller;
    updateInterface();
}

void PresetEditEditionWindowController::showStep(std::optional<Step> step, bool animated)
{
    Q_UNUSED(animated);
    PresetEditStepViewController* page = nullptr;
    if (step == Step::tagSelection) {
        page = new PresetEditStepSelectTagsViewController();
    } else if (step == Step::actionSelection) {
        page = new PresetEditStepSelectActionViewController();
    } else if (step == Step::actionEdition && cache_.flatEdition) {
        // The settings page depends on the edition chosen earlier. An edition other than these
        // three leaves `page` null.
        switch (cache_.flatEdition->value()) {
        case FlatPresetEdition::copyOtherTagValue:
            page = new PresetEditStepCopyOtherValueViewController();
            break;
        case FlatPresetEdition::editCurrentValue:
            page = new PresetEditStepEditCurrentValueViewController();
            break;
        case FlatPresetEdition::searchAndReplace:
            page = new PresetEditStepSearchAndReplaceViewController();
            break;
        default:
            break;
        }
    }
    // Without a new page the current one stays in place.
    if (!page) {
        updateInterface();
        return;
    }
    PresetEditStepViewController* old = currentViewController_;
    // Set before the page is attached: attaching can lead back to updateInterface(), which asks
    // the current page for its steps.
    currentViewController_ = page;
    brisa::FilledSubview::setFilledSubview(ui_->containerView, page);
    // Deletion waits for the event loop, so that code of the old page that may still be running
    // can finish.
    if (old)
        old->deleteLater();
    page->attachToPresetSheet(this);
    updateInterface();
}

bool PresetEditEditionWindowController::canGoBack() const
{
    return currentViewController_ && currentViewController_->previousStep().has_value();
}

bool PresetEditEditionWindowController::canDelete() const
{
    // Deleting is offered where there is no way back, and only while the cache edits an entry.
    return (!currentViewController_ || !currentViewController_->previousStep()) && cache_.isEditingEntry();
}

bool PresetEditEditionWindowController::canContinue() const
{
    return currentViewController_ && currentViewController_->canContinue();
}

void PresetEditEditionWindowController::updateInterface()
{
    // With no step after this page, continuing means saving, and the button says so.
    const bool hasNext = currentViewController_ && currentViewController_->nextStep().has_value();
    ui_->continueButton->setText(
        localizedString(hasNext ? QStringLiteral("PresetManagerContinueAction") : QStringLiteral("PresetManagerSaveAction")));
    const auto setState = [](QPushButton* button, bool enabled) {
        button->setEnabled(enabled);
        button->setVisible(enabled);
    };
    setState(ui_->cancelButton, canCancel());
    setState(ui_->continueButton, canContinue());
    setState(ui_->goBackButton, canGoBack());
    setState(ui_->deleteButton, canDelete());
    // Only a button that can act is the default one, which the Enter key presses.
    ui_->continueButton->setDefault(canContinue());
    touchBar_.reloadDisplayedItems();
}

void PresetEditEditionWindowController::cancelEdition()
{
    done(0);
}

void PresetEditEditionWindowController::closeEdition()
{
    done(1);
}

void PresetEditEditionWindowController::goBackEdition()
{
    // The touch bar also calls this slot, so the condition is tested here and not left to the
    // button's state.
    if (!canGoBack())
        return;
    // Nothing is stored on the way back: only what the page has already written into the cache is
    // kept.
    showStep(currentViewController_->previousStep(), true);
}

void PresetEditEditionWindowController::deleteEdition()
{
    if (!canDelete())
        return;
    cache_.deleteEntry();
    done(1);
}

void PresetEditEditionWindowController::continueEdition()
{
    if (!canContinue())
        return;
    // A field being typed in hands over its text before the page stores it.
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    // A text that leaving its field found to be no value stops here, named on the page.
    if (!canContinue()) {
        updateInterface();
        return;
    }
    PresetEditStepViewController* page = currentViewController_;
    const std::optional<Step> next = page->nextStep();
    if (next) {
        // Stored before the next page is made, because showStep() reads the chosen edition from
        // the cache and the new page may read its settings there. False means that the entry is
        // not committed yet.
        page->storeIntoCache(false);
        showStep(next, true);
        updateInterface();
        return;
    }
    // No step follows, so the page is asked to commit the entry as well as store its values.
    page->storeIntoCache(true);
    done(1);
}

} // namespace corvelle
