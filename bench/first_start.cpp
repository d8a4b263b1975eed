// The time from exec to the editor window on screen, on a fresh account (no tag database yet) and
// on a warm one (the second start of the same home). The fresh start is judged against the warm
// one (within 1.2 times), the warm one against a fixed goal (under 0.5 s on 8 cores, under 1 s on
// 2). The median of five starts of each kind.
// The whole run is made again on two cores (taskset -c 0,1) unless --cores-as-given is passed.
// Usage: bench_first_start [--cores-as-given]
#include "AppLaunch.h"
#include "BenchSupport.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int rounds = 5;

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int cores = bench::coresGiven();
    const double warmGoal = bench::goalForCores(cores, 1.0, 0.5);
    QList<double> fresh;
    QList<double> warm;
    for (int round = 0; round < rounds; ++round) {
        QTemporaryDir home;
        {
            bench::Launch first;
            if (!first.start(home.path())) {
                std::printf("BENCH first-start: the window of a fresh start never showed (goal: fresh within 1.2x of warm, "
                            "warm under %.1f s on %d cores) missed\n", warmGoal, cores);
                return 1;
            }
            fresh << first.secondsToWindow;
            // The next start is a warm one once the tag database is kept.
            if (!bench::waitForFile(bench::tagDatabaseCache(home.path()), 180000)) {
                std::printf("BENCH first-start: the tag database was never kept (goal: fresh within 1.2x of warm) missed\n");
                return 1;
            }
        }
        bench::Launch second;
        if (!second.start(home.path())) {
            std::printf("BENCH first-start: the window of a warm start never showed (goal: fresh within 1.2x of warm, "
                        "warm under %.1f s on %d cores) missed\n", warmGoal, cores);
            return 1;
        }
        warm << second.secondsToWindow;
    }
    const double freshSeconds = median(fresh);
    const double warmSeconds = median(warm);
    const double ratio = freshSeconds / warmSeconds;
    const bool met = ratio <= 1.2 && warmSeconds < warmGoal;
    std::printf("BENCH first-start: fresh %.0f ms, warm %.0f ms (%.2fx), exec to window shown, median of %d, on %d cores "
                "(goal: fresh within 1.2x of warm, warm under %.1f s on %d cores; 0.5 s on 8, 1 s on 2) %s\n",
                freshSeconds * 1000, warmSeconds * 1000, ratio, rounds, cores, warmGoal, cores, met ? "met" : "missed");
    std::fflush(stdout);
    return bench::runOnTwoCores();
}
