/*
 * These tests drive the keyword library from outside: they save and load it through a JSON file,
 * edit it as a tree, and check which signals each edit posts. Top-level changes are announced by
 * the manager, while changes inside an item go through one signal object shared by the items. A
 * recorder collects both kinds, so a test can demand exactly one signal with a given edition, or
 * none. Recorders are created after the tree is set up, so the setup's own signals stay out of the
 * record. The library path is renewed before every test function, so tests don't depend on each
 * other's files.
 */
#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/halvex/libraries/KeywordItemSignals.h"

#include "LibraryTestSupport.h"

#include <QtTest>

using namespace halvex;
using librarytest::describe;
using librarytest::errorOf;
using librarytest::item;
using librarytest::put;

namespace {

// Labels that tie a recorded signal to the check for it: watch() and expectOne() must be given the
// same one.
const QString itemsChanged = QStringLiteral("itemsChanged");
const QString childrenChanged = QStringLiteral("childrenChanged");
const QString infoChanged = QStringLiteral("infoChanged");

// The keyword signals of the manager and of every item emitted, in order, with what they carried.
struct Recorder : librarytest::SignalRecorder<KeywordEdition> {
    explicit Recorder(const KeywordManager& manager)
    {
        watch(itemsChanged, manager, &KeywordManager::itemsChanged);
        // Items have no connection of their own here. One shared object reports for them, so a
        // check has to name the item it expects, such as cat.get() or animals.get().
        watch(childrenChanged, KeywordItemSignals::shared(), &KeywordItemSignals::childrenChanged);
        watch(infoChanged, KeywordItemSignals::shared(), &KeywordItemSignals::infoChanged);
    }
};

} // namespace

class KeywordManagerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before every test function. missingLibraryStartsEmpty() relies on this,
    // as it needs a path where no file was saved before.
    void init() { path_ = librarytest::renewFolder(folder_, QStringLiteral("Keywords.json")); }

    void sharedManagerStoresInTheDataFolder()
    {
        librarytest::verifySharedManagerStoresInTheDataFolder<KeywordManager>(
            QStringLiteral("Keywords.json"), [](KeywordManager& shared) { shared.setItems({item(QStringLiteral("Shared"))}); });
    }

    void savedLibraryLoadsBackUnchanged()
    {
        KeywordManager saved(path_);
        saved.setItems(librarytest::sample());
        saved.save();

        KeywordManager loaded(path_);
        loaded.load();
        QCOMPARE(describe(loaded.items()), describe(librarytest::sample()));
        // The count covers every level, not just the 4 top-level items: children such as Cat and
        // grandchildren such as Kitten are included.
        QCOMPARE(loaded.keywordCount(), 9);
        const KeywordItemPtr animals = loaded.items().at(0);
        const KeywordItemPtr cat = animals->children().at(0);
        // Loading has to set the parent links at each depth. A top-level item has a null parent;
        // the manager doesn't stand in for one.
        QCOMPARE(cat->parent(), animals.get());
        QCOMPARE(cat->children().at(0)->parent(), cat.get());
        QCOMPARE(animals->parent(), nullptr);
        QCOMPARE(cat->name(), QStringLiteral("Cat"));
        // A comma is part of the name and must not split it into two keywords.
        QCOMPARE(loaded.items().at(1)->children().at(0)->name(), QStringLiteral("Paris, France"));
    }

    void missingLibraryStartsEmpty()
    {
        KeywordManager manager(path_);
        manager.load();
        QVERIFY(manager.items().isEmpty());
        QCOMPARE(manager.keywordCount(), 0);
        // Loading a missing library only reads: it must not leave an empty file behind.
        QVERIFY(!QFile::exists(path_));
    }

    void unreadableLibraryThrowsAndResetKeepsItAside()
    {
        KeywordManager manager(path_);
        manager.setItems(librarytest::sample());
        manager.save();
        // Valid JSON with a wrong value deep inside: the name of the first child of the first item
        // is a number. The error must give that whole route, with indexes counted from 0.
        const QByteArray broken = "[{\"name\": \"Animals\", \"children\": [{\"name\": 12}]}]";
        put(path_, broken);

        QCOMPARE(errorOf([&manager] { manager.load(); }),
                 QStringLiteral("LibraryFileWrongValueError(%1, Index 0 / children / Index 0 / name)")
                     .arg(path_));
        // A failed load must not touch the items in memory, so the sample set before it is still
        // there in full.
        QCOMPARE(describe(manager.items()), describe(librarytest::sample()));

        // Reset: an empty library, saved.
        manager.setItems({});
        // Saving over the file that failed to load moves its bytes to a separate file first, which
        // is why the folder then holds one "unreadable" entry next to the new empty library.
        manager.save();
        KeywordManager reloaded(path_);
        reloaded.load();
        QVERIFY(reloaded.items().isEmpty());
        const QStringList aside =
            QDir(folder_->path()).entryList({QStringLiteral("Keywords.unreadable-*.json")}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(librarytest::contents(folder_->filePath(aside.at(0))), broken);
    }

    void failedSaveIsReported()
    {
        // A plain file takes the name of the folder the library needs, so the folder can't be
        // created and the save must throw.
        const QString notAFolder = folder_->filePath(QStringLiteral("Corvelle"));
        put(notAFolder, "a file");
        KeywordManager manager(notAFolder + QStringLiteral("/Keywords.json"));
        manager.setItems(librarytest::sample());
        QCOMPARE(errorOf([&manager] { manager.save(); }),
                 QStringLiteral("FileFolderCreationError(%1/Keywords.json, %1)").arg(notAFolder));
        QCOMPARE(manager.items().size(), 4);
    }

    void currentItemPostsOnlyRealChanges()
    {
        KeywordManager manager(path_);
        const KeywordItemPtr first = item(QStringLiteral("First"));
        const KeywordItemPtr twin = item(QStringLiteral("First")); // equal content, another item
        manager.setItems({first, twin});
        Recorder recorder(manager);

        // Each step gives the item to select and the number of signals it may post. Selecting
        // first twice posts 1, then 0. Going on to twin posts 1 although its content is equal, so
        // items are compared by identity. Null clears the selection and follows the same rule.
        const QList<std::pair<KeywordItemPtr, int>> steps{
            {first, 1}, {first, 0}, {twin, 1}, {twin, 0}, {nullptr, 1}, {nullptr, 0},
        };
        for (const auto& [current, posts] : steps) {
            manager.setCurrentItem(current);
            QCOMPARE(manager.currentItem(), current);
            recorder.expectSelections(posts, &manager);
        }
    }

    void editsPostTheirChange()
    {
        KeywordManager manager(path_);
        manager.setItems(librarytest::sample());
        const KeywordItemPtr animals = manager.items().at(0);
        const KeywordItemPtr cat = animals->children().at(0);
        const KeywordItemPtr places = manager.items().at(1);
        Recorder recorder(manager);
        using Edition = KeywordEdition;

        // The edition holds the indexes the new items have after the insertion: two items put in
        // at 1 land at 1 and 2, and Places moves from 1 to 3.
        manager.insertItems({item(QStringLiteral("A")), item(QStringLiteral("B"))}, 1);
        recorder.expectOne(itemsChanged, &manager, Edition::insertion({1, 2}));
        QCOMPARE(manager.items().at(2)->name(), QStringLiteral("B"));
        // An index past the end is brought back to the end. The list holds 6 items at this point,
        // so 99 becomes 6, and the signal carries the corrected index.
        manager.insertItems({item(QStringLiteral("Last"))}, 99);
        recorder.expectOne(itemsChanged, &manager, Edition::insertion({6}));

        // Indexes refer to the list as it was before the call, so A and B both go and Places
        // returns to 1. The list has 7 items, so 40 is ignored and doesn't appear in the edition.
        manager.removeItems({1, 2, 40});
        recorder.expectOne(itemsChanged, &manager, Edition::removal({1, 2}));
        QCOMPARE(manager.items().at(1), places);

        cat->insertChildren({item(QStringLiteral("Lion")), item(QStringLiteral("Tiger"))}, 0);
        recorder.expectOne(childrenChanged, cat.get(), Edition::insertion({0, 1}));
        QCOMPARE(cat->children().at(1)->parent(), cat.get());

        // This shared pointer keeps Tiger alive after its removal, so the test can check that the
        // link to the old parent was cleared.
        const KeywordItemPtr tiger = cat->children().at(1);
        cat->removeChildren({1});
        recorder.expectOne(childrenChanged, cat.get(), Edition::removal({1}));
        QCOMPARE(tiger->parent(), nullptr);

        // Anywhere in the tree, by its parent; at the top level, by the manager.
        manager.removeItem(cat.get());
        recorder.expectOne(childrenChanged, animals.get(), Edition::removal({0}));
        QVERIFY(!animals->contains(cat.get()));
        manager.removeItem(places.get());
        recorder.expectOne(itemsChanged, &manager, Edition::removal({1}));
        // Removing an item that isn't in the tree does nothing and posts nothing, whether it was
        // removed earlier or never belonged.
        manager.removeItem(cat.get()); // no longer in the library
        manager.removeItem(item(QStringLiteral("Stranger")).get());
        QVERIFY(recorder.take().isEmpty());

        // Each setter posts one signal of its own, without an edition, because the item's place in
        // the tree doesn't change.
        animals->setName(QStringLiteral("Beasts"));
        recorder.expectOne(infoChanged, animals.get(), std::nullopt);
        animals->setIsHeader(true);
        recorder.expectOne(infoChanged, animals.get(), std::nullopt);
        animals->setIsPerson(true);
        recorder.expectOne(infoChanged, animals.get(), std::nullopt);
        animals->setSynonyms({QStringLiteral("Creatures, all")});
        recorder.expectOne(infoChanged, animals.get(), std::nullopt);
        QCOMPARE(animals->synonyms(), QStringList{QStringLiteral("Creatures, all")});

        // Replacing the whole list is posted as a reload, not as a removal of each old index.
        manager.setItems({});
        recorder.expectOne(itemsChanged, &manager, Edition::reload());
    }

    void observersSeeTheNewStateAndMayCallBack()
    {
        KeywordManager manager(path_);
        manager.setItems(librarytest::sample());
        const KeywordItemPtr current = manager.items().at(2);
        manager.setCurrentItem(current);
        QList<std::optional<KeywordEdition>> seen;
        // The nested setCurrentItem() posts a selection, which runs this lambda again before the
        // outer call returns. The second run asks for null once more, but that is no change and
        // posts nothing, so the recursion ends. The removal must be posted after the list has
        // changed; otherwise the item would still be found here and stay selected.
        QObject::connect(&manager, &KeywordManager::itemsChanged, &manager, [&](const KeywordEdition& edition) {
            seen.append(edition);
            // As the outline does: the current item left the library.
            if (!std::any_of(manager.items().cbegin(), manager.items().cend(),
                             [&](const KeywordItemPtr& top) { return top->contains(current.get()); }))
                manager.setCurrentItem(nullptr);
        });
        manager.removeItem(current.get());
        QCOMPARE(seen, (QList<std::optional<KeywordEdition>>{KeywordEdition::removal({2}), KeywordEdition::selection()}));
        QCOMPARE(manager.currentItem(), nullptr);
    }

    void containsLooksOnlyDownwards()
    {
        const QList<KeywordItemPtr> tree = librarytest::sample();
        const KeywordItemPtr animals = tree.at(0);
        const KeywordItemPtr kitten = animals->children().at(0)->children().at(0);
        // An item counts as containing itself; beyond that the search goes down through children
        // and grandchildren, never up to a parent or across to a sibling.
        QVERIFY(animals->contains(animals.get()));
        QVERIFY(animals->contains(kitten.get()));
        QVERIFY(!kitten->contains(animals.get()));
        QVERIFY(!animals->contains(tree.at(1).get()));
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    QString path_;
};

QTEST_GUILESS_MAIN(KeywordManagerTest)
#include "KeywordManagerTest.moc"
