/*
 * Keeps one process-wide stop flag and a set of process handles, both under one mutex. stopAll
 * sets the flag and sends SIGKILL through each handle in the set. A Writer adds its handle when
 * made and takes it out when destroyed.
 */
#include "engine/ostrak/WriteStop.h"

#include <QMutex>
#include <QSet>

#include <atomic>
#include <csignal>

#include <sys/syscall.h>
#include <unistd.h>

namespace ostrak {

namespace {

struct Writers {
    std::atomic<bool> stopped {false};
    QMutex mutex;
    QSet<int> handles;
};

// Never destroyed: a writer may still end while the program does.
Writers& writers()
{
    static Writers* const shared = new Writers;
    return *shared;
}

void killProcess(int handle)
{
    ::syscall(SYS_pidfd_send_signal, handle, SIGKILL, nullptr, 0);
}

} // namespace

void WriteStop::stopAll()
{
    Writers& shared = writers();
    QMutexLocker locker(&shared.mutex);
    shared.stopped = true;
    for (const int handle : std::as_const(shared.handles))
        killProcess(handle);
}

bool WriteStop::isStopped()
{
    return writers().stopped.load();
}

WriteStop::Writer::Writer(qint64 processId)
{
    if (processId <= 0)
        return;
    handle_ = int(::syscall(SYS_pidfd_open, pid_t(processId), 0));
    if (handle_ < 0)
        return;
    Writers& shared = writers();
    QMutexLocker locker(&shared.mutex);
    // Checked under the lock that stopAll holds: a handle added before stopAll is killed there,
    // one added after it here.
    if (shared.stopped)
        killProcess(handle_);
    shared.handles.insert(handle_);
}

WriteStop::Writer::~Writer()
{
    if (handle_ < 0)
        return;
    {
        Writers& shared = writers();
        QMutexLocker locker(&shared.mutex);
        // Taken out before the close, since a closed descriptor number can be reused and stopAll
        // would then signal through it.
        shared.handles.remove(handle_);
    }
    ::close(handle_);
}

} // namespace ostrak
