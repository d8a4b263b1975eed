// Staging one value into 2,000 files of four kinds (movies, songs, photos, sidecars), as an
// edition task stages it off the main thread: ExifTool is asked once per kind, tag and value
// (ValueJudge), first while its tag reader starts (cold) and then with it running (warm, a date of
// the same form: asked nothing once ExifTool kept the first as it is); then a distinct date per
// file, which asks it at most once per file. The main thread's longest stall is taken meanwhile
// by a timer that ticks every 5 ms.
// Usage: bench_stage_values
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QTimer>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace halvex;

namespace {

constexpr int fileCount = 2000;
constexpr int kindCount = 4;
constexpr double goalWarmMilliseconds = 1000.0;
constexpr double goalColdMilliseconds = 5000.0;
constexpr double goalStallMilliseconds = 100.0;

QList<std::shared_ptr<TagEditor>> makeEditors()
{
    const QStringList extensions{QStringLiteral("mp4"), QStringLiteral("m4a"), QStringLiteral("jpg"), QStringLiteral("xmp")};
    QList<std::shared_ptr<TagEditor>> editors;
    for (int i = 0; i < fileCount; ++i) {
        const QString path = QStringLiteral("/media/bench/file-%1.%2").arg(i).arg(extensions.at(i % kindCount));
        editors.append(std::make_shared<TagEditor>(TagStorage(TagStorageSource(QUrl::fromLocalFile(path)))));
    }
    return editors;
}

struct Run {
    double milliseconds = 0;
    int trials = 0;
    int staged = 0;
    double longestStall = 0;
};

// Stages `valueOf(i)` into each editor on a worker thread while the main thread keeps ticking.
Run stage(const QList<std::shared_ptr<TagEditor>>& editors, const ostrak::TagName& tag,
          const std::function<QString(int)>& valueOf)
{
    Run run;
    const int trialsBefore = ValueJudge::shared().trialCount();
    QElapsedTimer clock;
    clock.start();
    QFuture<int> staging = QtConcurrent::run([&] {
        int staged = 0;
        for (qsizetype i = 0; i < editors.size(); ++i)
            staged += editors.at(i)->setValue(valueOf(int(i)), tag) ? 1 : 0;
        return staged;
    });
    QElapsedTimer sinceTick;
    sinceTick.start();
    while (!staging.isFinished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        run.longestStall = std::max(run.longestStall, double(sinceTick.nsecsElapsed()) / 1e6);
        sinceTick.restart();
        QThread::msleep(5);
        sinceTick.restart();
    }
    run.staged = staging.result();
    run.milliseconds = double(clock.nsecsElapsed()) / 1e6;
    run.trials = ValueJudge::shared().trialCount() - trialsBefore;
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ostrak::TagDatabase::shared(); // loaded once, outside the measure
    const ostrak::TagName title = ostrak::TagName::fromRawValue(QStringLiteral("XMP-xmp:CreateDate"));
    const QList<std::shared_ptr<TagEditor>> editors = makeEditors();

    // Cold: no tag reader runs yet.
    const Run cold = stage(editors, title, [](int) { return QStringLiteral("2024:06:14 10:00:00"); });
    const Run warm = stage(editors, title, [](int) { return QStringLiteral("2024:06:14 11:00:00"); });
    const QDateTime start(QDate(2020, 1, 1), QTime(0, 0));
    const Run distinct = stage(editors, title, [&start](int i) {
        return start.addSecs(qint64(i) * 3600).toString(QStringLiteral("yyyy:MM:dd HH:mm:ss"));
    });

    std::printf("one value into %d files of %d kinds: cold %.0f ms (%d trials, %d staged), warm %.0f ms (%d trials); "
                "a distinct value per file: %.0f ms (%d trials); main thread's longest stall %.1f ms\n",
                fileCount, kindCount, cold.milliseconds, cold.trials, cold.staged, warm.milliseconds, warm.trials,
                distinct.milliseconds, distinct.trials,
                std::max({cold.longestStall, warm.longestStall, distinct.longestStall}));
    // A date of a form ExifTool has kept as it is in a kind needs no trial there again.
    const bool trialsMet = cold.trials == kindCount && warm.trials <= kindCount && distinct.trials <= fileCount;
    std::printf("BENCH stage-values-trials: %d, %d, %d (goal: %d for the first value, at most %d for another, at most %d "
                "for distinct values) %s\n",
                cold.trials, warm.trials, distinct.trials, kindCount, kindCount, fileCount, trialsMet ? "met" : "missed");
    std::printf("BENCH stage-values-time: cold %.0f ms, warm %.0f ms (goal: cold <= %.0f ms, warm <= %.0f ms) %s\n",
                cold.milliseconds, warm.milliseconds, goalColdMilliseconds, goalWarmMilliseconds,
                cold.milliseconds <= goalColdMilliseconds && warm.milliseconds <= goalWarmMilliseconds ? "met" : "missed");
    const double stall = std::max({cold.longestStall, warm.longestStall, distinct.longestStall});
    std::printf("BENCH stage-values-stall: %.1f ms (goal: <= %.0f ms) %s\n", stall, goalStallMilliseconds,
                stall <= goalStallMilliseconds ? "met" : "missed");
    ostrak::ExifToolPool::shared().shutdown(std::chrono::seconds(2));
    return 0;
}
