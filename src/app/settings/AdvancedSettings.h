#pragma once

#include "widgets/settings/SettingsKeyTypes.h"

// Advanced preferences: one typed key each, read and written through brisa::UserDefaults::standard().
namespace corvelle::Settings {

const BoolKey& enableDebuggingMode();

// The folder the debugging log was last saved in (empty: none yet).
const StringKey& debuggingLogLastFolder();

} // namespace corvelle::Settings
