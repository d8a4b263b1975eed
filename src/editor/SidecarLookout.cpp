#include "editor/SidecarLookout.h"

#include "engine/ostrak/FileSystemWait.h"

#include <QFileInfo>

namespace corvelle {

SidecarLookout::SidecarLookout(QObject* parent)
    : QObject(parent)
{
    pool_.setMaxThreadCount(2);
}

SidecarLookout::~SidecarLookout()
{
    // A look still waiting on its file system gives up at once: a window closing, or the program
    // quitting, does not wait for a share that answers late.
    ending_->store(true);
    pool_.clear();
    pool_.waitForDone();
}

std::optional<bool> SidecarLookout::exists(const QString& path)
{
    Entry& entry = entries_[path];
    if (!entry.looking && (!entry.since.isValid() || entry.since.hasExpired(refreshAfter))) {
        entry.looking = true;
        // The pool ends before the lookout does: the call back is delivered, or dropped with it.
        pool_.start([this, path, ending = ending_] {
            const std::optional<bool> found = ostrak::FileSystemWait::result<bool>(
                [path] { return QFileInfo(path).isFile(); }, ostrak::FileSystemWait::deadline(),
                [ending] { return ending->load(); });
            if (ending->load())
                return;
            QMetaObject::invokeMethod(this, [this, path, found] { take(path, found); }, Qt::QueuedConnection);
        });
    }
    return entry.exists;
}

void SidecarLookout::take(const QString& path, std::optional<bool> exists)
{
    Entry& entry = entries_[path];
    entry.looking = false;
    entry.since.start();
    // A file system that did not answer tells nothing: the command stays on and the import
    // names the file if it finds no sidecar.
    if (entry.exists == exists)
        return;
    entry.exists = exists;
    Q_EMIT looked();
}

} // namespace corvelle
