#include "widgets/LibraryErrorText.h"

#include "engine/halvex/kit/LibraryError.h"
#include "widgets/TextLocalizer.h"

#include <QStringList>

namespace corvelle {

QString libraryErrorText(const halvex::LibraryError& error)
{
    QStringList parts;
    const QList<halvex::LocalizedText>& texts = error.texts();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const halvex::LocalizedText& text = texts.at(i);
        // A context ("The preset file “a” cannot be imported.") before a reason that names the
        // same file says nothing more: the file is named once, by the reason.
        if (i + 1 < texts.size() && !text.arguments.isEmpty() && !texts.at(i + 1).arguments.isEmpty()
            && texts.at(i + 1).arguments.constFirst() == text.arguments.constFirst())
            continue;
        parts << (text.arguments.isEmpty() ? localizedString(text.key) : localizedString(text.key, text.arguments));
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace corvelle
