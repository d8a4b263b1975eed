/*
 * Delays a server's answers by parking the raw requests in a multimap ordered by the time each
 * falls due. hold() puts a request in, and takeDue() or withdraw() takes it out again. The delay
 * settings are atomics, but the map has no lock, so whatever touches it, clear() included, must
 * run on one thread.
 */
#include "support/FuseSlowAnswers.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cstring>

#include <linux/fuse.h>

namespace corvelle::test {

void FuseSlowAnswers::set(int milliseconds, int fromRequest, int upToMilliseconds)
{
    delay_ = std::max(0, milliseconds);
    longestDelay_ = std::max(delay_.load(), upToMilliseconds);
    delayFrom_ = fromRequest;
}

void FuseSlowAnswers::setFromMaking(const QString& namePrefix, int milliseconds, int upToMilliseconds)
{
    const QMutexLocker lock(&pendingLock_);
    slowFromMaking_ = namePrefix;
    pendingDelay_ = milliseconds;
    pendingLongestDelay_ = upToMilliseconds;
}

void FuseSlowAnswers::madeName(const QString& name, int number)
{
    const QMutexLocker lock(&pendingLock_);
    if (slowFromMaking_.isEmpty() || !name.startsWith(slowFromMaking_))
        return;
    // Emptied before the delay starts, so later names with the same beginning return above and
    // cannot move the first slowed number.
    slowFromMaking_.clear();
    set(pendingDelay_, number, pendingLongestDelay_);
}

void FuseSlowAnswers::clear()
{
    delayed_.clear();
    heldCount_ = 0;
    delay_ = 0;
}

bool FuseSlowAnswers::hold(int number, const QByteArray& request)
{
    int delay = delay_;
    if (delay <= 0 || number < delayFrom_)
        return false;
    // bounded() excludes its limit, hence the + 1: a delay of 20 with a longest of 50 adds 0 to
    // 30.
    if (const int longest = longestDelay_; longest > delay)
        delay += int(QRandomGenerator::global()->bounded(longest - delay + 1));
    delayed_.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(delay), request);
    heldCount_ = int(delayed_.size());
    return true;
}

std::optional<QByteArray> FuseSlowAnswers::takeDue(int& wait)
{
    wait = -1;
    if (delayed_.empty())
        return std::nullopt;
    const auto first = delayed_.begin();
    // Rounded up: with 0.4 ms left the wait is 1, not a 0 that would bring the caller back too
    // early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(first->first - std::chrono::steady_clock::now());
    if (left.count() > 0) {
        wait = int(left.count());
        return std::nullopt;
    }
    QByteArray request = first->second;
    delayed_.erase(first);
    heldCount_ = int(delayed_.size());
    return request;
}

bool FuseSlowAnswers::withdraw(quint64 unique, const std::function<bool(pid_t caller)>& when)
{
    for (auto held = delayed_.begin(); held != delayed_.end(); ++held) {
        // Copied out because the bytes of a QByteArray need not be aligned for the struct.
        fuse_in_header header;
        std::memcpy(&header, held->second.constData(), sizeof header);
        if (header.unique == unique) {
            if (!when(pid_t(header.pid)))
                return false;
            delayed_.erase(held);
            heldCount_ = int(delayed_.size());
            return true;
        }
    }
    return false;
}

} // namespace corvelle::test
