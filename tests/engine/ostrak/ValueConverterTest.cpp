/*
 * Checks how a tag's converter turns typed text into stored text, stored text into objects and
 * typed values back into text, and how those objects sort. Most slots build a TagItem with
 * makeItem() or a helper on top of it and ask for its converter(), because type, list kind and
 * choices together decide the result. A refused conversion comes back as an empty optional or an
 * invalid QVariant, and shown() makes the former visible in a table. The later slots test
 * splitting of list text and DateTimeValueConverter directly, without an item.
 */
#include "engine/ostrak/DateTimeValueConverter.h"
#include "engine/ostrak/TagItemData.h"
#include "engine/ostrak/ValueConverter.h"

#include <QtTest>

#include <algorithm>

using ostrak::DateTimeValueConverter;
using ostrak::TagItem;
using ostrak::TagItemData;
using ostrak::TagName;
using ostrak::TagType;
using ostrak::ValueConverter;

namespace {

// Sets what these conversions are tested against: type, list kind and choices. The name is the
// same for every item, so tests must not tell items apart by it. The data is filled completely
// before it is moved into the item.
TagItem makeItem(TagType type, bool sequence = false, TagItem::Choices choices = {})
{
    auto data = std::make_shared<TagItemData>();
    data->name = TagName(QStringLiteral("Test"), QStringLiteral("Tag"));
    data->type = type;
    data->writable = true;
    data->listKind = sequence ? TagItem::ListKind::List : TagItem::ListKind::None;
    data->choices = std::move(choices);
    return TagItem(std::move(data));
}

// Each pair is stored value first, description second. Only four values are listed, so a number
// such as 9 fits Int16u and is still no choice.
TagItem orientation()
{
    return makeItem(TagType::Int16u, false,
                    {{"1", "Horizontal (normal)"}, {"3", "Rotate 180"}, {"6", "Rotate 90 CW"}, {"8", "Rotate 270 CW"}});
}

// With these choices a Boolean is stored as "1" or "0"; a Boolean without choices is stored as
// "True" or "False". Both forms are tested below.
TagItem yesNo()
{
    return makeItem(TagType::Boolean, false, {{"0", "No"}, {"1", "Yes"}});
}

// Qt takes the offset in seconds, hence the factor 60: 120 minutes become 7200, which is +02:00.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int offsetMinutes)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::OffsetFromUTC, offsetMinutes * 60);
}

// Not an empty string, because "" is a valid result in its own right: text stored as empty must
// differ from text refused.
const QString none = QStringLiteral("<none>");

QString shown(const std::optional<QString>& text)
{
    return text.value_or(none);
}

} // namespace


class ValueConverterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedTextBecomesStoredText_data()
    {
        QTest::addColumn<TagItem>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");

        const auto row = [](const char* name, TagItem item, const QString& text, const QString& stored) {
            QTest::newRow(name) << item << text << stored;
        };
        // Plain text keeps its outer spaces, while the integer row below loses them.
        row("text kept as typed", makeItem(TagType::String), " Hello ", " Hello ");
        // Empty text is accepted for a string tag but refused for a number, as the row "empty
        // number" shows.
        row("empty text", makeItem(TagType::String), "", "");
        row("integer", makeItem(TagType::Int16u), " 7 ", "7");
        row("integer with sign", makeItem(TagType::Int16u), "+12", "12");
        // The top of an unsigned 16-bit value is 65535. The number is refused, neither cut to
        // 65535 nor wrapped round to 4464.
        row("integer above range", makeItem(TagType::Int16u), "70000", none);
        row("negative unsigned", makeItem(TagType::Int16u), "-1", none);
        // The limits belong to the range: -128 passes and -129, one further, does not.
        row("signed byte bottom", makeItem(TagType::Int8s), "-128", "-128");
        row("signed byte below", makeItem(TagType::Int8s), "-129", none);
        // This is 2^64 - 1. It exceeds a signed 64-bit integer, and a double would round it up to
        // 2^64, so the digits survive only if the check goes through neither.
        row("unsigned 64-bit top", makeItem(TagType::Int64u), "18446744073709551615", "18446744073709551615");
        row("fraction for integer", makeItem(TagType::Int32s), "4.5", none);
        row("words for integer", makeItem(TagType::Int32s), "abc", none);
        row("empty number", makeItem(TagType::Real), "", none);
        row("real", makeItem(TagType::Real), "5.6", "5.6");
        // A ratio is checked as a number but stored as typed, not as 0.005; the division happens
        // when the text becomes an object.
        row("rational", makeItem(TagType::Real), "1/200", "1/200");
        // A unit after the number is kept. Words are not accepted without limit, though: "35 m
        // Below Sea Level" is refused further down.
        row("real with unit", makeItem(TagType::Real), "50.0 mm", "50.0 mm");
        // A ratio needs a finite result, so a zero denominator is refused just like the word for
        // infinity.
        row("division by zero", makeItem(TagType::Real), "1/0", none);
        row("infinity", makeItem(TagType::Real), "inf", none);
        row("sentence after number", makeItem(TagType::Real), "35 m Below Sea Level", none);
        row("negative speed", makeItem(TagType::Speed), "-3", none);
        row("speed", makeItem(TagType::Speed), "12.5", "12.5");
        // Digits are text made of digits, so the leading zeros count; as an integer this would
        // become 42.
        row("iptc digits keep zeros", makeItem(TagType::Digits), "0042", "0042");
        // Several words in any letter case lead to the same two stored spellings.
        row("xmp boolean", makeItem(TagType::Boolean), "yes", "True");
        row("xmp boolean false", makeItem(TagType::Boolean), "FALSE", "False");
        row("not a boolean", makeItem(TagType::Boolean), "maybe", none);
        row("exif date", makeItem(TagType::DateTime), "2024:05:01 12:30:45", "2024:05:01 12:30:45");
        // This type stores no zone, so the zone is dropped and the clock time stays 12:30:45. It
        // is not moved to UTC, which would give 10:30:45; the GPS rows below do that.
        row("exif date from iso", makeItem(TagType::DateTime), "2024-05-01T12:30:45+02:00", "2024:05:01 12:30:45");
        // The fractions given stay, for the judge of the write to say whether the tag holds them.
        row("exif date with fractions", makeItem(TagType::DateTime), "2024:05:01 12:30:45.25", "2024:05:01 12:30:45.25");
        // A missing time is filled in as midnight, but a missing day is not made up: the next row,
        // with a month only, is refused.
        row("exif date without time", makeItem(TagType::DateTime), "2024:05:01", "2024:05:01 00:00:00");
        row("exif date, month only", makeItem(TagType::DateTime), "2024:05", none);
        // The day is checked against the calendar: 2024 is a leap year, yet February still ends on
        // the 29th.
        row("no such day", makeItem(TagType::DateTime), "2024:02:30 10:00:00", none);
        row("zero date", makeItem(TagType::DateTime), "0000:00:00 00:00:00", none);
        row("no such hour", makeItem(TagType::DateTime), "2024:05:01 25:00:00", none);
        row("zoned date", makeItem(TagType::DateTimeZ), "2024:05:01 12:30:45+02:00", "2024:05:01 12:30:45+02:00");
        row("utc letter", makeItem(TagType::DateTimeZ), "2024:05:01 12:30:45Z", "2024:05:01 12:30:45+00:00");
        // A missing zone stays missing; the computer's own is not added, since that would state
        // something the user did not type.
        row("zoned date without zone", makeItem(TagType::DateTimeZ), "2024:05:01 12:30:45", "2024:05:01 12:30:45");
        row("zoned date keeps its fraction", makeItem(TagType::DateTimeZ), "2024:05:01 12:30:45.123-05:30",
            "2024:05:01 12:30:45.123-05:30");
        row("zone out of range", makeItem(TagType::DateTimeZ), "2024:05:01 12:30:45+15:00", none);
        // This type takes a date of any precision from the year on and keeps that precision, so
        // nothing is filled in as it is for DateTime.
        row("xmp year", makeItem(TagType::Date), "2024", "2024");
        row("xmp month", makeItem(TagType::Date), "2024:05", "2024:05");
        row("xmp full", makeItem(TagType::Date), "2024-05-01T12:30:45.25+02:00", "2024:05:01 12:30:45.25+02:00");
        row("xmp time alone", makeItem(TagType::Date), "12:30", none);
        row("gps date", makeItem(TagType::PartialDate), "2024:05:01", "2024:05:01");
        // 01:00 at +02:00 is 23:00 UTC on the day before, so the stored day changes from 1 May to
        // 30 April.
        row("gps date of a zoned moment", makeItem(TagType::PartialDate), "2024:05:01 01:00:00+02:00", "2024:04:30");
        row("gps date, year only", makeItem(TagType::PartialDate), "2024", none);
        row("gps time", makeItem(TagType::PartialTime), "12:30:45", "12:30:45");
        row("gps time without seconds", makeItem(TagType::PartialTime), "12:30", "12:30:00");
        // 01:00 less two hours passes midnight and gives 23:00. A time alone has no day to carry
        // the change to.
        row("gps time of a zoned time", makeItem(TagType::PartialTime), "01:00:00+02:00", "23:00:00");
        row("gps time of a zoned moment", makeItem(TagType::PartialTime), "2024:05:01 12:30:45.5+02:00", "10:30:45.5");
        row("iptc date digits", makeItem(TagType::DigitsDate), "20240501", "2024:05:01");
        row("iptc time", makeItem(TagType::DigitsTime), "12:30:45+02:00", "12:30:45+02:00");
        // Plain digits are read in pairs: 12, 30, 45, then +02 and 00. The zone is kept here,
        // where a GPS time would be moved to UTC.
        row("iptc time digits", makeItem(TagType::DigitsTime), "123045+0200", "12:30:45+02:00");
        row("image", makeItem(TagType::Base64Image), "base64:aGVsbG8=", "base64:aGVsbG8=");
        // The prefix is added when missing, so both ways of typing an image end in the same stored
        // text.
        row("image without prefix", makeItem(TagType::Base64Image), "aGVsbG8=", "base64:aGVsbG8=");
        row("image not base64", makeItem(TagType::Base64Image), "base64:***", none);
        // Blank text means deleting the image and is stored as "". The prefix with nothing after
        // it, in the next row, is no such request and is refused.
        row("no image, which deletes", makeItem(TagType::Base64Image), " ", "");
        row("image prefix alone", makeItem(TagType::Base64Image), "base64:", none);
        // The placeholder only describes the data. Stored as a value, it would replace the real
        // bytes with this sentence, so it is refused for images, for binary tags and even for
        // plain text.
        row("image placeholder", makeItem(TagType::Base64Image), "(Binary data 1234 bytes, use -b option to extract)", none);
        row("binary placeholder", makeItem(TagType::Binary), "(Binary data 52 bytes, use -b option to extract)", none);
        row("placeholder in a text tag", makeItem(TagType::String), "(Binary data 52 bytes, use -b option to extract)", none);
        row("country code", makeItem(TagType::Country), "FRA ", "FRA");
        // A blank country is refused, although a blank plain text is kept.
        row("no country", makeItem(TagType::Country), " ", none);
        // Items are trimmed and joined again with a comma and one space, whatever spacing was
        // typed.
        row("text list", makeItem(TagType::String, true), "Paris, tower,dusk", "Paris, tower, dusk");
        row("empty list", makeItem(TagType::String, true), " , ", "");
        // One element that fails refuses the whole list, so a partial list is never stored.
        row("number list with a word", makeItem(TagType::Int16u, true), "1, 2, x", none);
        row("choice by description", orientation(), "Rotate 180", "3");
        row("choice by description, any case", orientation(), "rotate 90 cw", "6");
        row("choice by value", orientation(), "3", "3");
        // 9 is a valid 16-bit number, so it is the list of choices that refuses it, not the type.
        row("no such choice", orientation(), "9", none);
        row("yes/no by description", yesNo(), "Yes", "1");
        // "true" is neither a description nor a stored value of this item; the boolean words are
        // understood beside the choices.
        row("yes/no by word", yesNo(), "true", "1");
        row("yes/no by value", yesNo(), "0", "0");
    }

    void typedTextBecomesStoredText()
    {
        QFETCH(TagItem, item);
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(shown(item.converter().stringValueFromStringValue(text)), stored);
    }

    void storedTextBecomesObject_data()
    {
        QTest::addColumn<TagItem>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("object");

        QTest::newRow("integer") << makeItem(TagType::Int16u) << "42" << QVariant(qlonglong(42));
        QTest::newRow("rational") << makeItem(TagType::Real) << "1/200" << QVariant(0.005);
        QTest::newRow("unit") << makeItem(TagType::Real) << "50 mm" << QVariant(50.0);
        QTest::newRow("not a number") << makeItem(TagType::Int32s) << "abc" << QVariant();
        // The description is first turned into its stored value, "3", and the object is that
        // number, not the text.
        QTest::newRow("choice to its value") << orientation() << "Rotate 180" << QVariant(qlonglong(3));
        QTest::newRow("zoned date") << makeItem(TagType::DateTimeZ) << "2024:05:01 12:30:45+02:00"
                                    << QVariant(at(2024, 5, 1, 12, 30, 45, 120));
        // A time alone is placed on 1 January 2000 so that it can be a QDateTime. Its zone stays
        // +02:00 here, though the stored text of such a tag is in UTC.
        QTest::newRow("time stamp keeps its zone") << makeItem(TagType::PartialTime) << "01:00:00+02:00"
                                                   << QVariant(at(2000, 1, 1, 1, 0, 0, 120));
        // Missing parts take their lowest value, the first day and midnight, and without a zone
        // the moment is in local time.
        QTest::newRow("partial date") << makeItem(TagType::Date) << "2024:05"
                                      << QVariant(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        QTest::newRow("list") << makeItem(TagType::String, true) << "a, b ,c" << QVariant(QStringList{"a", "b", "c"});
        QTest::newRow("text") << makeItem(TagType::String) << "Title" << QVariant(QStringLiteral("Title"));
        QTest::newRow("boolean") << makeItem(TagType::Boolean) << "True" << QVariant(true);
        QTest::newRow("yes/no") << yesNo() << "No" << QVariant(false);
    }

    void storedTextBecomesObject()
    {
        QFETCH(TagItem, item);
        QFETCH(QString, text);
        QFETCH(QVariant, object);
        const QVariant converted = item.converter().objectValueFromStringValue(text);
        QCOMPARE(converted, object);
        // QDateTime counts two values as equal when they are the same instant, so 12:30 at +02:00
        // equals 10:30 UTC. The offset needs its own comparison or a lost zone would pass.
        if (object.metaType().id() == QMetaType::QDateTime)
            QCOMPARE(converted.toDateTime().offsetFromUtc(), object.toDateTime().offsetFromUtc());
        QVERIFY(!item.converter().objectValueFromStringValue(std::nullopt).isValid());
    }

    void imagesAreTypedAsBytes()
    {
        const ValueConverter converter = makeItem(TagType::Base64Image).converter();
        // The prefix is no part of the data: what follows it decodes to the five bytes of "hello".
        QCOMPARE(converter.typedValueFromStringValue(QStringLiteral("base64:aGVsbG8=")), QVariant(QByteArray("hello")));
        QCOMPARE(shown(converter.stringValueFromTypedValue(QByteArray("hello"))), QStringLiteral("base64:aGVsbG8="));
        // Empty bytes are refused, while blank typed text gives "" and deletes; a deletion can't
        // be asked for with an empty array.
        QCOMPARE(shown(converter.stringValueFromTypedValue(QByteArray())), none);
    }

    void valuesBecomeStoredText_data()
    {
        QTest::addColumn<TagItem>("item");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("stored");

        const QDateTime moment = at(2024, 5, 1, 12, 30, 45, 120);
        QTest::newRow("no value") << makeItem(TagType::String) << QVariant() << none;
        QTest::newRow("integer") << makeItem(TagType::Int16u) << QVariant(42) << "42";
        // A fraction is refused, not rounded to 4 or 5.
        QTest::newRow("fraction for integer") << makeItem(TagType::Int16u) << QVariant(4.5) << none;
        QTest::newRow("integer out of range") << makeItem(TagType::Int16u) << QVariant(70000) << none;
        // The shortest text that reads back as the same double is expected, not the long expansion
        // that begins 0.1000000000000000055.
        QTest::newRow("real") << makeItem(TagType::Real) << QVariant(0.1) << "0.1";
        // A string passes through the same check as typed text, so the description becomes the
        // stored value.
        QTest::newRow("text checked") << orientation() << QVariant(QStringLiteral("Rotate 180")) << "3";
        QTest::newRow("zoned date") << makeItem(TagType::DateTimeZ) << QVariant(moment) << "2024:05:01 12:30:45+02:00";
        QTest::newRow("exif date") << makeItem(TagType::DateTime) << QVariant(moment) << "2024:05:01 12:30:45";
        // The moment is moved to UTC before its day is taken: 01:00 at +02:00 on 1 May falls on 30
        // April.
        QTest::newRow("gps date in utc") << makeItem(TagType::PartialDate) << QVariant(at(2024, 5, 1, 1, 0, 0, 120)) << "2024:04:30";
        QTest::newRow("gps time in utc") << makeItem(TagType::PartialTime) << QVariant(moment) << "10:30:45";
        // A text tag has room for the zone, so a moment written into it keeps its offset; the
        // DateTime row above loses it.
        QTest::newRow("date into text") << makeItem(TagType::String) << QVariant(moment) << "2024:05:01 12:30:45+02:00";
        QTest::newRow("date into number") << makeItem(TagType::Int32u) << QVariant(moment) << none;
        QTest::newRow("xmp boolean") << makeItem(TagType::Boolean) << QVariant(true) << "True";
        QTest::newRow("yes/no") << yesNo() << QVariant(true) << "1";
        QTest::newRow("list") << makeItem(TagType::String, true) << QVariant(QStringList{"a", "b"}) << "a, b";
        QTest::newRow("number list") << makeItem(TagType::Int16u, true) << QVariant(QVariantList{1, 2}) << "1, 2";
        QTest::newRow("number list, bad element") << makeItem(TagType::Int16u, true) << QVariant(QVariantList{1, "x"}) << none;
        // A tag that holds no list still accepts one, joined into a single text.
        QTest::newRow("list into text") << makeItem(TagType::String) << QVariant(QStringList{"a", "b"}) << "a, b";
        QTest::newRow("number into text") << makeItem(TagType::String) << QVariant(3) << "3";
    }

    void valuesBecomeStoredText()
    {
        QFETCH(TagItem, item);
        QFETCH(QVariant, value);
        QFETCH(QString, stored);
        QCOMPARE(shown(item.converter().stringValueFromTypedValue(value)), stored);
    }

    void objectsSortByValue_data()
    {
        QTest::addColumn<TagItem>("item");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("sorted");

        // As text these would sort -1, 10, 100, 9.
        QTest::newRow("numbers, not digits") << makeItem(TagType::Int32s) << QStringList{"10", "9", "100", "-1"}
                                             << QStringList{"-1", "9", "10", "100"};
        QTest::newRow("rationals") << makeItem(TagType::Real) << QStringList{"1/60", "1/200", "0.5"}
                                   << QStringList{"1/200", "1/60", "0.5"};
        // 12:00 at +02:00 is 10:00 UTC and comes before 11:00 UTC, although its clock time is
        // later.
        QTest::newRow("moments across zones") << makeItem(TagType::DateTimeZ)
                                              << QStringList{"2024:05:01 11:00:00+00:00", "2024:05:01 12:00:00+02:00"}
                                              << QStringList{"2024:05:01 12:00:00+02:00", "2024:05:01 11:00:00+00:00"};
        // "2024" counts as the start of that year, which puts it after December 2023 and before 2
        // May 2024.
        QTest::newRow("partial dates") << makeItem(TagType::Date) << QStringList{"2024:05:02", "2024", "2023:12"}
                                       << QStringList{"2023:12", "2024", "2024:05:02"};
        // Case only breaks ties, with the capital first. The input has "a" before "A", so a stable
        // sort that ignored case would leave them in the wrong order.
        QTest::newRow("texts ignore case first") << makeItem(TagType::String) << QStringList{"b", "a", "A"}
                                                 << QStringList{"A", "a", "b"};
        // The list "a" is the beginning of "a, c" and therefore comes first.
        QTest::newRow("lists element by element") << makeItem(TagType::String, true) << QStringList{"b", "a, c", "a"}
                                                  << QStringList{"a", "a, c", "b"};
    }

    void objectsSortByValue()
    {
        QFETCH(TagItem, item);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, sorted);
        const ValueConverter converter = item.converter();
        // The sort needs a strict "less than", and only "less than or equal" is offered: a comes
        // before b exactly when b is not less than or equal to a. Passing the offered order
        // directly would call equal elements smaller than each other, which std::stable_sort does
        // not allow.
        std::stable_sort(texts.begin(), texts.end(), [&](const QString& a, const QString& b) {
            return !ValueConverter::isLessThanOrEqualTo(converter.objectValueFromStringValue(b),
                                                        converter.objectValueFromStringValue(a));
        });
        QCOMPARE(texts, sorted);
    }

    void orderIsTotalAcrossKinds()
    {
        // Kinds follow a fixed order: no value, booleans, numbers, dates, texts, lists, bytes.
        // Signed, unsigned and floating numbers form one kind and compare by value; the unsigned
        // 2^64 - 1 read as signed would be -1 and fall below 2.5.
        const QList<QVariant> ascending = {QVariant(), QVariant(false), QVariant(true), QVariant(qlonglong(-5)),
                                           QVariant(2.5), QVariant(qulonglong(18446744073709551615ULL)),
                                           QVariant(at(2024, 1, 1, 0, 0, 0, 0)), QVariant(QStringLiteral("text")),
                                           QVariant(QStringList{"list"}), QVariant(QByteArray("bytes"))};
        for (qsizetype i = 0; i < ascending.size(); ++i) {
            QVERIFY(ValueConverter::isLessThanOrEqualTo(ascending[i], ascending[i]));
            // Starting at i + 1 takes each of the 45 pairs once, and both directions are checked.
            // Neighbours alone would not show that the order also holds between distant kinds.
            for (qsizetype j = i + 1; j < ascending.size(); ++j) {
                QVERIFY2(ValueConverter::isLessThanOrEqualTo(ascending[i], ascending[j]), qPrintable(QString::number(i)));
                QVERIFY2(!ValueConverter::isLessThanOrEqualTo(ascending[j], ascending[i]), qPrintable(QString::number(j)));
            }
        }
        // Equal numbers of different types must be less than or equal both ways; otherwise their
        // order would depend on how each was stored.
        QVERIFY(ValueConverter::isLessThanOrEqualTo(QVariant(qlonglong(3)), QVariant(3.0)));
        QVERIFY(ValueConverter::isLessThanOrEqualTo(QVariant(3.0), QVariant(qlonglong(3))));
    }

    // A list typed as ExifTool prints it: split at its commas, the items it already held whole
    // kept as one, the longest first.
    void listTextBecomesItems_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("items");
        // The second item contains the very separator that joins the list, so splitting the
        // printed text at every comma would give three items.
        const QStringList held{"harbour", "dawn, mist"};
        QTest::newRow("as printed") << ValueConverter::listText(held) << held << held;
        QTest::newRow("an item added") << QStringLiteral("harbour, dawn, mist, fog") << held
                                       << QStringList{"harbour", "dawn, mist", "fog"};
        // The result follows the order of the text, not the order of the held items, and the empty
        // elements vanish.
        QTest::newRow("held item first, spaces and empty elements")
            << QStringLiteral("  dawn, mist ,, harbour,") << held << QStringList{"dawn, mist", "harbour"};
        // A held item counts only if it ends where an element ends. "dawn, mist" is followed here
        // by more letters, so the text is split at its comma.
        QTest::newRow("held item only begun") << QStringLiteral("dawn, mistral") << held << QStringList{"dawn", "mistral"};
        // The shorter item stands first in the held list, so taking the first match would give "a,
        // b" and "c".
        QTest::newRow("the longer held item wins") << QStringLiteral("a, b, c") << QStringList{"a, b", "a, b, c"}
                                                   << QStringList{"a, b, c"};
        QTest::newRow("nothing held") << QStringLiteral("dawn, mist") << QStringList() << QStringList{"dawn", "mist"};
        // Held items only guide the splitting; they do not come back once their text is gone.
        QTest::newRow("empty") << QString() << held << QStringList();
    }

    void listTextBecomesItems()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, items);
        QCOMPARE(ValueConverter::itemsFromListText(text, kept), items);
    }

    void dateConverterWritesWhatItReads_data()
    {
        QTest::addColumn<QDateTime>("date");
        QTest::newRow("east of utc") << at(2024, 5, 1, 12, 30, 45, 120);
        // -210 minutes are -03:30, so the sign has to apply to the hours and the minutes alike
        // when the text is read back.
        QTest::newRow("west of utc, half hour") << at(2023, 12, 31, 23, 59, 59, -210);
        QTest::newRow("utc") << QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC);
        // The offset here is that of the computer running the test, so no fixed text can be
        // expected; only the round trip is compared.
        QTest::newRow("local") << QDateTime(QDate(2024, 7, 14), QTime(9, 15, 0));
    }

    void dateConverterWritesWhatItReads()
    {
        QFETCH(QDateTime, date);
        const DateTimeValueConverter converter;
        // The value is first brought into the converter's own typed form and then formatted. The
        // dates in the table have whole seconds, so the text loses nothing that the comparison
        // below would miss.
        const auto text = converter.stringValueFromTypedValue(converter.typedValueFromSwiftValue(date));
        QVERIFY(text);
        const QVariant read = converter.typedValueFromStringValue(*text);
        QCOMPARE(read.toDateTime(), date);
        QCOMPARE(read.toDateTime().offsetFromUtc(), date.offsetFromUtc());
    }

    void dateConverterReadsExifToolForms()
    {
        const DateTimeValueConverter converter;
        QCOMPARE(shown(converter.stringValueFromTypedValue(at(2024, 5, 1, 12, 30, 45, 120))),
                 QStringLiteral("2024:05:01 12:30:45+02:00"));
        QCOMPARE(converter.typedValueFromStringValue(QStringLiteral("2024:05")).toDateTime(),
                 QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        // The note after the zone is ignored and does not move the time: the offset already given
        // is the one used.
        QCOMPARE(converter.typedValueFromStringValue(QStringLiteral("2024:05:01 12:30:45+02:00 DST")).toDateTime(),
                 at(2024, 5, 1, 12, 30, 45, 120));
        QVERIFY(!converter.typedValueFromStringValue(QStringLiteral("yesterday")).isValid());
        QVERIFY(!converter.typedValueFromStringValue(QString()).isValid());
        // A bare QDate is accepted and becomes midnight local time, while a number is no date and
        // gives an invalid value.
        QCOMPARE(converter.typedValueFromSwiftValue(QDate(2024, 5, 1)).toDateTime(), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        QVERIFY(!converter.typedValueFromSwiftValue(42).isValid());
        QCOMPARE(shown(converter.stringValueFromTypedValue(QVariant())), none);

        // The 250 milliseconds and the UTC zone let the two formats below show which parts of the
        // moment they print.
        const QDateTime withMilliseconds(QDate(2024, 5, 1), QTime(8, 5, 3, 250), Qt::UTC);
        QCOMPARE(shown(DateTimeValueConverter(QStringLiteral("yyyy:MM:dd")).stringValueFromTypedValue(withMilliseconds)),
                 QStringLiteral("2024:05:01"));
        // `SS` asks for two digits of the fraction, so 250 ms print as 25; the quoted word is
        // copied as it is, and `Z` prints the offset without a colon, unlike the default form.
        QCOMPARE(shown(DateTimeValueConverter(QStringLiteral("HH:mm:ss.SS 'at' Z")).stringValueFromTypedValue(withMilliseconds)),
                 QStringLiteral("08:05:03.25 at +0000"));
    }
};

QTEST_GUILESS_MAIN(ValueConverterTest)
#include "ValueConverterTest.moc"
