#include "sectionkit/TasksPopoverController.h"

#include "engine/halvex/kit/TaskManager.h"
#include "filemodel/TaskListModel.h"
#include "sectionkit/TaskItemTableCellView.h"
#include "widgets/FormTexts.h"

#include "ui_TasksPopover.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace corvelle {

namespace {

constexpr double maximumVisibleRows = 6.5;
constexpr int chromeHeight = 20;

TasksPopoverController* sharedController = nullptr;

} // namespace

TasksPopoverController& TasksPopoverController::shared()
{
    static TasksPopoverController* controller = [] {
        auto* made = new TasksPopoverController;
        sharedController = made;
        // Widgets must go before the application does.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
            sharedController = nullptr;
            delete controller;
        });
        return made;
    }();
    return *controller;
}

bool TasksPopoverController::isSharedShown()
{
    return sharedController && sharedController->isShown();
}

TasksPopoverController::TasksPopoverController()
    : ui_(std::make_unique<Ui::TasksPopover>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    taskListModel_ = new TaskListModel(this);
    taskCellView_ = new TaskItemTableCellView(this);
    QTableView* table = ui_->taskTableView;
    table->setModel(taskListModel_);
    table->setItemDelegate(taskCellView_);
    table->horizontalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setFrameShape(QFrame::NoFrame);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are as high as their texts, one may be higher than the list: the list scrolls by
    // pixels, so that every line of such a row can be brought into view.
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->verticalHeader()->setDefaultSectionSize(taskCellView_->sizeHint(QStyleOptionViewItem(), {}).height());

    connect(taskListModel_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int row = first; row <= last; ++row)
            fitRow(row);
        updateHeight();
    });
    connect(taskListModel_, &QAbstractItemModel::rowsRemoved, this, [this] { updateHeight(); });
    // A row is as high as what it shows: a task that ends with messages shows them, a new
    // description may take another line.
    connect(taskListModel_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                bool changed = false;
                for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
                    changed = fitRow(row) || changed;
                if (changed)
                    updateHeight();
            });
    connect(taskCellView_, &QAbstractItemDelegate::sizeHintChanged, this, [this](const QModelIndex& index) {
        if (fitRow(index.row()))
            updateHeight();
    });
    // The texts wrap at the rows' width, which the scroll bar narrows when it comes.
    table->viewport()->installEventFilter(this);
    fitRows();
}

TasksPopoverController::~TasksPopoverController() = default;

QTableView* TasksPopoverController::taskTableView() const
{
    return ui_->taskTableView;
}

int TasksPopoverController::rowWidth() const
{
    // Before the popover is first laid out its table is narrower than it will be.
    return laidOut_ ? ui_->taskTableView->viewport()->width() : TaskItemTableCellView::defaultWidth;
}

bool TasksPopoverController::fitRow(int row)
{
    QTableView* table = ui_->taskTableView;
    const QModelIndex index = taskListModel_->index(row, 0);
    if (!index.isValid())
        return false;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, rowWidth(), table->verticalHeader()->defaultSectionSize());
    const int height = std::max(taskCellView_->sizeHint(option, index).height(), table->verticalHeader()->defaultSectionSize());
    if (table->rowHeight(row) == height)
        return false;
    table->setRowHeight(row, height);
    return true;
}

void TasksPopoverController::fitRows()
{
    for (int row = 0; row < taskListModel_->rowCount(); ++row)
        fitRow(row);
    fittedWidth_ = rowWidth();
    updateHeight();
}

bool TasksPopoverController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->taskTableView->viewport() && event->type() == QEvent::Resize) {
        // The rows span the viewport; the first resize is the popover's first layout.
        laidOut_ = true;
        if (rowWidth() != fittedWidth_)
            fitRows();
    }
    return PopoverController::eventFilter(watched, event);
}

int TasksPopoverController::preferredHeight() const
{
    const QTableView* table = ui_->taskTableView;
    const int rowHeight = table->verticalHeader()->defaultSectionSize();
    int rowsHeight = 0;
    for (int row = 0; row < taskListModel_->rowCount(); ++row)
        rowsHeight += table->rowHeight(row);
    const double listHeight = std::min(double(std::max(rowsHeight, rowHeight)), rowHeight * maximumVisibleRows);
    int height = int(std::lround(listHeight)) + chromeHeight;
    // A popover taller than the screen would hang off it.
    const QWidget* anchor = this->anchor();
    if (const QScreen* screen = anchor ? anchor->screen() : this->screen())
        height = std::min(height, screen->availableGeometry().height());
    return height;
}

void TasksPopoverController::updateHeight()
{
    const int height = preferredHeight();
    QWidget* content = this;
    if (heightAnimation_)
        heightAnimation_->stop();
    if (!isShown()) {
        content->setFixedHeight(height);
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(animationMilliseconds);
    animation->setStartValue(content->height());
    animation->setEndValue(height);
    connect(animation, &QVariantAnimation::valueChanged, content,
            [content](const QVariant& value) { content->setFixedHeight(value.toInt()); });
    heightAnimation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void TasksPopoverController::popoverDidClose()
{
    halvex::TaskManager::shared().clearFinishedTasks();
    taskListModel_->reload();
    updateHeight();
    PopoverController::popoverDidClose();
    Q_EMIT finishedTasksCleared();
}

} // namespace corvelle
