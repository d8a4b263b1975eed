#include "support/FuseGuardian.h"

#include <QString>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvelle::test {

void FuseGuardian::start(pid_t serverThread, const QByteArray& abortFile, const QByteArray& folder, const QByteArray& parent)
{
    stop();
    const QByteArray serverTask = "/proc/" + QByteArray::number(::getpid()) + "/task/" + QByteArray::number(serverThread);
    child_ = ::fork();
    if (child_ == 0) {
        // Only calls that are safe after a fork of a process with threads.
        const timespec pause = {0, 100 * 1000 * 1000};
        while (::access(serverTask.constData(), F_OK) == 0)
            ::nanosleep(&pause, nullptr);
        const int descriptor = ::open(abortFile.constData(), O_WRONLY);
        if (descriptor >= 0) {
            [[maybe_unused]] const ssize_t written = ::write(descriptor, "1", 1);
            ::close(descriptor);
        }
        ::umount2(folder.constData(), MNT_DETACH);
        ::rmdir(folder.constData());
        ::rmdir(parent.constData());
        ::_exit(0);
    }
}

void FuseGuardian::stop()
{
    if (child_ > 0) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = -1;
    }
}

} // namespace corvelle::test
