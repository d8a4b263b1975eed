// One title typed for 2,000 files selected in the editor window: the value is staged as the
// window stages it (an edition queued for the selected files' editors), and the window takes the
// edition in (its rows, its file list). A timer on the main thread ticks every 10 ms meanwhile;
// the longest gap between two ticks is the longest the window went without an answer. The files
// are links to the fixtures (movies of two kinds and songs) in a temporary folder. Runs on the
// cores it is given (`taskset -c 0,1` for two). Prints its figures; asserts nothing about them.
// Goal: no gap over 100 ms.
// Usage: bench_window_stage_stall [files]
#include "BenchSupport.h"

#include "editionmodel/EditorEditionCache.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace corvelle;

namespace {

QList<MetadataFilePointer> makeLinkedFiles(const QString& folder, int count)
{
    const QStringList fixtures{QStringLiteral("movie.mp4"), QStringLiteral("audio.m4a"), QStringLiteral("movie.mov")};
    QList<MetadataFilePointer> files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString& fixture = fixtures[i % fixtures.size()];
        const QString name = QStringLiteral("file%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(fixture.section(QLatin1Char('.'), -1));
        const QString path = folder + QLatin1Char('/') + name;
        QFile::link(QStringLiteral(CORVELLE_FIXTURES_DIR "/") + fixture, path);
        halvex::TagStorage storage(halvex::TagStorageSource(QUrl::fromLocalFile(path)));
        storage.setValue(ostrak::TagItem::itemFileFileName().tagName(), halvex::TagValue(name));
        files.append(std::make_shared<MetadataFile>(std::make_shared<halvex::TagEditor>(storage)));
    }
    return files;
}

// The main thread's ticks: the longest gap between two of them since the last reset.
class Heartbeat {
public:
    Heartbeat()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            longest_ = std::max(longest_, clock_.nsecsElapsed() / 1e6);
            clock_.restart();
        });
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(10);
        clock_.start();
    }
    void reset()
    {
        longest_ = 0;
        clock_.restart();
    }
    double longest() const { return longest_; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    double longest_ = 0;
};

void settle(int milliseconds)
{
    QElapsedTimer rest;
    rest.start();
    while (rest.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 2000;
    const int coreCount = bench::coresGiven();
    ostrak::TagDatabase::shared(); // loaded once, outside the measure

    brisa::UserDefaults::standard().set(Settings::lastContentSection(), EditorContentSection::tags);
    QTemporaryDir folder;
    const QList<MetadataFilePointer> files = makeLinkedFiles(folder.path(), count);
    EditorWindowController window;
    window.window()->resize(1200, 800);
    window.window()->show();
    QApplication::processEvents();
    MetadataFileList* list = window.metadataFileList();
    list->postDidChangeFiles(list->insertWithoutNotifying(files, 0));
    brisa::IndexSet all;
    for (int row = 0; row < count; ++row)
        all.insert(row);
    list->setSelection(all);
    settle(1000);

    QList<std::shared_ptr<halvex::TagEditor>> editors;
    for (const MetadataFilePointer& file : files)
        editors.append(file->editor());
    const ostrak::TagName title(QStringLiteral("ItemList"), QStringLiteral("Title"));
    const QList<ostrak::TagItem> items{halvex::TagEditor::tagItem(title)};
    Heartbeat heartbeat;
    for (const QString& text : {QStringLiteral("Alps"), QStringLiteral("Lake at dawn")}) {
        settle(300);
        heartbeat.reset();
        QElapsedTimer clock;
        clock.start();
        EditorEditionCache(EditorEditionCache::ValueSet(editors, items)).applyValue(text);
        const auto staged = [&] {
            return std::all_of(editors.cbegin(), editors.cend(),
                               [&](const auto& editor) { return editor->currentValue(title) == text; });
        };
        while (!staged() && clock.elapsed() < 120000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const double stagedMs = clock.nsecsElapsed() / 1e6;
        // The window takes the edition in after the editors hold it.
        settle(1000);
        std::printf("BENCH window-stage-stall: \"%s\" into %d selected files, %d cores: staged in %.0f ms%s, "
                    "longest main-thread gap %.1f ms (goal: <= 100 ms)\n",
                    qPrintable(text), count, coreCount, stagedMs, staged() ? "" : " (NOT all staged)", heartbeat.longest());
    }
    halvex::TaskManager::shared().cancelAll();
    return 0;
}
