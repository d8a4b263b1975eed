// Sidecar and CSV export of N photo copies (default 1000) by the engine's tasks against one
// ExifTool process doing the same over the same files: "exiftool -o %d%f.xmp" and "exiftool -csv".
// The files are opened first (not timed): the window exports from open files.
// Usage: bench_import_export [N]
#include "BenchSupport.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ExportCSVTableTask.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SyncSidecarFilesTask.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace halvex;

namespace {

// Each side keeps its fastest time of these rounds, and the engine its highest message count.
constexpr int rounds = 3;

// Times one task from being added to a manager until `isDone()` turns true. The wait loop sleeps
// 200 µs between looks and runs no event loop, so a task passed here must be able to finish
// without the main thread handling events.
double runTask(const std::shared_ptr<AbstractTask>& task, int* messages = nullptr)
{
    TaskManager manager;
    QElapsedTimer timer;
    timer.start();
    manager.add(task);
    while (!task->isDone())
        QThread::usleep(200);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (messages)
        *messages = int(task->messages().size());
    // Events posted to this thread while the task ran are delivered here, after the time is taken
    // and while the manager still exists.
    QCoreApplication::processEvents();
    return seconds;
}

// One ExifTool process over every file; its output, when `output` is given, is kept.
double runExifTool(const QStringList& options, const QStringList& files, QByteArray* output = nullptr)
{
    // The paths go in an argument file, which keeps thousands of them off the command line. The
    // temporary file is deleted when this object goes, so it has to live until the process has
    // ended.
    QTemporaryFile argfile;
    if (!argfile.open())
        return -1;
    argfile.write(files.join(QLatin1Char('\n')).toUtf8() + '\n');
    // ExifTool opens the file by its name, and would miss whatever still sat in this object's
    // write buffer.
    argfile.flush();
    QProcess exiftool;
    QElapsedTimer timer;
    timer.start();
    exiftool.start(QStringLiteral("exiftool"), options + QStringList{QStringLiteral("-@"), argfile.fileName()});
    QByteArray bytes;
    while (!exiftool.waitForFinished(10))
        bytes += exiftool.readAllStandardOutput();
    // Takes what arrived during the last wait, which the loop leaves without reading.
    bytes += exiftool.readAllStandardOutput();
    const double seconds = timer.nsecsElapsed() / 1e9;
    // Only a crash gives -1 here; a run that ends with a nonzero exit code still returns its time.
    if (exiftool.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = bytes;
    return seconds;
}

void removeSidecars(QDir dir)
{
    for (const QString& name : dir.entryList({QStringLiteral("*.xmp")}, QDir::Files))
        dir.remove(name);
}

// The ratio is ExifTool's time over the engine's, so above 1 the engine is faster: 2 s against 3 s
// prints 1.50x. A single message makes the result "missed" whatever the ratio.
void report(const char* name, double engine, double exifTool, int messages)
{
    const double ratio = exifTool / engine;
    std::printf("BENCH %s: engine %.2f s, one exiftool %.2f s, %.2fx, %d message(s) (goal: no slower than one exiftool run on 2 cores) %s\n",
                name, engine, exifTool, ratio, messages, ratio >= 1.0 && messages == 0 ? "met" : "missed");
}

} // namespace

// Returns 1 only when nothing could be measured; a missed goal is printed and still returns 0.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = app.arguments().size() > 1 ? app.arguments().at(1).toInt() : 1000;
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < count; ++i) {
        // Number 7 becomes 00007-photo.jpg. The base names must differ, since each sidecar is
        // named after its photo.
        const QString path = QDir(dir.path()).filePath(QStringLiteral("%1-photo.jpg").arg(i, 5, 10, QLatin1Char('0')));
        if (!QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/photo.jpg"), path)) {
            std::printf("BENCH sidecar-export: could not copy the fixtures missed\n");
            return 1;
        }
        files << path;
    }

    // The tasks get this pool by address, so it is declared ahead of them and outlives them.
    ostrak::ExifToolPool pool;
    QList<TagStorageSource> sources;
    for (const QString& file : files)
        sources << TagStorageSource(QUrl::fromLocalFile(file));
    ImportTagEditorsTask::Settings openSettings(sources);
    openSettings.pool = &pool;
    auto opening = std::make_shared<ImportTagEditorsTask>(openSettings);
    runTask(opening);
    const QList<std::shared_ptr<TagEditor>> editors = opening->editors();
    // Both sides must work on the same number of files, or their times could not be compared.
    if (editors.size() != count) {
        std::printf("BENCH sidecar-export: only %lld of %d files opened missed\n", qlonglong(editors.size()), count);
        return 1;
    }

    double engineSidecars = 0, exifToolSidecars = 0, engineTable = 0, exifToolTable = 0;
    int sidecarMessages = 0, tableMessages = 0;
    QList<ostrak::TagItem> columns;
    // The files are copies of one photo, so the first editor's tags serve as columns for all.
    // Names without an item are left out.
    for (const ostrak::TagName& name : editors.front()->tagNames()) {
        if (const auto item = name.item())
            columns << *item;
    }
    for (int round = 0; round < rounds; ++round) {
        removeSidecars(QDir(dir.path()));
        SyncSidecarFilesTask::Settings sidecars;
        sidecars.editors = editors;
        sidecars.exports = true;
        sidecars.extension = QStringLiteral("xmp");
        sidecars.pool = &pool;
        int messages = 0;
        const double engine = runTask(std::make_shared<SyncSidecarFilesTask>(sidecars), &messages);
        sidecarMessages = std::max(sidecarMessages, messages);
        // ExifTool's -o does not overwrite an existing file, so the engine's sidecars must be gone
        // before its turn.
        removeSidecars(QDir(dir.path()));
        const double single = runExifTool({QStringLiteral("-o"), QStringLiteral("%d%f.xmp")}, files);

        ExportCSVTableTask::Settings table(editors);
        table.tagItems = columns;
        table.destination = QUrl::fromLocalFile(QDir(dir.path()).filePath(QStringLiteral("table.csv")));
        QFile::remove(table.destination->toLocalFile());
        const double engineCsv = runTask(std::make_shared<ExportCSVTableTask>(table), &messages);
        tableMessages = std::max(tableMessages, messages);
        QByteArray csv;
        const double singleCsv = runExifTool({QStringLiteral("-csv"), QStringLiteral("-G1"), QStringLiteral("-a")}, files, &csv);
        // An empty table also counts as a failed run, which catches an ExifTool that ended
        // normally but printed nothing.
        if (single < 0 || singleCsv < 0 || csv.isEmpty()) {
            std::printf("BENCH sidecar-export: ExifTool could not be run missed\n");
            return 1;
        }
        // The first round sets the figures, because the starting 0 would win every `std::min`.
        // Rounds of 2.4, 2.1 and 2.6 s leave 2.1.
        engineSidecars = round == 0 ? engine : std::min(engineSidecars, engine);
        exifToolSidecars = round == 0 ? single : std::min(exifToolSidecars, single);
        engineTable = round == 0 ? engineCsv : std::min(engineTable, engineCsv);
        exifToolTable = round == 0 ? singleCsv : std::min(exifToolTable, singleCsv);
    }
    std::printf("%d files, %d cores, %d ExifTool processes, %lld CSV columns\n", count, bench::coresGiven(),
                pool.maximumProcessCount(), qlonglong(columns.size()));
    report("sidecar-export", engineSidecars, exifToolSidecars, sidecarMessages);
    report("csv-export", engineTable, exifToolTable, tableMessages);
    return 0;
}
