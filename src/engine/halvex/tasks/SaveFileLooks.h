#pragma once

#include "engine/halvex/kit/TaskMessage.h"
#include "engine/ostrak/FileIdentity.h"
#include "engine/ostrak/TagRecordSet.h"

#include <QMutex>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ostrak {
class ExifToolPool;
}

namespace halvex {

// How a save looks at its files before it changes any: each look waits on the file's disk, which
// may stop answering (a share far away), so the looks run apart and are waited for only as long
// as the disk answers and the save is not cancelled.
class SaveFileLooks {
public:
    // Which files answered a look; a look given up on when cancelled stops the looks at
    // `cancelledAt`.
    struct Answered {
        std::vector<bool> answered;
        qsizetype cancelledAt = 0;
    };
    // Runs `look` for each of `count` files, one after another on one thread, each answer within
    // the deadline of the one before: a file whose disk does not answer is passed over, and the
    // files after it are looked at on a new thread. Cancelling ends the looks at the file waited
    // on.
    static Answered lookAtEach(qsizetype count, const std::function<void(qsizetype)>& look,
                               const std::function<bool()>& cancelled);

    // The folders a save found writable so far: each is looked at once for all its files, each
    // look a request on a share far away. Shared by the save's looks, from any thread.
    class WritableFolders {
    public:
        bool contains(const QString& folder) const
        {
            QMutexLocker locker(&mutex_);
            return folders_.contains(folder);
        }
        void insert(const QString& folder)
        {
            QMutexLocker locker(&mutex_);
            folders_.insert(folder);
        }

    private:
        mutable QMutex mutex_;
        QSet<QString> folders_;
    };

    // What a save learns of a file before it writes it: why it cannot be written, or its path
    // with links resolved, who it is now and the IPTC it holds (when the write needs it).
    struct Look {
        std::optional<TaskMessage> problem;
        QString file;
        std::optional<ostrak::FileIdentity> identity;
        std::optional<ostrak::TagRecordSet> iptcState;
    };
    // Looks at the file; `canonical` is its resolved path when known. The IPTC is read by `pool`,
    // none: not read. Each step asks the file's disk: once `cancelled` is set (or the program
    // quits), the look asks it nothing more and its problem says the save was cancelled. The look
    // may run on after the save stopped waiting for it: it holds what it reads.
    // `writableFolders`, when given, tells the folders found writable for other files, which are
    // not looked at again, and takes the file's once its look found it writable.
    static Look lookAt(const QString& path, const QString& canonical, ostrak::ExifToolPool* pool,
                       const std::shared_ptr<const std::atomic<bool>>& cancelled = {},
                       const std::shared_ptr<WritableFolders>& writableFolders = {});
};

} // namespace halvex
