// Saving files through the save task against ExifTool run by hand over the same files, as a user
// of the command line writes a tag and then looks at the result: one `exiftool -overwrite_original
// OPTIONS -TAG=VALUE` process, with the options the save writes with (-P, -F, the API options),
// then one `exiftool -j -G1:4 -a` process. N mixed copies of the movie, audio
// and photo fixtures (default 1,000), one text tag edited in each; the task backs each file up and
// reads it again, and lists the save under way, as when the user saves.
//   save-vs-exiftool: at least 7 times as fast on 8 cores, 2 times on 2.
//   save-cpu: the save's CPU a file, this program's and its ExifTool processes', at most 1.15
//   times that of one ExifTool write and one tag-reader read of the same file with as many
//   processes at work at once as the save runs, measured right after each save; the middle of
//   three rounds (the figure of each in one process alone is printed beside: a full machine
//   slows every process down, the save's as much as these).
// The lines of the save and of its CPU name the cores they ran on.
// The whole run is made again on two cores (taskset -c 0,1) unless --cores-as-given is passed.
// Usage: bench_save_files [N] [--cores-as-given]
#include "BenchSupport.h"

#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/SaveArguments.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ETTagStorageReader.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/WriteJournal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace halvex;

namespace {

constexpr int rounds = 3;
constexpr double cpuGoal = 1.15;
const ostrak::TagName editedTag(QStringLiteral("XMP-dc"), QStringLiteral("Title"));
// What the command line of a tag reader holds near its start ("/usr/bin/perl -e SCRIPT"), and
// that of an ExifTool process ("/usr/bin/perl -w /usr/bin/exiftool ...") does not.
const QByteArray readerPrefix = QByteArrayLiteral("perl\0-e\0");

// The arguments of the save's write of the title, which the ExifTool run by hand writes with too:
// the same options make the same work.
QStringList writeArguments(const QString& title)
{
    SaveArguments::Options options;
    options.engineOptions = KitSettings::shared().engineOptions();
    options.xmpToolkit = KitSettings::shared().xmpToolkit();
    const SaveArguments arguments({TagEdit{editedTag, QStringList{title}}}, options, {}, ostrak::ETSettings::shared(),
                                  ostrak::TagDatabase::shared());
    return QStringList(arguments.arguments()) << QStringLiteral("-overwrite_original");
}

void waitFor(const std::shared_ptr<AbstractTask>& task)
{
    TaskManager manager;
    bool completed = false;
    task->setCompletionHandler([&completed] { completed = true; });
    manager.add(task);
    // Woken by the task's end rather than polling for it: this thread's CPU counts in the save's,
    // and a poll's wake-ups would be there and not in the work measured against it.
    while (!completed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
}

struct SaveRun {
    double seconds = -1;
    int saved = 0;
    int messages = 0;
    // CPU seconds of the save: this process's threads, the pool's ExifTool processes and its tag
    // readers.
    double ownCpu = 0;
    double exifToolCpu = 0;
    double readerCpu = 0;

    double cpu() const { return ownCpu + exifToolCpu + readerCpu; }
};

// Opens the files (not timed), stages the title in each and, a second later, times the save.
SaveRun saveWithEngine(const QStringList& files, ostrak::ExifToolPool& pool, const QString& title)
{
    QList<TagStorageSource> sources;
    for (const QString& file : files)
        sources.append(TagStorageSource(QUrl::fromLocalFile(file)));
    ImportTagEditorsTask::Settings importSettings(sources);
    importSettings.pool = &pool;
    auto import = std::make_shared<ImportTagEditorsTask>(importSettings);
    waitFor(import);
    const QList<std::shared_ptr<TagEditor>> editors = import->editors();
    for (const std::shared_ptr<TagEditor>& editor : editors)
        editor->setValue(title, editedTag);
    // A user saves some time after the files opened, not within milliseconds: by then each tag
    // reader, idle after the open, has loaded its write modules, as the ExifTool processes that
    // the save is measured against have by their warm-up. Saved at once, every reader would load
    // them within the save (about a millisecond of CPU a file over 1,000 files).
    QThread::msleep(1000);

    SaveTagEditorsTask::Settings settings;
    settings.editors = editors;
    settings.pool = &pool;
    auto save = std::make_shared<SaveTagEditorsTask>(settings);
    const double ownCpu = bench::ownCpuSeconds();
    const double exifToolCpu = bench::runningChildrenCpuSeconds(readerPrefix, true);
    // A reader the pool renews during the save counts among the ended children once it is gone.
    const double readerCpu = bench::runningChildrenCpuSeconds(readerPrefix, false) + bench::endedChildrenCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    waitFor(save);
    SaveRun run;
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.ownCpu = bench::ownCpuSeconds() - ownCpu;
    run.exifToolCpu = bench::runningChildrenCpuSeconds(readerPrefix, true) - exifToolCpu;
    run.readerCpu = bench::runningChildrenCpuSeconds(readerPrefix, false) + bench::endedChildrenCpuSeconds() - readerCpu;
    run.messages = int(save->messages().size());
    run.saved = int(std::count_if(editors.begin(), editors.end(), [&](const std::shared_ptr<TagEditor>& editor) {
        return editor->edits().isEmpty() && editor->currentValue(editedTag) == title;
    }));
    return run;
}

// ExifTool run by hand: one process writing every file, then one reading them. The seconds of
// each, and their CPU seconds.
struct ExifToolRun {
    double writeSeconds = -1;
    double readSeconds = -1;
    double writeCpu = 0;

    double seconds() const { return writeSeconds + readSeconds; }
};

ExifToolRun saveWithExifTool(const QStringList& files, const QString& title)
{
    ExifToolRun run;
    const double before = bench::endedChildrenCpuSeconds();
    run.writeSeconds = bench::runExifTool(writeArguments(title), files, false);
    run.writeCpu = bench::endedChildrenCpuSeconds() - before;
    run.readSeconds = bench::runExifTool({QStringLiteral("-j"), QStringLiteral("-G1:4"), QStringLiteral("-a")}, files, true);
    return run;
}

// The fixtures once each, copied into `dir`: what a process writes or reads first, so that the
// modules it loads on first use are loaded before it is measured.
QStringList warmUpFiles(const QDir& dir, int copy)
{
    return bench::makeCopies(dir, 4, QStringLiteral("warm-up-%1-").arg(copy));
}

// Submits one request to each of the pool's processes at once and waits for them.
void onEachProcess(ostrak::ExifToolPool& pool, const QList<ostrak::ExifToolRequest>& requests)
{
    QList<QFuture<ostrak::ExifToolResult>> answers;
    for (const ostrak::ExifToolRequest& request : requests)
        answers.append(pool.submit(request));
    for (auto& answer : answers)
        answer.waitForFinished();
}

// CPU seconds of one ExifTool write of each file by `processes` ExifTool processes at once, each
// writing its share in one command, as by hand; the processes started and warmed up first.
double writeInParallel(const QStringList& files, const QString& title, int processes, const QDir& scratch)
{
    ostrak::ExifToolPool pool(processes);
    pool.setExecutable(QStandardPaths::findExecutable(QStringLiteral("exiftool")));
    const auto writing = [&title](const QStringList& share) {
        ostrak::ExifToolRequest request;
        request.arguments = writeArguments(title);
        request.files = share;
        request.timeout = std::chrono::minutes(10);
        return request;
    };
    QList<ostrak::ExifToolRequest> warmUp;
    for (int i = 0; i < processes; ++i)
        warmUp.append(writing(warmUpFiles(scratch, i)));
    onEachProcess(pool, warmUp);
    QList<ostrak::ExifToolRequest> shares;
    for (int i = 0; i < processes; ++i) {
        QStringList share;
        for (qsizetype j = i; j < files.size(); j += processes)
            share.append(files.at(j));
        shares.append(writing(share));
    }
    const double before = bench::runningChildrenCpuSeconds(readerPrefix, true);
    onEachProcess(pool, shares);
    return bench::runningChildrenCpuSeconds(readerPrefix, true) - before;
}

// CPU seconds of one tag-reader read of each file, by one tag reader in one request, or by
// `processes` at once as the pool spreads a read over them; the readers started and warmed up
// first.
double readWithTagReaders(const QStringList& files, int processes, const QDir& scratch)
{
    ostrak::ExifToolPool pool(processes);
    QList<ostrak::ExifToolRequest> warmUp;
    for (int i = 0; i < processes; ++i) {
        ostrak::ExifToolRequest request;
        request.arguments = ostrak::ETTagStorageReader::readArguments();
        request.files = warmUpFiles(scratch, i);
        request.readsEveryTag = true;
        warmUp.append(request);
    }
    onEachProcess(pool, warmUp);
    // A reader renewed during the read counts among the ended children once it is gone.
    const auto readersCpu = [] { return bench::runningChildrenCpuSeconds(readerPrefix, false) + bench::endedChildrenCpuSeconds(); };
    const double before = readersCpu();
    if (processes == 1)
        ostrak::ETTagStorageReader(pool).readTogether(files);
    else
        ostrak::ETTagStorageReader(pool).read(files);
    return readersCpu() - before;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int count = bench::countArguments().value(0, 1000);
    const int cores = bench::coresGiven();
    const double goal = bench::goalForCores(cores, 2.0, 7.0);

    QTemporaryDir backups;
    ostrak::ETSettings::shared().setBackupFolder(backups.path());
    // As in the program, the saves under way are listed, each file before it is replaced.
    ostrak::WriteJournal::shared().setPath(QDir(backups.path()).filePath(QStringLiteral("SavesUnderWay")));
    const int processes = ostrak::ExifToolPool::defaultProcessCount();
    SaveRun best;
    ExifToolRun exifTool;
    // The CPU of each round's save against that of one ExifTool write and one tag-reader read of
    // the same files by as many processes at once as the save runs, measured at once after it: the
    // machine's speed drifts over minutes, and each pair is measured within seconds. The goal is
    // judged on the middle round, so that one noisy round neither meets nor misses it.
    struct CpuRound {
        SaveRun save;
        double parallelWriteCpu = 0;
        double parallelReadCpu = 0;

        double parallel() const { return parallelWriteCpu + parallelReadCpu; }
        double ratio() const { return save.cpu() / parallel(); }
    };
    QList<CpuRound> cpuRounds;
    // One ExifTool write and one tag-reader read of each file, each by one process alone, printed
    // beside to show what a full machine's slowdown takes.
    double writeCpu = 0;
    double readCpu = 0;
    for (int round = 0; round < rounds; ++round) {
        // Fresh copies each round: every backup is made and every file changes. Each measure has
        // copies of its own, so that each writes the fixtures as they are.
        QTemporaryDir dir;
        const QStringList engineFiles = bench::makeCopies(QDir(dir.path()), count, QStringLiteral("engine-"));
        const QStringList exifToolFiles = bench::makeCopies(QDir(dir.path()), count, QStringLiteral("exiftool-"));
        const QStringList parallelFiles = bench::makeCopies(QDir(dir.path()), count, QStringLiteral("parallel-"));
        if (engineFiles.isEmpty() || exifToolFiles.isEmpty() || parallelFiles.isEmpty()) {
            std::printf("BENCH save-vs-exiftool: could not copy the fixtures (goal: >= 7x on 8 cores, >= 2x on 2 cores) missed\n");
            return 1;
        }
        const QString title = QStringLiteral("Harbour at dawn %1").arg(round);
        const QDir scratch(dir.path());
        CpuRound cpuRound;
        {
            // Started and loaded as the application has them after launching.
            ostrak::TagDatabase::shared();
            ostrak::ExifToolPool pool;
            bench::prestartAndWait(pool);
            cpuRound.save = saveWithEngine(engineFiles, pool, title);
        }
        cpuRound.parallelWriteCpu = writeInParallel(parallelFiles, title, processes, scratch);
        cpuRound.parallelReadCpu = readWithTagReaders(parallelFiles, processes, scratch);
        cpuRounds.append(cpuRound);
        const ExifToolRun single = saveWithExifTool(exifToolFiles, title);
        if (single.writeSeconds < 0 || single.readSeconds < 0) {
            std::printf("BENCH save-vs-exiftool: ExifTool could not be run (goal: >= 7x on 8 cores, >= 2x on 2 cores) missed\n");
            return 1;
        }
        const double reading = readWithTagReaders(exifToolFiles, 1, scratch);
        if (round == 0 || cpuRound.save.seconds < best.seconds)
            best = cpuRound.save;
        if (round == 0 || single.seconds() < exifTool.seconds())
            exifTool = single;
        writeCpu = round == 0 ? single.writeCpu : std::min(writeCpu, single.writeCpu);
        readCpu = round == 0 ? reading : std::min(readCpu, reading);
    }
    std::sort(cpuRounds.begin(), cpuRounds.end(), [](const CpuRound& a, const CpuRound& b) { return a.ratio() < b.ratio(); });
    const CpuRound& middle = cpuRounds.at(cpuRounds.size() / 2);
    const SaveRun& middleSave = middle.save;
    const double parallelWriteCpu = middle.parallelWriteCpu;
    const double parallelReadCpu = middle.parallelReadCpu;
    const double ratio = exifTool.seconds() / best.seconds;
    const bool met = ratio >= goal && best.saved == count;
    std::printf("BENCH save-files-%d: %.0f ms through the save task (backup and re-read included), %d saved, "
                "%d messages, %d ExifTool processes on %d cores\n",
                count, best.seconds * 1000, best.saved, best.messages, ostrak::ExifToolPool::defaultProcessCount(), cores);
    std::printf("BENCH exiftool-write-read-%d: %.0f ms for exiftool %s in one process (%.0f ms), then exiftool -j "
                "-G1:4 -a in one process (%.0f ms)\n",
                count, exifTool.seconds() * 1000, qPrintable(writeArguments(QStringLiteral("...")).join(QLatin1Char(' '))),
                exifTool.writeSeconds * 1000, exifTool.readSeconds * 1000);
    std::printf("BENCH save-vs-exiftool: %.2fx for %d files on %d cores (goal: >= %.1fx on %d cores; 7x on 8 cores, "
                "2x on 2) %s\n",
                ratio, count, cores, goal, cores, met ? "met" : "missed");
    // CPU time tells where the time goes even when other programs load the machine.
    const double perFile = middleSave.cpu() / count * 1000;
    const double alone = (writeCpu + readCpu) / count * 1000;
    const double parallel = (parallelWriteCpu + parallelReadCpu) / count * 1000;
    std::printf("BENCH save-cpu: %.2f ms of CPU a file through the save task on %d cores (%.2f ms ours, %.2f ms in "
                "ExifTool writing, %.2f ms in the tag readers) against %.2f ms for one ExifTool write (%.2f ms) and "
                "one tag-reader read (%.2f ms) of the same file with %d processes at work at once, as in the save, "
                "measured right after it, the middle of %d rounds (%.2f ms for "
                "the write (%.2f ms) and the read (%.2f ms) each in one process alone: %.2fx): %.2fx (goal: <= "
                "%.2fx) %s\n",
                perFile, cores, middleSave.ownCpu / count * 1000, middleSave.exifToolCpu / count * 1000,
                middleSave.readerCpu / count * 1000, parallel, parallelWriteCpu / count * 1000,
                parallelReadCpu / count * 1000, processes, int(cpuRounds.size()), alone, writeCpu / count * 1000,
                readCpu / count * 1000, perFile / alone, perFile / parallel, cpuGoal,
                perFile <= cpuGoal * parallel ? "met" : "missed");
    std::fflush(stdout);
    return bench::runOnTwoCores();
}
