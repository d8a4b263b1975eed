#pragma once

#include <QByteArray>

#include <sys/types.h>

namespace corvelle::test {

// A process that dies while something of it waits on its own FUSE file system cannot end: that
// thread waits for the server, which was one of its threads. The guardian, a child, ends the
// connection once the server's thread is gone without the connection ended by the server's
// owner, and takes the mount and its folders away.
class FuseGuardian {
public:
    FuseGuardian() = default;
    ~FuseGuardian() { stop(); }
    FuseGuardian(const FuseGuardian&) = delete;
    FuseGuardian& operator=(const FuseGuardian&) = delete;

    // Watches the thread `serverThread` of this process; once it is gone, writes to the kernel's
    // `abortFile` of the connection, detaches the mount on `folder` and removes it and `parent`.
    void start(pid_t serverThread, const QByteArray& abortFile, const QByteArray& folder, const QByteArray& parent);
    // The guardian ends without doing anything: the owner ended the connection itself.
    void stop();

private:
    pid_t child_ = -1;
};

} // namespace corvelle::test
