#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>
#include <thread>

#include <sys/types.h>

namespace corvelle::test {

// A tiny read-only file system of the test's own, served from a thread of the test over
// /dev/fuse (no library): one folder holding the files given. It answers as a disk does, then on
// command stops answering (as an unreachable share does) or fails every request with an
// input/output error.
//
// Mounting needs the superuser and /dev/fuse; mount() says why it could not. Nothing is cached
// by the kernel, so every look at a file reaches the server. The destructor ends the connection
// (whatever waits on it fails at once) and detaches the mount.
class FuseMount {
public:
    enum class Behaviour { answer, hang, fail };

    FuseMount();
    ~FuseMount();
    FuseMount(const FuseMount&) = delete;
    FuseMount& operator=(const FuseMount&) = delete;

    // A file of the folder, before mount().
    void addFile(const QString& name, const QByteArray& bytes);

    // Mounts the folder on a new temporary folder; false with `why` set when the machine cannot.
    bool mount(QString* why);
    QString path() const { return mountPoint_; }
    QString filePath(const QString& name) const;

    void setBehaviour(Behaviour behaviour);
    // Requests received and not answered since the file system began to hang.
    int waitingRequests() const;

    // Ends the connection: every request waiting fails, later ones too. Also done on destruction.
    void abort();

private:
    struct Node {
        QString name;
        QByteArray bytes;
    };

    void serve();
    void answer(const QByteArray& request);
    void reply(quint64 unique, int error, const void* data = nullptr, size_t size = 0);

    QList<Node> files_;
    QString mountPoint_;
    int device_ = -1;
    QByteArray abortPath_;
    pid_t guardian_ = -1;
    int wake_[2] = {-1, -1};
    std::atomic<Behaviour> behaviour_ {Behaviour::answer};
    std::atomic<int> waiting_ {0};
    std::thread server_;
    bool mounted_ = false;
    QMutex writeLock_;
};

} // namespace corvelle::test
