// Many distinct values judged by ExifTool at once, on the roads that bring them in bulk: a CSV
// table that stages a distinct date into each of N files of four kinds (default 2,000: movies of
// two kinds, songs, photos), against one ExifTool process writing the same table into copies of
// the same files ("exiftool -csv="); then a table of R rows over those files (default 100,000, a
// title and a date each) imported and saved, against one ExifTool process writing that table.
// Each date a file takes needs a trial of its own (a title needs none); of the large table's rows,
// a file takes the last. Between the two, every date of each file is brought in line with the
// distinct date it took, as Date > Synchronise All Dates does. Prints the times, the trials and the ratios; asserts nothing about them.
// Usage: bench_batch_values [N [R]]
#include "BenchSupport.h"

#include "engine/halvex/dates/AllDatesEdition.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/halvex/tasks/ImportCSVTableTask.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/ReportingEditionTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

using namespace halvex;

namespace {

const QString dateColumn = QStringLiteral("XMP-xmp:CreateDate");
const QString titleColumn = QStringLiteral("XMP-dc:Title");

double runTask(const std::shared_ptr<AbstractTask>& task)
{
    TaskManager manager;
    bool completed = false;
    task->setCompletionHandler([&completed] { completed = true; });
    QElapsedTimer timer;
    timer.start();
    manager.add(task);
    while (!completed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double seconds = timer.nsecsElapsed() / 1e9;
    QCoreApplication::processEvents();
    return seconds;
}

QString dateOf(int row)
{
    static const QDateTime start(QDate(2001, 1, 1), QTime(0, 0));
    return start.addSecs(qint64(row) * 61).toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"));
}

// A table of `rows` rows over the files in turn: a date each and, with `titles`, a title.
QString writeTable(const QDir& dir, const QString& name, const QStringList& files, int rows, bool titles)
{
    const QString path = dir.filePath(name);
    QFile table(path);
    if (!table.open(QIODevice::WriteOnly))
        return QString();
    QByteArray text = "SourceFile," + dateColumn.toUtf8() + (titles ? "," + titleColumn.toUtf8() : QByteArray()) + "\n";
    for (int row = 0; row < rows; ++row) {
        text += '"' + files.at(row % files.size()).toUtf8() + "\"," + dateOf(row).toUtf8();
        if (titles)
            text += ",Take " + QByteArray::number(row);
        text += '\n';
    }
    table.write(text);
    return path;
}

// One ExifTool process making `writes` into each of the files; its seconds, or -1.
double exifToolRuns(const QStringList& writes, const QStringList& files)
{
    QTemporaryDir arguments;
    QFile list(QDir(arguments.path()).filePath(QStringLiteral("files")));
    if (!list.open(QIODevice::WriteOnly))
        return -1;
    list.write(files.join(QLatin1Char('\n')).toUtf8() + '\n');
    list.close();
    QProcess exiftool;
    QElapsedTimer timer;
    timer.start();
    exiftool.start(QStringLiteral("exiftool"), writes + QStringList{QStringLiteral("-overwrite_original"), QStringLiteral("-q"),
                                                            QStringLiteral("-q"), QStringLiteral("-@"), list.fileName()});
    if (!exiftool.waitForFinished(-1) || exiftool.exitStatus() != QProcess::NormalExit)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

// One ExifTool process writing the table into the files; its seconds, or -1.
double exifToolWrites(const QString& table, const QStringList& files)
{
    return exifToolRuns({QStringLiteral("-csv=") + table}, files);
}

QList<std::shared_ptr<TagEditor>> open(const QStringList& files, ostrak::ExifToolPool& pool)
{
    QList<TagStorageSource> sources;
    for (const QString& file : files)
        sources.append(TagStorageSource(QUrl::fromLocalFile(file)));
    ImportTagEditorsTask::Settings settings(sources);
    settings.pool = &pool;
    auto opening = std::make_shared<ImportTagEditorsTask>(settings);
    runTask(opening);
    return opening->editors();
}

std::shared_ptr<ImportCSVTableTask> importOf(const QList<std::shared_ptr<TagEditor>>& editors, const QString& table)
{
    ImportCSVTableTask::Settings settings;
    settings.editors = editors;
    settings.table = QUrl::fromLocalFile(table);
    return std::make_shared<ImportCSVTableTask>(settings);
}

void report(const char* name, double engine, double exifTool, int messages, const char* goal)
{
    std::printf("BENCH %s: engine %.2f s, one exiftool %.2f s, ratio %.1fx, %d message(s) (goal: %s)\n", name, engine,
                exifTool, engine > 0 ? exifTool / engine : 0.0, messages, goal);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QList<int> counts = bench::countArguments();
    const int fileCount = counts.value(0, 2000);
    const int rowCount = counts.value(1, 100000);
    ostrak::TagDatabase::shared(); // loaded once, outside the measure
    QTemporaryDir work;
    QTemporaryDir backups;
    ostrak::ETSettings::shared().setBackupFolder(backups.path());
    const QDir engineDir(QDir(work.path()).filePath(QStringLiteral("engine")));
    const QDir exifToolDir(QDir(work.path()).filePath(QStringLiteral("exiftool")));
    QDir(work.path()).mkpath(QStringLiteral("engine"));
    QDir(work.path()).mkpath(QStringLiteral("exiftool"));
    const QStringList files = bench::makeCopies(engineDir, fileCount);
    const QStringList exifToolFiles = bench::makeCopies(exifToolDir, fileCount);
    if (files.isEmpty() || exifToolFiles.isEmpty()) {
        std::printf("BENCH batch-values: could not copy the fixtures\n");
        return 1;
    }
    ostrak::ExifToolPool pool;
    const QList<std::shared_ptr<TagEditor>> editors = open(files, pool);
    std::printf("%d files of four kinds, %d rows, %d cores\n", fileCount, rowCount, bench::coresGiven());

    // A distinct date staged into each file.
    const QString perFile = writeTable(QDir(work.path()), QStringLiteral("per-file.csv"), files, fileCount, false);
    const QString perFileExifTool =
        writeTable(QDir(work.path()), QStringLiteral("per-file-exiftool.csv"), exifToolFiles, fileCount, false);
    const int trialsBefore = ValueJudge::shared().trialCount();
    const auto staging = importOf(editors, perFile);
    const double staged = runTask(staging);
    const int trials = ValueJudge::shared().trialCount() - trialsBefore;
    const double written = exifToolWrites(perFileExifTool, exifToolFiles);
    std::printf("distinct values staged: %d trials\n", trials);
    report("batch-values-stage", staged, written, int(staging->messages().size()), "ratio >= 10x");

    // Every other date of each file brought in line with the distinct date it took (Date >
    // Synchronise All Dates): a movie's header dates need a trial each.
    const ostrak::TagName chosen = ostrak::TagName::fromRawValue(dateColumn);
    const int syncTrialsBefore = ValueJudge::shared().trialCount();
    const int syncRequestsBefore = ValueJudge::shared().requestCount();
    const auto syncing = std::make_shared<ReportingEditionTask>(
        TagEditorList(editors),
        [chosen](TagEditor& editor) -> std::optional<TaskMessage> {
            AllDatesEdition::sync(editor, chosen);
            return std::nullopt;
        },
        [chosen](const TagEditor& editor) { return AllDatesEdition::plannedSync(editor, chosen); });
    const double synced = runTask(syncing);
    qsizetype syncedDates = 0;
    for (const auto& editor : editors)
        syncedDates += editor->editedTags().size() - 1;
    std::printf("dates synchronised: %lld dates staged into %d files, %d trials in %d requests\n",
                static_cast<long long>(syncedDates), fileCount, ValueJudge::shared().trialCount() - syncTrialsBefore,
                ValueJudge::shared().requestCount() - syncRequestsBefore);
    // ExifTool writing the same dates into the copies: a table of the values the files took.
    QStringList columns;
    QList<QHash<QString, QString>> rows;
    for (const auto& editor : editors) {
        QHash<QString, QString> row;
        for (const ostrak::TagName& tag : editor->editedTags()) {
            if (tag == chosen)
                continue;
            if (!columns.contains(tag.rawValue()))
                columns.append(tag.rawValue());
            row.insert(tag.rawValue(), editor->currentValue(tag).value_or(QString()));
        }
        rows.append(row);
    }
    const QString syncTable = QDir(work.path()).filePath(QStringLiteral("synced-exiftool.csv"));
    QFile syncFile(syncTable);
    if (syncFile.open(QIODevice::WriteOnly)) {
        QByteArray text = "SourceFile," + columns.join(QLatin1Char(',')).toUtf8() + "\n";
        for (qsizetype i = 0; i < rows.size(); ++i) {
            text += '"' + exifToolFiles.at(i).toUtf8() + '"';
            for (const QString& column : std::as_const(columns))
                text += ',' + rows.at(i).value(column).toUtf8();
            text += '\n';
        }
        syncFile.write(text);
        syncFile.close();
    }
    report("batch-values-sync-dates", synced,
           exifToolRuns({QStringLiteral("-api"), QStringLiteral("QuickTimeUTC=1"), QStringLiteral("-csv=") + syncTable},
                        exifToolFiles),
           int(syncing->messages().size()), "ratio >= 10x");
    for (const auto& editor : editors) {
        for (const ostrak::TagName& tag : editor->editedTags())
            editor->restoreValue(tag);
    }

    // The large table, imported and saved.
    const QString large = writeTable(QDir(work.path()), QStringLiteral("large.csv"), files, rowCount, true);
    const QString largeExifTool = writeTable(QDir(work.path()), QStringLiteral("large-exiftool.csv"), exifToolFiles, rowCount, true);
    const int largeTrialsBefore = ValueJudge::shared().trialCount();
    const auto importing = importOf(editors, large);
    const double imported = runTask(importing);
    std::printf("large table: %d trials\n", ValueJudge::shared().trialCount() - largeTrialsBefore);
    SaveTagEditorsTask::Settings saveSettings;
    saveSettings.editors = editors;
    saveSettings.pool = &pool;
    const auto saving = std::make_shared<SaveTagEditorsTask>(saveSettings);
    const double saved = runTask(saving);
    const double tableWritten = exifToolWrites(largeExifTool, exifToolFiles);
    std::printf("large table: import %.2f s, save %.2f s\n", imported, saved);
    report("batch-values-csv", imported + saved, tableWritten,
           int(importing->messages().size() + saving->messages().size()), "ratio > 1x");
    pool.shutdown(std::chrono::seconds(2));
    ostrak::ExifToolPool::shared().shutdown(std::chrono::seconds(2));
    return 0;
}
