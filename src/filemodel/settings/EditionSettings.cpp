/*
 * Defines the edition preferences as typed keys, each made of the name it goes by and a function
 * that yields its default. Every accessor keeps its key in a function-local static: it is built at
 * the first call, by one thread even when several arrive together, and later calls return the same
 * object. Callers may therefore hold on to the reference, and code that runs during static
 * initialization still finds a finished key.
 */
#include "filemodel/settings/EditionSettings.h"

namespace corvelle {

const Settings::EnumKey<ErrorAlertEditionUserChoice>& Settings::editionUserChoiceErrorAlert()
{
    static const EnumKey<ErrorAlertEditionUserChoice> key(QStringLiteral("EditionUserChoiceErrorAlert"), [] { return ErrorAlertEditionUserChoice::ignore; });
    return key;
}

const Settings::EnumKey<ErrorsBehaviorEditionUserChoice>& Settings::editionUserChoiceErrorsBehavior()
{
    static const EnumKey<ErrorsBehaviorEditionUserChoice> key(QStringLiteral("EditionUserChoiceErrorsBehavior"), [] { return ErrorsBehaviorEditionUserChoice::ignore; });
    return key;
}

const Settings::EnumKey<CorrectionsEditionUserChoice>& Settings::editionUserChoiceCorrections()
{
    // Repairing is the default here, so leaving offsets as they are takes an explicit choice.
    static const EnumKey<CorrectionsEditionUserChoice> key(QStringLiteral("EditionUserChoiceCorrections"), [] { return CorrectionsEditionUserChoice::fixInvalidOffsets; });
    return key;
}

const Settings::EnumKey<FileModifyDateUpdateUserChoice>& Settings::editionFileModifyDateUpdate()
{
    static const EnumKey<FileModifyDateUpdateUserChoice> key(QStringLiteral("EditionFileModifyDateUpdate"), [] { return FileModifyDateUpdateUserChoice::updateManually; });
    return key;
}

const Settings::EnumKey<halvex::IPTCDigestUpdate>& Settings::editionUserChoiceIPTCDigest()
{
    static const EnumKey<halvex::IPTCDigestUpdate> key(QStringLiteral("EditionUserChoiceIPTCDigest"), [] { return halvex::IPTCDigestUpdate::updateIfExists; });
    return key;
}

const Settings::EnumKey<IPTCCharSetEditionUserChoice>& Settings::editionUserChoiceIPTCCharSet()
{
    static const EnumKey<IPTCCharSetEditionUserChoice> key(QStringLiteral("EditionUserChoiceIPTCCharSet"), [] { return IPTCCharSetEditionUserChoice::utf8; });
    return key;
}

const Settings::StringKey& Settings::editionUserChoiceXMPToolkit()
{
    // The default is an empty string, not a toolkit name.
    static const StringKey key(QStringLiteral("EditionUserChoiceXMPToolkit"), [] { return QString(); });
    return key;
}

const Settings::IntKey& Settings::editionFileSystemTimeout()
{
    // In seconds, as the header says.
    static const IntKey key(QStringLiteral("EditionFileSystemTimeout"), [] { return 30; });
    return key;
}

const Settings::IntKey& Settings::userQuickTimeItemListLevel()
{
    // The three QuickTime levels default to distinct numbers: 0 for the item list, 1 for the user
    // data and 2 for the keys.
    static const IntKey key(QStringLiteral("UserQuickTimeItemListLevel"), [] { return 0; });
    return key;
}

const Settings::IntKey& Settings::userQuickTimeUserDataLevel()
{
    static const IntKey key(QStringLiteral("UserQuickTimeUserDataLevel"), [] { return 1; });
    return key;
}

const Settings::IntKey& Settings::userQuickTimeKeysLevel()
{
    static const IntKey key(QStringLiteral("UserQuickTimeKeysLevel"), [] { return 2; });
    return key;
}

} // namespace corvelle
