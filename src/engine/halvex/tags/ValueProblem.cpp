#include "engine/halvex/tags/ValueProblem.h"

#include "engine/halvex/tags/SeveralNumbersText.h"

#include "engine/ostrak/DateTimeText.h"
#include "engine/ostrak/TagType.h"
#include "engine/ostrak/ValueConverter.h"

#include <QMutex>
#include <QRegularExpression>

namespace halvex {

namespace {

using ostrak::TagType;

// ExifTool's zeros for a date never set, in any of its forms ("0000:00:00 00:00:00",
// "0000:00:00", "0000-00-00T00:00:00Z").
bool isUnsetDate(const QString& text)
{
    static const QRegularExpression zeros(QStringLiteral(R"(^0{4}[:\-]0{2}[:\-]0{2}(?:[ T]0{2}:0{2}(?::0{2})?)?(?:Z|[+\-]\d{2}:?\d{2})?$)"));
    return zeros.match(text.trimmed()).hasMatch();
}

// A tag that keeps keywords as one text, separated by commas (a movie's Keys or ItemList
// keywords).
bool keepsKeywordsAsOneText(const ostrak::TagItem& item)
{
    return item.tagName().name().contains(u"Keyword") && !ostrak::ValueConverter(item).holdsItems();
}

// The text a read gives a binary value in place of its bytes.
bool isPlaceholderOfData(const QString& text)
{
    // A long text is none, and a pattern looks through the whole text before it begins.
    if (text.size() > 200)
        return false;
    static const QRegularExpression placeholder(QStringLiteral(R"(^\(Binary data \d+ bytes(, use -b option to extract)?\)$)"));
    return placeholder.match(text.trimmed()).hasMatch();
}

// A binary tag that holds a picture (cover art, a thumbnail, a preview).
bool holdsPicture(const ostrak::TagItem& item)
{
    static const QRegularExpression picture(QStringLiteral("Image|Art|Thumbnail|Preview|Picture|Cover"));
    return item.type() == TagType::Base64Image
           || (item.type() == TagType::Binary && picture.match(item.tagName().name()).hasMatch());
}

// The bytes begin as a picture's do (JPEG, PNG, GIF, TIFF, BMP, WebP, HEIF/AVIF, JPEG 2000).
bool isPictureData(const QByteArray& bytes)
{
    static const QList<QByteArray> signatures{QByteArray("\xff\xd8\xff"), QByteArray("\x89PNG\r\n\x1a\n"),
                                              QByteArray("GIF87a"), QByteArray("GIF89a"), QByteArray("II*\0", 4),
                                              QByteArray("MM\0*", 4), QByteArray("BM"),
                                              QByteArray("\0\0\0\x0cjP  ", 8)};
    for (const QByteArray& signature : signatures) {
        if (bytes.startsWith(signature))
            return true;
    }
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return true;
    return bytes.mid(4, 4) == "ftyp";
}

// Tags whose standard bounds them more narrowly than their type: the lowest and highest value.
std::optional<std::pair<double, double>> rangeOf(const ostrak::TagItem& item)
{
    if (item.tagName().group() == u"XMP-xmp" && item.tagName().name() == u"Rating")
        return std::make_pair(-1.0, 5.0);
    return std::nullopt;
}

ValueProblem::Kind kindFor(SeveralNumbersText::Form form)
{
    switch (form) {
    case SeveralNumbersText::Form::latitude:
        return ValueProblem::Kind::notLatitude;
    case SeveralNumbersText::Form::longitude:
        return ValueProblem::Kind::notLongitude;
    case SeveralNumbersText::Form::position:
        return ValueProblem::Kind::notPosition;
    case SeveralNumbersText::Form::altitude:
        return ValueProblem::Kind::notAltitude;
    case SeveralNumbersText::Form::decimalNumbers:
        return ValueProblem::Kind::notDecimalNumbers;
    case SeveralNumbersText::Form::wholeNumbers:
        break;
    }
    return ValueProblem::Kind::notWholeNumbers;
}

ValueProblem::Kind kindFor(const ostrak::TagItem& item)
{
    const TagType type = item.type();
    if (type == TagType::Boolean)
        return ValueProblem::Kind::notBoolean;
    if (!item.choices().isEmpty())
        return ValueProblem::Kind::notChoice;
    if (type == TagType::Speed)
        return ValueProblem::Kind::notSpeed;
    if (type.isInteger())
        return ValueProblem::Kind::notWholeNumber;
    if (type.isNumber())
        return ValueProblem::Kind::notNumber;
    if (type.isDateTimeOrPartial())
        return ValueProblem::Kind::notDate;
    return ValueProblem::Kind::notPicture;
}

// A "base64:" text that decodes to a picture's bytes. A picture set on many files is one text
// shared by them all: it is decoded once, for the first file, and the verdict kept with it.
bool isPictureText(const QString& value)
{
    static QMutex mutex;
    // Held, so that its characters cannot be freed and others take their place.
    static QString judged;
    static bool judgedPicture = false;
    {
        QMutexLocker locker(&mutex);
        if (value.size() == judged.size() && (value.constData() == judged.constData() || value == judged))
            return judgedPicture;
    }
    const auto decoded = QByteArray::fromBase64Encoding(QStringView(value).mid(7).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const bool picture = decoded && isPictureData(*decoded);
    QMutexLocker locker(&mutex);
    judged = value;
    judgedPicture = picture;
    return picture;
}

} // namespace

std::optional<ValueProblem> ValueProblem::of(const ostrak::TagItem& item, const QStringList& values)
{
    if (values.isEmpty() || (values.size() == 1 && values.constFirst().isEmpty()))
        return std::nullopt;
    for (const QString& value : values) {
        if (isPlaceholderOfData(value))
            return ValueProblem{Kind::placeholderOfData, item, value};
        // Written, the text would read back cut or without it, whichever reader reads it.
        if (value.contains(QChar(0)))
            return ValueProblem{Kind::holdsNul, item, value};
    }
    if (item.isFallback())
        return std::nullopt;
    if (holdsPicture(item)) {
        const QString& value = values.constFirst();
        if (!value.startsWith(u"base64:"))
            return ValueProblem{Kind::notPicture, item, value};
        if (!isPictureText(value))
            return ValueProblem{Kind::notPicture, item, value};
        return std::nullopt;
    }
    if (const auto range = rangeOf(item)) {
        for (const QString& value : values) {
            bool ok = false;
            const double number = value.trimmed().toDouble(&ok);
            if (!ok)
                return ValueProblem{Kind::notNumber, item, value};
            if (number < range->first || number > range->second)
                return ValueProblem{Kind::outsideRange, item, value};
        }
    }
    // Several numbers in one text: ExifTool would pick numbers out of any text given.
    if (const std::optional<SeveralNumbersText::Form> form = SeveralNumbersText::formOf(item)) {
        const QString text = ostrak::ValueConverter::listText(values);
        if (!SeveralNumbersText::holds(item, text))
            return ValueProblem{kindFor(*form), item, text.trimmed()};
        return std::nullopt;
    }
    const TagType type = item.type();
    if (values.size() > 1) {
        if (std::optional<ValueProblem> problem = ofItems(item, values))
            return problem;
    }
    switch (type.value()) {
    case TagType::String:
    case TagType::LongString:
    case TagType::Struct:
    case TagType::Binary:
    case TagType::Country:
        if (item.choices().isEmpty())
            return std::nullopt;
        break;
    default:
        break;
    }
    const ostrak::ValueConverter converter(item);
    // A list is judged item by item; a tag of one text takes its items as one text.
    const QStringList judged = converter.holdsItems() ? values : QStringList{ostrak::ValueConverter::listText(values)};
    for (const QString& value : judged) {
        if (value.trimmed().isEmpty() && converter.holdsItems())
            continue;
        if (type.isDateTimeOrPartial() && isUnsetDate(value))
            return ValueProblem{Kind::unsetDate, item, value};
        if (!converter.stringValueFromStringValue(value))
            return ValueProblem{kindFor(item), item, value};
    }
    return std::nullopt;
}

bool ValueProblem::keepsItemsAsOneText(const ostrak::TagItem& item)
{
    return keepsKeywordsAsOneText(item);
}

std::optional<ValueProblem> ValueProblem::ofItems(const ostrak::TagItem& item, const QStringList& items)
{
    if (!keepsKeywordsAsOneText(item))
        return std::nullopt;
    for (const QString& value : items) {
        if (value.contains(QLatin1Char(',')))
            return ValueProblem{Kind::itemHoldsComma, item, value.trimmed()};
    }
    return std::nullopt;
}

} // namespace halvex
