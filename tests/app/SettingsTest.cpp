/*
 * Checks the application's stored settings on JSON files in a temporary folder, giving a new
 * domain to each row or test that stores or reads a value. Table rows cover three things: what a
 * key yields when nothing is stored, when something unusable is stored, and after a typed value
 * was written. Keys have different value types, so closures and a common QVariant form carry them
 * through one table. The tests at the end cover two keys that share one stored name, the keys
 * belonging to each editor section, and the notification sent by a write.
 */
#include "app/settings/AdvancedSettings.h"
#include "engine/ostrak/TagItem.h"
#include "filebrowser/FileBrowserSettings.h"
#include "filemodel/settings/EditionSettings.h"
#include "filemodel/settings/FileModelSettings.h"
#include "map/MapSettings.h"
#include "mediainfo/MediaInfoSettings.h"
#include "photos/PhotosSettings.h"
#include "platform/brisa/core/NotificationCenter.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "tagpickers/TagPickerSettings.h"
#include "tags/TagsSettings.h"
#include "widgets/settings/GeneralSettings.h"

#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <type_traits>

using namespace corvelle;
using brisa::UserDefaults;

namespace {

// A key's value as the tests compare it: enums by raw string, the map style by number.
template<class Coder>
QVariant comparable(const typename Coder::Value& value)
{
    using Value = typename Coder::Value;
    // Has to stand before the general enum branch, which would otherwise claim the map style too
    // and ask for a raw string instead of its number.
    if constexpr (std::is_same_v<Value, MapType>)
        return static_cast<int>(value);
    else if constexpr (std::is_enum_v<Value>)
        return brisa::rawValue(value);
    else if constexpr (std::is_same_v<Value, MetadataFileListFilter> || std::is_same_v<Value, MetadataFileListSort>
                       || std::is_same_v<Value, QList<halvex::TagSyncPair>>)
        return brisa::JsonCoding<Value>::encode(value).toVariant();
    else if constexpr (std::is_same_v<Value, ostrak::TagName>)
        return value.rawValue();
    else if constexpr (std::is_same_v<Value, halvex::TagValueTableFilter>)
        return QString::fromUtf8(brisa::encodeJson(value));
    else if constexpr (std::is_same_v<Value, QList<ostrak::TagName>>
                       || std::is_same_v<Value, QList<ostrak::TagStream>>) {
        // Turning the items into plain strings lets a row state its expectation as a QStringList;
        // an empty list becomes an empty QStringList, equal to the one that the default rows
        // expect.
        QStringList raw;
        for (const auto& item : value)
            raw << item.rawValue();
        return raw;
    }
    else
        return QVariant::fromValue(value);
}

// Goes through the typed key, so the result is what the application would get, default included,
// and not the raw stored object.
template<class Coder>
QVariant read(const UserDefaults& domain, const brisa::EvaluedUserDefaultsKey<Coder>& key)
{
    return comparable<Coder>(domain.value(key));
}

using Reader = std::function<QVariant(const UserDefaults&)>;
using Writer = std::function<void(UserDefaults&)>;

// Erases the value type, so keys of different types fit in one table column. The key is captured
// by reference and the closure runs after the data function has returned, so pass a key that
// outlives it, as the Settings accessors hand out.
template<class Coder>
Reader readerOf(const brisa::EvaluedUserDefaultsKey<Coder>& key)
{
    return [&key](const UserDefaults& domain) { return read(domain, key); };
}

// Here the value is copied into the closure, because rows pass locals such as a filter that are
// gone when the test function runs. The key is still held by reference, under the same lifetime
// rule as in readerOf.
template<class Coder>
Writer writerOf(const brisa::EvaluedUserDefaultsKey<Coder>& key,
                const typename Coder::Value& value)
{
    return [&key, value](UserDefaults& domain) { domain.set(key, value); };
}

// A null key means that the section has no such setting. It becomes an empty name, so four lookups
// can be compared as one list of strings.
QString nameOrEmpty(const auto* key)
{
    return key ? key->name() : QString();
}

} // namespace

// Qt Test passes column values through QVariant, so addColumn and QFETCH need these types known to
// the meta-type system.
Q_DECLARE_METATYPE(Reader)
Q_DECLARE_METATYPE(Writer)
Q_DECLARE_METATYPE(EditorContentSection)

class SettingsTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Goes up with each domain and is never reset, which keeps the file names apart across rows
    // and tests: Domain1.json, then Domain2.json, and so on.
    int domainCount_ = 0;

    // A domain of its own for each test, so that no stored value leaks between them.
    std::unique_ptr<UserDefaults> freshDomain()
    {
        // The file for a new number has not been written by an earlier test, so the domain starts
        // with nothing stored and a read gives the key's default.
        return std::make_unique<UserDefaults>(
            folder_.filePath(QStringLiteral("Domain%1.json").arg(++domainCount_)));
    }

    // Reads the key while the table is being built and puts the result into the row, so the domain
    // may end with this call. The expected name doubles as the row's tag unless a separate one is
    // given, which is needed when two keys expect the same name.
    template<class Coder>
    void addDefaultRow(const QString& expectedName, const brisa::EvaluedUserDefaultsKey<Coder>& key,
                       const QVariant& expected, const char* tag = nullptr)
    {
        const auto domain = freshDomain();
        QTest::newRow(tag ? tag : qPrintable(expectedName))
            << expectedName << key.name() << read(*domain, key) << expected;
    }

private Q_SLOTS:
    // Each domain file is placed in this folder, so a failure here stops the run before a test can
    // work on a missing path.
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // Names and defaults are written out as literals instead of being taken from the keys. A
    // renamed key would no longer find what users have stored under the old name, and a changed
    // default would alter the program for those who never chose, so both kinds of change have to
    // fail here.
    void defaultsOnFreshDomain_data()
    {
        QTest::addColumn<QString>("expectedName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QVariant>("expected");

        namespace S = Settings;
        // Compared as text, so the order of the members and the lack of spaces count as well as
        // the values.
        const QString constrainsNothing = QStringLiteral(
            R"({"nameConstraint":{"none":{}},"valueConstraint":{"none":{}},"valueEdition":"ignore","valueState":"ignore"})");
        addDefaultRow("GeneralUserChoiceNotification", S::generalUserChoiceNotification(),
                      "all_notifications");
        addDefaultRow("GeneralUserChoiceDateStyle", S::generalUserChoiceDateStyle(), "medium");
        addDefaultRow("GeneralUserChoiceTimeStyle", S::generalUserChoiceTimeStyle(), "medium");
        addDefaultRow("GeneralUserChoiceGPSFormat", S::generalUserChoiceGPSFormat(), "ISO6709");
        addDefaultRow("GeneralUserChoicePresetGroups", S::generalUserChoicePresetGroups(),
                      "show_groups");
        addDefaultRow("EditionUserChoiceErrorAlert", S::editionUserChoiceErrorAlert(), "ignore");
        addDefaultRow("EditionUserChoiceErrorsBehavior", S::editionUserChoiceErrorsBehavior(),
                      "ignore");
        addDefaultRow("EditionUserChoiceCorrections", S::editionUserChoiceCorrections(),
                      "fix_invalid_offsets");
        addDefaultRow("EditionFileModifyDateUpdate", S::editionFileModifyDateUpdate(),
                      "update_manually");
        addDefaultRow("EditionUserChoiceIPTCDigest", S::editionUserChoiceIPTCDigest(),
                      "update_if_exists");
        addDefaultRow("EditionUserChoiceIPTCCharSet", S::editionUserChoiceIPTCCharSet(), "utf8");
        addDefaultRow("EditionUserChoiceXMPToolkit", S::editionUserChoiceXMPToolkit(), QString());
        // The three levels have different defaults, 0, 1 and 2, so a mix-up between these keys
        // shows in the values as well as in the names.
        addDefaultRow("UserQuickTimeItemListLevel", S::userQuickTimeItemListLevel(), 0);
        addDefaultRow("UserQuickTimeUserDataLevel", S::userQuickTimeUserDataLevel(), 1);
        addDefaultRow("UserQuickTimeKeysLevel", S::userQuickTimeKeysLevel(), 2);
        addDefaultRow("EnableDebuggingMode", S::enableDebuggingMode(), false);
        addDefaultRow("TagReaderIdleSeconds", S::tagReaderIdleSeconds(), 60);
        addDefaultRow("LastContentSection", S::lastContentSection(), "preview");
        addDefaultRow("FileSectionListScrollY", S::fileSectionListScrollY(), 0.0);
        addDefaultRow("FileSectionGridScrollY", S::fileSectionGridScrollY(), 0.0);
        addDefaultRow("TagsSectionListScrollY", S::tagsSectionListScrollY(), 0.0);
        addDefaultRow("TagEditingSidebarState", S::tagEditingSidebarState(), "disabled");
        addDefaultRow("TagsSectionFileViewSplitRatio", S::tagsSectionFileViewSplitRatio(), 0.5);
        addDefaultRow("TagsSectionFileViewMode", S::tagsSectionFileViewMode(), "grid");
        addDefaultRow("TagsSectionFileCollectionZoom", S::tagsSectionFileCollectionZoom(), 0.8);
        addDefaultRow("TagsSectionShowTagsInFileList", S::tagsSectionShowTagsInFileList(), true);
        addDefaultRow("MapEditingSidebarState", S::mapEditingSidebarState(), "disabled");
        // The map section's key is expected to carry the name of the tags section's key. A tag of
        // its own keeps the two rows apart in the test output.
        addDefaultRow("TagsSectionFileViewSplitRatio", S::mapSectionFileViewSplitRatio(), 0.5,
                      "TagsSectionFileViewSplitRatio of the map section");
        addDefaultRow("MapSectionFileViewMode", S::mapSectionFileViewMode(), "list");
        addDefaultRow("MapSectionFileCollectionZoom", S::mapSectionFileCollectionZoom(), 0.8);
        addDefaultRow("MapSectionShowGPSInFileList", S::mapSectionShowGPSInFileList(), true);
        // The map style is expected as a number, because comparable() gives its integer value,
        // while the other enum settings here appear as raw strings.
        addDefaultRow("MapViewTypeValue", S::mapViewTypeValue(), 0);
        addDefaultRow("MapDisplayFilenameUserChoice", S::mapDisplayFilenameUserChoice(), "hide");
        addDefaultRow("MapDisplayOtherItemsUserChoice", S::mapDisplayOtherItemsUserChoice(),
                      "hide");
        addDefaultRow("MapAutomaticZoomUserChoice", S::mapAutomaticZoomUserChoice(), "zoom");
        addDefaultRow("UseUnfoldFoldersImport", S::useUnfoldFoldersImport(), false);
        addDefaultRow("UseRecursiveUnfoldImport", S::useRecursiveUnfoldImport(), false);
        addDefaultRow("UnfoldImportAllowedTypes", S::unfoldImportAllowedTypes(), QStringList());
        // This spelling is the stored form. The row "tag set spelled chosen" shows that the other
        // spelling is not recognised, so the string must stay as it is to keep stored choices
        // readable.
        addDefaultRow("ReducedTagSetUserChoice", S::reducedTagSetUserChoice(), "choosen");
        addDefaultRow("PhotoCollectionZoom", S::photoCollectionZoom(), 0.8);
        addDefaultRow("QuickLookIsPinned", S::quickLookIsPinned(), true);
        addDefaultRow("LastVideoSearchTarget", S::lastVideoSearchTarget(), "Movie-AppleTV");
        addDefaultRow("CopyTagsChosenStreams", S::copyTagsChosenStreams(), QStringList());
        addDefaultRow("RestoreTagsChosenStreams", S::restoreTagsChosenStreams(), QStringList());
        addDefaultRow("EraseTagsChosenStreams", S::eraseTagsChosenStreams(), QStringList());
        addDefaultRow("DeleteBlocksChosenStreams", S::deleteBlocksChosenStreams(), QStringList());
        addDefaultRow("TagsImportChosenStreams", S::tagsImportChosenStreams(), QStringList());
        addDefaultRow("TagsImportChosenNames", S::tagsImportChosenNames(), QStringList());
        addDefaultRow("TagsImportCSVTableNames", S::tagsImportCSVTableNames(), QStringList());
        // The expectation is taken from the engine's own tag item, in the joined raw form that
        // comparable() gives for a tag name, such as "Keys:CreationDate" for a group and a name.
        addDefaultRow("SyncDateTimeChosenName", S::syncDateTimeChosenName(),
                      ostrak::TagItem::itemEXIFDateTimeOriginal().tagName().rawValue());
        // A constraint case is encoded as an object with one member, the case name, holding its
        // payload. Cases without a payload hold an empty object, so "none" becomes {"none":{}}.
        const QVariantMap empty;
        const QVariantMap ignore{{"ignore", empty}};
        const QVariantMap none{{"none", empty}};
        addDefaultRow("LastFileSelection", S::lastFileSelection(),
                      QVariantMap{{"filenameConstraint", none}, {"fileEditionConstraint", ignore},
                                  {"fileMediaConstraint", ignore}, {"tagValueConstraint", none},
                                  {"gpsEditionConstraint", ignore}, {"gpsValueConstraint", ignore}});
        // With nothing stored, files sort by System:FileName, ascending. The order uses the same
        // one-member form as the filter's constraints.
        addDefaultRow("LastFileSort", S::lastFileSort(),
                      QVariantMap{{"tagName", QVariantMap{{"group", "System"}, {"name", "FileName"}}},
                                  {"order", QVariantMap{{"ascending", empty}}}});
        addDefaultRow("LastTagCopies", S::lastTagCopies(), QVariantList());
        // The selection and the filter are separate settings with the same default, so one
        // expected text serves both rows.
        addDefaultRow("LastTagSelection", S::lastTagSelection(), constrainsNothing);
        addDefaultRow("LastTagFilter", S::lastTagFilter(), constrainsNothing);
    }

    // The name is compared before the value: a failed comparison ends the function, so a row with
    // the wrong key reports that first and not a puzzling value.
    void defaultsOnFreshDomain()
    {
        QFETCH(QString, expectedName);
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        QFETCH(QVariant, expected);
        QCOMPARE(name, expectedName);
        QCOMPARE(value, expected);
    }

    // Each row holds a raw object to put under the key's name and what the typed read must make of
    // it. Most rows expect the default; those for map styles 3 and 5 expect the stored number,
    // which shows that valid values do get through.
    void storedValuesRead_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QVariant>("expected");

        namespace S = Settings;
        // The key is taken by reference so that readerOf captures the lasting key object. A
        // parameter taken by value would be gone before the test function calls the reader.
        const auto row = [](const char* tag, const auto& key, const QVariant& stored,
                            const QVariant& expected) {
            QTest::newRow(tag) << key.name() << stored << readerOf(key) << expected;
        };
        row("unknown date style", S::generalUserChoiceDateStyle(), "gigantic", "medium");
        // Raw strings are matched with their case, so "Full" counts as unknown and reads as
        // "medium".
        row("date style in other case", S::generalUserChoiceDateStyle(), "Full", "medium");
        row("date style as a number", S::generalUserChoiceDateStyle(), 3, "medium");
        row("tag set spelled chosen", S::reducedTagSetUserChoice(), "chosen", "choosen");
        row("capitalised section", S::lastContentSection(), "Tags", "preview");
        // A straight apostrophe is not the mark in the stored form. The written-value row for this
        // format uses U+2019, and a raw string has to match character for character.
        row("GPS format with an apostrophe", S::generalUserChoiceGPSFormat(),
            QStringLiteral("Post DD\u00B0MM'SS.s"), "ISO6709");
        row("digest case name in place of its raw string", S::editionUserChoiceIPTCDigest(),
            "updateIfExists", "update_if_exists");
        // Text is not converted to the key's type. Were "false" parsed, this row would read false;
        // instead it reads the default true. In the same way "7" gives level 2 and "0.3" gives
        // ratio 0.5.
        row("bool stored as text", S::tagsSectionShowTagsInFileList(), "false", true);
        row("level stored as text", S::userQuickTimeKeysLevel(), "7", 2);
        row("ratio stored as text", S::tagsSectionFileViewSplitRatio(), "0.3", 0.5);
        row("type list stored as one text", S::unfoldImportAllowedTypes(), "mov", QStringList());
        // Numbers that belong to no map style, above or below the known ones, read as 0. The rows
        // for 3 and 5 show that known styles keep their number.
        row("map style 9", S::mapViewTypeValue(), 9, 0);
        row("map style -1", S::mapViewTypeValue(), -1, 0);
        row("map style as text", S::mapViewTypeValue(), "2", 0);
        row("map style 3 is read", S::mapViewTypeValue(), 3, 3);
        row("map style 5 is read", S::mapViewTypeValue(), 5, 5);
        row("stream list as plain text", S::copyTagsChosenStreams(), "EXIF", QStringList());
        row("tag name without its group", S::syncDateTimeChosenName(),
            QVariantMap{{"name", "CreateDate"}},
            ostrak::TagItem::itemEXIFDateTimeOriginal().tagName().rawValue());
        // One bad element spoils the whole list: the first entry is a valid tag name, yet the
        // result is the empty default and not a list of one.
        row("tag name list with a number in it", S::tagsImportChosenNames(),
            QVariantList{QVariantMap{{"group", "XMP-dc"}, {"name", "Title"}}, 3}, QStringList());
        const QVariant neutralFilter = brisa::JsonCoding<MetadataFileListFilter>::encode({}).toVariant();
        // Starts from a valid filter and replaces one constraint, so the two case names in that
        // single object are the one thing that can make it unreadable. The whole filter then falls
        // back, not just that constraint.
        QVariantMap twoCases = neutralFilter.toMap();
        twoCases.insert("fileMediaConstraint", QVariantMap{{"files", QVariantMap()}, {"folders", QVariantMap()}});
        row("file filter with two cases in one constraint", S::lastFileSelection(), twoCases, neutralFilter);
        // The tag name is valid, but without an order nothing of the stored sort is used: the
        // result is the full default and not IFD0:Make with an assumed order.
        row("file sort without its order", S::lastFileSort(),
            QVariantMap{{"tagName", QVariantMap{{"group", "IFD0"}, {"name", "Make"}}}},
            brisa::JsonCoding<MetadataFileListSort>::encode({}).toVariant());
        // A pair needs both ends. With its destination missing, the list reads as empty.
        row("tag copy without its destination", S::lastTagCopies(),
            QVariantList{QVariantMap{{"source", QVariantMap{{"group", "IFD0"}, {"name", "Make"}}}}},
            QVariantList());
        // This filter is compared as JSON text because comparable() encodes it that way, while the
        // file filter and sort above are compared as variant maps.
        const QString constrainsNothing = QString::fromUtf8(brisa::encodeJson(halvex::TagValueTableFilter()));
        const QVariantMap noConstraint{{"none", QVariantMap()}};
        // A complete filter that differs from the default in its value edition. The next rows
        // leave out or spoil a single member, and the "edited" they still carry must not survive
        // into the result.
        const QVariantMap edited{{"nameConstraint", noConstraint}, {"valueConstraint", noConstraint}, {"valueEdition", "edited"},
                                 {"valueState", "ignore"}};
        row("tag filter as plain text", S::lastTagFilter(), "edited", constrainsNothing);
        row("tag filter without its value state", S::lastTagFilter(),
            QVariantMap{{"nameConstraint", noConstraint}, {"valueConstraint", noConstraint}, {"valueEdition", "edited"}},
            constrainsNothing);
        // The name constraint must be an object with a case in it. Plain text in its place makes
        // the whole filter read as the default, although the other three members are well formed.
        QVariantMap constraintAsText = edited;
        constraintAsText.insert("nameConstraint", "Title");
        row("tag filter with a constraint as a text", S::lastTagSelection(), constraintAsText, constrainsNothing);
    }

    // Unusable values read as the default; nothing is reported and nothing is rewritten.
    void storedValuesRead()
    {
        QFETCH(QString, name);
        QFETCH(QVariant, stored);
        QFETCH(Reader, reader);
        QFETCH(QVariant, expected);
        const auto domain = freshDomain();
        // Stores the object by name, past the key's own coding. The typed setter could not put a
        // wrong type or an unknown string there.
        domain->setObject(name, stored);
        QCOMPARE(reader(*domain), expected);
        // Looks at the raw object after the typed read: falling back to the default must leave the
        // stored value in place and not replace it.
        QCOMPARE(domain->object(name), stored);
    }

    // Each row gives two expectations: the value read back through the key and the raw object in
    // the domain. An invalid QVariant as the latter means that the raw form is not checked for
    // that row.
    void writtenValuesReadBack_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::addColumn<Reader>("reader");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("expectedRead");
        QTest::addColumn<QVariant>("expectedStored");

        namespace S = Settings;
        const auto row = [](const char* tag, const auto& key, const auto& value,
                            const QVariant& expectedRead, const QVariant& expectedStored) {
            QTest::newRow(tag) << writerOf(key, value) << readerOf(key) << key.name()
                               << expectedRead << expectedStored;
        };
        // Here "none" is one of the choices, not a missing value, so it has to be stored and read
        // back instead of turning into the default "medium".
        row("enum as its raw string", S::generalUserChoiceDateStyle(),
            DateStyleGeneralUserChoice::none, "none", "none");
        row("GPS format with its marks", S::generalUserChoiceGPSFormat(),
            GPSFormatGeneralUserChoice::formatPostDDMMSSs,
            QStringLiteral("Post DD\u00B0MM\u2019SS.s"), QStringLiteral("Post DD\u00B0MM\u2019SS.s"));
        // The enumerator has an underscore because delete is a C++ keyword; the stored string goes
        // without it.
        row("engine digest choice", S::editionUserChoiceIPTCDigest(),
            halvex::IPTCDigestUpdate::delete_, "delete", "delete");
        row("search target", S::lastVideoSearchTarget(), StoreSearchTarget::showTheTVDB,
            "Show-TheTVDB", "Show-TheTVDB");
        // False and, in the next row, 0 differ from the defaults true and 1. A reader that took a
        // stored false or zero for "nothing stored" would fail here.
        row("bool", S::tagsSectionShowTagsInFileList(), false, false, false);
        row("int", S::userQuickTimeUserDataLevel(), 0, 0, 0);
        // A scroll position is kept as given, without being raised to zero.
        row("negative scroll position", S::fileSectionListScrollY(), -1.0, -1.0, -1.0);
        row("string", S::editionUserChoiceXMPToolkit(), QStringLiteral("Image::ExifTool 12.57"),
            "Image::ExifTool 12.57", "Image::ExifTool 12.57");
        row("string list", S::unfoldImportAllowedTypes(), QStringList{"mov", "mp4"},
            QStringList{"mov", "mp4"}, QVariant());
        row("map style 5 stores 5", S::mapViewTypeValue(), MapType::mutedStandard, 5, 5);
        // The streams must come back in the order in which they were written, XMP before
        // QuickTime, since the expected list is compared item by item.
        row("chosen streams", S::restoreTagsChosenStreams(),
            QList<ostrak::TagStream>{ostrak::TagStream::streamXMP(), ostrak::TagStream::streamQuickTime()},
            QStringList{ostrak::TagStream::streamXMP().rawValue(),
                        ostrak::TagStream::streamQuickTime().rawValue()},
            QVariant());
        row("chosen date tag", S::syncDateTimeChosenName(), ostrak::TagName("Keys", "CreationDate"),
            "Keys:CreationDate", QVariant());
        // Two constraints are set and the others keep their initial values, so the row covers a
        // case with a payload, the text "beach sunset", as well as one without.
        MetadataFileListFilter filter;
        filter.filenameConstraint = MetadataFileListFilter::StringConstraint::contains("beach sunset");
        filter.gpsValueConstraint = MetadataFileListFilter::GpsValueConstraint::with;
        row("last file filter", S::lastFileSelection(), filter,
            brisa::JsonCoding<MetadataFileListFilter>::encode(filter).toVariant(), QVariant());
        // Both the tag and the direction differ from the default System:FileName ascending, so
        // losing either one in storage would show.
        const MetadataFileListSort sort(ostrak::TagName("Keys", "CreationDate"), MetadataFileListSort::SortOrder::descending);
        row("last file sort", S::lastFileSort(), sort,
            brisa::JsonCoding<MetadataFileListSort>::encode(sort).toVariant(), QVariant());
        // Duplicates are kept and the order holds.
        const halvex::TagSyncPair copy{ostrak::TagName("ExifIFD", "DateTimeOriginal"),
                                       ostrak::TagName("Keys", "CreationDate")};
        // The third pair swaps source and destination, so the list also shows that the two ends
        // keep their roles.
        const QList<halvex::TagSyncPair> copies{copy, copy, {copy.destination, copy.source}};
        row("last tag copies", S::lastTagCopies(), copies,
            brisa::JsonCoding<QList<halvex::TagSyncPair>>::encode(copies).toVariant(), QVariant());
        // The members are set by position, and the first two share a type, so the compiler would
        // accept them in the wrong order.
        const halvex::TagValueTableFilter tagFilter{
            halvex::TagValueTableFilter::StringConstraint::regularExpression(QStringLiteral("^ItemList:")),
            halvex::TagValueTableFilter::StringConstraint::plainText(QStringLiteral("Z\u00FCrich")),
            halvex::TagValueTableFilter::ValueEditionConstraint::edited,
            halvex::TagValueTableFilter::ValueStateConstraint::withValue};
        row("tag selection filter", S::lastTagSelection(), tagFilter, QString::fromUtf8(brisa::encodeJson(tagFilter)), QVariant());
        row("tag filter", S::lastTagFilter(), tagFilter, QString::fromUtf8(brisa::encodeJson(tagFilter)), QVariant());
        // Writing guards the range as reading does: 9 is no known style, so 0 is what lands in the
        // domain, not a 9 that a later read would have to reject.
        row("unknown map style stores 0", S::mapViewTypeValue(), static_cast<MapType>(9), 0, 0);
    }

    void writtenValuesReadBack()
    {
        QFETCH(Writer, writer);
        QFETCH(Reader, reader);
        QFETCH(QString, name);
        QFETCH(QVariant, expectedRead);
        QFETCH(QVariant, expectedStored);
        const auto domain = freshDomain();
        // Runs the key's own coding into the domain; the reader then decodes from that same
        // domain.
        writer(*domain);
        QCOMPARE(reader(*domain), expectedRead);
        // An invalid expectation stands for "raw form not checked", so it must not be compared
        // with the stored object.
        if (expectedStored.isValid())
            QCOMPARE(domain->object(name), expectedStored);
    }

    // Two distinct key objects use one stored name, so moving the splitter in one section moves it
    // in the other. The address check makes sure that two keys are really compared; 0.3 differs
    // from the default 0.5, so the second read cannot pass by falling back.
    void sectionsShareTheSplitRatio()
    {
        const auto domain = freshDomain();
        QVERIFY(&Settings::tagsSectionFileViewSplitRatio()
                != &Settings::mapSectionFileViewSplitRatio());
        domain->set(Settings::tagsSectionFileViewSplitRatio(), 0.3);
        QCOMPARE(domain->value(Settings::mapSectionFileViewSplitRatio()), 0.3);
    }

    // The names in each list follow the order of the lookups in sectionKeys(): view mode, zoom,
    // extra columns, sidebar state.
    void sectionKeys_data()
    {
        QTest::addColumn<EditorContentSection>("section");
        QTest::addColumn<QStringList>("names");
        // One empty name for each of the four lookups, for sections that have none of these keys.
        const QStringList none{"", "", "", ""};
        QTest::newRow("welcome") << EditorContentSection::welcome << none;
        QTest::newRow("preview") << EditorContentSection::preview << none;
        QTest::newRow("tags") << EditorContentSection::tags
                              << QStringList{"TagsSectionFileViewMode",
                                             "TagsSectionFileCollectionZoom",
                                             "TagsSectionShowTagsInFileList",
                                             "TagEditingSidebarState"};
        QTest::newRow("map") << EditorContentSection::map
                             << QStringList{"MapSectionFileViewMode",
                                            "MapSectionFileCollectionZoom",
                                            "MapSectionShowGPSInFileList",
                                            "MapEditingSidebarState"};
        QTest::newRow("raw") << EditorContentSection::raw << none;
    }

    void sectionKeys()
    {
        QFETCH(EditorContentSection, section);
        QFETCH(QStringList, names);
        const QStringList actual{nameOrEmpty(Settings::fileViewModeKey(section)),
                                 nameOrEmpty(Settings::fileCollectionZoomKey(section)),
                                 nameOrEmpty(Settings::showExtraColumnsInFileListKey(section)),
                                 nameOrEmpty(Settings::editingSidebarStateKey(section))};
        // The lookups give a null QString for a missing key and the table holds "", which QString
        // treats as equal.
        QCOMPARE(actual, names);
    }

    void eachWritePostsOneNotification()
    {
        const auto domain = freshDomain();
        QStringList editedNames;
        auto& center = brisa::NotificationCenter::defaultCenter();
        // Registered for this one domain, so writes to other domains do not count. The names are
        // compared without running an event loop, which means that the notification has to arrive
        // during the write itself.
        const auto token = center.addObserver(
            UserDefaults::didSetKeyNotification, domain.get(),
            [&](const brisa::Notification& note) {
                editedNames.append(UserDefaults::editedKeyName(note));
            });
        domain->set(Settings::generalUserChoiceDateStyle(), DateStyleGeneralUserChoice::long_);
        // Set through the map section's key, yet the name reported is the shared one,
        // "TagsSectionFileViewSplitRatio". An observer cannot tell from the name which section
        // made the change.
        domain->set(Settings::mapSectionFileViewSplitRatio(), 0.25);
        domain->set(Settings::mapViewTypeValue(), MapType::hybrid);
        // The same value as in the first write. It must be announced again, so four writes give
        // four names; a setter that skipped unchanged values would give three.
        domain->set(Settings::generalUserChoiceDateStyle(), DateStyleGeneralUserChoice::long_);
        // The callback refers to a local list, while the default center outlives the test, so the
        // observer has to go before the function ends.
        center.removeObserver(token);
        QCOMPARE(editedNames,
                 (QStringList{"GeneralUserChoiceDateStyle", "TagsSectionFileViewSplitRatio",
                              "MapViewTypeValue", "GeneralUserChoiceDateStyle"}));
    }
};

// Runs with a core application and no GUI, so the tests need no display.
QTEST_GUILESS_MAIN(SettingsTest)

#include "SettingsTest.moc"
