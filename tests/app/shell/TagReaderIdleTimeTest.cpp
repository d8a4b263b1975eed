// The tag readers' retire time chosen in the preferences window: the pool takes it at once, the
// readers an open started end after it, and a time stored elsewhere shows as it is.
#include "app/AppController.h"
#include "app/preferences/PreferencesController.h"
#include "app/settings/AdvancedSettings.h"
#include "editor/EditorWindowController.h"
#include "engine/ostrak/ExifToolPool.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/WidgetDriver.h"
#include "widgets/ApplicationCommands.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using corvelle::AppController;
using corvelle::test::WidgetDriver;
using std::chrono::seconds;

class TagReaderIdleTimeTest : public QObject {
    Q_OBJECT

    QTemporaryDir files_;

    static brisa::UserDefaults& defaults() { return brisa::UserDefaults::standard(); }
    static ostrak::ExifToolPool& pool() { return ostrak::ExifToolPool::shared(); }

private Q_SLOTS:
    void chosenTimeRetiresTheReaders()
    {
        defaults().removeObject(corvelle::Settings::tagReaderIdleSeconds().name());
        AppController controller;
        QVERIFY(controller.launch());
        corvelle::test::commandAction(controller.commandActions(), corvelle::ApplicationCommands::preferences)->trigger();
        corvelle::PreferencesController& preferences = corvelle::PreferencesController::shared();
        preferences.selectPanel(QStringLiteral("AdvancedPreferencesPanelID"));
        QWidget* window = preferences.selectedPanel()->view()->window();
        QTRY_VERIFY(window->isVisible());
        auto* box = WidgetDriver::child<QComboBox>(window, QStringLiteral("tagReaderIdlePopUpButton"));
        QCOMPARE(box->currentText(), QStringLiteral("1 minute"));
        QCOMPARE(pool().idleRetireTime(), seconds(60));

        // Ten seconds, chosen in the pop-up: stored, and taken by the pool at once.
        const int tenSeconds = box->findText(QStringLiteral("10 seconds"));
        QVERIFY(tenSeconds >= 0);
        QVERIFY(WidgetDriver::choose(box, tenSeconds));
        QCOMPARE(defaults().value(corvelle::Settings::tagReaderIdleSeconds()), 10);
        QCOMPARE(pool().idleRetireTime(), seconds(10));

        // A file opened starts readers, which end once they have had nothing to do for that time.
        auto* editor = dynamic_cast<corvelle::EditorWindowController*>(controller.editorWindowController());
        QVERIFY(editor);
        controller.takeHandOver({corvelle::test::copyFixture(files_.path(), QStringLiteral("movie.mp4"))});
        QTRY_COMPARE(editor->metadataFileList()->files().size(), 1);
        QVERIFY(pool().processCount() >= 1);
        QTRY_COMPARE(pool().processCount(), 0);

        // A time set elsewhere that the pop-up does not offer is shown as it is.
        defaults().set(corvelle::Settings::tagReaderIdleSeconds(), 1);
        QCOMPARE(box->currentText(), QStringLiteral("1 second"));
        QCOMPARE(pool().idleRetireTime(), seconds(1));

        // The default again, from the pane's button.
        QTest::mouseClick(WidgetDriver::child<QPushButton>(window, QStringLiteral("restoreTagReaderIdleButton")), Qt::LeftButton);
        QCOMPARE(defaults().value(corvelle::Settings::tagReaderIdleSeconds()), 60);
        QCOMPARE(box->currentText(), QStringLiteral("1 minute"));
        QCOMPARE(box->findText(QStringLiteral("1 second")), -1);
        QCOMPARE(pool().idleRetireTime(), seconds(60));
    }
};

QTEST_MAIN(TagReaderIdleTimeTest)
#include "TagReaderIdleTimeTest.moc"
