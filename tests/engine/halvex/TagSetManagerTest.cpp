/*
 * Checks how a tag set manager loads, edits, commits and resets its chosen and popular sets. Edits
 * change the set in memory and signal setsEdited only when the set really differs; files appear in
 * the manager's folder only on commit, and load brings them back. A recorder notes the signals,
 * and sets are compared either directly or as one line of text made by describe. Each test, and
 * each data row, works in a new temporary folder, so the managers inside one test share files but
 * separate tests do not, except for the shared manager, which stores in the data folder.
 */
#include "engine/halvex/libraries/TagSetFile.h"
#include "engine/halvex/libraries/TagSetManager.h"

#include "LibraryTestSupport.h"

#include <QtTest>

using namespace halvex;
using librarytest::contents;
using librarytest::errorOf;
using librarytest::put;
using ostrak::TagName;
using Domain = TagSetManager::Domain;
using Edit = std::function<void(TagSetManager&, Domain)>;

// Lets a test table store an edit in a column and fetch it again. It has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Edit)

namespace {

TagName tag(const char* group, const char* name)
{
    return TagName(QString::fromLatin1(group), QString::fromLatin1(name));
}

const TagName make = tag("IFD0", "Make");
const TagName model = tag("IFD0", "Model");
const TagName title = tag("XMP-dc", "Title");
const TagName subject = tag("XMP-dc", "Subject");
const TagName artist = tag("IFD0", "Artist");

// "[Section]" ("[*Section]" for one of the engine's own) and raw tag names, in order.
QString describe(const TagSet& tagSet)
{
    // An empty set has no parts and so gives an empty string, which one row of the edit table
    // expects.
    QStringList parts;
    for (const TagSet::FlatEntry& entry : tagSet.entries()) {
        if (entry.isSection())
            parts << QStringLiteral("[%1%2]").arg(entry.section().isBuiltIn() ? QStringLiteral("*") : QString(),
                                                  entry.section().title());
        else
            parts << entry.tagName()->rawValue();
    }
    return parts.join(u' ');
}

// [*Movie] IFD0:Make IFD0:Model [B] XMP-dc:Title
TagSet startingSet()
{
    // The rows the edit table counts by: 0 the Movie section, 1 Make, 2 Model, 3 section B, 4
    // Title. Position 5 is the end.
    return TagSet({TagSection::builtIn(QStringLiteral("TagSetSectionMovie")), make, model,
                   TagSection(QStringLiteral("B")), title});
}

// The edits signalled, each with the set the manager held when it arrived.
struct Recorder {
    struct Note {
        const void* object;
        std::optional<Domain> domain;
        QString tagSet;
    };

    explicit Recorder(const TagSetManager& manager)
    {
        // The set is read while the signal is being delivered, so a note is right only if the
        // manager stored the edit before signalling it.
        QObject::connect(&manager, &TagSetManager::setsEdited, &context, [this, &manager](Domain domain) {
            notes.append({&manager, domain, describe(manager.tagSet(domain))});
        });
    }

    // Empties the list as it returns it, so each call gives only the notes since the one before.
    QList<Note> take() { return std::exchange(notes, {}); }

    QList<Note> notes;
    // The receiver of the connection. As the last member it is destroyed first, which cuts the
    // connection before the notes are gone.
    QObject context;
};

} // namespace

class TagSetManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Replacing the folder deletes the one before it, with its files.
        folder_.reset(new QTemporaryDir);
        QVERIFY(folder_->isValid());
    }

    void sharedManagerStoresInTheDataFolder()
    {
        TagSetManager& shared = TagSetManager::shared();
        QCOMPARE(&shared, &TagSetManager::shared());
        // This manager has not loaded anything yet, so it holds the engine's own sets.
        QCOMPARE(shared.chosenTagSet(), TagSet::forVideos());
        QCOMPARE(shared.popularTagSet(), TagSet::popular());
        // Nothing was edited, yet the commit must still write the file.
        shared.commit(Domain::chosen);
        QVERIFY(QFile::exists(LibraryFile::dataPath(QStringLiteral("TagSet-chosen.json"))));
    }

    void withoutFilesEachDomainHasItsDefault()
    {
        TagSetManager manager(folder_->path());
        const TagSet handed({TagSection(QStringLiteral("Handed")), make});
        // Setting a default leaves the current set alone; it comes in at the load below.
        manager.setDefaultTagSet(Domain::chosen, handed);
        QCOMPARE(manager.chosenTagSet(), TagSet::forVideos());
        Recorder recorder(manager);

        manager.load();
        QCOMPARE(manager.chosenTagSet(), handed);
        QCOMPARE(manager.popularTagSet(), TagSet::popular());
        const QList<Recorder::Note> notes = recorder.take();
        // The chosen set changes to the handed default and is signalled. The popular set was
        // already its default, so it is not.
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.at(0).domain, Domain::chosen);
        QCOMPARE(notes.at(0).tagSet, describe(handed));
        QVERIFY(manager.unreadableDomains().isEmpty());
        // Falling back to defaults must not write them to disk.
        QVERIFY(QDir(folder_->path()).isEmpty());
    }

    // A commit while the stored sets are read writes nothing: the default of the moment never
    // replaces the user's set, which then comes in.
    void commitWhileLoadingKeepsTheStoredSet()
    {
        TagSetManager saved(folder_->path());
        // The stored set differs from the default, so the two cannot be confused in the checks
        // below.
        saved.replace(Domain::chosen, [](const TagSet&) { return startingSet(); });
        saved.commit(Domain::chosen);
        const QString path = QDir(folder_->path()).filePath(QStringLiteral("TagSet-chosen.json"));
        const QByteArray stored = librarytest::contents(path);

        TagSetManager manager(folder_->path());
        // Opens the time between asking for the stored sets and taking them in. Until load(read)
        // closes it, the manager still holds its defaults.
        manager.beginLoading();
        // reader() returns a closure that does the reading, and its result is handed to load.
        // Reading and taking in are thus separate steps, with room for a commit between them.
        const TagSetManager::Stored read = manager.reader()();
        manager.commit(Domain::chosen);
        QCOMPARE(librarytest::contents(path), stored);
        manager.load(read);
        QVERIFY(!manager.isLoading());
        QCOMPARE(manager.chosenTagSet(), startingSet());
    }

    void committedSetsLoadBack()
    {
        TagSetManager saved(folder_->path());
        saved.replace(Domain::chosen, [](const TagSet&) { return startingSet(); });
        // Two entries go, so the file differs from the default and a load that ignored it would
        // fail the check.
        saved.remove(Domain::popular, {0, 1});
        saved.commit(Domain::chosen);
        saved.commit(Domain::popular);

        TagSetManager loaded(folder_->path());
        Recorder recorder(loaded);
        loaded.load();
        QCOMPARE(loaded.chosenTagSet(), startingSet());
        QCOMPARE(loaded.popularTagSet(), saved.popularTagSet());
        // Both stored sets differ from the defaults the new manager began with, so each is
        // signalled once.
        QCOMPARE(recorder.take().size(), 2);
        loaded.load();
        // A second load finds the same sets and has nothing to signal.
        QVERIFY(recorder.take().isEmpty());
    }

    // Each row applies one edit to the starting set and gives the text of the result. A result
    // equal to the starting text also means that no signal is expected.
    void editsPostOncePerRealChange_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("result");
        // The results are read as UTF-8 because one title holds non-ASCII letters.
        const auto row = [](const char* name, Edit edit, const char* result) {
            QTest::newRow(name) << edit << QString::fromUtf8(result);
        };
        const QString unchanged = describe(startingSet());
        // Kept in a local so that the pointer passed to row stays valid.
        const QByteArray same = unchanged.toUtf8();

        // The position counts in the set as it was before the edit, and the new entries keep their
        // given order.
        row("insert before a row", [](TagSetManager& m, Domain d) { m.insert(d, {subject, artist}, 1); },
            "[*Movie] XMP-dc:Subject IFD0:Artist IFD0:Make IFD0:Model [B] XMP-dc:Title");
        row("insert at the end", [](TagSetManager& m, Domain d) { m.insert(d, {subject}, 5); },
            "[*Movie] IFD0:Make IFD0:Model [B] XMP-dc:Title XMP-dc:Subject");
        row("insert beyond the end appends", [](TagSetManager& m, Domain d) { m.insert(d, {subject}, 99); },
            "[*Movie] IFD0:Make IFD0:Model [B] XMP-dc:Title XMP-dc:Subject");
        row("insert before the start goes to the top", [](TagSetManager& m, Domain d) { m.insert(d, {subject}, -3); },
            "XMP-dc:Subject [*Movie] IFD0:Make IFD0:Model [B] XMP-dc:Title");
        // Model is already in the set and is skipped; Subject is given twice but goes in once.
        row("tags already held are not inserted again",
            [](TagSetManager& m, Domain d) { m.insert(d, {model, subject, subject}, 0); },
            "XMP-dc:Subject [*Movie] IFD0:Make IFD0:Model [B] XMP-dc:Title");
        row("only held tags", [](TagSetManager& m, Domain d) { m.insert(d, {make, title}, 0); }, same);
        row("nothing to insert", [](TagSetManager& m, Domain d) { m.insert(d, {}, 0); }, same);
        // Only tags are unique. A second section with the same title is a real change.
        row("sections may repeat", [](TagSetManager& m, Domain d) { m.insert(d, {TagSection(QStringLiteral("B"))}, 5); },
            "[*Movie] IFD0:Make IFD0:Model [B] XMP-dc:Title [B]");
        // The rows refer to the set before the edit: 1 is Make and 3 is section B, although B
        // stands at 2 once Make is gone. Row 40 does not exist and is ignored.
        row("remove rows", [](TagSetManager& m, Domain d) { m.remove(d, {1, 3, 40}); },
            "[*Movie] IFD0:Model XMP-dc:Title");
        row("remove rows beyond the set", [](TagSetManager& m, Domain d) { m.remove(d, {5, 40}); }, same);
        // The destination also counts in the set before the move. Two moved rows lie above 5, so
        // they land at 5 - 2 = 3 among the three that stay.
        row("move rows down", [](TagSetManager& m, Domain d) { m.move(d, {1, 2}, 5); },
            "[*Movie] [B] XMP-dc:Title IFD0:Make IFD0:Model");
        row("move a row up", [](TagSetManager& m, Domain d) { m.move(d, {3}, 0); },
            "[B] [*Movie] IFD0:Make IFD0:Model XMP-dc:Title");
        // Taking out row 1 turns destination 2 into 2 - 1 = 1, its old place, so nothing changes.
        row("move a row to where it is", [](TagSetManager& m, Domain d) { m.move(d, {1}, 2); }, same);
        // Titles are kept as given, with their leading and trailing spaces.
        row("rename a section", [](TagSetManager& m, Domain d) { m.renameSection(d, 3, QStringLiteral(" Ünïcode ")); },
            "[*Movie] IFD0:Make IFD0:Model [ Ünïcode ] XMP-dc:Title");
        row("rename a section to nothing", [](TagSetManager& m, Domain d) { m.renameSection(d, 3, QString()); },
            "[*Movie] IFD0:Make IFD0:Model [] XMP-dc:Title");
        // The title may read the same, but the section stops being built-in. That counts as a
        // change, and describe shows it by dropping the star.
        row("renaming a built-in section makes it the user's",
            [](TagSetManager& m, Domain d) { m.renameSection(d, 0, QStringLiteral("Movie")); },
            "[Movie] IFD0:Make IFD0:Model [B] XMP-dc:Title");
        row("rename to the same title", [](TagSetManager& m, Domain d) { m.renameSection(d, 3, QStringLiteral("B")); }, same);
        // Row 1 is a tag and has no title to change, so the call does nothing.
        row("rename a tag", [](TagSetManager& m, Domain d) { m.renameSection(d, 1, QStringLiteral("X")); }, same);
        row("rename beyond the set", [](TagSetManager& m, Domain d) { m.renameSection(d, 5, QStringLiteral("X")); }, same);
        // The entry trades places with the next one, whatever their kinds, so a tag can end up
        // above its section.
        row("move the first entry down", [](TagSetManager& m, Domain d) { m.moveEntryDown(d, 0); },
            "IFD0:Make [*Movie] IFD0:Model [B] XMP-dc:Title");
        row("move the last entry down", [](TagSetManager& m, Domain d) { m.moveEntryDown(d, 4); }, same);
        row("move an entry up", [](TagSetManager& m, Domain d) { m.moveEntryUp(d, 4); },
            "[*Movie] IFD0:Make IFD0:Model XMP-dc:Title [B]");
        row("move the first entry up", [](TagSetManager& m, Domain d) { m.moveEntryUp(d, 0); }, same);
        // The result is the default that the test function sets for the domain before it applies
        // the edit.
        row("restore the default", [](TagSetManager& m, Domain d) { m.restoreDefault(d); }, "[Default] IFD0:Artist");
        row("replace by an equal set", [](TagSetManager& m, Domain d) { m.replace(d, [](const TagSet& s) { return s; }); }, same);
        // An empty set is allowed, and its text is the empty string.
        row("replace by another set", [](TagSetManager& m, Domain d) { m.replace(d, [](const TagSet&) { return TagSet(); }); }, "");
    }

    void editsPostOncePerRealChange()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, result);
        TagSetManager manager(folder_->path());
        const Domain domain = Domain::popular;
        manager.setDefaultTagSet(domain, TagSet({TagSection(QStringLiteral("Default")), artist}));
        // Done before the recorder exists, so preparing the set adds no note.
        manager.replace(domain, [](const TagSet&) { return startingSet(); });
        Recorder recorder(manager);

        edit(manager, domain);
        QCOMPARE(describe(manager.tagSet(domain)), result);
        const QList<Recorder::Note> notes = recorder.take();
        // One signal for a changed set and none for an equal one, however many entries the edit
        // touched.
        QCOMPARE(notes.size(), result == describe(startingSet()) ? 0 : 1);
        for (const Recorder::Note& note : notes) {
            QCOMPARE(note.object, &manager);
            QCOMPARE(note.domain, domain);
            QCOMPARE(note.tagSet, result);
        }
        // An edit of the popular set must not reach the chosen one.
        QCOMPARE(manager.chosenTagSet(), TagSet::forVideos());
        // Edits stay in memory; without a commit no file is written.
        QVERIFY(QDir(folder_->path()).isEmpty());
    }

    void unreadableLibraryIsKeptAsideByItsReset_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        // The text is 13 characters long, so the error is placed at 14, just past its end.
        QTest::newRow("not JSON") << QByteArray("{\"entries\": [")
                                  << QStringLiteral("LibraryFileJSONError(%1, unterminated array, 1, 14)");
        // This row is valid JSON. It is refused because the joined name "IFD0:-all" is not a tag
        // name.
        QTest::newRow("not a tag name")
            << QByteArray(R"({"entries": [{"tag": {"_0": {"group": "IFD0", "name": "-all"}}}]})")
            << QStringLiteral("LibraryFileInvalidValueError(%1, entries / Index 0 / tag / _0, \"IFD0:-all\" is not a tag name.)");
    }

    void unreadableLibraryIsKeptAsideByItsReset()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        {
            TagSetManager saved(folder_->path());
            saved.replace(Domain::chosen, [](const TagSet&) { return startingSet(); });
            saved.commit(Domain::chosen);
        }
        const QString chosenPath = folder_->filePath(QStringLiteral("TagSet-chosen.json"));
        const QString popularPath = folder_->filePath(QStringLiteral("TagSet-popular.json"));
        const QByteArray chosenBytes = contents(chosenPath);
        // Overwrites only the popular file, so the chosen one stays readable beside it.
        put(popularPath, bytes);

        TagSetManager manager(folder_->path());
        const TagSet before({TagSection(QStringLiteral("Before"))});
        // Neither the default nor a stored set, so the check after the load shows whether the
        // failed domain was left alone.
        manager.replace(Domain::popular, [&before](const TagSet&) { return before; });
        // The load reports the popular file, but the next check shows that the chosen set came in
        // all the same: one unreadable domain does not hold back the other.
        QCOMPARE(errorOf([&manager] { manager.load(); }), error.arg(popularPath));
        QCOMPARE(manager.chosenTagSet(), startingSet());
        QCOMPARE(manager.popularTagSet(), before);
        QCOMPARE(manager.unreadableDomains(), QList<Domain>{Domain::popular});

        // Starting afresh resets only what could not be read.
        for (Domain domain : manager.unreadableDomains()) {
            // Puts the default in memory; the commit that follows stores it under the usual name.
            manager.restoreDefault(domain);
            manager.commit(domain);
        }
        QVERIFY(manager.unreadableDomains().isEmpty());
        const QStringList aside =
            QDir(folder_->path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
        // Exactly one file is set aside, the popular one, and the checks below find its bytes
        // unchanged so that the user's data can still be recovered.
        QCOMPARE(aside.size(), 1);
        QVERIFY(aside.at(0).startsWith(QStringLiteral("TagSet-popular.unreadable-")));
        QCOMPARE(contents(folder_->filePath(aside.at(0))), bytes);
        // The reset must not rewrite the library that could be read.
        QCOMPARE(contents(chosenPath), chosenBytes);

        // A new manager sees only what is on disk, so this proves that the reset was stored and
        // loads without an error.
        TagSetManager reloaded(folder_->path());
        reloaded.load();
        QCOMPARE(reloaded.popularTagSet(), TagSet::popular());
        QCOMPARE(reloaded.chosenTagSet(), startingSet());
    }

    void failedCommitIsReportedAndKeepsTheEdits()
    {
        // A plain file takes the place of the manager's folder, so the commit cannot create it.
        const QString notAFolder = folder_->filePath(QStringLiteral("Corvelle"));
        put(notAFolder, "a file");
        TagSetManager manager(notAFolder);
        manager.remove(Domain::chosen, {0});
        const QString path = notAFolder + QStringLiteral("/TagSet-chosen.json");
        QCOMPARE(errorOf([&manager] { manager.commit(Domain::chosen); }),
                 QStringLiteral("FileFolderCreationError(%1, %2)").arg(path, notAFolder));
        // The edit made before the failed commit is still there: one entry fewer than the default.
        QCOMPARE(manager.chosenTagSet().count(), TagSet::forVideos().count() - 1);
        QCOMPARE(contents(notAFolder), QByteArray("a file"));
    }

    // How the shell and the options sheet import a file: replace through a closure that reads
    // it, then commit.
    void importReplacesTheSetOrChangesNothing()
    {
        const QString file = folder_->filePath(QStringLiteral("Import.cvtagsset"));
        const QString broken = folder_->filePath(QStringLiteral("Broken.cvtagset"));
        startingSet().exportTo(file);
        put(broken, R"({"entries": 3})");
        TagSetManager manager(folder_->path());
        Recorder recorder(manager);
        QStringList failures;
        const auto import = [&manager, &failures](const QString& path) {
            // The closure gets the current set and returns the one to hold. Returning the current
            // set on an error makes the replacement equal, so nothing is signalled.
            manager.replace(Domain::chosen, [&path, &failures](const TagSet& current) {
                try {
                    return TagSetFile::from(path).tagSet();
                } catch (const LibraryError& error) {
                    // The error is noted inside the closure because it is caught there and does
                    // not reach the caller of replace.
                    failures << QString::fromStdString(error.what());
                    return current;
                }
            });
            // Runs after a failed import too, so the stored bytes are compared below to show that
            // they did not change.
            manager.commit(Domain::chosen);
        };

        import(file);
        QCOMPARE(manager.chosenTagSet(), startingSet());
        QCOMPARE(recorder.take().size(), 1);
        // Kept to compare with the file after the broken import.
        const QByteArray stored = contents(folder_->filePath(QStringLiteral("TagSet-chosen.json")));

        import(broken);
        QCOMPARE(failures.size(), 1);
        // The value 3 is not a list, so the error names "entries" and the file it came from.
        QVERIFY2(failures.at(0).startsWith(QStringLiteral("TagSetFileWrongValueError(%1, entries)").arg(broken)),
                 qPrintable(failures.at(0)));
        QCOMPARE(manager.chosenTagSet(), startingSet());
        QVERIFY(recorder.take().isEmpty());
        QCOMPARE(contents(folder_->filePath(QStringLiteral("TagSet-chosen.json"))), stored);

        // A transform that throws leaves the set alone.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, manager.replace(Domain::chosen, [](const TagSet&) -> TagSet {
            // The closure never returns, so its return type has to be written out; it would
            // otherwise be deduced as void.
            throw std::runtime_error("no");
        }));
        QCOMPARE(manager.chosenTagSet(), startingSet());
        QVERIFY(recorder.take().isEmpty());
    }

private:
    // Owns the test's folder and deletes it with its files when replaced or destroyed.
    std::unique_ptr<QTemporaryDir> folder_;
};

QTEST_GUILESS_MAIN(TagSetManagerTest)
#include "TagSetManagerTest.moc"
