/*
 * Keeps one edition in step with the values selected in the tag table. The table's reloaded signal
 * leads to reloadEdition, which starts over at the first step when the values differ from those in
 * the cache. The base classes hold the cache and the current page, and come back here through
 * refreshStepControls and didFinishEdition. setupViews reads the table once, while startObserving
 * only connects to later reloads.
 */
#include "tags/EditorTagSidebarController.h"

#include "editing/EditionValueActions.h"
#include "editkit/EditionEditStepViewController.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "sectionkit/EditorViewController.h"
#include "widgets/FormTexts.h"

#include "ui_EditorTagSidebar.h"

#include <QPointer>

namespace corvelle {

EditorTagSidebarController::EditorTagSidebarController(EditorViewController* editorViewController)
    : EditorBarController(editorViewController)
    , ui_(std::make_unique<Ui::EditorTagSidebar>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpStepControls(this, {ui_->actionsSegmentControl, ui_->editionContainerView, ui_->editionGoBackButton,
                             ui_->editionContinueButton});
    // Wide enough for the row of value actions, whichever part is shown.
    const QMargins margins = layout()->contentsMargins();
    // A size hint of 300 with margins of 12 on both sides gives 324, while a hint of 200 gives 224
    // and is raised to 260.
    setMinimumWidth(std::max(260, ui_->actionsSegmentControl->sizeHint().width() + margins.left() + margins.right()));
    // A default action lends the button its text, icon and enabled state and is triggered by a
    // click, so these buttons need no handlers.
    ui_->copyValueButton->setDefaultAction(actions().segment(EditionValueActions::copy));
    ui_->cutValueButton->setDefaultAction(actions().segment(EditionValueActions::cut));
    ui_->pasteValueButton->setDefaultAction(actions().segment(EditionValueActions::paste));
    setUpBar();
}

EditorTagSidebarController::~EditorTagSidebarController()
{
    // The reload handler uses ui_, and Qt by itself drops the connection only in the QObject
    // destructor, after the members are gone.
    tableObservation_.stop();
}

QWidget* EditorTagSidebarController::editionView() const { return ui_->editionView; }
QWidget* EditorTagSidebarController::placeholderView() const { return ui_->placeholderView; }
QWidget* EditorTagSidebarController::actionsSegmentControl() const { return ui_->actionsSegmentControl; }
QToolButton* EditorTagSidebarController::copyValueButton() const { return ui_->copyValueButton; }
QToolButton* EditorTagSidebarController::cutValueButton() const { return ui_->cutValueButton; }
QToolButton* EditorTagSidebarController::pasteValueButton() const { return ui_->pasteValueButton; }
QPushButton* EditorTagSidebarController::editionGoBackButton() const { return ui_->editionGoBackButton; }
QPushButton* EditorTagSidebarController::editionContinueButton() const { return ui_->editionContinueButton; }

void EditorTagSidebarController::setupViews()
{
    reloadEdition();
}

void EditorTagSidebarController::startObserving()
{
    halvex::TagValueTable* table = tagValueTable();
    if (!table)
        return;
    // Keeps a second call from connecting twice and running reloadEdition twice for each reload.
    tableObservation_.stop();
    tableObservation_ << connect(table, &halvex::TagValueTable::reloaded, this, [this] { reloadEdition(); });
}

void EditorTagSidebarController::stopObserving()
{
    tableObservation_.stop();
}

void EditorTagSidebarController::reloadEdition()
{
    halvex::TagValueTable* table = tagValueTable();
    if (!table)
        return;
    const halvex::TagValueTable::Content content = table->content();
    const EditorEditionCache::ValueSet& valueSet = content.valueSet();
    // The same values: the edition in progress goes on as it is.
    if (cache_.valueSet() && *cache_.valueSet() == valueSet)
        return;
    // Replaced before showStep, since the first step is asked of the new cache. A cache without a
    // value set never matches above, so the first load always gets here.
    cache_ = EditorEditionCache(valueSet);
    showStep(cache_.firstStep(), false);
}

void EditorTagSidebarController::updateInterface()
{
    EditorBarController::updateInterface();
    updateControls();
}

void EditorTagSidebarController::focus()
{
    if (EditionEditStepViewController* page = currentViewController())
        page->focus();
}

void EditorTagSidebarController::updateControls()
{
    updateStepControls(ui_->segmentsView);
    const std::optional<EditorEditionCache::ValueSet>& set = cache_.valueSet();
    const bool editable = set && !set->editors().isEmpty() && !set->tagItems().isEmpty();
    ui_->editionView->setVisible(editable);
    ui_->placeholderView->setVisible(!editable);
}

void EditorTagSidebarController::didFinishEdition()
{
    if (EditorViewController* section = editorViewController())
        section->focusTagTable();
}

// Moves on only when the page holds changes; an untouched page just gets the focus, and without a
// page nothing happens.
void EditorTagSidebarController::continueOrFocusEdition()
{
    EditionEditStepViewController* page = currentViewController();
    if (!page)
        return;
    if (page->hasValueChanges())
        continueEdition();
    else
        page->focus();
}

} // namespace corvelle
