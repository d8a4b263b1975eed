/*
 * Exercises a library of locations through its manager: saving and loading, files that cannot be
 * read or written, selection, and the signals that edits post. Storage tests build one manager to
 * save and a second at the same path to load, so nothing passes between them except the file.
 * Signal tests fill the manager first and only then attach a recorder, so that the initial reload
 * is not among the notes. The tests share only a path, renewed before each run, and a sample list
 * whose order several of them rely on.
 */
#include "engine/halvex/libraries/LocationItemSignals.h"
#include "engine/halvex/libraries/LocationManager.h"

#include "LibraryTestSupport.h"

#include <QTimeZone>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace halvex;
using librarytest::contents;
using librarytest::errorOf;
using librarytest::ListRecorder;
using librarytest::put;
using librarytest::verifySameItems;

namespace {

using Edition = LibraryListEdition;

// Labels under which the recorder files its notes; expectOne() compares them, so the same constant
// must be used for watching and for expecting.
const QString changed = QStringLiteral("itemsChanged");
const QString infoChanged = QStringLiteral("infoChanged");

// The default location, 0 and 0, is a valid coordinate, so tests that only care about names or
// identity can leave it out.
LocationItemPtr item(const QString& name, const Location& location = Location(0, 0))
{
    return std::make_shared<LocationItem>(name, location);
}

// Every part filled, outside ASCII, and the places where a number or a date could lose a digit.
QList<LocationItemPtr> sample()
{
    // All eight texts are present here, as the counterpart to the mostly empty place below.
    const TextLocation eiffel(QStringLiteral("Tour Eiffel"), QStringLiteral("Avenue Gustave-Eiffel"),
                              QStringLiteral("5"), QStringLiteral("Paris"), QStringLiteral("Île-de-France"),
                              QStringLiteral("75007"), QStringLiteral("France"), QStringLiteral("FR"));
    // Alternates empty texts with absent ones, plus a single space. A store that merged empty with
    // absent, or trimmed blanks, would change this place.
    const TextLocation blanks(QString(), std::nullopt, QString(), std::nullopt, QStringLiteral(" "), std::nullopt,
                              QString(), std::nullopt);
    // Each call makes new items, so comparing a loaded list with a fresh sample compares content,
    // not pointers. The order matters: tests take index 1 for the empty name and index 5 for the
    // digits. 0.1 + 0.2 is not the double 0.3 and needs 17 significant digits to survive, and the
    // corners sit exactly on the limits of 90 and 180 degrees.
    return {
        item(QStringLiteral("Tour Eiffel, “la dame de fer” 🗼"),
             Location(48.8584, 2.2945, 35.5, QDateTime(QDate(2024, 7, 14), QTime(22, 30, 15, 250), QTimeZone(7200)),
                      271.25, eiffel)),
        item(QString(), Location(0, 0)),
        item(QStringLiteral("North-east corner"), Location(90, 180)),
        item(QStringLiteral("South-west corner"), Location(-90, -180, -430.5, std::nullopt, 0.0)),
        item(QStringLiteral("東京タワー"),
             Location(35.658581, 139.745433, std::nullopt,
                      QDateTime(QDate(1958, 12, 23), QTime(0, 0), QTimeZone::utc()), 359.999999999999)),
        item(QStringLiteral("Digits"),
             Location(0.1 + 0.2, -1e-300, 8848.86,
                      QDateTime(QDate(2023, 1, 1), QTime(23, 59, 59, 999), QTimeZone(-9 * 3600 - 1800)), std::nullopt,
                      blanks)),
    };
}

} // namespace

class LocationManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so a file kept
    // aside by one row is never counted in the next. Assigning the new folder deletes the previous
    // one.
    void init() { path_ = librarytest::renewFolder(folder_, QStringLiteral("Locations.json")); }

    void sharedManagerStoresInTheDataFolder()
    {
        // This test leaves path_ alone, because the shared instance chooses its own place. Its
        // item stays in that instance for the rest of the process, so the other tests build
        // managers of their own.
        librarytest::verifySharedManagerStoresInTheDataFolder<LocationManager>(
            QStringLiteral("Locations.json"), [](LocationManager& shared) { shared.setItems({item(QStringLiteral("Shared"))}); });
    }

    void savedLibraryLoadsBackUnchanged()
    {
        // The lambda runs only after the loaded list has matched the sample in size and content,
        // so indexes 1 and 5 exist when it reads them.
        librarytest::verifySavedLibraryLoadsBackUnchanged(
            path_, sample, &LocationManager::setItems, &LocationManager::items,
            [](const QList<LocationItemPtr>& loaded, const QByteArray& file) {
                // Absent parts stay absent and empty texts stay empty; dates keep their offset.
                const Location digits = loaded.at(5)->location();
                // A null QString equals an empty one, so this asks only that the text is present,
                // not which of the two it is.
                QCOMPARE(digits.placeName(), std::optional<QString>(QString()));
                QCOMPARE(digits.streetName(), std::nullopt);
                QCOMPARE(digits.direction(), std::nullopt);
                // The offset is -34200 seconds, that is -09:30. Equality of QDateTime compares the
                // instant alone, so a date converted to UTC would still count as equal; hence the
                // separate checks of offset and local time.
                QCOMPARE(digits.date()->offsetFromUtc(), -9 * 3600 - 1800);
                QCOMPARE(digits.date()->time(), QTime(23, 59, 59, 999));
                QCOMPARE(loaded.at(1)->location().date(), std::nullopt);
                // Names hold no line breaks, so the count can only come from layout: the file is
                // written over many lines, not as one.
                QVERIFY(file.count('\n') > 20);
            });
    }

    // An altitude or a direction JSON has no number for is stored as a text and loads back.
    void numbersJsonCannotHoldLoadBack()
    {
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        constexpr double infinity = std::numeric_limits<double>::infinity();
        LocationManager saved(path_);
        saved.setItems({item(QStringLiteral("Odd"), Location(48.8584, 2.2945, -infinity, std::nullopt, nan))});
        saved.save();

        LocationManager loaded(path_);
        loaded.load();
        const Location odd = loaded.items().at(0)->location();
        QCOMPARE(odd.coordinate(), Coordinate(48.8584, 2.2945));
        QCOMPARE(odd.altitude(), std::optional<double>(-infinity));
        // NaN is unequal even to itself, so comparing optionals as done for the altitude would
        // fail here.
        QVERIFY(std::isnan(*odd.direction()));
    }

    void missingLibraryStartsEmpty()
    {
        LocationManager manager(path_);
        // A file that does not exist is no error: an exception from load() would fail the test.
        // Loading must not create the file either, which the last check confirms.
        manager.load();
        QVERIFY(manager.items().isEmpty());
        QVERIFY(!QFile::exists(path_));
    }

    void unreadableLibraryThrowsAndResetKeepsItAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // %1: the file

        // The text breaks after the name, so the dangling comma lies in its second line, which the
        // expected error names.
        QTest::newRow("not JSON") << QByteArray("[{\"name\": \"Home\",\n \"location\": {\"latitude\": 1,}}]")
                                  << QStringLiteral("LibraryFileJSONError(%1, object is missing after a comma, 2, 30)");
        // This is valid JSON, but an object stands at the top where a list of items is needed.
        QTest::newRow("wrong shape")
            << QByteArray("{\"name\": \"Home\"}")
            << QStringLiteral("LibraryFileTopContentError(%1)");
        QTest::newRow("wrong field type")
            << QByteArray("[{\"name\": \"Home\", \"location\": {\"latitude\": \"north\", \"longitude\": 2}}]")
            << QStringLiteral("LibraryFileInvalidValueError(%1, Index 0 / location / latitude, "
                              "Expected a number but found the text \"north\" instead.)");
        // The first item is complete and the second has no location. Indexes in the error path
        // count from 0, hence Index 1.
        QTest::newRow("missing field")
            << QByteArray("[{\"name\": \"Home\", \"location\": {\"latitude\": 1, \"longitude\": 2}}, {\"name\": \"Work\"}]")
            << QStringLiteral("LibraryFileMissingValueError(%1, Index 1 / location)");
        QTest::newRow("bad date")
            << QByteArray("[{\"name\": \"Home\", \"location\": {\"latitude\": 1, \"longitude\": 2, \"date\": \"yesterday\"}}]")
            << QStringLiteral("LibraryFileInvalidValueError(%1, Index 0 / location / date, Expected a date such as "
                              "\"2024-01-31T09:45:00.000+01:00\" but found \"yesterday\" instead.)");
        // 1e308 is still a finite double, so the number itself parses and only the range check can
        // turn it down.
        QTest::newRow("place off the earth")
            << QByteArray("[{\"name\": \"Home\", \"location\": {\"latitude\": 1, \"longitude\": 2}},"
                          " {\"name\": \"Far\", \"location\": {\"latitude\": 1e308, \"longitude\": 2}}]")
            << QStringLiteral("LibraryFileInvalidValueError(%1, Index 1 / location / latitude, "
                              "Expected degrees within -90 and 90 but found 1e+308 instead.)");
        // Half a degree too far. Exactly -180 is accepted, as the south-west corner in the sample
        // shows.
        QTest::newRow("place just past the date line")
            << QByteArray("[{\"name\": \"Home\", \"location\": {\"latitude\": 1, \"longitude\": -180.5}}]")
            << QStringLiteral("LibraryFileInvalidValueError(%1, Index 0 / location / longitude, "
                              "Expected degrees within -180 and 180 but found -180.5 instead.)");
    }

    void unreadableLibraryThrowsAndResetKeepsItAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        // The sample is what the manager holds when the load fails. The helper compares the lists
        // by pointer, so the very same items must still be there afterwards.
        librarytest::verifyUnreadableLibraryIsKeptAside(path_, bytes, error.arg(path_), sample(),
                                                        &LocationManager::setItems, &LocationManager::items);
    }

    void failedSaveIsReportedAndTheOldFileStays()
    {
        LocationManager manager(path_);
        manager.setItems(sample());
        // The helper saves the sample first and then caps file size at the length of that file.
        // The 200 extra places make the next save outgrow the cap.
        librarytest::verifyFailedSaveKeepsTheOldFile(manager, path_, [&manager] {
            for (int i = 0; i < 200; ++i)
                manager.insertItems({item(QStringLiteral("One more favourite place"))}, 0);
        });
        // A failed save takes nothing back in memory: the 6 sample items and the 200 new ones
        // remain, 206 in all.
        QCOMPARE(manager.items().size(), sample().size() + 200);
    }

    void selectionPostsOnlyRealChanges()
    {
        LocationManager manager(path_);
        const LocationItemPtr first = item(QStringLiteral("Home"));
        const LocationItemPtr twin = item(QStringLiteral("Home")); // equal content, another item
        const LocationItemPtr stranger = item(QStringLiteral("Not in the library"));
        manager.setItems({first, twin});
        // Equal content is the point of the twin: moving the selection from one to the other must
        // still post, which shows that items are told apart by identity.
        QVERIFY(*first == *twin);
        ListRecorder recorder;
        recorder.watch(changed, manager, &LocationManager::itemsChanged);

        // (item to select, selected afterwards, notes)
        const QList<std::tuple<LocationItemPtr, LocationItemPtr, int>> steps{
            {first, first, 1},       {first, first, 0}, {twin, twin, 1}, {twin, twin, 0},
            {stranger, nullptr, 1},  {nullptr, nullptr, 0}, {stranger, nullptr, 0}, {first, first, 1},
        };
        for (const auto& [selected, expected, posts] : steps) {
            manager.setSelectedItem(selected);
            QCOMPARE(manager.selectedItem(), expected);
            recorder.expectSelections(posts, &manager);
        }

        // Removing the selected item clears the selection before the removal is told.
        LocationItemPtr seenSelected = first;
        // Starts out as the removed item, so finding null later proves both that the slot ran and
        // that the selection was already cleared by then.
        QObject::connect(&manager, &LocationManager::itemsChanged, &manager,
                         [&] { seenSelected = manager.selectedItem(); });
        manager.removeItems({0});
        // Exactly one note is allowed, so the cleared selection is not posted as a change of its
        // own.
        recorder.expectOne(changed, &manager, Edition::removal({0}));
        QCOMPARE(seenSelected, nullptr);
        QCOMPARE(manager.selectedItem(), nullptr);

        manager.setSelectedItem(twin);
        // Drops the note of selecting the twin, so that the reload is the only one left to expect.
        recorder.take();
        manager.setItems({first});
        recorder.expectOne(changed, &manager, Edition::reload());
        QCOMPARE(manager.selectedItem(), nullptr);
    }

    void editsPostTheirChange()
    {
        LocationManager manager(path_);
        const QList<LocationItemPtr> items = sample();
        manager.setItems(items);
        ListRecorder recorder;
        recorder.watch(changed, manager, &LocationManager::itemsChanged);
        recorder.watch(infoChanged, LocationItemSignals::shared(), &LocationItemSignals::infoChanged);
        // An empty name adds no letter, so the six sample items read as five letters.
        const auto names = [&manager] {
            QStringList list;
            for (const LocationItemPtr& item : manager.items())
                list.append(item->name().left(1));
            return list.join(QString());
        };
        QCOMPARE(names(), QStringLiteral("TNS東D"));

        manager.insertItems({item(QStringLiteral("A")), item(QStringLiteral("B"))}, 1);
        recorder.expectOne(changed, &manager, Edition::insertion({1, 2}));
        // A row past the end is cut to the end: with 8 items, 99 becomes 8, and the edition
        // carries the row really used.
        manager.insertItems({item(QStringLiteral("Z"))}, 99);
        recorder.expectOne(changed, &manager, Edition::insertion({8}));
        QCOMPARE(names(), QStringLiteral("TABNS東DZ"));

        // Row 40 does not exist and is dropped. The target counts rows before the move: T and B
        // leave rows 0 and 2 and land in front of S, which was at row 5.
        manager.moveItems({0, 2, 40}, 5);
        recorder.expectOne(changed, &manager, Edition::move({0, 2}, 5));
        QCOMPARE(names(), QStringLiteral("ANTBS東DZ"));
        // With 9 items, 99 becomes 9, behind the last row. D thereby passes Z, so the next move
        // takes Z from row 7.
        manager.moveItems({7}, 99);
        recorder.expectOne(changed, &manager, Edition::move({7}, 9));
        manager.moveItems({7}, 2);
        recorder.expectOne(changed, &manager, Edition::move({7}, 2));
        QCOMPARE(names(), QStringLiteral("AZNTBS東D"));

        manager.removeItems({1, 2, 40});
        recorder.expectOne(changed, &manager, Edition::removal({1, 2}));
        QCOMPARE(names(), QStringLiteral("ANTBS東D"));

        // Changes that change nothing tell nothing.
        manager.moveItems({1}, 1);
        // Dropping row 1 at 1 or at 2 leaves it where it is, since 2 is the gap right behind it.
        // Rows 7 and 8 lie past the last of the 7 items.
        manager.moveItems({1}, 2);
        manager.moveItems({0, 1}, 0);
        manager.moveItems({}, 3);
        manager.removeItems({7, 8});
        manager.insertItems({}, 0);
        QVERIFY(recorder.take().isEmpty());
        QCOMPARE(names(), QStringLiteral("ANTBS東D"));

        const LocationItemPtr tower = manager.items().at(5);
        tower->setName(QStringLiteral("Tokyo Tower"));
        // Item changes come from the shared signals object and carry no edition. The manager is
        // watched too, so a single note means it stays silent.
        recorder.expectOne(infoChanged, tower.get(), std::nullopt);
        tower->setLocation(tower->location().withDirection(90.0));
        recorder.expectOne(infoChanged, tower.get(), std::nullopt);
        QCOMPARE(tower->location().direction(), std::optional<double>(90.0));

        manager.setItems({});
        recorder.expectOne(changed, &manager, Edition::reload());
    }

    void observersMayCallBack()
    {
        LocationManager manager(path_);
        manager.setItems(sample());
        QList<std::optional<Edition>> seen;
        // Selecting inside the slot emits the same signal again before the outer call returns. In
        // that nested call an item is already selected, so the condition fails and the recursion
        // ends.
        QObject::connect(&manager, &LocationManager::itemsChanged, &manager, [&](const Edition& edition) {
            seen.append(edition);
            // As the favourites table does: the selection follows the rows.
            if (!manager.selectedItem() && !manager.items().isEmpty())
                manager.setSelectedItem(manager.items().constLast());
        });
        manager.insertItems({item(QStringLiteral("New"))}, 6);
        QCOMPARE(seen, (QList<std::optional<Edition>>{Edition::insertion({6}), Edition::selection()}));
        QCOMPARE(manager.selectedItem()->name(), QStringLiteral("New"));
    }

    void moveEditionCarriesItsDropRow()
    {
        const Edition edition = Edition::move({1}, 3);
        QCOMPARE(edition.kind(), Edition::Kind::move);
        // The rows are the same and only the drop row differs. If equality ignored it, the move
        // checks in editsPostTheirChange() would not notice a wrong target.
        QVERIFY(!(edition == Edition::move({1}, 2)));
    }

private:
    // Owns the directory on disk, so path_ is usable only until the next init() replaces it.
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

QTEST_GUILESS_MAIN(LocationManagerTest)
#include "LocationManagerTest.moc"
