#pragma once

#include <functional>

namespace corvelle::test {

// Until the task manager is idle, for as long as a loaded machine may take (a failure fails the
// current test), and the events its tasks posted as they ended are delivered.
void waitForTasks();

// Until `condition` holds, looked at every 20 ms with the events delivered meanwhile, for
// `milliseconds` at the most; whether it held. For the waits outside a test function (a child
// that runs as the program) or that say themselves what failed.
bool waitUntil(const std::function<bool()>& condition, int milliseconds);

} // namespace corvelle::test
