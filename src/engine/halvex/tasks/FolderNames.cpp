#include "engine/halvex/tasks/FolderNames.h"

#include "engine/halvex/tasks/FolderListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace halvex {

namespace {

// What a path is, asked of the path itself.
FolderNames::Look lookDirectly(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const FolderNames::Kind kind = info.isFile() ? FolderNames::Kind::file
                                 : info.isDir()  ? FolderNames::Kind::folder
                                                 : FolderNames::Kind::other;
    return {kind, info.canonicalFilePath()};
}

} // namespace

FolderNames::~FolderNames()
{
    for (const std::shared_ptr<Folder>& folder : std::as_const(folders_)) {
        if (folder->descriptor >= 0)
            ::close(folder->descriptor);
    }
}

FolderNames::Look FolderNames::look(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    if (slash < 0 || slash == clean.size() - 1 || !QDir::isAbsolutePath(clean))
        return lookDirectly(path);
    const QString name = clean.mid(slash + 1);
    if (name == QLatin1String(".."))
        return lookDirectly(path);
    const std::shared_ptr<Folder> held = folder(slash == 0 ? QStringLiteral("/") : clean.left(slash));
    if (!held->listed || held->unsure.contains(name))
        return isStopped() ? Look() : lookDirectly(path);
    const auto kind = held->kinds.constFind(name);
    if (kind == held->kinds.constEnd())
        return {};
    const QString separator = held->canonicalPath.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return {*kind, QString(held->canonicalPath + separator + name)};
}

std::optional<QHash<QString, FolderNames::Kind>> FolderNames::namesIn(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    const std::shared_ptr<Folder> held = folder(clean);
    if (!held->listed)
        return std::nullopt;
    QHash<QString, Kind> kinds = held->kinds;
    for (auto name = held->unsure.cbegin(); name != held->unsure.cend(); ++name) {
        if (isStopped())
            return std::nullopt;
        kinds.insert(name.key(), lookDirectly(QDir(clean).filePath(name.key())).kind);
    }
    return kinds;
}

std::optional<QStringList> FolderNames::listedNames(const QString& path)
{
    const std::shared_ptr<Folder> held = folder(QDir::cleanPath(path));
    if (!held->listed)
        return std::nullopt;
    return held->kinds.keys() + held->unsure.keys();
}

std::optional<QSet<QString>> FolderNames::namesListedIn(const QString& canonicalFolder) const
{
    const QString clean = QDir::cleanPath(canonicalFolder);
    QMutexLocker locker(&mutex_);
    for (const std::shared_ptr<Folder>& folder : folders_) {
        if (!folder->listed || folder->canonicalPath != clean)
            continue;
        // Made once and shared: a save asks for them at each of its writes in the folder, and
        // a large folder's names cost more to gather than the write's own look at the disk.
        if (!folder->names) {
            QSet<QString> names;
            names.reserve(folder->kinds.size() + folder->unsure.size());
            for (auto name = folder->kinds.cbegin(); name != folder->kinds.cend(); ++name)
                names.insert(name.key());
            for (auto name = folder->unsure.cbegin(); name != folder->unsure.cend(); ++name)
                names.insert(name.key());
            folder->names = std::move(names);
        }
        return folder->names;
    }
    return std::nullopt;
}

int FolderNames::takeOpenedFolder(const QString& canonicalFolder)
{
    const QString clean = QDir::cleanPath(canonicalFolder);
    QMutexLocker locker(&mutex_);
    for (const std::shared_ptr<Folder>& folder : std::as_const(folders_)) {
        if (folder->listed && folder->canonicalPath == clean && folder->descriptor >= 0) {
            --keptOpen_;
            return std::exchange(folder->descriptor, -1);
        }
    }
    return -1;
}

int FolderNames::listedFolders() const
{
    QMutexLocker locker(&mutex_);
    return int(folders_.size());
}

std::shared_ptr<FolderNames::Folder> FolderNames::folder(const QString& path)
{
    std::shared_ptr<QMutex> listingLock;
    {
        QMutexLocker locker(&mutex_);
        if (const auto held = folders_.constFind(path); held != folders_.constEnd())
            return *held;
        std::shared_ptr<QMutex>& lock = listingLocks_[path];
        if (!lock)
            lock = std::make_shared<QMutex>();
        listingLock = lock;
    }
    // One listing of the folder, whichever thread asks first; the others wait for it.
    QMutexLocker listing(listingLock.get());
    {
        QMutexLocker locker(&mutex_);
        if (const auto held = folders_.constFind(path); held != folders_.constEnd())
            return *held;
    }
    auto folder = std::make_shared<Folder>();
    // Stopped, a listing cut short is no listing: it is not kept, and a later question (none is
    // asked of a stopped task) would list the folder again.
    if (isStopped())
        return folder;
    if (DIR* entries = ::opendir(QFile::encodeName(path).constData())) {
        if (!isStopped())
            folder->canonicalPath = QFileInfo(path).canonicalFilePath();
        folder->listed = !folder->canonicalPath.isEmpty();
        for (;;) {
            // Each step may be a request to a share far away.
            if (isStopped()) {
                folder->listed = false;
                break;
            }
            errno = 0;
            const dirent* entry = ::readdir(entries);
            if (!entry) {
                // A listing cut short tells nothing of the names it did not reach.
                if (errno != 0)
                    folder->listed = false;
                break;
            }
            const QByteArray native(entry->d_name);
            if (native == "." || native == "..")
                continue;
            // A name that is not UTF-8 is no path's that Qt carries.
            if (!FolderListing::isCarried(native))
                continue;
            const QString name = QFile::decodeName(native);
            switch (entry->d_type) {
            case DT_REG:
                folder->kinds.insert(name, Kind::file);
                break;
            case DT_DIR:
                folder->kinds.insert(name, Kind::folder);
                break;
            case DT_LNK:
            case DT_UNKNOWN:
                // Followed, or told, only by a look at the name itself.
                folder->unsure.insert(name, true);
                break;
            default:
                folder->kinds.insert(name, Kind::other);
                break;
            }
        }
        // Kept open for a write in the folder, which would otherwise open it again; a few
        // folders at a time, so that a task over many folders holds no more open than the
        // program may.
        bool keeps = false;
        if (folder->listed) {
            QMutexLocker locker(&mutex_);
            keeps = keptOpen_ < mostKeptOpen;
            keptOpen_ += keeps ? 1 : 0;
        }
        if (keeps) {
            folder->descriptor = ::fcntl(::dirfd(entries), F_DUPFD_CLOEXEC, 0);
            if (folder->descriptor < 0) {
                QMutexLocker locker(&mutex_);
                --keptOpen_;
            }
        }
        ::closedir(entries);
    }
    if (!folder->listed && isStopped())
        return folder;
    QMutexLocker locker(&mutex_);
    folders_.insert(path, folder);
    return folder;
}

} // namespace halvex
