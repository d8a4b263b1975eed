#pragma once

#include "widgets/settings/SettingsKeyTypes.h"

// The keyword manager's size and place, and the folder its keyword files were last chosen in: one typed key each, read and written through brisa::UserDefaults::standard().
namespace corvelle::Settings {

const StringKey& keywordManagerWindowGeometry();
const StringKey& keywordFilesLastFolder();

} // namespace corvelle::Settings
