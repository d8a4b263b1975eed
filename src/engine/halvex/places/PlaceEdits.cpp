/*
 * Collects the edits for a place and hands them to a file's editor in one go. They are kept in
 * call order and not merged, so of two edits to one tag the later is applied last.
 */
#include "engine/halvex/places/PlaceEdits.h"

#include "engine/halvex/tags/EditionManager.h"
#include "engine/halvex/tags/StagedValues.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagValueMarker.h"

namespace halvex {

void PlaceEdits::stage(const ostrak::TagName& tagName, const std::optional<QString>& value)
{
    set(tagName, StagedValues::valueToStage(held_.stored(tagName), held_.isFolder(), value));
}

void PlaceEdits::set(const ostrak::TagName& tagName, const std::optional<QString>& value)
{
    edits_.append({tagName, value});
}

void PlaceEdits::restore(const ostrak::TagName& tagName)
{
    set(tagName, TagValueRestore);
}

bool PlaceEdits::stageInto(TagEditor& editor) const
{
    const EditionManager::Scope oneEdition;
    bool changed = false;
    // setValue() stands before the || so that it runs for every edit, even after one has reported
    // a change.
    for (const auto& [tagName, value] : edits_)
        changed = editor.setValue(value, tagName) || changed;
    return changed;
}

} // namespace halvex
