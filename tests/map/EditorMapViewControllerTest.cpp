/*
 * Drives the editor window's map section from outside, by selections, settings, mouse events and
 * menu actions, and compares what the map, its bar, the toolbar menus and the file list show with
 * what the files hold. The path is mostly the same: a change goes in through window_->list(),
 * defaults() or a control, and the result is read back through section() as pins, regions, texts
 * or column widths. Edits and copies run as tasks, so test::waitForTasks() stands between a
 * command and the check of its result. Settings, the clipboard and the shared geocoder outlive a
 * single check, which is why some tests put them back with a scope guard.
 */
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/places/CoordinateRegion.h"
#include "engine/halvex/places/GazetteerGeocoder.h"
#include "engine/halvex/places/TagEditorLocation.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "map/EditorMapBarController.h"
#include "map/EditorMapSidebarController.h"
#include "map/EditorMapViewController.h"
#include "map/MapPinSnapshot.h"
#include "map/MapSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicToolbarItem.h"
#include "platform/brisa/ui/DynamicToolbarItemSet.h"
#include "platform/maps/BaseMap.h"
#include "platform/maps/DirectionPinRenderer.h"
#include "platform/maps/MapTileSource.h"
#include "platform/maps/SyncRegionMapView.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorFileGridBarController.h"
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "sectionkit/FileSourceTableCellView.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/TileServerStandIn.h"
#include "support/ui/LookAt.h"
#include "support/ui/MapSectionTestCase.h"
#include "widgets/cells/FileTextTableCellView.h"
#include "widgets/settings/GeneralSettings.h"
#include "widgets/TextLocalizer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include "filemodel/MetadataFileListModel.h"
#include <QToolButton>
#include <QSplitter>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QLabel>
#include <QtTest>

#include <cmath>
#include <numbers>

using namespace corvelle;
using corvelle::test::fixturePath;

// Files are addressed by row: 0 is the photo near Zürich, 1 the bare photo without a position, 2
// the movie in Paris. Pins are compared as text, so "2*c-movie.mp4" means row 2, selected, with
// its name shown. Qt Test runs each private slot as a test, and a slot ending in _data supplies
// the rows for the one it is named after.
class EditorMapViewControllerTest : public test::MapSectionTestCase {
    Q_OBJECT

private Q_SLOTS:
    // Which files stand as pins, per selection and display settings: row, * when selected,
    // then the title.
    void pinsFollowSettingsAndSelection_data()
    {
        // The column names and types have to match the QFETCH lines of the test, and the rows
        // below stream their values in this same order.
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<bool>("others");
        QTest::addColumn<bool>("names");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing selected") << QList<int>{} << false << false << QStringList{};
        // Showing the others adds files that have a position, so row 1 stays without a pin even
        // here.
        QTest::newRow("nothing selected, others shown") << QList<int>{} << true << false << QStringList{"0", "2"};
        QTest::newRow("photo") << QList<int>{0} << false << false << QStringList{"0*"};
        QTest::newRow("photo, others shown") << QList<int>{0} << true << false << QStringList{"0*", "2"};
        QTest::newRow("no position") << QList<int>{1} << false << false << QStringList{};
        // All three are selected, yet only two pins are expected: a selected file without a
        // position has nothing to stand at.
        QTest::newRow("all, named") << QList<int>{0, 1, 2} << false << true << QStringList{"0*a-photo.jpg", "2*c-movie.mp4"};
        // Names go to every pin shown, not just to selected ones, so row 0 carries its title
        // without a star.
        QTest::newRow("movie named, photo shown") << QList<int>{2} << true << true << QStringList{"0a-photo.jpg", "2*c-movie.mp4"};
    }

    // Each row sets both display settings, selects, and compares the whole pin list in order, so a
    // surplus pin fails as well as a lacking one.
    void pinsFollowSettingsAndSelection()
    {
        QFETCH(QList<int>, selection);
        QFETCH(bool, others);
        QFETCH(bool, names);
        QFETCH(QStringList, expected);
        // Both outcomes are written out instead of leaving the off case unset, so a row does not
        // depend on a default or on an earlier row.
        defaults().set(Settings::mapDisplayOtherItemsUserChoice(),
                       others ? MapDisplayOtherItemsUserChoice::display : MapDisplayOtherItemsUserChoice::hide);
        defaults().set(Settings::mapDisplayFilenameUserChoice(),
                       names ? MapDisplayFilenameUserChoice::display : MapDisplayFilenameUserChoice::hide);
        window_->list().setSelection(brisa::IndexSet(selection));
        // Only for the failure message: the names of the files in the snapshot, with "@" behind
        // those that have a coordinate. It tells a file missing from the snapshot from one that
        // merely lacks a position.
        QStringList files;
        for (const MapPinSnapshot::File& file : section()->pinSnapshot().files())
            files << file.name + (file.coordinate ? QStringLiteral("@") : QString());
        QVERIFY2(pins() == expected, qPrintable(pins().join(u',') + u" | "_qs + files.join(u',')));
        // A position edited in a file moves its pin.
        if (selection == QList<int>{1}) {
            // Runs for the "no position" row alone. Other items and names are off there, so the
            // file's new position has to turn an empty list into exactly "1*".
            section()->writeLocation(halvex::Coordinate(46.0, 7.0));
            test::waitForTasks();
            QCOMPARE(pins(), QStringList{"1*"});
        }
    }

    // A click on a pin selects its file alone; Ctrl adds it to the selection, and a Ctrl-click
    // on a pin selected already keeps it selected.
    void pinClicks()
    {
        // With only the photo selected, the movie has a pin to click on just because other items
        // are shown.
        defaults().set(Settings::mapDisplayOtherItemsUserChoice(), MapDisplayOtherItemsUserChoice::display);
        window_->list().setSelection(brisa::IndexSet{0});
        maps::SyncRegionMapView* view = section()->mapView();
        view->setRegion(halvex::CoordinateRegion({48.8, 2.3}, 0.2, 0.2));
        // pointOf gives the place the pin stands on. The click goes 14 pixels above it, as y grows
        // downwards, to land on the pin itself and not on its tip.
        const QPoint moviePin = (view->pointOf({48.8584, 2.2945}) - QPointF(0, 14)).toPoint();
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, moviePin);
        QCOMPARE(window_->list().selection(), (brisa::IndexSet{0, 2}));
        // The same click again: if Ctrl toggled, this would leave {0}, so the unchanged selection
        // shows that it only adds.
        QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, moviePin);
        QCOMPARE(window_->list().selection(), (brisa::IndexSet{0, 2}));
        QCOMPARE(pins(), (QStringList{"0*", "2*"}));
        // Without Ctrl the click replaces the selection, so the photo drops out although it was
        // selected before.
        QTest::mouseClick(view, Qt::LeftButton, {}, moviePin);
        QCOMPARE(window_->list().selection(), brisa::IndexSet{2});
    }

    // A double click writes the position as clicked, with the town's address, into the
    // selected files; saved, ExifTool reads them back.
    void doubleClickWritesAPlace()
    {
        // The town can be looked up only where the gazetteer's data is installed. Without it the
        // test still runs and checks the position alone.
        if (QFile::exists(halvex::Gazetteer::defaultFolder() + QStringLiteral("/cities15000.txt")))
            halvex::Geocoder::setShared(std::make_shared<halvex::GazetteerGeocoder>());
        // The geocoder is shared by the whole process. The guard takes it away on every way out,
        // including the early return of a failed check.
        const auto reset = qScopeGuard([] { halvex::Geocoder::setShared(nullptr); });
        window_->list().setSelection(brisa::IndexSet{1});
        maps::SyncRegionMapView* view = section()->mapView();
        view->setRegion(halvex::CoordinateRegion({48.8566, 2.3522}, 0.1, 0.1));
        // Off the centre on purpose: a position taken from the middle of the map instead of from
        // the mouse would differ and fail.
        const QPoint spot = view->rect().center() + QPoint(17, -9);
        // Taken before the click, so that a movement of the map after the edit cannot change the
        // expected value.
        const halvex::Coordinate clicked = view->coordinateAt(spot);
        QTest::mouseDClick(view, Qt::LeftButton, {}, spot);
        test::waitForTasks();
        QCOMPARE(pins(), QStringList{"1*"});
        // trigger() does nothing on a disabled action, so the rule is checked first; otherwise a
        // refused save would show up only as tags missing from the file.
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveSelectedFiles)));
        window_->controller().commandAction(EditorFileCommand::saveSelectedFiles)->trigger();
        test::waitForTasks();
        // -n gives plain decimal degrees instead of degrees and minutes, and -s3 prints bare
        // values, one to a line in the order asked for. That makes read[0] the latitude, read[1]
        // the longitude and read[2] the city.
        const QStringList read = exifTool({QStringLiteral("-n"), QStringLiteral("-s3"), QStringLiteral("-GPSLatitude"),
                                           QStringLiteral("-GPSLongitude"), QStringLiteral("-IPTC:City"),
                                           folder_.filePath(QStringLiteral("b-bare.jpg"))})
                                     .split(QLatin1Char('\n'));
        // ExifTool prints no line for a tag the file lacks, so without a geocoder the city's line
        // is missing and two are left.
        QCOMPARE(read.size(), halvex::Geocoder::shared() ? 3 : 2);
        // The position goes through the file's own number format, so it need not return bit for
        // bit. A millionth of a degree of latitude is about 11 centimetres on the ground.
        QVERIFY(std::abs(read[0].toDouble() - clicked.latitude()) < 1e-6);
        QVERIFY(std::abs(read[1].toDouble() - clicked.longitude()) < 1e-6);
        if (halvex::Geocoder::shared())
            QCOMPARE(read[2], u"Paris"_qs);
    }

    // The map's tiles come from the server the settings name; the imagery styles use the
    // imagery server once one is set.
    void tilesFromTheSettings()
    {
        // Tiles are fetched asynchronously. A recorded path on the test's server proves that the
        // template was really used, not merely stored.
        QTRY_VERIFY_WITH_TIMEOUT(!server_->paths.isEmpty(), test::waitDeadline);
        QCOMPARE(section()->tileSource()->urlTemplate(), server_->urlTemplate());
        // No imagery server is set yet, so the satellite style has to fall back to the standard
        // one.
        defaults().set(Settings::mapViewTypeValue(), MapType::satellite);
        QCOMPARE(section()->tileSource()->urlTemplate(), server_->urlTemplate());
        defaults().set(Settings::mapImageryTileURLTemplate(), QStringLiteral("http://127.0.0.1:1/{z}/{x}/{y}.jpg"));
        QCOMPARE(section()->tileSource()->urlTemplate(), QStringLiteral("http://127.0.0.1:1/{z}/{x}/{y}.jpg"));
        // The imagery server stays set here, so returning to the standard address shows that the
        // style decides which of the two is used.
        defaults().set(Settings::mapViewTypeValue(), MapType::mutedStandard);
        QCOMPARE(section()->tileSource()->urlTemplate(), server_->urlTemplate());
    }

    // A tile server out of reach is named above the map, with the reason; the pins stay.
    void unreachableTileServerIsNamed()
    {
        QLabel* status = section()->mapBarController()->tileStatusLabel();
        // Waiting for a first request makes the hidden label below mean that tiles were asked for
        // without trouble, not that nothing had been tried yet.
        QTRY_VERIFY_WITH_TIMEOUT(!server_->paths.isEmpty(), test::waitDeadline);
        QVERIFY(!status->isVisible());
        // Nothing is expected to listen on port 1 of the local machine, so the connection is
        // refused without any outside network.
        defaults().set(Settings::mapStandardTileURLTemplate(), QStringLiteral("http://127.0.0.1:1/{z}/{x}/{y}.png"));
        // Halving the spans zooms in, so the view needs tiles it has not drawn yet and has to turn
        // to the new address.
        section()->mapView()->scaleSpans(0.5);
        QTRY_VERIFY_WITH_TIMEOUT(status->isVisible(), test::waitDeadline);
        QVERIFY2(status->text().contains(u"127.0.0.1:1"_qs), qPrintable(status->text()));
        QVERIFY(!section()->mapView()->annotations().isEmpty());
    }

    // A base map whose data is missing is named above the map, with the file; the pins stay.
    void missingBaseMapIsNamed()
    {
        // Two separate empty folders: one lacks the base map's data, the other makes sure that no
        // result cached by an earlier run stands in for it.
        QTemporaryDir empty;
        QTemporaryDir cache;
        section()->mapView()->setBaseMap(std::make_shared<maps::BaseMap>(empty.path(), cache.path()));
        defaults().set(Settings::mapStandardTileURLTemplate(), QStringLiteral("http://127.0.0.1:1/{z}/{x}/{y}.png"));
        // Far from the pins, where no tile was ever fetched.
        section()->mapView()->setRegion(halvex::CoordinateRegion({-40, -120}, 1, 1));
        QLabel* status = section()->mapBarController()->tileStatusLabel();
        // Waits for the file's name and not just for a visible label, since the unreachable tile
        // server set above can bring up the same label with another text.
        QTRY_VERIFY2_WITH_TIMEOUT(status->text().contains(u"ne_50m_land"_qs), qPrintable(status->text()), test::waitDeadline);
        QVERIFY(status->isVisible());
        QVERIFY(!section()->mapView()->annotations().isEmpty());
    }

    // Copy and paste in the section are the location tags' (and only theirs).
    void copyAndPasteLocationTags()
    {
        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(section()->canCopy());
        // Copying runs as a task on the current selection, so it has to finish before the
        // selection moves on to the bare photo.
        section()->copy();
        test::waitForTasks();
        window_->list().setSelection(brisa::IndexSet{1});
        section()->paste();
        test::waitForTasks();
        QCOMPARE(pins(), QStringList{"1*"});
        // With nothing selected there are no location tags to take, so copying is refused even
        // though the paste just worked.
        window_->list().setSelection(brisa::IndexSet{});
        QVERIFY(!section()->canCopy());
    }

    // The toolbar's Copy Location and Autocomplete Location menus hold the window's own
    // commands, enabled by the Location menu's rules, and act on the selected files when
    // chosen in the menu that the toolbar button opens.
    void toolbarMenusActOnTheSelection()
    {
        QMenu* pasteboard = section()->pasteboardMenu();
        QMenu* autocomplete = section()->autocompleteMenu();
        QVERIFY(pasteboard && autocomplete);
        // Finds a toolbar button by its item's localized title, so the test holds in any interface
        // language and order of items. The result is null if no item has that title or its view is
        // not a tool button.
        const auto toolbarButton = [this](const char* titleKey) {
            for (brisa::DynamicToolbarItem* item : section()->toolbarItemSet().items()) {
                if (item->label() == localizedString(QString::fromLatin1(titleKey)))
                    return qobject_cast<QToolButton*>(item->view());
            }
            // The cast gives both returns the same type, which the lambda's deduced return type
            // requires; a bare nullptr would not compile.
            return static_cast<QToolButton*>(nullptr);
        };
        QToolButton* copyButton = toolbarButton("EditorWindowToolbarCopyLocation");
        QToolButton* autocompleteButton = toolbarButton("EditorWindowToolbarAutocompleteLocation");
        QVERIFY(copyButton && autocompleteButton);
        QCOMPARE(copyButton->menu(), pasteboard);
        QCOMPARE(autocompleteButton->menu(), autocomplete);
        // The buttons are in the window's toolbar, in sight.
        window_->controller().window()->resize(1400, 600);
        QTRY_VERIFY(copyButton->isVisible() && autocompleteButton->isVisible());
        QVERIFY(copyButton->window() == window_->controller().window());
        // Separators are actions too in Qt. They are left out so that the counts below and the
        // rule checks see commands only.
        const auto items = [](QMenu* menu) {
            QList<QAction*> actions;
            for (QAction* action : menu->actions()) {
                if (!action->isSeparator())
                    actions << action;
            }
            return actions;
        };
        QCOMPARE(items(pasteboard).size(), 9);
        QCOMPARE(items(autocomplete).size(), 5);
        // The first check compares pointers: the menu must hold the very action object that the
        // window keeps for the command, so that enabling it in one place shows in the other. The
        // second compares the state the action shows with the rule evaluated now. Called again
        // after changes of selection or content, it catches an action whose state was not
        // refreshed.
        const auto enabledMatchTheRules = [&] {
            for (QAction* action : items(pasteboard) + items(autocomplete)) {
                QCOMPARE(action, window_->controller().commandAction(CommandHandle::of(action)));
                QCOMPARE(action->isEnabled(),
                         window_->controller().validateAction(window_->controller().commandAction(CommandHandle::of(action))));
            }
        };
        // Looks an item up by its command, not by its place in the menu. The result is null when
        // the menu does not hold that command.
        const auto item = [&](QMenu* menu, CommandHandle command) {
            for (QAction* action : items(menu)) {
                if (CommandHandle::of(action) == command)
                    return action;
            }
            return static_cast<QAction*>(nullptr);
        };

        window_->list().setSelection(brisa::IndexSet{});
        enabledMatchTheRules();
        QVERIFY(!item(pasteboard, EditorLocationCommand::copyLocationTags)->isEnabled());

        // The photo's place copied through the menu and pasted into the bare photo through it.
        window_->list().setSelection(brisa::IndexSet{0});
        enabledMatchTheRules();
        QVERIFY(item(pasteboard, EditorLocationCommand::copyLocationTags)->isEnabled());
        QVERIFY(item(pasteboard, EditorLocationCommand::copyCoordinatesDDddddd)->isEnabled());
        QVERIFY(item(autocomplete, EditorLocationCommand::autocompleteUsingIPTCAddress)->isEnabled());
        // A click on the button opens its menu; a click on an item there chooses it.
        const auto choose = [&](QToolButton* button, CommandHandle command) {
            // Filled in by the callback while the menu is open. It stays empty if no menu
            // appeared, and then the comparison at the end fails.
            QString opened;
            // QToolButton runs its menu in an event loop of its own, so the click below does not
            // return while the menu is open. The timer is therefore started before the click and
            // fires inside that loop. The captured references stay valid because this lambda is
            // still waiting there.
            QTimer::singleShot(0, button, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                // The active popup could belong to something else, so it is compared with the
                // button's own menu, and the outcome is kept as text for the failure message.
                opened = menu == button->menu() ? QStringLiteral("its menu") : QStringLiteral("another menu");
                QAction* action = item(menu, command);
                if (!action || !action->isEnabled()) {
                    opened += QStringLiteral(" without an enabled item");
                    // Without closing the menu here, the click that opened it would not come back
                    // and the test would hang instead of failing.
                    menu->close();
                    return;
                }
                // actionGeometry is in the menu's own coordinates, as mouseClick expects, so the
                // middle of the item's rectangle is hit wherever the menu opened.
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            });
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(!QApplication::activePopupWidget());
            QVERIFY2(opened == u"its menu"_qs, qPrintable(opened));
        };
        choose(copyButton, EditorLocationCommand::copyCoordinatesDDddddd);
        // Read without waiting for tasks: this command must have put its text on the clipboard by
        // the time choose returns.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(u"47.3769"_qs));
        choose(copyButton, EditorLocationCommand::copyLocationTags);
        test::waitForTasks();
        window_->list().setSelection(brisa::IndexSet{1});
        enabledMatchTheRules();
        // The bare photo has no position to look an address up from. The same item is checked
        // again after the paste, when it has to be enabled.
        QVERIFY(!item(autocomplete, EditorLocationCommand::autocompleteUsingEXIFCoordinate)->isEnabled());
        QVERIFY(item(pasteboard, EditorLocationCommand::pasteLocationTags)->isEnabled());
        choose(copyButton, EditorLocationCommand::pasteLocationTags);
        test::waitForTasks();
        QCOMPARE(pins(), QStringList{"1*"});
        enabledMatchTheRules();
        QVERIFY(item(autocomplete, EditorLocationCommand::autocompleteUsingEXIFCoordinate)->isEnabled());

        // The movie's address, looked up from its position through the other button's menu.
        if (!QFile::exists(halvex::Gazetteer::defaultFolder() + QStringLiteral("/cities15000.txt")))
            return;
        halvex::Geocoder::setShared(std::make_shared<halvex::GazetteerGeocoder>());
        const auto reset = qScopeGuard([] { halvex::Geocoder::setShared(nullptr); });
        window_->list().setSelection(brisa::IndexSet{2});
        // The editor holds the file's tags including unsaved edits, so both address checks can
        // read it without saving the movie first.
        const std::shared_ptr<halvex::TagEditor> movie = window_->list().files()[2]->editor();
        // Makes sure the movie starts without an address; otherwise the check after the command
        // would pass with the command doing nothing.
        QVERIFY(!halvex::xmpTextLocation(*movie));
        choose(autocompleteButton, EditorLocationCommand::autocompleteUsingQuickTimeCoordinate);
        test::waitForTasks();
        QVERIFY(halvex::xmpTextLocation(*movie));
        QVERIFY(!halvex::xmpTextLocation(*movie)->city().value_or(QString()).isEmpty());
    }

    // Zoom to fit shows the selected pins with their margin, and a single one with 0.2° around
    // it; with automatic zoom, selecting one file centres the map on its pin without zooming,
    // even when it is in sight already.
    void zoomToFitAndTheOnePinRule()
    {
        EditorMapBarController* bar = section()->mapBarController();
        maps::SyncRegionMapView* map = section()->mapView();
        window_->list().setSelection(brisa::IndexSet{0});
        // first() needs a list that is not empty, which holds because the one selected file has a
        // position.
        const halvex::Coordinate zurich = section()->pinSnapshot().selectedCoordinates().first();
        bar->zoomToFitAnnotationsButton()->click();
        const halvex::CoordinateRegion fitted = map->region();
        QVERIFY(std::abs(map->centre().latitude() - zurich.latitude()) < 1e-6);
        // The region may grow beyond 0.2° but not fall short of it. The factor 0.999 leaves room
        // for rounding.
        QVERIFY(fitted.latitudeDelta() >= 0.2 * 0.999 && fitted.longitudeDelta() >= 0.2 * 0.999);
        // The view is rarely as square as the region asked for, so one span grows to fill it: in a
        // wide view latitude stays at about 0.2° and longitude becomes larger. One of the two must
        // still be 0.2°, or the map was zoomed out further than needed.
        QVERIFY2(std::abs(fitted.latitudeDelta() - 0.2) < 0.002 || std::abs(fitted.longitudeDelta() - 0.2) < 0.002,
                 qPrintable(QStringLiteral("%1 × %2").arg(fitted.latitudeDelta()).arg(fitted.longitudeDelta())));

        defaults().set(Settings::mapAutomaticZoomUserChoice(), MapAutomaticZoomUserChoice::zoom);
        // Cleared first, so that selecting the photo below is a change of selection, which is what
        // moves the map.
        window_->list().setSelection(brisa::IndexSet{});
        // In sight, off the middle.
        map->setRegion(halvex::CoordinateRegion({47, 8}, 3, 3));
        QVERIFY(map->region().contains(zurich));
        // Read back from the map instead of using the 3 asked for, since the view fits the region
        // to its own shape.
        const double span = map->region().longitudeDelta();
        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(std::abs(map->centre().latitude() - zurich.latitude()) < 1e-6);
        QVERIFY(std::abs(map->centre().longitude() - zurich.longitude()) < 1e-6);
        QVERIFY(std::abs(map->region().longitudeDelta() - span) < span * 1e-6);
        // Far away: the same.
        window_->list().setSelection(brisa::IndexSet{});
        map->setRegion(halvex::CoordinateRegion({-30, 100}, 2, 2));
        // Longitude is the span to compare: on a map of web tiles the latitude span at one and the
        // same zoom changes with the distance from the equator, and this move goes from 30° south
        // to almost 49° north.
        const double far = map->region().longitudeDelta();
        window_->list().setSelection(brisa::IndexSet{2});
        QVERIFY(std::abs(map->centre().latitude() - 48.8584) < 1e-4);
        QVERIFY(std::abs(map->region().longitudeDelta() - far) < far * 1e-6);
    }

    // A direction written into a file by ExifTool shows on its pin in the section: the wedge
    // looks that way from the place, and the file's name stands beside the pin, off the wedge.
    void directionPinKeepsItsTitleOffTheWedge_data()
    {
        QTest::addColumn<double>("direction");
        // Directions are degrees clockwise from north. The four rows turn the wedge to each side
        // of the pin, so a title kept at one fixed side would collide in one of them.
        QTest::newRow("north") << 0.0;
        QTest::newRow("east") << 90.0;
        QTest::newRow("south") << 180.0;
        QTest::newRow("west") << 270.0;
    }

    void directionPinKeepsItsTitleOffTheWedge()
    {
        QFETCH(double, direction);
        const QString looking = copy(QStringLiteral("photo.jpg"), QStringLiteral("d-looking.jpg"));
        // The direction is written before the file is added, so the section meets it on its first
        // reading. -overwrite_original keeps ExifTool from leaving a backup copy in the folder.
        exifTool({QStringLiteral("-overwrite_original"),
                  QStringLiteral("-XMP-exif:GPSImgDirection=%1").arg(direction), looking});
        defaults().set(Settings::mapDisplayFilenameUserChoice(), MapDisplayFilenameUserChoice::display);
        window_->controller().addFiles({QUrl::fromLocalFile(looking)});
        // Three files are open already, so four means that the new one has arrived. Its tags are
        // waited for separately in the next line.
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 4, taskTimeout);
        test::waitForTasks();
        // The row is looked up by file name, so the test does not depend on where the list puts
        // the new file.
        int row = -1;
        for (int i = 0; i < window_->list().files().size(); ++i) {
            if (window_->list().files()[i]->editor()->fileName() == u"d-looking.jpg"_qs)
                row = i;
        }
        QVERIFY(row >= 0);
        window_->list().setSelection(brisa::IndexSet{row});

        maps::SyncRegionMapView* map = section()->mapView();
        // Other items are not shown, so the selected file's pin is the only one and first() below
        // can mean no other.
        QCOMPARE(map->annotations().size(), 1);
        const maps::MapAnnotation& pin = map->annotations().first();
        QCOMPARE(pin.title, u"d-looking.jpg"_qs);
        // The direction is optional and has to be present before it is dereferenced in the next
        // check.
        QVERIFY(pin.direction);
        QCOMPARE(*pin.direction, direction);
        map->setRegion(halvex::CoordinateRegion(pin.coordinate, 0.05, 0.05));
        // Lets pending events run, so that the new region is taken up before points and title
        // boxes are measured.
        QTest::qWait(0);

        // The wedge, from the place, with its axis along the direction (y grows downwards).
        const QPointF place = map->pointOf(pin.coordinate);
        // A renderer of the test's own, built from the same direction, supplies the shape that the
        // title and the grabbed image are held against.
        const maps::DirectionPinRenderer renderer(direction);
        const QPainterPath wedge = renderer.wedge(place);
        const QPointF axis = renderer.axisTip(place) - place;
        const double angle = direction * std::numbers::pi / 180;
        // The expected tip lies at radius · sin to the right and radius · cos upwards, which is
        // negative in y, hence the plus sign in the second term. For north the axis is (0,
        // -radius), for east (radius, 0).
        QVERIFY2(std::abs(axis.x() - renderer.radius() * std::sin(angle)) < 1e-6
                     && std::abs(axis.y() + renderer.radius() * std::cos(angle)) < 1e-6,
                 qPrintable(QStringLiteral("axis %1, %2").arg(axis.x()).arg(axis.y())));
        // Halfway along the axis is inside, and the mirrored point behind the place is outside.
        // Together they rule out an empty shape, a full circle and a wedge turned the wrong way.
        QVERIFY(wedge.contains(place + axis * 0.5));
        QVERIFY(!wedge.contains(place - axis * 0.5));

        // The title is drawn, and not over the wedge.
        const QList<std::pair<int, QRectF>> titles = map->titlePlacements(map->visiblePins());
        // One placement means that the title was given a place at all; a title left out for lack
        // of room would make the overlap check meaningless.
        QCOMPARE(titles.size(), 1);
        const QRectF box = titles.first().second;
        QVERIFY2(!wedge.intersects(box), qPrintable(QStringLiteral("title at %1,%2 %3×%4, place %5,%6")
                                                        .arg(box.x())
                                                        .arg(box.y())
                                                        .arg(box.width())
                                                        .arg(box.height())
                                                        .arg(place.x())
                                                        .arg(place.y())));

        // On screen: the wedge's rim in the pin's colour where its axis ends.
        const QImage shown = map->grab().toImage();
        // The axis is as long as the radius, so this factor gives a point half a pixel inside its
        // end, on the rim's line. With a radius of 20, for example, it would be 19.5 / 20 = 0.975.
        const QPointF onRim = place + axis * (renderer.radius() - 0.5) / renderer.radius();
        const QColor rim = shown.pixelColor(int(std::floor(onRim.x())), int(std::floor(onRim.y())));
        // Wide limits instead of an exact colour: edge smoothing mixes the rim with the map
        // beneath, but red has to stand out clearly.
        QVERIFY2(rim.red() > 150 && rim.green() < 120 && rim.blue() < 120, qPrintable(rim.name()));
    }

    // The field above the map writes the selection's position in the notation the preferences
    // choose, and follows a new choice at once.
    void informationFieldFollowsTheNotation()
    {
        window_->list().setSelection(brisa::IndexSet{0});
        QLineEdit* field = section()->mapBarController()->informationTextField();
        // The format is a general preference that outlives this test. Storing an empty value under
        // its name drops the choice again, also when a check fails midway.
        const auto restore = qScopeGuard([] { defaults().setObject(Settings::generalUserChoiceGPSFormat().name(), {}); });
        defaults().set(Settings::generalUserChoiceGPSFormat(), GPSFormatGeneralUserChoice::formatISO6709);
        // This notation pads the whole degrees to two digits for latitude and three for longitude,
        // so 8.5417 is written as +008.54170, and a slash closes it.
        QCOMPARE(field->text(), u"+47.37690+008.54170/"_qs);
        defaults().set(Settings::generalUserChoiceGPSFormat(), GPSFormatGeneralUserChoice::formatDDdddddd);
        QCOMPARE(field->text(), u"47.376900°, 8.541700°"_qs);
        defaults().set(Settings::generalUserChoiceGPSFormat(), GPSFormatGeneralUserChoice::formatPostDDMMSSs);
        // 0.3769° is 22.614 minutes, and 0.614 minutes is 36.84 seconds, hence 22’36.8”.
        QVERIFY2(field->text().startsWith(u"47°22’36.8” N"_qs), qPrintable(field->text()));
        // A file without a position has to empty the field, not leave the last one standing.
        window_->list().setSelection(brisa::IndexSet{1});
        QCOMPARE(field->text(), QString());
    }

    // The map bar: zoom in shows a quarter of the span, zoom out four times; fit and centre
    // act on the selected pins and are enabled only with one; the selection's position is
    // written above the map.
    void mapBarCommands()
    {
        EditorMapBarController* bar = section()->mapBarController();
        maps::SyncRegionMapView* map = section()->mapView();
        window_->list().setSelection(brisa::IndexSet{});
        QVERIFY(!bar->zoomToFitAction()->isEnabled());
        QVERIFY(!section()->canZoomToFit());
        // Zooming needs no pin, unlike zoom to fit, so it stays possible with nothing selected.
        QVERIFY(section()->canZoomIn());
        QCOMPARE(bar->informationTextField()->text(), QString());

        window_->list().setSelection(brisa::IndexSet{0});
        QVERIFY(bar->zoomToFitAction()->isEnabled());
        QVERIFY(bar->centerSelectionAction()->isEnabled());
        QVERIFY(bar->informationTextField()->text().contains(u"47"_qs));
        const halvex::Coordinate zurich = section()->pinSnapshot().selectedCoordinates().first();

        map->setRegion(halvex::CoordinateRegion({10, 10}, 8, 8));
        // Measured once and used as the base for the ratios below, so they hold whatever shape the
        // view has.
        const double span = map->region().longitudeDelta();
        bar->zoomInAnnotationsButton()->click();
        QVERIFY(std::abs(map->region().longitudeDelta() / span - 0.25) < 0.01);
        // Twice, to get past the starting span: from 8° the clicks lead to about 2°, 8° and 32°,
        // which is four times the start. The tolerance widens with the ratio.
        bar->zoomOutAnnotationsButton()->click();
        bar->zoomOutAnnotationsButton()->click();
        QVERIFY(std::abs(map->region().longitudeDelta() / span - 4) < 0.05);
        bar->centerAnnotationsButton()->click();
        QVERIFY(std::abs(map->centre().latitude() - zurich.latitude()) < 1e-6);
        // Centring only moves the map, so the ratio of 4 from before has to be unchanged.
        QVERIFY(std::abs(map->region().longitudeDelta() / span - 4) < 0.05);
        // Moved far off first, so that the photo can be in the region afterwards only because zoom
        // to fit brought it there.
        map->setRegion(halvex::CoordinateRegion({-30, 100}, 2, 2));
        bar->zoomToFitAnnotationsButton()->click();
        QVERIFY(map->region().contains(zurich));
    }

    // A new selection moves the map as the automatic zoom setting says.
    void automaticZoomFollowsTheSelection_data()
    {
        QTest::addColumn<MapAutomaticZoomUserChoice>("choice");
        // The column says whether both selected pins end up in the region, the next whether the
        // map keeps its span. The three choices differ in this pair: stay put, move and fit, move
        // only.
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("spanKept");
        QTest::newRow("none") << MapAutomaticZoomUserChoice::none << false << true;
        QTest::newRow("zoom") << MapAutomaticZoomUserChoice::zoom << true << false;
        QTest::newRow("center") << MapAutomaticZoomUserChoice::center << true << true;
    }

    // Checks the effect of a choice from a fixed start that shows neither pin, first in the
    // options menu, then on the map after a selection of two files.
    void automaticZoomFollowsTheSelection()
    {
        QFETCH(MapAutomaticZoomUserChoice, choice);
        QFETCH(bool, shown);
        QFETCH(bool, spanKept);
        maps::SyncRegionMapView* map = section()->mapView();
        // Twenty degrees around Japan hold neither Zürich nor Paris, so pins in sight later prove
        // that the map moved. The region is set before the choice and the selection, which then
        // act on it.
        map->setRegion(halvex::CoordinateRegion({35, 139}, 20, 20));
        defaults().set(Settings::mapAutomaticZoomUserChoice(), choice);
        // The menu shows the choice.
        const QList<QAction*> zooms = section()->mapBarController()->automaticZoomActions();
        // The menu updates its check marks when it is about to show. Emitting the signal by hand
        // does this without opening a popup.
        section()->mapBarController()->optionsMenu()->aboutToShow();
        // The actions are indexed with the value of the enum, so their order in the menu has to
        // follow the order of its values.
        QCOMPARE(zooms[int(choice)]->isChecked(), true);
        const double span = map->region().longitudeDelta();
        window_->list().setSelection(brisa::IndexSet{0, 2});
        const QList<halvex::Coordinate> selected = section()->pinSnapshot().selectedCoordinates();
        QCOMPARE(selected.size(), 2);
        QCOMPARE(map->region().contains(selected[0]) && map->region().contains(selected[1]), shown);
        // Centring can keep the span and still show both pins, because they lie only about 6.2° of
        // longitude and 1.5° of latitude apart in a map of 20°.
        QCOMPARE(std::abs(map->region().longitudeDelta() - span) < 1e-6, spanKept);
        // The middle between the two is (8.5417 + 2.2945) / 2, about 5.418. Longitude alone is
        // compared, as it runs evenly across the map, while latitude does not.
        if (choice == MapAutomaticZoomUserChoice::center)
            QVERIFY(std::abs(map->centre().longitude() - (selected[0].longitude() + selected[1].longitude()) / 2) < 1e-6);
    }

    // The options menu writes the map's style and the pins' settings.
    void mapBarMenu()
    {
        EditorMapBarController* bar = section()->mapBarController();
        // Actions are picked by position: the sixth has to stand for mutedStandard, so a new style
        // placed before it would need this index changed.
        bar->mapStyleActions()[5]->trigger();
        QCOMPARE(defaults().value(Settings::mapViewTypeValue()), MapType::mutedStandard);
        bar->optionsMenu()->aboutToShow();
        QVERIFY(bar->mapStyleActions()[5]->isChecked());
        QVERIFY(!bar->showOtherItemsAction()->isChecked());
        bar->showOtherItemsAction()->trigger();
        QCOMPARE(defaults().value(Settings::mapDisplayOtherItemsUserChoice()), MapDisplayOtherItemsUserChoice::display);
        // Selecting the movie shows the setting at work: the photo stays as an unselected pin
        // because other items were just turned on.
        window_->list().setSelection(brisa::IndexSet{2});
        QCOMPARE(pins(), (QStringList{"0", "2*"}));
        bar->displayFilenameAction()->trigger();
        QCOMPARE(defaults().value(Settings::mapDisplayFilenameUserChoice()), MapDisplayFilenameUserChoice::display);
        // Triggered a second time to show that the action toggles the stored choice instead of
        // only turning it on.
        bar->displayFilenameAction()->trigger();
        QCOMPARE(defaults().value(Settings::mapDisplayFilenameUserChoice()), MapDisplayFilenameUserChoice::hide);
    }

    // With the file pane narrowed, the coordinates give way before the names: every name is
    // still shown whole while the coordinates are cut; a little wider, the name column is no
    // wider than its names and the coordinates show whole too.
    void narrowedFilePaneKeepsTheNames()
    {
        // The cast gives null when the pane holds the grid, so the check that follows also makes
        // sure the section is in list mode.
        auto* bar = qobject_cast<EditorFileListBarController*>(section()->fileBarController());
        QVERIFY(bar);
        QTableView* table = bar->fileTableView();
        QHeaderView* header = table->horizontalHeader();
        const QString gpsColumn = QStringLiteral("FileGPSTableColumn");
        auto* coordinates = qobject_cast<FileTextTableCellView*>(bar->cellDelegate(gpsColumn));
        QVERIFY(coordinates);
        const QString nameColumn = FileSourceTableCellView::cellType().columnIdentifier;
        // Asks the cells themselves for the text they would draw at the column's present width and
        // compares it with the full text. It is true only if no row is shortened, so its negation
        // means at least one shortened row, not all of them.
        const auto shownWhole = [&](const QString& column) {
            QStyleOptionViewItem option;
            // Takes font, metrics and style state from the table, so text is measured as it would
            // be drawn there.
            option.initFrom(table);
            const int section = bar->fileListModel()->columnOf(column);
            option.rect = QRect(0, 0, header->sectionSize(section), EditorFileListBarController::rowHeight);
            QStringList cut;
            for (int row = 0; row < window_->list().files().size(); ++row) {
                const QModelIndex index = bar->cellIndex(row, column);
                // The two columns are drawn by different cell classes: the name's functions are
                // static, while the coordinates need the delegate fetched above.
                const bool whole = column == nameColumn
                    ? FileSourceTableCellView::displayedFilename(option, index) == FileSourceTableCellView::filenameText(index)
                    : coordinates->displayedText(option, index) == coordinates->text(index);
                if (!whole)
                    cut << QString::number(row);
            }
            return cut.isEmpty();
        };
        // The coordinates are read off the main thread.
        QTRY_VERIFY_WITH_TIMEOUT(coordinates->text(bar->cellIndex(0, gpsColumn)).contains(u'.'), taskTimeout);
        QSplitter* split = section()->splitter();
        const int total = split->width();
        // The panes are files, map and sidebar. The sidebar keeps its width and the map takes the
        // rest: with a total of 1200 and a sidebar of 200, the sizes are 250, 750 and 200.
        split->setSizes({250, total - 250 - split->sizes().value(2), split->sizes().value(2)});
        // The splitter's handles and the frame around the table take some pixels too, so the width
        // is compared with a margin of 30.
        QTRY_VERIFY(std::abs(table->width() - 250) < 30);
        QTRY_VERIFY(shownWhole(nameColumn));
        // Needed as proof that 250 is really too narrow for both columns; otherwise whole names
        // would say nothing about which gives way.
        QVERIFY(!shownWhole(gpsColumn));
        // Wide enough for the short names in sight and the coordinates, though not for the
        // name column's own least width besides: the name gives the coordinates their room.
        split->setSizes({400, total - 400 - split->sizes().value(2), split->sizes().value(2)});
        QTRY_VERIFY(std::abs(table->width() - 400) < 30);
        QTRY_VERIFY(shownWhole(gpsColumn));
        QVERIFY(shownWhole(nameColumn));
        // With ample room neither column may still be shortened, so the widths have to grow back
        // after the narrow layouts.
        split->setSizes({600, total - 600 - split->sizes().value(2), split->sizes().value(2)});
        QTRY_VERIFY(shownWhole(gpsColumn));
        QVERIFY(shownWhole(nameColumn));
    }

    // Opened with a narrow share of the width stored, the list widens for its columns while
    // the map keeps as much room: the coordinates column holds its title and every coordinate
    // whole.
    void openedFilePaneKeepsRoomForItsColumns()
    {
        // The old window is closed before the ratio is stored, and the new one is made after it,
        // so the section is built with the narrow share in place.
        window_.reset();
        defaults().set(Settings::mapSectionFileViewSplitRatio(), 0.1);
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show(QSize(1400, 700));
        // A new window starts without the fixture's files, so they are opened again before its map
        // section is made.
        openThree();
        window_->controller().setContentSection(EditorContentSection::map);
        QTRY_VERIFY(section());
        auto* bar = qobject_cast<EditorFileListBarController*>(section()->fileBarController());
        QVERIFY(bar);
        QTableView* table = bar->fileTableView();
        QHeaderView* header = table->horizontalHeader();
        const QString gpsColumn = QStringLiteral("FileGPSTableColumn");
        auto* coordinates = qobject_cast<FileTextTableCellView*>(bar->cellDelegate(gpsColumn));
        QVERIFY(coordinates);
        // The coordinates are read off the main thread.
        for (const int row : {0, 2})
            QTRY_VERIFY_WITH_TIMEOUT(coordinates->text(bar->cellIndex(row, gpsColumn)).contains(u'.'), taskTimeout);
        // The column is looked up by its identifier, so the test holds if columns are added or
        // reordered.
        const int gps = bar->fileListModel()->columnOf(gpsColumn);
        const QString title = bar->fileListModel()->headerData(gps, Qt::Horizontal).toString();
        QVERIFY(!title.isEmpty());
        // Retried, since the column can widen only after the coordinates have been read and laid
        // out. The title's bare text width is the least it needs.
        QTRY_VERIFY2(header->sectionSize(gps) >= header->fontMetrics().horizontalAdvance(title),
                     qPrintable(QString::number(header->sectionSize(gps))));
        QStyleOptionViewItem option;
        option.initFrom(table);
        // Made after the wait, so that the rectangle has the column's final width and not the one
        // it opened with.
        option.rect = QRect(0, 0, header->sectionSize(gps), EditorFileListBarController::rowHeight);
        for (int row = 0; row < window_->list().files().size(); ++row) {
            const QModelIndex index = bar->cellIndex(row, gpsColumn);
            QCOMPARE(coordinates->displayedText(option, index), coordinates->text(index));
        }
        // Widening the list may take room from the map only up to an equal share, so the map has
        // to be at least as wide as the table.
        QVERIFY(section()->mapView()->isVisible() && section()->mapView()->width() >= table->width());
        // Empties the stored ratio, so that windows opened later do not start from the narrow
        // share.
        defaults().setObject(Settings::mapSectionFileViewSplitRatio().name(), {});
    }

    // The files as a grid or a list, the GPS column as the settings say; the map is hidden
    // while the window or the panes are being resized.
    void fileBarAndLiveResize()
    {
        auto* list = qobject_cast<EditorFileListBarController*>(section()->fileBarController());
        QVERIFY(list);
        // Changing the mode puts a controller of another class in the pane, so fileBarController()
        // is asked anew after each change and the pointer from above is not used again.
        defaults().set(Settings::mapSectionFileViewMode(), FileViewModeUserChoice::grid);
        QVERIFY(qobject_cast<EditorFileGridBarController*>(section()->fileBarController()));
        defaults().set(Settings::mapSectionFileViewMode(), FileViewModeUserChoice::list);
        QVERIFY(qobject_cast<EditorFileListBarController*>(section()->fileBarController()));

        QVERIFY(section()->mapView()->isVisible());
        // The notifications are called directly, as the window would send them, so no real
        // dragging is needed. The map must go at the start and be back right after the end,
        // without waiting.
        section()->windowWillStartLiveResize();
        QVERIFY(!section()->mapView()->isVisible());
        QVERIFY(section()->mapBarController()->isLiveResizing());
        section()->windowDidEndLiveResize();
        QVERIFY(section()->mapView()->isVisible());
    }
};

// Supplies main() with an application object, which the widgets need. The include after it brings
// in the generated meta-object code, required because the Q_OBJECT class is defined in a source
// file and not in a header.
QTEST_MAIN(EditorMapViewControllerTest)
#include "EditorMapViewControllerTest.moc"
