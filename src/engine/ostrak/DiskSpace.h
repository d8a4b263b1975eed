#pragma once

#include <QString>

namespace ostrak {

// Where a file lives and whether its disk has room for more.
class DiskSpace {
public:
    enum class Room { enough, full, quotaExceeded, unknown };

    // The mount point of the file system that holds `path` ("/", "/home", "/media/card").
    static QString mountPoint(const QString& path);

    // Whether `bytes` more fit in `folder`, asked of the file system itself by reserving them in a
    // hidden file that is removed at once: the answer counts the user's quota, which the free
    // space of the disk does not tell. Where the file system cannot reserve, its free space
    // decides (without quota).
    static Room roomFor(const QString& folder, qint64 bytes);

    // The room an errno of a failed write means: full for ENOSPC, quota for EDQUOT, else unknown.
    static Room roomOfError(int error);

    // True for the name of the hidden file roomFor() reserves in, which a killed program leaves.
    static bool isProbeName(const QString& fileName);
};

} // namespace ostrak
