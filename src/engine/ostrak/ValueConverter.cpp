/*
 * Converts tag values between entered text, stored text and typed QVariants, and orders such
 * QVariants. Single texts meet in elementFromString, which checks them against the item's choices
 * and the type and gives the stored form, or none when they do not fit. The storing methods for
 * sequences and lists split at commas and put each element through it, and one bad element fails
 * the whole value. elementObject builds a QVariant from that stored form, while
 * elementFromTypedValue goes the other way. compare is independent of the type and works on the
 * QVariants alone.
 */
#include "engine/ostrak/ValueConverter.h"

#include "engine/ostrak/DateTimeText.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace ostrak {

namespace {

// Used for joining only. Splitting is done at the bare comma with trimming afterwards, so "a,b"
// and "a, b" read alike.
const QString listSeparator = QStringLiteral(", ");

// "5.6", "1/200", "50.0 mm": a number, a fraction, or a number with one unit word.
std::optional<double> parseReal(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qsizetype slash = text.indexOf(u'/');
    if (slash > 0) {
        const double numerator = text.left(slash).trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
        const double denominator = text.mid(slash + 1).trimmed().toDouble(&ok);
        if (!ok || denominator == 0.0)
            return std::nullopt;
        return numerator / denominator;
    }
    double value = text.toDouble(&ok);
    if (!ok) {
        // Tried only when the whole text is not a number: "50.0 mm" captures "50.0" and gives 50,
        // while "50 mm x" has two words after the number and gives none.
        static const QRegularExpression withUnit(QStringLiteral("^(\\S+) [A-Za-z]+$"));
        const QRegularExpressionMatch match = withUnit.match(text);
        if (!match.hasMatch())
            return std::nullopt;
        value = match.capturedView(1).toDouble(&ok);
    }
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Reads an integer, with or without one unit word ("100 mm" gives 100), and gives none when it
// does not fit the type. The QVariant holds a qlonglong, or a qulonglong for values that need one.
std::optional<QVariant> parseInteger(QStringView text, TagType type)
{
    text = text.trimmed();
    static const QRegularExpression withUnit(QStringLiteral("^([+\\-]?\\d+) [A-Za-z]+$"));
    const QRegularExpressionMatch match = withUnit.match(text);
    if (match.hasMatch())
        text = match.capturedView(1);
    bool ok = false;
    // These two are parsed as unsigned, which refuses a minus sign and reaches values above the
    // signed maximum.
    if (type == TagType::Int64u || type == TagType::Digits) {
        const qulonglong value = text.toULongLong(&ok);
        if (!ok)
            return std::nullopt;
        return value <= qulonglong(std::numeric_limits<qlonglong>::max()) ? QVariant(qlonglong(value))
                                                                           : QVariant(value);
    }
    const qlonglong value = text.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const auto minimum = type.minimumNumberValue();
    const auto maximum = type.maximumNumberValue();
    // Int8u takes "255" and refuses "256". Integer has no bounds in TagType, so for it the range
    // of qlonglong is the limit.
    if ((minimum && double(value) < *minimum) || (maximum && double(value) > *maximum))
        return std::nullopt;
    return QVariant(value);
}

bool isNumeric(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isDateLike(const QVariant& value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

QDateTime asDateTime(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return QDateTime(value.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        // Times get one fixed day, so two of them compare by the clock alone. A date above gets
        // midnight for the same purpose.
        return QDateTime(QDate(2000, 1, 1), value.toTime());
    default:
        return value.toDateTime();
    }
}

// Gives each kind of value a class, so that compare can order mixed values: null first, then
// booleans, numbers, dates, texts, lists, bytes and the rest. The numbers are also the case labels
// in compare, so the two must change together.
int rank(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return 0;
    if (value.metaType().id() == QMetaType::Bool)
        return 1;
    if (isNumeric(value))
        return 2;
    if (isDateLike(value))
        return 3;
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return 4;
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
        return 5;
    case QMetaType::QByteArray:
        return 6;
    default:
        return 7;
    }
}

// Ignores case first and uses it only to break a tie, so "apple" and "Apple" stand together but
// compare equal only when they are identical.
int compareTexts(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded : QString::compare(a, b, Qt::CaseSensitive);
}

int compareNumbers(const QVariant& a, const QVariant& b)
{
    const int ida = a.metaType().id();
    const int idb = b.metaType().id();
    const bool aIsReal = ida == QMetaType::Double || ida == QMetaType::Float;
    const bool bIsReal = idb == QMetaType::Double || idb == QMetaType::Float;
    // Two integers are compared as integers, because a double has 53 bits of precision and would
    // make 9007199254740993 equal to 9007199254740992.
    if (!aIsReal && !bIsReal) {
        const bool aUnsigned = ida == QMetaType::ULongLong || ida == QMetaType::ULong;
        const bool bUnsigned = idb == QMetaType::ULongLong || idb == QMetaType::ULong;
        if (aUnsigned || bUnsigned) {
            // A negative signed number lies below every unsigned one.
            if (!aUnsigned && a.toLongLong() < 0)
                return -1;
            if (!bUnsigned && b.toLongLong() < 0)
                return 1;
            // Neither value is negative here, so reading both as unsigned changes neither.
            const qulonglong x = a.toULongLong(), y = b.toULongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    const double x = a.toDouble(), y = b.toDouble();
    return x < y ? -1 : (x > y ? 1 : 0);
}

QStringList listElements(const QVariant& value)
{
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList();
    QStringList texts;
    for (const QVariant& element : value.toList())
        texts.append(element.toString());
    return texts;
}

} // namespace

// Recognises the text ExifTool prints in place of binary data, such as "(Binary data 512 bytes,
// use -b option to extract)". The test for the bracket spares other texts the regular expression.
// The text must already be trimmed.
bool ValueConverter::isBinaryPlaceholder(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("^\\((Binary data \\d+ bytes|large binary data).*\\)$"));
    return text.startsWith(QLatin1Char('(')) && placeholder.match(text).hasMatch();
}

ValueConverter::ValueConverter(TagType type)
    : type_(type)
{
}

ValueConverter::ValueConverter(const TagItem& item)
    : type_(item.type())
    , sequence_(item.isInSequence())
    , item_(item)
{
}

// Gives the stored form of a whole value. For a sequence, blank elements are dropped and the rest
// rejoined: with Int8u, "1,, 2" becomes "1, 2", and "1, 300" gives none. A sequence of blanks
// gives an empty text, not none.
std::optional<QString> ValueConverter::stringValueFromStringValue(const QString& text) const
{
    if (!sequence_)
        return elementFromString(text);
    QStringList stored;
    for (const QString& element : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = element.trimmed();
        if (trimmed.isEmpty())
            continue;
        const auto converted = elementFromString(trimmed);
        if (!converted)
            return std::nullopt;
        stored.append(*converted);
    }
    return stored.join(listSeparator);
}

// Alt does not count as a list of items, so its text is kept in one piece, commas included.
bool ValueConverter::holdsItems() const
{
    const TagItem::ListKind kind = item_.listKind();
    return kind != TagItem::ListKind::None && kind != TagItem::ListKind::Alt;
}

// Without items the result is a list of exactly one stored text. This method and
// storedItemsFromItems call each other, but in opposite cases of holdsItems(), so the calls cannot
// loop.
std::optional<QStringList> ValueConverter::storedItemsFromStringValue(const QString& text) const
{
    if (!holdsItems()) {
        const std::optional<QString> stored = stringValueFromStringValue(text);
        return stored ? std::optional<QStringList>(QStringList{*stored}) : std::nullopt;
    }
    QStringList elements;
    for (const QString& element : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        elements.append(element);
    return storedItemsFromItems(elements);
}

// Takes items that are already apart, so a comma inside an item survives here, unlike in
// storedItemsFromStringValue, which splits at each one.
std::optional<QStringList> ValueConverter::storedItemsFromItems(const QStringList& items) const
{
    if (!holdsItems())
        return storedItemsFromStringValue(items.join(listSeparator));
    QStringList stored;
    for (const QString& item : items) {
        const QString trimmed = item.trimmed();
        if (trimmed.isEmpty())
            continue;
        const std::optional<QString> converted = elementFromString(trimmed);
        if (!converted)
            return std::nullopt;
        stored.append(*converted);
    }
    return stored;
}

QString ValueConverter::listText(const QStringList& items)
{
    return items.join(listSeparator);
}

// Splits a list text at commas, except inside items of `keptItems` that contain one themselves.
// With "dawn, mist" kept, the text "dawn, mist, dawn" gives "dawn, mist" and "dawn"; without it,
// three items.
QStringList ValueConverter::itemsFromListText(const QString& text, const QStringList& keptItems)
{
    // Longest first, so that an item holding a shorter one ("dawn, mist" and "dawn") wins.
    QStringList kept;
    for (const QString& item : keptItems) {
        // Items without a comma come out whole from the plain split, so only those with one need
        // matching.
        if (item.contains(QLatin1Char(',')) && !item.trimmed().isEmpty())
            kept.append(item.trimmed());
    }
    std::sort(kept.begin(), kept.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });

    QStringList items;
    qsizetype at = 0;
    const auto skipSpaces = [&text](qsizetype from) {
        while (from < text.size() && text.at(from).isSpace())
            ++from;
        return from;
    };
    while (at < text.size()) {
        at = skipSpaces(at);
        if (at >= text.size())
            break;
        qsizetype end = -1;
        for (const QString& item : std::as_const(kept)) {
            if (QStringView(text).mid(at).startsWith(item)) {
                const qsizetype after = skipSpaces(at + item.size());
                // A kept item counts only when a comma or the end follows. Otherwise "dawn, mist"
                // would match the start of "dawn, misty" and cut that word in two.
                if (after >= text.size() || text.at(after) == QLatin1Char(',')) {
                    end = at + item.size();
                    break;
                }
            }
        }
        if (end < 0) {
            end = text.indexOf(QLatin1Char(','), at);
            if (end < 0)
                end = text.size();
        }
        const QString item = text.mid(at, end - at).trimmed();
        if (!item.isEmpty())
            items.append(item);
        // Both ways of finding `end` stop before a comma or at the end of the text, so each round
        // passes one comma or finishes, and the loop ends even on ",,".
        at = skipSpaces(end);
        if (at < text.size() && text.at(at) == QLatin1Char(','))
            ++at;
    }
    return items;
}

// Gives an invalid QVariant for no text or a text that does not fit the type. Elements of a
// sequence are only split and trimmed, not converted, and come back as a QStringList.
QVariant ValueConverter::objectValueFromStringValue(const std::optional<QString>& text) const
{
    if (!text)
        return QVariant();
    if (sequence_) {
        QStringList elements;
        for (const QString& element : text->split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!element.trimmed().isEmpty())
                elements.append(element.trimmed());
        }
        return elements;
    }
    return elementObject(*text, false);
}

// Differs from objectValueFromStringValue in the flag alone, which makes elementObject decode
// "base64:" data into bytes.
QVariant ValueConverter::typedValueFromStringValue(const std::optional<QString>& text) const
{
    if (!text)
        return QVariant();
    if (sequence_)
        return objectValueFromStringValue(text);
    return elementObject(*text, true);
}

// The reverse of typedValueFromStringValue: gives the stored text of a typed value, and none for
// null or for a value that does not fit.
std::optional<QString> ValueConverter::stringValueFromTypedValue(const QVariant& value) const
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    const int id = value.metaType().id();
    if (id == QMetaType::QStringList || id == QMetaType::QVariantList) {
        // Outside a sequence a list is one text, so its elements are joined before the conversion:
        // "a" and "b" are stored as "a, b".
        if (!sequence_)
            return stringValueFromStringValue(listElements(value).join(listSeparator));
        QStringList stored;
        for (const QVariant& element : value.toList()) {
            const auto converted = elementFromTypedValue(element);
            if (!converted)
                return std::nullopt;
            if (!converted->isEmpty())
                stored.append(*converted);
        }
        return stored.join(listSeparator);
    }
    // A text may hold a whole sequence, so it takes the route that splits at commas.
    if (id == QMetaType::QString)
        return stringValueFromStringValue(value.toString());
    return elementFromTypedValue(value);
}

bool ValueConverter::isLessThanOrEqualTo(const QVariant& first, const QVariant& second)
{
    return compare(first, second) <= 0;
}

// Returns a negative number, zero or a positive number. Values of different rank are ordered by
// rank alone, so the number 5 comes before the text "1".
int ValueConverter::compare(const QVariant& a, const QVariant& b)
{
    const int rankA = rank(a);
    const int rankB = rank(b);
    if (rankA != rankB)
        return rankA < rankB ? -1 : 1;
    switch (rankA) {
    case 0:
        return 0;
    case 1:
        return int(a.toBool()) - int(b.toBool());
    case 2:
        return compareNumbers(a, b);
    case 3: {
        const QDateTime x = asDateTime(a), y = asDateTime(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case 5: {
        const QStringList x = listElements(a), y = listElements(b);
        // The first differing element decides. When one list is the beginning of the other, the
        // shorter comes first.
        for (qsizetype i = 0; i < qMin(x.size(), y.size()); ++i) {
            if (const int order = compareTexts(x[i], y[i]); order != 0)
                return order;
        }
        return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
    }
    case 6: {
        const QByteArray x = a.toByteArray(), y = b.toByteArray();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    default:
        return compareTexts(a.toString(), b.toString());
    }
}

std::optional<QString> ValueConverter::elementFromString(const QString& text) const
{
    // The placeholder describes the data and is not the data; storing it would replace the tag's
    // value with that description.
    if (isBinaryPlaceholder(text.trimmed()))
        return std::nullopt;
    if (!item_.choices().isEmpty()) {
        // Choices are stored by value; their descriptions are what ExifTool prints.
        const QString trimmed = text.trimmed();
        // Values are tried before descriptions, so a text that is both counts as the value. With a
        // choice "2" described as "Average", both texts are stored as "2".
        if (item_.indexOfValue(trimmed))
            return trimmed;
        if (const auto value = item_.valueOfDescription(trimmed))
            return value;
        // Booleans go on to the switch, where booleanValue also takes words such as "true" or "on"
        // that the choices may not list.
        if (type_ != TagType::Boolean)
            return std::nullopt;
    }
    switch (type_.value()) {
    case TagType::String:
    case TagType::LongString:
    case TagType::Struct:
        return text;
    case TagType::Country: {
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
    }
    case TagType::Boolean: {
        const auto value = booleanValue(text);
        return value ? booleanText(*value) : std::nullopt;
    }
    case TagType::Real:
    case TagType::Speed: {
        const auto value = parseReal(text);
        if (!value || (type_ == TagType::Speed && *value < 0))
            return std::nullopt;
        // The number is parsed only as a check and the text is kept, so "1/200" stays a fraction
        // and is not stored as 0.005.
        return text.trimmed();
    }
    case TagType::Base64Image: {
        QString data = text.trimmed();
        // No picture is the empty value, which deletes the tag as an empty text does.
        if (data.isEmpty())
            return QString();
        if (data.startsWith(QLatin1String("base64:")))
            data = data.mid(7);
        // The prefix is off at this point, since it is not Base64 itself, and is put back below,
        // so input with or without it is stored alike. A bare "base64:" gives none.
        const auto decoded = QByteArray::fromBase64Encoding(data.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (data.isEmpty() || !decoded || decoded.decoded.isEmpty())
            return std::nullopt;
        return QStringLiteral("base64:") + data;
    }
    case TagType::Binary:
        return text;
    default:
        break;
    }
    if (type_.isInteger()) {
        const auto value = parseInteger(text, type_);
        if (!value)
            return std::nullopt;
        if (type_ == TagType::Digits)
            return text.trimmed().section(QLatin1Char(' '), 0, 0); // keeps the leading zeros IPTC counts
        // Writes the parsed number, not the input, so "+007" and "7" are both stored as "7" and a
        // unit word is dropped.
        return value->toString();
    }
    if (type_.isDateTimeOrPartial()) {
        const auto parts = DateTimeText::parse(text);
        return parts ? parts->format(type_, true) : std::nullopt;
    }
    return text;
}

// Runs the text through elementFromString first, so what follows works on a checked value and a
// choice's description has already become its value.
QVariant ValueConverter::elementObject(const QString& text, bool typed) const
{
    const auto stored = elementFromString(text);
    if (!stored)
        return QVariant();
    if (type_ == TagType::Boolean) {
        const auto value = booleanValue(*stored);
        return value ? QVariant(*value) : QVariant();
    }
    // Choices of a number type go on and become numbers: "Average" for the value "2" ends as 2.
    // Other choices stay text.
    if (!item_.choices().isEmpty() && !type_.isNumber())
        return *stored;
    // Must come before isNumber(), which is true for integers too; parseReal would turn them into
    // doubles and lose digits of large 64-bit values.
    if (type_.isInteger())
        return parseInteger(*stored, type_).value_or(QVariant());
    if (type_.isNumber()) {
        const auto value = parseReal(*stored);
        return value ? QVariant(*value) : QVariant();
    }
    if (type_.isDateTimeOrPartial()) {
        // The text as read, not as stored: a time stamp keeps the zone it was given in.
        const auto parts = DateTimeText::parse(text);
        const auto dateTime = parts ? parts->toDateTime() : std::nullopt;
        return dateTime ? QVariant(*dateTime) : QVariant();
    }
    if (typed && (type_ == TagType::Base64Image || type_ == TagType::Binary)
        && stored->startsWith(QLatin1String("base64:"))) {
        return QByteArray::fromBase64(stored->mid(7).toLatin1());
    }
    return *stored;
}

// Converts one value by its QVariant type. Texts, numbers and most other kinds are written as text
// and checked by elementFromString, while dates, image bytes and booleans for a Boolean tag are
// formatted directly.
std::optional<QString> ValueConverter::elementFromTypedValue(const QVariant& value) const
{
    const int id = value.metaType().id();
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (id == QMetaType::QString)
        return elementFromString(value.toString());
    if (id == QMetaType::Bool) {
        if (type_ == TagType::Boolean)
            return booleanText(value.toBool());
        // A number type stores a boolean as "1" or "0", and other types get the words, which must
        // still pass elementFromString.
        return elementFromString(type_.isNumber() ? QString::number(int(value.toBool()))
                                                  : (value.toBool() ? QStringLiteral("True") : QStringLiteral("False")));
    }
    if (isDateLike(value)) {
        const auto parts = DateTimeText::fromDateTime(asDateTime(value));
        if (!parts)
            return std::nullopt;
        if (type_.isDateTimeOrPartial())
            return parts->format(type_);
        // Text tags have no date format of their own, so they get the form with date, time and
        // zone. The remaining types refuse a date.
        if (type_ == TagType::String || type_ == TagType::LongString)
            return parts->format(TagType::DateTimeZ);
        return std::nullopt;
    }
    if (id == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // Empty bytes give none here, whereas an empty text for a Base64Image gives the empty
        // value.
        if (type_ == TagType::Base64Image || type_ == TagType::Binary)
            return bytes.isEmpty() ? std::nullopt
                                   : std::optional<QString>(QStringLiteral("base64:") + QString::fromLatin1(bytes.toBase64()));
        return elementFromString(QString::fromUtf8(bytes));
    }
    if (isNumeric(value)) {
        if (type_.isInteger()) {
            const double number = value.toDouble();
            // Refuses fractions instead of rounding them: 2.5 gives none, while 2.0 passes and is
            // written as "2".
            if (std::floor(number) != number)
                return std::nullopt;
        }
        const bool real = id == QMetaType::Double || id == QMetaType::Float;
        // Fifteen significant digits write 0.1 as "0.1"; seventeen would show the binary rounding
        // as 0.10000000000000001.
        const QString text = real ? QString::number(value.toDouble(), 'g', 15) : value.toString();
        return elementFromString(text);
    }
    if (value.canConvert<QString>())
        return elementFromString(value.toString());
    return std::nullopt;
}

// Relies on the order "no" then "yes" that TagTypeRules::isYesNoChoice demands: with the values
// "0" for No and "1" for Yes, true gives "1".
std::optional<QString> ValueConverter::booleanText(bool value) const
{
    // Yes/no choices store their own values; XMP booleans are "True" and "False".
    if (item_.choices().size() == 2)
        return item_.choices()[value ? 1 : 0].first;
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// The item's own two values are tried first and must match in case; only then do the general words
// apply, in any case. A blank or unknown text gives none, not false.
std::optional<bool> ValueConverter::booleanValue(const QString& text) const
{
    const QString trimmed = text.trimmed();
    if (item_.choices().size() == 2) {
        if (trimmed == item_.choices()[1].first)
            return true;
        if (trimmed == item_.choices()[0].first)
            return false;
    }
    static const QStringList yes = {QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on"), QStringLiteral("1")};
    static const QStringList no = {QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("off"), QStringLiteral("0")};
    if (yes.contains(trimmed, Qt::CaseInsensitive))
        return true;
    if (no.contains(trimmed, Qt::CaseInsensitive))
        return false;
    return std::nullopt;
}

} // namespace ostrak
