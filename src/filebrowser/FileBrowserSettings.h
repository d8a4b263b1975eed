#pragma once

#include "widgets/settings/SettingsKeyTypes.h"

// Quick Look: one typed key each, read and written through brisa::UserDefaults::standard().
namespace corvelle::Settings {

const BoolKey& quickLookIsPinned();

// The Quick Look panel's size and place (empty: centred over the editor window when first shown).
const StringKey& quickLookWindowGeometry();

} // namespace corvelle::Settings
