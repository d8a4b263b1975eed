#pragma once

#include "tagpickers/ReducedTagSetUserChoice.h"
#include "widgets/settings/SettingsKeyTypes.h"

// The tag pickers: one typed key, read and written through brisa::UserDefaults::standard().
namespace corvelle::Settings {

const EnumKey<ReducedTagSetUserChoice>& reducedTagSetUserChoice();

} // namespace corvelle::Settings
