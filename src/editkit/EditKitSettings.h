#pragma once

#include "widgets/settings/SettingsKeyTypes.h"

// The value editors: the folder a cover image was last chosen in: one typed key each, read and written through brisa::UserDefaults::standard().
namespace corvelle::Settings {

const StringKey& coverImagesLastFolder();

} // namespace corvelle::Settings
