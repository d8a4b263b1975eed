/*
 * Keeps one mutex per folder in a shared map, made by its first user and erased by its last.
 */
#include "engine/ostrak/FolderChange.h"

#include <QMutex>

#include <map>
#include <memory>

namespace ostrak {

struct FolderChange::Entry {
    QMutex mutex;
    int users = 0;
};

struct FolderChange::State {
    QMutex mutex;
    std::map<QString, std::unique_ptr<Entry>> folders;
};

FolderChange::State& FolderChange::shared()
{
    static State* const state = new State;
    return *state;
}

FolderChange::FolderChange(const QString& folder) : folder_(folder)
{
    Entry* entry = nullptr;
    {
        State& state = shared();
        QMutexLocker locker(&state.mutex);
        std::unique_ptr<Entry>& slot = state.folders[folder_];
        if (!slot)
            slot = std::make_unique<Entry>();
        // Counted under the map's mutex and before the wait below: a holder leaving meanwhile
        // still finds a user left, and does not erase the entry this thread is about to lock.
        ++slot->users;
        entry = slot.get();
    }
    entry->mutex.lock();
    entry_ = entry;
}

FolderChange::~FolderChange()
{
    entry_->mutex.unlock();
    State& state = shared();
    QMutexLocker locker(&state.mutex);
    if (--entry_->users == 0)
        state.folders.erase(folder_);
}

} // namespace ostrak
