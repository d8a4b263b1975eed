#pragma once

#include "engine/halvex/libraries/LibraryListEdition.h"

#include <QObject>

namespace halvex {

class PresetGroup;
class PresetItem;

// The changes inside every preset group and preset, emitted by the group or preset inside the
// changing call (on the main thread), only when something changed. The changes of the group list
// itself come from the PresetManager.
class PresetLibrarySignals : public QObject {
    Q_OBJECT

public:
    static PresetLibrarySignals& shared();

Q_SIGNALS:
    // The group's name or description changed.
    void groupInfoChanged(const halvex::PresetGroup* group);
    // Presets were inserted into or removed from the group.
    void presetsChanged(const halvex::PresetGroup* group, const halvex::LibraryListEdition& edition);
    // The preset's name or description changed.
    void presetInfoChanged(const halvex::PresetItem* preset);
    // The preset's entries changed.
    void entriesChanged(const halvex::PresetItem* preset);
};

} // namespace halvex
