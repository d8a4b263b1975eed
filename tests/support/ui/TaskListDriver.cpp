/*
 * Drives the task popover with real mouse clicks and reads its rows through the cell that draws
 * them. The popover and the task manager are shared by the process, so most helpers are static;
 * the controller is needed only for the Tasks button and for saving. A task is found by its row in
 * the popover's model, and both reading a row and clicking Cancel start from that index.
 */
#include "support/ui/TaskListDriver.h"

#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "filemodel/TaskListModel.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/LocalizedTaskText.h"
#include "sectionkit/TaskItemTableCellView.h"
#include "sectionkit/TasksPopoverController.h"
#include "support/WaitDeadlines.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTableView>
#include <QtTest>

namespace corvelle::test {

TaskListDriver::TaskListDriver(EditorWindowController& controller) : controller_(controller) {}

QStringList TaskListDriver::saveAllAgain(int timeout) const
{
    // Without this, the wait below could find an earlier save that has already ended and take it
    // for the new one.
    halvex::TaskManager::shared().clearFinishedTasks();
    controller_.performAction(controller_.commandAction(EditorFileCommand::saveAllEditedFiles));
    std::shared_ptr<halvex::SaveTagEditorsTask> save;
    // The macro leaves with a bare return, which a function returning a list cannot contain, hence
    // the lambda. After a timeout the code goes on, and save may still be null, which the loop
    // below allows for.
    [&] { QTRY_VERIFY_WITH_TIMEOUT((save = last<halvex::SaveTagEditorsTask>()) && save->isDone(), timeout); }();
    QStringList told;
    for (const halvex::TaskMessage& message : save ? save->messages() : QList<halvex::TaskMessage>())
        told << localizedDescription(message);
    return told;
}

void TaskListDriver::open()
{
    TasksPopoverController& popover = TasksPopoverController::shared();
    if (popover.isShown())
        return;
    QAbstractButton* button = nullptr;
    // Each poll asks for the button anew, as it may be missing or hidden at first.
    QTRY_VERIFY((button = controller_.editorViewController()->taskButton()) && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(popover.isShown());
}

void TaskListDriver::close()
{
    TasksPopoverController& popover = TasksPopoverController::shared();
    popover.close();
    QTRY_VERIFY(!popover.isShown());
}

QModelIndex TaskListDriver::indexOf(const std::shared_ptr<halvex::AbstractTask>& task)
{
    TaskListModel* model = TasksPopoverController::shared().taskListModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        // Compares the task objects themselves, so two tasks with the same title are kept apart.
        if (model->taskAt(row) == task)
            return model->index(row, 0);
    }
    return {};
}

TaskListDriver::Row TaskListDriver::row(const std::shared_ptr<halvex::AbstractTask>& task)
{
    Row shown;
    const QModelIndex index = indexOf(task);
    if (!index.isValid())
        return shown;
    TasksPopoverController& popover = TasksPopoverController::shared();
    TaskItemTableCellView* cell = popover.taskCellView();
    // The fields read below belong to this one cell, so it has to be filled for the index first.
    QWidget* form = cell->cellFor(index, popover.taskTableView()->visualRect(index));
    shown.listed = true;
    shown.title = cell->titleTextField()->text();
    shown.description = cell->descriptionTextField()->text();
    const QLabel* count = cell->progressTextField();
    // Asks about visibility relative to the form, since isVisible() would be false whenever the
    // form itself is not on screen.
    shown.progressShown = count->isVisibleTo(form);
    if (shown.progressShown) {
        // What the label draws: its text right-aligned, so that a text wider than the label
        // loses its start ("1,720 of 2,000 files" read as "20 of 2,000 files").
        const QString text = count->text();
        const int room = count->contentsRect().width();
        qsizetype cut = 0;
        // Drops characters from the start until the rest fits: in the example above, cut ends at
        // 3. If not even one character fits, the progress is empty.
        while (cut < text.size() && count->fontMetrics().horizontalAdvance(text.mid(cut)) > room)
            ++cut;
        shown.progress = text.mid(cut);
    }
    shown.cancelShown = cell->cancelButton()->isVisibleTo(form);
    shown.statusSymbol = TaskItemTableCellView::statusSymbolName(index);
    return shown;
}

void TaskListDriver::clickCancel(const std::shared_ptr<halvex::AbstractTask>& task)
{
    const QModelIndex index = indexOf(task);
    QVERIFY2(index.isValid(), "the task has no row in the list");
    QVERIFY2(row(task).cancelShown, "the task's row shows no Cancel");
    TasksPopoverController& popover = TasksPopoverController::shared();
    QTableView* table = popover.taskTableView();
    // The rectangle derives from visualRect(), so it is in viewport coordinates and the click goes
    // to the viewport, not to the table.
    const QRect target = popover.taskCellView()->cancelButtonRect(index, table->visualRect(index));
    QVERIFY(!target.isEmpty());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, target.center());
}

QString TaskListDriver::buttonCount() const
{
    QAbstractButton* button = controller_.editorViewController()->taskButton();
    if (!button || !button->isVisible())
        return {};
    const auto* count = button->findChild<QLabel*>(QStringLiteral("taskProgressCount"));
    return count && count->isVisible() ? count->text() : QString();
}

} // namespace corvelle::test
