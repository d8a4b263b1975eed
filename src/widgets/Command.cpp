/*
 * Turns a command's name into its title's key: "openFile:" gives "MainMenuOpenFile", an empty name
 * "MainMenu".
 */
#include "widgets/Command.h"

namespace corvelle {

QString Command::menuTextKey(const QString& name)
{
    QString key = name;
    if (key.endsWith(QLatin1Char(':')))
        key.chop(1);
    if (!key.isEmpty())
        key[0] = key[0].toUpper();
    return QStringLiteral("MainMenu") + key;
}

} // namespace corvelle
