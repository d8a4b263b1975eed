#pragma once

namespace corvelle::test {

// Until the task manager is idle, for as long as a loaded machine may take (a failure fails the
// current test), and the events its tasks posted as they ended are delivered.
void waitForTasks();

} // namespace corvelle::test
