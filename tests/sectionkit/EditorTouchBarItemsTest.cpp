/*
 * Drives the touch bar buttons against a real editor controller and checks which are enabled as
 * files load, the selection moves and the controller goes away. Each stage is compared as a string
 * with one letter per button, e for enabled and d for disabled, in bar order. The stages build on
 * one another, so their order matters.
 */
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/DynamicTouchBar.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTouchBarItems.h"
#include "support/TestEnvironment.h"

#include <QMainWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

class EditorTouchBarItemsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Previous and next follow the list without wrapping; without window every button is off.
    void enableRules()
    {
        brisa::UserDefaults::standard().setObject(Settings::lastContentSection().name(), {});
        auto controller = std::make_unique<EditorWindowController>();
        brisa::DynamicTouchBar touchBar;
        EditorTouchBarItems::addFileItems(touchBar, controller.get());
        EditorTouchBarItems::addWelcomeItems(touchBar, controller.get());
        // Reloads before reading, so each call reflects the controller's present state, and
        // fetches the items anew.
        auto states = [&touchBar] {
            touchBar.reloadDisplayedItems();
            QString seen;
            for (brisa::DynamicTouchBarItem* item : touchBar.touchBar())
                seen += item->isEnabled() ? u'e' : u'd';
            return seen;
        };
        const QList<brisa::DynamicTouchBarItem*> items = touchBar.touchBar();
        QCOMPARE(items.size(), 7);
        QCOMPARE(items[1]->settings().symbolName, QStringLiteral("arrow.left"));
        QCOMPARE(items[6]->settings().width, 160.0);
        QVERIFY(items[6]->settings().bezelColor.isValid());
        // open, previous, next, save all, Quick Look, welcome Finder, welcome photo library
        QCOMPARE(states(), QStringLiteral("edddeee"));

        QTemporaryDir folder;
        QList<QUrl> urls;
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            QFile::copy(corvelle::test::fixturePath("photo.jpg"), folder.filePath(name));
            urls << QUrl::fromLocalFile(folder.filePath(name));
        }
        controller->addFiles(urls);
        // Files arrive asynchronously, so wait for all three and then for the task manager to go
        // idle before touching the selection.
        QTRY_COMPARE_WITH_TIMEOUT(controller->metadataFileList()->files().size(), 3, 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), 60000);
        controller->metadataFileList()->setSelection(brisa::IndexSet{2});
        // Index 2 is the last of three files, so previous is on and next is off. Performing item
        // 1, previous, then moves the selection to 1.
        QTRY_COMPARE(states(), QStringLiteral("eeddeee"));
        QVERIFY(touchBar.touchBar()[1]->perform());
        QCOMPARE(controller->metadataFileList()->selection(), brisa::IndexSet{1});
        controller->metadataFileList()->setSelection(brisa::IndexSet{0});
        QTRY_COMPARE(states(), QStringLiteral("ededeee"));

        // The bar outlives the controller here, so its items must handle a controller that is
        // gone: all seven turn off and perform() returns false.
        controller.reset();
        QCOMPARE(states(), QStringLiteral("ddddddd"));
        QVERIFY(!touchBar.touchBar()[0]->perform());
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(EditorTouchBarItemsTest)
#include "EditorTouchBarItemsTest.moc"
