#pragma once

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace ostrak {

// Work on a file whose file system may stop answering (an unreachable network share, a stuck
// FUSE layer): a thread in such a call cannot be stopped, so the call runs on a thread of its
// own and the caller waits for it only as long as it chooses. A call given up on is left to end
// whenever its file system answers or goes away; it must own what it uses.
class FileSystemWait {
public:
    enum class Outcome { answered, notAnswering, cancelled };

    // Runs `call` and waits for it until it ends, `deadline` passes (none: no deadline), or
    // `cancelled` answers true (asked a few times a second) and `cancelGrace` passed since: work
    // that would rather end than be cut off gets that long, unless the program quits (WriteStop).
    static Outcome run(std::function<void()> call, std::optional<std::chrono::milliseconds> deadline,
                       const std::function<bool()>& cancelled = {},
                       std::chrono::milliseconds cancelGrace = std::chrono::milliseconds::zero());

    // The same, handing back the call's result; none when the call was given up on.
    template <typename Result>
    static std::optional<Result> result(std::function<Result()> call, std::optional<std::chrono::milliseconds> deadline,
                                        const std::function<bool()>& cancelled = {}, Outcome* outcome = nullptr,
                                        std::chrono::milliseconds cancelGrace = std::chrono::milliseconds::zero())
    {
        auto value = std::make_shared<std::optional<Result>>();
        const Outcome ended = run([call = std::move(call), value] { *value = call(); }, deadline, cancelled, cancelGrace);
        if (outcome)
            *outcome = ended;
        return ended == Outcome::answered ? std::move(*value) : std::nullopt;
    }

    // Runs `call` for each index below `count`, one after another on one thread of its own, and
    // waits as long as each call ends within `deadline` of the one before it (none: no deadline)
    // and `cancelled` answers false. Answers how many calls ended; `outcome` says why it stopped
    // before the last: the call at that index did not answer (it is left to end on its own, and
    // no later index is called), or the wait was cancelled. Many files cost one thread, not one
    // each, while one that hangs still costs only its deadline.
    static qsizetype runEach(qsizetype count, std::function<void(qsizetype)> call,
                             std::optional<std::chrono::milliseconds> deadline,
                             const std::function<bool()>& cancelled = {}, Outcome* outcome = nullptr);

    // The deadline the settings give for a file system's answer (ETSettings).
    static std::chrono::milliseconds deadline();
};

} // namespace ostrak
