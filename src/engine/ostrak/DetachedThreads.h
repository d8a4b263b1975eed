#pragma once

#include <functional>

namespace ostrak {

// Threads for work that may never end, such as a call into a file system that stopped
// answering: each piece of work has a thread to itself, which nobody waits for. A thread whose
// work ended waits a few seconds for the next piece rather than ending at once, since starting a
// thread for each small file of a save costs about as much as the file's own work here; one held
// by work that never ends is simply never given more.
class DetachedThreads {
public:
    // Runs `work` on an idle thread, or on a new one when none is idle. What `work` holds is
    // released as soon as it has run.
    static void run(std::function<void()> work);
};

} // namespace ostrak
