#pragma once

#include <QtGlobal>

namespace ostrak {

// The moment this program stops changing anything beside the user's files, for good: the
// application quits. From then on no write of ours makes, links, writes or renames a name there
// (ExifToolWriter asks before each such call, and undoes one that was under way when it
// returns), and the ExifTool processes that write are killed at once rather than at their next
// look. What a write made before it was stopped and could not take away, the next start removes
// (WriteJournal).
//
// Safe to use from any thread.
class WriteStop {
public:
    static void stopAll();
    static bool isStopped();

    // A process that writes beside the user's files while this lives: killed at once when the
    // writes stop (or at once here, when they stopped already).
    class Writer {
    public:
        explicit Writer(qint64 processId);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

    private:
        // A handle on the process itself, which no later process with the same number can take.
        int handle_ = -1;
    };
};

} // namespace ostrak
