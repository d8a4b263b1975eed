#pragma once

#include "platform/brisa/ui/DynamicTouchBar.h"
#include "sectionkit/PopoverController.h"

#include <QPointer>

class QTableView;
class QVariantAnimation;

namespace Ui {
class TasksPopover;
} // namespace Ui

namespace corvelle {

class TaskItemTableCellView;
class TaskListModel;

// The popover of the editor window's Tasks button: one row per task of the shared task
// manager, queued, running and done alike. The list follows the tasks the manager adds and
// removes; each row follows its own task.
//
// Done tasks stay listed while the popover is open, so that the user sees how they ended;
// closing the popover clears them from the manager's list.
class TasksPopoverController : public PopoverController {
    Q_OBJECT

public:
    // Made on first use, with its view loaded at once; it lives for the whole run.
    static TasksPopoverController& shared();
    // Whether the shared popover is on screen; false, without making it, before its first use.
    static bool isSharedShown();

    QTableView* taskTableView() const;
    TaskListModel* taskListModel() const { return taskListModel_; }
    TaskItemTableCellView* taskCellView() const { return taskCellView_; }
    QList<brisa::DynamicTouchBarItem*> makeTouchBar() { return dynamicTouchBar_.touchBar(); }

    // Sizes the list to its rows: one row high at least, six and a half at most, plus 20, and
    // never higher than the screen's available height. The change is animated while the
    // popover is on screen.
    void updateHeight();
    // The height updateHeight() sets.
    int preferredHeight() const;

    void popoverDidClose() override;

    static constexpr int animationMilliseconds = 300;

Q_SIGNALS:
    // The popover closed and the done tasks left the manager's list.
    void finishedTasksCleared();

protected:
    TasksPopoverController();
    ~TasksPopoverController() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each row is as high as its content at the rows' width, and never lower than a row of a
    // task without messages; whether the row's height changed.
    bool fitRow(int row);
    void fitRows();
    // The width the rows have, or will have once the popover is first laid out.
    int rowWidth() const;

    std::unique_ptr<Ui::TasksPopover> ui_;
    TaskListModel* taskListModel_ = nullptr;
    TaskItemTableCellView* taskCellView_ = nullptr;
    brisa::DynamicTouchBar dynamicTouchBar_;
    QPointer<QVariantAnimation> heightAnimation_;
    // The rows' width that their heights were fitted to.
    int fittedWidth_ = 0;
    bool laidOut_ = false;
};

} // namespace corvelle
