#pragma once

#include <QString>
#include <QVariantList>

#include <optional>

namespace corvelle {

// Turns a localisation key and its format arguments into the text shown to the user.
// Every visible text of the program goes through localizedString().
class TextLocalizer {
public:
    // No argument list: the looked-up text as it stands, percent signs and placeholders
    // included. An argument list (strings or numbers, up to nine): the text with its %1..%9
    // replaced in order, numbers written in the current locale. A key missing from the table
    // yields the key itself; an empty key yields an empty text.
    //
    // Counts: a text with %n (numerus forms in the table) is a count of the first number among
    // the arguments whose %1..%4 the text does not hold. That number picks the plural form and
    // takes the place of %n; the other placeholders stand for their arguments by number
    // ("Copying “%1” into %n file(s)" with the arguments name, count).
    static QString localizedString(const QString& key,
                                   const std::optional<QVariantList>& arguments = std::nullopt);

    // The most arguments QString::arg() replaces in one call.
    static constexpr int maximumArgumentCount = 4;

    // `text` kept apart from the text around it: a right-to-left name, or a direction override
    // inside it (U+202E), reorders nothing outside it. Wrapped in a first-strong isolate
    // (U+2068 ... U+2069) when it holds a right-to-left letter or a direction control, else
    // as it stands. Every text argument of localizedString() goes through here.
    static QString isolated(const QString& text);

private:
    // Whether the table is installed in the running application (done on first use).
    static bool ensureInstalled();
    // The text of the id in the plural form of `count`; the first form for a count below 0.
    static QString lookUp(const QByteArray& id, int count);
    static std::optional<qsizetype> countArgumentIndex(const QString& text, const QVariantList& arguments);
};

inline QString localizedString(const QString& key)
{
    return TextLocalizer::localizedString(key);
}

inline QString localizedString(const QString& key, const QVariantList& arguments)
{
    return TextLocalizer::localizedString(key, arguments);
}

} // namespace corvelle
