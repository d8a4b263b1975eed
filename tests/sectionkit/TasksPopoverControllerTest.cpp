#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/TagEditorTestSupport.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "filemodel/TaskListModel.h"
#include "sectionkit/TaskItemTableCellView.h"
#include "sectionkit/TasksPopoverController.h"
#include "support/TestEnvironment.h"
#include "support/ui/TextDirection.h"

#include "editor/GateTask.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QAbstractItemModelTester>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTextLayout>
#include <QtTest>

using corvelle::TaskItemTableCellView;
using corvelle::TasksPopoverController;
using corvelle::test::GateTask;
using corvelle::test::addGateTask;
using corvelle::test::finishAll;
using halvex::AbstractTask;
using halvex::TaskManager;

namespace {

QModelIndex indexAt(int row)
{
    return TasksPopoverController::shared().taskListModel()->index(row, 0);
}

int rowCount()
{
    return TasksPopoverController::shared().taskTableView()->model()->rowCount();
}

int rowHeight()
{
    return TasksPopoverController::shared().taskTableView()->verticalHeader()->defaultSectionSize();
}

// The row's form, filled as the popover draws it.
const TaskItemTableCellView& formAt(int row)
{
    auto& popover = TasksPopoverController::shared();
    popover.taskCellView()->cellFor(indexAt(row), QRect(0, 0, 380, rowHeight()));
    return *popover.taskCellView();
}

struct RowState {
    QString image;
    bool progressShown;
    bool cancelShown;
};

RowState stateOf(int row)
{
    const TaskItemTableCellView& form = formAt(row);
    QWidget* cell = form.imageView()->parentWidget();
    return {TaskItemTableCellView::statusSymbolName(indexAt(row)), form.progressTextField()->isVisibleTo(cell),
            form.cancelButton()->isVisibleTo(cell)};
}

// Clicks where the row shows that part, with the popover on screen.
void clickRow(int row, const std::function<QRect(const QModelIndex&, const QRect&)>& part)
{
    QTableView* table = TasksPopoverController::shared().taskTableView();
    QVERIFY(table->isVisible());
    const QRect target = part(indexAt(row), table->visualRect(indexAt(row)));
    QVERIFY(target.isValid());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, target.center());
}

bool isIdle()
{
    return !TaskManager::shared().isBusy();
}

QString describe(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The height of the label's text at the label's width, every line broken between words or,
// where a word is longer than the line, inside it; and the height of its last line.
std::pair<int, int> wholeTextHeight(const QLabel* label)
{
    QTextLayout layout(QString(label->text()).replace(QLatin1Char('\n'), QChar::LineSeparator), label->font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    qreal last = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->contentsRect().width());
        height += line.height();
        last = line.height();
    }
    layout.endLayout();
    return {int(std::floor(height)), int(std::floor(last))};
}

// Whether the label draws anything in the band of its last line, the bottom of its text.
bool drawsItsLastLine(QLabel* label, int textHeight, int lastLineHeight)
{
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const int top = (label->height() - textHeight) / 2 + textHeight - lastLineHeight;
    for (int y = std::max(0, top); y < std::min(image.height(), top + lastLineHeight); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
        }
    }
    return false;
}

// The texts of the row's form that are cut: given less room than their lines need at their
// width, or not drawn down to their last line.
QStringList cutTexts(int row, const QRect& rowRect)
{
    TaskItemTableCellView* cells = TasksPopoverController::shared().taskCellView();
    QWidget* cell = cells->cellFor(indexAt(row), rowRect);
    QStringList cut;
    for (QLabel* label : {cells->titleTextField(), cells->descriptionTextField(), cells->messagesTextField()}) {
        if (!label->isVisibleTo(cell) || label->text().isEmpty())
            continue;
        const auto [needed, lastLine] = wholeTextHeight(label);
        if (label->height() < needed)
            cut << QStringLiteral("row %1: %2 is %3 high for %4").arg(row).arg(label->objectName()).arg(label->height()).arg(needed);
        else if (!drawsItsLastLine(label, needed, lastLine))
            cut << QStringLiteral("row %1: %2 does not draw its last line").arg(row).arg(label->objectName());
    }
    return cut;
}

// What the list draws wrongly now: rows that cannot all be scrolled into view, and row by row:
// rows that overlap, a text that is cut or does not lie wholly in its row or runs into another
// text or the bar, a bar on a done task's row or none on a running one. Empty when every row is
// right.
QString rowFaults()
{
    auto& popover = TasksPopoverController::shared();
    QTableView* table = popover.taskTableView();
    TaskItemTableCellView* cells = popover.taskCellView();
    QStringList faults;
    // A list that does not show every row scrolls far enough to show every line of them.
    int rowsHeight = 0;
    for (int row = 0; row < rowCount(); ++row)
        rowsHeight += table->rowHeight(row);
    const int reach = table->viewport()->height() + table->verticalScrollBar()->maximum();
    if (reach < rowsHeight)
        faults << QStringLiteral("rows %1 high, scrolled through %2").arg(rowsHeight).arg(reach);
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex index = indexAt(row);
        const QRect rowRect = table->visualRect(index);
        for (int other = row + 1; other < rowCount(); ++other) {
            if (rowRect.intersects(table->visualRect(indexAt(other))))
                faults << QStringLiteral("row %1 overlaps row %2").arg(row).arg(other);
        }
        faults << cutTexts(row, rowRect);
        const QList<QRect> texts = cells->textRects(index, rowRect);
        const QRect bar = cells->progressBarRect(index, rowRect);
        const bool done = TaskItemTableCellView::task(index)->isDone();
        if (done != bar.isNull())
            faults << QStringLiteral("row %1 (%2) has bar %3").arg(row).arg(done ? "done" : "running", describe(bar));
        if (!bar.isNull() && !rowRect.contains(bar))
            faults << QStringLiteral("row %1 %2: bar at %3").arg(row).arg(describe(rowRect), describe(bar));
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (!rowRect.contains(texts[i]))
                faults << QStringLiteral("row %1 %2: text %3 at %4").arg(row).arg(describe(rowRect)).arg(i).arg(describe(texts[i]));
            if (texts[i].intersects(bar))
                faults << QStringLiteral("row %1: text %2 at %3 over the bar").arg(row).arg(i).arg(describe(texts[i]));
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                if (texts[i].intersects(texts[j]))
                    faults << QStringLiteral("row %1: texts %2 at %3 and %4 at %5 overlap")
                                  .arg(row).arg(i).arg(describe(texts[i])).arg(j).arg(describe(texts[j]));
            }
        }
    }
    return faults.join(QStringLiteral("; "));
}

} // namespace

class TasksPopoverControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QVERIFY(isIdle());
        window_ = std::make_unique<QWidget>();
        window_->setGeometry(50, 50, 500, 200);
        button_ = new QPushButton(QStringLiteral("Tasks"), window_.get());
        button_->setGeometry(200, 10, 80, 30);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }

    void cleanup()
    {
        TaskManager::shared().cancelAll();
        QVERIFY(finishAll(tasks_));
        tasks_.clear();
        // Closing the popover clears the done tasks: each test starts with an empty list.
        auto& popover = TasksPopoverController::shared();
        popover.show(button_, corvelle::PopoverController::Edge::bottom);
        popover.close();
        QTRY_COMPARE(rowCount(), 0);
        window_.reset();
    }

    void rowsFollowTheirTasksFromWaitingToDone()
    {
        auto& popover = TasksPopoverController::shared();
        QAbstractItemModelTester tester(popover.taskListModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto running = track(addGateTask({QStringLiteral("disk full")}));
        auto waiting = track(addGateTask());
        QTRY_COMPARE(running->status(), AbstractTask::Status::running);
        QCOMPARE(rowCount(), 2);

        QCOMPARE(TaskItemTableCellView::task(indexAt(0)), running);
        QTRY_COMPARE(formAt(0).progressTextField()->text(), QStringLiteral("1 of 4 files"));
        QCOMPARE(formAt(0).progressIndicator()->value(), TaskItemTableCellView::progressSteps / 4);
        QCOMPARE(formAt(0).titleTextField()->text(), QStringLiteral("GateTaskTitle"));
        // Running: how many files it did of how many, and a way to stop it.
        QCOMPARE(stateOf(0).image, QString());
        QVERIFY(stateOf(0).progressShown);
        QVERIFY(stateOf(0).cancelShown);
        // Waiting: no count yet.
        QCOMPARE(stateOf(1).image, QString());
        QVERIFY(!stateOf(1).progressShown);
        QVERIFY(stateOf(1).cancelShown);

        popover.show(button_, corvelle::PopoverController::Edge::bottom);
        QTRY_VERIFY(popover.taskTableView()->viewport()->height() >= 2 * rowHeight());
        clickRow(1, [&](const QModelIndex& index, const QRect& rect) {
            return popover.taskCellView()->cancelButtonRect(index, rect);
        });
        QCOMPARE(waiting->status(), AbstractTask::Status::cancelled);
        QTRY_COMPARE(TaskItemTableCellView::statusSymbolName(indexAt(1)), QStringLiteral("xmark.circle"));
        QCOMPARE(rowCount(), 2); // done tasks stay listed

        running->open();
        QTRY_COMPARE(TaskItemTableCellView::statusSymbolName(indexAt(0)), QStringLiteral("exclamationmark.circle"));
        QCOMPARE(formAt(0).progressIndicator()->value(), TaskItemTableCellView::progressSteps);
        for (int row = 0; row < 2; ++row) {
            QVERIFY(!stateOf(row).progressShown);
            QVERIFY(!stateOf(row).cancelShown);
            QVERIFY(!TaskItemTableCellView::canCancelTask(indexAt(row)));
        }

        auto clean = track(addGateTask());
        QCOMPARE(rowCount(), 3);
        clean->open();
        QTRY_COMPARE(TaskItemTableCellView::statusSymbolName(indexAt(2)), QStringLiteral("checkmark.circle"));
    }

    // The work going on now is the list's first row, above the work waiting its turn and, last,
    // the work that ended; each row moves as its task starts and ends.
    void runningTasksComeFirst()
    {
        auto& popover = TasksPopoverController::shared();
        QAbstractItemModelTester tester(popover.taskListModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto done = track(addGateTask());
        done->open();
        QTRY_VERIFY(done->isDone());
        auto first = track(addGateTask());
        auto second = track(addGateTask());
        QTRY_COMPARE(first->status(), AbstractTask::Status::running);
        const auto order = [] {
            QList<std::shared_ptr<AbstractTask>> tasks;
            for (int row = 0; row < rowCount(); ++row)
                tasks << TaskItemTableCellView::task(indexAt(row));
            return tasks;
        };
        using Tasks = QList<std::shared_ptr<AbstractTask>>;
        QTRY_VERIFY(order() == (Tasks{first, second, done}));
        first->open();
        QTRY_COMPARE(second->status(), AbstractTask::Status::running);
        QTRY_VERIFY(order() == (Tasks{second, done, first}));
        second->open();
        QTRY_VERIFY(second->isDone());
        QTRY_VERIFY(order() == (Tasks{done, first, second}));
    }

    void theCancelButtonStopsARunningTask()
    {
        auto& popover = TasksPopoverController::shared();
        auto task = track(addGateTask());
        QTRY_COMPARE(task->status(), AbstractTask::Status::running);
        popover.show(button_, corvelle::PopoverController::Edge::bottom);
        QTRY_VERIFY(popover.taskTableView()->viewport()->height() >= rowHeight());
        clickRow(0, [&](const QModelIndex& index, const QRect& rect) {
            return popover.taskCellView()->cancelButtonRect(index, rect);
        });
        QTRY_COMPARE(task->status(), AbstractTask::Status::cancelled);
        QTRY_COMPARE(TaskItemTableCellView::statusSymbolName(indexAt(0)), QStringLiteral("xmark.circle"));
        // Cancelling a done task does nothing.
        TaskItemTableCellView::cancelTask(indexAt(0));
        QCOMPARE(task->status(), AbstractTask::Status::cancelled);
    }

    // A file that cannot be opened leaves more than a "!": the row of the import shows which
    // file failed and why, in a taller row, from the moment the task ends; clicking the mark
    // folds the messages away, and clicking again shows them. The error alerts play no part.
    // A name holding a right-to-left override turns only itself around, not its reason.
    void aFailedImportShowsItsFilesAndReasons()
    {
        auto& popover = TasksPopoverController::shared();
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("gone.jpg"));
        const QString notMedia = folder.filePath(QStringLiteral("notmedia.jpg"));
        const QString turned = QStringLiteral("clip\u202Eelif.jpg");
        QVERIFY(QFile::copy(corvelle::test::fixturePath(QStringLiteral("notmedia.jpg")), notMedia));
        auto import = std::make_shared<halvex::ImportTagEditorsTask>(halvex::ImportTagEditorsTask::Settings(
            halvex::test::sourcesOf({missing, notMedia, folder.filePath(turned)})));
        TaskManager::shared().add(import);
        QTRY_VERIFY_WITH_TIMEOUT(import->isDone() && isIdle(), 30000);
        QCoreApplication::processEvents();
        QVERIFY(!import->messages().isEmpty());
        QCOMPARE(TaskItemTableCellView::statusSymbolName(indexAt(0)), QStringLiteral("exclamationmark.circle"));
        const QString messages = TaskItemTableCellView::messagesText(indexAt(0));
        QVERIFY2(messages.contains(QStringLiteral("gone.jpg")), qPrintable(messages));
        QVERIFY2(messages.contains(QStringLiteral("notmedia.jpg")), qPrintable(messages));
        const QStringList lines = messages.split(QLatin1Char('\n'));
        const auto turnedLine = std::find_if(lines.cbegin(), lines.cend(), [&turned](const QString& line) {
            return line.contains(turned);
        });
        QVERIFY2(turnedLine != lines.cend(), qPrintable(messages));
        const QString reason = turnedLine->mid(turnedLine->lastIndexOf(turned) + turned.size()).section(QLatin1Char(' '), 1);
        QVERIFY2(corvelle::test::runsLeftToRight(*turnedLine, reason), qPrintable(*turnedLine));
        QVERIFY(indexAt(0).data(corvelle::TaskListModel::MessagesShownRole).toBool());

        popover.show(button_, corvelle::PopoverController::Edge::bottom);
        QTRY_VERIFY(popover.taskTableView()->viewport()->height() >= rowHeight());
        const TaskItemTableCellView& form = formAt(0);
        QVERIFY(form.messagesTextField()->isVisibleTo(form.imageView()->parentWidget()));
        QCOMPARE(form.messagesTextField()->text(), messages);
        QVERIFY(popover.taskTableView()->rowHeight(0) > rowHeight());
        QVERIFY(popover.preferredHeight() > rowHeight() + 20);

        const auto statusImage = [&](const QModelIndex& index, const QRect& rect) {
            return popover.taskCellView()->statusImageRect(index, rect);
        };
        clickRow(0, statusImage);
        QVERIFY(!indexAt(0).data(corvelle::TaskListModel::MessagesShownRole).toBool());
        QVERIFY(!formAt(0).messagesTextField()->isVisibleTo(formAt(0).imageView()->parentWidget()));
        QCOMPARE(popover.taskTableView()->rowHeight(0), rowHeight());
        clickRow(0, statusImage);
        QVERIFY(indexAt(0).data(corvelle::TaskListModel::MessagesShownRole).toBool());
        QVERIFY(popover.taskTableView()->rowHeight(0) > rowHeight());
    }

    // A failed open with its messages, one of them naming a file whose name is one word longer
    // than the row, done tasks and a running one: each row is as tall as what it shows, the long
    // word broken into lines, so no text is cut or runs into another row, another text or the
    // bar, and only the running task has a bar. Still so once the rows are many enough to
    // scroll, which makes them narrower.
    void everyRowHoldsItsWholeContent()
    {
        auto& popover = TasksPopoverController::shared();
        QTemporaryDir folder;
        const QString notMedia = folder.filePath(QStringLiteral("notmedia.jpg"));
        QVERIFY(QFile::copy(corvelle::test::fixturePath(QStringLiteral("notmedia.jpg")), notMedia));
        const QString longName = QString(180, QLatin1Char('a')) + QStringLiteral(".mov");
        auto import = std::make_shared<halvex::ImportTagEditorsTask>(halvex::ImportTagEditorsTask::Settings(
            halvex::test::sourcesOf({folder.filePath(QStringLiteral("gone.jpg")), notMedia, folder.filePath(longName)})));
        TaskManager::shared().add(import);
        QTRY_VERIFY(import->isDone() && isIdle());
        QCOMPARE(import->messages().size(), 3);
        QVERIFY(TaskItemTableCellView::messagesText(indexAt(0)).contains(longName));
        QList<std::shared_ptr<GateTask>> done{track(addGateTask()), track(addGateTask())};
        QVERIFY(finishAll(done));
        auto running = track(addGateTask());
        QTRY_COMPARE(running->status(), AbstractTask::Status::running);

        popover.show(button_, corvelle::PopoverController::Edge::bottom);
        QVERIFY(popover.isShown());
        QCOMPARE(rowCount(), 4);
        // The running task comes first; the import's row, with its messages, among the ended ones.
        QVERIFY(!indexAt(0).data(corvelle::TaskListModel::MessagesShownRole).toBool());
        int importRow = -1;
        for (int row = 0; row < rowCount(); ++row) {
            if (TaskItemTableCellView::messagesText(indexAt(row)).contains(longName))
                importRow = row;
        }
        QVERIFY(importRow > 0);
        QVERIFY(indexAt(importRow).data(corvelle::TaskListModel::MessagesShownRole).toBool());
        QTRY_COMPARE(rowFaults(), QString());
        QVERIFY(popover.taskTableView()->rowHeight(importRow) > popover.taskTableView()->rowHeight(0));

        QList<std::shared_ptr<GateTask>> more;
        for (int index = 0; index < 6; ++index)
            more << track(addGateTask());
        QVERIFY(finishAll(more + QList<std::shared_ptr<GateTask>>{running}));
        QTRY_VERIFY(popover.taskTableView()->verticalScrollBar()->isVisible());
        QTRY_COMPARE(rowFaults(), QString());
    }

    // Next to a button at the screen's corner, the popover still lies wholly on the screen.
    void thePopoverStaysOnScreen()
    {
        auto& popover = TasksPopoverController::shared();
        const QRect available = window_->screen()->availableGeometry();
        window_->move(available.right() - window_->width() + 1, available.bottom() - window_->height() + 1);
        button_->move(window_->width() - button_->width(), window_->height() - button_->height());
        QList<std::shared_ptr<GateTask>> added;
        for (int index = 0; index < 4; ++index)
            added << track(addGateTask());
        popover.show(button_, corvelle::PopoverController::Edge::bottom);
        QVERIFY(popover.isShown());
        const auto where = [&] {
            QRect frame = popover.popover()->frameGeometry();
            return QStringLiteral("%1,%2 %3x%4 in %5,%6 %7x%8")
                .arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())
                .arg(available.x()).arg(available.y()).arg(available.width()).arg(available.height());
        };
        QTRY_VERIFY2(available.contains(popover.popover()->frameGeometry()), qPrintable(where()));
        QVERIFY(finishAll(added));
    }

    void theListIsOneToSixAndAHalfRowsHigh_data()
    {
        QTest::addColumn<int>("tasks");
        QTest::addColumn<double>("rows");
        QTest::newRow("none") << 0 << 1.0;
        QTest::newRow("three") << 3 << 3.0;
        QTest::newRow("ten") << 10 << 6.5;
    }

    void theListIsOneToSixAndAHalfRowsHigh()
    {
        QFETCH(int, tasks);
        QFETCH(double, rows);
        QList<std::shared_ptr<GateTask>> added;
        for (int index = 0; index < tasks; ++index)
            added << track(addGateTask());
        QVERIFY(finishAll(added));
        auto& popover = TasksPopoverController::shared();
        QCOMPARE(rowCount(), tasks);
        const int expected = int(std::lround(rows * rowHeight())) + 20;
        QCOMPARE(popover.preferredHeight(), expected);
        QCOMPARE(popover.height(), expected);
    }

    void closingThePopoverClearsTheDoneTasks()
    {
        auto& popover = TasksPopoverController::shared();
        auto done = track(addGateTask());
        QVERIFY(finishAll({done}));
        auto running = track(addGateTask());
        QTRY_COMPARE(running->status(), AbstractTask::Status::running);

        popover.toggle(button_, corvelle::PopoverController::Edge::bottom);
        QVERIFY(popover.isShown());
        QCOMPARE(rowCount(), 2);
        // While on screen the height follows the rows, animated.
        auto another = track(addGateTask());
        QCOMPARE(rowCount(), 3);
        QCOMPARE(popover.height(), 2 * rowHeight() + 20);
        QTRY_COMPARE(popover.height(), 3 * rowHeight() + 20);

        popover.toggle(button_, corvelle::PopoverController::Edge::bottom);
        QTRY_COMPARE(rowCount(), 2);
        QCOMPARE(TaskItemTableCellView::task(indexAt(0)), running);
        QCOMPARE(popover.height(), 2 * rowHeight() + 20);
    }

private:
    std::shared_ptr<GateTask> track(std::shared_ptr<GateTask> task)
    {
        tasks_ << task;
        return task;
    }

    std::unique_ptr<QWidget> window_;
    QPushButton* button_ = nullptr;
    QList<std::shared_ptr<GateTask>> tasks_;
};

QTEST_MAIN(TasksPopoverControllerTest)
#include "TasksPopoverControllerTest.moc"
