#include "engine/ostrak/DetachedThreads.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <pthread.h>

namespace ostrak {

namespace {

constexpr auto idleLifetime = std::chrono::seconds(5);
// More idle threads than a save keeps busy at once would only hold memory.
constexpr int mostIdle = 32;

// A piece of work and the name of the thread that asked for it.
struct Work {
    std::function<void()> call;
    std::array<char, 16> askedBy {};
};

struct Threads {
    std::mutex mutex;
    std::condition_variable available;
    std::deque<Work> queue;
    int idle = 0;
};

// Never destroyed: idle threads may still wait on it while the program ends.
Threads& threads()
{
    static Threads* const shared = new Threads;
    return *shared;
}

void serve(Work work)
{
    Threads& shared = threads();
    for (;;) {
        // The thread goes by the name of the one that asked for the work: what a call asks of a
        // disk can then be told by whom it was made for.
        pthread_setname_np(pthread_self(), work.askedBy.data());
        work.call();
        work.call = nullptr;
        std::unique_lock lock(shared.mutex);
        if (shared.idle >= mostIdle)
            return;
        ++shared.idle;
        const bool given = shared.available.wait_for(lock, idleLifetime, [&shared] { return !shared.queue.empty(); });
        --shared.idle;
        if (!given)
            return;
        work = std::move(shared.queue.front());
        shared.queue.pop_front();
    }
}

} // namespace

void DetachedThreads::run(std::function<void()> call)
{
    Work work {std::move(call)};
    pthread_getname_np(pthread_self(), work.askedBy.data(), work.askedBy.size());
    Threads& shared = threads();
    {
        std::lock_guard lock(shared.mutex);
        // Work queued earlier and not yet taken has an idle thread each already.
        if (shared.idle > int(shared.queue.size())) {
            shared.queue.push_back(std::move(work));
            shared.available.notify_one();
            return;
        }
    }
    std::thread(serve, std::move(work)).detach();
}

} // namespace ostrak
