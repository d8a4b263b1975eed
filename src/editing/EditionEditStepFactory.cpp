/*
 * Maps a step of the edition to a newly made page, which the caller then owns. The action is
 * looked at just for the actionEdition step, where its kind chooses between the date distribution,
 * date parsing and preset settings pages. EditionStepHost::showStep passes in the action held by
 * its cache and, on null, keeps the page it already shows.
 */
#include "editing/EditionEditStepFactory.h"

#include "editing/EditorEditStepActionSettingsViewController.h"
#include "editing/EditorEditStepDateDistributionViewController.h"
#include "editing/EditorEditStepDateParsingViewController.h"
#include "editing/EditorEditStepEditRawViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/EditorEditStepSelectTagsViewController.h"

namespace corvelle {

std::unique_ptr<EditionEditStepViewController> EditionEditStepFactory::make(EditorEditionCacheStep step,
                                                                            const FlatActionEdition& action)
{
    switch (step) {
    case EditorEditionCacheStep::tagSelection:
        return std::make_unique<EditorEditStepSelectTagsViewController>();
    case EditorEditionCacheStep::tagEdition:
        return std::make_unique<EditorEditStepEditValueViewController>();
    case EditorEditionCacheStep::rawEdition:
        return std::make_unique<EditorEditStepEditRawViewController>();
    case EditorEditionCacheStep::actionSelection:
        return std::make_unique<EditorEditStepSelectActionViewController>();
    case EditorEditionCacheStep::actionEdition:
        // Neither switch has a default label, so a compiler can warn about an enumerator without a
        // case. A kind that matches nothing here leaves both switches and ends at the null return.
        switch (action.kind()) {
        case FlatActionEdition::Kind::dateDistribution:
            return std::make_unique<EditorEditStepDateDistributionViewController>();
        case FlatActionEdition::Kind::dateParsing:
            return std::make_unique<EditorEditStepDateParsingViewController>();
        case FlatActionEdition::Kind::presetEdition:
            return std::make_unique<EditorEditStepActionSettingsViewController>();
        }
    }
    return nullptr;
}

} // namespace corvelle
