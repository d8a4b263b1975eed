#pragma once

#include "widgets/settings/SettingsKeyTypes.h"

// Advanced preferences: one typed key each, read and written through brisa::UserDefaults::standard().
namespace corvelle::Settings {

const BoolKey& enableDebuggingMode();

// The folder the debugging log was last saved in (empty: none yet).
const StringKey& debuggingLogLastFolder();

// Seconds a tag reader (an ExifTool process of the pool) waits for work before it ends.
const IntKey& tagReaderIdleSeconds();

} // namespace corvelle::Settings
