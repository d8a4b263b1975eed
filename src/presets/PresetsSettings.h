#pragma once

#include "widgets/settings/SettingsKeyTypes.h"

// The preset manager's size and place, and the folder its preset files were last chosen in: one typed key each, read and written through brisa::UserDefaults::standard().
namespace corvelle::Settings {

const StringKey& presetManagerWindowGeometry();
const StringKey& presetFilesLastFolder();

} // namespace corvelle::Settings
