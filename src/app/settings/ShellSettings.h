#pragma once

#include "widgets/settings/SettingsKeyTypes.h"

// The application's own windows: the user guide's size and place: one typed key each, read and written through brisa::UserDefaults::standard().
namespace corvelle::Settings {

const StringKey& userGuideWindowGeometry();

} // namespace corvelle::Settings
