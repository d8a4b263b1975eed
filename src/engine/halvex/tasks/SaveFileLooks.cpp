#include "engine/halvex/tasks/SaveFileLooks.h"

#include "engine/halvex/tasks/ImmediateFileWriter.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/FileSystemWait.h"
#include "engine/ostrak/WriteStop.h"

#include <QFileInfo>

#include <algorithm>

namespace halvex {

SaveFileLooks::Answered SaveFileLooks::lookAtEach(qsizetype count, const std::function<void(qsizetype)>& look,
                                                  const std::function<bool()>& cancelled)
{
    Answered looks{std::vector<bool>(size_t(count), false), count};
    for (qsizetype start = 0; start < count;) {
        ostrak::FileSystemWait::Outcome outcome = ostrak::FileSystemWait::Outcome::answered;
        const qsizetype ended = ostrak::FileSystemWait::runEach(
            count - start, [look, start](qsizetype index) { look(start + index); }, ostrak::FileSystemWait::deadline(),
            cancelled, &outcome);
        std::fill(looks.answered.begin() + start, looks.answered.begin() + start + ended, true);
        if (outcome == ostrak::FileSystemWait::Outcome::cancelled)
            looks.cancelledAt = start + ended;
        if (outcome != ostrak::FileSystemWait::Outcome::notAnswering)
            break;
        start += ended + 1;
    }
    return looks;
}

SaveFileLooks::Look SaveFileLooks::lookAt(const QString& path, const QString& canonical, ostrak::ExifToolPool* pool,
                                          const std::shared_ptr<const std::atomic<bool>>& cancelled,
                                          const std::shared_ptr<WritableFolders>& writableFolders)
{
    const auto stopped = [cancelled] { return (cancelled && cancelled->load()) || ostrak::WriteStop::isStopped(); };
    const auto stoppedProblem = [&path] { return TaskMessage::error(path, QStringLiteral("SaveCancelledError"), {path}); };
    Look look;
    // One look at the file tells whether it can be written and who it is: on a share far away
    // each look is a request.
    std::optional<ostrak::FileIdentity> identity;
    // The folder, where the resolved path tells it, is looked at for its first file only.
    const QString folder = writableFolders && !canonical.isEmpty() ? QFileInfo(canonical).absolutePath() : QString();
    const bool folderWritable = !folder.isEmpty() && writableFolders->contains(folder);
    look.problem = ImmediateFileWriter::checkWritable(path, QStringLiteral("Save"), canonical, &identity, stopped, !folderWritable);
    if (look.problem)
        return look;
    if (!folder.isEmpty() && !folderWritable)
        writableFolders->insert(folder);
    // The run resolved the link already, unless the file was not there then.
    if (canonical.isEmpty() && stopped()) {
        look.problem = stoppedProblem();
        return look;
    }
    look.file = canonical.isEmpty() ? QFileInfo(path).canonicalFilePath() : canonical;
    look.identity = identity;
    if (pool) {
        if (stopped()) {
            look.problem = stoppedProblem();
            return look;
        }
        // Cancelled meanwhile, the read stops: its process reads the file no further.
        look.iptcState = ostrak::ETTagStorageReader(*pool, cancelled).read({look.file}).front();
        if (stopped()) {
            look.iptcState.reset();
            look.problem = stoppedProblem();
        }
    }
    return look;
}

} // namespace halvex
