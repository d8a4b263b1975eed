#include "editor/SidecarLookout.h"

#include "engine/halvex/tasks/FolderNames.h"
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
        const QString folder = QFileInfo(path).absolutePath();
        if (!listing_.contains(folder)) {
            listing_.insert(folder);
            // The pool ends before the lookout does: the call back is delivered, or dropped with it.
            pool_.start([this, folder, ending = ending_] {
                const std::optional<QSet<QString>> none;
                const std::optional<std::optional<QSet<QString>>> found = ostrak::FileSystemWait::result<std::optional<QSet<QString>>>(
                    [folder]() -> std::optional<QSet<QString>> {
                        const auto names = halvex::FolderNames().namesIn(folder);
                        // A folder that cannot be listed holds no file to be found.
                        if (!names)
                            return QSet<QString>();
                        QSet<QString> files;
                        for (auto name = names->cbegin(); name != names->cend(); ++name) {
                            if (name.value() == halvex::FolderNames::Kind::file)
                                files.insert(name.key());
                        }
                        return files;
                    },
                    ostrak::FileSystemWait::deadline(), [ending] { return ending->load(); });
                if (ending->load())
                    return;
                const std::optional<QSet<QString>> files = found ? *found : none;
                QMetaObject::invokeMethod(this, [this, folder, files] { takeFolder(folder, files); }, Qt::QueuedConnection);
            });
        }
    }
    return entry.exists;
}

void SidecarLookout::takeFolder(const QString& folder, const std::optional<QSet<QString>>& files)
{
    listing_.remove(folder);
    QList<std::pair<QString, std::optional<bool>>> answers;
    for (auto entry = entries_.cbegin(); entry != entries_.cend(); ++entry) {
        if (!entry->looking)
            continue;
        const QFileInfo info(entry.key());
        if (info.absolutePath() != folder)
            continue;
        answers.append({entry.key(), files ? std::optional(files->contains(info.fileName())) : std::nullopt});
    }
    for (const auto& [path, exists] : std::as_const(answers))
        take(path, exists);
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
