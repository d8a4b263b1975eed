#pragma once

#include "editkit/EditorEditValuesInterfaceController.h"

#include <memory>

class QAbstractButton;
class QWidget;

namespace corvelle {

class EditionEditStepViewController;
class EditionValueActions;

// What the two hosts of the edit steps (the tag editing sheet and the Tags section's sidebar)
// do alike: they keep one edition and its page on show, swap pages as the steps go, run the
// eight one-click value actions on the edition, and set the segment row and the go back and
// continue buttons from the page. Each host says where the pages go and what ends an edition.
//
//     class Sheet : public QDialog, public EditionStepHost {
//         Sheet() { ui_->setupUi(this); setUpStepControls(this, {row, container, back, next}); }
//     };
class EditionStepHost : public EditorEditValuesInterfaceController {
public:
    using Step = EditorEditionCacheStep;

    // The host's widgets the steps use.
    struct StepControls {
        // The row the one-click value actions fill with their buttons.
        QWidget* segmentRow = nullptr;
        // Where each page is shown, filling it.
        QWidget* container = nullptr;
        QAbstractButton* goBackButton = nullptr;
        QAbstractButton* continueButton = nullptr;
    };

    ~EditionStepHost() override;

    EditorEditionCache& cache() override { return cache_; }
    EditionEditStepViewController* currentViewController() const override { return currentViewController_.get(); }
    // Makes the page of the step and shows it in place of the one on show; a step with no page
    // keeps the page.
    void showStep(Step step, bool animated) override;
    void goBackEdition() override;
    // Leaves the page for the next step, or, on the last step, applies the edition.
    void continueEdition() override;

    EditionValueActions& actions() const { return *actions_; }
    bool canGoBack() const;
    bool canContinue() const;

    // The one-click value actions: each does nothing when the edition does not allow it.
    void restoreValues();
    void clearValues();
    void forceValues();
    void copyValues();
    void cutValues();
    void pasteValues();
    void useQuickActions();
    void rawEditValues();
    // Jumps to the custom date action of the selected tags, on an empty shift.
    void shiftDateComponents();
    // Runs the value action of the segment at `index`.
    void segmentActions(int index);

protected:
    EditionStepHost();

    // Makes the actions on `host`, fills the segment row and ties the actions and the buttons to
    // the steps. Called once, when the host's form is built.
    void setUpStepControls(QWidget* host, const StepControls& controls);
    // The segment row shown on the steps that choose and edit tags; the value actions enabled for
    // the edition; go back and continue set from the page.
    void updateStepControls(QWidget* segmentsView);

    // Refreshes the host's controls once a page was shown or changed.
    virtual void refreshStepControls() = 0;
    // A page was configured for the host, before it reports its changes.
    virtual void didInstallPage(EditionEditStepViewController* page);
    // A one-click action changed the values.
    virtual void didChangeValues();
    // The last step was left and its edition applied.
    virtual void didFinishEdition() = 0;

    EditorEditionCache cache_;

private:
    // Changes the values when the segment's action is enabled for the edition.
    void runValueAction(int segment, bool (EditorEditionCache::*change)() const);

    QWidget* host_ = nullptr;
    StepControls controls_;
    EditionValueActions* actions_ = nullptr;
    std::unique_ptr<EditionEditStepViewController> currentViewController_;
};

} // namespace corvelle
