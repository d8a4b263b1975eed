#pragma once

#include "widgets/settings/SettingsKeyTypes.h"

class QFileDialog;

namespace corvelle {

// The folder a file dialog opens in: the one last used for the same kind of file, kept under
// that kind's settings key. Open media, sidecars, CSV tables, presets, keywords... each have
// their own, so that choosing a preset file does not move where movies are opened from.
class FileDialogFolder {
public:
    // Opens `dialog` in the kind's folder when it still exists, and keeps the folder of what
    // the user accepts in it: a chosen folder itself when the dialog chooses folders, else the
    // folder holding the chosen file. `key` lives for the whole run, as every settings key does.
    static void follow(QFileDialog* dialog, const Settings::StringKey& key);
};

} // namespace corvelle
