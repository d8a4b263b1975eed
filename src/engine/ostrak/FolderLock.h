#pragma once

#include <QString>

namespace ostrak {

// An advisory lock on a folder: writers share it while their copies exist; clearing leftovers
// takes it alone, and only when no writer holds it. A folder that cannot be locked is written
// all the same and never cleared.
class FolderLock {
public:
    enum class Mode { shared, exclusiveIfFree };

    // Waits for a shared lock; takes an exclusive one only when it is free at once.
    FolderLock(const QString& folder, Mode mode);
    // The same, on the folder open as `descriptor`, which the lock then owns (and closes).
    FolderLock(int descriptor, Mode mode);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool isHeld() const { return held_; }

private:
    int descriptor_ = -1;
    bool held_ = false;
};

} // namespace ostrak
