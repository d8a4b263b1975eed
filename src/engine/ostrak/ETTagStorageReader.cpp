#include "engine/ostrak/ETTagStorageReader.h"

#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolCommand.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/FileFailure.h"
#include "engine/ostrak/TagRecordParser.h"

#include <QFuture>
#include <QHash>
#include <QSet>
#include <QRegularExpression>
#include <QThreadPool>

#include <algorithm>

namespace ostrak {

namespace {

using namespace std::chrono_literals;

// Small enough that every process gets work and one slow file holds up few others; large
// enough that the per-command cost stays small.
constexpr qsizetype largestChunk = 50;

// Chunks that shrink as the files run out, each about a share of what is left: the large ones
// first keep the per-command cost small, and the small ones last let the processes finish
// together, rather than all but one waiting for whoever took the last large chunk.
QList<QStringList> shrinkingChunks(const QStringList& files, qsizetype processes)
{
    const qsizetype shares = 2 * std::max<qsizetype>(1, processes);
    QList<QStringList> chunks;
    for (qsizetype at = 0; at < files.size();) {
        const qsizetype size = std::clamp<qsizetype>((files.size() - at + shares - 1) / shares, 1, largestChunk);
        chunks.append(files.mid(at, size));
        at += size;
    }
    return chunks;
}

std::chrono::milliseconds chunkTimeout(qsizetype files)
{
    return 30s + 2s * files;
}

// ExifTool reports a file it could not open only on its error output: "Error: REASON - PATH".
// The reason in plain words when the file could not be reached or read, else ExifTool's
// without its "Error:"; none when no line names the file.
QVariant errorReason(const QString& errorOutput, const QString& path)
{
    const QString suffix = QStringLiteral(" - ") + path;
    for (const QString& line : errorOutput.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("Error: ")) || !line.endsWith(suffix))
            continue;
        if (const auto reason = FileFailure::reasonOfLine(line, path, FileFailure::Access::reading))
            return reason->toVariant();
        return FileFailure::plainLine(line, path);
    }
    return {};
}

TagRecordSet failedSet(const QString& path, ExifToolMessage error)
{
    TagRecordSet set;
    set.path = path;
    set.error = std::move(error);
    return set;
}

ExifToolMessage fileError(const QString& path, const QVariant& reason)
{
    return ExifToolMessage(QStringLiteral("ExifToolFileReadError"), {path, reason});
}

// Parses answers. Its own threads: a reader waiting in a shared pool's thread must never keep
// the parsing of its own answers from starting. Never destroyed: a read given up on, its file on
// a slow share, may still hand its answer over while the program ends.
QThreadPool& parsingPool()
{
    static QThreadPool* const pool = new QThreadPool;
    return *pool;
}

QList<TagRecordSet> setsOfChunk(const QStringList& paths, const ExifToolResult& result)
{
    QList<TagRecordSet> sets;
    sets.reserve(paths.size());
    if (!result.isFinished()) {
        for (const QString& path : paths)
            sets.append(failedSet(path, fileError(path, result.error.toVariant())));
        return sets;
    }
    auto parsed = TagRecordParser::parse(result.output);
    if (!parsed) {
        for (const QString& path : paths)
            sets.append(failedSet(path, ExifToolMessage(QStringLiteral("ExifToolBadAnswerError"), {path})));
        return sets;
    }
    QHash<QString, qsizetype> byPath;
    for (qsizetype i = 0; i < parsed->size(); ++i)
        byPath.insert(parsed->at(i).path, i);
    for (const QString& path : paths) {
        const auto found = byPath.constFind(path);
        if (found != byPath.constEnd()) {
            sets.append(std::move((*parsed)[*found]));
            continue;
        }
        const QVariant reason = errorReason(result.errorOutput, path);
        sets.append(failedSet(path, !reason.isValid() ? ExifToolMessage(QStringLiteral("ExifToolNoAnswerError"), {path})
                                                     : fileError(path, reason)));
    }
    return sets;
}

} // namespace

ETTagStorageReader::ETTagStorageReader(ExifToolPool& pool)
    : pool_(pool)
{
}

ETTagStorageReader::ETTagStorageReader()
    : ETTagStorageReader(ExifToolPool::shared())
{
}

ETTagStorageReader::ETTagStorageReader(ExifToolPool& pool, std::shared_ptr<const std::atomic<bool>> cancelled)
    : pool_(pool)
    , cancelled_(std::move(cancelled))
{
}

QStringList ETTagStorageReader::readArguments()
{
    // -G1:4 keeps tags that share a name (a movie's tracks) apart by copy number; -l gives the
    // printed value, the numeric value and the description of each. ExifTool gives the file's
    // full path only when asked by name, and asking for one tag alone would give nothing else.
    QStringList arguments{QStringLiteral("-php"), QStringLiteral("-G1:4"), QStringLiteral("-a"), QStringLiteral("-l"),
                          QStringLiteral("-struct")};
    arguments << ETSettings::shared().apiArguments();
    arguments << QStringLiteral("-All") << QStringLiteral("-FilePath");
    return arguments;
}

bool ETTagStorageReader::readsSystemTag(const TagName& tagName)
{
    if (tagName.group() != u"System")
        return true;
    // What "-All" gives on this system, and the path read by name.
    static const QSet<QString> read{QStringLiteral("FileName"),       QStringLiteral("Directory"),
                                    QStringLiteral("FileSize"),       QStringLiteral("FileModifyDate"),
                                    QStringLiteral("FileAccessDate"), QStringLiteral("FileInodeChangeDate"),
                                    QStringLiteral("FilePermissions"), QStringLiteral("FilePath")};
    return read.contains(tagName.name());
}

QStringList ETTagStorageReader::distinctFiles(const QStringList& paths)
{
    QStringList files;
    QSet<QString> seen;
    for (const QString& path : paths) {
        QString absolute = ExifToolCommand::absolutePath(path);
        if (!seen.contains(absolute)) {
            seen.insert(absolute);
            files.append(std::move(absolute));
        }
    }
    return files;
}

QList<TagRecordSet> ETTagStorageReader::read(const QStringList& paths) const
{
    const QStringList files = distinctFiles(paths);
    return readInChunks(paths, shrinkingChunks(files, pool_.maximumProcessCount()));
}

QList<TagRecordSet> ETTagStorageReader::readTogether(const QStringList& paths) const
{
    const QStringList files = distinctFiles(paths);
    return readInChunks(paths, files.isEmpty() ? QList<QStringList>() : QList<QStringList>{files});
}

QList<TagRecordSet> ETTagStorageReader::readInChunks(const QStringList& paths, const QList<QStringList>& chunks) const
{
    QHash<QString, TagRecordSet> sets;
    QList<TagRecordSet> read = readChunks(chunks);
    sets.reserve(read.size());
    for (TagRecordSet& set : read)
        sets.insert(set.path, std::move(set));

    QHash<QString, int> requests;
    for (const QString& path : paths)
        ++requests[ExifToolCommand::absolutePath(path)];
    QList<TagRecordSet> ordered;
    ordered.reserve(paths.size());
    for (const QString& path : paths) {
        // The last request for a path takes its set; an earlier one gets a copy.
        const QString absolute = ExifToolCommand::absolutePath(path);
        const auto found = sets.find(absolute);
        if (found == sets.end())
            ordered.append(TagRecordSet());
        else if (--requests[absolute] > 0)
            ordered.append(*found);
        else
            ordered.append(std::move(*found));
    }
    return ordered;
}

QList<TagRecordSet> ETTagStorageReader::readChunks(const QList<QStringList>& chunks) const
{
    // What became of one chunk: its sets, or its files to read again one by one.
    struct Outcome {
        QList<TagRecordSet> sets;
        QStringList retries;
    };
    const auto outcomeOf = [](const QStringList& chunk, const QList<std::optional<FileIdentity>>& identities,
                              const ExifToolResult& result) {
        const bool fileMayBeAtFault = result.state == ExifToolResult::State::TimedOut
            || result.state == ExifToolResult::State::Crashed
            || result.state == ExifToolResult::State::InvalidRequest;
        // One file that hangs or kills ExifTool, or whose name cannot be passed, must not
        // cost its neighbours their tags.
        if (fileMayBeAtFault && chunk.size() > 1)
            return Outcome{{}, chunk};
        QList<TagRecordSet> sets = setsOfChunk(chunk, result);
        for (qsizetype i = 0; i < sets.size(); ++i)
            sets[i].identity = identities.value(i);
        return Outcome{std::move(sets), {}};
    };
    // Each answer is parsed as soon as it comes, beside the others, rather than one after
    // another once all have come; the answer to a single request by the caller, who waits for
    // it anyway, rather than by a thread woken for it.
    QList<QFuture<Outcome>> futures;
    QList<Outcome> outcomes;
    for (const QStringList& chunk : chunks) {
        // Taken before ExifTool reads: a file changed after this is seen as changed at save.
        QList<std::optional<FileIdentity>> identities;
        identities.reserve(chunk.size());
        for (const QString& path : chunk)
            identities.append(FileIdentity::of(path));
        ExifToolRequest request;
        request.arguments = readArguments();
        request.files = chunk;
        request.readsEveryTag = true;
        request.timeout = chunkTimeout(chunk.size());
        request.cancelled = cancelled_;
        if (chunks.size() == 1) {
            outcomes.append(outcomeOf(chunk, identities, pool_.execute(std::move(request))));
            break;
        }
        futures.append(pool_.submit(std::move(request)).then(&parsingPool(), [chunk, identities, outcomeOf](const ExifToolResult& result) {
            return outcomeOf(chunk, identities, result);
        }));
    }
    for (QFuture<Outcome>& future : futures)
        outcomes.append(future.takeResult());

    QList<TagRecordSet> sets;
    QList<QStringList> retries;
    for (Outcome& outcome : outcomes) {
        sets.append(std::move(outcome.sets));
        for (const QString& path : std::as_const(outcome.retries))
            retries.append({path});
    }
    if (!retries.isEmpty())
        sets.append(readChunks(retries));
    return sets;
}

QByteArray ETTagStorageReader::readBinary(const QString& path, const QString& tagName, ExifToolMessage* error) const
{
    const auto fail = [error](ExifToolMessage message) {
        if (error)
            *error = std::move(message);
        return QByteArray();
    };
    if (error)
        *error = {};

    // Also keeps a name from being taken for an option ("b", "execute").
    static const QRegularExpression namePattern(QStringLiteral("^[A-Za-z0-9][\\w-]*(:[A-Za-z0-9][\\w-]*)*$"));
    if (!namePattern.match(tagName).hasMatch())
        return fail(ExifToolMessage(QStringLiteral("ExifToolBadTagNameError"), {tagName}));

    const QString file = ExifToolCommand::absolutePath(path);
    ExifToolRequest request;
    const QString tagArgument = tagName.contains(QLatin1Char(':')) ? QStringLiteral("-") + tagName
                                                                  : QStringLiteral("-All:") + tagName;
    request.arguments = QStringList{QStringLiteral("-b")} << ETSettings::shared().apiArguments() << tagArgument;
    request.files = {file};
    const ExifToolResult result = pool_.execute(std::move(request));
    if (!result.isFinished())
        return fail(fileError(file, result.error.toVariant()));
    const QVariant reason = errorReason(result.errorOutput, file);
    if (reason.isValid())
        return fail(fileError(file, reason));
    return result.output;
}

} // namespace ostrak
