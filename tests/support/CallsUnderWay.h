#pragma once

#include "support/FuseMount.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <thread>

#include <sys/types.h>

namespace corvelle::test {

// The calls into the system that open, read, make, rename, write or look up a file, under way in any
// thread of this machine, looked at every 20 ms from start() to a moment given. A call
// made before a task was cancelled may reach a share long after: it waits in the system for the
// folder behind other changes under way there, and the share answers each of its steps late. The
// requests such a call makes are told from those of calls begun afresh (unexplained()), thread by
// thread, with no time allowance to guess.
//
// Reads /proc/<pid>/task/<tid>/syscall, which needs the superuser, as a FUSE mount does.
class CallsUnderWay {
public:
    CallsUnderWay() = default;
    ~CallsUnderWay();
    CallsUnderWay(const CallsUnderWay&) = delete;
    CallsUnderWay& operator=(const CallsUnderWay&) = delete;

    // Looks from now until `until` (or stop()), on a thread of its own; what an earlier start()
    // saw goes.
    void start(std::chrono::steady_clock::time_point until);
    // Waits for the looks to end.
    void finish();
    // Ends the looks now.
    void stop();

    // Of `requests` (one kind, in the order they came), those that came at or after `since` and
    // that no call seen before `since` explains, each as the request words it, with when it came and was
    // answered and the calls seen in its thread. A call seen in a thread explains
    // the first of the thread's requests of a kind it may ask for that was not yet answered when
    // the call was first seen: its own, made or still to be made. Each call explains one request,
    // but a look at a name that the system makes twice (it found its first answer out of date:
    // the same look, the thread's next, while the call was still seen), and a trade of two names
    // explained also the same trade right after it in its thread: the undoing of a call that
    // returned after its caller gave up. So is the undoing of a trade that returned before
    // `since` while its thread was still in a call then, checking what it traded.
    QStringList unexplained(const QList<FuseMount::Request>& requests, std::chrono::steady_clock::time_point since) const;

    // Whether the machine lets the calls be seen (else every request is unexplained).
    bool canSee() const { return canSee_; }

private:
    struct Call {
        pid_t thread = 0;
        // The call's number and its arguments as the system shows them: a call looked at twice
        // in a row with the same line is one call.
        QByteArray line;
        std::chrono::steady_clock::time_point seen;
        // The last look that saw the thread still in the call.
        std::chrono::steady_clock::time_point last;
    };

    void look();

    mutable QMutex mutex_;
    QList<Call> calls_;
    // The line each thread showed at the last look; empty when it was in no watched call.
    QHash<pid_t, QByteArray> lastLine_;
    std::thread looker_;
    std::atomic<bool> canSee_ {false};
    std::atomic<bool> stopping_ {false};
};

} // namespace corvelle::test
