/*
 * Drives the location-finding sheet through its widgets, actions and favourites model, and
 * compares what the sheet shows with what the shared library holds and what a fresh read of the
 * library file returns. The tests run in one process and share that library, the shared geocoder
 * and the user defaults, so init() empties the library before each test and scope guards undo
 * changes to the rest. Searches and map picks finish later than the call that starts them, so
 * their checks poll with the QTRY macros, while changes to favourites are mostly checked at once.
 * Real towns are looked up, which is why the run is skipped without the gazetteer's data.
 */
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/libraries/LocationManager.h"
#include "engine/halvex/places/GazetteerGeocoder.h"
#include "map/FindLocationWindowController.h"
#include "map/LocationEditWindowController.h"
#include "map/LocationItemListModel.h"
#include "map/LocationSearchEngine.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/maps/MapTileSource.h"
#include "platform/maps/SyncRegionMapView.h"
#include "widgets/controls/SearchField.h"
#include "widgets/controls/SpinningProgressIndicator.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QAction>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMutex>
#include <QSemaphore>
#include <QPushButton>
#include <QToolButton>
#include <QApplication>
#include <QtTest>

#include <cmath>

using namespace corvelle;
using halvex::LocationItem;
using halvex::LocationManager;

namespace {

// The same instance that the sheet's favourites model works on: a change made here shows in a
// sheet that is already open.
LocationManager& library()
{
    return LocationManager::shared();
}

// One test puts a folder at this path to make saving fail, so it has to be the path the shared
// library saves to.
QString libraryPath()
{
    return halvex::LibraryFile::dataPath(QStringLiteral("Locations.json"));
}

// The names of the stored favourites, read afresh from the file.
QStringList storedNames()
{
    // A second manager is loaded instead of asking library(), so a change that was made in memory
    // but not saved shows up as a difference.
    LocationManager stored(libraryPath());
    stored.load();
    QStringList names;
    for (const halvex::LocationItemPtr& item : stored.items())
        names << item->name();
    return names;
}

// Reads the display text, in which a blank name appears as "Untitled"; storedNames() gives the raw
// name, so the two lists can rightly differ.
QStringList shownNames(const LocationItemListModel& model)
{
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.index(row).data().toString();
    return names;
}

// Replaces the whole library and saves it, so memory and file agree before a test starts to change
// them.
void setFavorites(const QStringList& names)
{
    QList<halvex::LocationItemPtr> items;
    // Gives the favourites different latitudes: "a", "b" and "c" get 40, 41 and 42, all at
    // longitude 5. The edit test relies on the first one being at 40.
    double latitude = 40;
    for (const QString& name : names)
        items << std::make_shared<LocationItem>(name, halvex::Location(latitude++, 5));
    library().setItems(items);
    library().save();
}

} // namespace

class FindLocationWindowControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No tile server: the sheet draws its base map.
        brisa::UserDefaults::standard().set(Settings::mapStandardTileURLTemplate(), QString());
        // QSKIP in initTestCase() skips the whole run, including the tests that need no towns.
        if (!QFile::exists(halvex::Gazetteer::defaultFolder() + QStringLiteral("/cities15000.txt")))
            QSKIP("the gazetteer is not installed");
        // Has to be in place before a test searches for a town. missingGazetteerIsNamed() swaps it
        // for another and puts this one back for the tests after it.
        halvex::Geocoder::setShared(std::make_shared<halvex::GazetteerGeocoder>());
    }

    void cleanupTestCase() { halvex::Geocoder::setShared(nullptr); }

    // Qt Test calls this before each test function, so favourites left in memory or in the file by
    // one test cannot reach the next.
    void init() { setFavorites({}); }

    // The place on display is added as a favourite (untitled without a place name); a
    // favourite picked becomes the place; deleting it stores the library.
    void favoritesAddPickAndDelete()
    {
        FindLocationWindowController sheet;
        // Stays attached for the whole test and checks the model whenever it signals a change, so
        // a wrong row insertion or removal fails the test even where no line below looks for it.
        QAbstractItemModelTester tester(sheet.favoritesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Needed before the checks below: isVisible() is false for a child widget as long as its
        // window is hidden.
        sheet.show();
        QVERIFY(sheet.favoritesPlaceholderView()->isVisible());
        QVERIFY(!sheet.favoritesTableView()->isVisible());
        QVERIFY(!sheet.addToFavoritesAction()->isEnabled());
        const halvex::Location place(46.2044, 6.1432);
        sheet.setLocation(place);
        sheet.addToFavoritesAction()->trigger();
        // The place was given as bare coordinates, so there is nothing to name it after. The file
        // keeps an empty name, and "Untitled" exists only in the display.
        QCOMPARE(shownNames(*sheet.favoritesModel()), QStringList{u"Untitled"_qs});
        QCOMPARE(storedNames(), QStringList{QString()});
        QVERIFY(!sheet.favoritesPlaceholderView()->isVisible());
        QVERIFY(sheet.favoritesTableView()->isVisible());
        // Adding a favourite does not select its row, so there is nothing for the delete action to
        // act on yet.
        QVERIFY(!sheet.deleteFavoriteAction()->isEnabled());

        // Moves the place away first, so the comparison with the old place passes only if picking
        // the row really brings it back.
        sheet.setLocation(halvex::Location(1, 1));
        sheet.favoritesTableView()->setCurrentIndex(sheet.favoritesModel()->index(0));
        QCOMPARE(*sheet.location(), place);
        QCOMPARE(library().selectedItem(), library().items().first());
        QVERIFY(sheet.editFavoriteAction()->isEnabled());
        // A place found otherwise leaves the favourite.
        sheet.pickCoordinate(halvex::Coordinate(10, 10));
        QTRY_VERIFY(!library().selectedItem());
        QCOMPARE(sheet.location()->latitude(), 10.0);
        QVERIFY(!sheet.deleteFavoriteAction()->isEnabled());

        // The pick on the map dropped the selection, and delete works on the selected favourite,
        // so the row has to be selected again.
        sheet.favoritesTableView()->setCurrentIndex(sheet.favoritesModel()->index(0));
        sheet.deleteFavoriteAction()->trigger();
        QCOMPARE(sheet.favoritesModel()->rowCount(), 0);
        QCOMPARE(storedNames(), QStringList{});
        QVERIFY(sheet.favoritesPlaceholderView()->isVisible());
    }

    // A reorder and a rename are stored at once; a blank name shows as untitled.
    void favoritesReorderAndRenameAreStored()
    {
        setFavorites({u"a"_qs, u"b"_qs, u"c"_qs});
        FindLocationWindowController sheet;
        sheet.show();
        LocationItemListModel& model = *sheet.favoritesModel();
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // mimeData() hands a new object to its caller, so the test has to own and free it.
        std::unique_ptr<QMimeData> dragged(model.mimeData({model.index(2)}));
        QVERIFY(model.canDropMimeData(dragged.get(), Qt::MoveAction, 0, 0, {}));
        // Row 0 without a parent means "insert before the first row": row 2 of a, b, c moves to
        // the front and gives c, a, b. The test makes no save call of its own, so the file check
        // that follows shows that the drop itself stores the list.
        QVERIFY(model.dropMimeData(dragged.get(), Qt::MoveAction, 0, 0, {}));
        QCOMPARE(shownNames(model), (QStringList{u"c"_qs, u"a"_qs, u"b"_qs}));
        QCOMPARE(storedNames(), (QStringList{u"c"_qs, u"a"_qs, u"b"_qs}));

        // The rows are those after the move: row 1 is "a" and becomes "Home", row 2 is "b" and
        // becomes two spaces.
        QVERIFY(model.setData(model.index(1), u"Home"_qs));
        QVERIFY(model.setData(model.index(2), u"  "_qs));
        QCOMPARE(shownNames(model), (QStringList{u"c"_qs, u"Home"_qs, u"Untitled"_qs}));
        // The two spaces are stored as typed; only the display replaces them.
        QCOMPARE(storedNames(), (QStringList{u"c"_qs, u"Home"_qs, u"  "_qs}));
    }

    // Dragged rows are checked against the list: a drop onto a row, rows of another list, rows
    // that are gone and damaged data are refused, and nothing moves.
    void favoritesRefuseForeignOrStaleRows()
    {
        setFavorites({u"a"_qs, u"b"_qs, u"c"_qs});
        FindLocationWindowController sheet;
        LocationItemListModel& model = *sheet.favoritesModel();
        // A second model over the same library has the same rows and names, so its data can only
        // be refused for the list it came from, not for its contents.
        LocationItemListModel other(library());

        std::unique_ptr<QMimeData> own(model.mimeData({model.index(0)}));
        std::unique_ptr<QMimeData> foreign(other.mimeData({other.index(0)}));
        // Taken while row 2 still exists; the row is removed further down, before this data is
        // dropped.
        std::unique_ptr<QMimeData> stale(model.mimeData({model.index(2)}));
        auto damaged = std::make_unique<QMimeData>();
        // Uses the format name the model looks for but holds only two bytes, so the refusal has to
        // come from reading the content. The plain text object lacks the format altogether.
        damaged->setData(LocationItemListModel::rowMimeType(), QByteArray("\x01\x02"));
        auto plain = std::make_unique<QMimeData>();
        plain->setText(u"0"_qs);

        // Row and column -1 with a valid parent is how Qt describes a drop onto an item, as
        // opposed to one between two rows.
        QVERIFY(!model.canDropMimeData(own.get(), Qt::MoveAction, -1, -1, model.index(1)));
        QVERIFY(!model.dropMimeData(own.get(), Qt::MoveAction, -1, -1, model.index(1)));
        QVERIFY(!model.dropMimeData(foreign.get(), Qt::MoveAction, 0, 0, {}));
        QVERIFY(!model.dropMimeData(damaged.get(), Qt::MoveAction, 0, 0, {}));
        QVERIFY(!model.dropMimeData(plain.get(), Qt::MoveAction, 0, 0, {}));
        // Leaves a and b, so the row 2 remembered in the stale data now lies past the end of the
        // list.
        library().removeItems(brisa::IndexSet{2});
        QVERIFY(!model.dropMimeData(stale.get(), Qt::MoveAction, 0, 0, {}));
        QCOMPARE(shownNames(model), (QStringList{u"a"_qs, u"b"_qs}));
    }

    // A favourite edited in the edit sheet changes, is stored and becomes the place; the
    // place on display is edited the same way without touching the favourites.
    void favoritesEditedInTheEditSheet()
    {
        setFavorites({u"a"_qs});
        FindLocationWindowController sheet;
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        sheet.favoritesTableView()->setCurrentIndex(sheet.favoritesModel()->index(0));
        sheet.editFavoriteAction()->trigger();
        // The pointer is tested first because there is no edit sheet until the action has opened
        // one.
        QTRY_VERIFY(sheet.locationEditSheet() && sheet.locationEditSheet()->isVisible());
        LocationEditWindowController* edit = sheet.locationEditSheet();
        // The field shows eight decimals; 40 is the latitude that setFavorites() gives the first
        // favourite.
        QCOMPARE(edit->latitudeField()->text(), u"40.00000000"_qs);
        edit->latitudeField()->setText(u"41.5"_qs);
        // The address fields are reached by position: what is typed into index 3 comes back as the
        // city below.
        edit->addressFields()[3]->setText(u"Town"_qs);
        edit->applyButton()->click();
        // The getter returns null once the edit sheet is done, so the second edit below fetches
        // its sheet afresh and does not reuse the old pointer.
        QTRY_VERIFY(!sheet.locationEditSheet());
        QCOMPARE(library().items().first()->location().latitude(), 41.5);
        QCOMPARE(sheet.location()->city(), u"Town"_qs);
        LocationManager stored(libraryPath());
        stored.load();
        QCOMPARE(stored.items().first()->location().latitude(), 41.5);

        sheet.editCurrentLocationAction()->trigger();
        QTRY_VERIFY(sheet.locationEditSheet() && sheet.locationEditSheet()->isVisible());
        // Latitudes end at 90 degrees, so 95 disables the apply button; -33.5 is in range and
        // makes it usable again.
        sheet.locationEditSheet()->latitudeField()->setText(u"95"_qs);
        QVERIFY(!sheet.locationEditSheet()->applyButton()->isEnabled());
        sheet.locationEditSheet()->latitudeField()->setText(u"-33.5"_qs);
        sheet.locationEditSheet()->applyButton()->click();
        QTRY_VERIFY(!sheet.locationEditSheet());
        QCOMPARE(sheet.location()->latitude(), -33.5);
        // The favourite is still at 41.5: this edit changed the place on display, not the library
        // entry it came from.
        QCOMPARE(library().items().first()->location().latitude(), 41.5);
    }

    // The slider turns the place; less than a degree leaves the pin as it was; a turned
    // favourite is no longer selected.
    void directionSliderTurnsThePlace()
    {
        setFavorites({u"a"_qs});
        FindLocationWindowController sheet;
        sheet.show();
        QVERIFY(!sheet.directionSlider()->isEnabled());
        sheet.favoritesTableView()->setCurrentIndex(sheet.favoritesModel()->index(0));
        QVERIFY(sheet.directionSlider()->isEnabled());
        QCOMPARE(sheet.directionSlider()->value(), 0);
        // The slider counts tenths of a degree, so 950 stands for 95.0 degrees and 955 for 95.5.
        sheet.directionSlider()->setValue(950);
        QCOMPARE(sheet.location()->direction(), 95.0);
        QCOMPARE(sheet.mapView()->annotations().first().direction, 95.0);
        // The turn belongs to the place on display. The place no longer equals the favourite, so
        // the selection goes, and the stored favourite still has no direction.
        QVERIFY(!library().selectedItem());
        QVERIFY(!library().items().first()->location().direction());
        sheet.directionSlider()->setValue(955);
        QCOMPARE(sheet.location()->direction(), 95.5);
        // From 95.0 to 95.5 is less than a degree: the place takes the new value while the pin
        // keeps the old one.
        QCOMPARE(sheet.mapView()->annotations().first().direction, 95.0);
        sheet.setLocation(halvex::Location(1, 2).withDirection(270));
        // The conversion also runs the other way: a place turned by 270 degrees puts the slider at
        // 2700.
        QCOMPARE(sheet.directionSlider()->value(), 2700);
    }

    // A library that cannot be stored (a folder stands in the file's way) is reported in the
    // sheet; the favourite stays.
    void favoritesThatCannotBeStoredAreReported()
    {
        // init() has just saved a file here, and mkpath() cannot make a folder where a file of
        // that name stands.
        QFile::remove(libraryPath());
        QVERIFY(QDir().mkpath(libraryPath() + u"/blocked"_qs));
        // Removes the folder even when a check fails half way; otherwise the save in the next
        // init() would meet it too.
        const auto restore = qScopeGuard([] { QDir(libraryPath()).removeRecursively(); });
        FindLocationWindowController sheet;
        sheet.show();
        QVERIFY(!sheet.messageLabel()->isVisible());
        // The first text part is the place's name, and it is what the new favourite is called.
        sheet.setLocation(halvex::Location(1, 2, std::nullopt, std::nullopt, std::nullopt,
                                           halvex::TextLocation(u"Spot"_qs, {}, {}, {}, {}, {}, {}, {})));
        sheet.addToFavoritesAction()->trigger();
        // The failed save does not undo the addition: the favourite is in the list and only the
        // message tells of the failure.
        QCOMPARE(shownNames(*sheet.favoritesModel()), QStringList{u"Spot"_qs});
        QVERIFY(sheet.messageLabel()->isVisible());
        QVERIFY2(sheet.messageLabel()->text().contains(u"Locations.json"_qs), qPrintable(sheet.messageLabel()->text()));
    }

    // A town found by name (Return takes the first one and leaves the sheet open); typed
    // coordinates kept as typed, with the town's address added; nothing found says so.
    void searchesTownsAndCoordinates()
    {
        FindLocationWindowController sheet;
        QAbstractItemModelTester tester(sheet.resultList()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        sheet.show();
        QVERIFY(!sheet.setButton()->isEnabled());
        QCOMPARE(sheet.coordinatesTextField()->text(), u"No Results"_qs);
        // Typing alone starts the search; Return is pressed only later, to take the first town.
        QTest::keyClicks(sheet.searchField(), QStringLiteral("zur"));
        QTRY_VERIFY(!sheet.searchEngine()->isSearching());
        QVERIFY(sheet.resultList()->model()->rowCount() > 0);
        // Listing towns chooses none of them, so there is still no place to set.
        QVERIFY(!sheet.setButton()->isEnabled());
        // The typed "zur" has neither the capital nor the umlaut, so the match has to ignore both.
        QVERIFY(sheet.resultList()->model()->index(0, 0).data().toString().startsWith(u"Zürich"_qs));
        // Towns are listed: nothing says there are none.
        QVERIFY2(!sheet.coordinatesTextField()->text().contains(u"No Results"_qs), qPrintable(sheet.coordinatesTextField()->text()));
        const double zoom = sheet.mapView()->zoom();
        QTest::keyClick(sheet.searchField(), Qt::Key_Return);
        QVERIFY(sheet.isVisible());
        QVERIFY(sheet.location());
        QCOMPARE(sheet.location()->city(), u"Zürich"_qs);
        QVERIFY(sheet.setButton()->isEnabled());
        // The one pin: the map centres on it and keeps its zoom.
        QVERIFY(std::abs(sheet.mapView()->centre().latitude() - sheet.location()->latitude()) < 1e-9);
        QVERIFY(std::abs(sheet.mapView()->centre().longitude() - sheet.location()->longitude()) < 1e-9);
        QCOMPARE(sheet.mapView()->zoom(), zoom);
        // A favourite made from the town is named after it.
        sheet.addToFavoritesAction()->trigger();
        QCOMPARE(shownNames(*sheet.favoritesModel()), QStringList{u"Zürich"_qs});
        QCOMPARE(storedNames(), QStringList{u"Zürich"_qs});
        QVERIFY2(sheet.coordinatesTextField()->text().startsWith(u"47.3"_qs), qPrintable(sheet.coordinatesTextField()->text()));
        QVERIFY(sheet.coordinatesTextField()->text().contains(u"Zürich"_qs));

        sheet.searchField()->clear();
        QTest::keyClicks(sheet.searchField(), QStringLiteral("48.8600, 2.3400"));
        // Waits for the town and not merely for a place, because the place picked before is still
        // set when the typing starts.
        QTRY_VERIFY(sheet.location() && sheet.location()->city() == u"Paris"_qs);
        // These are the typed numbers themselves; taking over the coordinates of the town found
        // nearby would fail here.
        QCOMPARE(sheet.location()->latitude(), 48.86);
        QCOMPARE(sheet.location()->longitude(), 2.34);
        // The town picked before can be picked again.
        QCOMPARE(sheet.resultList()->currentIndex().row(), -1);
        // A list view reports only a change of the current index. Row 0 can be picked a second
        // time because the coordinate search left no current row while keeping the towns listed.
        sheet.resultList()->setCurrentIndex(sheet.resultList()->model()->index(0, 0));
        QCOMPARE(sheet.location()->city(), u"Zürich"_qs);
        sheet.searchField()->clear();
        QTest::keyClicks(sheet.searchField(), QStringLiteral("48.8600, 2.3400"));
        QTRY_VERIFY(sheet.location()->city() == u"Paris"_qs);

        // Nothing found: the list says so and offers nothing to pick; the last place stays.
        sheet.searchField()->clear();
        QTest::keyClicks(sheet.searchField(), QStringLiteral("Qzxqzx"));
        QTRY_VERIFY(!sheet.searchEngine()->isSearching());
        // "No Results" is itself a row, so the count is 1 and not 0. Having no item flags, it can
        // be neither selected nor picked.
        QCOMPARE(sheet.resultList()->model()->rowCount(), 1);
        QCOMPARE(sheet.resultList()->model()->index(0, 0).data().toString(), u"No Results"_qs);
        QCOMPARE(sheet.resultList()->model()->flags(sheet.resultList()->model()->index(0, 0)), Qt::NoItemFlags);
        QTest::keyClick(sheet.searchField(), Qt::Key_Return);
        QTRY_VERIFY(!sheet.searchEngine()->isSearching());
        QCOMPARE(sheet.location()->city(), u"Paris"_qs);
        QVERIFY(sheet.isVisible());

        // Coordinates found after it: the place is shown, and no row says nothing was found.
        sheet.searchField()->clear();
        QTest::keyClicks(sheet.searchField(), QStringLiteral("47.3769, 8.5417"));
        // Both conditions are needed: the place is still Paris until the new coordinates have been
        // taken.
        QTRY_VERIFY(!sheet.searchEngine()->isSearching() && sheet.location()->city() == u"Zürich"_qs);
        QVERIFY2(!sheet.coordinatesTextField()->text().contains(u"No Results"_qs), qPrintable(sheet.coordinatesTextField()->text()));
        QCOMPARE(sheet.resultList()->model()->rowCount(), 0);
        // So after a double click on the map.
        sheet.searchField()->clear();
        QTest::keyClicks(sheet.searchField(), QStringLiteral("Qzxqzx"));
        QTRY_VERIFY(!sheet.searchEngine()->isSearching() && sheet.resultList()->model()->rowCount() == 1);
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QTest::mouseDClick(sheet.mapView(), Qt::LeftButton, {}, sheet.mapView()->rect().center());
        // The flag tells the result of the double click from that of the text search before it,
        // which had also ended.
        QTRY_VERIFY(!sheet.searchEngine()->isSearching() && sheet.searchEngine()->result().isCoordinate);
        QCOMPARE(sheet.resultList()->model()->rowCount(), 0);
    }

    // The search field keeps the searches ended with Return under "SearchLocationHistory": a
    // sheet opened later lists them, newest first, in the field's menu, and choosing one
    // searches it again and picks its first town; the menu can forget them.
    void recentSearchesAreKept()
    {
        // Recent searches are kept under the autosave name and would outlast the test. A throwaway
        // field with the same name clears them, and because the guard is declared first it runs
        // after both sheets are gone.
        const auto forget = qScopeGuard([] {
            SearchField field;
            field.setRecentsAutosaveName(u"SearchLocationHistory"_qs);
            field.setRecentSearches({});
        });
        {
            FindLocationWindowController sheet;
            sheet.show();
            sheet.searchField()->setRecentSearches({});
            QCOMPARE(sheet.searchField()->recentsAutosaveName(), u"SearchLocationHistory"_qs);
            for (const char* text : {"zur", "gen"}) {
                sheet.searchField()->clear();
                QTest::keyClicks(sheet.searchField(), QString::fromLatin1(text));
                QTest::keyClick(sheet.searchField(), Qt::Key_Return);
                QTRY_VERIFY(!sheet.searchEngine()->isSearching());
            }
            QVERIFY(sheet.isVisible());
            // Closing with Cancel gives up the place but keeps the recent searches.
            sheet.cancelButton()->click();
        }
        FindLocationWindowController again;
        again.show();
        QCOMPARE(again.searchField()->recentSearches(), (QStringList{u"gen"_qs, u"zur"_qs}));
        // The template: the four recents items with the tags the field reads, nothing after.
        QList<int> tags;
        // Separators carry no tag and are noted as 0, so the comparison also fixes where the
        // separator stands.
        for (QAction* item : again.searchField()->searchMenuTemplate()->actions())
            tags << (item->isSeparator() ? 0 : item->data().toInt());
        QCOMPARE(tags, (QList<int>{1000, 1001, 0, 1002, 1003}));

        QAction* opener = again.searchField()->findChild<QAction*>(u"searchMenuAction"_qs);
        QVERIFY(opener);
        opener->trigger();
        QMenu* menu = nullptr;
        // The assignment inside the macro is intended: it is repeated until the active popup is a
        // menu, and the menu is then kept for the lines below.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QStringList titles;
        QAction* zur = nullptr;
        for (QAction* item : menu->actions()) {
            titles << item->text();
            if (item->text() == u"zur"_qs)
                zur = item;
        }
        // The entry at index 0 is passed over; the recent searches are expected at 1 and 2, newest
        // first.
        QVERIFY2(titles.mid(1, 2) == (QStringList{u"gen"_qs, u"zur"_qs}), qPrintable(titles.join(u" | "_qs)));
        QVERIFY(zur);
        zur->trigger();
        // Triggering an action from code does not close the popup, unlike a click on the entry, so
        // it is closed by hand.
        menu->close();
        QCOMPARE(again.searchField()->text(), u"zur"_qs);
        QTRY_VERIFY(again.location() && again.location()->city() == u"Zürich"_qs);
        QVERIFY(again.isVisible());
        // Searching an old entry again moves it to the front and does not list it twice: gen, zur
        // becomes zur, gen.
        QCOMPARE(again.searchField()->recentSearches(), (QStringList{u"zur"_qs, u"gen"_qs}));
    }

    // Without a list of places, or with one that cannot be read, a search says so and names the
    // file; typed coordinates are still taken.
    void missingGazetteerIsNamed()
    {
        // Holds on to the installed geocoder while another takes its place, so the guard has
        // something to put back.
        const std::shared_ptr<halvex::Geocoder> installed = halvex::Geocoder::shared();
        const auto restore = qScopeGuard([&installed] { halvex::Geocoder::setShared(installed); });
        const QString folder = u"/nonexistent/gazetteer"_qs;
        halvex::Geocoder::setShared(std::make_shared<halvex::GazetteerGeocoder>(folder));
        FindLocationWindowController sheet;
        sheet.show();
        QTest::keyClicks(sheet.searchField(), QStringLiteral("Zur"));
        QTRY_VERIFY(!sheet.searchEngine()->isSearching());
        QVERIFY(sheet.messageLabel()->isVisible());
        QVERIFY2(sheet.messageLabel()->text().contains(folder), qPrintable(sheet.messageLabel()->text()));
        QCOMPARE(sheet.resultList()->model()->index(0, 0).data().toString(), u"No Results"_qs);

        sheet.searchField()->setText(u"48.86, 2.34"_qs);
        sheet.search(true);
        QTRY_VERIFY(sheet.location() && sheet.location()->latitude() == 48.86);
        // The coordinates need no list of places, but without one no town can be added to them.
        QVERIFY(!sheet.location()->city());

        // With no geocoder at all there is no folder to name, so a different message is expected.
        halvex::Geocoder::setShared(nullptr);
        sheet.searchField()->setText(u"Zurich"_qs);
        sheet.search();
        QTRY_VERIFY(!sheet.searchEngine()->isSearching());
        QVERIFY2(sheet.messageLabel()->text().contains(u"no list of places"_qs), qPrintable(sheet.messageLabel()->text()));
    }

    // The indicator turns while a search runs. A newer search supersedes the running one: the
    // indicator keeps turning until the newer one ends and the older one's towns never show.
    // The same text is not searched again while its search runs, but is once it has ended;
    // emptying the field drops the search under way.
    void indicatorSpinsWhileSearchesRun()
    {
        // Shared by the test and the searches it holds up. The mutex guards the recorded calls,
        // the first semaphore counts searches that have begun, and the hash gives each text the
        // semaphore its search waits on. The hash is filled before the first search and only read
        // afterwards, so it needs no lock.
        struct Gate {
            QMutex mutex;
            QStringList calls;
            QSemaphore started;
            QHash<QString, QSemaphore*> open;
        };
        auto gate = std::make_shared<Gate>();
        // The hash holds only the addresses of these two, and they are declared before the sheet
        // so that they outlive it.
        QSemaphore alpha, beta;
        gate->open.insert(u"alpha"_qs, &alpha);
        gate->open.insert(u"beta"_qs, &beta);

        FindLocationWindowController sheet;
        // Replaces the real search with one that records its text, reports that it has begun and
        // then blocks until the test releases it, so the test decides when each search ends.
        sheet.searchEngine()->setSearcher([gate](const QString& text, const std::optional<halvex::Coordinate>&,
                                                 const halvex::CoordinateRegion&) {
            {
                // Held only for the append. If it were still held during the wait below, calls()
                // would block the test before it could release the search.
                QMutexLocker lock(&gate->mutex);
                gate->calls << text;
            }
            gate->started.release();
            // Only texts in the hash may be searched, since value() returns a null pointer for
            // others.
            gate->open.value(text)->acquire();
            LocationSearchEngine::Result result;
            result.places << halvex::Location(1, 2, std::nullopt, std::nullopt, std::nullopt,
                                              halvex::TextLocation({}, {}, {}, text, {}, {}, {}, {}));
            return result;
        });
        sheet.show();
        SpinningProgressIndicator* indicator = sheet.progressIndicator();
        const auto searchFor = [&sheet](const QString& text) {
            sheet.searchField()->setText(text);
            sheet.search();
        };
        // Copies the list under the lock, because a search may be appending to it at the same
        // moment.
        const auto calls = [&gate] {
            QMutexLocker lock(&gate->mutex);
            return gate->calls;
        };
        QVERIFY(!indicator->isVisible());

        searchFor(u"alpha"_qs);
        // The limit of five seconds turns a search that never starts into a failed check instead
        // of a hanging test.
        QVERIFY(gate->started.tryAcquire(1, 5000));
        QVERIFY(indicator->isVisible() && indicator->isAnimating());
        // The first request replaces the alpha search that is still held up. The second has the
        // same text as the search now wanted and must not lead to another call.
        searchFor(u"beta"_qs);
        searchFor(u"beta"_qs);
        alpha.release();
        QVERIFY(gate->started.tryAcquire(1, 5000));
        // Runs the event loop for a while so that alpha's town would have time to arrive; the
        // empty list then shows that it was dropped.
        QTest::qWait(50);
        QVERIFY(indicator->isVisible() && indicator->isAnimating());
        QCOMPARE(sheet.resultList()->model()->rowCount(), 0);
        beta.release();
        QTRY_VERIFY(!indicator->isVisible());
        QVERIFY(!indicator->isAnimating());
        QCOMPARE(sheet.resultList()->model()->rowCount(), 1);
        QVERIFY(sheet.resultList()->model()->index(0, 0).data().toString().contains(u"beta"_qs));
        // Three requests led to two calls, as the repeated beta was ignored.
        QCOMPARE(calls(), (QStringList{u"alpha"_qs, u"beta"_qs}));

        searchFor(u"beta"_qs);
        QVERIFY(gate->started.tryAcquire(1, 5000));
        QVERIFY(indicator->isAnimating());
        beta.release();
        QTRY_VERIFY(!indicator->isAnimating());
        QCOMPARE(calls().size(), 3);

        searchFor(u"alpha"_qs);
        QVERIFY(gate->started.tryAcquire(1, 5000));
        // The indicator stops at once although the search itself is still blocked. It has to be
        // released below so that it can end, and its late town must not fill the list.
        searchFor(QString());
        QVERIFY(!indicator->isVisible() && !indicator->isAnimating());
        QCOMPARE(sheet.resultList()->model()->rowCount(), 0);
        alpha.release();
        QTest::qWait(50);
        QCOMPARE(sheet.resultList()->model()->rowCount(), 0);
        QVERIFY(!indicator->isVisible());
    }

    // Zoom to fit and centre act on the place's pin, and are enabled only while there is one;
    // zoom in and out always are.
    void zoomSegmentsActOnThePin()
    {
        FindLocationWindowController sheet;
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        maps::SyncRegionMapView* map = sheet.mapView();
        QVERIFY(sheet.zoomInAction()->isEnabled() && sheet.zoomOutAction()->isEnabled());
        QVERIFY(!sheet.zoomToFitAction()->isEnabled() && !sheet.centerSelectionAction()->isEnabled());
        const halvex::CoordinateRegion world = map->region();
        // Called directly because the disabled actions would not run them: without a pin both must
        // leave the region alone.
        sheet.zoomToFit();
        sheet.centerSelection();
        QCOMPARE(map->region().centre().latitude(), world.centre().latitude());
        QCOMPARE(map->region().longitudeDelta(), world.longitudeDelta());

        const halvex::Coordinate place(-33.8688, 151.2093);
        sheet.setLocation(halvex::Location(place.latitude(), place.longitude()));
        QVERIFY(sheet.zoomToFitAction()->isEnabled() && sheet.centerSelectionAction()->isEnabled());
        // Far away and wide: centring brings the pin to the middle and keeps the span.
        map->setCentre(halvex::Coordinate(40, -100), 3);
        const double span = map->region().longitudeDelta();
        QTest::mouseClick(sheet.findChild<QToolButton*>(u"centerButton"_qs), Qt::LeftButton);
        QVERIFY(std::abs(map->region().centre().latitude() - place.latitude()) < 1e-6);
        QVERIFY(std::abs(map->region().centre().longitude() - place.longitude()) < 1e-6);
        QVERIFY(std::abs(map->region().longitudeDelta() - span) < span * 1e-6);
        // Zoom to fit closes in on the pin.
        QTest::mouseClick(sheet.findChild<QToolButton*>(u"zoomToFitButton"_qs), Qt::LeftButton);
        QVERIFY(map->region().contains(place));
        QVERIFY(map->region().longitudeDelta() < 1);

        sheet.setLocation(std::nullopt);
        QVERIFY(!sheet.zoomToFitAction()->isEnabled() && !sheet.centerSelectionAction()->isEnabled());
    }

    // The style menu stores the style every map follows, checks the stored one, and the sheet's
    // map takes a style set elsewhere at once.
    void mapStyleMenuSetsAndChecksTheStyle()
    {
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        // Only the template text is compared, so no server has to answer at this address.
        const QString imagery = u"http://127.0.0.1:1/imagery/{z}/{x}/{y}.jpg"_qs;
        defaults.set(Settings::mapViewTypeValue(), MapType::standard);
        defaults.set(Settings::mapImageryTileURLTemplate(), imagery);
        const auto restore = qScopeGuard([&defaults] {
            defaults.set(Settings::mapViewTypeValue(), MapType::standard);
            defaults.set(Settings::mapImageryTileURLTemplate(), QString());
        });
        FindLocationWindowController sheet;
        const QList<QAction*> styles = sheet.mapStyleActions();
        QCOMPARE(styles.size(), 6);
        // Collects the tags of all checked entries, so no checked style or two at once fails the
        // comparison just as a wrong one does.
        const auto checked = [&styles] {
            QList<int> tags;
            for (QAction* action : styles) {
                if (action->isChecked())
                    tags << action->data().toInt();
            }
            return tags;
        };
        QCOMPARE(checked(), QList<int>{0});
        QCOMPARE(sheet.mapStyleButton()->menu(), sheet.mapStyleMenu());

        styles[1]->trigger();
        QCOMPARE(defaults.value(Settings::mapViewTypeValue()), MapType::satellite);
        QCOMPARE(checked(), QList<int>{1});
        QCOMPARE(sheet.mapView()->tileSource()->urlTemplate(), imagery);
        styles[5]->trigger();
        QCOMPARE(defaults.value(Settings::mapViewTypeValue()), MapType::mutedStandard);
        // The muted style uses the standard template again, which initTestCase() left empty.
        QCOMPARE(sheet.mapView()->tileSource()->urlTemplate(), QString());

        // A number outside the styles is the standard map.
        FindLocationWindowController::changeMapStyle(9);
        QCOMPARE(defaults.value(Settings::mapViewTypeValue()), MapType::standard);
        QCOMPARE(checked(), QList<int>{0});
        // Written straight to the defaults, without a call on the sheet: the menu's check mark and
        // the map have to follow by themselves.
        defaults.set(Settings::mapViewTypeValue(), MapType::hybrid);
        QCOMPARE(checked(), QList<int>{2});
        QCOMPARE(sheet.mapView()->tileSource()->urlTemplate(), imagery);
    }

    // The map's region is kept: a sheet opened without a place shows the region the last one
    // ended with; with nothing stored (all four numbers 0) it shows the world.
    void regionIsKeptBetweenSheets()
    {
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        // Runs before the test, since earlier sheets may have stored a region, and again through
        // the guard after both sheets are gone.
        const auto clearRegion = [&defaults] {
            for (const char* key : {"MapCenterLatitudeValue", "MapCenterLongitudeValue", "MapCenterLatitudeDelta",
                                    "MapCenterLongitudeDelta"})
                defaults.setObject(FindLocationWindowController::autosaveName + QString::fromLatin1(key), 0.0);
        };
        clearRegion();
        const auto restore = qScopeGuard(clearRegion);
        // The numbers are overwritten below; the variable is declared out here because it has to
        // outlive the first sheet.
        halvex::CoordinateRegion kept(halvex::Coordinate(0, 0), 1, 1);
        {
            FindLocationWindowController sheet;
            sheet.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            QCOMPARE(sheet.mapView()->zoom(), 1.0);
            sheet.setLocation(halvex::Location(-33.8688, 151.2093));
            sheet.zoomOutAction()->trigger();
            kept = sheet.mapView()->region();
            sheet.cancelButton()->click();
        }
        FindLocationWindowController again;
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        const halvex::CoordinateRegion shown = again.mapView()->region();
        // The restored region is compared within limits, not exactly: the centre to a thousandth
        // of a degree, the width to 5 percent, so a width of 10 degrees may be off by less than
        // 0.5.
        QVERIFY(std::abs(shown.centre().latitude() - kept.centre().latitude()) < 1e-3);
        QVERIFY(std::abs(shown.centre().longitude() - kept.centre().longitude()) < 1e-3);
        QVERIFY(std::abs(shown.longitudeDelta() - kept.longitudeDelta()) < kept.longitudeDelta() * 0.05);
    }

    // A tile server out of reach is named below the map, with the reason.
    void unreachableTileServerIsNamed()
    {
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        defaults.set(Settings::mapStandardTileURLTemplate(), u"http://127.0.0.1:1/{z}/{x}/{y}.png"_qs);
        // Goes back to the empty template, so that sheets in later tests do not ask this address
        // for tiles.
        const auto restore = qScopeGuard([&defaults] { defaults.set(Settings::mapStandardTileURLTemplate(), QString()); });
        FindLocationWindowController sheet;
        sheet.show();
        // The failure is reported only after the tile requests have given up, so this waits up to
        // 20 seconds instead of the macro's usual five.
        QTRY_VERIFY_WITH_TIMEOUT(sheet.messageLabel()->isVisible(), 20000);
        QVERIFY2(sheet.messageLabel()->text().contains(u"127.0.0.1:1"_qs), qPrintable(sheet.messageLabel()->text()));
    }

    // Zoom in shows a smaller region, zoom out a larger one; a double click picks the point.
    void zoomAndDoubleClick()
    {
        FindLocationWindowController sheet;
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        sheet.setLocation(halvex::Location(47.3769, 8.5417));
        maps::SyncRegionMapView* map = sheet.mapView();
        map->setCentre(halvex::Coordinate(47.3769, 8.5417), 8);
        const double span = map->region().longitudeDelta();
        QTest::mouseClick(sheet.findChild<QToolButton*>(QStringLiteral("zoomInButton")), Qt::LeftButton);
        QVERIFY(map->region().longitudeDelta() < span / 3);
        QTest::mouseClick(sheet.findChild<QToolButton*>(QStringLiteral("zoomOutButton")), Qt::LeftButton);
        QTest::mouseClick(sheet.findChild<QToolButton*>(QStringLiteral("zoomOutButton")), Qt::LeftButton);
        // The first of the two clicks makes up for the zoom in, the second goes beyond the start.
        // With steps of a factor of four, a span of 4 would go to 1, back to 4 and then to 16,
        // which is more than 12.
        QVERIFY(map->region().longitudeDelta() > span * 3);

        // Off the middle on purpose: the middle of the map is not far from the place already set.
        const QPoint spot = map->rect().center() + QPoint(-30, 20);
        // Read before the click, because the map may move once the new place is shown and the same
        // pixel would then mean another point.
        const halvex::Coordinate clicked = map->coordinateAt(spot);
        QTest::mouseDClick(map, Qt::LeftButton, {}, spot);
        QTRY_VERIFY(sheet.location() && sheet.location()->latitude() == clicked.latitude());
        QCOMPARE(sheet.location()->longitude(), clicked.longitude());
        QVERIFY(sheet.location()->city().has_value());

        sheet.setButton()->click();
        QCOMPARE(sheet.result(), 1);
    }

    // The touch bar: Cancel and Save between flexible spaces, Save only while there is a place.
    void touchBarButtons()
    {
        FindLocationWindowController sheet;
        sheet.show();
        const QList<brisa::DynamicTouchBarItem*> items = sheet.touchBar().touchBar();
        QCOMPARE(items.size(), 4);
        QVERIFY(items[0]->isFlexibleSpace() && items[3]->isFlexibleSpace());
        QCOMPARE(items[1]->settings().title, u"Cancel"_qs);
        QVERIFY(!items[2]->isEnabled());
        // A disabled item refuses and returns false, and the sheet stays open.
        QVERIFY(!items[2]->perform());
        QVERIFY(sheet.isVisible());
        sheet.setLocation(halvex::Location(1, 2));
        // The list was fetched once, before there was a place: the same item object follows the
        // sheet's state.
        QVERIFY(items[2]->isEnabled());
        QVERIFY(items[2]->perform());
        QCOMPARE(sheet.result(), 1);
        QVERIFY(!sheet.isVisible());
    }
};

// Creates the QApplication that the widgets need and runs the tests. The moc file is included
// after it because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(FindLocationWindowControllerTest)
#include "FindLocationWindowControllerTest.moc"
