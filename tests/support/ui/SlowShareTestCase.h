#pragma once

// What every test of an open or a save on a slow share drives: the window, its task list, the
// open and the save tasks.
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tasks/ImportTagEditorsTask.h"
#include "support/FuseMount.h"
#include "support/ui/SlowShare.h"
#include "support/ui/TaskListDriver.h"

#include <QObject>

namespace corvelle::test {

// A test program of the editor window over a slow share: the share set up once for the
// program, a new window before each test, and everything ended after it.
class SlowShareTestCase : public QObject {
    Q_OBJECT

protected:
    using Share = SlowShare;
    using Asked = FuseMount::Asked;

    Share share_;

private Q_SLOTS:
    void initTestCase() { share_.setUpProgram(); }
    void init() { share_.setUp(); }
    void cleanup() { share_.tearDown(); }
};

} // namespace corvelle::test
