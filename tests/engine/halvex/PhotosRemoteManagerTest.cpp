/*
 * Checks the library of remote profiles: saving and loading, export and import, selection, change
 * signals, and the refusal to apply without selected files. Nearly all tests work in the temporary
 * folder that init renews, and many use the four profiles of sample, addressed by their index.
 * Failures are compared as texts in which "%1" stands for the file, so both the kind of error and
 * its place in the JSON are checked. Signal tests record what is posted and expect one note, or
 * none, after an action.
 */
#include "engine/halvex/libraries/PhotosAppAuthorizer.h"
#include "engine/halvex/libraries/PhotosAppRemote.h"
#include "engine/halvex/libraries/PhotosRemoteManager.h"
#include "engine/halvex/libraries/PhotosRemoteProfileSignals.h"
#include "engine/halvex/libraries/PhotosRemoteProfileFile.h"

#include "LibraryTestSupport.h"

#include <QThread>
#include <QTimeZone>
#include <QtTest>

using namespace halvex;
using librarytest::contents;
using librarytest::errorOf;
using librarytest::ListRecorder;
using librarytest::put;
using librarytest::verifySameItems;

namespace {

using Edition = LibraryListEdition;

// Labels under which the recorder is told to watch the signals; the expectations below use the
// same ones to say which signal must have fired.
const QString changed = QStringLiteral("profilesChanged");
const QString info = QStringLiteral("infoChanged");
const QString values = QStringLiteral("valuesChanged");
using FileName = PhotosRemoteFileNameEdition;
using DateTime = PhotosRemoteDateTimeValue;

// Makes a new profile at each call, so two profiles of the same name are equal in content but
// remain different pointers.
PhotosRemoteProfilePtr profile(const QString& name)
{
    auto made = std::make_shared<PhotosRemoteProfile>();
    made->setName(name);
    return made;
}

// Every edition in each of its states, texts outside ASCII, coordinates at the ends of the earth.
QList<PhotosRemoteProfilePtr> sample()
{
    // The order matters, as tests pick profiles by index: 0 has every edition, 1 has none, 2 has
    // editions that erase, and 3 keeps names and leaves description and keywords alone. New
    // profiles are made at each call, so changing one does not affect a later sample.
    return {
        std::make_shared<PhotosRemoteProfile>(
            QStringLiteral("Vacances d’été 🏖"), QStringLiteral("Pour l’album « Bretagne »\nsur deux lignes"),
            FileName::customName(QStringLiteral("Plage — 海")), QStringLiteral("Coucher de soleil, \"Saint-Malo\""),
            DateTime(QDateTime(QDate(2023, 8, 15), QTime(21, 12, 7, 125), QTimeZone(7200))),
            QStringList{QStringLiteral("plage"), QStringLiteral("été"), QStringLiteral("東京"), QStringLiteral("a, b")},
            Coordinate(48.6493, -2.0257)),
        std::make_shared<PhotosRemoteProfile>(),
        std::make_shared<PhotosRemoteProfile>(QStringLiteral("Erase everything"), QString(), FileName::customName(QString()),
                                              QString(), DateTime(), QStringList(), Coordinate(90, 180)),
        std::make_shared<PhotosRemoteProfile>(QStringLiteral("Keep names"), QStringLiteral(" "), FileName::keepCurrentName(),
                                              std::nullopt,
                                              DateTime(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999), QTimeZone::utc())),
                                              std::nullopt, Coordinate(-90, -180)),
    };
}

} // namespace

class PhotosRemoteManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls this before each test function and before each row of a table, so no test sees
    // files left by another.
    void init() { path_ = librarytest::renewFolder(folder_, QStringLiteral("RemoteProfiles.json")); }

    void sharedManagerStoresInTheDataFolder()
    {
        librarytest::verifySharedManagerStoresInTheDataFolder<PhotosRemoteManager>(
            QStringLiteral("RemoteProfiles.json"),
            [](PhotosRemoteManager& shared) { shared.setProfiles({profile(QStringLiteral("Shared"))}); });
    }

    void savedLibraryLoadsBackUnchanged()
    {
        librarytest::verifySavedLibraryLoadsBackUnchanged(
            path_, sample, &PhotosRemoteManager::setProfiles, &PhotosRemoteManager::profiles,
            [](const QList<PhotosRemoteProfilePtr>& loaded, const QByteArray&) {
                const PhotosRemoteProfile& first = *loaded.at(0);
                // Comparing two dates compares the instant, which would still match after a change
                // of offset. The offset therefore has a check of its own, and the time is checked
                // down to the milliseconds.
                QCOMPARE(first.dateTimeEdition()->date()->offsetFromUtc(), 7200);
                QCOMPARE(first.dateTimeEdition()->date()->time(), QTime(21, 12, 7, 125));
                // An empty edition erases; it is not the absence of an edition.
                const PhotosRemoteProfile& erase = *loaded.at(2);
                QCOMPARE(erase.keywordEdition(), std::optional<QStringList>(QStringList()));
                QCOMPARE(erase.photoDescriptionEdition(), std::optional<QString>(QString()));
                QCOMPARE(erase.dateTimeEdition(), std::optional<DateTime>(DateTime()));
                const PhotosRemoteProfile& empty = *loaded.at(1);
                // The counterpart of the erasing profile: an absent edition must not come back as
                // an empty one.
                QCOMPARE(empty.keywordEdition(), std::nullopt);
                QCOMPARE(empty.dateTimeEdition(), std::nullopt);
            });
    }

    void missingLibraryStartsEmpty()
    {
        PhotosRemoteManager manager(path_);
        manager.load();
        QVERIFY(manager.profiles().isEmpty());
        // Loading without a file must not create one.
        QVERIFY(!QFile::exists(path_));
    }

    void unreadableLibraryThrowsAndResetKeepsItAside_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // %1: the file

        QTest::newRow("not JSON") << QByteArray("[{\"name\": \"Trip\"")
                                  << QStringLiteral("LibraryFileJSONError(%1, unterminated string, 1, 17)");
        // This is the shape of an exported file. The library itself is a plain array, so an object
        // at the top is refused even with a known format name.
        QTest::newRow("wrong shape")
            << QByteArray("{\"format\": \"Corvelle remote profiles\", \"profiles\": []}")
            << QStringLiteral("LibraryFileTopContentError(%1)");
        // Indexes in the path start at 0: the first entry is fine, and the error points to the
        // keywords of the second.
        QTest::newRow("wrong field type")
            << QByteArray("[{\"name\": \"Trip\"}, {\"name\": \"Erase\", \"keywords\": \"a,b\"}]")
            << QStringLiteral("LibraryFileWrongValueError(%1, Index 1 / keywords)");
    }

    void unreadableLibraryThrowsAndResetKeepsItAside()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        librarytest::verifyUnreadableLibraryIsKeptAside(path_, bytes, error.arg(path_), sample(),
                                                        &PhotosRemoteManager::setProfiles,
                                                        &PhotosRemoteManager::profiles);
    }

    void failedSaveIsReportedAndTheOldFileStays()
    {
        PhotosRemoteManager manager(path_);
        manager.setProfiles(sample());
        librarytest::verifyFailedSaveKeepsTheOldFile(manager, path_, [&manager] {
            // 200 keywords of 20 characters add at least 4,000 characters, so the new content is
            // clearly larger than the file saved before.
            manager.profiles().at(1)->setKeywordEdition(QStringList(200, QStringLiteral("a keyword among many")));
        });
    }

    void exportedFileImportsAsEqualProfiles()
    {
        const QString exported = folder_->filePath(QStringLiteral("Profiles.rcprofiles"));
        const QList<PhotosRemoteProfilePtr> profiles = sample();
        PhotosRemoteProfileFile(profiles).exportTo(exported);

        const PhotosRemoteProfileFile imported = PhotosRemoteProfileFile::from(exported);
        verifySameItems(imported.profiles(), profiles);
        // A failed check inside the helper returns from the helper alone. Without this line the
        // loop could index a list that is shorter than expected.
        if (QTest::currentTestFailed())
            return;
        for (int i = 0; i < profiles.size(); ++i)
            QVERIFY(imported.profiles().at(i) != profiles.at(i)); // new profiles, not the exported ones
        const QByteArray text = contents(exported);
        // The checks read the raw text: the format name that an import demands must be there, and
        // characters outside ASCII stand as they are, not as escapes.
        QVERIFY(text.contains("\"format\": \"Corvelle remote profiles\""));
        QVERIFY(text.contains("\"name\": \"Vacances d’été 🏖\""));

        // Exporting over a file replaces it.
        PhotosRemoteProfileFile({profiles.at(3)}).exportTo(exported);
        // One profile instead of four shows that the old content is gone and not merged with the
        // new.
        verifySameItems(PhotosRemoteProfileFile::from(exported).profiles(), {profiles.at(3)});
    }

    void malformedImportThrowsAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error"); // %1: the file

        // The outer error says that an import failed, the inner one why. Both name the file.
        const QString context = QStringLiteral("RemoteProfileFileError(%1) ");
        // The stray brace is the 14th character of the second line, and the reported column, 15,
        // is the one after it.
        QTest::newRow("not JSON") << QByteArray("{\"format\": \"Corvelle remote profiles\",\n\"profiles\": [}")
                                  << context + QStringLiteral("LibraryFileJSONError(%1, object is missing after a comma, 2, 15)");
        QTest::newRow("empty") << QByteArray() << context + QStringLiteral("LibraryFileEmptyError(%1)");
        // The reverse of the library test: a library's plain array is refused as an import.
        QTest::newRow("a library file")
            << QByteArray("[{\"name\": \"Trip\"}]")
            << context + QStringLiteral("LibraryFileTopContentError(%1)");
        QTest::newRow("another format")
            << QByteArray("{\"format\": \"Corvelle presets\", \"profiles\": []}")
            << context + QStringLiteral("LibraryFileInvalidValueError(%1, format, Expected \"Corvelle remote profiles\" but "
                                        "found \"Corvelle presets\" instead: this is not a remote profile file.)");
        QTest::newRow("no format")
            << QByteArray("{\"profiles\": []}")
            << context + QStringLiteral("LibraryFileMissingValueError(%1, format)");
        QTest::newRow("name not a text")
            << QByteArray("{\"format\": \"Corvelle remote profiles\", \"profiles\": [{\"name\": 3}]}")
            << context + QStringLiteral("LibraryFileWrongValueError(%1, profiles / Index 0 / name)");
        // A boolean is not converted to a number, and the path leads through the second profile
        // down to the single coordinate.
        QTest::newRow("location not a number")
            << QByteArray("{\"format\": \"Corvelle remote profiles\", \"profiles\": [{\"name\": \"a\"}, "
                          "{\"name\": \"b\", \"location\": {\"latitude\": true, \"longitude\": 2}}]}")
            << context + QStringLiteral("LibraryFileWrongValueError(%1, profiles / Index 1 / location / latitude)");
        QTest::newRow("unknown file-name edition")
            << QByteArray("{\"format\": \"Corvelle remote profiles\", \"profiles\": [{\"name\": \"a\", "
                          "\"fileName\": {\"uppercase\": {}}}]}")
            << context + QStringLiteral("LibraryFileWrongValueError(%1, profiles / Index 0 / fileName)");
        // The text has the form of a date, but February 2023 has 28 days. It must be refused, not
        // moved on to March.
        QTest::newRow("bad date")
            << QByteArray("{\"format\": \"Corvelle remote profiles\", \"profiles\": [{\"name\": \"a\", "
                          "\"dateTime\": {\"withDate\": {\"_0\": \"2023-02-30T10:00:00\"}}}]}")
            << context + QStringLiteral("LibraryFileInvalidValueError(%1, profiles / Index 0 / dateTime / withDate / _0, "
                                        "Expected a date such as \"2024-01-31T09:45:00.000+01:00\" but found "
                                        "\"2023-02-30T10:00:00\" instead.)");
    }

    void malformedImportThrowsAndChangesNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        const QString path = folder_->filePath(QStringLiteral("Broken.rcprofiles"));
        put(path, bytes);
        // One argument is enough for texts naming the file twice, since arg replaces all
        // occurrences of the same marker.
        QCOMPARE(errorOf([&path] { PhotosRemoteProfileFile::from(path); }), error.arg(path));
        QCOMPARE(contents(path), bytes);
        // The listing shows that the import leaves no other file beside the one it read.
        QCOMPARE(librarytest::folderEntries(folder_->path()), QStringList{QStringLiteral("Broken.rcprofiles")});
    }

    void unreadableImportNamesTheFile()
    {
        const QString missing = folder_->filePath(QStringLiteral("Missing.rcprofiles"));
        QCOMPARE(errorOf([&missing] { PhotosRemoteProfileFile::from(missing); }),
                 QStringLiteral("RemoteProfileFileError(%1) FileMissingError(%1)").arg(missing));
        // A folder with the right extension exists, so it must get an error of its own and not the
        // one for a missing file.
        const QString folder = folder_->filePath(QStringLiteral("Folder.rcprofiles"));
        QVERIFY(QDir().mkpath(folder));
        QCOMPARE(errorOf([&folder] { PhotosRemoteProfileFile::from(folder); }),
                 QStringLiteral("RemoteProfileFileError(%1) FileFolderError(%1)").arg(folder));
    }

    void failedExportLeavesTheOldFile()
    {
        const QString exported = folder_->filePath(QStringLiteral("Profiles.rcprofiles"));
        PhotosRemoteProfileFile({sample().at(0)}).exportTo(exported);
        // Kept as the bytes to compare with later, and their number is also the size limit below.
        const QByteArray old = contents(exported);

        QList<PhotosRemoteProfilePtr> many;
        for (int i = 0; i < 100; ++i)
            many.append(sample().at(0));
        QString error;
        {
            // The limit equals the size of the old file, so one profile would fit but a hundred do
            // not. The block confines the limit to the export.
            const librarytest::FileSizeLimit limit(old.size());
            error = errorOf([&] { PhotosRemoteProfileFile(many).exportTo(exported); });
        }
        QVERIFY2(librarytest::isWriteError(error, exported), qPrintable(error));
        QCOMPARE(contents(exported), old);
        // Nothing but the old file may remain, which rules out a partly written file left in the
        // folder.
        QCOMPARE(librarytest::folderEntries(folder_->path()), QStringList{QStringLiteral("Profiles.rcprofiles")});
    }

    void selectionPostsOnlyRealChanges()
    {
        PhotosRemoteManager manager(path_);
        const PhotosRemoteProfilePtr a = profile(QStringLiteral("A"));
        const PhotosRemoteProfilePtr b = profile(QStringLiteral("B"));
        const PhotosRemoteProfilePtr twin = profile(QStringLiteral("A")); // equal content, another profile
        const PhotosRemoteProfilePtr stranger = profile(QStringLiteral("Not in the library"));
        manager.setProfiles({a, b, twin});
        ListRecorder recorder;
        recorder.watch(changed, manager, &PhotosRemoteManager::profilesChanged);
        using List = QList<PhotosRemoteProfilePtr>;

        // (list to select, selection afterwards, notes)
        const QList<std::tuple<List, List, int>> steps{
            {{a}, {a}, 1},          {{a}, {a}, 0},       {{a, b}, {a, b}, 1}, {{b, a}, {b, a}, 1},
            {{b, a}, {b, a}, 0},    {{twin}, {twin}, 1}, {{}, {}, 1},         {{}, {}, 0},
            {{stranger}, {}, 0},    {{stranger, b}, {b}, 1},
        };
        // The steps build on each other, as each starts from the selection the last one left.
        // Selecting {b, a} after {a, b} posts because order counts, and repeating it posts
        // nothing. A stranger is dropped before comparing: on an empty selection it changes
        // nothing, while together with b it leaves {b} and posts once.
        for (const auto& [selected, expected, posts] : steps) {
            manager.setSelectedProfiles(selected);
            QCOMPARE(manager.selectedProfiles(), expected);
            recorder.expectSelections(posts, &manager);
        }

        // Removed profiles leave the selection before the removal is told.
        manager.setSelectedProfiles({twin, b, a});
        // Discards the note from setting up the selection, so that the removal is judged alone.
        recorder.take();
        List seenSelection;
        // Reads the selection while the signal is being sent, which a check after the call could
        // not tell apart from a later clean-up.
        QObject::connect(&manager, &PhotosRemoteManager::profilesChanged, &manager,
                         [&] { seenSelection = manager.selectedProfiles(); });
        // The indexes refer to the library {a, b, twin}, not to the selection {twin, b, a}: a and
        // b go, and twin stays selected.
        manager.removeProfiles({0, 1});
        recorder.expectOne(changed, &manager, Edition::removal({0, 1}));
        QCOMPARE(seenSelection, List{twin});
        // Replacing the list drops twin from the library, so it leaves the selection too, although
        // a has equal content.
        manager.setProfiles({a});
        QCOMPARE(manager.selectedProfiles(), List());
    }

    void editsPostTheirChange()
    {
        PhotosRemoteManager manager(path_);
        ListRecorder recorder;
        recorder.watch(changed, manager, &PhotosRemoteManager::profilesChanged);
        // Changes inside a profile are announced by one shared object for all profiles, so the
        // recorder watches that object and not the single profiles.
        recorder.watch(info, PhotosRemoteProfileSignals::shared(), &PhotosRemoteProfileSignals::infoChanged);
        recorder.watch(values, PhotosRemoteProfileSignals::shared(), &PhotosRemoteProfileSignals::valuesChanged);
        manager.load();
        // A load is announced as a reload even though there is no file yet and the list stays
        // empty.
        recorder.expectOne(changed, &manager, Edition::reload());

        const QList<PhotosRemoteProfilePtr> profiles = sample();
        manager.insertProfiles(profiles, 0);
        recorder.expectOne(changed, &manager, Edition::insertion({0, 1, 2, 3}));
        // The last of the four profiles moves to the front, so the order becomes 3, 0, 1, 2 in
        // terms of the sample.
        manager.moveProfiles({3}, 0);
        recorder.expectOne(changed, &manager, Edition::move({3}, 0));
        QCOMPARE(manager.profiles().at(0), profiles.at(3));
        // The library has four entries, so index 9 does not exist. It is ignored and does not
        // appear in the posted edition either.
        manager.removeProfiles({0, 9});
        recorder.expectOne(changed, &manager, Edition::removal({0}));

        // Still in the library, because the removal above took the profile moved to the front,
        // which was the sample's last.
        const PhotosRemoteProfilePtr edited = profiles.at(1);
        const QList<std::pair<std::function<void()>, QString>> writes{
            {[&] { edited->setName(QStringLiteral("Renamed")); }, info},
            {[&] { edited->setDescription(QStringLiteral("Described")); }, info},
            {[&] { edited->setFileNameEdition(FileName::keepCurrentName()); }, values},
            {[&] { edited->setPhotoDescriptionEdition(QString()); }, values},
            {[&] { edited->setDateTimeEdition(DateTime(QDateTime::currentDateTime())); }, values},
            {[&] { edited->setKeywordEdition(QStringList{QStringLiteral("k")}); }, values},
            {[&] { edited->setLocationEdition(Coordinate(48.8584, 2.2945)); }, values},
            {[&] { edited->setLocationEdition(std::nullopt); }, values},
        };
        // Name and description are announced as info, the five editions as values. Each write must
        // post a single note for the edited profile, with no list edition, as the list itself is
        // unchanged.
        for (const auto& [write, name] : writes) {
            write();
            recorder.expectOne(name, edited.get(), std::nullopt);
        }
    }

    void editionCountLeavesOutWhatChangesNothing_data()
    {
        QTest::addColumn<int>("profile"); // in sample()
        QTest::addColumn<int>("count");
        // File name, photo description, date, keywords and location make the five.
        QTest::newRow("every edition") << 0 << 5;
        QTest::newRow("none") << 1 << 0;
        // The date-and-time form without a date sets no date.
        QTest::newRow("erasing, without date") << 2 << 4;
        // Keeping the current name counts as an edition; together with the date and the location
        // that makes three.
        QTest::newRow("keep names, date") << 3 << 3;
    }

    void editionCountLeavesOutWhatChangesNothing()
    {
        QFETCH(int, profile);
        QFETCH(int, count);
        const PhotosRemoteProfilePtr tested = sample().at(profile);
        QCOMPARE(tested->editionCount(), count);
        QCOMPARE(tested->hasNoEdition(), count == 0);
        // The erasing profile describes one entry more than it counts, 5 against 4: its date form
        // without a date is passed on although it sets nothing.
        QCOMPARE(tested->editionsDescription().size(), count + (profile == 2 ? 1 : 0));
    }

    void invalidDateIsTheFormWithoutDate()
    {
        // An invalid date is turned into the absence of a date, so the two forms compare equal and
        // nobody has to test for validity.
        QCOMPARE(DateTime(QDateTime()), DateTime());
        QCOMPARE(DateTime(QDateTime()).date(), std::nullopt);
    }

    void withoutSelectedFilesTheApplyIsRefused()
    {
        // The source is shared by the whole process, so it is cleared here and not assumed to be
        // empty.
        PhotosAppAuthorizer::setSelectionSource({});
        QVERIFY(!PhotosAppAuthorizer::perform());
        const LocalizedText reason = PhotosAppAuthorizer::refusalReason();
        librarytest::verifyTranslatable({reason});

        // Should it still be asked to apply, it reports the refusal on the main thread.
        const PhotosRemoteProfilePtr tested = sample().at(0);
        PhotosAppRemote remote(1, tested->editionsDescription());
        std::optional<QVariantMap> result;
        QThread* thread = nullptr;
        // Tells whether the callback ran at all, which the result cannot show as it may be empty
        // in its own right.
        bool done = false;
        remote.performInBackground([&](const std::optional<QVariantMap>& received) {
            result = received;
            thread = QThread::currentThread();
            done = true;
        });
        // The refusal is known at once, but the callback must not run inside the call; it has to
        // wait for the event loop.
        QVERIFY(!done);
        // One pass through the pending events is enough, as a refusal involves no work on files to
        // wait for.
        QCoreApplication::processEvents();
        QVERIFY(done);
        QCOMPARE(thread, QCoreApplication::instance()->thread());
        // The map carries the key of the same reason that the authorizer gives, and nothing else.
        QCOMPARE(result, std::optional<QVariantMap>(QVariantMap{{QStringLiteral("errorKey"), reason.key}}));
    }

private:
    // Owns the temporary folder, and path_ names the library file in it. Both are set by init
    // before a test runs.
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

QTEST_GUILESS_MAIN(PhotosRemoteManagerTest)
#include "PhotosRemoteManagerTest.moc"
