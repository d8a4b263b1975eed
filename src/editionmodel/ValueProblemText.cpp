/*
 * Turns a refused tag value into one localized sentence for the user. A single switch on the
 * problem's kind picks the text key and its arguments, usually the value and the raw name of the
 * tag, with a range, a count of numbers or a detail where the kind has one. The value goes through
 * shown() first, so that a control character or a very long text can't spoil the message. Nothing
 * is kept between calls.
 */
#include "editionmodel/ValueProblemText.h"

#include "editionmodel/ExifToolRefusalWords.h"
#include "editionmodel/TagNumberFormatter.h"
#include "engine/halvex/tags/SeveralNumbersText.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

namespace {

// A value as the user is shown it: control characters named by their code (<U+0007>), a long
// value cut short in its middle.
QString shown(const QString& text)
{
    // Counted in UTF-16 units of the raw text, before control characters are spelled out, so a
    // result that holds some can be longer than 80.
    constexpr qsizetype longest = 80;
    QString cut = text;
    // A text of 100 units becomes its first 40, the ellipsis and its last 39, which is 80 again;
    // both ends stay readable. A text of exactly 80 is left whole.
    if (cut.size() > longest)
        cut = cut.left(longest / 2) + QChar(0x2026) + cut.right(longest / 2 - 1);
    QString result;
    // Enough when nothing is spelled out; a control character takes eight units and lets the
    // string grow.
    result.reserve(cut.size());
    for (const QChar c : cut) {
        const char16_t code = c.unicode();
        // The two control ranges, the delete character and the byte order mark would show as
        // nothing or break the line. The code is padded to four hex digits and upper-cased: 0x9f
        // gives <U+009F>.
        if (code < 0x20 || code == 0x7f || code == 0xfeff || (code >= 0x80 && code < 0xa0))
            result += QStringLiteral("<U+%1>").arg(int(code), 4, 16, QLatin1Char('0')).toUpper();
        else
            result += c;
    }
    return result;
}

} // namespace

QString ValueProblemText::text(const halvex::ValueProblem& problem)
{
    using Kind = halvex::ValueProblem::Kind;
    const QString value = shown(problem.value);
    const QString tag = problem.item.tagName().rawValue();
    switch (problem.kind) {
    case Kind::notWholeNumber: {
        // The range is named when the tag's type has both limits. With either one missing, the
        // message just asks for a whole number.
        const TagNumberFormatter formatter(problem.item.type());
        if (formatter.minimum() && formatter.maximum())
            return localizedString(QStringLiteral("NumberEntryOutOfRangeProblem"),
                                   {value, tag, formatter.string(*formatter.minimum()), formatter.string(*formatter.maximum())});
        return localizedString(QStringLiteral("NumberEntryNotWholeNumberProblem"), {value, tag});
    }
    case Kind::notNumber:
        return localizedString(QStringLiteral("NumberEntryNotNumberProblem"), {value, tag});
    case Kind::notSpeed:
        return localizedString(QStringLiteral("ValueRefusedNotSpeed"), {value, tag});
    case Kind::notDate:
        return localizedString(QStringLiteral("ValueRefusedNotDate"), {value, tag});
    case Kind::unsetDate:
        return localizedString(QStringLiteral("ValueRefusedUnsetDate"), {value, tag});
    case Kind::notBoolean:
        return localizedString(QStringLiteral("ValueRefusedNotBoolean"), {value, tag});
    case Kind::notChoice:
        return localizedString(QStringLiteral("ValueRefusedNotChoice"), {value, tag});
    case Kind::notPicture:
        // The value is left out here: this text takes the tag's name alone.
        return localizedString(QStringLiteral("ValueRefusedNotPicture"), {tag});
    case Kind::itemHoldsComma:
        return localizedString(QStringLiteral("ValueRefusedItemHoldsComma"), {value, tag});
    case Kind::notLatitude:
        return localizedString(QStringLiteral("ValueRefusedNotLatitude"), {value, tag});
    case Kind::notLongitude:
        return localizedString(QStringLiteral("ValueRefusedNotLongitude"), {value, tag});
    case Kind::notPosition:
        return localizedString(QStringLiteral("ValueRefusedNotPosition"), {value, tag});
    case Kind::notAltitude:
        return localizedString(QStringLiteral("ValueRefusedNotAltitude"), {value, tag});
    case Kind::notDecimalNumbers:
        // How many numbers the tag takes depends on the tag, so the count is worked out from the
        // item and passed as text.
        return localizedString(QStringLiteral("ValueRefusedNotDecimalNumbers"),
                               {value, tag, QString::number(halvex::SeveralNumbersText::numberCount(problem.item))});
    case Kind::notWholeNumbers:
        return localizedString(QStringLiteral("ValueRefusedNotWholeNumbers"),
                               {value, tag, QString::number(halvex::SeveralNumbersText::numberCount(problem.item))});
    case Kind::outsideRange:
        // The limits are written out here and not read from the item, so they must agree with the
        // check that reports this kind.
        return localizedString(QStringLiteral("ValueRefusedOutsideRange"), {value, tag, QStringLiteral("-1"), QStringLiteral("5")});
    case Kind::placeholderOfData:
        return localizedString(QStringLiteral("ValueRefusedPlaceholderOfData"), {value, tag});
    case Kind::holdsNul:
        return localizedString(QStringLiteral("ValueRefusedHoldsNul"), {value, tag});
    case Kind::refusedByExifTool:
        // What the tag takes in plain words, ExifTool's own line beside them; its line alone
        // where it says something else.
        if (const std::optional<QString> words = ExifToolRefusalWords::words(problem.detail))
            return localizedString(QStringLiteral("ValueRefusedByExifToolInWords"), {value, tag, *words, shown(problem.detail)});
        // Reached when no plain words were found for the detail; the user then gets ExifTool's
        // line by itself, cut and spelled out like a value.
        return localizedString(QStringLiteral("ValueRefusedByExifTool"), {value, tag, shown(problem.detail)});
    case Kind::writtenOtherwise:
        return localizedString(QStringLiteral("ValueRefusedWrittenOtherwise"), {value, tag, shown(problem.detail)});
    case Kind::notWritten:
        return localizedString(QStringLiteral("ValueRefusedNotWritten"), {value, tag});
    case Kind::zoneNotHeld:
        return localizedString(QStringLiteral("ValueRefusedZoneNotHeld"), {value, tag, shown(problem.detail)});
    case Kind::fractionNotHeld:
        return localizedString(QStringLiteral("ValueRefusedFractionNotHeld"), {value, tag, shown(problem.detail)});
    case Kind::notJudged:
        return localizedString(QStringLiteral("ValueRefusedNotJudged"), {value, tag, problem.detail});
    }
    // The switch has no default, which lets a compiler warn when a new kind lacks a case. A kind
    // that matches none of the cases ends here with the general text.
    return localizedString(QStringLiteral("NumberEntryNotNumberProblem"), {value, tag});
}

} // namespace corvelle
