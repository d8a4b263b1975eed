#pragma once

#include <QString>

namespace ostrak {

// One write of a file at a time in this program: a write whose caller gave up on it, its disk
// slow to answer, may still go on when the file is saved again, and the two would share the
// file's hidden copy. The turn is held while this lives.
class FileWriteLock {
public:
    explicit FileWriteLock(const QString& file);
    ~FileWriteLock();
    FileWriteLock(const FileWriteLock&) = delete;
    FileWriteLock& operator=(const FileWriteLock&) = delete;

private:
    QString file_;
};

} // namespace ostrak
