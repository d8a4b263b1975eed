#include "engine/ostrak/FileSystemWait.h"

#include "engine/ostrak/DetachedThreads.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/WriteStop.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QMutex>
#include <QWaitCondition>

#include <memory>

namespace ostrak {

namespace {

// How often a waiting caller asks whether it was cancelled.
constexpr auto cancelPoll = std::chrono::milliseconds(100);

struct Shared {
    QMutex mutex;
    QWaitCondition ended;
    bool done = false;
};

} // namespace

FileSystemWait::Outcome FileSystemWait::run(std::function<void()> call, std::optional<std::chrono::milliseconds> deadline,
                                            const std::function<bool()>& cancelled, std::chrono::milliseconds cancelGrace)
{
    auto shared = std::make_shared<Shared>();
    // A thread held by a file system that does not answer is never waited for. What it touches is
    // its own (the call and the shared state).
    DetachedThreads::run([shared, call = std::move(call)] {
        call();
        QMutexLocker lock(&shared->mutex);
        shared->done = true;
        shared->ended.wakeAll();
    });

    const QDeadlineTimer limit = deadline ? QDeadlineTimer(*deadline) : QDeadlineTimer(QDeadlineTimer::Forever);
    std::optional<QDeadlineTimer> graceLimit;
    QMutexLocker lock(&shared->mutex);
    while (!shared->done) {
        if (!graceLimit && cancelled && cancelled())
            graceLimit = QDeadlineTimer(cancelGrace);
        // The program quitting waits for nothing: its writes beside the files stopped already.
        if (graceLimit && (graceLimit->hasExpired() || WriteStop::isStopped()))
            return Outcome::cancelled;
        if (limit.hasExpired())
            return Outcome::notAnswering;
        auto slice = limit.isForever() ? cancelPoll : std::min<std::chrono::nanoseconds>(cancelPoll, limit.remainingTimeAsDuration());
        if (graceLimit)
            slice = std::min(slice, graceLimit->remainingTimeAsDuration());
        shared->ended.wait(&shared->mutex, QDeadlineTimer(slice));
    }
    return Outcome::answered;
}

qsizetype FileSystemWait::runEach(qsizetype count, std::function<void(qsizetype)> call,
                                  std::optional<std::chrono::milliseconds> deadline, const std::function<bool()>& cancelled,
                                  Outcome* outcome)
{
    struct Progress {
        QMutex mutex;
        QWaitCondition advanced;
        qsizetype ended = 0;
        // When the call now running began.
        QElapsedTimer running;
        bool givenUp = false;
    };
    if (outcome)
        *outcome = Outcome::answered;
    if (count <= 0)
        return 0;
    auto progress = std::make_shared<Progress>();
    progress->running.start();
    // As in run(); once given up on, it calls nothing more after the call it hangs in. The caller
    // is woken once all calls ended, not after each: it looks at the running call's time itself
    // when it wakes to ask about cancelling, so that a thousand quick calls cost no thousand
    // wake-ups.
    DetachedThreads::run([progress, count, call = std::move(call)] {
        for (qsizetype index = 0; index < count; ++index) {
            {
                QMutexLocker lock(&progress->mutex);
                if (progress->givenUp)
                    return;
            }
            call(index);
            QMutexLocker lock(&progress->mutex);
            progress->ended = index + 1;
            progress->running.start();
            if (progress->ended == count)
                progress->advanced.wakeAll();
        }
    });

    QMutexLocker lock(&progress->mutex);
    while (progress->ended < count) {
        const bool wasCancelled = cancelled && cancelled();
        const auto runFor = std::chrono::milliseconds(progress->running.elapsed());
        if (wasCancelled || (deadline && runFor >= *deadline)) {
            progress->givenUp = true;
            if (outcome)
                *outcome = wasCancelled ? Outcome::cancelled : Outcome::notAnswering;
            return progress->ended;
        }
        const auto slice = deadline ? std::min<std::chrono::milliseconds>(cancelPoll, *deadline - runFor) : cancelPoll;
        progress->advanced.wait(&progress->mutex, QDeadlineTimer(slice));
    }
    return count;
}

std::chrono::milliseconds FileSystemWait::deadline()
{
    return ETSettings::shared().fileSystemTimeout();
}

} // namespace ostrak
