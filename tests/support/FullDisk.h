#pragma once

#include <QString>
#include <QTemporaryDir>

namespace corvelle::test {

// A small file system of the test's own (a memory disk, which mounting needs root for), filled
// to its last byte: whatever a program writes on it fails with "No space left on device", as on
// a full disk. Detached on destruction.
class FullDisk {
public:
    FullDisk() = default;
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // Mounts the disk, with the folders given made on it first, and fills it; false with `why`
    // set when this machine cannot.
    bool mount(const QStringList& folders, QString* why);
    QString path() const { return mountPoint_; }

    // Writes into a new file at `path` until its disk is full, to the last byte that fits;
    // whether it ended full.
    static bool fill(const QString& path);

private:
    QTemporaryDir dir_;
    QString mountPoint_;
};

} // namespace corvelle::test
