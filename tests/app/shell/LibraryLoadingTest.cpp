/*
 * Checks that the preset and keyword libraries load in the background without blocking the window
 * or losing edits. One test writes very large library files and counts timer ticks while they are
 * read; the other puts a pipe in place of the keyword file, so that the test decides when loading
 * can end. Library files have to be in place before launchWhileLoading() starts the AppController.
 * The loader and the keyword manager are shared by the whole process, so cleanup waits for loading
 * to finish before the controller goes.
 */
#include "app/AppController.h"
#include "app/MainMenu.h"
#include "editor/EditorWelcomeViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "engine/ostrak/TagName.h"
#include "keywords/KeywordEditItemWindowController.h"
#include "keywords/KeywordManagerCommand.h"
#include "keywords/KeywordManagerWindowController.h"
#include "support/ui/CommandLookup.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/menus/PresetPopUpMenu.h"

#include <QAction>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using corvelle::AppController;

namespace {

// Split evenly over ten groups, so keep it a multiple of 10: 100000 gives 10000 presets a group,
// numbered 0 to 9999.
constexpr int presetCount = 100000;
constexpr int keywordCount = 20000;
// Loading a large library on a loaded two-core machine.
constexpr int loadDeadline = 300000;

QString libraryPath(const QString& fileName)
{
    return halvex::LibraryFile::dataPath(fileName);
}

// 100,000 presets in ten groups, each setting the title.
void writeLargePresetLibrary()
{
    const ostrak::TagName title = ostrak::TagName::fromRawValue(QStringLiteral("ItemList:Title"));
    QList<halvex::PresetGroupPtr> groups;
    for (int group = 0; group < 10; ++group) {
        QList<halvex::PresetItemPtr> presets;
        for (int index = 0; index < presetCount / 10; ++index) {
            const QString name = QStringLiteral("Preset %1-%2").arg(group).arg(index);
            presets << std::make_shared<halvex::PresetItem>(
                name, QString(), QList<halvex::PresetItem::Entry>{{title, halvex::PresetEdition::keepCurrentValue()}});
        }
        groups << std::make_shared<halvex::PresetGroup>(QStringLiteral("Group %1").arg(group), QString(), presets);
    }
    halvex::LibraryFile(libraryPath(QStringLiteral("Presets.json"))).save(groups);
}

// Numbers start at 0: the prefix "Stored " with a count of 3 gives "Stored 0", "Stored 1" and
// "Stored 2".
QList<halvex::KeywordItemPtr> keywords(const QString& prefix, int count)
{
    QList<halvex::KeywordItemPtr> items;
    for (int index = 0; index < count; ++index)
        items << std::make_shared<halvex::KeywordItem>(prefix + QString::number(index));
    return items;
}

QStringList names(const QList<halvex::KeywordItemPtr>& items)
{
    QStringList list;
    for (const halvex::KeywordItemPtr& item : items)
        list << item->name();
    return list;
}

// Loads the file into a manager of its own, so the result shows what is on disk and not what the
// shared manager holds in memory.
QStringList storedKeywordNames()
{
    halvex::KeywordManager stored(libraryPath(QStringLiteral("Keywords.json")));
    stored.load();
    return names(stored.items());
}

halvex::LibraryLoader& loader()
{
    return halvex::LibraryLoader::shared();
}

} // namespace

// The stored libraries are read away from the window: it shows at once and answers while they
// load, says that they are loading, and each library reaches the menus and windows that use it
// as it arrives. What the user adds meanwhile joins the stored library; nothing replaces it.
class LibraryLoadingTest : public QObject {
    Q_OBJECT

    QTimer ticker_;
    // Counts ticker_ timeouts that arrive while the loader is busy; init() sets it back to 0 for
    // the next test.
    int ticksWhileLoading_ = 0;
    std::unique_ptr<AppController> controller_;

    // Null when there is no editor window or when it shows something other than the welcome view,
    // so callers check it before first use.
    QLabel* loadingLine() const
    {
        auto* editor = dynamic_cast<corvelle::EditorWindowController*>(controller_->existingEditorWindowController());
        auto* welcome = editor ? qobject_cast<corvelle::EditorWelcomeViewController*>(editor->editorViewController()) : nullptr;
        return welcome ? welcome->libraryLoadingStatusLabel() : nullptr;
    }

    // Launches, and checks what the user sees before the libraries are in.
    void launchWhileLoading()
    {
        // A failed QVERIFY returns from this helper alone, so callers have to ask
        // QTest::currentTestFailed() before they go on.
        controller_ = std::make_unique<AppController>();
        QVERIFY(controller_->launch());
        // The libraries must be too large, or held back by a pipe, for loading to be over by now;
        // small files could make this check fail by chance.
        QVERIFY(loader().isLoading());
        QMainWindow* window = controller_->existingEditorWindowController()->window();
        QVERIFY(window->isVisible());
        QVERIFY(loadingLine());
        QVERIFY(loadingLine()->isVisibleTo(window));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The timer fires from the main thread's event loop, so a library read that blocked that
        // thread would leave the count standing still.
        connect(&ticker_, &QTimer::timeout, this, [this] {
            if (loader().isLoading())
                ++ticksWhileLoading_;
        });
        ticker_.start(10);
    }

    void init()
    {
        // The name "x" merely serves to find the data folder. Emptying it removes files and pipes
        // of the test before, and it has to exist again before a test can create its pipe there.
        QDir(QFileInfo(libraryPath(QStringLiteral("x"))).absolutePath()).removeRecursively();
        QDir().mkpath(QFileInfo(libraryPath(QStringLiteral("x"))).absolutePath());
        ticksWhileLoading_ = 0;
    }

    void cleanup()
    {
        // A load still running would reach into the next test, since the loader outlives the
        // controller.
        QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading(), loadDeadline);
        controller_.reset();
    }

    void largeLibrariesLoadWhileTheWindowAnswers()
    {
        writeLargePresetLibrary();
        const QList<halvex::KeywordItemPtr> stored = keywords(QStringLiteral("Keyword "), keywordCount);
        halvex::LibraryFile(libraryPath(QStringLiteral("Keywords.json"))).save(stored);

        launchWhileLoading();
        if (QTest::currentTestFailed())
            return;
        // The window's own timers run while the libraries are read.
        QTRY_VERIFY_WITH_TIMEOUT(ticksWhileLoading_ >= 10 || !loader().isLoading(), loadDeadline);
        // The wait above also ends when loading does, so the count is checked again here. Ten
        // ticks at 10 ms mean the event loop kept turning for about a tenth of a second of the
        // load.
        QVERIFY2(ticksWhileLoading_ >= 10, qPrintable(QString::number(ticksWhileLoading_)));
        QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading(), loadDeadline);
        QVERIFY(!loadingLine()->isVisible());

        auto* presets = qobject_cast<corvelle::PresetPopUpMenu*>(
            controller_->mainMenu().menu(corvelle::MainMenu::presetsMenuIdentifier));
        QVERIFY(presets);
        QCOMPARE(presets->presetItems().size(), presetCount);
        // The last preset of the last group, "Preset 9-9999", shows that order was kept across the
        // groups as well as the number.
        QCOMPARE(presets->presetItems().last()->name(), QStringLiteral("Preset 9-%1").arg(presetCount / 10 - 1));
        QCOMPARE(halvex::KeywordManager::shared().items().size(), keywordCount);
        QCOMPARE(halvex::KeywordManager::shared().currentItem()->name(), QStringLiteral("Keyword 0"));
    }

    // The keyword library arrives only once the test writes it (the file is a pipe): a keyword
    // made and saved before then waits, and joins the stored keywords; also when the user quits
    // before the stored keywords arrived.
    void keywordAddedWhileLoadingJoinsTheStoredOnes_data()
    {
        QTest::addColumn<bool>("quitBeforeTheyArrive");
        QTest::newRow("stays") << false;
        QTest::newRow("quits") << true;
    }

    void keywordAddedWhileLoadingJoinsTheStoredOnes()
    {
        QFETCH(bool, quitBeforeTheyArrive);
        const QString path = libraryPath(QStringLiteral("Keywords.json"));
        // Opening a pipe for reading blocks until someone opens it for writing, so the load stays
        // unfinished for as long as the test needs, with no timing involved. It must exist before
        // the launch that starts the reading.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        launchWhileLoading();
        if (QTest::currentTestFailed())
            return;

        controller_->commandAction(corvelle::ApplicationCommands::showKeywordManager)->trigger();
        corvelle::KeywordManagerWindowController* window = corvelle::KeywordManagerWindowController::existing();
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        corvelle::test::commandAction(window->commandActions(), corvelle::KeywordManagerCommand::createKeyword)->trigger();
        corvelle::KeywordEditItemWindowController* sheet = window->editItemWindowController();
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->isVisible());
        sheet->findChild<QLineEdit*>(QStringLiteral("valueTextField"))->setText(QStringLiteral("Added while loading"));
        QTest::mouseClick(sheet->findChild<QPushButton*>(QStringLiteral("validateButton")), Qt::LeftButton);
        // The sheet has to be closed first, so that the keyword is in the manager when the window
        // closes.
        QTRY_VERIFY(!window->editItemWindowController());
        // Closing the window saves: the stored library is not replaced by the one keyword.
        window->close();
        QVERIFY(halvex::KeywordManager::shared().isLoading());
        struct stat info = {};
        // A save at this point would have put an ordinary file in place of the pipe, or written
        // into it; the path still being a pipe shows the file was not replaced.
        QVERIFY(::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode));

        const QList<halvex::KeywordItemPtr> stored = keywords(QStringLiteral("Stored "), 3);
        QJsonArray json;
        for (const halvex::KeywordItemPtr& item : stored)
            json << brisa::JsonCoding<halvex::KeywordItemPtr>::encode(item);
        // Opening for writing pairs up with the loader's blocked read, and the QFile closes the
        // pipe as it goes out of scope, which gives the reader its end of file. Without that end
        // the load would not finish.
        const auto writeStored = [path, json] {
            QFile pipe(path);
            if (pipe.open(QIODevice::WriteOnly))
                pipe.write(QJsonDocument(json).toJson());
        };
        if (quitBeforeTheyArrive) {
            // The stored keywords arrive while the quit waits for them.
            bool terminated = false;
            // Connected before the quit is triggered, because the signal is expected before
            // trigger() returns.
            connect(controller_.get(), &AppController::terminated, this, [&terminated] { terminated = true; });
            // The timer needs a running event loop, so the stored keywords arrive only if the quit
            // keeps handling events while it waits.
            QTimer::singleShot(200, this, writeStored);
            controller_->commandAction(corvelle::ApplicationCommands::quit)->trigger();
            QVERIFY(terminated);
            QVERIFY(!loader().isLoading());
        } else {
            writeStored();
        }

        QTRY_VERIFY_WITH_TIMEOUT(!loader().isLoading(), loadDeadline);
        // Stored keywords come first in their own order and the new one follows. The same list is
        // expected in memory and on disk, so the merged library must also have been saved.
        const QStringList expected{"Stored 0", "Stored 1", "Stored 2", "Added while loading"};
        QCOMPARE(names(halvex::KeywordManager::shared().items()), expected);
        QCOMPARE(storedKeywordNames(), expected);
    }
};

QTEST_MAIN(LibraryLoadingTest)
#include "LibraryLoadingTest.moc"
