#pragma once

#include "widgets/Command.h"

namespace corvelle {

// One row of a command family's table of the editor window: the command table's row. A row
// whose text key is empty is a command sent only by items that stand for something of their own
// (the item of one preset): it has no action of its own.
using EditorCommand = Command;

} // namespace corvelle
