#pragma once

#include "engine/halvex/kit/TaskManager.h"

#include <QModelIndex>
#include <QString>

#include <memory>

namespace corvelle {
class EditorWindowController;
} // namespace corvelle

namespace corvelle::test {

// The task list of an editor window as its user meets it: opened with the toolbar's Tasks
// button, each task's row read as it is drawn, its Cancel button clicked. Each step that fails
// fails the current test (check QTest::currentTestFailed() after it).
class TaskListDriver {
public:
    explicit TaskListDriver(EditorWindowController& controller);

    // A click on the Tasks button, shown while a task runs, and the list on screen.
    void open();
    // The list closed again (it lets go of the tasks that ended).
    static void close();

    // What the row of the task shows, as the list draws it now; `listed` false when the task
    // has no row.
    struct Row {
        bool listed = false;
        QString title;
        QString description;
        // Whether the progress text stands, and its count of files done ("12 of 300 files"), as
        // much of it as the row has room to draw.
        bool progressShown = false;
        QString progress;
        bool cancelShown = false;
        // The status image's symbol; empty while the task runs.
        QString statusSymbol;
    };
    static Row row(const std::shared_ptr<halvex::AbstractTask>& task);
    // A click on the Cancel button of the task's row, where the list draws it.
    static void clickCancel(const std::shared_ptr<halvex::AbstractTask>& task);

    // The count the Tasks button shows beside its spinner; empty when it shows none.
    QString buttonCount() const;

    // All of the window's files saved again, as the user asks for it, until the save ends: what it
    // told, in the window's words.
    QStringList saveAllAgain(int timeout) const;

    // The newest task of its kind the task manager holds, running or ended; none when it holds
    // none.
    template <typename Task>
    static std::shared_ptr<Task> last()
    {
        const auto tasks = halvex::TaskManager::shared().tasks();
        for (auto it = tasks.rbegin(); it != tasks.rend(); ++it) {
            if (auto task = std::dynamic_pointer_cast<Task>(*it))
                return task;
        }
        return nullptr;
    }

private:
    static QModelIndex indexOf(const std::shared_ptr<halvex::AbstractTask>& task);

    EditorWindowController& controller_;
};

} // namespace corvelle::test
