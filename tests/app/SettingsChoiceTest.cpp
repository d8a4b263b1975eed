/*
 * Pins down the strings behind the settings enums: the raw string of each case, the localized
 * title of each case, and a few constants such as file extensions. Two templates walk an enum
 * through brisa::allCases and collect its raw strings or titles, and the data functions set those
 * lists beside literal expectations. The lists are compared whole, so a renamed, added, removed or
 * reordered case fails its row until the expectation is changed as well.
 */
#include "app/settings/DocumentExtensions.h"
#include "app/settings/SupportedFileKinds.h"
#include "engine/halvex/kit/MediaKind.h"
#include "filemodel/settings/CorrectionsEditionUserChoice.h"
#include "filemodel/settings/ErrorAlertEditionUserChoice.h"
#include "filemodel/settings/ErrorsBehaviorEditionUserChoice.h"
#include "filemodel/settings/FileModifyDateUpdateUserChoice.h"
#include "filemodel/settings/IPTCCharSetEditionUserChoice.h"
#include "filemodel/settings/IPTCDigestUpdateTitle.h"
#include "map/MapAutomaticZoomUserChoice.h"
#include "map/MapDisplayFilenameUserChoice.h"
#include "map/MapDisplayOtherItemsUserChoice.h"
#include "mediainfo/StoreSearchTarget.h"
#include "sectionkit/EditingSidebarState.h"
#include "sectionkit/EditorContentSection.h"
#include "sectionkit/FileViewModeUserChoice.h"
#include "tagpickers/ReducedTagSetUserChoice.h"
#include "widgets/settings/DateStyleGeneralUserChoice.h"
#include "widgets/settings/GPSFormatGeneralUserChoice.h"
#include "widgets/settings/NotificationGeneralUserChoice.h"
#include "widgets/settings/PresetGroupsGeneralUserChoice.h"
#include "widgets/settings/TimeStyleGeneralUserChoice.h"
#include "widgets/TextLocalizer.h"

#include <QTest>

using namespace corvelle;

namespace {

// The raw strings in case order, and whether each converts back to its own case.
struct RawStrings {
    QStringList inOrder;
    // Starts true and is only ever cleared, so a single case that fails to convert back is enough
    // to fail the whole enum.
    bool roundTrips = true;
};

// E appears in no parameter, so callers must name the enum explicitly. The list follows the order
// of brisa::allCases, which is the order the expectations are written in.
template<class E>
RawStrings rawStringsOf()
{
    RawStrings result;
    for (E value : brisa::allCases<E>()) {
        const QString raw = brisa::rawValue(value);
        result.inOrder.append(raw);
        // The conversion can yield nothing, and an empty result differs from every case, so an
        // unrecognised string clears the flag too. If two cases shared a raw string, the one that
        // did not come back would also clear it.
        if (brisa::caseFromRawValue<E>(raw) != value)
            result.roundTrips = false;
    }
    return result;
}

// The unqualified call to title picks an overload by the type of the case, so an enum can be
// listed here only if it has such an overload.
template<class E>
QStringList titlesOf()
{
    QStringList titles;
    for (E value : brisa::allCases<E>())
        titles.append(title(value));
    return titles;
}

} // namespace

Q_DECLARE_METATYPE(RawStrings)

class SettingsChoiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One row for each enum. The actual lists are built here, while the rows are being made;
    // rawStrings() then only compares them. A new case belongs in the expected list at the same
    // position it has in allCases.
    void rawStrings_data()
    {
        QTest::addColumn<RawStrings>("actual");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("EditingSidebarState")
            << rawStringsOf<EditingSidebarState>() << QStringList{"enabled", "disabled"};
        QTest::newRow("NotificationGeneralUserChoice")
            << rawStringsOf<NotificationGeneralUserChoice>()
            << QStringList{"no_notification", "all_notifications"};
        // Date and time styles are separate enums held to the same five strings, so a change to
        // this list affects both rows.
        const QStringList styles{"none", "short", "medium", "long", "full"};
        QTest::newRow("DateStyleGeneralUserChoice")
            << rawStringsOf<DateStyleGeneralUserChoice>() << styles;
        QTest::newRow("TimeStyleGeneralUserChoice")
            << rawStringsOf<TimeStyleGeneralUserChoice>() << styles;
        // The degree sign and the right single quotation mark are written as escapes because they
        // are easily confused with similar characters, and a different character makes a different
        // raw string. The strings also serve as the titles of these cases, which
        // gpsFormatTitleIsItsRawString checks.
        QTest::newRow("GPSFormatGeneralUserChoice")
            << rawStringsOf<GPSFormatGeneralUserChoice>()
            << QStringList{QStringLiteral("DD.dddddd\u00B0"),
                           QStringLiteral("Pre DD.dddddd\u00B0"),
                           QStringLiteral("Pre DD\u00B0MM.mmm\u2019"),
                           QStringLiteral("Pre DD\u00B0MM\u2019SS.s"),
                           QStringLiteral("Post DD.dddddd\u00B0"),
                           QStringLiteral("Post DD\u00B0MM.mmm\u2019"),
                           QStringLiteral("Post DD\u00B0MM\u2019SS.s"),
                           QStringLiteral("ISO6709")};
        QTest::newRow("FileModifyDateUpdateUserChoice")
            << rawStringsOf<FileModifyDateUpdateUserChoice>()
            << QStringList{"update_with_each_save", "update_manually"};
        QTest::newRow("PresetGroupsGeneralUserChoice")
            << rawStringsOf<PresetGroupsGeneralUserChoice>()
            << QStringList{"show_groups", "hide_groups"};
        QTest::newRow("CorrectionsEditionUserChoice")
            << rawStringsOf<CorrectionsEditionUserChoice>()
            << QStringList{"no_correction", "fix_invalid_offsets"};
        QTest::newRow("ErrorAlertEditionUserChoice")
            << rawStringsOf<ErrorAlertEditionUserChoice>() << QStringList{"display", "ignore"};
        QTest::newRow("ErrorsBehaviorEditionUserChoice")
            << rawStringsOf<ErrorsBehaviorEditionUserChoice>() << QStringList{"stop", "ignore"};
        QTest::newRow("IPTCCharSetEditionUserChoice")
            << rawStringsOf<IPTCCharSetEditionUserChoice>() << QStringList{"none", "utf8"};
        QTest::newRow("ReducedTagSetUserChoice")
            << rawStringsOf<ReducedTagSetUserChoice>()
            << QStringList{"all", "choosen", "popular"};
        QTest::newRow("FileViewModeUserChoice")
            << rawStringsOf<FileViewModeUserChoice>() << QStringList{"list", "grid"};
        QTest::newRow("MapDisplayFilenameUserChoice")
            << rawStringsOf<MapDisplayFilenameUserChoice>() << QStringList{"display", "hide"};
        QTest::newRow("MapDisplayOtherItemsUserChoice")
            << rawStringsOf<MapDisplayOtherItemsUserChoice>() << QStringList{"display", "hide"};
        QTest::newRow("MapAutomaticZoomUserChoice")
            << rawStringsOf<MapAutomaticZoomUserChoice>()
            << QStringList{"none", "zoom", "center"};
        // This enum and MediaKind come from the halvex namespace, yet they go through the same
        // brisa functions as the application's own choices.
        QTest::newRow("IPTCDigestUpdate")
            << rawStringsOf<halvex::IPTCDigestUpdate>()
            << QStringList{"ignore", "delete", "update", "update_if_exists"};
        QTest::newRow("MediaKind") << rawStringsOf<halvex::MediaKind>()
                                   << QStringList{"audio", "image", "movie", "sidecar", "other"};
        QTest::newRow("EditorContentSection")
            << rawStringsOf<EditorContentSection>()
            << QStringList{"welcome", "preview", "tags", "map", "raw"};
        // The two prefixes do not have the same endings: Movie has three and Show has four,
        // TheTVDB being found only under Show. That makes seven cases, with the Movie ones first.
        QTest::newRow("StoreSearchTarget")
            << rawStringsOf<StoreSearchTarget>()
            << QStringList{"Movie-AppleTV", "Movie-TheMovieDB", "Movie-iTunes", "Show-AppleTV",
                           "Show-TheMovieDB", "Show-TheTVDB", "Show-iTunes"};
    }

    void rawStrings()
    {
        QFETCH(RawStrings, actual);
        QFETCH(QStringList, expected);
        // QCOMPARE leaves the function on failure, so the round trip is looked at only once the
        // strings and their order match.
        QCOMPARE(actual.inOrder, expected);
        QVERIFY(actual.roundTrips);
    }

    // Conversion from a raw string is exact: a near miss gives std::nullopt rather than the
    // closest case or a default. Code reading a string from elsewhere therefore has to handle the
    // empty result.
    void unknownRawStringsNameNoCase()
    {
        // An apostrophe in place of the right single quotation mark is another string.
        QCOMPARE(brisa::caseFromRawValue<GPSFormatGeneralUserChoice>(
                     QStringLiteral("Post DD\u00B0MM'SS.s")),
                 std::nullopt);
        // The same text with the right mark does convert, which shows that the apostrophe alone
        // caused the refusal above.
        QCOMPARE(brisa::caseFromRawValue<GPSFormatGeneralUserChoice>(
                     QStringLiteral("Post DD\u00B0MM\u2019SS.s")),
                 GPSFormatGeneralUserChoice::formatPostDDMMSSs);
        // The raw string of this case is spelled choosen, as the expected list in rawStrings_data
        // has it, so the usual spelling names no case.
        QCOMPARE(brisa::caseFromRawValue<ReducedTagSetUserChoice>(QStringLiteral("chosen")),
                 std::nullopt);
        // The case's string is raw in lower case; matching does not ignore case.
        QCOMPARE(brisa::caseFromRawValue<EditorContentSection>(QStringLiteral("RAW")),
                 std::nullopt);
        // A null string is not taken for the style whose raw string is none.
        QCOMPARE(brisa::caseFromRawValue<DateStyleGeneralUserChoice>(QString()), std::nullopt);
    }

    // Pairs the titles of each enum, already localized, with the table keys they should come from.
    // The keys stay unresolved here; titles() looks them up. Position links the two lists, so keys
    // must be in case order.
    void titles_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("keys");

        QTest::newRow("NotificationGeneralUserChoice")
            << titlesOf<NotificationGeneralUserChoice>()
            << QStringList{"GeneralUserChoiceNoNotification", "GeneralUserChoiceAllNotifications"};
        QTest::newRow("DateStyleGeneralUserChoice")
            << titlesOf<DateStyleGeneralUserChoice>()
            << QStringList{"GeneralUserChoiceDateStyleNone", "GeneralUserChoiceDateStyleShort",
                           "GeneralUserChoiceDateStyleMedium", "GeneralUserChoiceDateStyleLong",
                           "GeneralUserChoiceDateStyleFull"};
        QTest::newRow("TimeStyleGeneralUserChoice")
            << titlesOf<TimeStyleGeneralUserChoice>()
            << QStringList{"GeneralUserChoiceTimeStyleNone", "GeneralUserChoiceTimeStyleShort",
                           "GeneralUserChoiceTimeStyleMedium", "GeneralUserChoiceTimeStyleLong",
                           "GeneralUserChoiceTimeStyleFull"};
        QTest::newRow("FileModifyDateUpdateUserChoice")
            << titlesOf<FileModifyDateUpdateUserChoice>()
            << QStringList{"EditionUserChoiceUpdateFileModifyDateWithEachSave",
                           "EditionUserChoiceUpdateFileModifyDateManually"};
        QTest::newRow("PresetGroupsGeneralUserChoice")
            << titlesOf<PresetGroupsGeneralUserChoice>()
            << QStringList{"GeneralUserChoicePresetGroupsShow", "GeneralUserChoicePresetGroupsHide"};
        QTest::newRow("CorrectionsEditionUserChoice")
            << titlesOf<CorrectionsEditionUserChoice>()
            << QStringList{"EditionUserChoiceCorrectionsNone", "EditionUserChoiceCorrectionsFix"};
        QTest::newRow("ErrorAlertEditionUserChoice")
            << titlesOf<ErrorAlertEditionUserChoice>()
            << QStringList{"EditionUserChoiceErrorsAlertDisplay",
                           "EditionUserChoiceErrorsAlertIgnore"};
        // The second case has the raw string ignore but a key ending in Continue, so a title key
        // cannot be derived from the raw string.
        QTest::newRow("ErrorsBehaviorEditionUserChoice")
            << titlesOf<ErrorsBehaviorEditionUserChoice>()
            << QStringList{"EditionUserChoiceErrorsBehaviorStop",
                           "EditionUserChoiceErrorsBehaviorContinue"};
        QTest::newRow("IPTCCharSetEditionUserChoice")
            << titlesOf<IPTCCharSetEditionUserChoice>()
            << QStringList{"EditionUserChoiceErrorsIPTCCharSetNone",
                           "EditionUserChoiceErrorsIPTCCharSetUTF8"};
        QTest::newRow("ReducedTagSetUserChoice")
            << titlesOf<ReducedTagSetUserChoice>()
            << QStringList{"ReducedTagSetUserChoiceAll", "ReducedTagSetUserChoiceChoosen",
                           "ReducedTagSetUserChoicePopular"};
        QTest::newRow("IPTCDigestUpdate")
            << titlesOf<halvex::IPTCDigestUpdate>()
            << QStringList{"EditionUserChoiceIPTCDigestIgnore", "EditionUserChoiceIPTCDigestDelete",
                           "EditionUserChoiceIPTCDigestUpdate",
                           "EditionUserChoiceIPTCDigestUpdateIfExists"};
    }

    // Each title is the table's text of its key; a key missing from the table would show
    // as the key itself.
    void titles()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, keys);
        // The loop runs over the keys but also indexes the titles, so equal lengths must be
        // established first. It also catches a case that has no key listed.
        QCOMPARE(titles.size(), keys.size());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            QCOMPARE(titles[i], localizedString(keys[i]));
            // The comparison above cannot notice a missing text on its own: both sides would then
            // be the key and compare equal. This check fails in that situation and prints the key
            // concerned.
            QVERIFY2(titles[i] != keys[i], qPrintable(keys[i] + " has no text"));
        }
    }

    // These titles are the format patterns themselves and not texts from the table, which is why
    // this enum has no row in titles_data: the check there that a title differs from its key has
    // nothing to work on.
    void gpsFormatTitleIsItsRawString()
    {
        QCOMPARE(titlesOf<GPSFormatGeneralUserChoice>(),
                 rawStringsOf<GPSFormatGeneralUserChoice>().inOrder);
        // The default is the last entry of the format list, not the first, so it cannot be
        // replaced by taking the first case.
        QCOMPARE(defaultGPSFormat(), GPSFormatGeneralUserChoice::formatISO6709);
    }

    void supportedKindsAndExtensions()
    {
        using halvex::MediaKind;
        // Both membership and order count in this comparison. MediaKind also has an image case,
        // which the supported list leaves out, and movie comes before audio here although allCases
        // puts audio first.
        QCOMPARE(supportedFileKinds(), (QList<MediaKind>{MediaKind::movie, MediaKind::audio,
                                                         MediaKind::sidecar, MediaKind::other}));
        // The extensions are held without a leading dot, so code building a file name has to add
        // it. The first two differ by a single letter: cvtagset for one constant, cvtagsset for
        // the other.
        QCOMPARE(QString(tagSetFileExtension), QStringLiteral("cvtagset"));
        QCOMPARE(QString(tagSetsFileExtension), QStringLiteral("cvtagsset"));
        QCOMPARE(QString(presetsFileExtension), QStringLiteral("cvpresets"));
        QCOMPARE(QString(remoteProfilesFileExtension), QStringLiteral("rcprofiles"));
        QCOMPARE(QString(textFileExtension), QStringLiteral("txt"));
    }
};

// Runs under a QCoreApplication, so a choice or title tested here must not come to depend on
// widgets or other GUI classes being usable.
QTEST_GUILESS_MAIN(SettingsChoiceTest)

#include "SettingsChoiceTest.moc"
