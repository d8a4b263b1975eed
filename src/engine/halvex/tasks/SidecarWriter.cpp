/*
 * Turns one media file's tags into a sidecar and answers with an optional message, where none
 * means success. write() is the gate: it checks the kind and the paths in order, then goes to
 * update() when something already lies at the sidecar path and to create() when nothing does. Both
 * run ExifTool through the pool held by reference, which must outlive the writer, and word a
 * failed result through reasonOf() and failure().
 */
#include "engine/halvex/tasks/SidecarWriter.h"

#include "engine/halvex/tasks/BackupStore.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/ExifToolWriter.h"
#include "engine/ostrak/FileFailure.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace halvex {

namespace {

// Why ExifTool failed: a line about the media file is a reason to read it, any other one to
// write the sidecar.
QVariant reasonOf(const ostrak::ExifToolResult& result, const QString& mediaPath, const QString& sidecarPath)
{
    using ostrak::FileFailure;
    // With media file "/p/a.jpg", the line "Error: File not found - /p/a.jpg" passes both tests
    // and is judged as a read. A line ending in " - /p/a.xmp" is passed over, and so is a matching
    // line that reasonOfLine() cannot name.
    for (const QString& line : result.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("Error")) && line.endsWith(QStringLiteral(" - ") + mediaPath)) {
            if (const auto reason = FileFailure::reasonOfLine(line, mediaPath, FileFailure::Access::reading))
                return reason->toVariant();
        }
    }
    // Reached when no line gave a reason for the media file: the whole result is then judged as a
    // failed write of the sidecar.
    return FileFailure::reasonOfResult(result, sidecarPath, FileFailure::Access::writing).toVariant();
}

TaskMessage failure(const QString& mediaPath, const QString& sidecarPath, const QVariant& reason)
{
    // The message is filed under the media file, the item being worked on, though the sidecar is
    // what could not be written.
    return TaskMessage::error(mediaPath, QStringLiteral("SidecarWriteError"), {sidecarPath, mediaPath, reason});
}

// Whole bytes into a new file: written under a temporary name and renamed, so a failure
// leaves no part of it.
std::optional<QString> saveBytes(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    // The order matters: commit() does the rename, so it must come last and only after a full
    // write. Leaving before it, or with it failed, lets QSaveFile drop the temporary file and
    // keeps the target path as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return file.errorString();
    return std::nullopt;
}

} // namespace

SidecarWriter::SidecarWriter(ostrak::ExifToolPool& pool, QString backupFolder)
    : pool_(pool), backupFolder_(std::move(backupFolder))
{
}

bool SidecarWriter::isSupportedExtension(const QString& extension)
{
    // Matching is case-sensitive: "xmp" is found, "XMP" is not, so callers pass lower case.
    static const QStringList extensions{QStringLiteral("exif"), QStringLiteral("mie"), QStringLiteral("exv"),
                                        QStringLiteral("icc"),  QStringLiteral("vrd"), QStringLiteral("xmp"),
                                        QStringLiteral("csv"),  QStringLiteral("json")};
    return extensions.contains(extension);
}

std::optional<TaskMessage> SidecarWriter::write(const QString& mediaPath, const QString& sidecarPath,
                                                const QString& extension, bool update) const
{
    // Comes first because create() hands each kind other than csv, json and icc to ExifTool's own
    // writing without looking at it again.
    if (!isSupportedExtension(extension))
        return failure(mediaPath, sidecarPath, QStringLiteral("unknown kind “%1”").arg(extension));
    if (!QFileInfo(mediaPath).isFile())
        return TaskMessage::error(mediaPath, QStringLiteral("SidecarSourceMissingError"), {mediaPath});
    // An "a.xmp" exported to xmp yields its own path. This has to be caught before the test for an
    // existing sidecar, which would send the file to update() with itself as the source.
    if (QFileInfo(sidecarPath).absoluteFilePath() == QFileInfo(mediaPath).absoluteFilePath())
        return TaskMessage::error(mediaPath, QStringLiteral("SidecarIsFileError"), {mediaPath});
    const QFileInfo folder(QFileInfo(sidecarPath).absolutePath());
    if (!folder.isDir())
        return TaskMessage::error(mediaPath, QStringLiteral("SidecarFolderMissingError"), {folder.filePath(), mediaPath});
    // exists() follows links and is false for a dangling one, so isSymLink() is asked too: such a
    // link still occupies the name.
    if (QFileInfo::exists(sidecarPath) || QFileInfo(sidecarPath).isSymLink()) {
        // Only the kinds ExifTool writes into can be brought up to date in place.
        static const QStringList updatable{QStringLiteral("xmp"), QStringLiteral("exif"), QStringLiteral("mie"),
                                           QStringLiteral("exv")};
        // An existing "photo.csv" is reported even with `update` on, while "photo.xmp" is reported
        // only with it off.
        if (!update || !updatable.contains(extension))
            return TaskMessage::error(mediaPath, QStringLiteral("SidecarExistsError"), {sidecarPath, mediaPath});
        return this->update(mediaPath, sidecarPath);
    }
    // A folder left with no write bit was made read-only on purpose, whoever writes.
    constexpr auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A folder of mode 0555 has none of the three bits, so it is refused even when isWritable()
    // says yes because the user is an administrator.
    if (!folder.isWritable() || !(folder.permissions() & writeBits))
        return TaskMessage::error(mediaPath, QStringLiteral("SidecarFolderReadOnlyError"), {folder.filePath(), mediaPath});
    return create(mediaPath, sidecarPath, extension);
}

std::optional<TaskMessage> SidecarWriter::create(const QString& mediaPath, const QString& sidecarPath,
                                                 const QString& extension) const
{
    ostrak::ExifToolRequest request;
    request.files = {mediaPath};
    // The file is read as when it is opened: a camera movie's tags after gigabytes of media too.
    const QStringList engineOptions = ostrak::ETSettings::shared().apiArguments();
    // These kinds are taken from ExifTool's output and saved here by saveBytes(); the others are
    // written by ExifTool itself further down.
    if (extension == QLatin1String("csv") || extension == QLatin1String("json") || extension == QLatin1String("icc")) {
        // -b gives the profile's raw bytes instead of a readable text. The listings take -G1 to
        // name each tag's group, -a to keep tags of the same name and -struct to keep structures
        // nested.
        if (extension == QLatin1String("icc"))
            request.arguments = QStringList{QStringLiteral("-b"), QStringLiteral("-ICC_Profile")} + engineOptions;
        else
            request.arguments = QStringList{extension == QLatin1String("csv") ? QStringLiteral("-csv") : QStringLiteral("-j"),
                                            QStringLiteral("-G1"), QStringLiteral("-a"), QStringLiteral("-struct")}
                                + engineOptions;
        const ostrak::ExifToolResult result = pool_.execute(request);
        // Any error text rejects the result, even with output at hand, so a partial listing is not
        // saved as a sidecar.
        if (!result.isFinished() || !result.errorText().isEmpty())
            return failure(mediaPath, sidecarPath, reasonOf(result, mediaPath, sidecarPath));
        // No error but no output either, as for a picture without an embedded profile: stop here,
        // or saveBytes() would leave an empty sidecar.
        if (result.output.isEmpty())
            return TaskMessage::error(mediaPath, QStringLiteral("SidecarNoProfileError"), {mediaPath});
        if (const auto error = saveBytes(sidecarPath, result.output))
            return failure(mediaPath, sidecarPath, *error);
        return std::nullopt;
    }
    // ExifTool makes the new file from every tag of the media file that its kind can hold, and
    // writes nothing when it fails.
    request.arguments = engineOptions + QStringList{QStringLiteral("-o"), sidecarPath};
    const ostrak::ExifToolResult result = pool_.execute(request);
    // A quiet finish is not enough: created 0 and updated 0 means no file came out, and that
    // counts as a failure even without error text.
    if (!result.isFinished() || result.created + result.updated == 0 || !result.errorText().isEmpty()) {
        return failure(mediaPath, sidecarPath, reasonOf(result, mediaPath, sidecarPath));
    }
    return std::nullopt;
}

std::optional<TaskMessage> SidecarWriter::update(const QString& mediaPath, const QString& sidecarPath) const
{
    // The backup must come before the write, which changes the sidecar in place. When it fails,
    // the sidecar has not been touched.
    const BackupStore::Outcome backup = BackupStore::shared().backUp(sidecarPath, backupFolder_);
    if (!backup.succeeded())
        return TaskMessage::error(mediaPath, QStringLiteral("SidecarBackupError"), {sidecarPath, backupFolder_, backup.error});
    // -all:all has to follow -tagsFromFile, as it names what is copied from that file. Tags found
    // only in the sidecar are not named, so they stay.
    const ostrak::ExifToolResult result = ostrak::ExifToolWriter(pool_).write(
        sidecarPath, ostrak::ETSettings::shared().apiArguments()
                         + QStringList{QStringLiteral("-tagsFromFile"), mediaPath, QStringLiteral("-all:all")});
    // Unlike in create(), an unchanged file is a success: a sidecar already up to date gives
    // updated 0 and unchanged 1. Only a sum of 0 means that ExifTool handled no file.
    if (!result.isFinished() || result.failed > 0 || !result.errorText().isEmpty()
        || result.updated + result.unchanged == 0)
        return failure(mediaPath, sidecarPath, reasonOf(result, mediaPath, sidecarPath));
    return std::nullopt;
}

} // namespace halvex
