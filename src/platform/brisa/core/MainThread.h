#pragma once

#include <QtGlobal>

namespace brisa {

// Whether the caller runs on the application's main thread (the thread of the application
// object); true while there is no application object, when there is no other thread to tell.
bool isMainThread();

} // namespace brisa

// A class documented as main-thread-only checks it with this at its entry points, in debug
// builds only (Q_ASSERT_X is empty in release builds).
#define BRISA_ASSERT_MAIN_THREAD(where) \
    Q_ASSERT_X(brisa::isMainThread(), where, "called off the main thread")
