#include "engine/ostrak/FileSystemProbe.h"

#include "engine/ostrak/DetachedThreads.h"

#include <QFile>

#include <atomic>

#include <sys/stat.h>

namespace ostrak {

struct FileSystemProbe::Look {
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    std::atomic<bool> answered {false};
};

FileSystemProbe::FileSystemProbe(const QString& folder, std::chrono::milliseconds deadline)
    : folder_(folder), deadline_(deadline)
{
}

bool FileSystemProbe::notAnswering()
{
    const auto now = std::chrono::steady_clock::now();
    if (look_ && !look_->answered)
        return now - look_->started > deadline_;
    // Most work ends before it is asked about a second time, and costs no look at all.
    if (!asked_) {
        asked_ = true;
        return false;
    }
    // A look now and then is enough.
    if (look_ && now - look_->started < std::chrono::milliseconds(250))
        return false;
    look_ = std::make_shared<Look>();
    // A look held by a file system that does not answer is never waited for.
    DetachedThreads::run([look = look_, folder = QFile::encodeName(folder_)] {
        struct stat status = {};
        (void)::stat(folder.constData(), &status);
        look->answered = true;
    });
    return false;
}

bool FileSystemProbe::waitingLongerThan(std::chrono::milliseconds time) const
{
    return look_ && !look_->answered && std::chrono::steady_clock::now() - look_->started > time;
}

} // namespace ostrak
