#pragma once

#include "editing/EditionStepHost.h"
#include "platform/brisa/ui/DynamicTouchBar.h"

#include <QDialog>

#include <memory>
#include <optional>

class QPushButton;

namespace Ui {
class TagEditingWindow;
}

namespace corvelle {

// The sheet that edits the selected tags of the selected files step by step: a new page per step
// in its container, the eight one-click value actions above it, cancel, go back and continue
// below. It writes nothing itself: the pages and the cache queue edition tasks. It ends with 1
// after an edition was applied (or a one-click action ran), with 0 when cancelled.
//
//     TagEditingWindowController::present(sectionView, EditorEditionCache(valueSet));
class TagEditingWindowController : public QDialog, public EditionStepHost {
    Q_OBJECT

public:
    explicit TagEditingWindowController(QWidget* parent = nullptr);
    ~TagEditingWindowController() override;

    // Opens a sheet on `host`'s window for the cache, at its first step, or at `step` when given
    // (the quick actions or the raw value); the sheet presenter deletes the sheet once it ended. None when
    // the window cannot show a sheet now.
    static TagEditingWindowController* present(QWidget* host, const EditorEditionCache& cache,
                                               std::optional<Step> step = std::nullopt);

    // Replaces the edition and shows its first step.
    void setCache(const EditorEditionCache& cache);
    void showQuickActions();
    void showRawEdition();

    // The host contract.
    QObject* hostObject() override { return this; }
    bool prefersVerticalLayout() const override { return false; }
    void updateInterface() override;
    // The value actions of the steps, in place of the widget's own list of actions.
    using EditionStepHost::actions;

    QWidget* actionsSegmentControl() const;
    QPushButton* cancelButton() const;
    QPushButton* goBackButton() const;
    QPushButton* continueButton() const;
    brisa::DynamicTouchBar& dynamicTouchBar() { return dynamicTouchBar_; }

public Q_SLOTS:
    void cancelEdition();
    void closeEdition();

protected:
    void refreshStepControls() override { updateInterface(); }
    // Escape in a value editor cancels the sheet; the new page takes the focus.
    void didInstallPage(EditionEditStepViewController* page) override;
    // A one-click action ends the sheet, as applied.
    void didChangeValues() override;
    void didFinishEdition() override;

private:
    void setupTouchBar();
    void endSheet(int returnCode);

    std::unique_ptr<Ui::TagEditingWindow> ui_;
    brisa::DynamicTouchBar dynamicTouchBar_;
};

} // namespace corvelle
