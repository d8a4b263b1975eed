#include "engine/ostrak/FileWriteLock.h"

#include <QMutex>
#include <QSet>
#include <QWaitCondition>

namespace ostrak {

namespace {

struct State {
    QMutex mutex;
    QWaitCondition released;
    QSet<QString> files;
};

// Never destroyed: a write given up on may still wait in a call on a slow share while the
// program ends, and takes or lets go of its turn when the call returns.
State& shared()
{
    static State* const state = new State;
    return *state;
}

} // namespace

FileWriteLock::FileWriteLock(const QString& file) : file_(file)
{
    State& state = shared();
    QMutexLocker locker(&state.mutex);
    while (state.files.contains(file_))
        state.released.wait(&state.mutex);
    state.files.insert(file_);
}

FileWriteLock::~FileWriteLock()
{
    State& state = shared();
    QMutexLocker locker(&state.mutex);
    state.files.remove(file_);
    state.released.wakeAll();
}

} // namespace ostrak
