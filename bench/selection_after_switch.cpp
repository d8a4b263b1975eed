// Switching sections, list and grid forms and file-list columns in the editor window with 20,000
// files open, half of them selected (the first half, then every other file, the most ranges a
// selection can have): each switch is timed from the command until the view on screen shows
// exactly the selected rows highlighted, the events of the switch handled and the view painted. The files are links to the fixtures in a
// temporary folder, held as the engine holds them once read. Runs on the cores it is given
// (`taskset -c 0,1` for two).
// Goal: every switch under 50 ms, and the highlighted rows equal to the selection after each.
// Usage: bench_selection_after_switch [files]
#include "BenchSupport.h"

#include "editor/EditorWindowController.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/MetadataFileList.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewController.h"
#include "sectionkit/FileViewModeUserChoice.h"
#include "widgets/views/ImageCollectionView.h"
#include "sectionkit/EditorViewCommand.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

using namespace corvelle;

namespace {

QList<MetadataFilePointer> makeLinkedFiles(const QString& folder, int count)
{
    const QStringList fixtures{"movie.mp4", "audio.m4a", "movie.mov", "sidecar.xmp"};
    QList<MetadataFilePointer> files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString& fixture = fixtures[i % fixtures.size()];
        const QString name = QStringLiteral("file%1.%2").arg(i, 5, 10, QLatin1Char('0')).arg(fixture.section('.', -1));
        const QString path = folder + QLatin1Char('/') + name;
        QFile::link(QStringLiteral(CORVELLE_FIXTURES_DIR "/") + fixture, path);
        halvex::TagStorage storage(halvex::TagStorageSource(QUrl::fromLocalFile(path)));
        storage.setValue(ostrak::TagItem::itemFileFileName().tagName(), halvex::TagValue(name));
        files.append(std::make_shared<MetadataFile>(std::make_shared<halvex::TagEditor>(storage)));
    }
    return files;
}

// The view of the file bar on screen.
QAbstractItemView* shownFileView(const EditorWindowController& window)
{
    EditorViewController* section = window.editorViewController();
    if (!section)
        return nullptr;
    const QList<EditorFileBarController*> bars = section->findChildren<EditorFileBarController*>();
    for (auto it = bars.rbegin(); it != bars.rend(); ++it) {
        if (!(*it)->isVisible())
            continue;
        if (auto* table = qobject_cast<EditorFileListBarController*>(*it))
            return table->fileTableView();
        if (auto* grid = qobject_cast<EditorFileGridBarController*>(*it))
            return grid->fileCollectionView();
    }
    return nullptr;
}

// The view highlights exactly the selected rows, each across all its columns.
bool highlightsSelection(const EditorWindowController& window)
{
    QAbstractItemView* view = shownFileView(window);
    if (!view || !view->selectionModel())
        return false;
    const brisa::IndexSet& selection = window.metadataFileList()->selection();
    const int lastColumn = view->model()->columnCount() - 1;
    qsizetype highlighted = 0;
    for (const QItemSelectionRange& range : view->selectionModel()->selection()) {
        if (range.left() != 0 || range.right() != lastColumn)
            return false;
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (!selection.contains(row))
                return false;
        }
        highlighted += range.height();
    }
    return highlighted == selection.count();
}

struct Switch {
    const char* name;
    corvelle::CommandHandle command;
};

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::max(100, QString::fromLocal8Bit(argv[1]).toInt()) : 20000;
    const int coreCount = bench::coresGiven();

    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    defaults.set(Settings::lastContentSection(), EditorContentSection::preview);
    defaults.set(Settings::tagsSectionFileViewMode(), FileViewModeUserChoice::list);
    defaults.set(Settings::mapSectionFileViewMode(), FileViewModeUserChoice::list);
    defaults.set(Settings::tagsSectionShowTagsInFileList(), false);
    defaults.set(Settings::mapSectionShowGPSInFileList(), true);
    // No map tiles from the internet: the map draws its background alone.
    defaults.set(Settings::mapStandardTileURLTemplate(), QStringLiteral("http://127.0.0.1:9/{z}/{x}/{y}.png"));
    defaults.set(Settings::mapImageryTileURLTemplate(), QString());

    QTemporaryDir folder;
    const QList<MetadataFilePointer> files = makeLinkedFiles(folder.path(), count);
    EditorWindowController window;
    window.window()->resize(1200, 800);
    window.window()->show();
    QApplication::processEvents();
    MetadataFileList* list = window.metadataFileList();
    list->postDidChangeFiles(list->insertWithoutNotifying(files, 0));

    const QList<Switch> switches{
        {"preview to tags", EditorViewCommand::switchToTagsSection},
        {"tags list to grid", EditorViewCommand::toggleFileViewMode},
        {"tags grid to list", EditorViewCommand::toggleFileViewMode},
        {"tags columns on", EditorViewCommand::toggleAllColumnsInFileList},
        {"tags columns off", EditorViewCommand::toggleAllColumnsInFileList},
        {"tags to map", EditorViewCommand::switchToMapSection},
        {"map GPS column off", EditorViewCommand::toggleAllColumnsInFileList},
        {"map GPS column on", EditorViewCommand::toggleAllColumnsInFileList},
        {"map list to grid", EditorViewCommand::toggleFileViewMode},
        {"map grid to list", EditorViewCommand::toggleFileViewMode},
        {"map to preview", EditorViewCommand::switchToPreviewSection},
    };
    // Half the files, as one run (a Shift-click) and as every other file (the most ranges a
    // selection of that size can have).
    struct Pattern {
        const char* name;
        brisa::IndexSet selection;
    };
    QList<Pattern> patterns{{"the first half selected", {}}, {"every other file selected", {}}};
    for (int row = 0; row < count; ++row) {
        if (row < count / 2)
            patterns[0].selection.insert(row);
        if (row % 2 == 0)
            patterns[1].selection.insert(row);
    }
    for (const Pattern& pattern : patterns) {
        list->setSelection(pattern.selection);
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 500)
            QApplication::processEvents();
        std::printf("%s:\n", pattern.name);
        double longest = 0;
        bool allHighlighted = true;
        for (const Switch& step : switches) {
            QAction* action = window.commandAction(step.command);
            QElapsedTimer timer;
            timer.start();
            action->trigger();
            const double commandMs = timer.nsecsElapsed() / 1e6;
            // The switch is done when the rows shown are highlighted and its events handled.
            bool highlighted = false;
            while (!highlighted && timer.elapsed() < 2000) {
                QApplication::processEvents();
                highlighted = highlightsSelection(window);
            }
            // The switch's remaining posted work (the first selected row brought into sight).
            QApplication::processEvents();
            highlighted = highlightsSelection(window);
            const double ms = timer.nsecsElapsed() / 1e6;
            longest = std::max(longest, ms);
            allHighlighted = allHighlighted && highlighted;
            std::printf("  %-20s %7.1f ms (%.1f ms in the command), highlighted rows %s the selection\n", step.name, ms,
                        commandMs, highlighted ? "equal" : "DO NOT equal");
            // Pictures still on their way do not count against the next switch.
            QElapsedTimer rest;
            rest.start();
            while (rest.elapsed() < 300)
                QApplication::processEvents();
        }
        std::printf("BENCH selection-after-switch: %d files, %s, %d cores, longest switch %.1f ms, highlighted rows %s "
                    "the selection after every switch (goal: < 50 ms, equal) %s\n",
                    count, pattern.name, coreCount, longest, allHighlighted ? "equal" : "DO NOT equal",
                    longest < 50 && allHighlighted ? "met" : "NOT met");
    }
    return 0;
}
