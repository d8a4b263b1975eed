/*
 * Waits in tests while events go on being delivered.
 */
#include "support/TaskWaits.h"

#include "engine/halvex/kit/TaskManager.h"
#include "support/WaitDeadlines.h"

#include <QElapsedTimer>

namespace corvelle::test {

void waitForTasks()
{
    // A failure returns from this function only; the calling test goes on.
    QTRY_VERIFY(!halvex::TaskManager::shared().isBusy());
    QTest::qWait(0);
}

bool waitUntil(const std::function<bool()>& condition, int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        // Checked after the condition, which is thus looked at even with 0 milliseconds.
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace corvelle::test
