#pragma once

#include "sectionkit/EditorCommandFamily.h"

#include <memory>

namespace halvex {
class PresetItem;
} // namespace halvex

namespace corvelle {

class EditorWindowController;

// The preset commands of the editor window: applying a preset (the one a preset menu item stands
// for) to the selected files, and saving the values of the selected tags as a new preset.
class EditorPresetActions : public EditorCommandFamily {
public:
    explicit EditorPresetActions(EditorWindowController& controller);

    // A preset was chosen and a section other than raw shows a selection.
    bool canApplyPreset(const std::shared_ptr<halvex::PresetItem>& preset) const;
    // One edition task over the selected files' editors, when the rule allows it.
    void applyPreset(const std::shared_ptr<halvex::PresetItem>& preset);
    // The tags section shows tags of some files, and some of them are selected.
    bool canSavePreset() const;
    // Asks a name and a description in the save-preset sheet, then adds a preset holding one
    // custom-value entry per selected tag whose files agree on one value; under a name the
    // library holds, the user is asked first, and that preset takes the entries.
    void savePreset();

private:
    // The library's first preset of this name, spaces around it and case aside; none for a blank.
    static std::shared_ptr<halvex::PresetItem> presetNamed(const QString& name);

    EditorWindowController& controller_;
};

} // namespace corvelle
