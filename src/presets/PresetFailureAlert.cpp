/*
 * Shows a failure alert through LibraryAlert, with the reason as its sole text argument.
 */
#include "presets/PresetFailureAlert.h"

#include "widgets/LibraryAlert.h"

namespace corvelle {

void PresetFailureAlert::show(QWidget* window, const QString& stem, const QString& reason)
{
    LibraryAlert::show(window, stem, {reason});
}

} // namespace corvelle
