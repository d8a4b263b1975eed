/*
 * Checks how a tag's metadata item decides which editor it gets, and how a value or a preset's
 * edition is then turned into the text, mode and notes shown in a row. Small helpers send an item
 * through EditionKindTraits to get its kind, then hand that kind with the value to
 * ContentValueFactory, so the chooser and the factory are tested together. Expected results sit in
 * data tables, each read by the test function of the same name without the _data ending. The last
 * test compares the lists of operations that the kinds offer.
 */
#include "editing/EditingTestSupport.h"
#include "editionmodel/ContentValueFactory.h"
#include "editionmodel/EditionKindTraits.h"
#include "editionmodel/ValueDisplayTexts.h"
#include "engine/ostrak/ValueConverter.h"

#include <QTest>

using namespace corvelle;
using corvelle::test::firstTagItem;
using corvelle::test::tagItem;
using halvex::MultiValuedString;
using halvex::TagValueTableRowValue;

// The test tables carry their columns as QVariant, which needs a meta-type for each column's type.
// The macro specialises a template of Qt's global namespace, so these lines stay outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(corvelle::EditionKind)
Q_DECLARE_METATYPE(halvex::PresetEdition)
Q_DECLARE_METATYPE(halvex::MultiValuedString)
Q_DECLARE_METATYPE(corvelle::ContentValue::Item)

namespace {

// The kind comes from the item rather than from the caller, so a wrong choice of editor also shows
// up as a wrong text in the row tests. By default the row is unedited and writable, which gives
// the plain case.
ContentValue rowContent(const ostrak::TagItem& item, const MultiValuedString& value, bool edited = false,
                        bool writable = true)
{
    const TagValueTableRowValue row(item, value, edited, writable);
    return ContentValueFactory::tagRow(EditionKindTraits::editionViewControllerKind(item), row);
}

// The preset counterpart of rowContent: the kind again comes from editionViewControllerKind, not
// from the action chooser, so a date item would be described as dateTime here.
ContentValue entryContent(const ostrak::TagItem& item, const halvex::PresetEdition& edition)
{
    const PresetEditionRowValue row{item, edition};
    return ContentValueFactory::presetEntry(EditionKindTraits::editionViewControllerKind(item), row);
}

// An empty value is allowed and meaningful: the insertion then decides whether the entry removes
// the current value or keeps it.
halvex::PresetEdition customValue(const QString& value,
                                  halvex::PresetValueInsertion insertion = halvex::PresetValueInsertion::replace)
{
    return halvex::PresetEdition::useCustomValue({value, insertion});
}

} // namespace

class EditionKindTraitsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the data and test functions. Fixing the default locale keeps
    // expected texts such as "72.00", with a point for the decimals, from depending on the
    // machine's own settings.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }

    // Tags are named where a particular one matters, and looked up by their properties where any
    // tag of that shape will do. The predicates rule out sequences or choices because those can
    // change the kind, as the "number list" and "yes/no choices" rows show.
    void chooserPicksTheEditorOfEachTag_data()
    {
        using ostrak::TagItem;
        using ostrak::TagType;
        QTest::addColumn<TagItem>("item");
        QTest::addColumn<EditionKind>("kind");
        // The kind used for an action on the tag. It differs from the plain kind in the two date
        // rows alone, where dateTime becomes dateTimeAction.
        QTest::addColumn<EditionKind>("actionKind");
        QTest::newRow("text list") << tagItem("IPTC:Keywords") << EditionKind::keyword << EditionKind::keyword;
        QTest::newRow("text bag") << tagItem("XMP-dc:Subject") << EditionKind::keyword << EditionKind::keyword;
        // Being a sequence outweighs being a number: several numbers in one value go to the text
        // editor, while the single numbers further down get the number editor.
        QTest::newRow("number list") << firstTagItem([](const TagItem& item) {
            return item.type().isNumber() && item.isInSequence();
        }) << EditionKind::text << EditionKind::text;
        QTest::newRow("choices") << tagItem("IFD0:Orientation") << EditionKind::enumeration << EditionKind::enumeration;
        QTest::newRow("yes/no choices win over the boolean type") << firstTagItem([](const TagItem& item) {
            return item.type() == TagType::Boolean && !item.choices().isEmpty() && !item.isInSequence();
        }) << EditionKind::enumeration << EditionKind::enumeration;
        QTest::newRow("shutter speed") << tagItem("ExifIFD:ExposureTime") << EditionKind::speed << EditionKind::speed;
        QTest::newRow("shutter speed in XMP") << tagItem("XMP-exif:ShutterSpeedValue") << EditionKind::speed
                                              << EditionKind::speed;
        // A speed in name only: the speed editor is for shutter times, so this tag has to stay
        // with plain numbers.
        QTest::newRow("travel speed") << tagItem("GPS:GPSSpeed") << EditionKind::number << EditionKind::number;
        QTest::newRow("country") << tagItem("IPTC:Country-PrimaryLocationCode") << EditionKind::country
                                 << EditionKind::country;
        QTest::newRow("short text") << tagItem("IFD0:Make") << EditionKind::text << EditionKind::text;
        QTest::newRow("long text") << firstTagItem([](const TagItem& item) {
            return item.type() == TagType::LongString && !item.isInSequence() && item.choices().isEmpty();
        }) << EditionKind::text << EditionKind::text;
        QTest::newRow("real") << tagItem("IFD0:XResolution") << EditionKind::number << EditionKind::number;
        QTest::newRow("integer") << tagItem("ExifIFD:ISO") << EditionKind::number << EditionKind::number;
        // The same type as the "yes/no choices" row but with no choices listed, which is what
        // leaves it to the boolean editor.
        QTest::newRow("boolean") << firstTagItem([](const TagItem& item) {
            return item.type() == TagType::Boolean && item.choices().isEmpty() && !item.isInSequence();
        }) << EditionKind::boolean << EditionKind::boolean;
        QTest::newRow("date and time") << tagItem("ExifIFD:DateTimeOriginal") << EditionKind::dateTime
                                       << EditionKind::dateTimeAction;
        QTest::newRow("date alone") << tagItem("GPS:GPSDateStamp") << EditionKind::dateTime << EditionKind::dateTimeAction;
        QTest::newRow("cover art") << tagItem("ItemList:CoverArt") << EditionKind::imageB64 << EditionKind::imageB64;
        QTest::newRow("structure") << firstTagItem([](const TagItem& item) {
            return item.type() == TagType::Struct && !item.isInSequence() && item.choices().isEmpty();
        }) << EditionKind::unknown << EditionKind::unknown;
    }

    void chooserPicksTheEditorOfEachTag()
    {
        QFETCH(ostrak::TagItem, item);
        QFETCH(EditionKind, kind);
        QFETCH(EditionKind, actionKind);
        QCOMPARE(EditionKindTraits::editionViewControllerKind(item), kind);
        QCOMPARE(EditionKindTraits::actionEditionViewControllerKind(item), actionKind);
        // The traits looked up for a kind must report that same kind, which catches an entry filed
        // under the wrong one.
        QCOMPARE(EditionKindTraits::of(kind).kind, kind);
    }

    // The three value states, each edited or not and writable or not.
    void rowsShowTheirStateEditionAndWritability_data()
    {
        // Four values, the empty one being a single value too, times edited or not times writable
        // or not make sixteen rows.
        QTest::addColumn<MultiValuedString>("value");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        const MultiValuedString one = MultiValuedString::single(QStringLiteral("Corvelle"));
        for (const bool edited : {false, true}) {
            for (const bool writable : {true, false}) {
                // Builds the end of the row's name, for example "one value, edited, read-only", so
                // that each combination can be told apart in the results.
                const QByteArray suffix = QByteArray(edited ? ", edited" : "") + (writable ? "" : ", read-only");
                // Edited adds 1 to the mode. The states themselves count 0 for one value, 4 for
                // several and 6 for none, all even, so the sum stays unambiguous: no value,
                // edited, is 6 + 1 = 7.
                const int editedBit = edited ? 1 : 0;
                QTest::newRow(QByteArray("one value" + suffix).constData()) << one << edited << writable << "Corvelle" << editedBit;
                // An empty value that is present is not a missing one: it shows an empty text with
                // mode 0, where none() shows "No value" with mode 6.
                QTest::newRow(QByteArray("shared empty value" + suffix).constData())
                    << MultiValuedString::single(QString()) << edited << writable << "" << editedBit;
                QTest::newRow(QByteArray("several values" + suffix).constData())
                    << MultiValuedString::multiple() << edited << writable << "Multiple values" << 4 + editedBit;
                QTest::newRow(QByteArray("no value" + suffix).constData())
                    << MultiValuedString::none() << edited << writable << "No value" << 6 + editedBit;
            }
        }
    }

    void rowsShowTheirStateEditionAndWritability()
    {
        QFETCH(MultiValuedString, value);
        QFETCH(bool, edited);
        QFETCH(bool, writable);
        QFETCH(QString, text);
        QFETCH(int, mode);
        const ostrak::TagItem item = tagItem("IFD0:Model");
        const ContentValue content = rowContent(item, value, edited, writable);
        QCOMPARE(content.title, item.title());
        QCOMPARE(content.alternateTitle, std::optional<QString>(QStringLiteral("IFD0:Model")));
        QCOMPARE(content.item.text(), text);
        QCOMPARE(content.mode.rawValue(), mode);
        // Being read-only shows in the subtitle alone; the expected mode is the same for writable
        // and read-only rows. A failed QCOMPARE leaves the function, so the subtitle is
        // dereferenced below only once it is known to be there.
        QCOMPARE(content.subtitle.has_value(), !writable);
        if (!writable)
            QCOMPARE(*content.subtitle, QStringLiteral("This tag cannot be edited"));
        QVERIFY(!content.notes);
        // The type is checked first because constData() gives an untyped pointer, and the cast
        // below is valid only if the variant really holds a TagValueTableRowValue. The row must
        // come back whole, with its item, value and both flags.
        QCOMPARE(content.source.metaType(), QMetaType::fromType<TagValueTableRowValue>());
        QVERIFY(*static_cast<const TagValueTableRowValue*>(content.source.constData())
                == TagValueTableRowValue(item, value, edited, writable));
    }

    // Each editor shows a single value its own way; other states keep the placeholders.
    void editorsShowOneValueTheirWay_data()
    {
        QTest::addColumn<ostrak::TagItem>("item");
        QTest::addColumn<QString>("value");
        QTest::addColumn<ContentValue::Item>("shown");
        // A row's action box has no title, unlike a preset entry's, which names the insertion, as
        // in "Replace with".
        QTest::newRow("text in an action box") << tagItem("IFD0:Make") << "Corvelle"
                                              << ContentValue::Item::action(std::nullopt, QStringLiteral("Corvelle"));
        // The stored "72" gains two decimals for display. A text that cannot be read as a number,
        // such as "n/a" in the next row, is shown unchanged rather than dropped.
        QTest::newRow("number formatted") << tagItem("IFD0:XResolution") << "72" << ContentValue::Item::text(QStringLiteral("72.00"));
        QTest::newRow("unreadable number as stored") << tagItem("IFD0:XResolution") << "n/a"
                                                     << ContentValue::Item::text(QStringLiteral("n/a"));
        // The stored 6 is looked up among the tag's choices. 42 is not one of them, so the next
        // row expects the number itself.
        QTest::newRow("choice by description") << tagItem("IFD0:Orientation") << "6"
                                               << ContentValue::Item::text(QStringLiteral("Rotate 90 CW"));
        QTest::newRow("unknown choice as stored") << tagItem("IFD0:Orientation") << "42"
                                                  << ContentValue::Item::text(QStringLiteral("42"));
        QTest::newRow("country by name") << tagItem("IPTC:Country-PrimaryLocationCode") << "CHE"
                                         << ContentValue::Item::text(QStringLiteral("Switzerland (CHE)"));
        QTest::newRow("unknown country as stored") << tagItem("IPTC:Country-PrimaryLocationCode") << "Atlantis"
                                                   << ContentValue::Item::text(QStringLiteral("Atlantis"));
        // The picture's data is never shown: a value starting with "base64:" and ExifTool's binary
        // data notice both read "Image", and anything else, such as a file name, is reported as an
        // unknown format.
        QTest::newRow("cover art as base64") << tagItem("ItemList:CoverArt") << "base64:/9j/4AAQ"
                                             << ContentValue::Item::text(QStringLiteral("Image"));
        // How a file read without its binary data holds the picture.
        QTest::newRow("cover art as read from a file") << tagItem("ItemList:CoverArt")
                                                       << "(Binary data 1290 bytes, use -b option to extract)"
                                                       << ContentValue::Item::text(QStringLiteral("Image"));
        QTest::newRow("cover art of another form") << tagItem("ItemList:CoverArt") << "cover.jpg"
                                                   << ContentValue::Item::text(QStringLiteral("Data in an unknown format"));
        // In the words its editor offers.
        QTest::newRow("yes") << tagItem("XMP-xmpRights:Marked") << "True" << ContentValue::Item::text(QStringLiteral("Yes"));
        QTest::newRow("no") << tagItem("XMP-xmpRights:Marked") << "False" << ContentValue::Item::text(QStringLiteral("No"));
        QTest::newRow("neither, as stored") << tagItem("XMP-xmpRights:Marked") << "perhaps"
                                            << ContentValue::Item::text(QStringLiteral("perhaps"));
    }

    void editorsShowOneValueTheirWay()
    {
        QFETCH(ostrak::TagItem, item);
        QFETCH(QString, value);
        QFETCH(ContentValue::Item, shown);
        QCOMPARE(rowContent(item, MultiValuedString::single(value)).item, shown);
        // The kind's own formatting must not touch this placeholder, so the same item is shown
        // again with several values and the table's value plays no part.
        QCOMPARE(rowContent(item, MultiValuedString::multiple()).item.text(), QStringLiteral("Multiple values"));
    }

    // The cast and studio tags must share one note. Checking first that the cast's is present and
    // not empty keeps the comparison from passing on two missing notes.
    void notesGoWithTheMovieInformationTags()
    {
        const ContentValue cast = rowContent(ostrak::TagItem::itemPLISTCast(), MultiValuedString::none());
        const ContentValue studio = rowContent(ostrak::TagItem::itemPLISTStudio(), MultiValuedString::none());
        QVERIFY(cast.notes && !cast.notes->isEmpty());
        QCOMPARE(studio.notes, cast.notes);
    }

    void presetEntriesDescribeTheirEdition_data()
    {
        using Insertion = halvex::PresetValueInsertion;
        QTest::addColumn<ostrak::TagItem>("item");
        QTest::addColumn<halvex::PresetEdition>("edition");
        QTest::addColumn<ContentValue::Item>("shown");
        // 0 when the entry shows a value of its own, 4 when it describes an operation, 6 when the
        // current value is kept.
        QTest::addColumn<int>("mode");
        const ostrak::TagItem make = tagItem("IFD0:Make");
        const auto text = [](const char* value) { return ContentValue::Item::text(QString::fromUtf8(value)); };
        halvex::CopyTagValueSettings copy;
        copy.tagName = ostrak::TagName::fromRawValue(QStringLiteral("IFD0:Model"));
        copy.formatter = halvex::CopyTagValueSettings::Formatter::pretty;
        copy.insertion = Insertion::append;
        halvex::SearchAndReplaceSettings search;
        // Search texts that look like placeholders. Filling the sentence one argument at a time
        // would go wrong: putting "%2" in for %1 gives “%2” with “%2”, and the next step then
        // replaces both with "%1".
        search.searchString = QStringLiteral("%2");
        search.replaceString = QStringLiteral("%1");

        QTest::newRow("keep") << make << halvex::PresetEdition::keepCurrentValue() << text("Keep current value") << 6;
        QTest::newRow("custom action") << make << *FlatPresetEdition(FlatPresetEdition::uppercaseText).presetEdition()
                                       << text("Make uppercase") << 4;
        // The append insertion appears in the sentence as "after"; the pretty formatter leaves no
        // trace in it.
        QTest::newRow("copy pretty append") << make << halvex::PresetEdition::copyTagValue(copy)
                                            << text("Add the value of IFD0:Model after") << 4;
        QTest::newRow("placeholders in search texts stay as typed") << make << halvex::PresetEdition::searchAndReplace(search)
                                                                    << text("Replace “%2” with “%1”") << 4;
        QTest::newRow("text replace") << make << customValue(QStringLiteral("A %1 B"))
                                      << ContentValue::Item::action(QStringLiteral("Replace with"), QStringLiteral("A %1 B")) << 0;
        QTest::newRow("text append") << make << customValue(QStringLiteral("x"), Insertion::append)
                                     << ContentValue::Item::action(QStringLiteral("Add after"), QStringLiteral("x")) << 0;
        // Replacing with nothing is an operation in its own right, hence mode 4. Prepending
        // nothing, in the next row, changes nothing and so reads exactly like the "keep" entry,
        // mode 6 included.
        QTest::newRow("text replace by nothing") << make << customValue(QString()) << text("Remove current value") << 4;
        QTest::newRow("text prepend nothing") << make << customValue(QString(), Insertion::prepend)
                                              << text("Keep current value") << 6;
        // Numbers take no insertion, as supportsInsertion() confirms in the last test, so the
        // prepend is left out and only the formatted number is shown.
        QTest::newRow("number, prepend shown as the number") << tagItem("IFD0:XResolution")
                                                             << customValue(QStringLiteral("300"), Insertion::prepend)
                                                             << text("300.00") << 0;
        QTest::newRow("choice") << tagItem("IFD0:Orientation") << customValue(QStringLiteral("1")) << text("Horizontal (normal)") << 0;
        QTest::newRow("country") << tagItem("IPTC:Country-PrimaryLocationCode") << customValue(QStringLiteral("FRA"))
                                 << text("France (FRA)") << 0;
        const ostrak::TagItem boolean = firstTagItem([](const ostrak::TagItem& item) {
            return item.type() == ostrak::TagType::Boolean && item.choices().isEmpty() && !item.isInSequence();
        });
        // The stored text for true is asked of the tag's own converter, so the row does not depend
        // on how that tag spells it.
        QTest::newRow("boolean capitalised") << boolean << customValue(boolean.converter().stringValueFromTypedValue(true).value())
                                             << text("Yes") << 0;
        // A preset entry settles on "No" for a text it cannot read, whereas a tag's row shows such
        // a text as stored, as "perhaps" above.
        QTest::newRow("boolean unreadable reads no") << boolean << customValue(QStringLiteral("maybe")) << text("No") << 0;
    }

    void presetEntriesDescribeTheirEdition()
    {
        QFETCH(ostrak::TagItem, item);
        QFETCH(halvex::PresetEdition, edition);
        QFETCH(ContentValue::Item, shown);
        QFETCH(int, mode);
        const ContentValue content = entryContent(item, edition);
        QCOMPARE(content.item, shown);
        QCOMPARE(content.mode.rawValue(), mode);
        QCOMPARE(content.title, item.title());
        QVERIFY(!content.subtitle && !content.notes);
    }

    void editorsOfferTheOperationsTheirValuesTake()
    {
        // Joins the raw names in the order offered, so one comparison covers which operations
        // there are, how many, and their order.
        const auto raws = [](EditionKind kind) {
            QStringList raw;
            for (const FlatPresetEdition edition : EditionKindTraits::of(kind).supportedPresetEditions())
                raw << edition.rawValue();
            return raw.join(QLatin1Char(' '));
        };
        const QString typed = QStringLiteral("keep_current_value remove_current_value restore_original_value "
                                             "copy_other_value edit_current_value search_and_replace trim_whitespaces_text");
        QCOMPARE(raws(EditionKind::number), typed);
        QCOMPARE(raws(EditionKind::enumeration), typed);
        QCOMPARE(raws(EditionKind::country), typed);
        // A boolean offers the same list without search and replace, six operations instead of
        // seven. The text is copied first because remove() changes the string it is called on.
        QCOMPARE(raws(EditionKind::boolean), QString(typed).remove(QStringLiteral(" search_and_replace")));
        QCOMPARE(raws(EditionKind::unknown), QStringLiteral("keep_current_value"));
        QCOMPARE(raws(EditionKind::notWritable), QStringLiteral("keep_current_value"));
        QCOMPARE(EditionKindTraits::of(EditionKind::text).supportedPresetEditions().size(), 10);
        QVERIFY(EditionKindTraits::of(EditionKind::text).supportsInsertion());
        QVERIFY(!EditionKindTraits::of(EditionKind::number).supportsInsertion());

        // The actions on a number are a separate list of another type, also seven long. A preset
        // edition converted to an action must equal the entry at its end, so the order matters
        // here too.
        const QList<FlatActionEdition> numberActions = EditionKindTraits::of(EditionKind::number).supportedActionEditions();
        QCOMPARE(numberActions.size(), 7);
        QVERIFY(numberActions.last() == FlatActionEdition::fromPresetEdition(FlatPresetEdition::trimWhitespacesText));
    }
};

// The class with Q_OBJECT is defined in this source file rather than in a header, so its generated
// moc code has to be included after it.
QTEST_MAIN(EditionKindTraitsTest)
#include "EditionKindTraitsTest.moc"
