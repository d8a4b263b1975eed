#include "support/TaskWaits.h"

#include "engine/halvex/kit/TaskManager.h"
#include "support/WaitDeadlines.h"

namespace corvelle::test {

void waitForTasks()
{
    QTRY_VERIFY(!halvex::TaskManager::shared().isBusy());
    QTest::qWait(0);
}

} // namespace corvelle::test
