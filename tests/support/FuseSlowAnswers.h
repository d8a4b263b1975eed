#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <optional>

#include <sys/types.h>

namespace corvelle::test {

// When a FUSE server answers each request: at once, or some milliseconds after it came, from a
// request of a given number on or from the first that makes a name of a given beginning; the
// requests slowed wait here until their answer is due. The settings may change from any thread;
// the requests are held and taken by the server's thread alone.
class FuseSlowAnswers {
public:
    // Each request numbered `fromRequest` or later is answered `milliseconds` after it came
    // (zero: at once); with `upToMilliseconds` above it, each waits a time of its own between the two.
    void set(int milliseconds, int fromRequest, int upToMilliseconds);
    // As set(), from the first request that makes a name beginning with `namePrefix` on.
    void setFromMaking(const QString& namePrefix, int milliseconds, int upToMilliseconds);
    // A request numbered `number` makes `name`: the delay asked for such a name starts with it.
    void madeName(const QString& name, int number);
    // Everything answered at once again, nothing held.
    void clear();

    // Holds the request numbered `number` when its answer is slowed; whether it did.
    bool hold(int number, const QByteArray& request);
    // A held request whose answer is due, taken; else none, and `wait` says how long until the
    // next one is due (-1: none is held).
    std::optional<QByteArray> takeDue(int& wait);
    // The held request of the kernel's number `unique` taken away unanswered, when `caller` (the
    // thread that made it) says so; whether it was.
    bool withdraw(quint64 unique, const std::function<bool(pid_t caller)>& when);
    // How many requests are held.
    int held() const { return heldCount_; }

private:
    std::multimap<std::chrono::steady_clock::time_point, QByteArray> delayed_;
    std::atomic<int> delay_ {0};
    std::atomic<int> longestDelay_ {0};
    // The number of the first request that is slowed.
    std::atomic<int> delayFrom_ {0};
    std::atomic<int> heldCount_ {0};
    // setFromMaking()'s name and delays, until a name so made.
    QMutex pendingLock_;
    QString slowFromMaking_;
    int pendingDelay_ = 0;
    int pendingLongestDelay_ = 0;
};

} // namespace corvelle::test
