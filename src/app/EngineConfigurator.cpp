/*
 * Carries the stored settings into the engines' shared objects: the ostrak save settings, the
 * halvex kit, the ExifTool pool and the value judge. `configure` does all of it, starting the tag
 * database loader first. It ends with `configureTagReaders` and `configureValueJudge`, which read
 * their settings afresh at each call, and a default geocoder. The kit has to be set before the
 * judge, which reads the engine options back from it. `judgesWith` tells by name whether a setting
 * is one the judge is given.
 */
#include "app/EngineConfigurator.h"

#include "app/settings/AdvancedSettings.h"
#include "app/settings/SupportedFileKinds.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/places/GazetteerGeocoder.h"
#include "engine/halvex/tags/ValueJudge.h"
#include "engine/ostrak/ETSettings.h"
#include "engine/ostrak/ExifToolPool.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "engine/ostrak/WriteJournal.h"
#include "filemodel/settings/EditionSettings.h"
#include "platform/brisa/core/UserDefaults.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>

namespace corvelle {

QString EngineConfigurator::backupFolderPath()
{
    // With no writable data location there is no place for a "Backup" folder, so the temporary
    // folder itself is used.
    if (QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).isEmpty())
        return QDir::tempPath();
    return halvex::LibraryFile::dataPath(QStringLiteral("Backup"));
}

void EngineConfigurator::configure(const brisa::UserDefaults& defaults)
{
    // ExifTool lists its tags while the window is made and shown.
    ostrak::TagDatabaseLoader::shared().start();

    QSet<halvex::MediaType> types = halvex::MediaType::types(supportedFileKinds());
    // Folders are taken out of the types derived from the supported file kinds, so the kit is not
    // told that they are a supported medium.
    types.remove(halvex::MediaType::typeFolder());

    // A folder that cannot be made is reported when a save needs it, not here.
    const QString backupFolder = backupFolderPath();
    QDir().mkpath(backupFolder);

    ostrak::ETSettings& etSettings = ostrak::ETSettings::shared();
    etSettings.setBackupFolder(backupFolder);
    etSettings.setQuickTimeKeysLevel(defaults.value(Settings::userQuickTimeKeysLevel()));
    etSettings.setQuickTimeItemListLevel(defaults.value(Settings::userQuickTimeItemListLevel()));
    etSettings.setQuickTimeUserDataLevel(defaults.value(Settings::userQuickTimeUserDataLevel()));
    etSettings.setFileSystemTimeout(std::chrono::seconds(defaults.value(Settings::editionFileSystemTimeout())));
    // The folders where saves are under way, for the next start to clear should this run end first.
    if (!QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).isEmpty())
        ostrak::WriteJournal::shared().setPath(halvex::LibraryFile::dataPath(QStringLiteral("SavesUnderWay")));

    halvex::KitSettings& kitSettings = halvex::KitSettings::shared();
    const QString suitePath = brisa::UserDefaults::suite().filePath();
    // The path comes from the shared suite store, not from `defaults`; when the suite has no file
    // path, that of the standard store is passed instead.
    kitSettings.setUserDefaultsSuitePath(suitePath.isEmpty() ? brisa::UserDefaults::standard().filePath() : suitePath);
    kitSettings.setEngineOptions(halvex::EngineOption::all);
    kitSettings.setSupportedMediaTypes(types);
    kitSettings.setXmpToolkit(defaults.value(Settings::editionUserChoiceXMPToolkit()));

    configureTagReaders(defaults);
    // Must stay below `setEngineOptions`: the judge copies the kit's engine options as they are at
    // this moment.
    configureValueJudge(defaults);

    // Addresses from positions and back, offline; the towns are read at the first question.
    if (!halvex::Geocoder::shared())
        halvex::Geocoder::setShared(std::make_shared<halvex::GazetteerGeocoder>());
}

void EngineConfigurator::configureTagReaders(const brisa::UserDefaults& defaults)
{
    // A stored 0 or negative number becomes 1, so the idle time is at least one second; 30 stays
    // 30.
    const int seconds = std::max(1, defaults.value(Settings::tagReaderIdleSeconds()));
    ostrak::ExifToolPool::shared().setIdleRetireTime(std::chrono::seconds(seconds));
}

void EngineConfigurator::configureValueJudge(const brisa::UserDefaults& defaults)
{
    // As EditorSession::saveSettings and the save give them to SaveArguments.
    halvex::SaveArguments::Options options;
    // The user's choices are enumerations, while some options are plain flags: one particular
    // choice turns the flag on, and any other leaves it off.
    options.fixInvalidOffsets =
        defaults.value(Settings::editionUserChoiceCorrections()) == CorrectionsEditionUserChoice::fixInvalidOffsets;
    options.iptcAsUTF8 = defaults.value(Settings::editionUserChoiceIPTCCharSet()) == IPTCCharSetEditionUserChoice::utf8;
    options.iptcDigestUpdate = defaults.value(Settings::editionUserChoiceIPTCDigest());
    options.updateFileModifyDate =
        defaults.value(Settings::editionFileModifyDateUpdate()) == FileModifyDateUpdateUserChoice::updateWithEachSave;
    options.engineOptions = halvex::KitSettings::shared().engineOptions();
    options.xmpToolkit = defaults.value(Settings::editionUserChoiceXMPToolkit());
    // The options are built from scratch and handed over whole, so after a change to one setting
    // the entire method has to run again.
    halvex::ValueJudge::shared().setOptions(options);
}

// Lists the five settings that `configureValueJudge` reads from the defaults, and the two must be
// kept in step: a setting read there but not named here would be answered with false. The engine
// options are absent because they come from the kit, not from a setting.
bool EngineConfigurator::judgesWith(const QString& settingName)
{
    return settingName == Settings::editionUserChoiceCorrections().name()
           || settingName == Settings::editionUserChoiceIPTCCharSet().name()
           || settingName == Settings::editionUserChoiceIPTCDigest().name()
           || settingName == Settings::editionFileModifyDateUpdate().name()
           || settingName == Settings::editionUserChoiceXMPToolkit().name();
}

} // namespace corvelle
