#pragma once

#include "support/FuseGuardian.h"
#include "support/FuseRequestLog.h"
#include "support/FuseSlowAnswers.h"

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include <sys/types.h>

struct fuse_attr;

namespace corvelle::test {

// A tiny file system of the test's own, served from a thread of the test over /dev/fuse (no
// library): one folder, held in memory, with the files given, in which files can be made,
// written, renamed, linked and removed as on a disk. It answers as a disk does, then on command
// stops answering (as an unreachable share does) or fails every request with an input/output
// error. It can also start hanging by itself at a chosen moment of a write (hangWhenWriting),
// and the requests held meanwhile are answered, in order, once it answers again. Slowed
// (setDelay), it answers each request that long after it came, as a share far away does: the
// requests of several threads wait at the same time, not one after another.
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
    // The same; where the machine cannot, the running test is skipped (as QSKIP does: the caller
    // returns at once) and the answer is false.
    bool mountOrSkip(const char* file, int line);
    QString path() const { return mountPoint_; }
    QString filePath(const QString& name) const;

    // Answering again after a hang answers the requests held meanwhile, in the order they came.
    void setBehaviour(Behaviour behaviour);
    Behaviour behaviour() const { return behaviour_; }
    // The file system starts hanging when a write reaches beyond `afterBytes` bytes of a file
    // whose name ends with `nameSuffix`; that write is the first request held.
    void hangWhenWriting(const QString& nameSuffix, qint64 afterBytes);
    // Once a file is renamed onto `name` (or exchanged with it), every request fails, as when
    // the share goes away just after a write took the file's name; setBehaviour() ends it.
    void failAfterRenamingOnto(const QString& name);
    // Making a file whose name ends with `nameSuffix` fails with an input/output error, as a
    // failing disk's writes do while it still reads; an empty suffix ends it.
    void failWhenCreating(const QString& nameSuffix);
    // Each request is answered `milliseconds` after it came (those already waiting keep their
    // time), once `afterRequests` more requests were answered as before; zero answers at once.
    // With `upToMilliseconds` above it, each request waits a time of its own between the two,
    // as on a share whose line comes and goes. A hang or failure is decided when the answer is due.
    void setDelay(int milliseconds, int afterRequests = 0, int upToMilliseconds = 0);
    // As setDelay(), from the first request that makes a name (creates, links or renames onto
    // it) beginning with `namePrefix` on, that request included: a share that turns slow just
    // as a program begins to make its copies there.
    void setDelayFromMaking(const QString& namePrefix, int milliseconds, int upToMilliseconds = 0);
    // The file system stops answering at the request that comes after `afterRequests` more
    // requests, as setBehaviour(Behaviour::hang) then would.
    void hangAfter(int afterRequests);
    // Requests received since the mount, and those slowed whose answer is not yet due.
    int receivedRequests() const { return received_; }
    int delayedRequests() const { return slowAnswers_.held(); }
    // Requests received and not answered since the file system began to hang.
    int waitingRequests() const;

    // How many times a file of the folder was opened or made and opened, since the mount.
    int openedFiles() const { return openedFiles_; }

    // What a test watches of the requests, as FuseRequestLog words them.
    using Asked = FuseRequestLog::Asked;
    using Request = FuseRequestLog::Request;
    QStringList askedSince(Asked kind, std::chrono::steady_clock::time_point since) const { return log_.askedSince(kind, since); }
    // Every request of that kind since the mount, in the order they came.
    QList<Request> requests(Asked kind) const { return log_.requests(kind); }
    // The looks at names less those that begin a removal of a name made earlier (FuseRequestLog).
    QList<Request> looksBesideRemovals() const { return log_.looksBesideRemovals(); }
    // Every request of any kind from `since` on, in the order they came.
    QList<Request> everySince(std::chrono::steady_clock::time_point since) const { return log_.everySince(since); }
    static QString nameMade(const QString& what) { return FuseRequestLog::nameMade(what); }

    // Before mount(): names are looked up whatever their case, a name made or renamed onto one
    // that differs in case only takes its place under the new spelling, and two names cannot be
    // exchanged in one step (EINVAL), as on a FAT or exFAT disk (a memory card).
    void setCaseInsensitive(bool on) { caseInsensitive_ = on; }

    // The names in the folder and a file's bytes, as the file system holds them (without asking
    // it through the mount, which may hang).
    QStringList fileNames() const;
    QByteArray fileBytes(const QString& name) const;

    // Ends the connection: every request waiting fails, later ones too. Also done on destruction.
    void abort();
    // The share is pulled away: the connection ends as abort() ends it, but the mount stays, and
    // every call on it fails with "Transport endpoint is not connected" (ENOTCONN).
    void pullAway();
    // After pullAway(), the share is back: mounted anew on the same folder, holding the files as
    // they were left, answering at once. What was opened before stays dead. False (with a warning)
    // when it could not be mounted.
    bool putBack();

private:
    struct Node {
        QByteArray bytes;
        quint32 mode = 0;
        quint32 uid = 0;
        quint32 gid = 0;
        quint32 links = 1;
        qint64 mtime = 1700000000;
        quint32 mtimeNanoseconds = 0;
        qint64 ctime = 1700000000;
        quint32 ctimeNanoseconds = 0;
    };
    struct WriteTrigger {
        QString nameSuffix;
        qint64 afterBytes = 0;
    };

    // Mounts the file system on mountPoint_ and starts serving it.
    bool attach(QString* why);
    // Ends the connection and stops serving; the mount stays.
    void endConnection();
    void serve();
    void answer(const QByteArray& request);
    // Answers a request as the behaviour says: held, failed or handled.
    void dispatch(const QByteArray& request);
    // Dispatches the slowed requests whose time came; how long until the next one is due (-1:
    // none waits).
    int dispatchDue();
    void handle(const QByteArray& request);
    void reply(quint64 unique, int error, const void* data = nullptr, size_t size = 0);
    void replyEntry(quint64 unique, quint64 node);
    void fillAttributes(struct fuse_attr& attributes, quint64 node) const;
    // Whether the request is the write that starts a hang; the trigger then goes.
    bool triggersHang(const QByteArray& request);
    quint64 makeFile(const QString& name, quint32 mode, quint32 uid, quint32 gid);
    // Keeps what a request asks, as it comes.
    void note(const QByteArray& request);
    // The name the folder holds for `name`: itself, or on a case-insensitive file system the one
    // that differs in case only. With stateLock_ held.
    QString heldName(const QString& name) const;
    // A name of the node, for what a request on it asked. With stateLock_ held.
    QString nameOf(quint64 node) const;

    // Guarded by stateLock_.
    QHash<quint64, Node> nodes_;
    QMap<QString, quint64> names_;
    quint64 nextNode_ = 2;
    std::optional<WriteTrigger> writeTrigger_;
    QString failingCreations_;
    QString failAfterRenaming_;
    QList<QByteArray> held_;
    bool caseInsensitive_ = false;
    mutable QMutex stateLock_;
    FuseRequestLog log_;
    FuseSlowAnswers slowAnswers_;
    // The number of the first request that hangs (-1: none).
    std::atomic<int> hangFrom_ {-1};
    std::atomic<int> received_ {0};

    QString mountPoint_;
    int device_ = -1;
    QByteArray abortPath_;
    FuseGuardian guardian_;
    int wake_[2] = {-1, -1};
    std::atomic<Behaviour> behaviour_ {Behaviour::answer};
    std::atomic<bool> stopping_ {false};
    std::atomic<int> waiting_ {0};
    std::atomic<int> openedFiles_ {0};
    std::thread server_;
    bool mounted_ = false;
    QMutex writeLock_;
};

} // namespace corvelle::test
