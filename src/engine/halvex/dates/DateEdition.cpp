/*
 * Works out what a tag's date text becomes under an edition: select sets a date, update replaces
 * single components, shift adds signed amounts, and restore and remove give marker values.
 * editedValue() is the way in: it parses the text, moves a zoned instant to the computer's clock,
 * hands it to selected(), updated() or shifted(), and moves the result back to the original zone.
 * An empty result means the edition cannot be applied to that text. Editions also convert to a
 * compact text form and back.
 */
#include "engine/halvex/dates/DateEdition.h"

#include "engine/halvex/dates/DateTextZone.h"
#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/tags/TagValueMarker.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace halvex {

namespace {

using DateLevel = DateText::DateLevel;
using TimeLevel = DateText::TimeLevel;

// The component names of the text form, in member order.
constexpr std::array<const char16_t*, 6> componentNames{u"day", u"month", u"year",
                                                         u"hour", u"minute", u"second"};

// Indexed by the numeric value of Kind, which is cast both ways below, so the order must match
// that enum.
constexpr std::array<const char16_t*, 5> caseNames{u"select", u"update", u"shift", u"restore", u"remove"};

// The index of a name in a list of names; nothing when it is not there.
template<size_t N>
std::optional<size_t> indexOf(const std::array<const char16_t*, N>& names, QStringView name)
{
    for (size_t i = 0; i < N; ++i) {
        if (name == QStringView(names[i]))
            return i;
    }
    return std::nullopt;
}

// The order must match componentNames, since description() pairs the two by index.
std::array<std::optional<int>, 6> componentsOf(const DateValues& values)
{
    return {values.day(), values.month(), values.year(), values.hour(), values.minute(), values.second()};
}

// C++ division rounds toward zero, while carrying into an earlier day or year needs rounding down:
// -1 by 12 gives -1 here, not 0.
qint64 floorDivision(qint64 value, qint64 divisor)
{
    return value / divisor - ((value % divisor != 0 && (value < 0) != (divisor < 0)) ? 1 : 0);
}

// Never negative for a positive divisor: -1 by 12 gives 11, which as a month index from 0 is
// December.
qint64 floorModulo(qint64 value, qint64 divisor)
{
    return value - floorDivision(value, divisor) * divisor;
}

// Counts down from the year and stops at the first gap, so a year and a day without a month give
// only the year level.
DateLevel givenDateLevel(const DateValues& values)
{
    if (!values.year())
        return DateLevel::none;
    if (!values.month())
        return DateLevel::year;
    return values.day() ? DateLevel::day : DateLevel::month;
}

bool hasTimeComponent(const DateValues& values)
{
    return values.hour() || values.minute() || values.second();
}

std::optional<QString> validText(const DateText& date)
{
    if (!date.isValid())
        return std::nullopt;
    return date.text();
}

// Builds a date from the given components, on top of the current one if there is one. Date
// components not given keep their current value, but time components not given become 0: 10:20:30
// with only hour 8 given becomes hour 8, minute 0, second 0.
std::optional<QString> selected(const DateValues& values, const std::optional<DateText>& current)
{
    DateText result;
    if (current) {
        result = *current;
        // Precision is only ever raised: a text holding a year becomes a full date when year,
        // month and day are given, and a full date stays full when only the year is.
        if (result.hasDate())
            result.dateLevel = std::max(result.dateLevel, givenDateLevel(values));
        // Seconds are added only to a text that already has a time; a date alone does not gain one
        // here.
        if (result.hasTime() && values.second())
            result.timeLevel = TimeLevel::second;
    } else {
        // Without a text the components given must form a date from the year down.
        result.dateLevel = givenDateLevel(values);
        const bool gap = (values.month() && !values.year()) || (values.day() && !values.month());
        if (gap)
            return std::nullopt;
        if (hasTimeComponent(values))
            result.timeLevel = TimeLevel::second;
        // A time without a date is accepted, but an edition with no components has nothing to
        // build from.
        if (!result.hasDate() && !result.hasTime())
            return std::nullopt;
    }
    result.year = values.year().value_or(result.year);
    result.month = values.month().value_or(result.month);
    result.day = values.day().value_or(result.day);
    result.hour = values.hour().value_or(0);
    result.minute = values.minute().value_or(0);
    result.second = values.second().value_or(0);
    result.fraction.clear();
    return validText(result);
}

// A date held in part goes one level down for each component given next below what it holds.
DateText extendedDate(const DateValues& values, const DateText& current)
{
    DateText result = current;
    // The month step must run before the day step, so that a year given both a month and a day
    // goes down two levels. A day alone leaves a year as it is.
    if (result.dateLevel == DateLevel::year && values.month()) {
        result.dateLevel = DateLevel::month;
        result.month = *values.month();
    }
    if (result.dateLevel == DateLevel::month && values.day()) {
        result.dateLevel = DateLevel::day;
        result.day = *values.day();
    }
    return result;
}

std::optional<QString> updated(const DateValues& values, const QString& text, const DateText& held)
{
    const DateText current = extendedDate(values, held);
    const bool extended = current.dateLevel != held.dateLevel;
    const bool holdsMonth = current.dateLevel >= DateLevel::month;
    const bool holdsDay = current.dateLevel == DateLevel::day;
    const bool holdsSecond = current.timeLevel == TimeLevel::second;
    // A component counts only if the text holds it at that precision: a second given for a time
    // held to the minute touches nothing.
    const bool touchesDate = (current.hasDate() && values.year()) || (holdsMonth && values.month())
        || (holdsDay && values.day());
    const bool touchesTime = current.hasTime() && (values.hour() || values.minute() || (holdsSecond && values.second()));
    if (!touchesDate && !touchesTime && !extended)
        return text;

    const auto within = [](const std::optional<int>& value, int low, int high) {
        return !value || (*value >= low && *value <= high);
    };
    // The ranges cover every given component, even one the text does not hold, so hour 25 refuses
    // a year change on a date without a time. Day 32 is refused here, while 31 passes and may be
    // shortened below.
    if (!within(values.day(), 1, 31) || !within(values.month(), 1, 12) || !within(values.hour(), 0, 23)
        || !within(values.minute(), 0, 59) || !within(values.second(), 0, 59))
        return std::nullopt;

    DateText result = current;
    if (current.hasDate())
        result.year = values.year().value_or(result.year);
    if (holdsMonth)
        result.month = values.month().value_or(result.month);
    // The day is settled after the year and month because the month's length depends on them: 31
    // January given month 4 becomes 30 April.
    if (holdsDay) {
        result.day = values.day().value_or(result.day);
        // Day 31 of a shorter month means its last day.
        const QDate first(result.year, result.month, 1);
        if (first.isValid() && result.day > first.daysInMonth())
            result.day = first.daysInMonth();
    }
    if (current.hasTime()) {
        result.hour = values.hour().value_or(result.hour);
        result.minute = values.minute().value_or(result.minute);
    }
    if (holdsSecond && values.second()) {
        result.second = *values.second();
        // The fraction belonged to the old second. A change of hour or minute alone keeps it.
        result.fraction.clear();
    }
    return validText(result);
}

// Adds the signed amounts. The time is shifted first, as seconds of the day, and whole days that
// overflow are carried into the date.
std::optional<QString> shifted(const DateValues& values, const DateText& current)
{
    if (!current.isValid())
        return std::nullopt;
    const qint64 years = values.year().value_or(0);
    // Amounts finer than the held date are ignored: a text with only a year does not move by
    // months or days.
    const qint64 months = current.dateLevel >= DateLevel::month ? values.month().value_or(0) : 0;
    const qint64 days = current.dateLevel == DateLevel::day ? values.day().value_or(0) : 0;

    DateText result = current;
    qint64 carriedDays = 0;
    if (current.hasTime()) {
        const bool holdsSecond = current.timeLevel == TimeLevel::second;
        const qint64 amount = qint64(values.hour().value_or(0)) * 3600 + qint64(values.minute().value_or(0)) * 60
            + (holdsSecond ? values.second().value_or(0) : 0);
        // For 23:30 plus one hour the total is 88200, which carries 1 day and leaves 1800 seconds,
        // 00:30. For 00:10 minus one hour it is -3000, which carries -1 day and leaves 83400
        // seconds, 23:10.
        const qint64 total = qint64(current.hour) * 3600 + current.minute * 60 + current.second + amount;
        carriedDays = floorDivision(total, 86400);
        const qint64 ofDay = floorModulo(total, 86400);
        result.hour = int(ofDay / 3600);
        result.minute = int(ofDay / 60 % 60);
        result.second = int(ofDay % 60);
    }

    // Bounds well past the year range, so that nothing below overflows.
    constexpr qint64 reach = 12 * 10000 * 2;
    // With both amounts at most 240000, years * 12 + months stays near three million, which fits
    // the int that addMonths() takes.
    if (std::abs(years) > reach || std::abs(months) > reach)
        return std::nullopt;
    switch (current.dateLevel) {
    // A time without a date wraps round midnight, and the carried days are dropped.
    case DateLevel::none:
        break;
    case DateLevel::year:
        result.year = int(current.year + years);
        break;
    case DateLevel::month: {
        // Months are counted from year 0 so that one sum crosses years: February 2020 minus 3
        // months is 24241 - 3 = 24238, which gives year 2019 and index 10, November.
        const qint64 monthIndex = qint64(current.year) * 12 + (current.month - 1) + years * 12 + months;
        result.year = int(floorDivision(monthIndex, 12));
        result.month = int(floorModulo(monthIndex, 12)) + 1;
        break;
    }
    case DateLevel::day: {
        if (std::abs(days) > reach * 31 || std::abs(carriedDays) > reach * 31)
            return std::nullopt;
        // Months go before days, and addMonths() shortens the day to fit the month. In a common
        // year 30 January plus one month and one day is 28 February, then 1 March; the other order
        // would end on 28 February.
        const QDate date = QDate(current.year, current.month, current.day)
                               .addMonths(int(years * 12 + months))
                               .addDays(days + carriedDays);
        if (!date.isValid())
            return std::nullopt;
        result.year = date.year();
        result.month = date.month();
        result.day = date.day();
        break;
    }
    }
    return validText(result);
}

// Pads with zeros to the width, so 5 becomes 05; a component not given shows as two dashes,
// whatever the width.
QString number(const std::optional<int>& value, int width)
{
    return value ? QStringLiteral("%1").arg(*value, width, 10, QLatin1Char('0')) : QStringLiteral("--");
}

// A negative number brings its own sign. An amount given as zero shows as +0, one not given as
// plain 0.
QString amount(const std::optional<int>& value)
{
    if (!value)
        return QStringLiteral("0");
    return (*value >= 0 ? QStringLiteral("+") : QString()) + QString::number(*value);
}

} // namespace

// Restore and remove take no components, so they give nothing here, and withValues() returns them
// unchanged.
std::optional<DateValues> DateEdition::values() const
{
    if (kind_ == Kind::restore || kind_ == Kind::remove)
        return std::nullopt;
    return values_;
}

DateEdition DateEdition::withValues(const DateValues& values) const
{
    if (kind_ == Kind::restore || kind_ == Kind::remove)
        return *this;
    return {kind_, values};
}

// Writes only the given components, day first: an update to May 2020 reads
// update(month=5,year=2020), and a restore reads restore(). fromDescription() reads this form
// back.
QString DateEdition::description() const
{
    QStringList parts;
    const auto components = componentsOf(values_);
    for (size_t i = 0; i < components.size(); ++i) {
        if (components[i])
            parts.append(QString::fromUtf16(componentNames[i]) + u'=' + QString::number(*components[i]));
    }
    return QString::fromUtf16(caseNames[size_t(kind_)]) + u'(' + parts.join(u',') + u')';
}

// Refuses the whole text when one part is wrong, rather than returning an edition with components
// missing. Spaces around names and numbers are allowed, and a number may have a sign, as shifts
// need.
std::optional<DateEdition> DateEdition::fromDescription(const QString& text)
{
    static const QRegularExpression form(QStringLiteral(R"(^\s*([a-z]+)\s*\((.*)\)\s*$)"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression component(QStringLiteral(R"(^\s*([a-z]+)\s*=\s*([+-]?\d+)\s*$)"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<size_t> kindIndex = indexOf(caseNames, match.captured(1));
    if (!kindIndex)
        return std::nullopt;
    const Kind kind = Kind(*kindIndex);

    std::array<std::optional<int>, 6> components;
    const QString inside = match.captured(2);
    // Empty parentheses are accepted for each kind; restore and remove accept nothing else.
    if (!inside.trimmed().isEmpty()) {
        if (kind == Kind::restore || kind == Kind::remove)
            return std::nullopt;
        // An empty part, as after a trailing comma, fails the match and refuses the text.
        for (const QString& part : inside.split(u',')) {
            const QRegularExpressionMatch pair = component.match(part);
            if (!pair.hasMatch())
                return std::nullopt;
            const std::optional<size_t> index = indexOf(componentNames, pair.captured(1));
            if (!index)
                return std::nullopt;
            std::optional<int>& slot = components[*index];
            bool ok = false;
            const int value = pair.captured(2).toInt(&ok);
            // Refuses a component named twice and a number that does not fit an int.
            if (slot || !ok)
                return std::nullopt;
            slot = value;
        }
    }
    const DateValues values(components[0], components[1], components[2], components[3], components[4],
                            components[5]);
    return DateEdition(kind, values);
}

// Returns a message key with the components as its argument. An update to May 2020 shows
// 2020:05:-- --:--:--, and a shift of one day back shows 0:0:-1 0:0:0.
LocalizedText DateEdition::localizedDescription() const
{
    const DateValues& v = values_;
    switch (kind_) {
    case Kind::select:
    case Kind::update: {
        const QString components = number(v.year(), 4) + u':' + number(v.month(), 2) + u':'
            + number(v.day(), 2) + u' ' + number(v.hour(), 2) + u':' + number(v.minute(), 2) + u':'
            + number(v.second(), 2);
        return {kind_ == Kind::select ? QStringLiteral("DateEditionSelectDescription")
                                      : QStringLiteral("DateEditionUpdateDescription"),
                {components}};
    }
    case Kind::shift: {
        const QString amounts = amount(v.year()) + u':' + amount(v.month()) + u':' + amount(v.day()) + u' '
            + amount(v.hour()) + u':' + amount(v.minute()) + u':' + amount(v.second());
        return {QStringLiteral("DateEditionShiftDescription"), {amounts}};
    }
    case Kind::restore:
        return {QStringLiteral("DateEditionRestoreDescription"), {}};
    case Kind::remove:
        return {QStringLiteral("DateEditionRemoveDescription"), {}};
    }
    return {};
}

QString DateEdition::titleKey() const
{
    switch (kind_) {
    case Kind::select:
        return QStringLiteral("DateEditionSelectValueTitle");
    case Kind::update:
        return QStringLiteral("DateEditionUpdateValueTitle");
    case Kind::shift:
        return QStringLiteral("DateEditionShiftValueTitle");
    case Kind::restore:
        return QStringLiteral("DateEditionRestoreValueTitle");
    case Kind::remove:
        return QStringLiteral("DateEditionRemoveValueTitle");
    }
    return {};
}

// Names the first given component that a partly held date cannot take. Only updates are checked,
// and a full date, a time alone or unparsable text gives nothing.
std::optional<QString> DateEdition::componentNotHeld(const std::optional<QString>& value) const
{
    if (kind_ != Kind::update || !value)
        return std::nullopt;
    const std::optional<DateText> held = DateText::parse(*value);
    if (!held || !held->hasDate() || held->dateLevel == DateLevel::day)
        return std::nullopt;
    // Tested after extending, so for a text holding only a year a day alone is reported, but a
    // month and day together are not.
    const DateText extended = extendedDate(values_, *held);
    if (values_.day() && extended.dateLevel != DateLevel::day)
        return QStringLiteral("day");
    if (held->hasTime())
        return std::nullopt;
    if (values_.hour())
        return QStringLiteral("hour");
    if (values_.minute())
        return QStringLiteral("minute");
    if (values_.second())
        return QStringLiteral("second");
    return std::nullopt;
}

std::optional<QString> DateEdition::editedValue(const std::optional<QString>& value) const
{
    // Restore and remove are answered before parsing, so they work for an absent or unreadable
    // value too.
    if (kind_ == Kind::restore)
        return TagValueRestore;
    if (kind_ == Kind::remove)
        return TagValueClear;

    const QString text = value.value_or(QString());
    const std::optional<DateText> held = DateText::parse(text);
    // The components are read and changed on the computer's clock, as every date is shown.
    const bool zoned = held && DateTextZone::isZonedInstant(*held);
    const std::optional<DateText> current = zoned ? std::optional(DateTextZone::onComputerClock(*held)) : held;
    std::optional<QString> edited;
    switch (kind_) {
    case Kind::select:
        edited = selected(values_, current);
        break;
    case Kind::update:
        // A date held in part is not changed in part: a component it cannot take leaves it.
        if (componentNotHeld(text))
            return std::nullopt;
        // An update that touches nothing gives the text back as it was.
        edited = current ? updated(values_, zoned ? current->text() : text, *current) : std::nullopt;
        // updated() was given the text as told on the computer's clock. If that came back
        // unchanged, the stored text is returned so that it is not rewritten.
        if (zoned && edited == current->text())
            return text;
        break;
    case Kind::shift:
        // A shift needs a date to start from, as an update does; only select can work without one.
        edited = current ? shifted(values_, *current) : std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    if (!edited || !zoned)
        return edited;
    // The edited text is on the computer's clock, so it is parsed again and told the way the held
    // value was.
    const std::optional<DateText> local = DateText::parse(*edited);
    return local ? DateTextZone::toldAs(*local, *held).text() : edited;
}

} // namespace halvex
