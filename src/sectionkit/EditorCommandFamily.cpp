/*
 * Drops the action's last character and capitalises the first: "copy:" gives "MainMenuCopy".
 */
#include "sectionkit/EditorCommandFamily.h"

namespace corvelle {

QString EditorCommandFamily::menuTextKey(const QString& action)
{
    QString key = action.chopped(1);
    if (!key.isEmpty())
        key[0] = key[0].toUpper();
    return QStringLiteral("MainMenu") + key;
}

} // namespace corvelle
