// The windows that show tags, opened in the first seconds of a first start while ExifTool still
// lists its tags: they open at once and say that the list is being read, the interface keeps
// running meanwhile, and the tags fill in once the list is there.
#include "app/AppController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "engine/halvex/libraries/PhotosRemoteManager.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/ostrak/TagDatabase.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "photos/RCWindowController.h"
#include "presets/PresetEditEditionWindowController.h"
#include "presets/PresetEditStepSelectTagsViewController.h"
#include "presets/PresetEditionsModel.h"
#include "presets/PresetEditionsViewController.h"
#include "presets/PresetManagerWindowController.h"
#include "sectionkit/EditorTagPanelCommand.h"
#include "support/HeldTagListExifTool.h"
#include "support/WaitDeadlines.h"
#include "tags/TagListOptionsWindowController.h"
#include "support/ui/CommandLookup.h"
#include "widgets/ApplicationCommands.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>

using corvelle::AppController;
using corvelle::PresetEditEditionWindowController;
using corvelle::PresetEditStepSelectTagsViewController;
using corvelle::PresetManagerWindowController;
using ostrak::TagDatabaseLoader;

class WindowsWhileTagsAreListedTest : public QObject {
    Q_OBJECT

    corvelle::test::HeldTagListExifTool exifTool_;

    static QStringList rowTexts(const QAbstractItemModel* model)
    {
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }

    static QLabel* statusLabel(const QWidget* window)
    {
        return window->findChild<QLabel*>(QStringLiteral("tagDatabaseStatusLabel"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(exifTool_.isValid());

        // A preset with one entry, whose tag ExifTool names "Image Description", and a remote
        // profile, in the libraries the application loads at launch.
        const halvex::PresetItem::Entry entry(
            ostrak::TagName::fromRawValue(QStringLiteral("IFD0:ImageDescription")),
            halvex::PresetEdition::useCustomValue({QStringLiteral("Harbour"), halvex::PresetValueInsertion::replace}));
        auto preset = std::make_shared<halvex::PresetItem>(QStringLiteral("Coast"), QString(), QList{entry});
        halvex::PresetManager::shared().insertGroups(
            {std::make_shared<halvex::PresetGroup>(QStringLiteral("Trips"), QString(), QList<halvex::PresetItemPtr>{preset})}, 0);
        halvex::PresetManager::shared().save();
        halvex::PhotosRemoteManager::shared().insertProfiles(
            {std::make_shared<halvex::PhotosRemoteProfile>(QStringLiteral("Evening"), QString(), std::nullopt,
                                                           QStringLiteral("Dusk"), std::nullopt, std::nullopt, std::nullopt)},
            0);
        halvex::PhotosRemoteManager::shared().save();
    }

    void windowsOpenAndFillInOnceTheTagsAreListed()
    {
        // Whatever waits for the list on the main thread says so: the test fails on it.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("main thread waits for the list of tags")));

        AppController controller;
        QVERIFY(controller.launch());
        // The libraries arrive from their own thread; the tag list is still held back.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::LibraryLoader::shared().isLoading(), corvelle::test::waitDeadline);
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(10);

        // The preset manager: it says that the list is read, and its entry shows under the tag's
        // own name meanwhile.
        controller.commandAction(corvelle::ApplicationCommands::showPresetManager)->trigger();
        PresetManagerWindowController& presets = PresetManagerWindowController::shared();
        QTRY_VERIFY(presets.isVisible());
        QLabel* presetsStatus = statusLabel(&presets);
        QVERIFY(presetsStatus);
        QVERIFY(presetsStatus->isVisible());
        QVERIFY2(presetsStatus->text().contains(QLatin1String("Reading the list of tags from ExifTool")),
                 qPrintable(presetsStatus->text()));
        halvex::PresetManager::shared().setSelectedObjects({halvex::PresetManager::shared().groups().first()->presets().first()});
        corvelle::PresetEditionsModel* editions = presets.editionsViewController()->model();
        const int entryRow = editions->rowCount() - 1;
        QCOMPARE(editions->contentValue(entryRow)->title, QStringLiteral("ImageDescription"));

        // A new entry's sheet: its tag list is empty and says why, its search runs on.
        presets.editionsViewController()->createEditionAction()->trigger();
        PresetEditEditionWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = presets.findChild<PresetEditEditionWindowController*>()) && sheet->isVisible());
        auto* tags = qobject_cast<PresetEditStepSelectTagsViewController*>(sheet->currentViewController());
        QVERIFY(tags);
        QLabel* tagsStatus = statusLabel(tags);
        QVERIFY(tagsStatus && tagsStatus->isVisible());
        QVERIFY2(tagsStatus->text().contains(QLatin1String("Reading the list of tags from ExifTool")), qPrintable(tagsStatus->text()));
        QCOMPARE(tags->tableView()->model()->rowCount(), 0);
        QVERIFY(tags->searchEngine().isSearching());
        QVERIFY(tags->findChild<QProgressBar*>(QStringLiteral("progressIndicator"))->isVisible());

        // The tag list options of the editor window, a sheet: its tag sets show their tags under
        // their own names, and its list of tags to add is empty and says why.
        auto* editor = dynamic_cast<corvelle::EditorWindowController*>(controller.editorWindowController());
        QVERIFY(editor);
        corvelle::test::commandAction(editor->commandActions(), corvelle::EditorTagPanelCommand::showTagManagePanel)->trigger();
        corvelle::TagListOptionsWindowController* tagSets = nullptr;
        QTRY_VERIFY((tagSets = editor->window()->findChild<corvelle::TagListOptionsWindowController*>()) && tagSets->isVisible());
        QLabel* tagSetsStatus = statusLabel(tagSets);
        QVERIFY(tagSetsStatus && tagSetsStatus->isVisible());
        QCOMPARE(tagSets->availableTagsTableView()->model()->rowCount(), 0);
        const QStringList shownWhileListing = rowTexts(tagSets->displayedEntriesTableView()->model());
        QVERIFY(!shownWhileListing.isEmpty());
        QVERIFY2(!shownWhileListing.join(QLatin1Char('|')).contains(QLatin1String("UNKNOWN")), qPrintable(shownWhileListing.join(QLatin1Char('|'))));

        // The remote-profile window opens too.
        controller.commandAction(corvelle::ApplicationCommands::showRemoteControl)->trigger();
        QTRY_VERIFY(corvelle::RCWindowController::shared().isVisible());

        // The interface ran all along: its timer ticks on while the list is still held back.
        const int ticked = ticks;
        QTRY_VERIFY(ticks > ticked + 5);
        QVERIFY(!TagDatabaseLoader::isDatabaseReady());

        exifTool_.release();
        QTRY_COMPARE(TagDatabaseLoader::shared().state(), TagDatabaseLoader::State::Ready);

        // The tags fill in where they were waited for, and the status lines go.
        QTRY_VERIFY(tags->tableView()->model()->rowCount() > 1000);
        QVERIFY(!tags->searchEngine().isSearching());
        QVERIFY(!tagsStatus->isVisible());
        QVERIFY(!presetsStatus->isVisible());
        QCOMPARE(editions->contentValue(entryRow)->title, QStringLiteral("Image Description"));
        QTRY_VERIFY(tagSets->availableTagsTableView()->model()->rowCount() > 1000);
        QVERIFY(!tagSetsStatus->isVisible());
        const QStringList shownOnceListed = rowTexts(tagSets->displayedEntriesTableView()->model());
        QCOMPARE(shownOnceListed.size(), shownWhileListing.size());
        QVERIFY(shownOnceListed != shownWhileListing);

        // Typed words search the list now there.
        tags->findChild<QLineEdit*>(QStringLiteral("searchField"))->setText(QStringLiteral("image description"));
        QTRY_VERIFY(!tags->searchEngine().isSearching());
        const QList<ostrak::TagItem>& found = tags->searchEngine().tagItems();
        QVERIFY(std::any_of(found.cbegin(), found.cend(), [](const ostrak::TagItem& item) {
            return item.tagName().rawValue() == QLatin1String("IFD0:ImageDescription");
        }));
        sheet->cancelEdition();
    }
};

QTEST_MAIN(WindowsWhileTagsAreListedTest)
#include "WindowsWhileTagsAreListedTest.moc"
