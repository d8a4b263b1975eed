/*
 * Formats and parses a tag type's numbers, with integer types going through whole-number
 * conversions and the others through doubles. The bounds from the type are checked when a text is
 * read, not when a number is written.
 */
#include "editionmodel/TagNumberFormatter.h"

#include <cmath>

namespace corvelle {

TagNumberFormatter::TagNumberFormatter(ostrak::TagType type, const QLocale& locale)
    : integer_(type.isInteger())
    , minimum_(type.minimumNumberValue())
    , maximum_(type.maximumNumberValue())
    , locale_(locale)
{
}

QString TagNumberFormatter::string(double number) const
{
    // Rounds to the nearest, halves away from zero: 2.5 gives 3.
    if (integer_)
        return locale_.toString(qlonglong(std::llround(number)));
    QString text = locale_.toString(number, 'f', maximumFractionDigits());
    // Trailing zeros go down to the minimum number of fraction digits.
    const QString point = locale_.decimalPoint();
    const qsizetype pointIndex = text.lastIndexOf(point);
    if (pointIndex < 0)
        return text;
    // 1.5 is first written as "1.50000000"; keep is 1 + 1 + 2 = 4, so it ends as "1.50".
    const qsizetype keep = pointIndex + point.size() + minimumFractionDigits();
    qsizetype end = text.size();
    while (end > keep && text.at(end - 1) == locale_.zeroDigit().at(0))
        --end;
    text.truncate(end);
    return text;
}

std::optional<double> TagNumberFormatter::number(const QString& text) const
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = 0.0;
    if (integer_) {
        // Digits alone: a fraction, an exponent ("1e3") or a base ("0x10") is not a whole number
        // as the field shows one.
        value = double(locale_.toLongLong(trimmed, &ok));
        if (!ok)
            value = double(QLocale::c().toLongLong(trimmed, &ok));
        // The unsigned readings come after the signed ones, for numbers above the signed 64-bit
        // maximum; negative ones have already been read.
        if (!ok)
            value = double(locale_.toULongLong(trimmed, &ok));
        if (!ok)
            value = double(QLocale::c().toULongLong(trimmed, &ok));
    } else {
        value = locale_.toDouble(trimmed, &ok);
        if (!ok)
            value = QLocale::c().toDouble(trimmed, &ok);
    }
    // The finiteness test stops "nan", which would pass both bound comparisons below.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    if ((minimum_ && value < *minimum_) || (maximum_ && value > *maximum_))
        return std::nullopt;
    return value;
}

} // namespace corvelle
