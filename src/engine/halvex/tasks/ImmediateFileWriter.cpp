#include "engine/halvex/tasks/ImmediateFileWriter.h"

#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagStorage.h"
#include "engine/halvex/tasks/BackupStore.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "engine/ostrak/FileFailure.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace halvex {

namespace {

const QString messagePrefix = QStringLiteral("ImmediateWrite");

// Permission bits as the user set them: a file left with no write bit at all was made
// read-only on purpose, whoever writes it. `status` is the path's, links followed.
bool allowsWriting(const QByteArray& path, const struct stat& status)
{
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) && ::access(path.constData(), W_OK) == 0;
}


} // namespace

ImmediateFileWriter::ImmediateFileWriter(ostrak::ExifToolPool& pool, QString backupFolder)
    : pool_(pool), backupFolder_(std::move(backupFolder))
{
}

std::optional<TaskMessage> ImmediateFileWriter::checkWritable(const QString& path, const QString& prefix,
                                                              const QString& canonical,
                                                              std::optional<ostrak::FileIdentity>* identity,
                                                              const std::function<bool()>& stopped, bool checksFolder)
{
    // Each step below is a request to the file's disk, which a share far away answers late: a
    // check under way when its caller stops asks nothing more.
    const auto stopsHere = [&stopped] { return stopped && stopped(); };
    const auto stoppedMessage = [&] { return TaskMessage::error(path, prefix + QStringLiteral("CancelledError"), {path}); };
    // One look at each of the file and its folder: a save asks this for every file.
    if (stopsHere())
        return stoppedMessage();
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // Gone, or out of reach (a share disconnected, a disk failing): the system says which.
        if (path.isEmpty() || errno == ENOENT || errno == ENOTDIR)
            return TaskMessage::error(path, prefix + QStringLiteral("FileMissingError"), {path});
        return TaskMessage::error(path, prefix + QStringLiteral("FileError"),
                                  {path, ostrak::FileFailure::reasonOfError(errno, path).toVariant()});
    }
    if (!S_ISREG(status.st_mode))
        return TaskMessage::error(path, prefix + QStringLiteral("NotAFileError"), {path});
    if (identity)
        *identity = ostrak::FileIdentity::of(status);
    // Renaming the written copy over a symbolic link would replace the link: its target counts.
    if (canonical.isEmpty() && stopsHere())
        return stoppedMessage();
    const QString file = canonical.isEmpty() ? QFileInfo(path).canonicalFilePath() : canonical;
    if (stopsHere())
        return stoppedMessage();
    if (!allowsWriting(QFile::encodeName(file), status))
        return TaskMessage::error(path, prefix + QStringLiteral("FileReadOnlyError"), {path});
    if (!checksFolder)
        return std::nullopt;
    // The written copy is made beside the file and renamed over it.
    const QString folder = QFileInfo(file).absolutePath();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    struct stat folderStatus = {};
    if (stopsHere())
        return stoppedMessage();
    if (::stat(nativeFolder.constData(), &folderStatus) != 0)
        return TaskMessage::error(path, prefix + QStringLiteral("FolderReadOnlyError"), {path, folder});
    if (stopsHere())
        return stoppedMessage();
    if (!allowsWriting(nativeFolder, folderStatus))
        return TaskMessage::error(path, prefix + QStringLiteral("FolderReadOnlyError"), {path, folder});
    return std::nullopt;
}

QStringList ImmediateFileWriter::options(bool fixInvalidOffsets, bool ignoreErrors)
{
    // A QuickTime date is read and written in UTC, as the application reads it everywhere: a
    // date copied from one tag to another keeps its instant and its zone.
    QStringList options = ostrak::ETSettings::shared().apiArguments();
    if (fixInvalidOffsets)
        options << QStringLiteral("-F");
    if (ignoreErrors)
        options << QStringLiteral("-m");
    return options;
}

ImmediateFileWriter::Result ImmediateFileWriter::write(const QString& path, const QStringList& arguments,
                                                       QList<TaskMessage>& messages) const
{
    if (const auto problem = checkWritable(path, messagePrefix)) {
        messages << *problem;
        return Result::failed;
    }
    if (!backUp(path, messages))
        return Result::failed;
    const QString file = QFileInfo(path).canonicalFilePath();
    const ostrak::ExifToolResult result = ostrak::ExifToolWriter(pool_).write(file, arguments);
    if (!result.isFinished() || result.failed > 0 || !result.errorText().isEmpty()
        || result.updated + result.unchanged == 0) {
        messages << TaskMessage::error(path, QStringLiteral("ImmediateWriteFileError"), {path, ostrak::FileFailure::reasonOfResult(result, file, ostrak::FileFailure::Access::writing).toVariant()});
        return Result::failed;
    }
    return result.updated > 0 ? Result::rewritten : Result::unchanged;
}

bool ImmediateFileWriter::backUp(const QString& path, QList<TaskMessage>& messages) const
{
    const BackupStore::Outcome backup = BackupStore::shared().backUp(QFileInfo(path).canonicalFilePath(), backupFolder_);
    if (!backup.succeeded())
        messages << TaskMessage::error(path, QStringLiteral("ImmediateWriteBackupError"), {path, backupFolder_, backup.error});
    return backup.succeeded();
}

bool ImmediateFileWriter::reread(const QString& path, TagEditor& editor, QList<TaskMessage>& messages) const
{
    const ostrak::TagRecordSet reread = ostrak::ETTagStorageReader(pool_).read({path}).front();
    if (!reread.isRead()) {
        messages << TaskMessage::error(path, QStringLiteral("ImmediateWriteRereadError"), {path, reread.error.toVariant()});
        return false;
    }
    editor.reload(TagStorage(editor.source(), reread));
    return true;
}

} // namespace halvex
