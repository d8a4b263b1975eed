/*
 * Turns editors and full tag names into a shown editing sheet, and keeps editions of different
 * tests apart by waiting on the shared task manager. Names become tag items, items and editors a
 * value set, and the value set the cache given to the sheet before it is shown.
 */
#include "support/ui/TagEditingSheets.h"

#include "editing/EditingTestSupport.h"
#include "editing/TagEditingWindowController.h"
#include "engine/halvex/kit/TaskManager.h"

#include <QtTest>

namespace corvelle::test {

void waitForEditionTasks()
{
    constexpr int taskTimeout = 60000;
    // A timeout fails the test but returns from this function only, so forgetEditionTasks() still
    // goes on to clear.
    QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
}

void forgetEditionTasks()
{
    waitForEditionTasks();
    halvex::TaskManager::shared().clearFinishedTasks();
}

QList<ostrak::TagItem> itemsOf(const QStringList& tags)
{
    QList<ostrak::TagItem> items;
    for (const QString& tag : tags)
        items.append(tagItem(tag.toUtf8().constData()));
    return items;
}

EditorEditionCache cacheOf(const QList<std::shared_ptr<halvex::TagEditor>>& editors, const QStringList& tags)
{
    return EditorEditionCache(EditorEditionCache::ValueSet(editors, itemsOf(tags)));
}

std::unique_ptr<TagEditingWindowController> sheetOn(const EditorEditionCache& cache)
{
    auto sheet = std::make_unique<TagEditingWindowController>();
    sheet->setCache(cache);
    sheet->resize(700, 480);
    sheet->show();
    sheet->activateWindow();
    if (!QTest::qWaitForWindowActive(sheet.get()))
        qWarning("the sheet did not become active");
    return sheet;
}

} // namespace corvelle::test
