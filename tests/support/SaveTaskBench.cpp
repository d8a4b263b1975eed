/*
 * Gives a save test a folder of fixture copies, runs the save on editors over them and reads the
 * results back. The methods chain from copy() to open() and save(), whose task describe() and
 * errorsOf() report on, while differences() compares two readings by allTags(). setUp() must come
 * first, since the folder and the pool exist only between it and tearDown(). The paths in
 * `locked_` and `mounted_` are what tearDown() has to undo before it removes the folder.
 */
#include "support/SaveTaskBench.h"

#include "engine/halvex/TagEditorTestSupport.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <sys/mount.h>

using namespace halvex;
using ostrak::TagName;

namespace corvelle::test {

void SaveTaskBench::setUp()
{
    dir_.emplace();
    if (!dir_->isValid())
        qFatal("no temporary folder");
    pool_ = std::make_unique<ostrak::ExifToolPool>(2);
    // The settings are shared by the whole process, so a backup folder set earlier would otherwise
    // still apply.
    ostrak::ETSettings::shared().setBackupFolder(QString());
}

void SaveTaskBench::tearDown()
{
    // Immutable files and folders would outlive the temporary folder.
    for (const QString& path : std::as_const(locked_)) {
        // The immutable attribute goes first, as it also blocks the change of permissions. The
        // execute bit lets a folder be entered and emptied.
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    locked_.clear();
    pool_.reset();
    // Detached before the folder is removed, or the removal would go on into a disk mounted inside
    // it; MNT_DETACH works even while files there are open.
    for (const QString& disk : std::as_const(mounted_))
        ::umount2(QFile::encodeName(disk).constData(), MNT_DETACH);
    mounted_.clear();
    dir_.reset();
}

QString SaveTaskBench::copy(const QString& fixture, const QString& name)
{
    if (name.contains(QLatin1Char('/')))
        QDir(dir_->path()).mkpath(QFileInfo(name).path());
    return halvex::test::copyFixture(QDir(dir_->path()), fixture, name);
}

SaveTaskBench::EditorPtr SaveTaskBench::open(const QString& path)
{
    const ostrak::TagRecordSet set = ostrak::ETTagStorageReader(*pool_).read({path}).front();
    // The editor gets a bare pointer to the pool, which tearDown() destroys.
    return std::make_shared<TagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(path)), set), pool_.get());
}

std::shared_ptr<SaveTagEditorsTask> SaveTaskBench::save(const QList<EditorPtr>& editors, SaveTagEditorsTask::Settings settings)
{
    // The editors and the pool replace whatever the caller put there; its other settings stand.
    settings.editors = editors;
    settings.pool = pool_.get();
    auto task = std::make_shared<SaveTagEditorsTask>(settings);
    halvex::test::runTask(task);
    return task;
}

SaveTaskBench::EditorPtr SaveTaskBench::believingItHolds(const EditorPtr& editor, const TagName& name)
{
    TagStorage storage = editor->storage();
    // The made-up value goes into the storage as if it had been read; the file itself is not
    // touched.
    storage.setValue(name, TagValue(QStringLiteral("Believed")));
    return std::make_shared<TagEditor>(storage, pool_.get());
}

bool SaveTaskBench::makeReadOnly(const QString& path)
{
    // Noted before the change, so that tearDown() also undoes a lock that succeeded only in part.
    locked_ << path;
    const QFile::Permissions readOnly = QFileInfo(path).isDir() ? QFile::ReadOwner | QFile::ExeOwner
                                                                : QFile::Permissions(QFile::ReadOwner);
    QFile::setPermissions(path, readOnly);
    // Asked anew each time, since a QFileInfo keeps what it first read.
    if (QFileInfo(path).isWritable())
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    return !QFileInfo(path).isWritable();
}

QString SaveTaskBench::mountPointOf(const QString& path)
{
    QProcess df;
    df.start(QStringLiteral("df"), {QStringLiteral("--output=target"), path});
    if (!df.waitForFinished(30000))
        return {};
    // df prints a heading and then the target: "Mounted on" and "/tmp" give "/tmp", and without a
    // second line the result is empty.
    return QString::fromLocal8Bit(df.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(1).trimmed();
}

TagName SaveTaskBench::tag(const QString& raw)
{
    return TagName::fromRawValue(raw);
}

QByteArray SaveTaskBench::bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString SaveTaskBench::runExifTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("exiftool"), arguments);
    if (!process.waitForFinished(60000))
        qFatal("exiftool did not finish");
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString SaveTaskBench::exifToolValue(const QString& path, const QString& tagName, const QStringList& options)
{
    QString value = runExifTool(QStringList{QStringLiteral("-s3"), QStringLiteral("-sep"), QStringLiteral("|"),
                                            QStringLiteral("-api"), QStringLiteral("QuickTimeUTC")}
                                << options << QLatin1Char('-') + tagName << path);
    // Only the line end ExifTool adds is cut, so spaces at the end of the value stay.
    if (value.endsWith(QLatin1Char('\n')))
        value.chop(1);
    return value;
}

QJsonObject SaveTaskBench::allTags(const QString& path)
{
    QJsonObject tags = halvex::test::exifToolReading(path).json;
    for (const char* key : {"System:FileAccessDate", "System:FileInodeChangeDate", "System:FileSize",
                            "QuickTime:MediaDataOffset", "File:CurrentIPTCDigest"})
        tags.remove(QLatin1String(key));
    return tags;
}

QStringList SaveTaskBench::differences(const QJsonObject& before, const QJsonObject& after)
{
    QSet<QString> keys;
    // Both sides are walked, because a key held by one only is met on that side alone; its value
    // on the other is undefined and so differs.
    for (const QJsonObject& object : {before, after}) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (before.value(it.key()) != after.value(it.key()))
                keys.insert(SaveArguments::withoutCopyNumber(TagName::fromRawValue(it.key())).rawValue());
        }
    }
    QStringList sorted(keys.begin(), keys.end());
    sorted.sort();
    return sorted;
}

// Takes the first stored name that matches, and falls back on the name asked for.
TagName SaveTaskBench::nameIn(const TagEditor& editor, const QString& raw)
{
    const TagName name = TagName::fromRawValue(raw);
    for (const TagName& stored : editor.tagNames()) {
        if (SaveArguments::withoutCopyNumber(stored) == name)
            return stored;
    }
    return name;
}

// One line for each message, as "key [first; second]".
QString SaveTaskBench::describe(const AbstractTask& task)
{
    QStringList lines;
    for (const TaskMessage& message : task.messages()) {
        QStringList arguments;
        for (const QVariant& argument : message.reason.arguments)
            arguments << argument.toString();
        lines << message.reason.key + QStringLiteral(" [") + arguments.join(QStringLiteral("; ")) + QLatin1Char(']');
    }
    return lines.join(QLatin1Char('\n'));
}

QList<TaskMessage> SaveTaskBench::errorsOf(const AbstractTask& task)
{
    QList<TaskMessage> errors = task.messages();
    errors.removeIf([](const TaskMessage& message) { return message.severity != TaskMessage::Severity::error; });
    return errors;
}

QString SaveTaskBench::argumentText(const TaskMessage& message)
{
    QStringList arguments;
    for (const QVariant& argument : message.reason.arguments)
        arguments << argument.toString();
    return arguments.join(QLatin1Char('\n'));
}

} // namespace corvelle::test
