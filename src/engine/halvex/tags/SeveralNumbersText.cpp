/*
 * Picks the number form a tag takes from its family and name, then tests a text against that form.
 * knownOf() is the one lookup behind formOf(), numberCount() and holds(), so the three agree on
 * which tags are covered. Coordinates go through coordinateHolds() and fixed-count lists through
 * numbersHold(), and both read each number with plainNumber(). For a tag the lookup does not know,
 * holds() accepts any text.
 */
#include "engine/halvex/tags/SeveralNumbersText.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace halvex {

namespace {

using Form = SeveralNumbersText::Form;

struct Known {
    Form form;
    // Stays 0 for the GPS forms, and numberCount() passes that on.
    int count = 0;
};

// The EXIF tags of several plain numbers that ExifTool prints as it stores them.
const QHash<QString, Known>& exifNumberLists()
{
    static const QHash<QString, Known> lists{
        {QStringLiteral("WhitePoint"), {Form::decimalNumbers, 2}},
        {QStringLiteral("PrimaryChromaticities"), {Form::decimalNumbers, 6}},
        {QStringLiteral("YCbCrCoefficients"), {Form::decimalNumbers, 3}},
        {QStringLiteral("ReferenceBlackWhite"), {Form::decimalNumbers, 6}},
        {QStringLiteral("AsShotWhiteXY"), {Form::decimalNumbers, 2}},
        {QStringLiteral("PageNumber"), {Form::wholeNumbers, 2}},
        {QStringLiteral("HalftoneHints"), {Form::wholeNumbers, 2}},
        {QStringLiteral("SubjectLocation"), {Form::wholeNumbers, 2}},
        {QStringLiteral("CompositeImageCount"), {Form::wholeNumbers, 2}},
    };
    return lists;
}

std::optional<Known> knownOf(const ostrak::TagItem& item)
{
    const QString& family = item.family0Group();
    const QString name = item.tagName().name();
    const bool gpsFamily = family == u"EXIF" || family == u"XMP" || family == u"Composite";
    if (gpsFamily && (name == u"GPSLatitude" || name == u"GPSDestLatitude"))
        return Known{Form::latitude};
    if (gpsFamily && (name == u"GPSLongitude" || name == u"GPSDestLongitude"))
        return Known{Form::longitude};
    if (family == u"Composite" && name == u"GPSPosition")
        return Known{Form::position};
    if ((family == u"EXIF" || family == u"XMP") && name == u"GPSAltitude")
        return Known{Form::altitude};
    // The table counts for EXIF alone: an XMP tag with one of these names gets no form.
    if (family == u"EXIF") {
        if (const auto found = exifNumberLists().constFind(name); found != exifNumberLists().cend())
            return *found;
    }
    return std::nullopt;
}

// A number without sign or exponent: "48", "51.5", ".5", "30.".
std::optional<double> plainNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(R"(^(?:\d+(?:\.\d*)?|\.\d+)$)"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return text.toDouble();
}

bool isWhole(double value)
{
    return value == std::floor(value);
}

// Strips the sign, then the hemisphere letter, then turns unit marks into blanks, which leaves one
// to three plain numbers. For example, "48 deg 51' 30" N" is reduced to 48, 51 and 30, and 48 +
// 51/60 + 30/3600 = 48.8583 lies within a bound of 90.
bool coordinateHolds(const QString& text, double bound, QLatin1Char positive, QLatin1Char negative)
{
    QString body = text.trimmed();
    bool signed_ = false;
    // U+2212 is the typographic minus sign. The sign has to go before the numbers are read, as
    // plainNumber() takes none; the bound is then checked against the size alone.
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+')) || body.startsWith(QChar(0x2212))) {
        signed_ = true;
        body = body.mid(1).trimmed();
    }
    // The hemisphere's letter, apart from the numbers: a save sets the hemisphere from it.
    static const QRegularExpression hemisphere(QStringLiteral(R"([\s"'°″′]([A-Za-z])$)"));
    if (const QRegularExpressionMatch match = hemisphere.match(body); match.hasMatch()) {
        const QChar letter = match.capturedView(1).at(0).toUpper();
        // Refuses "-48 N", which states the side twice, and a letter of the other axis, such as E
        // in a latitude.
        if (signed_ || (letter != positive && letter != negative))
            return false;
        body.chop(1);
    }
    // Marks become blanks instead of vanishing, so that "48°51'" splits into 48 and 51 and does
    // not run together as 4851.
    for (const QString& mark : {QStringLiteral("deg"), QStringLiteral("°"), QStringLiteral("'"), QStringLiteral("′"),
                                QStringLiteral("\""), QStringLiteral("″")})
        body.replace(mark, QStringLiteral(" "));
    const QStringList parts = body.split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 3)
        return false;
    QList<double> numbers;
    for (const QString& part : parts) {
        const std::optional<double> number = plainNumber(part);
        if (!number)
            return false;
        numbers.append(*number);
    }
    // Only the last of degrees, minutes and seconds has a fraction; minutes and seconds stay below 60.
    for (qsizetype i = 0; i + 1 < numbers.size(); ++i) {
        // "48 30.5" passes, while "48.5 30" is refused.
        if (!isWhole(numbers.at(i)))
            return false;
    }
    // Starts at 1 because the degrees have their own bound below. 59.99 passes and 60 does not.
    for (qsizetype i = 1; i < numbers.size(); ++i) {
        if (numbers.at(i) >= 60)
            return false;
    }
    // value() gives 0 for a part that is not there, so "48" alone counts as 48 degrees. The sum is
    // what meets the bound: "90" is a valid latitude, "90 0 1" is not.
    const double degrees = numbers.value(0) + numbers.value(1) / 60 + numbers.value(2) / 3600;
    return degrees <= bound;
}

bool numbersHold(const QString& text, int count, bool whole)
{
    const QStringList parts = text.split(QRegularExpression(QStringLiteral(R"(\s+)")), Qt::SkipEmptyParts);
    if (parts.size() != count)
        return false;
    for (const QString& part : parts) {
        const std::optional<double> number = plainNumber(part);
        // The point is tested apart from the value, since "2.0" is whole as a number but not
        // written as one. No lower limit is needed, as plainNumber() already refuses a minus sign.
        if (!number || (whole && (!isWhole(*number) || *number > 65535 || part.contains(QLatin1Char('.')))))
            return false;
    }
    return true;
}

} // namespace

std::optional<SeveralNumbersText::Form> SeveralNumbersText::formOf(const ostrak::TagItem& item)
{
    const std::optional<Known> known = knownOf(item);
    return known ? std::optional<Form>(known->form) : std::nullopt;
}

int SeveralNumbersText::numberCount(const ostrak::TagItem& item)
{
    // For an unknown tag only the zero count of this default is used; its form is not read.
    return knownOf(item).value_or(Known{Form::latitude}).count;
}

bool SeveralNumbersText::holds(const ostrak::TagItem& item, const QString& text)
{
    const std::optional<Known> known = knownOf(item);
    if (!known)
        return true;
    switch (known->form) {
    case Form::latitude:
        return coordinateHolds(text, 90, QLatin1Char('N'), QLatin1Char('S'));
    case Form::longitude:
        return coordinateHolds(text, 180, QLatin1Char('E'), QLatin1Char('W'));
    case Form::position: {
        // Exactly one comma is allowed, so "48.85, 2.35" gives two parts, whereas decimal commas
        // as in "48,85, 2,35" give four and are refused. Blanks around each part are trimmed by
        // coordinateHolds().
        const QStringList parts = text.split(QLatin1Char(','));
        return parts.size() == 2 && coordinateHolds(parts.at(0), 90, QLatin1Char('N'), QLatin1Char('S'))
            && coordinateHolds(parts.at(1), 180, QLatin1Char('E'), QLatin1Char('W'));
    }
    case Form::altitude: {
        // The capture is lazy so that it leaves a final "m" to the unit: "408m" and "408 m" both
        // yield "408". A sign stays in the capture, and plainNumber() then refuses it.
        static const QRegularExpression metres(QStringLiteral(R"(^\s*(\S+?)\s*(?:m)?\s*$)"));
        const QRegularExpressionMatch match = metres.match(text);
        return match.hasMatch() && plainNumber(match.captured(1)).has_value();
    }
    case Form::decimalNumbers:
        return numbersHold(text, known->count, false);
    case Form::wholeNumbers:
        return numbersHold(text, known->count, true);
    }
    return true;
}

} // namespace halvex
