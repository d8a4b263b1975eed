#include "engine/halvex/tags/WrittenValueMatch.h"

#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/tags/TagValue.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace halvex {

namespace {

using ostrak::TagType;

const QString numberPattern = QStringLiteral(R"([-+]?(?:\d+/\d+|(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][-+]?\d+)?))");

std::optional<double> numberOf(const QString& text)
{
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    bool ok = false;
    if (slash < 0) {
        const double value = text.toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    const double numerator = text.left(slash).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double denominator = text.mid(slash + 1).toDouble(&ok);
    if (!ok || denominator == 0)
        return std::nullopt;
    return numerator / denominator;
}

// Two readings of one number: ExifTool keeps a rational or a float as the file can hold it, so a
// decimal typed comes back within a few millionths of itself.
bool closeNumbers(double a, double b, double absolute = 1e-9)
{
    return std::abs(a - b) <= std::max(absolute, 1e-6 * std::max(std::abs(a), std::abs(b)));
}

// A number, with the unit ExifTool prints after it ("50.0 mm", "+0.7", "1/250").
struct Measure {
    double number = 0;
    QString unit;
};

std::optional<Measure> measureOf(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral(R"(^\s*(%1)\s*([^\d\s./+\-][^\d]*)?\s*$)").arg(numberPattern));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = numberOf(match.captured(1));
    if (!number)
        return std::nullopt;
    return Measure{*number, match.captured(2).trimmed()};
}

// A coordinate's tag in EXIF keeps the hemisphere in its Ref tag: the value read has no sign.
bool isUnsignedCoordinate(const ostrak::TagItem& item)
{
    static const QRegularExpression name(QStringLiteral("^GPS(Dest)?(Latitude|Longitude)$"));
    return !item.tagName().group().startsWith(QLatin1String("XMP")) && name.match(item.tagName().name()).hasMatch();
}

// The numbers of a position: ISO 6709 ("+48.8566+002.3522+035.000/", with degrees, minutes and
// seconds run together in its short forms), degrees, minutes and seconds with their hemisphere
// and an altitude ("48 deg 51' 23.76\" N, 2 deg 21' 7.92\" E, 35 m Above Sea Level"), or plain
// numbers ("48.8566 2.3522 35", "48.8566, 2.3522").
std::optional<QList<double>> positionOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    static const QRegularExpression iso(QStringLiteral(R"(^([-+]\d+(?:\.\d+)?)([-+]\d+(?:\.\d+)?)([-+]\d+(?:\.\d+)?)?(?:CRS[^/]*)?/?$)"));
    if (const auto match = iso.match(trimmed); match.hasMatch()) {
        QList<double> numbers;
        for (int index = 1; index <= 3; ++index) {
            const QString part = match.captured(index);
            if (part.isEmpty())
                break;
            const double value = part.toDouble();
            const qsizetype integerDigits = part.indexOf(QLatin1Char('.')) < 0 ? part.size() - 1 : part.indexOf(QLatin1Char('.')) - 1;
            // Latitude has two digits of degrees, longitude three; more digits are minutes and seconds.
            const qsizetype degreeDigits = index == 1 ? 2 : 3;
            const double sign = value < 0 ? -1 : 1;
            double magnitude = std::abs(value);
            if (index < 3 && integerDigits == degreeDigits + 2) {
                const double degrees = std::floor(magnitude / 100);
                magnitude = degrees + (magnitude - degrees * 100) / 60;
            } else if (index < 3 && integerDigits == degreeDigits + 4) {
                const double degrees = std::floor(magnitude / 10000);
                const double minutes = std::floor((magnitude - degrees * 10000) / 100);
                magnitude = degrees + minutes / 60 + (magnitude - degrees * 10000 - minutes * 100) / 3600;
            }
            numbers.append(sign * magnitude);
        }
        return numbers;
    }
    // An altitude at the end, with or without its unit and side of the sea level ("35",
    // "35 m", "35 m Above Sea Level"), is the position's third number.
    static const QRegularExpression altitude(
        QStringLiteral(R"(^(.*\S)\s*,?\s+([-+]?\d+(?:\.\d+)?)\s*m(?:\s+(Above|Below)\s+Sea\s+Level)?\s*$)"));
    QString rest = trimmed;
    std::optional<double> height;
    if (const auto match = altitude.match(trimmed); match.hasMatch()) {
        rest = match.captured(1);
        if (rest.endsWith(QLatin1Char(',')))
            rest.chop(1);
        height = match.captured(2).toDouble() * (match.captured(3) == QLatin1String("Below") ? -1 : 1);
    }
    static const QRegularExpression dms(
        QStringLiteral(R"lit((\d+(?:\.\d+)?) deg(?: (\d+(?:\.\d+)?)')?(?: (\d+(?:\.\d+)?)")?\s*([NSEW])?)lit"));
    if (rest.contains(QLatin1String(" deg"))) {
        QList<double> numbers;
        qsizetype end = 0;
        for (auto it = dms.globalMatch(rest); it.hasNext();) {
            const auto match = it.next();
            double value = match.captured(1).toDouble() + match.captured(2).toDouble() / 60 + match.captured(3).toDouble() / 3600;
            if (match.captured(4) == QLatin1String("S") || match.captured(4) == QLatin1String("W"))
                value = -value;
            numbers.append(value);
            end = match.capturedEnd(0);
        }
        if (numbers.isEmpty())
            return std::nullopt;
        // A plain number after the degrees is the altitude in metres.
        static const QRegularExpression plainHeight(QStringLiteral(R"(^\s*,?\s*([-+]?\d+(?:\.\d+)?)\s*$)"));
        if (const auto match = plainHeight.match(rest.mid(end)); match.hasMatch() && !height)
            height = match.captured(1).toDouble();
        if (height)
            numbers.append(*height);
        return numbers;
    }
    static const QRegularExpression separators(QStringLiteral(R"([\s,]+)"));
    const QStringList parts = rest.split(separators, Qt::SkipEmptyParts);
    if (parts.size() + (height ? 1 : 0) < 2 || parts.size() + (height ? 1 : 0) > 3)
        return std::nullopt;
    QList<double> numbers;
    for (const QString& part : parts) {
        bool ok = false;
        numbers.append(part.toDouble(&ok));
        if (!ok)
            return std::nullopt;
    }
    if (height)
        numbers.append(*height);
    return numbers;
}

bool samePosition(const QList<double>& a, const QList<double>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype index = 0; index < a.size(); ++index) {
        // A hundredth of a second of arc, as ExifTool prints seconds; the altitude to a centimetre.
        if (!closeNumbers(a[index], b[index], index < 2 ? 3e-6 : 0.01))
            return false;
    }
    return true;
}

std::optional<int> zoneSeconds(const QString& zone)
{
    if (zone.isEmpty())
        return std::nullopt;
    if (zone == QLatin1String("Z"))
        return 0;
    QString digits = zone.mid(1);
    digits.remove(QLatin1Char(':'));
    const int hours = digits.left(2).toInt();
    const int minutes = digits.size() >= 4 ? digits.mid(2, 2).toInt() : 0;
    return (zone.front() == QLatin1Char('-') ? -1 : 1) * (hours * 3600 + minutes * 60);
}

// The same moment: with a zone on both sides, the same instant; where one side has none (the
// format holds no zone, or the text typed gave none), the same clock reading.
bool sameMoment(const DateText& a, const DateText& b)
{
    if (a.dateLevel != b.dateLevel || a.timeLevel != b.timeLevel)
        return false;
    // Fractions of a second count: a date that lost them is another instant.
    const double fractionA = a.fraction.isEmpty() ? 0 : a.fraction.toDouble();
    const double fractionB = b.fraction.isEmpty() ? 0 : b.fraction.toDouble();
    if (!closeNumbers(fractionA, fractionB, 1e-6))
        return false;
    const auto zoneA = zoneSeconds(a.zone);
    const auto zoneB = zoneSeconds(b.zone);
    if (zoneA && zoneB && a.hasDate() && a.isValid() && b.isValid()) {
        const QDateTime instantA(QDate(a.year, std::max(a.month, 1), std::max(a.day, 1)), QTime(a.hour, a.minute, a.second),
                                 Qt::OffsetFromUTC, *zoneA);
        const QDateTime instantB(QDate(b.year, std::max(b.month, 1), std::max(b.day, 1)), QTime(b.hour, b.minute, b.second),
                                 Qt::OffsetFromUTC, *zoneB);
        return instantA == instantB;
    }
    if (zoneA && zoneB && *zoneA != *zoneB)
        return false;
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute
           && a.second == b.second;
}

// An altitude's measure with ExifTool's words for its side of the sea level ("35 m Above Sea
// Level", "5 m Below Sea Level") as a signed number of metres, which a plain number stands for.
Measure heightOf(Measure measure)
{
    if (measure.unit == QLatin1String("m Below Sea Level"))
        return Measure{-measure.number, QString()};
    if (measure.unit == QLatin1String("m Above Sea Level") || measure.unit == QLatin1String("m"))
        return Measure{measure.number, QString()};
    return measure;
}

bool isTextType(TagType type)
{
    return type == TagType::String || type == TagType::LongString;
}

} // namespace

bool WrittenValueMatch::sameText(const ostrak::TagItem& item, const QString& shown, const QString& held)
{
    if (shown == held)
        return true;
    // ExifTool drops the spaces that end a text in most formats.
    QString trimmed = shown;
    while (trimmed.endsWith(QLatin1Char(' ')))
        trimmed.chop(1);
    if (trimmed == held)
        return true;
    const TagType type = item.type();
    if (type == TagType::Boolean)
        return shown.compare(held, Qt::CaseInsensitive) == 0;

    const auto shownDate = DateText::parse(shown);
    const auto heldDate = DateText::parse(held);
    if (shownDate && heldDate
        && (type.isDateTimeOrPartial() || (shownDate->dateLevel == DateText::DateLevel::day && heldDate->hasTime())))
        return sameMoment(*shownDate, *heldDate);

    if (!isTextType(type) || isUnsignedCoordinate(item)) {
        auto shownMeasure = measureOf(shown);
        auto heldMeasure = measureOf(held);
        if (shownMeasure && heldMeasure && item.tagName().name().contains(QLatin1String("Altitude"))) {
            shownMeasure = heightOf(*shownMeasure);
            heldMeasure = heightOf(*heldMeasure);
        }
        if (shownMeasure && heldMeasure && shownMeasure->unit == heldMeasure->unit) {
            if (isUnsignedCoordinate(item))
                return closeNumbers(std::abs(shownMeasure->number), std::abs(heldMeasure->number), 3e-6);
            return closeNumbers(shownMeasure->number, heldMeasure->number);
        }
    }
    const QString name = item.tagName().name();
    if (name.contains(QLatin1String("GPS")) || name.contains(QLatin1String("Coordinates"))
        || name.contains(QLatin1String("Location"))) {
        const auto shownPosition = positionOf(shown);
        const auto heldPosition = positionOf(held);
        if (shownPosition && heldPosition) {
            if (isUnsignedCoordinate(item) && shownPosition->size() == 1 && heldPosition->size() == 1)
                return closeNumbers(std::abs(shownPosition->front()), std::abs(heldPosition->front()), 3e-6);
            return samePosition(*shownPosition, *heldPosition);
        }
    }
    return false;
}

bool WrittenValueMatch::matches(const ostrak::TagItem& item, const QStringList& shown, const TagValue& held)
{
    const auto sameItems = [&](const QStringList& heldItems) {
        if (heldItems.size() != shown.size())
            return false;
        for (qsizetype index = 0; index < shown.size(); ++index) {
            if (!sameText(item, shown[index], heldItems[index]))
                return false;
        }
        return true;
    };
    if (held.isList()) {
        if (sameItems(held.items()) || sameItems(held.numericItems()))
            return true;
    } else if (shown.size() == 1) {
        if (sameText(item, shown.front(), held.text()) || sameText(item, shown.front(), held.numericText()))
            return true;
    }
    // A list written as one text, or read as one.
    const QString joined = shown.join(QStringLiteral(", "));
    return joined == held.text() || joined == held.numericText();
}

} // namespace halvex
