#include "app/AppController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "support/TestEnvironment.h"
#include "support/ui/AccessibilityBus.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/PrivateSessionBus.h"

#include <QAction>
#include <QApplication>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

// The reason a menu item is off reaches a screen reader as well as a mouse user: the window of
// the application, drawn with its accessibility on, is read over the accessibility bus as a
// screen reader reads it, and each item that is off tells why in its description.
class MenuReasonsOnAccessibilityBusTest : public QObject {
    Q_OBJECT

public:
    explicit MenuReasonsOnAccessibilityBusTest(QString busError) : busError_(std::move(busError)) {}

private:
    QString busError_;

private Q_SLOTS:
    void cleanup() { halvex::TaskManager::shared().clearFinishedTasks(); }

    // An MP3 alone selected: Import Tags from Another File is off, and its description over the
    // bus is the reason its tooltip gives, that ExifTool does not write MP3; so is each other
    // item's that is off.
    void offItemsTellWhyOverTheBus()
    {
        QVERIFY2(busError_.isEmpty(), qPrintable(busError_));
        QTemporaryDir folder;
        const QString song = test::copyFixture(folder.path(), QStringLiteral("audio.mp3"), QStringLiteral("song.mp3"));
        // The application outlives the driver.
        std::unique_ptr<AppController> application;
        std::unique_ptr<test::EditorWindowDriver> driver = test::EditorWindowDriver::showNew();
        // The application puts its main menu in the window's menu bar, as it does once launched.
        AppController::Environment environment;
        auto handed = std::make_shared<std::unique_ptr<EditorWindowController>>(driver->handOver());
        environment.makeEditorWindow = [handed]() -> std::unique_ptr<EditorWindowInterface> { return std::move(*handed); };
        application = std::make_unique<AppController>(environment);
        QVERIFY(application->launch());
        QVERIFY(QTest::qWaitFor([] { return !halvex::LibraryLoader::shared().isLoading(); }, test::waitDeadline));
        driver->addFiles({song});
        driver->selectFile(song);
        EditorWindowController& controller = driver->controller();
        controller.refreshCommandActions();
        QAction* import = controller.commandAction(EditorImportExportCommand::importTagsWithFastOptions);
        QVERIFY(import && !import->isEnabled());
        QVERIFY2(import->statusTip().contains(u"MP3"), qPrintable(import->statusTip()));

        QString error;
        QList<test::AccessibilityBus::Item> items;
        const QString title = QString(import->text()).remove(u'&');
        const auto readsImport = [&] {
            items = test::AccessibilityBus::menuItems(&error);
            return std::any_of(items.cbegin(), items.cend(), [&](const auto& item) { return item.name == title; });
        };
        QTRY_VERIFY2(readsImport() || !error.isEmpty(), qPrintable(error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Every item that is off with a reason in its tooltip carries it over the bus (by their
        // titles, those that one item alone bears).
        QHash<QString, QString> reasons;
        QSet<QString> shared;
        for (QAction* action : controller.commandActions()) {
            const QString name = QString(action->text()).remove(u'&');
            if (reasons.contains(name))
                shared.insert(name);
            reasons.insert(name, action->isEnabled() ? QString() : action->statusTip());
        }
        QStringList lost;
        int told = 0;
        for (const test::AccessibilityBus::Item& item : std::as_const(items)) {
            if (item.name == title) {
                QVERIFY(!item.enabled);
                QCOMPARE(item.description, import->statusTip());
            }
            const QString reason = reasons.value(item.name);
            if (shared.contains(item.name) || reason.isEmpty() || item.enabled)
                continue;
            if (item.description == reason)
                ++told;
            else
                lost << item.name + QStringLiteral(": ") + item.description;
        }
        QVERIFY2(lost.isEmpty(), qPrintable(lost.join(u'\n')));
        QVERIFY(told > 1);
    }
};

int main(int argc, char** argv)
{
    test::PrivateSessionBus::enter(argc, argv);
    const QString busError = test::AccessibilityBus::enter();
    int result = 0;
    {
        QApplication application(argc, argv);
        MenuReasonsOnAccessibilityBusTest test(busError);
        QTEST_SET_MAIN_SOURCE_PATH
        result = QTest::qExec(&test, argc, argv);
    }
    test::AccessibilityBus::leave();
    return result;
}

#include "MenuReasonsOnAccessibilityBusTest.moc"
