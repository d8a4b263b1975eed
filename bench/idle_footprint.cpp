// What an idle application holds: the program and all its children, resident, 5 s after its
// window showed with no file open (a warm home: its tag database kept). Goal: under 150 MB and no
// ExifTool or tag-reader process. Then a file is opened as the desktop opens one (a second launch
// hands it over), and 70 s after that open the readers it started are gone again with the
// default idle time of the settings (60 s).
// The whole run is made again on two cores (taskset -c 0,1) unless --cores-as-given is passed.
// Usage: bench_idle_footprint [--cores-as-given]
#include "AppLaunch.h"
#include "BenchSupport.h"

#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr double goalMiB = 150.0;
constexpr int settleSeconds = 5;
constexpr int retireCheckSeconds = 70;

qint64 treeResidentKiB(qint64 pid)
{
    qint64 total = bench::residentKiB(pid);
    for (const qint64 child : bench::descendants(pid))
        total += bench::residentKiB(child);
    return total;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int cores = bench::coresGiven();
    QTemporaryDir home;
    {
        bench::Launch first;
        if (!first.start(home.path()) || !bench::waitForFile(bench::tagDatabaseCache(home.path()), 180000)) {
            std::printf("BENCH idle-footprint: the application did not start (goal: under 150 MB, no ExifTool process) missed\n");
            return 1;
        }
    }
    bench::Launch launch;
    if (!launch.start(home.path())) {
        std::printf("BENCH idle-footprint: the window never showed (goal: under 150 MB, no ExifTool process) missed\n");
        return 1;
    }
    const qint64 pid = launch.process->processId();
    QThread::sleep(settleSeconds);
    const double ownMiB = bench::residentKiB(pid) / 1024.0;
    const double totalMiB = treeResidentKiB(pid) / 1024.0;
    const QStringList idleReaders = bench::exifToolProcesses(pid);
    const bool idleMet = totalMiB < goalMiB && idleReaders.isEmpty();
    std::printf("BENCH idle-footprint: %.1f MiB resident with its children (%.1f MiB the program), %lld ExifTool "
                "processes, %d s after the window showed with no file open, on %d cores "
                "(goal: under 150 MB, no ExifTool or tag-reader process) %s\n",
                totalMiB, ownMiB, static_cast<long long>(idleReaders.size()), settleSeconds, cores,
                idleMet ? "met" : "missed");
    for (const QString& reader : idleReaders)
        std::printf("  running: %s\n", qPrintable(reader));
    std::fflush(stdout);

    // A file opened through a second launch, as the desktop does it.
    const QString file = QDir(home.path()).filePath(QStringLiteral("movie.mp4"));
    QFile::copy(QStringLiteral(CORVELLE_FIXTURES_DIR "/movie.mp4"), file);
    QProcess handOver;
    handOver.setProcessEnvironment(bench::homeEnvironment(home.path()));
    handOver.start(bench::applicationPath(), {file});
    handOver.waitForFinished(60000);
    QElapsedTimer sinceOpen;
    sinceOpen.start();
    int started = 0;
    while (sinceOpen.elapsed() < 30000) {
        started = std::max(started, int(bench::exifToolProcesses(pid).size()));
        if (started > 0)
            break;
        QThread::msleep(20);
    }
    const double withFileMiB = treeResidentKiB(pid) / 1024.0;
    while (sinceOpen.elapsed() < retireCheckSeconds * 1000)
        QThread::msleep(250);
    const QStringList left = bench::exifToolProcesses(pid);
    const bool retireMet = started > 0 && left.isEmpty();
    std::printf("BENCH idle-readers-retire: %d reader processes started by opening one file (%.1f MiB in all then), "
                "%lld left %d s after the open with the default idle time, on %d cores "
                "(goal: the readers start with the open and are gone 70 s after it) %s\n",
                started, withFileMiB, static_cast<long long>(left.size()), retireCheckSeconds, cores,
                retireMet ? "met" : "missed");
    std::fflush(stdout);
    launch.stop();
    const int twoCores = bench::runOnTwoCores();
    return idleMet && retireMet ? twoCores : 1;
}
