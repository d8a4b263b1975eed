#pragma once

#include "engine/halvex/dates/DateEdition.h"
#include "platform/brisa/ui/DynamicTouchBar.h"

#include <QDialog>

#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace Ui {
class UpdateDatesWindow;
}

namespace corvelle {

class DateTimeActionViewController;

// The sheet of the update-all-dates command: one date action editor (select a date, update or
// shift components). It writes nothing: once it ended with 1 its opener reads
// selectedDateEdition() and applies it to the date tags of the selected files. The sheet fits
// its height to the editor's fields as the user switches between the three kinds, and does not
// apply while a text typed into them is no date or no number.
class UpdateDatesWindowController : public QDialog {
    Q_OBJECT

public:
    explicit UpdateDatesWindowController(QWidget* parent = nullptr);
    ~UpdateDatesWindowController() override;

    // The edition of the editor's selected kind; none without one.
    std::optional<halvex::DateEdition> selectedDateEdition() const;

    DateTimeActionViewController* actionViewController() const { return actionViewController_; }
    QPushButton* applyButton() const;
    // Says, under the editor, why what was typed cannot be applied; hidden while it can.
    QLabel* entryProblemLabel() const;
    brisa::DynamicTouchBar& dynamicTouchBar() { return dynamicTouchBar_; }

public Q_SLOTS:
    void cancelSheet();
    // Ends the typing in a field first, so that the number typed is part of the edition. A text
    // typed that cannot be read keeps the sheet open: nothing is applied in its place.
    void applySheet();

private:
    void setupTouchBar();
    // Apply is on only while every text typed reads; the reason shows under the editor.
    void showEntryProblem();

    std::unique_ptr<Ui::UpdateDatesWindow> ui_;
    DateTimeActionViewController* actionViewController_ = nullptr;
    brisa::DynamicTouchBar dynamicTouchBar_;
};

} // namespace corvelle
