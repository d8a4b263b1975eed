#include "sectionkit/LocalizedTaskText.h"

#include "engine/ostrak/ExifToolMessage.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

QString localizedText(const halvex::LocalizedText& text)
{
    if (text.isEmpty())
        return {};
    if (text.arguments.isEmpty())
        return localizedString(text.key);
    // A reason given as a message is shown in its own words.
    QVariantList arguments = text.arguments;
    for (QVariant& argument : arguments) {
        if (argument.metaType() == QMetaType::fromType<ostrak::ExifToolMessage>()) {
            const auto reason = argument.value<ostrak::ExifToolMessage>();
            argument = localizedText(halvex::LocalizedText{reason.key(), reason.arguments()});
        }
    }
    return localizedString(text.key, arguments);
}

} // namespace corvelle
