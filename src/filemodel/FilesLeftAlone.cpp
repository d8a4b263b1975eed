/*
 * Keeps a set of local paths that follows the task manager: a removed save task whose status is
 * cancelled puts its editors' paths in, and an added save or import task takes its own out.
 * Queries compare paths as text, upwards through the parents and, for a folder's contents, by
 * prefix. Signals go out after the set has changed, and only if it did, so a receiver that asks
 * back gets the new state.
 */
#include "filemodel/FilesLeftAlone.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace corvelle {

namespace {

QSet<QString> pathsOf(const QList<std::shared_ptr<halvex::TagEditor>>& editors)
{
    QSet<QString> paths;
    // A URL that is not a local file gives an empty string here, which leave() drops.
    for (const std::shared_ptr<halvex::TagEditor>& editor : editors)
        paths.insert(editor->source().url().toLocalFile());
    return paths;
}

} // namespace

FilesLeftAlone& FilesLeftAlone::shared()
{
    // Lives with the application object, on the main thread.
    static FilesLeftAlone* const files = [] {
        auto* made = new FilesLeftAlone();
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return *files;
}

FilesLeftAlone::FilesLeftAlone()
{
    halvex::TaskManager& tasks = halvex::TaskManager::shared();
    // A task of the user's on the files takes them up again: a new save, an open or a reload.
    connect(&tasks, &halvex::TaskManager::taskAdded, this, [this](const std::shared_ptr<halvex::AbstractTask>& task) {
        if (const auto* save = dynamic_cast<const halvex::SaveTagEditorsTask*>(task.get())) {
            takeUp(pathsOf(save->settings().editors));
        } else if (const auto* import = dynamic_cast<const halvex::ImportTagEditorsTask*>(task.get())) {
            QSet<QString> paths = pathsOf(import->settings().editorsToReload);
            for (const halvex::TagStorageSource& source : import->settings().sources)
                paths.insert(source.url().toLocalFile());
            takeUp(paths);
        }
    });
    connect(&tasks, &halvex::TaskManager::taskRemoved, this, [this](const std::shared_ptr<halvex::AbstractTask>& task) {
        const auto* save = dynamic_cast<const halvex::SaveTagEditorsTask*>(task.get());
        if (save && task->status() == halvex::AbstractTask::Status::cancelled)
            leave(pathsOf(save->settings().editors));
    });
}

bool FilesLeftAlone::isLeftAlone(const QString& path) const
{
    if (paths_.isEmpty())
        return false;
    // With /a/b in the set, /a/b/c.jpg is tried first, then /a/b, which matches. The root is its
    // own parent, so without the comparison of `up` and `at` the climb would not end.
    for (QString at = path; !at.isEmpty();) {
        if (paths_.contains(at))
            return true;
        const QString up = QFileInfo(at).path();
        if (up == at)
            break;
        at = up;
    }
    return false;
}

bool FilesLeftAlone::holdsLeftAlone(const QString& folder) const
{
    if (paths_.isEmpty())
        return false;
    // The closing slash keeps /a/bc/x.jpg from counting as a file of /a/b.
    const QString within = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    for (const QString& path : paths_) {
        if (path.startsWith(within) || path == folder)
            return true;
    }
    // Nothing in the set lies inside the folder, but one of its parents may be there.
    return isLeftAlone(folder);
}

void FilesLeftAlone::leave(const QSet<QString>& paths)
{
    QSet<QString> added;
    for (const QString& path : paths) {
        if (!path.isEmpty() && !paths_.contains(path))
            added.insert(path);
    }
    if (added.isEmpty())
        return;
    paths_.unite(added);
    Q_EMIT leftAlone(added);
}

void FilesLeftAlone::takeUp(const QSet<QString>& paths)
{
    qsizetype before = paths_.size();
    for (const QString& path : paths)
        paths_.remove(path);
    // Removing an absent path leaves the size alone, so a smaller size means that something was
    // taken up.
    if (paths_.size() != before)
        Q_EMIT takenUp();
}

void FilesLeftAlone::takeUpAll()
{
    if (paths_.isEmpty())
        return;
    paths_.clear();
    Q_EMIT takenUp();
}

} // namespace corvelle
