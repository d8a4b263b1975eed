/*
 * Gets ExifTool's list of tags, from a cache file or from the program itself, and answers lookups
 * in it. load compares a stamp of the installation with the cached one and starts ExifTool only
 * when they differ; the list is read again only when there is no usable cache or the version
 * changed. A failure is recorded as a Problem next to whatever contents could be had, so a
 * database always comes back. fromContents fills an Index once, and the lookups only read it.
 */
#include "engine/ostrak/TagDatabase.h"

#include "engine/ostrak/ExifToolProcess.h"
#include "engine/ostrak/TagDatabaseCache.h"
#include "engine/ostrak/TagDatabaseContents.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "engine/ostrak/TagListParser.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtGlobal>

namespace ostrak {

// The hashes hold positions in contents.items instead of copies, so the list must not be reordered
// or shortened once they are filled.
struct TagDatabase::Index {
    TagDatabaseContents contents;
    Origin origin = Origin::Unavailable;
    QString error;
    std::optional<CacheWriteFailure> cacheWriteFailure;
    Problem problem;
    QHash<TagName, qsizetype> byName;
    QHash<QString, QList<qsizetype>> byGroup0;
    QHash<QString, QList<qsizetype>> byGroup1;

    std::optional<TagItem> exact(const TagName& name) const
    {
        const auto found = byName.constFind(name);
        if (found == byName.cend())
            return std::nullopt;
        return contents.items[*found];
    }

    QList<TagItem> itemsAt(const QList<qsizetype>& positions) const
    {
        QList<TagItem> list;
        list.reserve(positions.size());
        for (const qsizetype position : positions)
            list.append(contents.items[position]);
        return list;
    }
};

namespace {

// In milliseconds: 30 seconds for the version, and also for the list's process to start; 180
// seconds for the list and the write formats together.
constexpr int versionTimeoutMs = 30'000;
constexpr int listTimeoutMs = 180'000;

// An absolute path is taken without looking whether it exists. A bare name is searched on the path
// and comes back empty when not found, which queryVersion reports as NotInstalled.
QString resolveProgram(const QString& program)
{
    if (QFileInfo(program).isAbsolute())
        return program;
    return QStandardPaths::findExecutable(program);
}

// Size and time are those of a link's target, so an update behind a symbolic link changes the
// stamp. A missing file counts as "-", so that a configuration file created later changes it too.
QString fileStamp(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("-");
    return QStringLiteral("%1 %2 %3")
        .arg(info.canonicalFilePath())
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch());
}

// The program file and ExifTool's user configuration (which can add tags) identify the
// installation without starting Perl, which costs more than reading the whole cache.
QString programStamp(const QString& program)
{
    // No program was found; load never accepts a cache on the strength of an empty stamp.
    if (program.isEmpty())
        return QString();
    const QByteArray configHome = qgetenv("EXIFTOOL_HOME");
    const QString configDir = configHome.isEmpty() ? QDir::homePath() : QString::fromLocal8Bit(configHome);
    return fileStamp(program) + QLatin1Char('|') + fileStamp(configDir + QStringLiteral("/.ExifTool_config"));
}

using Failed = TagDatabase::Problem;
using Abandoned = std::function<bool()>;

// Waits for the process to finish, up to `ms`, asking `abandoned` every tenth of a second.
// False when it did not finish; an abandoned wait kills it.
bool waitForFinished(QProcess& process, int ms, const Abandoned& abandoned)
{
    if (!abandoned)
        return process.waitForFinished(ms);
    const QDeadlineTimer deadline(ms);
    while (!abandoned()) {
        // Slices of at most 100 ms, shorter at the end: with 40 ms left it waits 40.
        if (process.waitForFinished(int(qMin<qint64>(deadline.remainingTime(), 100))))
            return true;
        // A process that is not running fails each wait at once; without the state test the loop
        // would spin until the deadline.
        if (deadline.hasExpired() || process.state() == QProcess::NotRunning)
            return false;
    }
    process.kill();
    process.waitForFinished();
    return false;
}

Failed abandonedFailure(const QString& program)
{
    return {TagDatabase::Failure::Stopped, program, QStringLiteral("abandoned"),
            QStringLiteral("ExifTool (%1) was stopped: the tag list is no longer needed").arg(program)};
}

Failed describeFailure(QProcess& process, const QString& program)
{
    using Failure = TagDatabase::Failure;
    // Asked first, because a program that never started is not running either and would pass for
    // one that ended by itself.
    if (process.error() == QProcess::FailedToStart)
        return {Failure::NotStarted, program, process.errorString(),
                QStringLiteral("ExifTool (%1) could not be started: %2").arg(program, process.errorString())};
    // A wait that ran out earlier leaves its error behind even when the program ended later; only a
    // program still running did not answer in time.
    if (process.state() != QProcess::NotRunning)
        return {Failure::TimedOut, program, QString(), QStringLiteral("ExifTool (%1) did not answer in time").arg(program)};
    const QString message = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    const QString detail = process.exitStatus() == QProcess::CrashExit
        ? QStringLiteral("killed")
        : QStringLiteral("exit code %1%2").arg(process.exitCode()).arg(message.isEmpty() ? QString() : QStringLiteral(": ") + message);
    return {Failure::Stopped, program, detail, QStringLiteral("ExifTool (%1) failed with %2").arg(program, detail)};
}

// Compares dotted version numbers ("12.57" against "12.9"), part by part.
bool versionIsBelow(const QString& version, const QString& minimum)
{
    const QStringList have = version.split(QLatin1Char('.'));
    const QStringList need = minimum.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(have.size(), need.size()); ++i) {
        // A part that is missing counts as 0: "12" against "12.00" compares 12 with 12 and 0 with
        // 0, and is not below. For "12.57" against "12.9" the second parts decide, 57 against 9,
        // so it is not below either.
        const int a = have.value(i).toInt();
        const int b = need.value(i).toInt();
        if (a != b)
            return a < b;
    }
    return false;
}

QString queryVersion(const QString& program, const Abandoned& abandoned, Failed* failed)
{
    if (program.isEmpty()) {
        *failed = {TagDatabase::Failure::NotInstalled, QStringLiteral("exiftool"), QString(),
                   QStringLiteral("ExifTool is not installed")};
        return QString();
    }
    QProcess process;
    process.start(program, {QStringLiteral("-ver")});
    if (abandoned && abandoned()) {
        *failed = abandonedFailure(program);
        process.kill();
        process.waitForFinished();
        return QString();
    }
    if (!waitForFinished(process, versionTimeoutMs, abandoned) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *failed = abandoned && abandoned() ? abandonedFailure(program) : describeFailure(process, program);
        // Killed only after the failure was described: a program no longer running would be
        // reported as Stopped instead of TimedOut.
        process.kill();
        process.waitForFinished();
        return QString();
    }
    const QString version = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // A number, then any suffix without spaces: "12.57-beta" passes and is returned whole, while
    // only its "12.57" is compared with the minimum.
    static const QRegularExpression versionPattern(QStringLiteral("^\\d+(\\.\\d+)*\\S*$"));
    if (!versionPattern.match(version).hasMatch()) {
        *failed = {TagDatabase::Failure::BadOutput, program, version.left(200),
                   QStringLiteral("ExifTool (%1) gave no version").arg(program)};
        return QString();
    }
    static const QRegularExpression numberPart(QStringLiteral("^\\d+(\\.\\d+)*"));
    if (versionIsBelow(numberPart.match(version).captured(), TagDatabase::minimumExifToolVersion())) {
        *failed = {TagDatabase::Failure::TooOld, program, version,
                   QStringLiteral("ExifTool (%1) is version %2, older than %3")
                       .arg(program, version, TagDatabase::minimumExifToolVersion())};
        return QString();
    }
    return version;
}

// Starts the tag reader's -formats: the whole-number formats ExifTool writes some tags in where
// its tag list gives another, as its library (the one of `program`) says.
void startWriteFormats(QProcess& process, const QString& program)
{
    // With no script nothing is started; finishWriteFormats then fails its wait at once and gives
    // no formats.
    const QStringList script = ExifToolProcess::tagReaderArguments();
    if (script.isEmpty())
        return;
    // The tag reader takes the library beside the first exiftool on the path.
    const QFileInfo programFile(program);
    if (programFile.isAbsolute()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"), programFile.absolutePath() + QLatin1Char(':')
                                                       + environment.value(QStringLiteral("PATH")));
        process.setProcessEnvironment(environment);
    }
    process.start(ExifToolProcess::tagReaderProgram(), script + QStringList{QStringLiteral("--"), QStringLiteral("-formats")});
}

// The formats the process gives; none when it could not tell, and then the list's own formats stand.
QHash<TagName, QString> finishWriteFormats(QProcess& process, const QDeadlineTimer& deadline, const Abandoned& abandoned)
{
    QHash<TagName, QString> formats;
    if (process.state() == QProcess::NotRunning && process.error() == QProcess::FailedToStart)
        return formats;
    // The deadline is the tag list's own, so time spent here is taken from the reading that
    // follows.
    if (!waitForFinished(process, int(qMin<qint64>(deadline.remainingTime(), listTimeoutMs)), abandoned)
        || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        process.kill();
        process.waitForFinished();
        return formats;
    }
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        // Group, name and format. A line with another number of fields, such as the empty one
        // after the last line break, is skipped.
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() == 3)
            formats.insert(TagName(QString::fromUtf8(fields.at(0)), QString::fromUtf8(fields.at(1))),
                           QString::fromUtf8(fields.at(2)));
    }
    return formats;
}

// Parses the tag list while ExifTool still writes it, so the two overlap.
std::optional<TagDatabaseContents> readTagList(const QString& program, const Abandoned& abandoned, Failed* failed)
{
    QProcess process;
    process.start(program, {QStringLiteral("-listx"), QStringLiteral("-f"), QStringLiteral("-lang"),
                            QStringLiteral("en")});
    if (!process.waitForStarted(versionTimeoutMs)) {
        *failed = describeFailure(process, program);
        return std::nullopt;
    }
    QProcess formats;
    startWriteFormats(formats, program);
    TagListParser parser;
    QDeadlineTimer deadline(listTimeoutMs);
    // The list waits in its pipe until the formats, which run beside it, are known.
    parser.setWriteFormats(finishWriteFormats(formats, deadline, abandoned));
    // The longest a single wait lasts, in milliseconds: a load that can be abandoned has to look
    // ten times a second, any other only once.
    const int step = abandoned ? 100 : 1000;
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired() && !(abandoned && abandoned())) {
        if (process.waitForReadyRead(int(qMin<qint64>(deadline.remainingTime(), step))))
            parser.addData(process.readAllStandardOutput());
    }
    // Tested before the time-out: the process may still be running in both cases, and the other
    // order would report an abandoned load as TimedOut.
    if (abandoned && abandoned()) {
        process.kill();
        process.waitForFinished();
        *failed = abandonedFailure(program);
        return std::nullopt;
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        *failed = {TagDatabase::Failure::TimedOut, program, QString(),
                   QStringLiteral("ExifTool (%1) did not finish its tag list in time").arg(program)};
        return std::nullopt;
    }
    // What arrived between the last read in the loop and the end of the process is still waiting
    // here; without it the list would be cut short.
    parser.addData(process.readAllStandardOutput());
    // Comes before parser.finish(): a run that failed midway can leave half a list, and its exit
    // code says more than the parse error would.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *failed = describeFailure(process, program);
        return std::nullopt;
    }
    if (!parser.finish()) {
        *failed = {TagDatabase::Failure::BadOutput, program, parser.errorString(),
                   QStringLiteral("ExifTool (%1): %2").arg(program, parser.errorString())};
        return std::nullopt;
    }
    return parser.takeContents();
}

// The contents ExifTool gives now, unless its version is `knownVersion` (then none, without error).
std::optional<TagDatabaseContents> buildContents(const QString& program, const QString& knownVersion,
                                                 const Abandoned& abandoned, Failed* failed)
{
    const QString version = queryVersion(program, abandoned, failed);
    // Two empty answers that the caller tells apart by `failed`: it is filled in when no version
    // could be had, and left untouched when the version is the known one. An empty knownVersion
    // matches no version, so the list is then read.
    if (version.isEmpty() || version == knownVersion)
        return std::nullopt;
    std::optional<TagDatabaseContents> built = readTagList(program, abandoned, failed);
    if (built)
        built->exifToolVersion = version;
    return built;
}

} // namespace

// An empty Index rather than none, so that the accessors can follow index_ without a test.
TagDatabase::TagDatabase()
    : index_(std::make_shared<const Index>())
{
}

const TagDatabase& TagDatabase::shared()
{
    return TagDatabaseLoader::database();
}

QString TagDatabase::defaultCacheFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/Corvelle/tag-database.bin");
}

TagDatabase TagDatabase::load()
{
    return load(Options());
}

// Say the cache holds 12.57 and the same version is installed again: the file's new date changes
// the stamp, ExifTool answers 12.57, and only the stamp is written anew. With 12.60 installed
// instead, the whole list is read and cached. When ExifTool fails, the old list is used with the
// failure attached, and without one the database is empty and Unavailable.
TagDatabase TagDatabase::load(const Options& options)
{
    const QString cachePath = options.cacheFilePath.isEmpty() ? defaultCacheFilePath() : options.cacheFilePath;
    const QString program = resolveProgram(options.exifToolProgram);
    const QString stamp = programStamp(program);

    QString cacheProblem;
    std::optional<TagDatabaseCache::Entry> cached;
    // A cache that does not exist yet is no problem to report; one that exists but cannot be read
    // is, and its text joins the final error.
    if (QFileInfo::exists(cachePath)) {
        cached = TagDatabaseCache::read(cachePath, &cacheProblem);
        if (!cached)
            cacheProblem = QStringLiteral("the cache %1 was not used (%2)").arg(cachePath, cacheProblem);
    }
    // With no program found the stamp is empty, and the cache is passed over here; it is used
    // further down, where the failure goes with it.
    if (cached && !stamp.isEmpty() && cached->programStamp == stamp)
        return fromContents(std::move(cached->contents), Origin::Cache, QString());

    Failed failed;
    QString writeProblem;
    // Without a readable cache there is no version to compare, so the list is read whatever
    // ExifTool's version is.
    std::optional<TagDatabaseContents> built = buildContents(program, cached ? cached->contents.exifToolVersion : QString(), options.abandoned, &failed);
    if (cached && !built && failed.kind == Failure::None) {
        // Same ExifTool under a new file date: remember the new stamp so the next start skips Perl.
        cached->programStamp = stamp;
        // Written before the contents are moved out of `cached` below; the other order could store
        // an emptied list.
        const bool stored = TagDatabaseCache::write(cachePath, *cached, &writeProblem);
        return fromContents(std::move(cached->contents), Origin::Cache, QString(), nullptr,
                            stored ? std::nullopt : std::optional(CacheWriteFailure{cachePath, writeProblem}));
    }
    if (built) {
        std::optional<CacheWriteFailure> writeError;
        // The list is handed out even when it cannot be stored: the failure goes with it, and the
        // next load has to ask ExifTool again.
        if (!TagDatabaseCache::write(cachePath, {stamp, *built}, &writeProblem)) {
            cacheProblem = QStringLiteral("the cache %1 could not be written (%2)").arg(cachePath, writeProblem);
            writeError = CacheWriteFailure{cachePath, writeProblem};
        }
        return fromContents(std::move(*built), Origin::ExifTool, cacheProblem, nullptr, writeError);
    }
    const QString problems = cacheProblem.isEmpty() ? failed.message : failed.message + QStringLiteral("; ") + cacheProblem;
    if (cached) // ExifTool is gone or broken: the last list it gave is better than none
        return fromContents(std::move(cached->contents), Origin::Cache, problems, &failed);
    return fromContents(TagDatabaseContents(), Origin::Unavailable, problems, &failed);
}

// Neither reads nor writes the cache: it asks ExifTool each time, and a failure gives an empty
// database, never an older list.
TagDatabase TagDatabase::build(const Options& options)
{
    Failed failed;
    std::optional<TagDatabaseContents> built = buildContents(resolveProgram(options.exifToolProgram), QString(), options.abandoned, &failed);
    if (!built)
        return fromContents(TagDatabaseContents(), Origin::Unavailable, failed.message, &failed);
    return fromContents(std::move(*built), Origin::ExifTool, QString());
}

TagDatabase TagDatabase::fromContents(TagDatabaseContents contents, Origin origin, QString error,
                                      const Problem* problem, std::optional<CacheWriteFailure> cacheWriteFailure)
{
    auto index = std::make_shared<Index>();
    index->origin = origin;
    index->error = std::move(error);
    index->cacheWriteFailure = std::move(cacheWriteFailure);
    if (problem)
        index->problem = *problem;
    index->contents = std::move(contents);
    // Taken after the move above, since the positions stored below must belong to the list the
    // index keeps.
    const QList<TagItem>& items = index->contents.items;
    index->byName.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const TagItem& item = items[i];
        // insert replaces: of two items with one name the later is what a lookup by name finds,
        // while both stay in the group lists.
        index->byName.insert(item.tagName(), i);
        index->byGroup0[item.family0Group()].append(i);
        index->byGroup1[item.tagName().group()].append(i);
    }
    TagDatabase database;
    database.index_ = std::move(index);
    return database;
}

TagDatabase::Origin TagDatabase::origin() const
{
    return index_->origin;
}

QString TagDatabase::errorString() const
{
    return index_->error;
}

std::optional<TagDatabase::CacheWriteFailure> TagDatabase::cacheWriteFailure() const
{
    return index_->cacheWriteFailure;
}

TagDatabase::Failure TagDatabase::failure() const
{
    return index_->problem.kind;
}

ExifToolMessage TagDatabase::failureMessage() const
{
    const Problem& problem = index_->problem;
    const QString program = problem.program;
    switch (problem.kind) {
    case Failure::None:
        return {};
    case Failure::NotInstalled:
        return ExifToolMessage(QStringLiteral("TagDatabaseNotInstalledReason"));
    case Failure::NotStarted:
        return ExifToolMessage(QStringLiteral("TagDatabaseNotStartedReason"), {program, problem.detail});
    case Failure::Stopped:
        return ExifToolMessage(QStringLiteral("TagDatabaseStoppedReason"), {program}).withDetail(problem.detail);
    case Failure::TimedOut:
        return ExifToolMessage(QStringLiteral("TagDatabaseTimedOutReason"), {program});
    case Failure::TooOld:
        // For this kind `detail` is the version found; for NotStarted it is the system's error
        // text.
        return ExifToolMessage(QStringLiteral("TagDatabaseTooOldReason"), {program, problem.detail, minimumExifToolVersion()});
    case Failure::BadOutput:
        return ExifToolMessage(QStringLiteral("TagDatabaseBadOutputReason"), {program}).withDetail(problem.detail);
    }
    return {};
}

QString TagDatabase::minimumExifToolVersion()
{
    // The -stay_open protocol with -echo4 and the tag list as this program reads it.
    return QStringLiteral("12.00");
}

QString TagDatabase::exifToolVersion() const
{
    return index_->contents.exifToolVersion;
}

int TagDatabase::tableCount() const
{
    return index_->contents.tableCount;
}

const QList<TagItem>& TagDatabase::allItems() const
{
    return index_->contents.items;
}

std::optional<TagItem> TagDatabase::item(const TagName& name) const
{
    if (auto found = index_->exact(name))
        return found;

    // Groups ExifTool numbers per occurrence, and the copies of a compound group.
    static const QRegularExpression copyPart(QStringLiteral("^Copy\\d+$"));
    static const QRegularExpression numbered(QStringLiteral("^(\\D+)\\d+$"));
    // The first part is lazy and takes as little as it can: "Title-en-US" gives "Title", and so
    // does "Title-x-default".
    static const QRegularExpression languageSuffix(QStringLiteral("^(.+?)-([a-z]{2,3}(-[A-Za-z]{2,4})?|x-default)$"));
    // Prepending turns the order round, so the last part is tried first: "EXIF:Copy1:IFD1" becomes
    // IFD1, EXIF.
    QStringList groups;
    for (const QString& part : name.group().split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (!copyPart.match(part).hasMatch())
            groups.prepend(part);
    }
    // The size is fixed before the loop, so that groups added in it are not expanded in turn: IFD1
    // adds IFD0, which is itself a numbered IFD and would add IFD0 again without end.
    for (qsizetype i = 0, n = groups.size(); i < n; ++i) {
        const QRegularExpressionMatch match = numbered.match(groups[i]);
        if (!match.hasMatch())
            continue;
        const QString stem = match.captured(1);
        // Added behind the groups that were named, so these are tried first: Track2 alone becomes
        // Track2, Track#, QuickTime.
        groups << stem + QLatin1Char('#');
        if (stem == u"Track")
            groups << QStringLiteral("QuickTime");
        else if (stem == u"IFD" || stem == u"SubIFD")
            groups << QStringLiteral("IFD0") << QStringLiteral("ExifIFD");
    }
    QStringList names{name.name()};
    if (const QRegularExpressionMatch match = languageSuffix.match(name.name()); match.hasMatch())
        names << match.captured(1);
    for (const QString& tag : names) {
        for (const QString& group : std::as_const(groups)) {
            const TagName candidate(group, tag);
            // Already looked up at the top, without success.
            if (candidate == name)
                continue;
            if (const auto found = index_->exact(candidate))
                return found->renamed(name);
        }
    }
    // Tags ExifTool lists once for every group of a family ("All"), such as the EXIF thumbnail
    // (IFD1:ThumbnailImage): the family is the one of the groups named.
    for (const QString& group : std::as_const(groups)) {
        const QList<qsizetype> members = index_->byGroup1.value(group);
        if (members.isEmpty())
            continue;
        const QString& family0 = index_->contents.items[members.first()].family0Group();
        for (const QString& tag : names) {
            // The family must agree: an "All" entry of the same name from another family is not
            // the tag asked for.
            if (const auto found = index_->exact(TagName(QStringLiteral("All"), tag)); found && found->family0Group() == family0)
                return found->renamed(name);
        }
    }
    return std::nullopt;
}

TagItem TagDatabase::itemOrFallback(const TagName& name) const
{
    if (auto found = item(name))
        return *found;
    return TagItem::fallback(name);
}

// The stream's name is looked up as a group of either family. A name known to neither gives an
// empty list through the first return.
QList<TagItem> TagDatabase::items(const TagStream& stream) const
{
    const QList<qsizetype> byGroup0 = index_->byGroup0.value(stream.name());
    const QList<qsizetype> byGroup1 = index_->byGroup1.value(stream.name());
    if (byGroup1.isEmpty())
        return index_->itemsAt(byGroup0);
    if (byGroup0.isEmpty())
        return index_->itemsAt(byGroup1);
    // Each list is ascending, as fromContents appended the positions in order, but the two joined
    // are not. 0, 4 and 0, 2 sort to 0, 0, 2, 4 and end as 0, 2, 4: an item found both ways
    // appears once, and the order is that of allItems. unique drops only neighbours, so the sort
    // has to come first.
    QList<qsizetype> merged = byGroup0 + byGroup1;
    std::sort(merged.begin(), merged.end());
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    return index_->itemsAt(merged);
}

} // namespace ostrak
