// Opening files through the import task against one ExifTool process reading the same files.
// N mixed copies of the movie, audio and photo fixtures, for each N given (default 200, 2,000 and
// 20,000). The ratio to ExifTool is judged at 2,000 files: at least 8 times on 8 cores, 2 times
// on 2. 20,000 files are opened by the import task alone and judged against 2,000: at most 11
// times the time, no more peak memory per file, and under 40 KiB a file. Each open of 20,000
// files is timed against an open of the 2,000 made just before it, as the machine's speed drifts
// over minutes; the median of three such pairs, so that one noisy pair neither meets nor misses
// the goal. The pool starts its processes with the import, as in the application, where none
// runs before the first open.
// The whole run is made again on two cores (taskset -c 0,1) unless --cores-as-given is passed.
// Usage: bench_open_files [N ...] [--cores-as-given]
#include "BenchSupport.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/ostrak/ExifToolPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace halvex;

namespace {

constexpr int rounds = 3;
constexpr int largeRounds = 3;
// Beyond this many files only the import task is timed: one ExifTool process over them would
// take minutes and says nothing new.
constexpr int largestComparedCount = 5000;
constexpr int judgedCount = 2000;
constexpr int largeCount = 20000;
constexpr double largeGrowthGoal = 11.0;
constexpr double largeMemoryGoalKiB = 40.0;

struct EngineRun {
    double seconds = 0;
    int opened = 0;
    int messages = 0;
    qint64 peakKiB = 0; // growth of the peak resident size over the size before
};

EngineRun openWithEngine(const QStringList& files, ostrak::ExifToolPool& pool)
{
    QList<TagStorageSource> sources;
    for (const QString& file : files)
        sources.append(TagStorageSource(QUrl::fromLocalFile(file)));

    ImportTagEditorsTask::Settings settings(sources);
    settings.pool = &pool;
    TaskManager manager;
    const qint64 before = bench::statusKiB("VmRSS:");
    QElapsedTimer timer;
    timer.start();
    auto task = std::make_shared<ImportTagEditorsTask>(settings);
    // Woken by the task's end rather than polling for it: a poll every fraction of a millisecond
    // takes CPU from the open it measures, which on two cores is a share of the machine.
    bool completed = false;
    task->setCompletionHandler([&completed] { completed = true; });
    manager.add(task);
    while (!completed)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EngineRun run;
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.opened = int(task->editors().size());
    run.messages = int(task->messages().size());
    run.peakKiB = std::max<qint64>(0, bench::statusKiB("VmHWM:") - before);
    QCoreApplication::processEvents();
    return run;
}

// In a process of its own, so that no earlier run's memory hides this one's.
double memoryPerFile(const QStringList& files)
{
    QTemporaryFile list;
    if (!list.open())
        return -1;
    list.write(files.join(QLatin1Char('\n')).toUtf8());
    list.flush();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--memory"), list.fileName()});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toDouble();
}

// CPU seconds spent on one opening: by this program (the import, its threads and the waiting
// loop), and by the ExifTool processes from their start to their end.
struct CpuUse {
    double ours = 0;
    double exifTool = 0;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The import with the pool's processes started at launch, as in the application; the best of
// `count` runs, with the CPU use of that run, and each run's time in `times`.
double openLaunched(const QStringList& files, int count, int* opened = nullptr, CpuUse* cpu = nullptr,
                    QList<double>* times = nullptr)
{
    double best = 0;
    for (int round = 0; round < count; ++round) {
        const double childrenBefore = bench::cpuSeconds(RUSAGE_CHILDREN);
        double ours = 0;
        EngineRun run;
        {
            ostrak::ExifToolPool pool;
            bench::prestartAndWait(pool);
            const double selfBefore = bench::cpuSeconds(RUSAGE_SELF);
            run = openWithEngine(files, pool);
            ours = bench::cpuSeconds(RUSAGE_SELF) - selfBefore;
        }
        if (times)
            times->append(run.seconds);
        if (round == 0 || run.seconds < best) {
            best = run.seconds;
            if (cpu)
                *cpu = CpuUse{ours, bench::cpuSeconds(RUSAGE_CHILDREN) - childrenBefore};
        }
        if (opened)
            *opened = run.opened;
    }
    return best;
}

// One process over every file, as ExifTool is run by hand; its CPU seconds in `cpu`.
double readWithExifTool(const QStringList& files, double* cpu = nullptr)
{
    const double before = bench::cpuSeconds(RUSAGE_CHILDREN);
    const double seconds = bench::runExifTool({QStringLiteral("-j"), QStringLiteral("-G1:4"), QStringLiteral("-a")}, files, true);
    if (cpu)
        *cpu = bench::cpuSeconds(RUSAGE_CHILDREN) - before;
    return seconds;
}

struct Figures {
    double memoryKiB = -1;
    QStringList files;
};

// The import against one ExifTool process; the line judged at 2,000 files.
bool compareWithExifTool(const QStringList& files, int cores, Figures& figures)
{
    const int count = int(files.size());
    const double goal = bench::goalForCores(cores, 2.0, 8.0);
    EngineRun best;
    double launched = 0;
    double warm = 0;
    double exifTool = 0;
    CpuUse launchedCpu;
    double exifToolCpu = 0;
    for (int round = 0; round < rounds; ++round) {
        // A fresh pool: starting its processes is part of opening.
        {
            ostrak::ExifToolPool pool;
            const EngineRun run = openWithEngine(files, pool);
            if (round == 0 || run.seconds < best.seconds)
                best = run;
            // The same pool again, as when files are opened later in a session.
            const double again = openWithEngine(files, pool).seconds;
            warm = round == 0 ? again : std::min(warm, again);
        }
        CpuUse cpu;
        const double seconds = openLaunched(files, 1, nullptr, &cpu);
        if (round == 0 || seconds < launched) {
            launched = seconds;
            launchedCpu = cpu;
        }
        double singleCpu = 0;
        const double single = readWithExifTool(files, &singleCpu);
        if (single < 0) {
            std::printf("BENCH open-vs-exiftool: ExifTool could not be run (goal: >= 8x on 8 cores, >= 2x on 2 cores) missed\n");
            return false;
        }
        if (round == 0 || single < exifTool) {
            exifTool = single;
            exifToolCpu = singleCpu;
        }
    }
    figures.memoryKiB = memoryPerFile(files);
    figures.files = files;
    // The goal is judged as the application opens files now: no process runs before the first
    // open, which starts as many as its files need.
    const double ratio = exifTool / best.seconds;
    std::printf("BENCH open-files-%d: %.0f ms through the import task starting its processes "
                "(%.0f ms with the processes started beforehand, %.0f ms when they have read these files before), "
                "%d opened, %d messages, up to %d ExifTool processes\n",
                count, best.seconds * 1000, launched * 1000, warm * 1000, best.opened, best.messages,
                ostrak::ExifToolPool::defaultProcessCount());
    std::printf("BENCH exiftool-single-%d: %.0f ms for exiftool -j -G1:4 -a in one process\n", count, exifTool * 1000);
    std::printf("BENCH open-cpu-%d: %.2f s CPU in this program and %.2f s in its ExifTool processes "
                "(%.2f s in the one process of exiftool -j -G1:4 -a)\n",
                count, launchedCpu.ours, launchedCpu.exifTool, exifToolCpu);
    if (count == judgedCount) {
        const bool met = ratio >= goal && best.opened == count;
        std::printf("BENCH open-vs-exiftool: %.2fx for %d files on %d cores with the processes started by the open "
                    "(%.2fx with them started beforehand) (goal: >= %.1fx on %d cores; 8x on 8 cores, 2x on 2) %s\n",
                    ratio, count, cores, exifTool / launched, goal, cores, met ? "met" : "missed");
    } else {
        std::printf("BENCH open-vs-exiftool-%d: %.2fx on %d cores with the processes started by the open (%.2fx with "
                    "them started beforehand)\n",
                    count, ratio, cores, exifTool / launched);
    }
    std::printf("BENCH open-memory-per-file: %.1f KiB peak per opened file [N=%d]\n", figures.memoryKiB, count);
    std::fflush(stdout);
    return true;
}

// Many files by the import task alone, each run judged against an open of the 2,000 files made just
// before it, and their memory against that of the 2,000.
void openMany(const QStringList& files, int cores, const std::optional<Figures>& judged)
{
    const int count = int(files.size());
    int opened = 0;
    QList<double> times;
    QList<double> growths;
    for (int round = 0; round < largeRounds; ++round) {
        QList<double> judgedTimes;
        if (judged)
            openLaunched(judged->files, 1, nullptr, nullptr, &judgedTimes);
        openLaunched(files, 1, &opened, nullptr, &times);
        if (judged && judgedTimes.front() > 0)
            growths.append(times.back() / judgedTimes.front());
    }
    const double seconds = median(times);
    const double memory = memoryPerFile(files);
    std::printf("BENCH open-files-%d: %.0f ms through the import task with the processes started at launch "
                "(median of %d runs), %d opened, on %d cores\n", count, seconds * 1000, largeRounds, opened, cores);
    std::printf("BENCH open-memory-per-file: %.1f KiB peak per opened file [N=%d]\n", memory, count);
    if (count == largeCount && judged) {
        const double growth = median(growths);
        const bool met = opened == count && growth <= largeGrowthGoal && memory >= 0
                         && memory <= judged->memoryKiB && memory < largeMemoryGoalKiB;
        std::printf("BENCH open-20000: %.2fx the time of %d files opened just before, the median of %d pairs, "
                    "%.1f KiB per file (%.1f at %d) on %d cores "
                    "(goal: <= 11x the time, per-file memory not above %d files' and under 40 KiB) %s\n",
                    growth, judgedCount, int(growths.size()), memory, judged->memoryKiB, judgedCount, cores, judgedCount,
                    met ? "met" : "missed");
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (app.arguments().value(1) == QLatin1String("--memory")) {
        QFile list(app.arguments().value(2));
        if (!list.open(QIODevice::ReadOnly))
            return 1;
        const QStringList files = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ostrak::ExifToolPool pool;
        const EngineRun run = openWithEngine(files, pool);
        std::printf("%.1f\n", run.opened > 0 ? double(run.peakKiB) / run.opened : 0.0);
        return 0;
    }
    QList<int> counts = bench::countArguments();
    if (counts.isEmpty())
        counts = {200, judgedCount, largeCount};

    const int cores = bench::coresGiven();
    QTemporaryDir dir;
    std::optional<Figures> judged;
    for (int count : counts) {
        const QStringList files = bench::makeCopies(QDir(dir.path()), count);
        if (files.isEmpty()) {
            std::printf("BENCH open-vs-exiftool: could not copy the fixtures (goal: >= 8x on 8 cores, >= 2x on 2 cores) missed\n");
            return 1;
        }
        if (count > largestComparedCount) {
            openMany(files, cores, judged);
            continue;
        }
        Figures figures;
        if (!compareWithExifTool(files, cores, figures))
            return 1;
        if (count == judgedCount)
            judged = figures;
    }
    return bench::runOnTwoCores();
}
