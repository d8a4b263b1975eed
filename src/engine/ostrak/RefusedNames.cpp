/*
 * Looks for a refused character, then at the name's end: "a?.jpg" and "notes." are refused, an
 * empty name is not.
 */
#include "engine/ostrak/RefusedNames.h"

namespace ostrak {

bool RefusedNames::refusedElsewhere(const QString& fileName)
{
    static const QString refused = QStringLiteral(":?*\"<>|\\");
    for (const QChar character : fileName) {
        if (refused.contains(character) || character.unicode() < 0x20)
            return true;
    }
    return fileName.endsWith(QLatin1Char('.')) || fileName.endsWith(QLatin1Char(' '));
}

} // namespace ostrak
