/*
 * Takes a flock on an opened folder and keeps the descriptor open for as long as the lock lasts.
 */
#include "engine/ostrak/FolderLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ostrak {

FolderLock::FolderLock(const QString& folder, Mode mode)
    : FolderLock(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), mode)
{
}

FolderLock::FolderLock(int descriptor, Mode mode)
    : descriptor_(descriptor)
{
    if (descriptor_ < 0)
        return;
    const int operation = mode == Mode::shared ? LOCK_SH : LOCK_EX | LOCK_NB;
    int locked = -1;
    // A signal can interrupt the wait for a shared lock, so it is asked for again; a busy
    // exclusive one fails with another error and ends the loop.
    do {
        locked = ::flock(descriptor_, operation);
    } while (locked != 0 && errno == EINTR);
    held_ = locked == 0;
}

FolderLock::~FolderLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

} // namespace ostrak
