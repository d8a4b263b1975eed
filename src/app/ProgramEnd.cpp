#include "app/ProgramEnd.h"

#include "app/ShareFilesRelease.h"
#include "platform/brisa/core/UserDefaults.h"

#include <cstdio>
#include <cstdlib>

namespace corvelle {

void ProgramEnd::leave(int code)
{
    brisa::UserDefaults::flushAll();
    std::fflush(nullptr);
    // A file on a slow share opened since the application object went: the system would close
    // it once every other thread has ended, a round trip to the share after the longest call.
    ShareFilesRelease::letGo();
    std::_Exit(code);
}

} // namespace corvelle
