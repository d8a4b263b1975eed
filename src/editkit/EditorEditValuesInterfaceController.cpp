/*
 * Holds the two step changes that both hosts share. Each first asks the cache whether the step
 * applies, then ends typing, then has the host install the page.
 */
#include "editkit/EditorEditValuesInterfaceController.h"

#include "editkit/EditionEditStepViewController.h"
#include "platform/brisa/ui/WindowControl.h"

namespace corvelle {

bool EditorEditValuesInterfaceController::showWritableStep(EditorEditionCacheStep step, QWidget* editingArea)
{
    if (!cache().isWritable())
        return false;
    brisa::WindowControl::forceEndEditing(editingArea);
    showStep(step, true);
    return true;
}

bool EditorEditValuesInterfaceController::showDateShift(QWidget* editingArea)
{
    if (!cache().hasDateTimeTags())
        return false;
    brisa::WindowControl::forceEndEditing(editingArea);
    // The settings page of a custom value holds the date action.
    cache().setFlatEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::editCurrentValue));
    // The page must be installed before currentViewController() is asked, or the shift would be
    // prepared on the page being left.
    showStep(EditorEditionCacheStep::actionEdition, true);
    if (EditionEditStepViewController* page = currentViewController())
        page->prepareShiftDateEdition();
    return true;
}

} // namespace corvelle
