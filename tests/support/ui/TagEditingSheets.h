#pragma once

#include "editionmodel/EditorEditionCache.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagItem.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace corvelle {
class TagEditingWindowController;
}

namespace corvelle::test {

// Until the task manager is idle, for as long as a loaded machine may take an edition to end.
void waitForEditionTasks();
// The same, and then the finished tasks forgotten: before each test of an edition.
void forgetEditionTasks();

// The tags of the database by their full names.
QList<ostrak::TagItem> itemsOf(const QStringList& tags);

// An edition of `tags` over the files of `editors`.
EditorEditionCache cacheOf(const QList<std::shared_ptr<halvex::TagEditor>>& editors, const QStringList& tags);

// A sheet on the edition, shown as the window's sheet shows.
std::unique_ptr<TagEditingWindowController> sheetOn(const EditorEditionCache& cache);

} // namespace corvelle::test
