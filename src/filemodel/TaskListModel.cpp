/*
 * Mirrors the shared task manager's tasks as list rows. The manager's signals drive it: a task
 * added, removed or changing status leads to reload(), which edits the rows step by step until
 * they match the wanted order, while progress only announces a changed row through
 * taskDidChange(). The set of tasks whose messages are hidden is read by data(), changed by
 * setData() and pruned by reload().
 */
#include "filemodel/TaskListModel.h"

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"

#include <algorithm>

namespace corvelle {

TaskListModel::TaskListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    halvex::TaskManager* manager = &halvex::TaskManager::shared();
    connect(manager, &halvex::TaskManager::taskAdded, this, &TaskListModel::reload);
    connect(manager, &halvex::TaskManager::taskRemoved, this, &TaskListModel::reload);
    connect(manager, &halvex::TaskManager::taskProgressed, this, &TaskListModel::taskDidChange);
    // A task that starts or ends changes its place as well as its row.
    connect(manager, &halvex::TaskManager::taskStatusChanged, this, [this](const std::shared_ptr<halvex::AbstractTask>& task) {
        // Reordering goes first, so that the change is then announced for the row where the task
        // now stands.
        reload();
        taskDidChange(task);
    });
    // Picks up the tasks the manager already holds, for which no signal will come.
    reload();
}

std::shared_ptr<halvex::AbstractTask> TaskListModel::taskAt(int row) const
{
    return row >= 0 && row < tasks_.size() ? tasks_[row] : nullptr;
}

void TaskListModel::reload()
{
    QList<std::shared_ptr<halvex::AbstractTask>> target = halvex::TaskManager::shared().tasks();
    // The work going on now comes first, then the work waiting its turn, then what has ended;
    // each in the manager's order.
    const auto rank = [](const std::shared_ptr<halvex::AbstractTask>& task) {
        switch (task->status()) {
        case halvex::AbstractTask::Status::running:
            return 0;
        case halvex::AbstractTask::Status::waiting:
            return 1;
        default:
            return 2;
        }
    };
    // The sort must be stable to keep the manager's order within a rank: waiting A, running B,
    // ended C, running D becomes B, D, A, C.
    std::stable_sort(target.begin(), target.end(), [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });
    const QSet<std::shared_ptr<halvex::AbstractTask>> kept(target.begin(), target.end());
    // Rows of tasks the manager let go, from the last up.
    for (int row = int(tasks_.size()) - 1; row >= 0; --row) {
        if (kept.contains(tasks_[row]))
            continue;
        beginRemoveRows({}, row, row);
        // The set holds bare pointers, so the mark must go with the row: a later task created at
        // the same address would otherwise start with its messages hidden.
        messagesHidden_.remove(tasks_[row].get());
        tasks_.removeAt(row);
        endRemoveRows();
    }
    // Then each task at its place: new ones inserted, others moved there.
    for (int row = 0; row < target.size(); ++row) {
        // Rows above this one already match the target, so the search below starts here and can
        // only find the task further down.
        if (row < tasks_.size() && tasks_[row] == target[row])
            continue;
        const qsizetype found = tasks_.indexOf(target[row], row);
        if (found < 0) {
            beginInsertRows({}, row, row);
            tasks_.insert(row, target[row]);
            endInsertRows();
        } else {
            // Rows only move up, so the destination is simply the final row. From A, B, C to C, A,
            // B takes one move, 2 to 0; A and B then match.
            beginMoveRows({}, int(found), int(found), {}, row);
            tasks_.move(found, row);
            endMoveRows();
        }
    }
}

int TaskListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(tasks_.size());
}

QVariant TaskListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const std::shared_ptr<halvex::AbstractTask>& task = tasks_[index.row()];
    switch (role) {
    case TaskRole:
        return QVariant::fromValue(task);
    case MessagesShownRole:
        // A task that ended with problems lists them until the user folds them away.
        return task->isDone() && !task->messages().isEmpty() && !messagesHidden_.contains(task.get());
    default:
        return {};
    }
}

bool TaskListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != MessagesShownRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    const halvex::AbstractTask* task = tasks_[index.row()].get();
    // Asking for the state already stored succeeds without a signal. The set holds the hidden
    // tasks, hence the negation.
    if (value.toBool() == !messagesHidden_.contains(task))
        return true;
    if (value.toBool())
        messagesHidden_.remove(task);
    else
        messagesHidden_.insert(task);
    Q_EMIT dataChanged(index, index, {MessagesShownRole});
    return true;
}

void TaskListModel::taskDidChange(const std::shared_ptr<halvex::AbstractTask>& task)
{
    for (int row = 0; row < tasks_.size(); ++row) {
        if (tasks_[row] == task) {
            // No roles are named, which tells views that any of the row's data may have changed. A
            // task not in the list emits nothing.
            const QModelIndex changed = index(row);
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

} // namespace corvelle
