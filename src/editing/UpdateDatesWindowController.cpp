/*
 * Puts a date action editor into a dialog and lets it hold all the input: the sheet keeps no copy
 * and asks the editor for the edition or for an entry problem when needed. Each change the editor
 * reports runs showEntryProblem, which sets the message and the Apply button. applySheet finishes
 * the typing, asks once more and ends the dialog only without a problem.
 */
#include "editing/UpdateDatesWindowController.h"

#include "editkit/DateTimeActionViewController.h"
#include "platform/brisa/ui/DynamicTouchBarItemSet.h"
#include "platform/brisa/ui/FilledSubview.h"
#include "platform/brisa/ui/WindowControl.h"
#include "widgets/FormTexts.h"
#include "widgets/TextLocalizer.h"

#include "ui_UpdateDatesWindow.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace corvelle {

UpdateDatesWindowController::UpdateDatesWindowController(QWidget* parent)
    : QDialog(parent)
    , ui_(std::make_unique<Ui::UpdateDatesWindow>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    actionViewController_ = new DateTimeActionViewController(ui_->containerView);
    brisa::FilledSubview::setFilledSubview(ui_->containerView, actionViewController_);
    // The window follows the fields of the chosen kind.
    QPointer<UpdateDatesWindowController> weakSelf(this);
    // The editor keeps these handlers, so they hold a guarded pointer and do nothing once the
    // window is gone.
    actionViewController_->setEditionTypeChangeHandler([weakSelf] {
        if (weakSelf)
            weakSelf->adjustSize();
    });
    actionViewController_->setChangesHandler([weakSelf] {
        if (weakSelf)
            weakSelf->showEntryProblem();
    });
    connect(ui_->cancelButton, &QAbstractButton::clicked, this, &UpdateDatesWindowController::cancelSheet);
    connect(ui_->applyButton, &QAbstractButton::clicked, this, &UpdateDatesWindowController::applySheet);
    setupTouchBar();
    ui_->cancelButton->setEnabled(true);
    // Called once by hand, so that the label and the Apply button are right before the editor
    // reports its first change.
    showEntryProblem();
}

void UpdateDatesWindowController::showEntryProblem()
{
    const std::optional<QString> problem = actionViewController_->entryProblem();
    ui_->entryProblemLabel->setText(problem.value_or(QString()));
    ui_->entryProblemLabel->setVisible(problem.has_value());
    ui_->applyButton->setEnabled(!problem);
    // Showing or hiding the label changes the height the sheet needs, so the size is fitted last.
    adjustSize();
}

// The Ui class is complete only in this source, and deleting it through unique_ptr needs that.
UpdateDatesWindowController::~UpdateDatesWindowController() = default;

QPushButton* UpdateDatesWindowController::applyButton() const { return ui_->applyButton; }

QLabel* UpdateDatesWindowController::entryProblemLabel() const { return ui_->entryProblemLabel; }

void UpdateDatesWindowController::setupTouchBar()
{
    dynamicTouchBar_.addItemSet({}).addSheetButtons(
        this, localizedString(QStringLiteral("EditorPanelCancelTouchButton")), [this] { cancelSheet(); },
        localizedString(QStringLiteral("EditorPanelApplyTouchButton")), [this] { applySheet(); });
}

std::optional<halvex::DateEdition> UpdateDatesWindowController::selectedDateEdition() const
{
    return actionViewController_->selectedEdition();
}

void UpdateDatesWindowController::cancelSheet()
{
    done(QDialog::Rejected);
}

void UpdateDatesWindowController::applySheet()
{
    // A date half typed is read first, as leaving its field does: no date, and it stays as typed.
    actionViewController_->endTyping();
    // Ending the typing can bring up a problem not known before, and the touch bar calls this
    // method directly, so the state of the Apply button is not enough.
    if (actionViewController_->entryProblem()) {
        showEntryProblem();
        return;
    }
    brisa::WindowControl::forceEndEditing(this);
    done(QDialog::Accepted);
}

} // namespace corvelle
