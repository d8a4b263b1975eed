/*
 * Turns one line of ExifTool's refusals into a localized sentence about the value the tag takes.
 * words() strips a leading minor mark, then tries its patterns in turn and returns at the first
 * that yields a text, so their order decides between overlapping ones. Two patterns also supply a
 * part of the line for that text: the count of values, or the name of a number format that
 * formatRange() turns into its two bounds.
 */
#include "editionmodel/ExifToolRefusalWords.h"

#include "widgets/TextLocalizer.h"

#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <limits>

namespace corvelle {

namespace {

// The lowest and highest whole number of one of ExifTool's formats ("int16u").
std::optional<std::pair<QString, QString>> formatRange(const QString& format)
{
    // Taken anew on each call, unlike the static table, so the digits follow the current default
    // locale: in US English int16u gives "0" and "65,535".
    const QLocale locale;
    // The low end is signed because int8s starts at -128; the high end is unsigned because the top
    // of int64u, 18446744073709551615, does not fit a qint64.
    static const QHash<QString, std::pair<qint64, quint64>> ranges{
        {QStringLiteral("int8u"), {0, std::numeric_limits<quint8>::max()}},
        {QStringLiteral("int8s"), {std::numeric_limits<qint8>::min(), std::numeric_limits<qint8>::max()}},
        {QStringLiteral("int16u"), {0, std::numeric_limits<quint16>::max()}},
        {QStringLiteral("int16s"), {std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()}},
        {QStringLiteral("int32u"), {0, std::numeric_limits<quint32>::max()}},
        {QStringLiteral("int32s"), {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()}},
        {QStringLiteral("int64u"), {0, std::numeric_limits<quint64>::max()}},
        {QStringLiteral("int64s"), {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()}},
    };
    const auto found = ranges.constFind(format);
    if (found == ranges.constEnd())
        return std::nullopt;
    return std::pair{locale.toString(found->first), locale.toString(found->second)};
}

} // namespace

std::optional<QString> ExifToolRefusalWords::words(const QString& line)
{
    static const QRegularExpression count(QStringLiteral("^(Not enough|Too many) values specified \\((\\d+) required\\)"));
    static const QRegularExpression range(QStringLiteral("^Value (below|above) (int\\d+[us]) (minimum|maximum)"));
    static const QRegularExpression integer(QStringLiteral("^Not an integer"));
    static const QRegularExpression number(QStringLiteral("^Not a (floating point|rational) number"));
    static const QRegularExpression choice(QStringLiteral("^Can't convert .*\\(not in PrintConv\\)"));
    static const QRegularExpression dateTime(QStringLiteral("^Invalid date/time"));
    static const QRegularExpression date(QStringLiteral("^Invalid date"));
    static const QRegularExpression time(QStringLiteral("^Invalid time"));
    // The one pattern without a start anchor, so it finds its words anywhere in the line.
    static const QRegularExpression length(QStringLiteral("exceeds length limit"));
    static const QRegularExpression converting(QStringLiteral("^Error converting value"));

    // The mark goes first, since the anchored patterns would miss "[minor] Not an integer".
    const QString text = QString(line).remove(QRegularExpression(QStringLiteral("^\\[minor\\]\\s*"),
                                                                 QRegularExpression::CaseInsensitiveOption));
    if (const QRegularExpressionMatch match = count.match(text); match.hasMatch())
        return localizedString(QStringLiteral("ExifToolRefusalValueCount"), {match.captured(2).toInt()});
    if (const QRegularExpressionMatch match = range.match(text); match.hasMatch()) {
        // A format that fits the pattern but is not in the table, such as int24u, gives no bounds;
        // the line then goes on to the later tests.
        if (const auto bounds = formatRange(match.captured(2)))
            return localizedString(QStringLiteral("ExifToolRefusalWholeNumberRange"), {bounds->first, bounds->second});
    }
    if (integer.match(text).hasMatch())
        return localizedString(QStringLiteral("ExifToolRefusalWholeNumber"));
    if (number.match(text).hasMatch())
        return localizedString(QStringLiteral("ExifToolRefusalNumber"));
    if (choice.match(text).hasMatch())
        return localizedString(QStringLiteral("ExifToolRefusalChoice"));
    // Has to come before the plain date test, whose "Invalid date" is also the start of "Invalid
    // date/time".
    if (dateTime.match(text).hasMatch())
        return localizedString(QStringLiteral("ExifToolRefusalDateTime"));
    if (date.match(text).hasMatch())
        return localizedString(QStringLiteral("ExifToolRefusalDate"));
    if (time.match(text).hasMatch())
        return localizedString(QStringLiteral("ExifToolRefusalTime"));
    if (length.match(text).hasMatch())
        return localizedString(QStringLiteral("ExifToolRefusalLength"));
    if (converting.match(text).hasMatch())
        return localizedString(QStringLiteral("ExifToolRefusalForm"));
    return std::nullopt;
}

} // namespace corvelle
