#pragma once

#include "presets/PresetEditStepViewController.h"

namespace corvelle {

// A settings page of one operation: the last page of the preset entry sheet, after the operation's
// choice, and the page of the edit flow's action-settings step, which may finish whenever the
// sheet could continue.
class PresetEditStepSettingsViewController : public PresetEditStepViewController {
    Q_OBJECT

public:
    using PresetEditStepViewController::PresetEditStepViewController;

    std::optional<Step> step() const override { return Step::actionEdition; }
    std::optional<Step> previousStep() const override { return Step::actionSelection; }
    std::optional<Step> nextStep() const override { return std::nullopt; }
    bool canContinue() const override { return true; }
    bool canContinueInEditorHost() const override { return canContinue(); }

protected:
    // Writes the page's settings into their place in the sheet's cache, then with `commit` writes
    // the entry into the preset; nothing without a sheet.
    template<class Settings>
    void storeSettings(std::optional<Settings> PresetEditionCache::*place, const Settings& settings, bool commit)
    {
        PresetEditionCache* cache = sheetCache();
        if (!cache)
            return;
        cache->*place = settings;
        if (commit)
            cache->commit();
    }
};

} // namespace corvelle
