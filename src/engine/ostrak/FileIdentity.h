#pragma once

#include <QString>

#include <optional>

struct stat;

namespace ostrak {

// What tells a file apart from the same name holding other data: its device and inode, its size
// and its modification time to the nanosecond. Taken before a file is read, it tells at save
// whether another program wrote or replaced the file since.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedSeconds = 0;
    qint64 modifiedNanoseconds = 0;

    // The file a path names (links followed); none when it cannot be reached.
    static std::optional<FileIdentity> of(const QString& path);
    static FileIdentity of(const struct stat& status);

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

} // namespace ostrak
