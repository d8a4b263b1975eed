/*
 * Hands preset, tag set, remote-profile and media files to a launched AppController through
 * openDocuments() or openFiles() and checks where they end up: in the shared library managers, in
 * the remote-profile window or in the fake editor. init() launches a new controller for each test
 * and gives the shared managers a known content, since those outlive the controller. Tests that
 * expect alerts set up an AlertAnswerer with the buttons to press before they open anything, then
 * compare the alerts that came, in order. FakeEditorWindow just records the URLs it is given, so
 * media files need not exist on disk.
 */
#include "AlertAnswerer.h"
#include "FakeEditorWindow.h"

#include "app/AppController.h"
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "engine/halvex/libraries/PhotosRemoteManager.h"
#include "engine/halvex/libraries/PhotosRemoteProfileFile.h"
#include "engine/halvex/libraries/PresetFile.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/halvex/libraries/TagSetFile.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "photos/RCWindowController.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using corvelle::AppController;
using halvex::TagSetManager;

namespace {

QStringList groupNames()
{
    QStringList names;
    for (const halvex::PresetGroupPtr& group : halvex::PresetManager::shared().groups())
        names << group->name();
    return names;
}

// The group holds a single preset named after it, so "Alpha" gives "Alpha preset". Tests can thus
// recognise the preset even where the group's name does not come through the import.
void writePresetFile(const QString& path, const QString& groupName)
{
    const auto preset = std::make_shared<halvex::PresetItem>(groupName + QStringLiteral(" preset"), QString(),
                                                             QList<halvex::PresetItem::Entry>{});
    halvex::PresetFile({std::make_shared<halvex::PresetGroup>(groupName, QString(), QList<halvex::PresetItemPtr>{preset})})
        .exportTo(path);
}

// Stands for a file with a library extension whose content cannot be read; the caller picks the
// kind through the extension in the path.
void writeGarbage(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("garbage, not JSON");
}

// Keeps the order of the names, which the tests rely on when they index the list or expect alerts
// in file order. The files are not required to exist.
QList<QUrl> urls(const QDir& folder, const QStringList& names)
{
    QList<QUrl> list;
    for (const QString& name : names)
        list << QUrl::fromLocalFile(folder.filePath(name));
    return list;
}

} // namespace

class DocumentOpenerTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<AppController> controller_;
    // Set by the environment's makeEditorWindow, which hands ownership of the window over and
    // leaves this plain pointer behind. It is usable from launch() until cleanup() and is set anew
    // for the next test.
    FakeEditorWindow* editor_ = nullptr;
    // Shared by all tests of the run, as Qt Test uses one object for them; files written by one
    // test are still there in the next, so each names the files it opens.
    QTemporaryDir folder_;

    QDir folder() const { return QDir(folder_.path()); }

private Q_SLOTS:
    void init()
    {
        // The environment keeps a reference to editor_, so the member is filled in once the
        // controller makes its window, not by this call.
        const auto environment = fakeEditorEnvironment(editor_);
        controller_ = std::make_unique<AppController>(environment);
        QVERIFY(controller_->launch());
        // The libraries this test sets up arrive first.
        QTRY_VERIFY(!halvex::LibraryLoader::shared().isLoading());
        // Hidden here so that isVisible() later tells whether opening the documents brought the
        // window forward.
        editor_->window()->hide();

        // Replaces whatever an earlier test imported and stored. One empty group is enough to show
        // that imported groups are added after the existing ones.
        halvex::PresetManager::shared().setGroups(
            {std::make_shared<halvex::PresetGroup>(QStringLiteral("Mine"), QString(), QList<halvex::PresetItemPtr>{})});
        TagSetManager::shared().restoreDefault(TagSetManager::Domain::chosen);
    }

    void cleanup() { controller_.reset(); }

    // Three preset files: one question, the readable ones imported after the library's groups,
    // one failure alert naming the unreadable file.
    void presetFilesAreImportedAfterOneQuestion()
    {
        writePresetFile(folder().filePath("alpha.cvpreset"), QStringLiteral("Alpha"));
        writeGarbage(folder().filePath("broken.cvpresets"));
        writePresetFile(folder().filePath("GAMMA.CVPRESETS"), QStringLiteral("Gamma"));
        // A readable file with an empty group list, as opposed to the garbage one. Its name also
        // tries a leading dash, spaces and a non-ASCII letter.
        QFile holdsNothing(folder().filePath("-holds nothing é.cvpresets"));
        QVERIFY(holdsNothing.open(QIODevice::WriteOnly));
        holdsNothing.write(R"({"format": "Corvelle presets", "groups": []})");
        holdsNothing.close();

        // Four files bring one question and two failures: the answers are Continue, then OK for
        // the garbage file and OK for the empty one.
        AlertAnswerer answerer({"ImportingPresetFilesAlertContinueButton", "PresetManagerImportDidFailOKButton",
                                "PresetManagerImportDidFailOKButton"});
        controller_->openDocuments(
            urls(folder(), {"alpha.cvpreset", "broken.cvpresets", "-holds nothing é.cvpresets", "GAMMA.CVPRESETS"}));

        QCOMPARE(answerer.stems(), (QStringList{"ImportingPresetFilesAlert", "PresetManagerImportDidFail",
                                                "PresetManagerImportDidFail"}));
        QVERIFY(answerer.alerts()[1].informativeText.contains(folder().filePath("broken.cvpresets")));
        QVERIFY(!answerer.alerts()[1].informativeText.contains(QStringLiteral("library"), Qt::CaseInsensitive));
        // A file without a preset would otherwise add nothing without a word.
        QVERIFY(answerer.alerts()[2].informativeText.contains(folder().filePath("-holds nothing é.cvpresets")));
        QVERIFY(answerer.alerts()[2].informativeText.contains(QStringLiteral("holds no preset")));
        // A one-preset file brings its preset in a group without name.
        QCOMPARE(groupNames(), (QStringList{"Mine", "", "Gamma"}));
        // The group's name is empty, but the preset keeps its own.
        QCOMPARE(halvex::PresetManager::shared().groups()[1]->presets().first()->name(), QStringLiteral("Alpha preset"));

        // Stored, and the editor window was not asked for.
        halvex::PresetManager::shared().load();
        QCOMPARE(groupNames(), (QStringList{"Mine", "", "Gamma"}));
        QVERIFY(!editor_->window()->isVisible());
        QVERIFY(editor_->addedFiles.isEmpty());
    }

    // Presets first, then tag sets, then the other files and folders, in their order.
    void mixedDocumentsAreRoutedInOrder()
    {
        writePresetFile(folder().filePath("alpha.cvpreset"), QStringLiteral("Alpha"));
        halvex::TagSetFile(halvex::TagSet::popular()).write(folder().filePath("popular.cvtagset"));
        QDir(folder()).mkdir(QStringLiteral("Holidays"));
        const QList<QUrl> documents = urls(folder(), {"one.mov", "alpha.cvpreset", "Holidays", "popular.cvtagset",
                                                      "two.mp4"});

        // Cancelling the presets must not stop the rest: the tag set is still asked about and
        // imported, and the editor still gets its files.
        AlertAnswerer answerer({"ImportingPresetFilesAlertCancelButton", "ImportingTagsetFilesAlertContinueButton"});
        controller_->openDocuments(documents);

        QCOMPARE(answerer.stems(), (QStringList{"ImportingPresetFilesAlert", "ImportingTagsetFilesAlert"}));
        QCOMPARE(groupNames(), QStringList{"Mine"});
        QCOMPARE(TagSetManager::shared().chosenTagSet(), halvex::TagSet::popular());
        // Indexes 0, 2 and 4 are one.mov, the Holidays folder and two.mp4; the two library files
        // at 1 and 3 are left out.
        QCOMPARE(editor_->addedFiles, (QList<QUrl>{documents[0], documents[2], documents[4]}));
        QVERIFY(editor_->window()->isVisible());
    }

    // A remote-profile file opened from the desktop is imported in the remote-profile window,
    // which comes forward; it is no media file for the editor.
    void remoteProfileFilesGoToTheirWindow()
    {
        halvex::PhotosRemoteManager& manager = halvex::PhotosRemoteManager::shared();
        manager.setProfiles({std::make_shared<halvex::PhotosRemoteProfile>(QStringLiteral("Kept"), QString(), std::nullopt,
                                                                           std::nullopt, std::nullopt, std::nullopt,
                                                                           std::nullopt)});
        halvex::PhotosRemoteProfileFile({std::make_shared<halvex::PhotosRemoteProfile>(
                                            QStringLiteral("Holidays"), QString(), std::nullopt, QStringLiteral("Beach"),
                                            std::nullopt, QStringList{"sea"}, std::nullopt)})
            .exportTo(folder().filePath("holidays.rcprofiles"));
        const QList<QUrl> documents = urls(folder(), {"one.mov", "holidays.rcprofiles"});

        controller_->openDocuments(documents);

        QStringList names;
        for (const halvex::PhotosRemoteProfilePtr& profile : manager.profiles())
            names << profile->name();
        QCOMPARE(names, (QStringList{"Kept", "Holidays"}));
        // Checks that the profile's content came through the file, not just its name.
        QCOMPARE(manager.profiles().last()->keywordEdition(), std::optional<QStringList>(QStringList{"sea"}));
        QCOMPARE(editor_->addedFiles, QList<QUrl>{documents[0]});
        QVERIFY(corvelle::RCWindowController::shared().isVisible());
    }

    // The second file holds an empty tag set, so a result equal to the popular one shows that the
    // first file was taken and the second did not replace it.
    void onlyTheFirstTagSetFileIsImportedAndStored()
    {
        halvex::TagSetFile(halvex::TagSet::popular()).write(folder().filePath("first.cvtagsset"));
        halvex::TagSetFile(halvex::TagSet()).write(folder().filePath("second.cvtagset"));

        AlertAnswerer answerer({"ImportingTagsetFilesAlertContinueButton"});
        controller_->openFiles({folder().filePath("first.cvtagsset"), folder().filePath("second.cvtagset")});

        QCOMPARE(answerer.stems(), QStringList{"ImportingTagsetFilesAlert"});
        QCOMPARE(TagSetManager::shared().chosenTagSet(), halvex::TagSet::popular());
        // Memory goes back to the default before load(), so that the last comparison speaks for
        // what was stored and not for what memory still held.
        TagSetManager::shared().restoreDefault(TagSetManager::Domain::chosen);
        TagSetManager::shared().load(TagSetManager::Domain::chosen);
        QCOMPARE(TagSetManager::shared().chosenTagSet(), halvex::TagSet::popular());
    }

    // Each row pairs the buttons to press with the alerts expected. Continue leads to a second
    // alert about the failure; Cancel ends after the question, with no word about the broken file.
    void unreadableTagSetFileChangesNothing_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("stems");
        QTest::newRow("imported") << QStringList{"ImportingTagsetFilesAlertContinueButton", "TagSetImportDidFailOKButton"}
                                  << QStringList{"ImportingTagsetFilesAlert", "TagSetImportDidFail"};
        QTest::newRow("cancelled") << QStringList{"ImportingTagsetFilesAlertCancelButton"}
                                   << QStringList{"ImportingTagsetFilesAlert"};
    }

    void unreadableTagSetFileChangesNothing()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, stems);
        writeGarbage(folder().filePath("broken.cvtagset"));
        // Taken before opening, as the set must be the same afterwards in both rows.
        const halvex::TagSet before = TagSetManager::shared().chosenTagSet();

        AlertAnswerer answerer(answers);
        controller_->openFiles({folder().filePath("broken.cvtagset")});

        QCOMPARE(answerer.stems(), stems);
        // Only the "imported" row has a second alert to look into; in the "cancelled" row index 1
        // would be out of range.
        if (stems.size() == 2)
            QVERIFY(answerer.alerts()[1].informativeText.contains(folder().filePath("broken.cvtagset")));
        QCOMPARE(TagSetManager::shared().chosenTagSet(), before);
        QVERIFY(!editor_->window()->isVisible());
    }
};

QTEST_MAIN(DocumentOpenerTest)
#include "DocumentOpenerTest.moc"
