/*
 * Picks between two texts for a copied tag: the stored number of a position tag whose value was
 * not edited, or the editor's current value. The second also serves when the stored text is a list
 * or does not parse as numbers.
 */
#include "engine/halvex/tags/CopiedPosition.h"

#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagValue.h"

#include <QSet>

#include <algorithm>

namespace halvex {

std::optional<QString> CopiedPosition::text(const TagEditor& editor, const ostrak::TagName& tagName)
{
    static const QSet<QString> angles{QStringLiteral("GPS:GPSLatitude"), QStringLiteral("GPS:GPSLongitude"),
                                      QStringLiteral("XMP-exif:GPSLatitude"), QStringLiteral("XMP-exif:GPSLongitude")};
    const QString name = tagName.group() + QLatin1Char(':') + tagName.name();
    const bool angle = angles.contains(name);
    const bool quickTime = tagName.name() == QLatin1String("GPSCoordinates")
                           && (tagName.group() == QLatin1String("Keys") || tagName.group() == QLatin1String("UserData")
                               || tagName.group() == QLatin1String("ItemList"));
    const std::optional<TagValue> stored = editor.originalValue(tagName);
    if ((angle || quickTime) && !editor.isEdited(tagName) && stored && !stored->isList()) {
        const QString numeric = stored->numericText().trimmed();
        bool isNumber = false;
        if (angle && (numeric.toDouble(&isNumber), isNumber))
            return numeric;
        // "33.66094 -95.55551 12.5", written back as ExifTool reads a typed one.
        const QStringList parts = numeric.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A lone number is no pair and falls through to the current value. "33.66094 -95.55551
        // 12.5" gives three parts and is returned as "33.66094, -95.55551, 12.5".
        if (quickTime && parts.size() >= 2
            && std::all_of(parts.begin(), parts.end(), [](const QString& part) {
                   bool ok = false;
                   part.toDouble(&ok);
                   return ok;
               }))
            return parts.join(QStringLiteral(", "));
    }
    return editor.currentValue(tagName);
}

} // namespace halvex
