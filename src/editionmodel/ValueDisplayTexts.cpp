/*
 * Turns a tag's stored string into the text a row shows. The functions for numbers, fractions, yes
 * or no, keywords and countries send the string through the tag's converter and check the type of
 * the variant that comes back before they format it, so a failed conversion becomes none, or "no"
 * for a yes-or-no value. Dates take a longer path: partialDateText() first catches a year or month
 * alone, and other values go on with the styles of dateTimeStyles() to formatDateTime(), which
 * formats with ICU. tagNote() and storedChoiceValue() stand apart and only look things up.
 */
#include "editionmodel/ValueDisplayTexts.h"

#include "editionmodel/TagNumberFormatter.h"
#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/places/Country.h"
#include "engine/ostrak/ValueConverter.h"
#include "platform/brisa/core/RealNumber.h"
#include "platform/brisa/core/UserDefaults.h"
#include "widgets/TextLocalizer.h"
#include "widgets/settings/GeneralSettings.h"

#include <QHash>
#include <QTimeZone>

#include <unicode/udat.h>
#include <unicode/udatpg.h>

#include <memory>

namespace corvelle {

namespace {

// The ICU style of a style index, none to full.
UDateFormatStyle icuStyle(int style)
{
    switch (style) {
    case 1:
        return UDAT_SHORT;
    case 2:
        return UDAT_MEDIUM;
    case 3:
        return UDAT_LONG;
    case 4:
        return UDAT_FULL;
    default:
        return UDAT_NONE;
    }
}

// Adds the zone's short name ("GMT+2", "UTC") to a pattern that shows a time without one.
void nameZone(UDateFormat* format)
{
    UErrorCode status = U_ZERO_ERROR;
    UChar buffer[256];
    const int32_t length = udat_toPattern(format, false, buffer, 256, &status);
    // A pattern of 256 or more units left no room for its terminator or was cut, so the format
    // keeps the pattern it has.
    if (U_FAILURE(status) || length >= 256)
        return;
    QString pattern = QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
    // Letters inside quotes are literal text, as in "d 'de' MMMM", and do not count as zone
    // fields. A doubled quote flips the flag twice and changes nothing.
    bool quoted = false;
    for (const QChar c : std::as_const(pattern)) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && QStringView(u"zZvVOXx").contains(c))
            return;
    }
    pattern += QStringLiteral(" z");
    udat_applyPattern(format, false, reinterpret_cast<const UChar*>(pattern.utf16()), int32_t(pattern.size()));
}

bool isNumber(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A date the value holds in part, a year or a year and its month, in the locale's words
// ("1987", "June 1987"); none for any other value. No day, time or zone is made up for it.
std::optional<QString> partialDateText(const QString& value, const QLocale& locale)
{
    const std::optional<halvex::DateText> held = halvex::DateText::parse(value);
    // Held to a year or a year and month with no time; a full date is left to the caller's
    // ordinary formatting.
    if (!held || held->hasTime() || !held->isValid()
        || (held->dateLevel != halvex::DateText::DateLevel::year && held->dateLevel != halvex::DateText::DateLevel::month))
        return std::nullopt;
    const bool withMonth = held->dateLevel == halvex::DateText::DateLevel::month;
    const QString fallback = withMonth ? locale.toString(QDate(held->year, held->month, 1), QStringLiteral("MMMM yyyy"))
                                       : QString::number(held->year);
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray localeName = locale.name().toLatin1();
    std::unique_ptr<UDateTimePatternGenerator, decltype(&udatpg_close)> generator(udatpg_open(localeName.constData(), &status),
                                                                                 &udatpg_close);
    if (U_FAILURE(status) || !generator)
        return fallback;
    // A skeleton names the wanted fields only; ICU returns a pattern with the locale's own order
    // and joining words.
    const QString skeleton = withMonth ? QStringLiteral("yMMMM") : QStringLiteral("y");
    UChar pattern[128];
    const int32_t patternLength =
        udatpg_getBestPattern(generator.get(), reinterpret_cast<const UChar*>(skeleton.utf16()), int32_t(skeleton.size()),
                              pattern, 128, &status);
    if (U_FAILURE(status) || patternLength >= 128)
        return fallback;
    static const QString utc = QStringLiteral("UTC");
    std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
        udat_open(UDAT_PATTERN, UDAT_PATTERN, localeName.constData(), reinterpret_cast<const UChar*>(utc.utf16()),
                  int32_t(utc.size()), pattern, patternLength, &status),
        &udat_close);
    if (U_FAILURE(status) || !format)
        return fallback;
    // The first day and noon are only there to make a moment. It is built in UTC and the format
    // above is in UTC too, so no offset can shift June into May or a year into the one before.
    const QDateTime first(QDate(held->year, withMonth ? held->month : 1, 1), QTime(12, 0), Qt::UTC);
    UChar buffer[128];
    const int32_t length = udat_format(format.get(), UDate(first.toMSecsSinceEpoch()), buffer, 128, nullptr, &status);
    if (U_FAILURE(status) || length >= 128)
        return fallback;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

} // namespace

DateTimeStyles dateTimeStyles(ostrak::TagType type)
{
    const brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    const int date = int(defaults.value(Settings::generalUserChoiceDateStyle()));
    const int time = int(defaults.value(Settings::generalUserChoiceTimeStyle()));
    // With date style 2 and time style 1, a DateTime gets {2, 1}, a DigitsDate {2, 0} and a
    // DigitsTime {0, 1}; the types under default get {0, 0}, for which formatDateTime() returns an
    // empty string.
    switch (type.value()) {
    case ostrak::TagType::Date:
    case ostrak::TagType::DateTime:
    case ostrak::TagType::DateTimeZ:
        return {date, time};
    case ostrak::TagType::PartialDate:
    case ostrak::TagType::DigitsDate:
        return {date, 0};
    case ostrak::TagType::PartialTime:
    case ostrak::TagType::DigitsTime:
        return {0, time};
    default:
        return {0, 0};
    }
}

QString formatDateTime(const QDateTime& dateTime, DateTimeStyles styles, const QLocale& locale, bool namingZone)
{
    // The indexes are tested through icuStyle(), so a number outside 1 to 4 counts as none as
    // well.
    if (!dateTime.isValid() || (icuStyle(styles.date) == UDAT_NONE && icuStyle(styles.time) == UDAT_NONE))
        return QString();
    // ICU rather than QLocale: it has all four styles, and joins date and time the locale's way.
    // The computer's zone is named to ICU, which would otherwise keep the one it first found.
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray localeName = locale.name().toLatin1();
    const QString zoneId = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    // ICU takes the time style before the date style, the reverse of DateTimeStyles; both are the
    // same enum, so a swap would compile. No pattern is passed, as the styles pick it.
    std::unique_ptr<UDateFormat, decltype(&udat_close)> format(
        udat_open(icuStyle(styles.time), icuStyle(styles.date), localeName.constData(),
                  reinterpret_cast<const UChar*>(zoneId.utf16()), int32_t(zoneId.size()), nullptr, -1, &status),
        &udat_close);
    if (U_FAILURE(status) || !format)
        return locale.toString(dateTime.toLocalTime(), QLocale::ShortFormat);
    if (namingZone && icuStyle(styles.time) != UDAT_NONE)
        nameZone(format.get());
    // Both sides count milliseconds since 1970 in UTC, so the moment needs no conversion; the
    // format applies the zone.
    const UDate moment = UDate(dateTime.toMSecsSinceEpoch());
    UChar buffer[256];
    const int32_t length = udat_format(format.get(), moment, buffer, 256, nullptr, &status);
    // Exactly 256 units is still a full result: ICU only warns about the missing terminator, and
    // the string is built from the length.
    if (U_FAILURE(status) || length > 256)
        return locale.toString(dateTime.toLocalTime(), QLocale::ShortFormat);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length);
}

std::optional<QString> dateDisplayText(const ostrak::TagItem& tagItem, const std::optional<QDateTime>& date)
{
    if (!date)
        return std::nullopt;
    // A time alone names no day, so no zone's offset either.
    const ostrak::TagType type = tagItem.type();
    const bool instant = type == ostrak::TagType::Date || type == ostrak::TagType::DateTime
                      || type == ostrak::TagType::DateTimeZ;
    return formatDateTime(*date, dateTimeStyles(type), QLocale(), instant);
}

std::optional<QString> dateDisplayText(const ostrak::TagItem& tagItem, const QString& value)
{
    // Goes first and does not look at the tag's type, so a value held as "1987" is shown as the
    // year and does not reach the converter here.
    if (const std::optional<QString> partial = partialDateText(value, QLocale()))
        return partial;
    const QVariant typed = tagItem.converter().typedValueFromStringValue(value);
    if (typed.metaType().id() != QMetaType::QDateTime)
        return std::nullopt;
    return dateDisplayText(tagItem, typed.toDateTime());
}

std::optional<QString> numberDisplayText(const ostrak::TagItem& tagItem, const QString& value)
{
    const QVariant object = tagItem.converter().objectValueFromStringValue(value);
    if (!isNumber(object))
        return std::nullopt;
    // An integer type rounds the number and shows no fraction digits; for another type 1234.5
    // becomes "1,234.50" in US English.
    return TagNumberFormatter(tagItem.type()).string(object.toDouble());
}

std::optional<QString> fractionDisplayText(const ostrak::TagItem& tagItem, const QString& value)
{
    const QVariant object = tagItem.converter().objectValueFromStringValue(value);
    if (!isNumber(object))
        return std::nullopt;
    const auto fraction = brisa::fraction(object.toDouble(), 1e-06);
    if (!fraction)
        return std::nullopt;
    return QStringLiteral("%1 / %2").arg(fraction->numerator).arg(fraction->denominator);
}

QString yesNoDisplayText(const ostrak::TagItem& tagItem, const QString& value)
{
    const QVariant typed = tagItem.converter().typedValueFromStringValue(value);
    // The type is tested before toBool(), which would turn a string such as "No" into true.
    const bool yes = typed.metaType().id() == QMetaType::Bool && typed.toBool();
    return localizedString(yes ? QStringLiteral("EditionViewTagValuePopUpYesTitle")
                               : QStringLiteral("EditionViewTagValuePopUpNoTitle"));
}

std::optional<QStringList> keywordList(const ostrak::TagItem& tagItem, const QString& value)
{
    const QVariant object = tagItem.converter().objectValueFromStringValue(value);
    // Both list types are accepted. An empty list gives an empty list of words, not none.
    if (object.metaType().id() == QMetaType::QStringList)
        return object.toStringList();
    if (object.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    QStringList words;
    for (const QVariant& element : object.toList()) {
        // One element that is not a string voids the whole list, so no keyword is dropped
        // unnoticed.
        if (element.metaType().id() != QMetaType::QString)
            return std::nullopt;
        words.append(element.toString());
    }
    return words;
}

std::optional<QString> countryDisplayText(const ostrak::TagItem& tagItem, const QString& value)
{
    if (tagItem.type() != ostrak::TagType::Country)
        return std::nullopt;
    const QVariant typed = tagItem.converter().typedValueFromStringValue(value);
    if (typed.metaType().id() != QMetaType::QString)
        return std::nullopt;
    const auto country = halvex::Country::fromCode(typed.toString());
    if (!country)
        return std::nullopt;
    return QStringLiteral("%1 (%2)").arg(country->localizedName(), country->code());
}

std::optional<QString> tagNote(const ostrak::TagName& tagName)
{
    // Built once, at the first call, so the note keeps the language in use at that moment. The six
    // tags share one text.
    static const QHash<ostrak::TagName, QString> notes = [] {
        const QString note = localizedString(QStringLiteral("TagNotePlistItunMOVI"));
        QHash<ostrak::TagName, QString> table;
        for (const ostrak::TagItem& item :
             {ostrak::TagItem::itemPLISTCast(), ostrak::TagItem::itemPLISTCodirectors(),
              ostrak::TagItem::itemPLISTDirectors(), ostrak::TagItem::itemPLISTProducers(),
              ostrak::TagItem::itemPLISTScreenwriters(), ostrak::TagItem::itemPLISTStudio()}) {
            table.insert(item.tagName(), note);
        }
        return table;
    }();
    const auto found = notes.constFind(tagName);
    if (found == notes.constEnd())
        return std::nullopt;
    return *found;
}

QString storedChoiceValue(const ostrak::TagItem& tagItem, const QString& value)
{
    // Stored values are tried before descriptions, so a text that is both is kept as it is. One
    // that is neither is returned unchanged too.
    if (tagItem.indexOfValue(value))
        return value;
    return tagItem.valueOfDescription(value).value_or(value);
}

} // namespace corvelle
