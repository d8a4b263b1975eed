#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace ostrak {

// Tells whether a folder's file system still answers, while a long piece of work on it (a
// movie being written) runs: a slow disk that answers is waited for, one that stopped is not.
// It looks at the folder from a thread of its own, one look at a time; a look that has waited
// longer than the deadline means that the file system does not answer. A look given up on is
// left to end whenever the file system answers or goes away.
class FileSystemProbe {
public:
    FileSystemProbe(const QString& folder, std::chrono::milliseconds deadline);

    // Asked again and again (a few times a second): from the second time on, starts a look when
    // none runs; true once the look under way has waited longer than the deadline.
    bool notAnswering();
    // Whether the look under way has waited longer than `time`: the file system does not answer
    // at the moment.
    bool waitingLongerThan(std::chrono::milliseconds time) const;

private:
    struct Look;

    QString folder_;
    std::chrono::milliseconds deadline_;
    std::shared_ptr<Look> look_;
    bool asked_ = false;
};

} // namespace ostrak
