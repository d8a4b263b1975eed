#include "engine/ostrak/DetachedThreads.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace ostrak {

namespace {

constexpr auto idleLifetime = std::chrono::seconds(5);
// More idle threads than a save keeps busy at once would only hold memory.
constexpr int mostIdle = 32;

struct Threads {
    std::mutex mutex;
    std::condition_variable available;
    std::deque<std::function<void()>> queue;
    int idle = 0;
};

// Never destroyed: idle threads may still wait on it while the program ends.
Threads& threads()
{
    static Threads* const shared = new Threads;
    return *shared;
}

void serve(std::function<void()> work)
{
    Threads& shared = threads();
    for (;;) {
        work();
        work = nullptr;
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

void DetachedThreads::run(std::function<void()> work)
{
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
