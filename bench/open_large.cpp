// Opening a camera clip of 4.5 GB whose metadata follows its media, as cameras write them: a
// sparse copy of the movie fixture grown to that size (see tests/support/LargeMovie.h). The import
// task opens it with the pool's process started as at launch; goal: every tag the fixture itself
// opens with, in under 1 s, and under 100 MB of peak memory, this program's and its ExifTool
// process's together. The best of three openings, each by a fresh process.
// The whole run is made again on two cores (taskset -c 0,1) unless --cores-as-given is passed.
// Usage: bench_open_large [--cores-as-given]
#include "BenchSupport.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/ostrak/ExifToolPool.h"
#include "support/LargeMovie.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace halvex;

namespace {

constexpr int rounds = 3;
constexpr qint64 movieSize = qint64(4608) << 20; // 4.5 GiB
constexpr double secondsGoal = 1.0;
constexpr double megabytesGoal = 100.0;

std::shared_ptr<ImportTagEditorsTask> open(const QStringList& files, ostrak::ExifToolPool& pool)
{
    QList<TagStorageSource> sources;
    for (const QString& file : files)
        sources.append(TagStorageSource(QUrl::fromLocalFile(file)));
    ImportTagEditorsTask::Settings settings(sources);
    settings.pool = &pool;
    auto task = std::make_shared<ImportTagEditorsTask>(settings);
    TaskManager manager;
    manager.add(task);
    while (!task->isDone())
        QThread::usleep(200);
    QCoreApplication::processEvents();
    return task;
}

struct Opening {
    double seconds = -1;
    int tags = 0;
    int missing = -1;
    int messages = 0;
    double megabytes = 0;
};

// One opening in this process, with its own pool; the fixture is opened after it to count the
// tags the large copy must have.
Opening openOnce(const QString& movie)
{
    ostrak::ExifToolPool pool(1);
    bench::prestartAndWait(pool);
    Opening opening;
    QElapsedTimer timer;
    timer.start();
    const auto task = open({movie}, pool);
    opening.seconds = timer.nsecsElapsed() / 1e9;
    opening.messages = int(task->messages().size());
    opening.megabytes = (bench::statusKiB("VmHWM:") + bench::runningChildrenPeakKiB()) / 1024.0;
    if (task->editors().size() != 1)
        return opening;
    const auto large = task->editors().front();
    opening.tags = int(large->originalTags().size());
    const auto fixture = open({QStringLiteral(CORVELLE_FIXTURES_DIR "/movie.mp4")}, pool);
    if (fixture->editors().size() != 1)
        return opening;
    opening.missing = 0;
    for (const ostrak::TagName& name : fixture->editors().front()->originalTags())
        opening.missing += large->originalValue(name) ? 0 : 1;
    return opening;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // A child run: one opening, its figures on standard output.
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--open")); at >= 0 && at + 1 < arguments.size()) {
        const Opening opening = openOnce(arguments.at(at + 1));
        std::printf("%f %d %d %d %f\n", opening.seconds, opening.tags, opening.missing, opening.messages, opening.megabytes);
        return 0;
    }

    QTemporaryDir dir;
    const QString movie = QDir(dir.path()).filePath(QStringLiteral("A001C003_230501.mp4"));
    const QString made = corvelle::test::makeLargeMovie(QStringLiteral(CORVELLE_FIXTURES_DIR "/movie.mp4"), movie, movieSize);
    if (!made.isEmpty()) {
        std::printf("BENCH open-large: %s (goal: < %.0f s, < %.0f MB) missed\n", qPrintable(made), secondsGoal, megabytesGoal);
        return 1;
    }
    Opening best;
    double peak = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), movie});
        if (!child.waitForFinished(120000) || child.exitCode() != 0) {
            std::printf("BENCH open-large: the opening did not finish (goal: < %.0f s, < %.0f MB) missed\n", secondsGoal,
                        megabytesGoal);
            return 1;
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        Opening opening{fields.value(0).toDouble(), fields.value(1).toInt(), fields.value(2).toInt(),
                        fields.value(3).toInt(), fields.value(4).toDouble()};
        peak = std::max(peak, opening.megabytes);
        if (round == 0 || opening.seconds < best.seconds)
            best = opening;
    }
    const bool whole = best.tags > 0 && best.missing == 0 && best.messages == 0;
    const bool met = whole && best.seconds < secondsGoal && peak < megabytesGoal;
    std::printf("BENCH open-large: %.0f ms to open a %.1f GiB movie with its metadata after its media, %d tags (%d of "
                "the fixture's missing, %d messages), %.0f MB peak memory with its ExifTool process, %d cores "
                "(goal: every tag, < %.0f s, < %.0f MB) %s\n",
                best.seconds * 1000, double(movieSize) / (1 << 30), best.tags, best.missing, best.messages, peak,
                bench::coresGiven(), secondsGoal, megabytesGoal, met ? "met" : "missed");
    std::fflush(stdout);
    return bench::runOnTwoCores();
}
