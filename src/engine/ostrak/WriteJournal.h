#pragma once

#include "engine/ostrak/FileIdentity.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace ostrak {

// The folders in which this program's writes keep hidden copies beside the files while they run,
// listed in a small file of the user's: a run that ends before its writes do (a quit during a
// save, a crash) leaves that list behind, and the next run clears those folders of what the
// writes left (WriteCopies::removeLeftovers()) as soon as each folder's disk answers.
//
// A folder in which a write could not remove its hidden copies (its disk went out of reach) stays
// listed after the write, until they are gone: the next write in the folder (clearLeftCopies())
// or the next run removes them, and the folder is then among those to be told once
// (takeRemovedLeftCopies()).
//
// The saves under way are listed there too: each file with the edits it is given, and, just
// before a written file takes the file's name, what the file was and what it becomes. A run that
// ends during a save leaves them for the next, which tells the user which files kept their old
// values (interruptedSaves()) and which edits were being saved. The list stays small (a long
// value is cut, a picture named by its size) and is written whole each time, atomically.
//
// Safe to use from any thread.
class WriteJournal {
public:
    // An edit as the list keeps it: the tag, and its value cut to a few hundred characters; none
    // deletes the tag; a picture ("base64:" text) is kept as its size.
    struct Edit {
        QString tag;
        std::optional<QString> value;
        qint64 pictureBytes = -1;
    };
    // A file that a save writes, and its edits.
    struct SavedFile {
        QString path;
        QList<Edit> edits;
    };

    // What a file of a save an earlier run left unfinished holds, as far as the next run tells.
    enum class FileState {
        // Its names were never traded, or traded back: the file as it was.
        oldValues,
        // It is the file the save wrote.
        newValues,
        // Another file holds the name: another program wrote or replaced it since.
        changed,
        // No file under that name.
        missing,
        // Not looked at yet: its disk has not answered.
        unknown,
    };
    struct InterruptedFile {
        QString path;
        QList<Edit> edits;
        FileState state = FileState::unknown;
    };
    // What the earlier runs left: the files of their unfinished saves, the folders whose hidden
    // copies were removed and those not yet looked through (their disk does not answer), and,
    // when the list could not be read, why and where it was set aside.
    struct EarlierRuns {
        QList<InterruptedFile> files;
        QStringList clearedFolders;
        QStringList pendingFolders;
        QString unreadableReason;
        QString setAsidePath;
        bool isEmpty() const { return files.isEmpty() && unreadableReason.isEmpty(); }
    };

    WriteJournal();
    ~WriteJournal();
    WriteJournal(const WriteJournal&) = delete;
    WriteJournal& operator=(const WriteJournal&) = delete;

    static WriteJournal& shared();

    // The file that holds the list; empty (the default): no list is kept.
    void setPath(const QString& path);
    QString path() const;

    // A write in the folder begins or ends; writes of one folder may overlap.
    void enter(const QString& folder);
    void leave(const QString& folder);

    // A save begins writing `files`: its number, for the calls below.
    quint64 beginSave(const QList<SavedFile>& files);
    // A file of a save about to be replaced: its path, what it is and what its copy is.
    struct Replacing {
        QString path;
        FileIdentity before;
        FileIdentity after;
    };
    // Files of the save are about to be replaced, each by its written copy: their lines reach
    // the disk together, by one sync rather than one a file.
    void replacing(quint64 save, const QList<Replacing>& files);
    // The save ended: its files are left as it reported them. Once the program stops writing
    // (WriteStop) a save that ends was cut short: it stays listed for the next start to tell.
    void endSave(quint64 save);

    // Clears, each on a thread of its own that nobody waits for, the folders that earlier runs
    // listed; each leaves the list once it was looked through. The files of their unfinished
    // saves are looked at on the same threads. `lookedThrough`, when given, is called once
    // every folder was looked through, on the last thread. Once per run is enough.
    //
    // A file whose disk answers with an error rather than with the file or its absence (a share
    // out of reach) is not looked at yet: its folder is looked through again a few times, further
    // and further apart, for a few minutes, until each of its files was seen. `lookedAgain`, when
    // given, is called on the folder's thread after each look that came after the first, and
    // once more when a folder's looks end.
    void clearEarlierRuns(std::function<void()> lookedThrough = {}, std::function<void()> lookedAgain = {});
    // What clearEarlierRuns() found so far.
    EarlierRuns earlierRuns() const;
    // Whether the folders of the earlier runs are still looked through (a look waiting on its
    // disk, or a look again to come).
    bool isLookingThrough() const;
    // The user was told of the earlier runs' saves: the list keeps them no longer.
    void forgetEarlierSaves();

    // The folders listed now: this run's writes under way and earlier runs' not yet cleared.
    QStringList listed() const;

    // A write could not remove its hidden copies in the folder: it stays listed until they are gone.
    void copiesLeft(const QString& folder);
    // The folders whose hidden copies a write could not remove, and that are not cleared yet.
    QStringList leftCopyFolders() const;
    // Before a write works in `folder`: the hidden copies that an earlier write could not remove
    // there are removed, when there are any and no other write runs in it. Costs nothing for a
    // folder without any.
    void clearLeftCopies(const QString& folder);
    // The folders whose left copies were removed since the last call; each is given once.
    QStringList takeRemovedLeftCopies();
    // Called, on the thread that removed them, each time left copies were removed.
    void setLeftCopiesRemovedHandler(std::function<void()> handler);

    // An edit as the list keeps it.
    static Edit editOf(const QString& tag, const std::optional<QStringList>& values);

private:
    struct Save {
        QList<SavedFile> files;
        QHash<QString, std::pair<FileIdentity, FileIdentity>> replacements;
    };

    // Writes the whole list anew, and opens it for the records added to it; with the lock held.
    void store();
    // Adds one line to the list as it stands; with the lock held. What waits on the disk for the
    // line is returned to be done without the lock: a line known to be on the disk before the
    // file it names is replaced.
    std::function<void()> append(const QByteArray& line);
    // Reads the list an earlier run left; with the lock held.
    void readEarlier();
    // The files of the earlier saves in `folder` not seen yet looked at, without the lock; how
    // many are still not seen (their disk answered with an error).
    int lookAt(const QString& folder);
    // One look through an earlier run's folder: its copies removed, its files looked at. True
    // once nothing is left to look at again.
    bool lookThrough(const QString& folder, bool listed);
    // Removes what writes left in `folder` when it is listed for its left copies; without the lock.
    void removeLeftCopies(const QString& folder);

    mutable QMutex mutex_;
    QString path_;
    QHash<QString, int> underWay_;
    // The folders of the list as last written whole.
    QSet<QString> storedFolders_;
    // The list open for adding lines; -1 when it is not.
    int appendDescriptor_ = -1;
    QSet<QString> earlier_;
    // The folders whose hidden copies a write could not remove, and those removed since, to be told.
    QSet<QString> leftCopies_;
    QStringList removedLeftCopies_;
    std::function<void()> leftCopiesRemoved_;
    quint64 nextSave_ = 1;
    QHash<quint64, Save> saves_;
    // The earlier runs' saves, as the list holds them, and what is known of their files.
    QList<QJsonObject> earlierSaves_;
    EarlierRuns found_;
    QHash<QString, std::pair<std::optional<FileIdentity>, std::optional<FileIdentity>>> earlierReplacements_;
    // The folders of the earlier runs whose looks go on.
    std::shared_ptr<std::atomic<int>> lookingThrough_ = std::make_shared<std::atomic<int>>(0);
    // Set as the journal goes: a look again still to come does not start.
    struct Life;
    std::shared_ptr<Life> life_;
};

} // namespace ostrak
