// An entry of the preset manager opened while ExifTool still lists its tags: the window says so
// and keeps running, and the entry's sheet opens once the list is there, with the entry's tag
// known.
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/ostrak/TagDatabaseLoader.h"
#include "presets/PresetEditEditionWindowController.h"
#include "presets/PresetEditionsModel.h"
#include "presets/PresetEditionsViewController.h"
#include "presets/PresetManagerWindowController.h"
#include "support/HeldTagListExifTool.h"
#include "support/ui/CommandLookup.h"
#include "widgets/controls/RightClickTableView.h"
#include "presets/PresetManagerCommand.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTableView>
#include <QtTest>

using corvelle::PresetEditEditionWindowController;
using corvelle::PresetManagerWindowController;
using ostrak::TagDatabaseLoader;

class PresetEntrySheetBeforeTheTagListTest : public QObject {
    Q_OBJECT

    corvelle::test::HeldTagListExifTool exifTool_;
    QTemporaryDir folder_;

private Q_SLOTS:
    void entrySheetOpensOnceTheTagsAreListed()
    {
        QVERIFY(exifTool_.isValid());
        // Registered before the loader starts, so that this warning fails the test whenever it is
        // logged, even if the sheet opens correctly in the end.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("main thread waits for the list of tags")));
        // Loading begins here but cannot finish until exifTool_.release(), which keeps the whole
        // first half of the test in the waiting state.
        TagDatabaseLoader::shared().start();

        halvex::PresetManager manager(folder_.filePath(QStringLiteral("Presets.json")));
        const halvex::PresetItem::Entry entry(
            ostrak::TagName::fromRawValue(QStringLiteral("IFD0:ImageDescription")),
            halvex::PresetEdition::useCustomValue({QStringLiteral("Harbour"), halvex::PresetValueInsertion::replace}));
        auto preset = std::make_shared<halvex::PresetItem>(QStringLiteral("Coast"), QString(), QList{entry});
        manager.insertGroups({std::make_shared<halvex::PresetGroup>(QStringLiteral("Trips"), QString(), QList<halvex::PresetItemPtr>{preset})}, 0);
        PresetManagerWindowController window(manager);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        manager.setSelectedObjects({preset});

        // The entry's row, opened: nothing yet but the status line, and the window runs on.
        QTableView* table = window.editionsViewController()->tableView();
        // The table lists other rows before the entries, so the preset's only entry is the last
        // row.
        const int entryRow = window.editionsViewController()->model()->rowCount() - 1;
        table->selectionModel()->select(table->model()->index(entryRow, 0), QItemSelectionModel::ClearAndSelect);
        corvelle::test::commandAction(window.commandActions(), corvelle::PresetManagerCommand::editEntries)->trigger();
        QLabel* status = window.findChild<QLabel*>(QStringLiteral("tagDatabaseStatusLabel"));
        QVERIFY(status && status->isVisible());
        QVERIFY2(status->text().contains(QLatin1String("Reading the list of tags from ExifTool")), qPrintable(status->text()));
        // The timer fires only while the event loop runs. More than five ticks at 10 ms show that
        // the main thread is not blocked by the pending list.
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(10);
        QTRY_VERIFY(ticks > 5);
        // Checked after the ticks, when a sheet opened too early would have had time to appear;
        // the database must still be unready for that to prove anything.
        QVERIFY(!window.editWindowController());
        QVERIFY(!TagDatabaseLoader::isDatabaseReady());

        exifTool_.release();
        PresetEditEditionWindowController* sheet = nullptr;
        // The lookup is repeated on each try, because the sheet does not exist until the loader
        // has delivered the tags.
        QTRY_VERIFY((sheet = window.findChild<PresetEditEditionWindowController*>()) && sheet->isVisible());
        // The cache counts entries and not table rows, so the last table row is entry 0.
        QCOMPARE(sheet->cache().entryRow, std::optional(0));
        QVERIFY(sheet->cache().tagItem);
        QCOMPARE(sheet->cache().tagItem->title(), QStringLiteral("Image Description"));
        QVERIFY(!status->isVisible());
        sheet->cancelEdition();
        // Cancelling may take a few turns of the event loop to clear the window's sheet, hence the
        // retry.
        QTRY_VERIFY(!window.editWindowController());
    }

};

// Windows and tables are shown here, so a full widget application is needed.
QTEST_MAIN(PresetEntrySheetBeforeTheTagListTest)
#include "PresetEntrySheetBeforeTheTagListTest.moc"
