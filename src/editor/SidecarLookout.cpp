#include "editor/SidecarLookout.h"

#include "engine/halvex/tasks/FolderListing.h"
#include "filemodel/FilesLeftAlone.h"
#include "engine/ostrak/FileSystemWait.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <pthread.h>

namespace corvelle {

namespace {

// The plain files of the folder, links to plain files among them; none when it cannot be listed
// or `stopped` answered true, which is asked before each request to the folder's disk.
std::optional<QSet<QString>> filesIn(const QString& folder, const std::function<bool()>& stopped)
{
    if (stopped())
        return std::nullopt;
    DIR* entries = ::opendir(QFile::encodeName(folder).constData());
    // A folder that cannot be listed holds no file to be found.
    if (!entries)
        return QSet<QString>();
    QSet<QString> files;
    std::optional<QSet<QString>> found;
    for (;;) {
        if (stopped())
            break;
        errno = 0;
        const dirent* entry = ::readdir(entries);
        if (!entry) {
            // A listing cut short tells nothing of the names it did not reach.
            if (errno == 0)
                found = std::move(files);
            break;
        }
        const QByteArray native(entry->d_name);
        if (native == "." || native == ".." || !halvex::FolderListing::isCarried(native))
            continue;
        bool plain = entry->d_type == DT_REG;
        // A link, or a name whose kind the file system does not tell, is looked at on its own.
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            if (stopped())
                break;
            struct stat status = {};
            plain = ::fstatat(::dirfd(entries), entry->d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
        }
        if (plain)
            files.insert(QFile::decodeName(native));
    }
    ::closedir(entries);
    return found;
}

} // namespace

SidecarLookout::SidecarLookout(QObject* parent)
    : QObject(parent)
{
    pool_.setMaxThreadCount(2);
    // A save of files of a folder under way is cancelled: its listing stops at its next request.
    connect(&FilesLeftAlone::shared(), &FilesLeftAlone::leftAlone, this, &SidecarLookout::stopLeftAlone);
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
    const QString folder = QFileInfo(path).absolutePath();
    // The folder of a cancelled save's files is not listed again until the user takes them up:
    // the last answer stands meanwhile.
    if (FilesLeftAlone::shared().holdsLeftAlone(folder))
        return entry.exists;
    if (!entry.looking && (!entry.since.isValid() || entry.since.hasExpired(refreshAfter))) {
        entry.looking = true;
        if (!listing_.contains(folder)) {
            auto stop = std::make_shared<std::atomic_bool>(false);
            listing_.insert(folder, stop);
            // The pool ends before the lookout does: the call back is delivered, or dropped with it.
            pool_.start([this, folder, stop, ending = ending_] {
                pthread_setname_np(pthread_self(), "sidecars");
                const auto stopped = [stop, ending] { return stop->load() || ending->load(); };
                const std::optional<std::optional<QSet<QString>>> found = ostrak::FileSystemWait::result<std::optional<QSet<QString>>>(
                    [folder, stopped]() -> std::optional<QSet<QString>> { return filesIn(folder, stopped); },
                    ostrak::FileSystemWait::deadline(), stopped);
                if (ending->load())
                    return;
                const std::optional<QSet<QString>> files = found ? *found : std::nullopt;
                QMetaObject::invokeMethod(this, [this, folder, files] { takeFolder(folder, files); }, Qt::QueuedConnection);
            });
        }
    }
    return entry.exists;
}

void SidecarLookout::stopLeftAlone()
{
    for (auto listing = listing_.cbegin(); listing != listing_.cend(); ++listing) {
        if (FilesLeftAlone::shared().holdsLeftAlone(listing.key()))
            listing.value()->store(true);
    }
}

void SidecarLookout::takeFolder(const QString& folder, const std::optional<QSet<QString>>& files)
{
    const std::shared_ptr<std::atomic_bool> stop = listing_.take(folder);
    // A listing stopped half way tells nothing: the answers before it stand.
    if (stop && stop->load()) {
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            if (entry->looking && QFileInfo(entry.key()).absolutePath() == folder)
                entry->looking = false;
        }
        return;
    }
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
