#pragma once

#include <QAbstractListModel>
#include <QSet>

#include <memory>

namespace halvex {
class AbstractTask;
} // namespace halvex

namespace corvelle {

// The tasks of the shared task manager, queued, running and done alike: the running ones first,
// then those waiting, then those that ended, each in the manager's order. Rows come
// and go with the manager's taskAdded and taskRemoved as row signals, and a row changes
// (dataChanged) with its task's progress and status. A task that ended with messages shows them
// until the user hides them; that choice is kept here, per task, so that it survives the rows
// around it changing. Main thread only.
class TaskListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        // The row's std::shared_ptr<halvex::AbstractTask>.
        TaskRole = Qt::UserRole + 1,
        // Whether the row shows its task's messages (settable): by default once the task has
        // ended with some.
        MessagesShownRole,
    };

    explicit TaskListModel(QObject* parent = nullptr);

    std::shared_ptr<halvex::AbstractTask> taskAt(int row) const;
    // Follows the manager's list now (it also does so on each task added or removed).
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    void taskDidChange(const std::shared_ptr<halvex::AbstractTask>& task);

    QList<std::shared_ptr<halvex::AbstractTask>> tasks_;
    QSet<const halvex::AbstractTask*> messagesHidden_;
};

} // namespace corvelle
