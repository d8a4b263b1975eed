#pragma once

#include <QObject>
#include <QSet>
#include <QString>

namespace corvelle {

// The files of a save the user cancelled, which the windows' background work (thumbnails, the
// look for sidecars) asks nothing about until the user acts on them again: Cancel often means
// that their disk, a share far away, answers too late, and a window that went on asking would
// keep it busy for nothing. Opening, reloading or saving the files again, or scrolling a list of
// them, is acting on them again. A save that ended of itself leaves nothing alone.
//
// Filled as each cancelled save ends, from the task manager; on the main thread.
class FilesLeftAlone : public QObject {
    Q_OBJECT

public:
    static FilesLeftAlone& shared();

    // Whether the file, or the folder holding it, is left alone.
    bool isLeftAlone(const QString& path) const;
    // Whether a file of that folder, or the folder itself, is left alone.
    bool holdsLeftAlone(const QString& folder) const;

    // The user acts on these files again.
    void takeUp(const QSet<QString>& paths);
    // The user acts on every file again (scrolls a list of them).
    void takeUpAll();

Q_SIGNALS:
    // These files are now left alone.
    void leftAlone(const QSet<QString>& paths);
    // Some files left alone are no longer.
    void takenUp();

private:
    FilesLeftAlone();
    void leave(const QSet<QString>& paths);

    // Files and folders (a folder editor's), as local paths.
    QSet<QString> paths_;
};

} // namespace corvelle
