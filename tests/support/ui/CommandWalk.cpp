#include "support/ui/CommandWalk.h"

#include "app/AppController.h"
#include "app/MainMenu.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/MediaType.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/LibraryLoader.h"
#include "filemodel/MetadataFileList.h"
#include "sectionkit/EditorContentSection.h"
#include "sectionkit/EditorTagCommand.h"
#include "editor/EditorFileActions.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/TagEditor.h"
#include "platform/brisa/core/IndexSet.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/WaitDeadlines.h"
#include "support/ui/CommandEffects.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/MenuWalk.h"
#include "tags/EditorTagBarController.h"
#include "widgets/ApplicationCommands.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace corvelle::test {

namespace {

struct Window {
    std::unique_ptr<QTemporaryDir> folder;
    // The application, which holds the window and puts its main menu in the window's menu
    // bar, as it does once launched; it outlives the driver.
    std::unique_ptr<AppController> application;
    std::unique_ptr<EditorWindowDriver> driver;
    MainMenu* mainMenu = nullptr;
};

// The commands that end the walk: Quit ends the application, Close Window closes the window
// walked. Help is left too: it hands the guide to the desktop's browser, a program the test
// would leave running.
bool endsTheWalk(QAction* action)
{
    const CommandHandle command = CommandHandle::of(action);
    return command == CommandHandle(ApplicationCommands::quit) || command == CommandHandle(ApplicationCommands::closeWindow)
        || command == CommandHandle(ApplicationCommands::help);
}

// Every command of the window, each with its name: its table's, then the items of its menu
// bar (the application's own commands, the section and preset items, ...) and of its context
// menus (the file list's and the tag table's) that are not among them, by their menu paths.
QList<MenuItem> walkedCommands(Window& window)
{
    QList<MenuItem> walked;
    QList<QAction*> actions;
    for (QAction* action : window.driver->controller().commandActions()) {
        walked << MenuItem{action->objectName(), action};
        actions << action;
    }
    QList<MenuItem> items;
    for (QMenu* menu : window.mainMenu->menus())
        items << menuItems(menu);
    items << menuItems(window.driver->controller().fileContextualMenu(), QStringLiteral("file list menu"));
    if (EditorTagBarController* bar = window.driver->tagBar())
        items << menuItems(bar->contextMenu(), QStringLiteral("tag table menu"));
    for (const MenuItem& item : std::as_const(items)) {
        if (actions.contains(item.action) || endsTheWalk(item.action))
            continue;
        walked << item;
        actions << item.action;
    }
    return walked;
}

// The state a command starts from, as the window was opened.
struct Start {
    QStringList files;
    brisa::IndexSet selection;
    EditorContentSection section = EditorContentSection::tags;
    brisa::IndexSet tagRows;
    QMap<QString, bool> checked;
};

Start startOf(EditorWindowDriver& driver)
{
    driver.controller().refreshCommandActions();
    const CommandEffectsSnapshot snapshot = CommandEffectsSnapshot::take(driver.controller());
    return {snapshot.files, driver.list().selection(), driver.controller().contentSection(),
            driver.controller().tagValueTable()->content().selectedEntryIndexes(), snapshot.checked};
}

// Back to the start as far as the command moved from it: its edits undone, its toggles
// toggled back, the section, the file and tag selections as they were. False when that is
// not enough (the files changed) and the window must be opened again.
bool restoreStart(EditorWindowDriver& driver, const Start& start)
{
    waitForTasks();
    halvex::TaskManager::shared().clearFinishedTasks();
    EditorWindowController& controller = driver.controller();
    // Shown again and active, after Minimise or a window that took the focus.
    QWidget* shown = controller.window();
    CommandEffects::closeWindowsBut(shown);
    if (shown->isMinimized())
        shown->showNormal();
    if (!shown->isActiveWindow()) {
        shown->activateWindow();
        QTest::qWaitForWindowActive(shown, 200);
    }
    for (const auto& file : driver.list().files()) {
        for (const halvex::TagEdit& edit : file->editor()->edits())
            file->editor()->restoreValue(edit.tagName);
    }
    controller.refreshCommandActions();
    CommandEffectsSnapshot now = CommandEffectsSnapshot::take(controller);
    if (now.files != start.files)
        return false;
    for (auto it = start.checked.cbegin(); it != start.checked.cend(); ++it) {
        if (now.checked.value(it.key()) == it.value())
            continue;
        for (QAction* action : controller.commandActions()) {
            if (action->objectName() == it.key() && action->isEnabled())
                action->trigger();
        }
    }
    if (controller.contentSection() != start.section)
        controller.setContentSection(start.section);
    if (driver.list().selection() != start.selection)
        driver.list().setSelection(start.selection);
    QTest::qWait(20);
    if (!start.tagRows.isEmpty() && !driver.tagBar())
        return false;
    if (driver.tagBar() && controller.tagValueTable()->content().selectedEntryIndexes() != start.tagRows) {
        driver.perform(EditorTagCommand::deselectAllTags);
        if (!start.tagRows.isEmpty())
            driver.perform(EditorTagCommand::selectNextTags);
    }
    QTest::qWait(20);
    controller.refreshCommandActions();
    now = CommandEffectsSnapshot::take(controller);
    return now.checked == start.checked && driver.list().selection() == start.selection
        && controller.contentSection() == start.section && now.edits.isEmpty()
        && controller.tagValueTable()->content().selectedEntryIndexes() == start.tagRows;
}


// The window on copies of the fixtures (in a folder added as one row), each selected unless
// `selectNone`, in the Tags section with its first tag row selected.
void openKind(Window& window, const QStringList& fixtures, bool folderRow, bool selectNone)
{
    window.driver.reset();
    window.mainMenu = nullptr;
    window.application.reset();
    window.folder = std::make_unique<QTemporaryDir>();
    QString base = window.folder->path();
    if (folderRow) {
        QVERIFY(QDir(base).mkdir(QStringLiteral("album")));
        base += QStringLiteral("/album");
    }
    QStringList paths;
    for (const QString& fixture : fixtures)
        paths << copyFixture(base, fixture, QStringLiteral("walk-") + fixture);
    window.driver = EditorWindowDriver::showNew();
    AppController::Environment environment;
    auto handed = std::make_shared<std::unique_ptr<EditorWindowController>>(window.driver->handOver());
    environment.makeEditorWindow = [handed]() -> std::unique_ptr<EditorWindowInterface> { return std::move(*handed); };
    window.application = std::make_unique<AppController>(environment);
    // Launching sets the kinds of file the application opens: the walk opens a photo too.
    const QSet<halvex::MediaType> kinds = halvex::KitSettings::shared().supportedMediaTypes();
    QVERIFY(window.application->launch());
    halvex::KitSettings::shared().setSupportedMediaTypes(kinds);
    QVERIFY(QTest::qWaitFor([] { return !halvex::LibraryLoader::shared().isLoading(); }, waitDeadline));
    window.mainMenu = &window.application->mainMenu();
    // The menu bar's commands that act on the active window act on this one.
    window.driver->controller().window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.driver->controller().window()));
    if (folderRow)
        window.driver->importFiles({base});
    else if (!paths.isEmpty())
        window.driver->addFiles(paths);
    if (QTest::currentTestFailed())
        return;
    window.driver->controller().setContentSection(EditorContentSection::tags);
    const int count = int(window.driver->list().files().size());
    if (count > 0 && !selectNone) {
        QTRY_VERIFY(window.driver->tagBar());
        window.driver->selectFiles([count] {
            QList<int> rows;
            for (int row = 0; row < count; ++row)
                rows << row;
            return rows;
        }());
        // The first tag row, for the commands on the selected value.
        window.driver->perform(EditorTagCommand::selectNextTags);
    }
}

} // namespace

void CommandWalk::addColumns()
{
    QTest::addColumn<QStringList>("fixtures");
    QTest::addColumn<bool>("folderRow");
    QTest::addColumn<bool>("selectNone");
}

void CommandWalk::addKind(const char* name, const QStringList& fixtures, bool folderRow, bool selectNone)
{
    QTest::newRow(name) << fixtures << folderRow << selectNone;
}

void CommandWalk::prepare()
{
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

void CommandWalk::cleanup()
{
    halvex::TaskManager::shared().clearFinishedTasks();
}

void CommandWalk::eachCommandOffSaysWhy()
{
    QFETCH(QStringList, fixtures);
    QFETCH(bool, folderRow);
    QFETCH(bool, selectNone);
    Window window;
    openKind(window, fixtures, folderRow, selectNone);
    if (QTest::currentTestFailed())
        return;
    EditorWindowController& controller = window.driver->controller();
    controller.refreshCommandActions();
    QStringList silent;
    for (const auto& [name, action] : walkedCommands(window)) {
        if (!action->isVisible() || action->isEnabled())
            continue;
        const QString reason = action->toolTip();
        // An empty tooltip shows the title instead.
        if (reason.isEmpty() || reason == QString(action->text()).remove(u'&') || action->statusTip() != reason)
            silent << name;
    }
    for (const QString& each : std::as_const(silent))
        qWarning().noquote() << each << "is off and says not why";
    QVERIFY2(silent.isEmpty(), qPrintable(silent.join(u' ')));
}

void CommandWalk::eachCommandOnActs()
{
    QFETCH(QStringList, fixtures);
    QFETCH(bool, folderRow);
    QFETCH(bool, selectNone);
    Window window;
    openKind(window, fixtures, folderRow, selectNone);
    if (QTest::currentTestFailed())
        return;
    QList<QUrl> revealed;
    const auto prepare = [&window, &revealed] {
        window.driver->controller().fileActions().setFileViewer(
            [&revealed](const QList<QUrl>& urls) { revealed << urls; });
    };
    prepare();
    Start start = startOf(*window.driver);
    // The commands by name, as the window opened again knows them.
    QStringList names;
    for (const MenuItem& item : walkedCommands(window))
        names << item.path;
    QStringList silent;
    int reopened = 0;
    for (const QString& name : std::as_const(names)) {
        CommandEffects::seedPasteboards();
        window.driver->controller().refreshCommandActions();
        QAction* action = nullptr;
        for (const MenuItem& item : walkedCommands(window)) {
            if (item.path == name)
                action = item.action;
        }
        if (!action || !action->isVisible() || !action->isEnabled())
            continue;
        // With CORVELLE_WALK_TRACE set, each command is named as it is walked.
        if (qEnvironmentVariableIsSet("CORVELLE_WALK_TRACE"))
            qDebug() << "walking" << name;
        revealed.clear();
        CommandEffects effects(window.driver->controller());
        QStringList seen = effects.trigger(action);
        if (!revealed.isEmpty())
            seen << QStringLiteral("files shown in the file manager");
        if (seen.isEmpty())
            silent << name + QStringLiteral(" did nothing and said nothing");
        for (const QString& refusal : effects.unnamedRefusals())
            silent << name + QStringLiteral(": ") + refusal;
        if (!restoreStart(*window.driver, start)) {
            ++reopened;
            window.driver.reset();
            halvex::TaskManager::shared().clearFinishedTasks();
            openKind(window, fixtures, folderRow, selectNone);
            if (QTest::currentTestFailed())
                return;
            prepare();
            start = startOf(*window.driver);
        }
    }
    qDebug() << QTest::currentDataTag() << names.size() << "commands," << reopened << "windows opened again";
    // Each on a line of its own as well: the failure's text is cut short past a length.
    for (const QString& each : std::as_const(silent))
        qWarning().noquote() << each;
    QVERIFY2(silent.isEmpty(), qPrintable(u'\n' + silent.join(u'\n')));
}

} // namespace corvelle::test
