#pragma once

#include "widgets/MenuValidation.h"

#include <QString>

#include <optional>

class QWidget;

namespace corvelle {

// The standard editing commands of the Edit menu as the focused text field answers them; every
// other widget is not their own, so the commands go on to the window.
class TextResponder {
public:
    enum class Command { undo, redo, cut, copy, paste, del, selectAll };

    static MenuValidation validate(QWidget* focus, Command command);
    // True when the focused text field took the command.
    static bool perform(QWidget* focus, Command command);
};

} // namespace corvelle
