#include "app/ProgramEnd.h"

#include "platform/brisa/core/UserDefaults.h"

#include <cstdio>
#include <cstdlib>

namespace corvelle {

void ProgramEnd::leave(int code)
{
    brisa::UserDefaults::flushAll();
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace corvelle
