/*
 * Checks the named tag getters of TagItem, the full list, use from several threads and what
 * equality means. Everything runs on the shared database, which initTestCase loads and checks
 * first, so a missing ExifTool shows up once with its reason instead of as a failure in each row.
 * The getters are passed as function pointers through a data table, and what they return is
 * compared with the table and with the database's own entry.
 */
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagItem.h"

#include <QtConcurrent>
#include <QtTest>

using ostrak::TagDatabase;
using ostrak::TagItem;
using ostrak::TagName;

using NamedItem = TagItem (*)();
// Lets a function pointer travel through a test data column, which stores its values by meta type.
// It has to stand at global scope, ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(NamedItem)

class TagItemTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        const TagDatabase& database = TagDatabase::shared();
        // A list from the cache serves as well as a fresh one; only Unavailable stops the run,
        // since named items would then be nothing but fallbacks.
        QVERIFY2(database.origin() != TagDatabase::Origin::Unavailable, qPrintable(database.errorString()));
    }

    void namedItemsResolveToExifToolTags_data()
    {
        QTest::addColumn<NamedItem>("item");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QString>("type");

        // Stores the getter itself, not its result, so the tag is resolved only when the row's own
        // test runs and a failure is reported under that row's name.
        const auto row = [](const char* name, NamedItem item, const char* raw, bool writable, const char* type) {
            QTest::newRow(name) << item << QString::fromLatin1(raw) << writable << QString::fromLatin1(type);
        };
        row("file name", &TagItem::itemFileFileName, "System:FileName", true, "string");
        // The path can be read but not written, while the file name above can be both.
        row("file path", &TagItem::itemFileFilePath, "System:FilePath", false, "string");
        row("date original", &TagItem::itemEXIFDateTimeOriginal, "ExifIFD:DateTimeOriginal", true, "datetime");
        row("make", &TagItem::itemEXIFMake, "IFD0:Make", true, "string");
        row("orientation", &TagItem::itemEXIFOrientation, "IFD0:Orientation", true, "int16u");
        row("image description", &TagItem::itemEXIFImageDescription, "IFD0:ImageDescription", true, "longstring");
        row("gps date", &TagItem::itemEXIFGPSDateStamp, "GPS:GPSDateStamp", true, "partialdate");
        row("gps time", &TagItem::itemEXIFGPSTimeStamp, "GPS:GPSTimeStamp", true, "partialtime");
        row("cover art", &TagItem::itemQuickTimeCoverArt, "ItemList:CoverArt", true, "base64image");
        // Mind the pair: the getter called Name stands for ItemList:Title, and the one called
        // Title for Keys:Title. Swapping them would still resolve to existing tags of the same
        // type, so only the raw name here catches it.
        row("name", &TagItem::itemQuickTimeName, "ItemList:Title", true, "string");
        row("title", &TagItem::itemQuickTimeTitle, "Keys:Title", true, "string");
        row("display name", &TagItem::itemQuickTimeDisplayName, "Keys:DisplayName", true, "string");
        row("content date", &TagItem::itemQuickTimeContentCreateDate, "ItemList:ContentCreateDate", true, "date");
        row("genre", &TagItem::itemQuickTimeGenre, "ItemList:Genre", true, "string");
        row("release date", &TagItem::itemQuickTimeReleaseDate, "ItemList:ReleaseDate", true, "date");
        row("description", &TagItem::itemQuickTimeDescription, "ItemList:Description", true, "longstring");
        row("long description", &TagItem::itemQuickTimeLongDescription, "ItemList:LongDescription", true, "longstring");
        row("rating", &TagItem::itemQuickTimeRating, "ItemList:Rating", true, "int8u");
        row("work", &TagItem::itemQuickTimeWork, "ItemList:Work", true, "string");
        row("performer", &TagItem::itemQuickTimePerformer, "ItemList:Performer", true, "string");
        row("director", &TagItem::itemQuickTimeDirector, "ItemList:Director", true, "string");
        row("producer", &TagItem::itemQuickTimeProducer, "ItemList:Producer", true, "string");
        row("composer", &TagItem::itemQuickTimeComposer, "ItemList:Composer", true, "string");
        row("executive producer", &TagItem::itemQuickTimeExecutiveProducer, "ItemList:ExecutiveProducer", true, "string");
        row("copyright", &TagItem::itemQuickTimeCopyright, "ItemList:Copyright", true, "string");
        row("media type", &TagItem::itemQuickTimeMediaType, "ItemList:MediaType", true, "int8u");
        // Lies in the Microsoft group, not in ItemList like its neighbours, so the getter's prefix
        // does not tell the group.
        row("content rating", &TagItem::itemQuickTimeContentRating, "Microsoft:ParentalRating", true, "string");
        row("content id", &TagItem::itemQuickTimeContentID, "ItemList:AppleStoreCatalogID", true, "int32u");
        row("artist", &TagItem::itemQuickTimeArtist, "ItemList:Artist", true, "string");
        row("playlist", &TagItem::itemQuickTimePlaylistIndex, "ItemList:PlayListID", true, "string");
        row("store country", &TagItem::itemQuickTimeAppleStoreCountry, "ItemList:AppleStoreCountry", true, "int32u");
        row("url", &TagItem::itemQuickTimeURL, "UserData:InfoURL", true, "string");
        row("store description", &TagItem::itemQuickTimeStoreDescription, "ItemList:StoreDescription", true, "longstring");
        // Track and disk numbers are strings despite their names, while episode and season below
        // are int32u.
        row("track number", &TagItem::itemQuickTimeTrackNumber, "ItemList:TrackNumber", true, "string");
        row("disk number", &TagItem::itemQuickTimeDiskNumber, "ItemList:DiskNumber", true, "string");
        row("episode", &TagItem::itemQuickTimeTVEpisode, "ItemList:TVEpisode", true, "int32u");
        row("episode id", &TagItem::itemQuickTimeTVEpisodeID, "ItemList:TVEpisodeID", true, "string");
        row("season", &TagItem::itemQuickTimeTVSeason, "ItemList:TVSeason", true, "int32u");
        row("network", &TagItem::itemQuickTimeTVNetworkName, "ItemList:TVNetworkName", true, "string");
        // The tags of the XML group, from here to the end of the table, can only be read.
        row("cast", &TagItem::itemPLISTCast, "XML:Cast", false, "string");
        row("codirectors", &TagItem::itemPLISTCodirectors, "XML:Codirectors", false, "string");
        row("directors", &TagItem::itemPLISTDirectors, "XML:Directors", false, "string");
        row("producers", &TagItem::itemPLISTProducers, "XML:Producers", false, "string");
        row("screenwriters", &TagItem::itemPLISTScreenwriters, "XML:Screenwriters", false, "string");
        row("studio", &TagItem::itemPLISTStudio, "XML:Studio", false, "string");
    }

    void namedItemsResolveToExifToolTags()
    {
        QFETCH(NamedItem, item);
        QFETCH(QString, raw);
        QFETCH(bool, writable);
        QFETCH(QString, type);
        const TagItem resolved = item();
        QCOMPARE(resolved.tagName().rawValue(), raw);
        // A getter with a misspelt group or name would still return an item under that very name;
        // only the fallback flag shows that ExifTool does not know it.
        QVERIFY2(!resolved.isFallback(), "the database does not list it");
        QCOMPARE(resolved.isWritable(), writable);
        QCOMPARE(resolved.type().rawValue(), type);
        // Compares the whole item, where == would stop at the name. value() relies on the item
        // being listed, which the fallback check above has made sure of.
        QVERIFY(resolved.isIdenticalTo(TagDatabase::shared().item(resolved.tagName()).value()));
    }

    void allCasesIsTheWholeDatabase()
    {
        const QList<TagItem>& all = TagItem::allCases();
        QCOMPARE(all.size(), TagDatabase::shared().allItems().size());
        // Two empty lists would pass the size comparison; this rules that out.
        QVERIFY(all.size() > 20000);
        QVERIFY(all.contains(TagItem::itemEXIFOrientation()));
    }

    void itemsAreShareableAcrossThreads()
    {
        // Searches run over the whole list on other threads while the main thread reads it.
        const QList<TagItem> all = TagItem::allCases();
        // The list is captured by value, and each run gets its own copy of the lambda. The copies
        // share the items' data, which is the point of the test, and no search depends on this
        // function's variables if a check returns early.
        const auto countDates = [all] {
            qsizetype dates = 0;
            for (const TagItem& item : all)
                dates += item.type().isDateTimeOrPartial() && item.title().contains(QLatin1String("Date")) ? 1 : 0;
            return dates;
        };
        // Counted on this thread before any search starts, to give the number the others must
        // reach.
        const qsizetype expected = countDates();
        QList<QFuture<qsizetype>> searches;
        for (int i = 0; i < 8; ++i)
            searches.append(QtConcurrent::run(countDates));
        // result blocks until that search is done, so no separate wait is needed.
        for (QFuture<qsizetype>& search : searches)
            QCOMPARE(search.result(), expected);
        // Without this, searches that find nothing would agree with each other at zero.
        QVERIFY(expected > 100);
    }

    void sameItemMeansSameName()
    {
        // Only the name changes: the renamed item is unequal to the original but keeps its
        // choices. This is how a reported IFD1:Orientation can still describe its values.
        const TagItem renamed = TagItem::itemEXIFOrientation().renamed(TagName("IFD1", "Orientation"));
        QVERIFY(renamed != TagItem::itemEXIFOrientation());
        QCOMPARE(renamed.choices(), TagItem::itemEXIFOrientation().choices());
        // The other way round, a made-up item without type or choices from the database equals the
        // listed one because the names match. Use isIdenticalTo where the content counts.
        QVERIFY(TagItem::fallback(TagName("IFD0", "Orientation")) == TagItem::itemEXIFOrientation());
        QCOMPARE(TagItem().tagName(), TagName());
        // The first text is the group, which tells this Title apart from the one in Keys.
        QCOMPARE(TagItem::itemQuickTimeName().firstDescriptiveText(), QStringLiteral("ItemList"));
        QCOMPARE(TagItem::itemQuickTimeName().secondDescriptiveText(), QStringLiteral("Title"));
    }
};

QTEST_GUILESS_MAIN(TagItemTest)
#include "TagItemTest.moc"
