#pragma once

#include <QString>

namespace brisa {
class UserDefaults;
}

namespace corvelle {

// Hands the settings to the two engines at launch: the supported media types, the backup
// folder, the QuickTime tag levels, the engine options, the XMP toolkit and the tag readers'
// idle time.
class EngineConfigurator {
public:
    static void configure(const brisa::UserDefaults& defaults);
    // The time an idle tag reader of the shared pool waits before it ends, from the settings
    // (one second at least); called again whenever the setting changes.
    static void configureTagReaders(const brisa::UserDefaults& defaults);
    // The save options a staged value is tried with (halvex::ValueJudge): the IPTC character
    // set and digest, the offset repair, the XMP toolkit; called again whenever one changes.
    static void configureValueJudge(const brisa::UserDefaults& defaults);
    // Whether a changed setting is one of those.
    static bool judgesWith(const QString& settingName);

    // "Backup" in the application's data folder; the temporary folder when there is no data
    // folder. Not created here.
    static QString backupFolderPath();
};

} // namespace corvelle
