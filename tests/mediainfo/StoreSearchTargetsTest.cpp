/*
 * Checks the lookups behind the store search without running a search: how a target maps to its
 * text, position, service and saved language, how result keys map to tag items, and how a result
 * turns into information rows and a title line. Qt Test calls each function ending in _data first
 * and then runs its partner once per row. The target test writes to the standard user defaults, so
 * it clears its key before checking the default. The row and title tests work on results built in
 * place.
 */
#include "engine/cobbin/MetadataService.h"
#include "engine/ostrak/TagDatabase.h"
#include "mediainfo/MediaInfoSettings.h"
#include "mediainfo/StoreResultTagMap.h"
#include "mediainfo/StoreSearchTargets.h"
#include "platform/brisa/core/UserDefaults.h"
#include "widgets/TextLocalizer.h"

#include <QtTest>

using corvelle::StoreResultTagMap;
using corvelle::StoreSearchTarget;
using corvelle::StoreSearchTargets;
using cobbin::MetadataResult;
using K = cobbin::MetadataResultKey;

// Registers the type with Qt's meta-type system, through which addColumn and QFETCH carry it in
// the data table.
Q_DECLARE_METATYPE(StoreSearchTarget)

// The search targets, the tag map, the information rows and the title lines of results.
class StoreSearchTargetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:

    // Texts and language keys are spelled out instead of computed, so renaming one fails here.
    // That matters because a language saved under an old key would no longer be found.
    void targets_data()
    {
        QTest::addColumn<StoreSearchTarget>("target");
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("show");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("languageKey");
        using T = StoreSearchTarget;
        QTest::newRow("0") << T::movieAppleTV << "Movie-AppleTV" << false << "Apple TV" << "AppleTVSavedLanguageForMovie";
        QTest::newRow("1") << T::movieTheMovieDB << "Movie-TheMovieDB" << false << "TheMovieDB" << "TheMovieDBSavedLanguageForMovie";
        QTest::newRow("2") << T::movieiTunes << "Movie-iTunes" << false << "iTunes" << "iTunesSavedLanguageForMovie";
        QTest::newRow("3") << T::showAppleTV << "Show-AppleTV" << true << "Apple TV" << "AppleTVSavedLanguageForShow";
        QTest::newRow("4") << T::showTheMovieDB << "Show-TheMovieDB" << true << "TheMovieDB" << "TheMovieDBSavedLanguageForShow";
        QTest::newRow("5") << T::showTheTVDB << "Show-TheTVDB" << true << "TheTVDB" << "TheTVDBSavedLanguageForShow";
        QTest::newRow("6") << T::showiTunes << "Show-iTunes" << true << "iTunes" << "iTunesSavedLanguageForShow";
    }
    void targets()
    {
        QFETCH(StoreSearchTarget, target);
        QFETCH(QString, raw);
        QFETCH(bool, show);
        QFETCH(QString, service);
        QFETCH(QString, languageKey);
        // The row name doubles as the target's position: row "5" becomes 5 and must find
        // showTheTVDB in allCases. Reordering the targets therefore means renumbering the rows.
        QCOMPARE(StoreSearchTargets::allCases().at(QString::fromLatin1(QTest::currentDataTag()).toInt()), target);
        QCOMPARE(StoreSearchTargets::rawValue(target), raw);
        QCOMPARE(StoreSearchTargets::fromRawValue(raw), std::optional(target));
        QCOMPARE(StoreSearchTargets::isShow(target), show);
        QCOMPARE(StoreSearchTargets::service(target)->displayName(), service);
        // Row "0" expects the localized word for a movie followed by " (Apple TV)".
        QCOMPARE(StoreSearchTargets::title(target),
                 corvelle::localizedString(show ? QStringLiteral("MediaKindShow") : QStringLiteral("MediaKindMovie"))
                     + QStringLiteral(" (") + service + QLatin1Char(')'));
        QCOMPARE(StoreSearchTargets::savedLanguageKey(target), languageKey);

        // Nothing saved: the service's default; then what was saved, for this target alone.
        brisa::UserDefaults::standard().removeObject(languageKey);
        const auto made = StoreSearchTargets::service(target);
        QCOMPARE(StoreSearchTargets::savedLanguage(target), made->defaultLanguage());
        // The default must be one of the languages the service offers. This also ensures the list
        // is not empty before last() is called on it.
        QVERIFY(made->languages().contains(made->defaultLanguage()));
        const QString other = made->languages().last();
        // The choice stays in the user defaults after the row ends, which is why the check begins
        // by removing the key.
        StoreSearchTargets::setSavedLanguage(target, other);
        QCOMPARE(StoreSearchTargets::savedLanguage(target), other);
        QVERIFY(!made->languageTitle(other).isEmpty());
    }

    void unknownRawValuesAndTagsGiveNoTarget()
    {
        // Both halves of this text occur in valid targets, but TheTVDB is paired only with shows,
        // so the combination must be rejected.
        QCOMPARE(StoreSearchTargets::fromRawValue(QStringLiteral("Movie-TheTVDB")), std::nullopt);
        QCOMPARE(StoreSearchTargets::fromRawValue(QString()), std::nullopt);
        // Valid positions run from 0 to 6, so 7 and -1 are the nearest ones outside. Unlike an
        // unknown text, which gives no target, a bad index falls back to the first target.
        QCOMPARE(StoreSearchTargets::atIndex(7), StoreSearchTarget::movieAppleTV);
        QCOMPARE(StoreSearchTargets::atIndex(-1), StoreSearchTarget::movieAppleTV);
        QCOMPARE(brisa::UserDefaults::standard().value(corvelle::Settings::lastVideoSearchTarget()),
                 StoreSearchTarget::movieAppleTV);
    }

    void tagMapCoversEveryKeyButTheIdentifier()
    {
        int mapped = 0;
        for (const K key : cobbin::allMetadataResultKeys()) {
            const auto item = StoreResultTagMap::tagItem(key);
            // Going through all keys makes a newly added key fail here until it has a tag item.
            QCOMPARE(bool(item), key != K::serviceIdentifier);
            if (item) {
                ++mapped;
                QCOMPARE(item->family0Group(), QStringLiteral("QuickTime"));
            }
        }
        // Counts the keys that have a tag item, so the number must grow with each new mapped key.
        QCOMPARE(mapped, 28);
        // Two pairs are pinned by name because the count and the group would not notice two items
        // being swapped.
        QCOMPARE(StoreResultTagMap::tagItem(K::name), ostrak::TagItem::itemQuickTimeName());
        QCOMPARE(StoreResultTagMap::tagItem(K::seasonNumber), ostrak::TagItem::itemQuickTimeTVSeason());
    }

    void informationRows()
    {
        // The flag chooses the kind of result: false makes a movie, true a show.
        MetadataResult movie(false);
        movie.setValue(K::name, QStringLiteral("Glass Harbor"));
        movie.setValue(K::genre, 18);
        // Only spaces, which counts as empty and gives no row.
        movie.setValue(K::description, QStringLiteral("   "));
        movie.setValue(K::serviceIdentifier, 101);
        movie.setValue(K::longDescription, QStringLiteral("Salt and maps."));
        movie.setValue(K::seasonNumber, 3); // not a movie key: never shown for a movie
        const QList<corvelle::StoreInformationRow> rows = StoreResultTagMap::informationRows(movie);
        QList<std::pair<ostrak::TagItem, QString>> pairs;
        for (const auto& row : rows)
            pairs.append({row.tag, row.value});
        // Of the six values set, three remain: the blank description, the identifier without a tag
        // and the season number drop out. The genre, set as the number 18, appears as the text
        // "18". Comparing lists also fixes the order of the rows.
        const QList<std::pair<ostrak::TagItem, QString>> expected{
            {ostrak::TagItem::itemQuickTimeName(), QStringLiteral("Glass Harbor")},
            {ostrak::TagItem::itemQuickTimeGenre(), QStringLiteral("18")},
            {ostrak::TagItem::itemQuickTimeLongDescription(), QStringLiteral("Salt and maps.")},
        };
        QCOMPARE(pairs, expected);
        // Asking for a single row must leave out the same values as the full list does.
        QVERIFY(!StoreResultTagMap::informationRow(K::serviceIdentifier, movie));
        QVERIFY(!StoreResultTagMap::informationRow(K::description, movie));

        MetadataResult show(true);
        show.setValue(K::name, QStringLiteral("Pilot"));
        show.setValue(K::seasonNumber, 3);
        // The season number that was left out for the movie gets a row here, after the name.
        QCOMPARE(StoreResultTagMap::informationRows(show).size(), 2);
        QCOMPARE(StoreResultTagMap::informationRows(show).at(1).tag, ostrak::TagItem::itemQuickTimeTVSeason());
    }

    // The columns are variants so that a cell can be missing or hold the wrong type. The season
    // and episode prefix appears only when both are numbers: 2 and 5 give "2x5 - Pilot", while 2
    // without an episode gives just "Pilot".
    void titleLines_data()
    {
        QTest::addColumn<QVariant>("name");
        QTest::addColumn<QVariant>("displayName");
        QTest::addColumn<QVariant>("season");
        QTest::addColumn<QVariant>("episode");
        QTest::addColumn<QString>("line");
        QTest::newRow("season and episode") << QVariant("Pilot") << QVariant() << QVariant(2) << QVariant(5) << "2x5 - Pilot";
        QTest::newRow("season alone") << QVariant("Pilot") << QVariant() << QVariant(2) << QVariant() << "Pilot";
        QTest::newRow("display name") << QVariant() << QVariant("Copper Valley") << QVariant() << QVariant() << "Copper Valley";
        // With neither name the prefix still stands, including its trailing separator.
        QTest::newRow("no name") << QVariant() << QVariant() << QVariant(1) << QVariant(3) << "1x3 - ";
        // A season given as the text "2" is not converted, so the prefix is dropped although the
        // episode is a number.
        QTest::newRow("season as text") << QVariant("Pilot") << QVariant() << QVariant("2") << QVariant(5) << "Pilot";
        // A name that is not text is passed over in favour of the display name.
        QTest::newRow("name not a text") << QVariant(7) << QVariant("Shown") << QVariant() << QVariant() << "Shown";
    }
    void titleLines()
    {
        QFETCH(QVariant, name);
        QFETCH(QVariant, displayName);
        QFETCH(QVariant, season);
        QFETCH(QVariant, episode);
        QFETCH(QString, line);
        MetadataResult result(true);
        // Empty variants are set as well, so a value that is present but null must act like a
        // missing one.
        result.setValue(K::name, name);
        result.setValue(K::displayName, displayName);
        result.setValue(K::seasonNumber, season);
        result.setValue(K::episodeNumber, episode);
        QCOMPARE(StoreResultTagMap::titleLine(result), line);
    }
};

QTEST_MAIN(StoreSearchTargetsTest)
#include "StoreSearchTargetsTest.moc"
