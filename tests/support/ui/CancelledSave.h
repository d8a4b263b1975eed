#pragma once

#include <QList>

#include <memory>

namespace halvex {
class TagEditor;
} // namespace halvex

namespace corvelle::test {

// Saves the editors on the shared task manager and cancels the save while it still waits for its
// turn behind a task of the test's own: it ends cancelled, having written nothing, as a save the
// user cancelled does. Whether it ended so within the deadline.
bool cancelSaveBeforeItStarts(const QList<std::shared_ptr<halvex::TagEditor>>& editors, int deadline);

} // namespace corvelle::test
