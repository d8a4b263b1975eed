#include "support/ui/CancelledSave.h"

#include "engine/halvex/kit/AbstractTask.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "filemodel/EditorSession.h"
#include "filemodel/FilesLeftAlone.h"
#include "support/TaskWaits.h"

#include <QObject>
#include <QSemaphore>

namespace corvelle::test {

namespace {

// Runs until its gate opens.
class GatedTask : public halvex::AbstractTask {
public:
    explicit GatedTask(QSemaphore* gate) : gate_(gate) {}

protected:
    void run() override { gate_->acquire(); }

private:
    QSemaphore* gate_;
};

} // namespace

bool cancelSaveBeforeItStarts(const QList<std::shared_ptr<halvex::TagEditor>>& editors, int deadline)
{
    // The application's windows make it before any save: it hears of this one's end.
    FilesLeftAlone::shared();
    QSemaphore gate;
    const auto before = std::make_shared<GatedTask>(&gate);
    halvex::TaskManager::shared().add(before);
    const auto save = std::make_shared<halvex::SaveTagEditorsTask>(EditorSession::saveSettings(editors));
    // The save's end is told on the main thread after it is done: its files are left alone then.
    bool removed = false;
    QObject receiver;
    QObject::connect(&halvex::TaskManager::shared(), &halvex::TaskManager::taskRemoved, &receiver,
                     [&removed, &save](const std::shared_ptr<halvex::AbstractTask>& task) { removed = removed || task == save; });
    halvex::TaskManager::shared().add(save);
    save->cancel();
    gate.release();
    const bool ended = waitUntil([&] { return removed && before->isDone(); }, deadline);
    return ended && save->status() == halvex::AbstractTask::Status::cancelled;
}

} // namespace corvelle::test
