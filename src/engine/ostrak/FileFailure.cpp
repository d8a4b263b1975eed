#include "engine/ostrak/FileFailure.h"

#include "engine/ostrak/DiskSpace.h"
#include "engine/ostrak/ExifToolResult.h"
#include "engine/ostrak/RefusedNames.h"
#include "engine/ostrak/WriteCopies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace ostrak {

namespace {

ExifToolMessage reason(const char* key, QVariantList arguments = {})
{
    return ExifToolMessage(QString::fromLatin1(key), std::move(arguments));
}

// What ExifTool says when it could not reach, read or replace a file, by the start of its line.
enum class LineKind { other, opening, fileTimes, writing };

LineKind kindOf(const QString& plain)
{
    static const QStringList opening{
        QStringLiteral("File not found"), QStringLiteral("Error opening"), QStringLiteral("Error reading"),
        QStringLiteral("Can't open"),
    };
    static const QStringList writing{
        QStringLiteral("Error writing"), QStringLiteral("Error creating"), QStringLiteral("Error renaming"),
        QStringLiteral("Error removing"), QStringLiteral("Can't create"), QStringLiteral("Error setting"),
    };
    if (plain.startsWith(QLatin1String("GetFileTime error")) || plain.startsWith(QLatin1String("SetFileTime error")))
        return LineKind::fileTimes;
    for (const QString& start : opening) {
        if (plain.startsWith(start))
            return LineKind::opening;
    }
    for (const QString& start : writing) {
        if (plain.startsWith(start))
            return LineKind::writing;
    }
    return LineKind::other;
}

} // namespace

ExifToolMessage FileFailure::reasonOfError(int error, const QString& file)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return reason("FileReasonNotFound");
    case ENOTCONN:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ECONNABORTED:
    case ECONNRESET:
    case ECONNREFUSED:
    case ETIMEDOUT:
    case ESHUTDOWN:
    case ENODEV:
    case ENXIO:
    case ENOMEDIUM:
        return reason("FileReasonUnreachable");
    case ESTALE:
        return reason("FileReasonStale");
    case EIO:
        return reason("FileReasonInputOutput");
    case EACCES:
    case EPERM:
        return reason("FileReasonPermissionDenied");
    case ENOSPC:
        return reason("FileReasonDiskFull", {DiskSpace::mountPoint(QFileInfo(file).absolutePath())});
    case EDQUOT:
        return reason("FileReasonQuotaExceeded", {DiskSpace::mountPoint(QFileInfo(file).absolutePath())});
    case EROFS:
        return reason("FileReasonReadOnlyDisk");
    case EISDIR:
        return reason("FileReasonNotAFile");
    case EFBIG:
        return reason("FileReasonTooLarge");
    case EBUSY:
    case ETXTBSY:
        return reason("FileReasonBusy");
    default:
        return reason("FileReasonSystemError", {qt_error_string(error)});
    }
}

ExifToolMessage FileFailure::changedReason()
{
    return reason("FileReasonChanged");
}

ExifToolMessage FileFailure::notAnsweringReason()
{
    return reason("FileReasonNotAnswering");
}

QString FileFailure::plainLine(const QString& line, const QString& file)
{
    QString text = line.trimmed();
    for (const QLatin1String prefix : {QLatin1String("Error:"), QLatin1String("Warning:")}) {
        if (text.startsWith(prefix)) {
            text = text.mid(prefix.size()).trimmed();
            break;
        }
    }
    if (!file.isEmpty()) {
        // The copies a write makes beside the file are ours and ExifTool's business: the line
        // names the file they stand for.
        const QFileInfo info(file);
        const QString copy = QDir(info.absolutePath()).filePath(WriteCopies::temporaryName(info.fileName()));
        const QStringList temporaries{WriteCopies::exifToolCopyName(copy), WriteCopies::exifToolCopyName(file), copy};
        for (const QString& temporary : temporaries)
            text.replace(temporary, file);
    }
    // Any other copy of ExifTool's, by its name alone.
    static const QRegularExpression otherCopy(QStringLiteral("(:\\s*|\\s+-\\s+)?'?/[^']*?_exiftool_tmp'?"));
    text.remove(otherCopy);
    if (!file.isEmpty() && text.endsWith(QStringLiteral(" - ") + file))
        text.chop(file.size() + 3);
    return text;
}

int FileFailure::probe(const QString& file, Access access)
{
    const QByteArray native = QFile::encodeName(file);
    struct stat status = {};
    if (::stat(native.constData(), &status) != 0)
        return errno;
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    const int descriptor = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return errno;
    char byte = 0;
    const bool read = ::pread(descriptor, &byte, 1, 0) >= 0;
    const int readError = errno;
    ::close(descriptor);
    if (!read)
        return readError;
    if (access == Access::reading)
        return 0;

    // A new copy is written beside the file and renamed over it: its folder decides.
    const QString folder = QFileInfo(file).absolutePath();
    const QByteArray nativeFolder = QFile::encodeName(folder);
    struct statvfs volume = {};
    if (::statvfs(nativeFolder.constData(), &volume) != 0)
        return errno;
    if (volume.f_flag & ST_RDONLY)
        return EROFS;
    if (::access(nativeFolder.constData(), W_OK) != 0)
        return errno;
    switch (DiskSpace::roomFor(folder, qint64(status.st_size))) {
    case DiskSpace::Room::full:
        return ENOSPC;
    case DiskSpace::Room::quotaExceeded:
        return EDQUOT;
    case DiskSpace::Room::enough:
    case DiskSpace::Room::unknown:
        break;
    }
    return 0;
}

std::optional<ExifToolMessage> FileFailure::reasonOfLine(const QString& line, const QString& file, Access access)
{
    QString plain = plainLine(line, file);
    const LineKind kind = kindOf(plain);
    if (kind == LineKind::other)
        return std::nullopt;
    // "GetFileTime error for 'PATH'": the name is the file's, which the main text gives.
    if (kind == LineKind::fileTimes) {
        if (const qsizetype quote = plain.indexOf(QLatin1String(" for '")); quote > 0)
            plain.truncate(quote);
    }
    // The tag reader adds what the system said when ExifTool's write failed for want of room:
    // asked later, the disk may have room again.
    if (kind == LineKind::writing) {
        // In the tag reader's fixed words.
        static const QList<std::pair<QLatin1String, int>> causes{
            {QLatin1String("(No space left on device)"), ENOSPC},
            {QLatin1String("(Disk quota exceeded)"), EDQUOT},
            {QLatin1String("(Input/output error)"), EIO},
            {QLatin1String("(Read-only file system)"), EROFS},
            {QLatin1String("(Transport endpoint is not connected)"), ENOTCONN},
            {QLatin1String("(Connection timed out)"), ETIMEDOUT},
            {QLatin1String("(Stale file handle)"), ESTALE},
            {QLatin1String("(Permission denied)"), EACCES},
            {QLatin1String("(File too large)"), EFBIG},
        };
        for (const auto& [words, error] : causes) {
            if (plain.endsWith(words))
                return reasonOfError(error, file).withDetail(plain);
        }
    }
    const int error = probe(file, kind == LineKind::writing ? Access::writing : access);
    if (error != 0)
        return reasonOfError(error, file).withDetail(plain);
    switch (kind) {
    case LineKind::opening:
        // Found and readable now: it was not when ExifTool looked.
        return plain.startsWith(QLatin1String("File not found")) ? reason("FileReasonNotFound").withDetail(plain)
                                                                  : reason("FileReasonNotOpened").withDetail(plain);
    case LineKind::fileTimes:
        return reason("FileReasonDatesNotRead").withDetail(plain);
    case LineKind::writing:
    case LineKind::other:
        break;
    }
    // A disk formatted for other systems refuses some names that Linux takes.
    if (kind == LineKind::writing && RefusedNames::refusedElsewhere(QFileInfo(file).fileName()))
        return reason("FileReasonNameRefused").withDetail(plain);
    return reason("FileReasonCopyNotWritten").withDetail(plain);
}

ExifToolMessage FileFailure::reasonOfResult(const ExifToolResult& result, const QString& file, Access access)
{
    if (!result.error.isEmpty()) {
        // The writer's own messages name the file: their reason alone completes the caller's.
        const QString& key = result.error.key();
        const QVariantList& arguments = result.error.arguments();
        if (key == QLatin1String("ExifToolDiskFullError"))
            return reason("FileReasonDiskFull", {arguments.value(1)});
        if (key == QLatin1String("ExifToolQuotaExceededError"))
            return reason("FileReasonQuotaExceeded", {arguments.value(1)});
        if (key == QLatin1String("ExifToolFileChangedError"))
            return changedReason();
        if (key == QLatin1String("ExifToolFileGoneError"))
            return reason("FileReasonNotFound");
        if (arguments.size() > 1 && arguments.at(1).metaType() == QMetaType::fromType<ExifToolMessage>())
            return arguments.at(1).value<ExifToolMessage>();
        return result.error;
    }
    const QStringList lines = result.errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("Error")) || line.startsWith(QLatin1String("Warning"))) {
            if (auto found = reasonOfLine(line, file, access))
                return *found;
        }
    }
    QStringList errors;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("Error")))
            errors << plainLine(line, file);
    }
    // A kind of file ExifTool writes none of ("Writing of MP3 files is not yet supported."),
    // said in the program's words, ExifTool's kept as the detail.
    static const QRegularExpression notWritable(QStringLiteral("^Writing of (\\S+) files is not (?:yet )?supported"));
    for (const QString& line : lines) {
        const QString plain = plainLine(line, file);
        if (const QRegularExpressionMatch match = notWritable.match(plain); match.hasMatch())
            return reason("FileReasonTypeNotWritable", {match.captured(1)}).withDetail(plain);
    }
    // No error line: ExifTool only warned and wrote nothing ("Nothing to do.").
    if (errors.isEmpty()) {
        for (const QString& line : lines)
            errors << plainLine(line, file);
    }
    errors.removeAll(QString());
    // Nothing said at all: the answer was garbled or cut short, and the file left as it was.
    if (errors.isEmpty())
        return reason("FileReasonNoAnswer");
    return reason("FileReasonExifTool", {errors.join(QLatin1Char('\n'))});
}

} // namespace ostrak
