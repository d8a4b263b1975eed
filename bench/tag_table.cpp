// The tags section's table over 2,000 selected files and a displayed list of 500 tags (under 20
// headings), the files made in memory as the engine holds them once read. Measures the time from
// a selection change to the table reloaded, its rows measured and its first screen painted; then
// from the end of an edition that changed one value in every file to its row refreshed and painted.
// Goals: under 100 ms, and under 10 ms.
// Usage: bench_tag_table
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagItem.h"
#include "filemodel/MetadataFileList.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QTableView>

#include <cstdio>
#include <memory>

using namespace corvelle;

namespace {

constexpr int fileCount = 2000;
constexpr int tagCount = 500;

QList<ostrak::TagItem> displayedItems()
{
    QList<ostrak::TagItem> items;
    for (const ostrak::TagItem& item : ostrak::TagItem::allCases()) {
        if (item.isWritable())
            items << item;
        if (items.size() == tagCount)
            break;
    }
    return items;
}

QList<MetadataFilePointer> makeFiles(const QList<ostrak::TagItem>& items)
{
    QList<MetadataFilePointer> files;
    for (int i = 0; i < fileCount; ++i) {
        const QString name = QStringLiteral("CLIP_%1.MOV").arg(i, 6, 10, QLatin1Char('0'));
        halvex::TagStorage storage(halvex::TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/media/clips/") + name)));
        storage.setValue(ostrak::TagItem::itemFileFileName().tagName(), halvex::TagValue(name));
        // Every fifth tag holds a value, the same in every file for some, different for others.
        for (int t = 0; t < items.size(); t += 5) {
            const QString value = t % 10 == 0 ? QStringLiteral("Harbour at dawn") : QStringLiteral("Take %1").arg(i);
            storage.setValue(items.at(t).tagName(), halvex::TagValue(value));
        }
        files.append(std::make_shared<MetadataFile>(std::make_shared<halvex::TagEditor>(storage)));
    }
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QList<ostrak::TagItem> items = displayedItems();
    QList<halvex::TagSet::FlatEntry> entries;
    for (int i = 0; i < items.size(); ++i) {
        if (i % 25 == 0)
            entries << halvex::TagSection(QStringLiteral("Section %1").arg(i / 25 + 1));
        entries << items.at(i).tagName();
    }
    halvex::TagSetManager::shared().replace(halvex::TagSetManager::Domain::chosen,
                                            [&entries](const halvex::TagSet&) { return halvex::TagSet(entries); });

    EditorWindowController controller;
    controller.window()->resize(1400, 900);
    controller.window()->show();
    MetadataFileList* list = controller.metadataFileList();
    list->postDidChangeFiles(list->insertWithoutNotifying(makeFiles(items), 0));
    list->setSelection(brisa::IndexSet{0});
    controller.setContentSection(EditorContentSection::tags);
    QApplication::processEvents();
    auto* section = qobject_cast<EditorTagsViewController*>(controller.editorViewController());
    if (!section || !section->tagBarController()) {
        std::printf("BENCH tag-table: the tags section did not open NOT met\n");
        return 1;
    }
    QTableView* table = section->tagBarController()->valueTableView();

    brisa::IndexSet all;
    for (int i = 0; i < fileCount; ++i)
        all.insert(i);
    QElapsedTimer timer;
    timer.start();
    list->setSelection(all);
    table->viewport()->repaint();
    const double selectMs = timer.nsecsElapsed() / 1e6;
    const int rows = section->tagBarController()->model()->rowCount();

    // One value edited in every file, as one edition (as an edition task makes it). Timed from
    // the edition's end, when its changes are announced, to the table's row repainted: the
    // edition's flush reads that row alone again and the view repaints it in the next pass of
    // the event loop.
    double editMs = 1e9;
    for (int round = 0; round < 10; ++round) {
        auto edition = std::make_optional<halvex::EditionManager::Scope>();
        for (const MetadataFilePointer& file : list->files())
            file->editor()->setValue(QStringLiteral("Edited %1").arg(round), items.first().tagName());
        timer.restart();
        edition.reset();
        QApplication::processEvents();
        editMs = std::min(editMs, timer.nsecsElapsed() / 1e6);
    }
    // The table must show the last value, else the figure times nothing.
    bool shown = false;
    const auto content = controller.tagValueTable()->content();
    for (const auto& entry : content.entries()) {
        if (entry.isRow() && entry.rowValue().tagItem().tagName() == items.first().tagName())
            shown = entry.rowValue().valueText() == QStringLiteral("Edited 9");
    }
    if (!shown) {
        std::printf("BENCH tag-table-edit: the edited value did not reach the table NOT met\n");
        return 1;
    }

    std::printf("BENCH tag-table: %d files, %d rows: selection to first screen %.1f ms (goal: < 100 ms) %s\n", fileCount,
                rows, selectMs, selectMs < 100 ? "met" : "NOT met");
    std::printf("BENCH tag-table-edit: one edited value to its row refreshed %.1f ms (goal: < 10 ms) %s\n", editMs,
                editMs < 10 ? "met" : "NOT met");
    section->stopObserving();
    return 0;
}
