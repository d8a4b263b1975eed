#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ostrak {

// The folders in which this program's writes keep hidden copies beside the files while they run,
// listed in a small file of the user's: a run that ends before its writes do (a quit during a
// save, a crash) leaves that list behind, and the next run clears those folders of what the
// writes left (WriteCopies::removeLeftovers()) as soon as each folder's disk answers.
//
// Safe to use from any thread.
class WriteJournal {
public:
    static WriteJournal& shared();

    // The file that holds the list; empty (the default): no list is kept.
    void setPath(const QString& path);
    QString path() const;

    // A write in the folder begins or ends; writes of one folder may overlap.
    void enter(const QString& folder);
    void leave(const QString& folder);

    // Clears, each on a thread of its own that nobody waits for, the folders that earlier runs
    // listed; each leaves the list once it was looked through. Once per run is enough.
    void clearEarlierRuns();

    // The folders listed now: this run's writes under way and earlier runs' not yet cleared.
    QStringList listed() const;

private:
    // Writes the list; with the lock held.
    void store() const;

    mutable QMutex mutex_;
    QString path_;
    QHash<QString, int> underWay_;
    QSet<QString> earlier_;
};

} // namespace ostrak
