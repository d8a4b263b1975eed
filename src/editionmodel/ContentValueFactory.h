#pragma once

#include "editionmodel/EditionKind.h"
#include "editionmodel/PresetEditionRowValue.h"
#include "engine/halvex/tags/TagValueTableRowValue.h"
#include "widgets/content/ContentValue.h"

namespace corvelle {

// The display values of value-table rows, as the value editor of each kind would show them: a
// tag row of the editor window (title, tag name, note, the value or a placeholder, marked edited
// and not writable as the row is) and a preset entry (its operation in words). Plain functions
// of the row: no value editor is made to show a row.
class ContentValueFactory {
public:
    static ContentValue tagRow(EditionKind kind, const halvex::TagValueTableRowValue& row);
    static ContentValue presetEntry(EditionKind kind, const PresetEditionRowValue& row);
};

} // namespace corvelle
