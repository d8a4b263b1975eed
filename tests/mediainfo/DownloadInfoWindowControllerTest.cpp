/*
 * Runs the download-info sheet against a fixture server that is created anew for each test. Most
 * tests choose a target, search, and wait for operationFinished; some go on to load the selected
 * result, which leads to the artwork page, and then apply with or without a cover. Applying
 * produces a task that puts the rows into tag editors, and saving those editors is a separate
 * step. Only one operation runs at a time, so the helpers wait for one to end before the next
 * begins. The chosen target and language are stored in the user defaults and outlive a sheet.
 */
#include "engine/cobbin/MetadataServiceConfiguration.h"
#include "engine/halvex/EndToEndTestSupport.h"
#include "engine/halvex/RefusedEditsSpy.h"
#include "engine/halvex/kit/TaskManager.h"
#include "mediainfo/ArtworkListModel.h"
#include "mediainfo/DownloadInfoApplyTask.h"
#include "mediainfo/DownloadInfoWindowController.h"
#include "mediainfo/MediaInfoSettings.h"
#include "mediainfo/StoreSearchTargets.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicTouchBar.h"
#include "platform/brisa/ui/DynamicTouchBarItem.h"
#include "support/FixtureMetadataServices.h"
#include "support/ui/WidgetDriver.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QPixmap>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QImageReader>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

using corvelle::DownloadInfoWindowController;
using corvelle::StoreSearchTarget;
using corvelle::StoreSearchTargets;
using corvelle::test::FixtureHttpServer;
using corvelle::test::FixtureMetadataServices;
using Page = DownloadInfoWindowController::Page;

namespace {

// Finds a child by its object name, so renaming a widget in the sheet breaks these tests at run
// time and not when compiling. Callers use the result without a null check.
template<class Widget>
Widget* widget(const QWidget* root, const char* name)
{
    return corvelle::test::WidgetDriver::child<Widget>(root, QString::fromLatin1(name));
}

} // namespace

// QTest::addColumn and QFETCH carry column values as meta types, so both types have to be declared
// before the test tables use them.
Q_DECLARE_METATYPE(StoreSearchTarget)
Q_DECLARE_METATYPE(std::optional<int>)

// The download-info sheet against a local stand-in of the online services: searching, loading
// a record, choosing an artwork, and writing it all into real files.
class DownloadInfoWindowControllerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FixtureMetadataServices> services_;

    // Picks the menu entry whose data is the target's index, so the order of the entries does not
    // matter. Setting the index from code does not emit activated, which Qt keeps for a choice
    // made by the user, so selectService is called directly. A failed check returns from this
    // helper only.
    static void chooseTarget(DownloadInfoWindowController& sheet, StoreSearchTarget target)
    {
        QComboBox* menu = widget<QComboBox>(&sheet, "servicePopUpButton");
        menu->setCurrentIndex(menu->findData(StoreSearchTargets::index(target)));
        sheet.selectService();
        QCOMPARE(sheet.searchTarget(), target);
    }

    // Runs the action and waits until its operation has ended.
    template<class Action>
    static bool finish(DownloadInfoWindowController& sheet, Action action)
    {
        // The spy is connected before the action runs, so the end of the operation cannot be
        // missed.
        QSignalSpy finished(&sheet, &DownloadInfoWindowController::operationFinished);
        action();
        // An action that started nothing, such as a refused search, is reported at once instead of
        // after the full wait.
        if (!sheet.isSearchingMetadata())
            return false;
        // The sheet must also be idle again by then, so that the next action is not refused as
        // busy. The wait of 20 seconds is shorter than the 30 seconds that init sets as service
        // timeout.
        return finished.wait(20000) && !sheet.isSearchingMetadata();
    }

    // Sets the name and waits for the end of the search, whether it found something, found nothing
    // or failed. Season and episode are left as they are, so a test sets them beforehand.
    static void search(DownloadInfoWindowController& sheet, const QString& name)
    {
        widget<QLineEdit>(&sheet, "nameSearchField")->setText(name);
        QVERIFY(finish(sheet, [&] { sheet.performSearch(); }));
    }

    // The touch bar's buttons as the sheet shows them now: "title" when enabled, "(title)" when not.
    static QStringList touchBarButtons(DownloadInfoWindowController& sheet)
    {
        QStringList buttons;
        // The bar is asked for again on each call, so the list shows the state of the current page
        // and not an earlier one.
        for (brisa::DynamicTouchBarItem* item : sheet.dynamicTouchBar().touchBar()) {
            if (item->isFlexibleSpace())
                continue;
            const QString title = item->settings().title;
            buttons << (item->isEnabled() ? title : u'(' + title + u')');
        }
        return buttons;
    }

    // Presses the touch-bar button with that title.
    static void pressTouchBarButton(DownloadInfoWindowController& sheet, const QString& titleKey)
    {
        // Compares localized titles, so the key works in any interface language. The action is
        // called directly and the enabled state is not consulted; touchBarButtons is there to
        // check that. Returning right after the action avoids going on through a bar that the
        // action may have changed.
        for (brisa::DynamicTouchBarItem* item : sheet.dynamicTouchBar().touchBar()) {
            if (item->settings().title == corvelle::localizedString(titleKey) && item->settings().action) {
                item->settings().action();
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no touch-bar button ") + titleKey));
    }

    // No values and an empty list of rows both give an empty list here; tests that need the
    // difference ask infoValues() directly.
    static QStringList infoTags(const DownloadInfoWindowController& sheet)
    {
        QStringList tags;
        for (const auto& row : sheet.infoValues().value_or(QList<corvelle::StoreInformationRow>()))
            tags << row.tag.tagName().name();
        return tags;
    }

private Q_SLOTS:
    // The environment variable and the remembered target would otherwise carry over from the
    // user's shell or an earlier test. The timeout is static and is set again here because one
    // test lowers it to 1000.
    void init()
    {
        qunsetenv("CORVELLE_TMDB_API_KEY");
        services_ = std::make_unique<FixtureMetadataServices>();
        FixtureMetadataServices::setTimeout(30000);
        brisa::UserDefaults::standard().removeObject(corvelle::Settings::lastVideoSearchTarget().name());
    }
    // Ends the fixture with its test, before the next init creates another one.
    void cleanup() { services_.reset(); }

    // Search, choose, continue, artwork, apply, save: ExifTool reads the values and the cover.
    void wholeRoadWritesValuesAndCoverArt()
    {
        halvex::test::EndToEnd files;
        const QString path = files.copy(QStringLiteral("movie.mp4"));
        const auto editors = files.open(QStringList{path});
        QCOMPARE(editors.size(), 1);
        // The fixture has a Name; without it the Title is the name searched for.
        editors.front()->setValue(std::nullopt, ostrak::TagItem::itemQuickTimeName().tagName());
        editors.front()->setValue(QStringLiteral("Glass Harbor"), ostrak::TagItem::itemQuickTimeTitle().tagName());

        DownloadInfoWindowController sheet;
        // Nothing has been saved yet, so the title has to come from the editor's current value and
        // not from the file on disk.
        sheet.loadInitialSearchTitle(editors);
        QCOMPARE(widget<QLineEdit>(&sheet, "nameSearchField")->text(), QStringLiteral("Glass Harbor"));
        chooseTarget(sheet, StoreSearchTarget::movieiTunes);
        // Season and episode belong to shows; with a show target the same field is visible.
        QVERIFY(widget<QLineEdit>(&sheet, "seasonSearchField")->isHidden());
        QVERIFY(finish(sheet, [&] { sheet.performSearch(); }));
        QCOMPARE(sheet.searchResults().size(), 1);
        QCOMPARE(sheet.searchMessage(), QString());
        QVERIFY(infoTags(sheet).contains(QStringLiteral("Genre")));
        QVERIFY(infoTags(sheet).contains(QStringLiteral("ParentalRating")));
        QVERIFY(sheet.canContinue());

        QVERIFY(finish(sheet, [&] { sheet.loadSelectedResult(); }));
        QVERIFY(sheet.isShowingArtworks());
        // No artwork is selected by the test, so the sheet itself has to reach a state where one
        // can be applied.
        QTRY_VERIFY(sheet.canApplyWithArtwork());
        // Connected before applying, because the sheet finishes while the artwork operation ends.
        QSignalSpy ended(&sheet, &QDialog::finished);
        QVERIFY(finish(sheet, [&] { sheet.applyWithSelectedArtwork(); }));
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toInt(), 1);
        QVERIFY(sheet.artworkB64());

        // The task only stages values in the open editors. It has to be done before files.save, or
        // the file would be written without some of them.
        const auto task = sheet.applyResult(editors);
        QVERIFY(task);
        QTRY_VERIFY_WITH_TIMEOUT(task->isDone(), 60000);
        // Every value is written, the content rating as the movie's parental rating.
        QCOMPARE(task->messages().size(), 0);
        QCOMPARE(files.save(editors), QString());

        // The values come back one per line in the order the tags are asked for, so the expected
        // text has five lines from Title to ParentalRating.
        QCOMPARE(files.read(path, {QStringLiteral("ItemList:Title"), QStringLiteral("ItemList:Genre"),
                                   QStringLiteral("ItemList:Description"), QStringLiteral("ItemList:LongDescription"),
                                   QStringLiteral("Microsoft:ParentalRating")}),
                 QStringLiteral("Glass Harbor\nDrama\nA keeper, a map, the sea.\nA lighthouse keeper finds a map drawn in salt.\nPG-13"));
        QProcess exiftool;
        // With -b ExifTool prints the raw value, so its standard output is the image itself and
        // can be decoded directly.
        exiftool.start(QStringLiteral("exiftool"), {QStringLiteral("-b"), QStringLiteral("-ItemList:CoverArt"), path});
        QVERIFY(exiftool.waitForFinished(60000));
        QByteArray cover = exiftool.readAllStandardOutput();
        QBuffer buffer(&cover);
        QImageReader reader(&buffer);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), FixtureMetadataServices::posterSize);
    }

    // A row the tag cannot take is refused as any edit, naming the file, the tag and the value,
    // and leaves the file's tag alone; the others are staged.
    void rowsThatCannotBeWrittenAreNamed()
    {
        halvex::test::EndToEnd files;
        const QString path = files.copy(QStringLiteral("movie.mp4"));
        const auto editor = files.open(path);
        QVERIFY(editor);
        using ostrak::TagItem;
        // Refused and accepted rows are mixed on purpose of the check: rows one, four, seven and
        // eight are refused, and the ones between and after a refusal must still be staged.
        const QList<corvelle::StoreInformationRow> rows{
            {TagItem::itemQuickTimeReleaseDate(), QStringLiteral("sometime in spring")},
            {TagItem::itemQuickTimeContentRating(), QStringLiteral("PG-13")},
            {TagItem::itemQuickTimeURL(), QStringLiteral("https://example.org/glass-harbor")},
            {TagItem::itemQuickTimePlaylistIndex(), QStringLiteral("5")},
            {TagItem::itemQuickTimeGenre(), QStringLiteral("Drama")},
            {TagItem::itemQuickTimeMediaType(), QStringLiteral("Movie")},
            {TagItem::itemQuickTimeContentID(), QStringLiteral("12.5")},
            {TagItem::itemQuickTimeTVSeason(), QStringLiteral("abc")},
        };
        // The spy has to exist before the task runs in order to receive its refusals.
        halvex::test::RefusedEditsSpy spy;
        auto task = std::make_shared<corvelle::DownloadInfoApplyTask>(halvex::TagEditorList({editor}), rows);
        halvex::test::runTask(task);
        // Refused rows are reported through the refused edits alone; the task's own messages stay
        // empty.
        QCOMPARE(task->messages().size(), 0);
        QStringList named;
        for (const halvex::RefusedEdits::Value& value : spy.refused().values()) {
            QCOMPARE(value.path, path);
            named << value.problem.item.tagName().name() + u'|' + value.problem.value;
        }
        // The refusals keep the order of the rows. The names are those of the tags, which can
        // differ from the accessor: itemQuickTimePlaylistIndex is named PlayListID.
        QCOMPARE(named, QStringList({QStringLiteral("ReleaseDate|sometime in spring"), QStringLiteral("PlayListID|5"),
                                     QStringLiteral("AppleStoreCatalogID|12.5"), QStringLiteral("TVSeason|abc")}));
        QCOMPARE(editor->currentValue(TagItem::itemQuickTimeContentRating().tagName()), std::optional<QString>(QStringLiteral("PG-13")));
        // A refused value must not even count as an edit, or saving would touch a tag the user was
        // told is unchanged.
        for (const TagItem& refused : {TagItem::itemQuickTimeReleaseDate(), TagItem::itemQuickTimePlaylistIndex(),
                                       TagItem::itemQuickTimeContentID(), TagItem::itemQuickTimeTVSeason()})
            QVERIFY2(!editor->isEdited(refused.tagName()), qPrintable(refused.tagName().rawValue()));
        QVERIFY(editor->isEdited(TagItem::itemQuickTimeURL().tagName()));
        QCOMPARE(editor->currentValue(TagItem::itemQuickTimeGenre().tagName()), std::optional<QString>(QStringLiteral("Drama")));
        // The media type is staged in its stored form: the row's Movie becomes 9.
        QCOMPARE(editor->currentValue(TagItem::itemQuickTimeMediaType().tagName()), std::optional<QString>(QStringLiteral("9")));
    }

    void anArtworkThatFailsKeepsTheSheetOpen()
    {
        DownloadInfoWindowController sheet;
        chooseTarget(sheet, StoreSearchTarget::movieTheMovieDB);
        search(sheet, QStringLiteral("Glass Harbor"));
        QVERIFY(finish(sheet, [&] { sheet.loadSelectedResult(); }));
        QVERIFY(sheet.isShowingArtworks());
        QCOMPARE(sheet.selectedResult()->artworks().size(), 3);
        // One artwork's image and its other size are both missing.
        const QList<cobbin::MetadataArtwork>& artworks = sheet.selectedResult()->artworks();
        // Looked up by address, so the test does not depend on where the artwork stands among the
        // three.
        const auto missing = std::find_if(artworks.begin(), artworks.end(), [](const cobbin::MetadataArtwork& artwork) {
            return artwork.url.path().endsWith(QLatin1String("missing.png"));
        });
        QVERIFY(missing != artworks.end());
        QListView* grid = widget<QListView>(&sheet, "artworkCollectionView");
        // ClearAndSelect drops any earlier selection, which leaves the failing artwork as the only
        // one chosen.
        grid->selectionModel()->select(grid->model()->index(int(missing - artworks.begin()), 0),
                                       QItemSelectionModel::ClearAndSelect);
        QSignalSpy ended(&sheet, &QDialog::finished);
        // A failed fetch also ends with operationFinished, so finish succeeds here and the failure
        // has to be read from the sheet.
        QVERIFY(finish(sheet, [&] { sheet.applyWithSelectedArtwork(); }));
        QCOMPARE(ended.size(), 0);
        QVERIFY(sheet.isShowingArtworks());
        // The message names the host that failed, here the local fixture server.
        QVERIFY(sheet.artworkMessage().contains(QStringLiteral("127.0.0.1")));
        QVERIFY(!sheet.artworkB64());
        // The choice stays usable after the failure, so the user can try again or pick another
        // artwork.
        QVERIFY(sheet.canApplyWithArtwork());

        // No artwork still ends with 1, and writes no cover.
        sheet.applyWithoutArtwork();
        // The count of one also covers the failed attempt above: the dialog finishes once, on this
        // call.
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.first().first().toInt(), 1);
        QVERIFY(!sheet.artworkB64());
    }

    // The views show the sheet's models: each title found, then the tag and the value of each
    // row to write, then the artworks with their previews as they arrive; a search that finds
    // nothing empties the title list and the rows. Each model passes the model tester.
    void resultsRowsAndArtworksShowInTheirViews()
    {
        DownloadInfoWindowController sheet;
        // The models are fetched once and used to the end, so the sheet has to refill them and may
        // not replace them between searches.
        QAbstractItemModel* titles = widget<QAbstractItemView>(&sheet, "titleTableView")->model();
        QAbstractItemModel* rows = widget<QAbstractItemView>(&sheet, "infoTableView")->model();
        QAbstractItemModel* artworks = widget<QListView>(&sheet, "artworkCollectionView")->model();
        // The testers listen to every model change and report a broken one as a test failure.
        // Declared after the sheet, they are destroyed before it and its models.
        QAbstractItemModelTester titlesTester(titles, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester rowsTester(rows, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester artworksTester(artworks, QAbstractItemModelTester::FailureReportingMode::QtTest);

        chooseTarget(sheet, StoreSearchTarget::showTheMovieDB);
        widget<QLineEdit>(&sheet, "seasonSearchField")->setText(QStringLiteral("2"));
        widget<QLineEdit>(&sheet, "episodeSearchField")->setText(QStringLiteral("5"));
        search(sheet, QStringLiteral("Copper Valley"));
        QCOMPARE(titles->rowCount(), 1);
        // The title is built from the fields: season 2 and episode 5 give 2x5 in front of the
        // show's name.
        QCOMPARE(titles->index(0, 0).data().toString(), QStringLiteral("2x5 - Copper Valley"));
        QCOMPARE(rows->columnCount(), 2);
        QCOMPARE(rows->headerData(0, Qt::Horizontal).toString(), corvelle::localizedString(QStringLiteral("StoreImporterTagColumn")));
        QStringList shown;
        // Tag and value are joined as one string, for example TV Episode=5, so that a failure can
        // print all rows at once.
        for (int row = 0; row < rows->rowCount(); ++row)
            shown << rows->index(row, 0).data().toString() + u'=' + rows->index(row, 1).data().toString();
        QVERIFY2(shown.contains(QStringLiteral("Media Type=TV Show")), qPrintable(shown.join(u'|')));
        QVERIFY2(shown.contains(QStringLiteral("TV Episode=5")), qPrintable(shown.join(u'|')));
        QCOMPARE(shown.size(), infoTags(sheet).size());

        QVERIFY(finish(sheet, [&] { sheet.loadSelectedResult(); }));
        QVERIFY(sheet.isShowingArtworks());
        QCOMPARE(artworks->rowCount(), sheet.selectedResult()->artworks().size());
        QVERIFY(artworks->rowCount() > 0);
        // The rows exist as soon as the page shows, but a preview is fetched separately, so the
        // first pixmap needs its own wait.
        QTRY_VERIFY_WITH_TIMEOUT(!artworks->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().isNull(), 20000);

        sheet.goBack();
        // A search without hits still ends as an operation, and it has to clear what the previous
        // search left in both models.
        search(sheet, QStringLiteral("No Such Title"));
        QCOMPARE(titles->rowCount(), 0);
        QCOMPARE(rows->rowCount(), 0);
    }

    void pagesChangeOnlyWhenNotBusy()
    {
        DownloadInfoWindowController sheet;
        chooseTarget(sheet, StoreSearchTarget::movieTheMovieDB);
        search(sheet, QStringLiteral("Glass Harbor"));
        // Kept for the end of the test, where going back must show the same count and the same
        // tags.
        const auto results = sheet.searchResults().size();
        const QStringList rows = infoTags(sheet);

        const auto text = [](const char* key) { return corvelle::localizedString(QString::fromLatin1(key)); };
        const QString cancel = text("StoreImporterCancelAction");
        const QString next = text("StoreImporterContinueAction");
        const QString none = text("StoreImporterNoArtworkAction");
        const QString with = text("StoreImporterWithArtworkAction");
        QCOMPARE(touchBarButtons(sheet), QStringList({cancel, next}));

        // While the record loads, no page change is taken; its end shows the artwork page.
        QSignalSpy finished(&sheet, &DownloadInfoWindowController::operationFinished);
        // Pressed directly and not through finish, because the checks that follow need the sheet
        // while it is still busy.
        pressTouchBarButton(sheet, QStringLiteral("StoreImporterContinueAction"));
        QVERIFY(sheet.isSearchingMetadata());
        QCOMPARE(touchBarButtons(sheet), QStringList({u'(' + cancel + u')', u'(' + next + u')'}));
        // showPage answers false and changes nothing while an operation runs.
        QVERIFY(!sheet.showPage(Page::artworks));
        QVERIFY(!sheet.isShowingArtworks());
        sheet.performSearch(); // refused: nothing more is queued
        QVERIFY(finished.wait(20000));
        QVERIFY(sheet.isShowingArtworks());
        // The spy was connected after the first search, so one signal stands for the record alone;
        // a search that had slipped in would have kept the sheet busy or added a second.
        QCOMPARE(finished.size(), 1);
        // With Artwork waits for an artwork to be chosen.
        widget<QListView>(&sheet, "artworkCollectionView")->clearSelection();
        QCOMPARE(touchBarButtons(sheet), QStringList({none, u'(' + with + u')'}));
        // Making an item current also selects it in the view, which is what enables With Artwork.
        widget<QListView>(&sheet, "artworkCollectionView")->setCurrentIndex(
                widget<QListView>(&sheet, "artworkCollectionView")->model()->index(0, 0));
        QCOMPARE(touchBarButtons(sheet), QStringList({none, with}));

        // Going back shows the same results and rows.
        sheet.goBack();
        QCOMPARE(touchBarButtons(sheet), QStringList({cancel, next}));
        QVERIFY(!sheet.isShowingArtworks());
        // Loading the record and going back must not search again or drop the selection, since
        // canContinue still holds.
        QCOMPARE(sheet.searchResults().size(), results);
        QCOMPARE(infoTags(sheet), rows);
        QVERIFY(sheet.canContinue());
    }

    // A status of 0 stands for a reply that never completes, and an empty path for no override at
    // all. Two targets share /itunes/search, yet the message names the service of the chosen
    // target.
    void failuresAreNamedWhereTheResultsWouldBe_data()
    {
        QTest::addColumn<StoreSearchTarget>("target");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rate limit") << StoreSearchTarget::movieiTunes << "/itunes/search" << 429 << "iTunes: too many requests";
        QTest::newRow("key refused") << StoreSearchTarget::movieTheMovieDB << "/tmdb/3/search/movie" << 401
                                     << "TheMovieDB: the service refused the API key";
        QTest::newRow("malformed") << StoreSearchTarget::showTheTVDB << "/tvdb/v4/search" << 200
                                   << "TheTVDB: the answer could not be read";
        QTest::newRow("stalled") << StoreSearchTarget::showAppleTV << "/itunes/search" << 0 << "Apple TV: no answer within 1 second";
        QTest::newRow("nothing found") << StoreSearchTarget::movieTheMovieDB << QString() << 0 << "TheMovieDB found nothing";
    }
    void failuresAreNamedWhereTheResultsWouldBe()
    {
        QFETCH(StoreSearchTarget, target);
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, expected);
        // Lets the stalled row end after one second, well within the wait in finish, and matches
        // the time named in its expected message.
        FixtureMetadataServices::setTimeout(1000);
        if (!path.isEmpty()) {
            // With 200 the body is JSON cut off after the opening bracket, so only parsing can
            // fail. With an error status the body is valid but empty, so the status alone has to
            // produce the message.
            services_->override(path, status == 0 ? FixtureHttpServer::Response::stalled()
                                                  : FixtureHttpServer::Response::json(status == 200 ? "{\"data\": [" : "{}", status));
        }
        DownloadInfoWindowController sheet;
        chooseTarget(sheet, target);
        // Without an override the fixture answers normally, so the name has to be one it does not
        // know.
        search(sheet, path.isEmpty() ? QStringLiteral("No Such Title") : QStringLiteral("Copper Valley"));
        QVERIFY(sheet.searchResults().isEmpty());
        // Only the beginning is compared, which leaves the message free to add details after it.
        QVERIFY2(sheet.searchMessage().startsWith(expected), qPrintable(sheet.searchMessage()));
        QVERIFY(!sheet.selectedResult());
        QVERIFY(!sheet.infoValues());
        // Nothing to go on with: Continue is off.
        QVERIFY(!sheet.canContinue());
        QVERIFY(!widget<QPushButton>(&sheet, "continueButton")->isEnabled());
    }

    void missingKeyAndUnknownEpisodeAreNamed()
    {
        // Clears the stored keys; init has already removed the TheMovieDB key from the
        // environment, so that service has none left.
        cobbin::MetadataServiceConfiguration::setStoredCredentials({}, {}, {});
        DownloadInfoWindowController sheet;
        chooseTarget(sheet, StoreSearchTarget::showTheMovieDB);
        // A missing key is reported as the end of a normal search operation, so the helper still
        // waits for it successfully.
        search(sheet, QStringLiteral("Copper Valley"));
        QVERIFY(sheet.searchMessage().contains(QStringLiteral("CORVELLE_TMDB_API_KEY")));
        QVERIFY2(sheet.searchMessage().contains(QStringLiteral("Preferences > Services")), qPrintable(sheet.searchMessage()));
        QVERIFY(!widget<QPushButton>(&sheet, "continueButton")->isEnabled());
        chooseTarget(sheet, StoreSearchTarget::showTheTVDB);
        search(sheet, QStringLiteral("Copper Valley"));
        QVERIFY(sheet.searchMessage().contains(QStringLiteral("CORVELLE_TVDB_API_KEY")));
        QVERIFY2(sheet.searchMessage().contains(QStringLiteral("Preferences > Services")), qPrintable(sheet.searchMessage()));
        chooseTarget(sheet, StoreSearchTarget::showTheMovieDB);

        // Only the first credential is given back, which is enough for the TheMovieDB target used
        // from here on.
        cobbin::MetadataServiceConfiguration::setStoredCredentials(FixtureMetadataServices::theMovieDBKey, {}, {});
        widget<QLineEdit>(&sheet, "seasonSearchField")->setText(QStringLiteral("9"));
        widget<QLineEdit>(&sheet, "episodeSearchField")->setText(QStringLiteral("1"));
        search(sheet, QStringLiteral("Copper Valley"));
        // The search succeeds although the show has no such episode; this comes out only when the
        // record is loaded.
        QCOMPARE(sheet.searchResults().size(), 1);
        QCOMPARE(sheet.searchMessage(), QString());
        QVERIFY(finish(sheet, [&] { sheet.loadSelectedResult(); }));
        QVERIFY(!sheet.isShowingArtworks());
        QVERIFY2(sheet.searchMessage().contains(QStringLiteral("Copper Valley 9x1")), qPrintable(sheet.searchMessage()));
        // The failed load leaves the result in the list, so the user can change the episode
        // without losing what was found.
        QCOMPARE(sheet.searchResults().size(), 1);
    }

    void seasonAndEpisodeAreWholeNumbers_data()
    {
        QTest::addColumn<QString>("season");
        QTest::addColumn<QString>("episode");
        QTest::addColumn<std::optional<int>>("expectedSeason");
        QTest::addColumn<std::optional<int>>("expectedEpisode");
        QTest::newRow("season only") << "3" << "" << std::optional(3) << std::optional<int>();
        // The text is not trimmed: " 3" gives no season, while the 5 beside it is still taken. In
        // the next row 5x is refused as a whole and not read as 5.
        QTest::newRow("leading space") << " 3" << "5" << std::optional<int>() << std::optional(5);
        QTest::newRow("not a number") << "two" << "5x" << std::optional<int>() << std::optional<int>();
    }
    void seasonAndEpisodeAreWholeNumbers()
    {
        QFETCH(QString, season);
        QFETCH(QString, episode);
        QFETCH(std::optional<int>, expectedSeason);
        QFETCH(std::optional<int>, expectedEpisode);
        DownloadInfoWindowController sheet;
        chooseTarget(sheet, StoreSearchTarget::showTheMovieDB);
        QVERIFY(!widget<QLineEdit>(&sheet, "seasonSearchField")->isHidden());
        widget<QLineEdit>(&sheet, "seasonSearchField")->setText(season);
        widget<QLineEdit>(&sheet, "episodeSearchField")->setText(episode);
        search(sheet, QStringLiteral("Copper Valley"));
        // The parsed values are read from the search itself, so the test does not depend on what
        // the service answers.
        QVERIFY(sheet.lastSearch()->isShow());
        QCOMPARE(sheet.lastSearch()->season(), expectedSeason);
        QCOMPARE(sheet.lastSearch()->episode(), expectedEpisode);
    }

    // A name of three spaces is refused twice: the button is off, and performSearch called past
    // the button starts nothing. The empty request list shows that the service was not contacted
    // either.
    void blankNamesAreNotSearched()
    {
        DownloadInfoWindowController sheet;
        widget<QLineEdit>(&sheet, "nameSearchField")->setText(QStringLiteral("   "));
        QVERIFY(!widget<QPushButton>(&sheet, "searchButton")->isEnabled());
        sheet.performSearch();
        QVERIFY(!sheet.isSearchingMetadata());
        QVERIFY(services_->server().requests().isEmpty());
        QVERIFY(!sheet.canContinue());
    }

    void theTargetAndLanguageAreRemembered()
    {
        DownloadInfoWindowController first;
        chooseTarget(first, StoreSearchTarget::movieTheMovieDB);
        search(first, QStringLiteral("Glass Harbor"));
        const int results = int(first.searchResults().size());
        // Changing the target does not clear the results of the previous one; they stay until
        // another search.
        chooseTarget(first, StoreSearchTarget::showTheTVDB);
        QCOMPARE(first.searchResults().size(), results);
        QComboBox* languages = widget<QComboBox>(&first, "languagePopUpButton");
        // Index 2 in the menu has to be the same language as languages().at(2) of the service,
        // which the check of savedLanguage relies on.
        languages->setCurrentIndex(2);
        first.selectLanguage();
        const QString language = languages->currentText();

        // The first sheet is still open, so both choices must have been stored when they were made
        // and not when the sheet closes.
        DownloadInfoWindowController second;
        QCOMPARE(second.searchTarget(), StoreSearchTarget::showTheTVDB);
        QCOMPARE(widget<QComboBox>(&second, "languagePopUpButton")->currentText(), language);
        QCOMPARE(StoreSearchTargets::savedLanguage(StoreSearchTarget::showTheTVDB),
                 StoreSearchTargets::service(StoreSearchTarget::showTheTVDB)->languages().at(2));

        // A tag out of range picks the first target.
        widget<QComboBox>(&second, "servicePopUpButton")->setItemData(0, 42);
        widget<QComboBox>(&second, "servicePopUpButton")->setCurrentIndex(0);
        // The first entry now carries 42, which matches no target, so the sheet falls back to
        // movieAppleTV.
        second.selectService();
        QCOMPARE(second.searchTarget(), StoreSearchTarget::movieAppleTV);
    }
};

// The class is defined in a source file, so its moc output is included below, after the full
// definition it refers to.
QTEST_MAIN(DownloadInfoWindowControllerTest)
#include "DownloadInfoWindowControllerTest.moc"
