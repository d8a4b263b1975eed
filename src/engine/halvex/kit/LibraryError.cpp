/*
 * Builds errors that carry a list of localizable texts, outermost context first, along with a
 * plain rendering of them for what().
 */
#include "engine/halvex/kit/LibraryError.h"

#include <QStringList>

namespace halvex {

namespace {

// Keys are not translated: a key "k" with arguments 1 and 2 gives "k(1, 2)", and without arguments
// "k()".
std::string describe(const QList<LocalizedText>& texts)
{
    QStringList parts;
    for (const LocalizedText& text : texts) {
        QStringList arguments;
        for (const QVariant& argument : text.arguments)
            arguments.append(argument.toString());
        parts.append(text.key + u'(' + arguments.join(QStringLiteral(", ")) + u')');
    }
    return parts.join(u' ').toStdString();
}

} // namespace

LibraryError::LibraryError(const QString& key, const QVariantList& arguments)
    : LibraryError(QList<LocalizedText>{{key, arguments}})
{
}

LibraryError::LibraryError(const QList<LocalizedText>& texts) : std::runtime_error(describe(texts)), texts_(texts)
{
}

LibraryError LibraryError::after(const QString& contextKey, const QVariantList& arguments) const
{
    // This error stays unchanged; the new one puts the context before its texts.
    return LibraryError(QList<LocalizedText>{{contextKey, arguments}} + texts_);
}

} // namespace halvex
