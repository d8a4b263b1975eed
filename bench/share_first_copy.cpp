// How soon a save of files on a slow network share begins to write: N copies of the movie
// fixture (default 40 and 500) on a share of the program's own (FUSE, which needs the superuser)
// that answers each request 0.3 to 2 s late, a title staged in each, the files opened while the
// share answered at once; the time from the save's start to the first hidden copy beside a file,
// the folder watched every 100 ms, and the share's requests until then (listing parts, looks at
// single names). The save is cancelled once the copy is seen. Prints figures only; with --trace,
// also each request until the first copy. With --one-write, also what one file's write by
// ExifTool alone costs on the same share ("exiftool -overwrite_original -XMP:Title=x FILE"): the
// second term of the first copy's bound, beside one listing.
// Usage: bench_share_first_copy [--trace] [--one-write] [N...] (--one-write alone measures no save)
#include "BenchSupport.h"

#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "engine/halvex/tasks/SaveTagEditorsTask.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/WriteJournal.h"
#include "support/FuseMount.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace halvex;
using corvelle::test::FuseMount;

namespace {

const ostrak::TagName titleTag = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));

void runUntilDone(TaskManager& manager, const std::shared_ptr<AbstractTask>& task)
{
    manager.add(task);
    while (!task->isDone()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// One measure: false when the share could not be mounted. Tracing, each request until the first
// hidden copy is printed: when it came and was answered, and whose call it was.
bool measure(int count, bool tracing)
{
    QFile fixture(QStringLiteral(CORVELLE_FIXTURES_DIR "/movie.mp4"));
    if (!fixture.open(QIODevice::ReadOnly))
        return false;
    const QByteArray movie = fixture.readAll();
    FuseMount share;
    QStringList paths;
    for (int number = 1; number <= count; ++number) {
        const QString name = QStringLiteral("clip-%1.mp4").arg(number, 4, 10, QLatin1Char('0'));
        share.addFile(name, movie);
        paths << name;
    }
    QString why;
    if (!share.mount(&why)) {
        std::printf("BENCH share-first-copy: cannot mount a share here (%s)\n", qPrintable(why));
        return false;
    }
    QList<TagStorageSource> sources;
    for (const QString& name : std::as_const(paths))
        sources.append(TagStorageSource(QUrl::fromLocalFile(share.filePath(name))));
    TaskManager manager;
    auto open = std::make_shared<ImportTagEditorsTask>(ImportTagEditorsTask::Settings(sources));
    runUntilDone(manager, open);
    const QList<std::shared_ptr<TagEditor>> editors = open->editors();
    for (const std::shared_ptr<TagEditor>& editor : editors)
        editor->setValue(QStringLiteral("Far away"), titleTag);

    share.setDelay(300, 0, 2000);
    const auto started = std::chrono::steady_clock::now();
    SaveTagEditorsTask::Settings settings;
    settings.editors = editors;
    auto save = std::make_shared<SaveTagEditorsTask>(settings);
    manager.add(save);
    QElapsedTimer clock;
    clock.start();
    bool seen = false;
    // At most half an hour.
    while (!save->isDone() && clock.elapsed() < 30 * 60 * 1000) {
        const QStringList names = share.fileNames();
        if (std::any_of(names.begin(), names.end(), [](const QString& name) { return name.startsWith(QLatin1Char('.')); })) {
            seen = true;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(100);
    }
    const qint64 took = clock.elapsed();
    // The share's requests from the save's start to the one that made the first hidden name.
    QList<FuseMount::Request> asked = share.everySince(started);
    const auto made = std::find_if(asked.begin(), asked.end(), [](const FuseMount::Request& request) {
        return request.kind == FuseMount::Asked::making && FuseMount::nameMade(request.what).startsWith(QLatin1Char('.'));
    });
    if (made != asked.end())
        asked.erase(made + 1, asked.end());
    int listings = 0;
    int lookups = 0;
    for (const FuseMount::Request& request : std::as_const(asked)) {
        if (request.what == QLatin1String("list"))
            ++listings;
        else if (request.kind == FuseMount::Asked::lookingUp)
            ++lookups;
    }
    if (tracing) {
        for (const FuseMount::Request& request : std::as_const(asked)) {
            const auto since = [started](std::chrono::steady_clock::time_point time) {
                return double(std::chrono::duration_cast<std::chrono::milliseconds>(time - started).count()) / 1000.0;
            };
            // Whose call: this program's (by its thread) or another process's (ExifTool).
            const bool own = QFileInfo::exists(QStringLiteral("/proc/self/task/%1").arg(request.thread));
            std::printf("  %7.2f s .. %7.2f s  %-6s %5d  %s\n", since(request.came),
                        request.answered == std::chrono::steady_clock::time_point::max() ? -1.0 : since(request.answered),
                        own ? "own" : "other", int(request.thread), qPrintable(request.what));
        }
    }
    if (seen)
        std::printf("BENCH share-first-copy: %d files, first hidden copy %.1f s after the save began; %lld requests "
                    "by then, of which %d listing requests and %d name look-ups\n",
                    count, took / 1000.0, qlonglong(asked.size()), listings, lookups);
    else
        std::printf("BENCH share-first-copy: %d files, no hidden copy within %.1f s\n", count, took / 1000.0);
    save->cancel();
    share.setDelay(0);
    while (!save->isDone())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return true;
}

// One file written by ExifTool alone on the slow share, as a user would from a terminal: its
// seconds and the share's requests. False when the share could not be mounted.
bool measureOneWrite()
{
    QFile fixture(QStringLiteral(CORVELLE_FIXTURES_DIR "/movie.mp4"));
    if (!fixture.open(QIODevice::ReadOnly))
        return false;
    FuseMount share;
    share.addFile(QStringLiteral("clip-0001.mp4"), fixture.readAll());
    QString why;
    if (!share.mount(&why)) {
        std::printf("BENCH share-one-write: cannot mount a share here (%s)\n", qPrintable(why));
        return false;
    }
    share.setDelay(300, 0, 2000);
    const auto started = std::chrono::steady_clock::now();
    QElapsedTimer clock;
    clock.start();
    QProcess exifTool;
    exifTool.start(QStringLiteral("exiftool"), {QStringLiteral("-overwrite_original"), QStringLiteral("-XMP:Title=x"),
                                                share.filePath(QStringLiteral("clip-0001.mp4"))});
    const bool ended = exifTool.waitForFinished(30 * 60 * 1000);
    const qint64 took = clock.elapsed();
    const qsizetype requests = share.everySince(started).size();
    std::printf("BENCH share-one-write: exiftool -overwrite_original -XMP:Title=x on one file %s %.1f s, %lld requests "
                "(%s)\n",
                ended ? "took" : "did not end in", took / 1000.0, qlonglong(requests),
                qPrintable(QString::fromLocal8Bit(exifTool.readAllStandardOutput()).trimmed()));
    if (!ended) {
        exifTool.kill();
        exifTool.waitForFinished();
    }
    share.setDelay(0);
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const bool oneWrite = QCoreApplication::arguments().contains(QStringLiteral("--one-write"));
    QList<int> counts = bench::countArguments();
    // Asked for one write alone, no save is measured.
    if (counts.isEmpty() && !oneWrite)
        counts = {40, 500};
    QTemporaryDir backups;
    ostrak::ETSettings::shared().setBackupFolder(backups.path());
    ostrak::WriteJournal::shared().setPath(QDir(backups.path()).filePath(QStringLiteral("SavesUnderWay")));
    if (oneWrite && !measureOneWrite())
        return 1;
    for (const int count : std::as_const(counts)) {
        if (!measure(count, QCoreApplication::arguments().contains(QStringLiteral("--trace"))))
            return 1;
    }
    return 0;
}
