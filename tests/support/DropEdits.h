#pragma once

#include "engine/halvex/tags/TagEditor.h"

// Drops every edit staged in `editor`, each edited tag restored in turn as the windows restore them.
inline void dropEdits(halvex::TagEditor& editor)
{
    for (const ostrak::TagName& name : editor.editedTags())
        editor.restoreValue(name);
}
