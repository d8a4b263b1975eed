#pragma once

#include "editionmodel/EditionKind.h"
#include "editionmodel/FlatActionEdition.h"
#include "editionmodel/PresetEditionRowValue.h"
#include "engine/halvex/tags/TagValueTableRowValue.h"
#include "widgets/content/ContentValue.h"

namespace corvelle {

// What a kind of value editor answers without an editor on screen: the table that the tag rows,
// the edition cache, the edit steps and the preset pages ask on the kind chosen for a tag. The
// editors themselves are made by EditionViewControllerFactory.
struct EditionKindTraits {
    EditionKind kind;

    // The preset operations the kind offers, in their order.
    QList<FlatPresetEdition> supportedPresetEditions() const;
    // Whether a custom value may be put before or after the current one.
    bool supportsInsertion() const;
    // The supported preset editions as actions, then the date actions the kind adds.
    QList<FlatActionEdition> supportedActionEditions() const;

    static const EditionKindTraits& of(EditionKind kind);

    // The editor chooser: the kind of editor that sets a value of this tag.
    static EditionKind editionViewControllerKind(const ostrak::TagItem& tagItem);
    // The kind of editor that changes a value of this tag by a preset action: the date action
    // editor for dates and times, else the chooser's.
    static EditionKind actionEditionViewControllerKind(const ostrak::TagItem& tagItem);
};

} // namespace corvelle
