#pragma once

#include "editing/EditionStepHost.h"
#include "platform/brisa/core/SignalObservation.h"
#include "sectionkit/EditorBarController.h"

#include <memory>

class QPushButton;
class QToolButton;

namespace Ui {
class EditorTagSidebar;
}

namespace corvelle {

// The editing sidebar of the Tags section: it follows the rows selected in the tag table, keeps
// one edition of them and runs the edit steps on it, a new page per step, with the eight
// one-click value actions and copy, cut and paste above the page, go back and continue below.
// Reselecting the same values keeps the step and what the user typed; other values start again.
class EditorTagSidebarController final : public EditorBarController, public EditionStepHost {
    Q_OBJECT

public:
    explicit EditorTagSidebarController(EditorViewController* editorViewController);
    ~EditorTagSidebarController() override;

    // The host contract.
    QObject* hostObject() override { return this; }
    bool prefersVerticalLayout() const override { return true; }
    void updateInterface() override;
    // The value actions of the steps, in place of the widget's own list of actions.
    using EditionStepHost::actions;

    void setupViews() override;
    void focus() override;
    void startObserving() override;
    void stopObserving() override;

    // Takes the values selected in the tag table; a new edition when they differ.
    void reloadEdition();

    QWidget* editionView() const;
    QWidget* placeholderView() const;
    QWidget* actionsSegmentControl() const;
    QToolButton* copyValueButton() const;
    QToolButton* cutValueButton() const;
    QToolButton* pasteValueButton() const;
    QPushButton* editionGoBackButton() const;
    QPushButton* editionContinueButton() const;

public Q_SLOTS:
    void continueOrFocusEdition();

protected:
    void refreshStepControls() override { updateControls(); }
    // The new values come back with the table's reload: the table takes the focus.
    void didFinishEdition() override;

private:
    void updateControls();

    std::unique_ptr<Ui::EditorTagSidebar> ui_;
    brisa::SignalObservation tableObservation_;
};

} // namespace corvelle
