/*
 * Drives a step-by-step edition on behalf of a host widget. A button or action asks for a step,
 * showStep makes its page from the state in cache_ and swaps it in, and changes reported by the
 * page lead to refreshStepControls, which each host implements. The pages and the one-click value
 * actions work on the same cache_. setUpStepControls must run before showStep and the other calls
 * that use actions_, host_ or the controls.
 */
#include "editing/EditionStepHost.h"

#include "editing/EditionEditStepFactory.h"
#include "editing/EditionValueActions.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editkit/EditionEditStepViewController.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/WindowControl.h"

#include <QAbstractButton>
#include <QAction>
#include <QPointer>

namespace corvelle {

EditionStepHost::EditionStepHost() = default;

// By this point refreshStepControls is pure virtual again, so a change reported while the page is
// being destroyed must not reach it. Emptying the handler here ensures that, as the page is
// deleted only after this body, with the members.
EditionStepHost::~EditionStepHost()
{
    // The host's own part is gone by now: the page going with it reports its changes to no one.
    if (currentViewController_)
        currentViewController_->setChangesHandler({});
}

void EditionStepHost::setUpStepControls(QWidget* host, const StepControls& controls)
{
    host_ = host;
    controls_ = controls;
    // Owned by the host widget as its QObject parent, hence the raw pointer.
    actions_ = new EditionValueActions(host);
    actions_->addSegmentButtons(controls.segmentRow);
    // The position in this list is the segment index, so the order must match the segmentRows
    // table in EditionValueActions.cpp; index 2, for example, is paste in both.
    const QList<void (EditionStepHost::*)()> bodies{
        &EditionStepHost::copyValues,    &EditionStepHost::cutValues,       &EditionStepHost::pasteValues,
        &EditionStepHost::clearValues,   &EditionStepHost::restoreValues,   &EditionStepHost::useQuickActions,
        &EditionStepHost::rawEditValues, &EditionStepHost::forceValues};
    for (int index = 0; index < bodies.size(); ++index) {
        const auto body = bodies.at(index);
        // This class is no QObject, so the host widget serves as the context object: Qt drops
        // these connections when it is destroyed.
        QObject::connect(actions_->segment(index), &QAction::triggered, host, [this, body] { (this->*body)(); });
    }
    QObject::connect(actions_->goBackAction(), &QAction::triggered, host, [this] { goBackEdition(); });
    QObject::connect(actions_->continueAction(), &QAction::triggered, host, [this] { continueEdition(); });
    QObject::connect(controls.goBackButton, &QAbstractButton::clicked, host, [this] { goBackEdition(); });
    QObject::connect(controls.continueButton, &QAbstractButton::clicked, host, [this] { continueEdition(); });
}

// Swaps in the page of a step. For actionEdition the cache must already hold the chosen action,
// because its kind decides the page. When no page is made, the old one stays and only the controls
// are refreshed.
void EditionStepHost::showStep(Step step, bool animated)
{
    Q_UNUSED(animated);
    std::unique_ptr<EditionEditStepViewController> page = EditionEditStepFactory::make(step, cache_.flatEdition());
    if (page) {
        // The page left may be the one asking for this step: it goes once its call returned.
        if (EditionEditStepViewController* old = currentViewController_.release()) {
            // release() has ended the unique_ptr's ownership, so the event loop now deletes the
            // page. Hiding it keeps it from showing until then.
            old->hide();
            old->deleteLater();
        }
        currentViewController_ = std::move(page);
        EditionEditStepViewController* shown = currentViewController_.get();
        brisa::FilledSubview::setFilledSubview(controls_.container, shown);
        if (auto* valuePage = qobject_cast<EditorEditStepEditValueViewController*>(shown)) {
            QObject::connect(valuePage, &EditorEditStepEditValueViewController::shiftDateComponentsRequested, host_,
                             [this] { shiftDateComponents(); });
        }
        // The host is set before didInstallPage, so an override finds the page configured. The
        // changes handler comes last, which keeps changes made during set-up from refreshing the
        // controls early; the call at the end of this method covers them.
        shown->configure(this);
        didInstallPage(shown);
        const QPointer<QWidget> guard(host_);
        shown->setChangesHandler([guard, this] {
            if (guard)
                refreshStepControls();
        });
    }
    refreshStepControls();
}

void EditionStepHost::didInstallPage(EditionEditStepViewController* page)
{
    Q_UNUSED(page);
}

void EditionStepHost::didChangeValues() {}

bool EditionStepHost::canGoBack() const
{
    // Tests whether there is a previous step at all, not which one it is, so a step with the
    // numeric value 0 counts too.
    return currentViewController_ && currentViewController_->previousStep();
}

bool EditionStepHost::canContinue() const
{
    return currentViewController_ && currentViewController_->canContinue();
}

void EditionStepHost::updateStepControls(QWidget* segmentsView)
{
    const EditionEditStepViewController* page = currentViewController_.get();
    // Without a page all of these stay empty: the segment row is hidden, go back is disabled and
    // hidden, and continue is disabled.
    const std::optional<Step> step = page ? page->step() : std::nullopt;
    const std::optional<Step> next = page ? page->nextStep() : std::nullopt;
    segmentsView->setVisible(step == Step::tagSelection || step == Step::tagEdition);
    actions_->updateSegments(cache_);
    actions_->updateContinue(controls_.continueButton, next, page && page->hasValueChanges(), canContinue(),
                             page ? page->continueProblem() : std::nullopt);
    actions_->updateGoBack(controls_.goBackButton, canGoBack());
}

// Does nothing on the first step or without a page. Unlike continueEdition, it swaps pages without
// calling leave.
void EditionStepHost::goBackEdition()
{
    if (const std::optional<Step> previous = currentViewController_ ? currentViewController_->previousStep() : std::nullopt)
        showStep(*previous, true);
}

void EditionStepHost::continueEdition()
{
    if (!canContinue())
        return;
    // A field being typed in hands its value over first; a text it cannot read stops here.
    brisa::WindowControl::forceEndEditing(host_);
    // Asked a second time because ending the text input can change the answer given above.
    if (!canContinue()) {
        refreshStepControls();
        return;
    }
    EditionEditStepViewController* page = currentViewController_.get();
    // leave is told whether the edition ends here: false when another page follows, true on the
    // last step. The next step is read before leaving, and page must not be used after showStep,
    // which gives the old page up for deletion.
    if (const std::optional<Step> next = page->nextStep()) {
        page->leave(false);
        showStep(*next, true);
        refreshStepControls();
        return;
    }
    page->leave(true);
    didFinishEdition();
}

void EditionStepHost::runValueAction(int segment, bool (EditorEditionCache::*change)() const)
{
    // The same test that enables the buttons is repeated here, because the public methods can be
    // called without going through a QAction.
    if (!EditionValueActions::isSegmentEnabled(segment, cache_))
        return;
    (cache_.*change)();
    didChangeValues();
}

// Each of these six pairs a segment index with a cache method. Both must name the same action,
// since the index decides whether the method may run.
void EditionStepHost::restoreValues() { runValueAction(EditionValueActions::restore, &EditorEditionCache::restoreValues); }
void EditionStepHost::clearValues() { runValueAction(EditionValueActions::clear, &EditorEditionCache::clearValues); }
void EditionStepHost::forceValues() { runValueAction(EditionValueActions::force, &EditorEditionCache::forceValues); }
void EditionStepHost::copyValues() { runValueAction(EditionValueActions::copy, &EditorEditionCache::copyValues); }
void EditionStepHost::cutValues() { runValueAction(EditionValueActions::cut, &EditorEditionCache::cutValues); }
void EditionStepHost::pasteValues() { runValueAction(EditionValueActions::paste, &EditorEditionCache::pasteValues); }

void EditionStepHost::useQuickActions()
{
    // Opens a page instead of changing values at once, so it does not go through runValueAction.
    showWritableStep(Step::actionSelection, host_);
}

void EditionStepHost::rawEditValues()
{
    showWritableStep(Step::rawEdition, host_);
}

void EditionStepHost::shiftDateComponents()
{
    showDateShift(host_);
}

void EditionStepHost::segmentActions(int index)
{
    // Triggering the QAction takes the same path as a click on its button, and Qt ignores the
    // trigger while the action is disabled.
    if (QAction* action = actions_->segment(index))
        action->trigger();
}

} // namespace corvelle
