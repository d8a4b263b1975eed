/*
 * Drives one launched application, with a movie open, through its windows and dialogs. The rows
 * name a window; open() turns the name into a command, runs it and answers the widget that came
 * up, which the tests then close by key or by accepting it. The tests check that the closing keys
 * work, that a window made anew takes the place of the last one, and that file dialogs remember a
 * folder for each kind of file. The application and its editor window are shared, so a test that
 * opens windows through open() closes them again before the next row.
 */
#include "app/AppController.h"
#include "app/preferences/PreferencesController.h"
#include "app/UserGuideWindow.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/KeywordManager.h"
#include "engine/halvex/libraries/PhotosRemoteManager.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "filebrowser/QuickLookWindow.h"
#include "filebrowser/QuickLookWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "keywords/KeywordManagerCommand.h"
#include "keywords/KeywordManagerWindowController.h"
#include "photos/RCWindowController.h"
#include "photos/RemoteControlCommand.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/core/UserDefaults.h"
#include "presets/PresetManagerCommand.h"
#include "presets/PresetManagerWindowController.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "sectionkit/EditorImportExportCommand.h"
#include "sectionkit/EditorLocationCommand.h"
#include "sectionkit/EditorMediaInfoCommand.h"
#include "sectionkit/EditorPresetCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/EditorTagPanelCommand.h"
#include "sectionkit/EditorViewCommand.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "widgets/ApplicationCommands.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using corvelle::AppController;
using namespace corvelle;
using corvelle::EditorWindowController;

namespace {

// In milliseconds: one minute, for waits that depend on the task manager or on the editor's files
// and tags.
constexpr int taskTimeout = 60000;

AppController::Environment withoutModifiers()
{
    // The keyboard is answered as having no key held, so that a modifier pressed on the machine
    // running the test cannot influence the launch.
    AppController::Environment environment;
    environment.keyboardModifiers = [] { return Qt::KeyboardModifiers(); };
    return environment;
}

// The modal window on screen now, if any.
QWidget* modalWindow()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

} // namespace

// The application's windows as the user meets them: one real application, with a movie open,
// every window opened by its own command.
class WindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppController> controller_;
    // Not owned: it belongs to controller_ and is valid from initTestCase() on, for as long as
    // controller_ lives.
    EditorWindowController* editor_ = nullptr;
    // Holds the opened movie and, for the file dialog rows, one subfolder for each kind of file.
    QTemporaryDir folder_;

    // The action of a command of the application or the editor window.
    QAction* commandAction(CommandHandle command) const
    {
        // The application's own actions are searched first; a command not found there is looked up
        // among those of the editor window, so editor_ must be set by then.
        for (QAction* action : controller_->commandActions()) {
            if (CommandHandle::of(action) == command)
                return action;
        }
        return corvelle::test::commandAction(editor_->commandActions(), command);
    }

    // Runs a command of the application or the editor window, as its menu item does: the menus
    // that hold it open, then it is chosen.
    void perform(CommandHandle command)
    {
        // An action can sit in several menus. Each gets aboutToShow without really opening, so
        // that whatever is connected to it can bring the action up to date before its enabled
        // state is checked.
        QAction* action = commandAction(command);
        for (QObject* holder : action->associatedObjects()) {
            if (auto* menu = qobject_cast<QMenu*>(holder))
                Q_EMIT menu->aboutToShow();
        }
        // A failed check leaves only this function: the test is marked as failed, but the caller
        // runs on. In open() the wait for a dialog then runs out and null is answered.
        QVERIFY2(action->isEnabled(), qPrintable(action->objectName() + u" is disabled"_qs));
        action->trigger();
    }

    // The dialogs the rows name, each opened by a command of the application or the editor
    // window, or of a library window ("keyword manager: create").
    static const QHash<QString, CommandHandle>& sheetCommands()
    {
        // Built once and shared by the rows. The part before ": " in a key matters: open() reads
        // it as the library window that owns the command. A key without it, such as "CSV export,
        // all tags", goes to the application or the editor window.
        static const QHash<QString, CommandHandle> commands{
            {u"open files"_qs, ApplicationCommands::openFiles},
            {u"open photos"_qs, ApplicationCommands::openPhotos},
            {u"file selection"_qs, EditorFileCommand::showFileSelectPanel},
            {u"file sort"_qs, EditorFileCommand::showFileSortPanel},
            {u"tag selection"_qs, EditorTagPanelCommand::showTagSelectPanel},
            {u"tag filter"_qs, EditorTagPanelCommand::showTagFilterPanel},
            {u"displayed tags"_qs, EditorTagPanelCommand::showTagManagePanel},
            {u"CSV import"_qs, EditorImportExportCommand::importCSVTable},
            {u"CSV export"_qs, EditorImportExportCommand::exportCSVTableWithOptions},
            {u"CSV export, all tags"_qs, EditorImportExportCommand::exportCSVTableWithAllTags},
            {u"dates update"_qs, EditorImageCommand::updateAllDates},
            {u"location search"_qs, EditorLocationCommand::searchLocation},
            {u"save preset"_qs, EditorPresetCommand::savePreset},
            {u"tag editing"_qs, EditorTagCommand::editSelectedTableValue},
            {u"video information"_qs, EditorMediaInfoCommand::downloadVideoInfo},
            {u"geotags import"_qs, EditorLocationCommand::importGeotags},
            {u"keyword manager: create"_qs, KeywordManagerCommand::createKeyword},
            {u"keyword manager: import"_qs, KeywordManagerCommand::importKeywords},
            {u"preset manager: import"_qs, PresetManagerCommand::importPresets},
            {u"preset manager: export"_qs, PresetManagerCommand::exportPresets},
            {u"remote profiles: import"_qs, RemoteControlCommand::importProfiles},
        };
        return commands;
    }

    // Opens the window the row names and answers it; null when it did not open.
    QWidget* open(const QString& name)
    {
        const QHash<QString, CommandHandle> applicationCommands{
            {u"preset manager"_qs, ApplicationCommands::showPresetManager},
            {u"keyword manager"_qs, ApplicationCommands::showKeywordManager},
            {u"remote profiles"_qs, ApplicationCommands::showRemoteControl},
            {u"preferences"_qs, ApplicationCommands::preferences},
            {u"Quick Look"_qs, EditorViewCommand::toggleQuickLook},
        };
        if (name == u"editor"_qs)
            return editor_->window();
        if (name == u"guide"_qs)
            return corvelle::UserGuideWindow::showShared();
        // These names stand for lasting windows, not for modal sheets, so the widget is answered
        // without waiting for it; whether it is visible is left to the caller.
        if (applicationCommands.contains(name)) {
            perform(applicationCommands.value(name));
            if (name == u"preferences"_qs)
                return corvelle::PreferencesController::shared().window();
            if (name == u"Quick Look"_qs)
                return editor_->quickLookWindowController().window();
            if (name == u"preset manager"_qs)
                return &corvelle::PresetManagerWindowController::shared();
            if (name == u"keyword manager"_qs)
                return &corvelle::KeywordManagerWindowController::shared();
            // The one name left at this point is "remote profiles".
            return &corvelle::RCWindowController::shared();
        }
        // A sheet: of a library window ("keyword manager: create") or of the editor.
        const CommandHandle command = sheetCommands().value(name);
        // For "keyword manager: create" the separator is at 15 and the owner is "keyword manager".
        // Without a separator indexOf gives -1, and the editor branch is taken.
        const qsizetype colon = name.indexOf(u": "_qs);
        if (colon > 0) {
            const QString owner = name.left(colon);
            corvelle::LibraryWindowController* library = nullptr;
            if (owner == u"keyword manager"_qs)
                library = &corvelle::KeywordManagerWindowController::shared();
            else if (owner == u"preset manager"_qs)
                library = &corvelle::PresetManagerWindowController::shared();
            else if (owner == u"remote profiles"_qs)
                library = &corvelle::RCWindowController::shared();
            // The library window has to be up and active before its command runs, as the sheet is
            // to open over it.
            library->show();
            library->activateWindow();
            if (!QTest::qWaitForWindowActive(library))
                return nullptr;
            // Triggered directly from the library window's own actions; perform() knows only those
            // of the application and the editor.
            corvelle::test::commandAction(library->commandActions(), command)->trigger();
        } else {
            editor_->window()->activateWindow();
            // The commands on tags act on the chosen rows.
            if (command == EditorPresetCommand::savePreset || command == EditorTagCommand::editSelectedTableValue) {
                // Selecting the tags may not enable the command at once, so the editor is asked
                // again until it accepts it. Without the wait, perform() could find the action
                // still disabled.
                perform(EditorTagCommand::selectAllTags);
                if (!QTest::qWaitFor([this, command] { return editor_->validateAction(commandAction(command)); },
                                     taskTimeout))
                    return nullptr;
            }
            perform(command);
        }
        QWidget* sheet = nullptr;
        // The condition also stores the window it finds, so sheet is set as soon as the wait
        // succeeds. This line is reached only once trigger() has returned, so these dialogs must
        // open without blocking in exec().
        if (!QTest::qWaitFor([&sheet] { return (sheet = modalWindow()) != nullptr; }, 5000))
            return nullptr;
        return sheet;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // As the program does: Quick Look plays the movie.
        qputenv("QT_MEDIA_BACKEND", "ffmpeg");
        // Lives until the test object is destroyed, so every row of every test works with this one
        // application.
        controller_ = std::make_unique<AppController>(withoutModifiers());
        QVERIFY(controller_->launch());
        editor_ = dynamic_cast<EditorWindowController*>(controller_->existingEditorWindowController());
        QVERIFY(editor_);
        const QString movie = corvelle::test::copyFixture(folder_.path(), u"movie.mp4"_qs);
        editor_->addFiles({QUrl::fromLocalFile(movie)});
        // The file arrives in the list some time after addFiles() returns. Row 0 can be selected
        // only once it is there, and the tasks started for it should be over before the tests
        // begin.
        QTRY_COMPARE_WITH_TIMEOUT(editor_->metadataFileList()->files().size(), 1, taskTimeout);
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        editor_->metadataFileList()->setSelection(brisa::IndexSet{0});
        editor_->switchToTagsSection();
        QVERIFY(QTest::qWaitForWindowActive(editor_->window()));
    }

    void cleanupTestCase()
    {
        // Nothing left to ask about as the controller goes.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
    }

    // Yields 48 rows: 4 windows with Ctrl+W alone, 3 with both keys (6 rows) and 19 dialogs with
    // both keys (38 rows). The names must be ones that open() understands.
    void closingKeys_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QKeySequence>("key");
        const QKeySequence close(u"Ctrl+W"_qs);
        const QKeySequence escape(Qt::Key_Escape);
        // Windows of their own: Ctrl+W; the preferences, the guide and Quick Look, which are
        // dialogs in all but their class, Escape too.
        for (const char* window : {"editor", "preset manager", "keyword manager", "remote profiles"})
            QTest::addRow("%s, Ctrl+W", window) << QString::fromLatin1(window) << close;
        for (const char* window : {"preferences", "guide", "Quick Look"}) {
            QTest::addRow("%s, Ctrl+W", window) << QString::fromLatin1(window) << close;
            QTest::addRow("%s, Escape", window) << QString::fromLatin1(window) << escape;
        }
        // Dialogs, each opened by its command: both keys.
        for (const char* sheet :
             {"open files", "open photos", "file selection", "file sort", "tag selection", "tag filter",
              "displayed tags", "CSV import", "CSV export", "dates update", "location search", "save preset",
              "tag editing", "video information", "geotags import", "keyword manager: create",
              "keyword manager: import", "preset manager: import", "remote profiles: import"}) {
            QTest::addRow("%s, Ctrl+W", sheet) << QString::fromLatin1(sheet) << close;
            QTest::addRow("%s, Escape", sheet) << QString::fromLatin1(sheet) << escape;
        }
    }

    void closingKeys()
    {
        QFETCH(QString, window);
        QFETCH(QKeySequence, key);
        // The editor window closes without ending the application while another is open.
        if (window == u"editor"_qs) {
            // Two more windows are opened: the preferences, which keep the application running
            // once the editor has closed, and Quick Look, which must disappear together with the
            // editor.
            perform(ApplicationCommands::preferences);
            perform(EditorViewCommand::toggleQuickLook);
            QTRY_VERIFY(editor_->quickLookWindowController().isShown());
        }
        QWidget* shown = open(window);
        QVERIFY2(shown && shown->isVisible(), qPrintable(window + u" did not open"_qs));
        shown->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), shown);
        // The key goes where a real key press would: to the widget with the focus, which may
        // handle it before the window does. If the focus is elsewhere or nowhere, the window
        // itself gets it.
        QWidget* focus = QApplication::focusWidget();
        QWidget* target = focus && focus->window() == shown ? focus : shown;
        QTest::keySequence(target, key);
        QTRY_VERIFY2(!shown->isVisible(), qPrintable(window + u" is still open"_qs));
        // Closing a window must not have begun to end the application.
        QVERIFY(!controller_->isTerminating());
        // Quick Look shows the editor window's files: it goes with that window.
        if (window == u"editor"_qs)
            QVERIFY(!editor_->quickLookWindowController().isShown());

        // Back as before: the editor window in front, alone.
        if (window == u"editor"_qs) {
            // The editor is shown again before the preferences close, so that there is an open
            // window throughout.
            perform(ApplicationCommands::showEditor);
            corvelle::PreferencesController::shared().window()->close();
        }
        // Closes what the row left behind, such as the library window under a sheet, so that the
        // next row starts with the editor alone.
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != editor_->window() && AppController::isOpenWindow(other))
                other->close();
        }
        editor_->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(editor_->window()));
    }

    // A window made anew, as at the next launch, has the size and place the last one was left
    // with.
    void placesAreKept_data()
    {
        QTest::addColumn<QString>("window");
        for (const char* window : {"editor", "preset manager", "keyword manager", "remote profiles", "guide"})
            QTest::newRow(window) << QString::fromLatin1(window);
    }

    void placesAreKept()
    {
        // The instances are constructed here, apart from the shared() ones and the launched
        // editor, because those live on and would not read their stored place again. The library
        // windows still work on the shared managers.
        QFETCH(QString, window);
        // Each run of the program makes its window once: here, one instance for each launch.
        const auto make = [&window]() -> std::unique_ptr<QObject> {
            if (window == u"editor"_qs)
                return std::make_unique<EditorWindowController>();
            if (window == u"preset manager"_qs)
                return std::make_unique<corvelle::PresetManagerWindowController>(halvex::PresetManager::shared());
            if (window == u"keyword manager"_qs)
                return std::make_unique<corvelle::KeywordManagerWindowController>(halvex::KeywordManager::shared());
            if (window == u"remote profiles"_qs)
                return std::make_unique<corvelle::RCWindowController>(halvex::PhotosRemoteManager::shared());
            return std::make_unique<corvelle::UserGuideWindow>();
        };
        // The editor's controller is not a widget but has a window, so it is tried first; the
        // other classes are widgets themselves.
        const auto widget = [](QObject* made) -> QWidget* {
            if (auto* editor = dynamic_cast<EditorWindowController*>(made))
                return editor->window();
            return qobject_cast<QWidget*>(made);
        };

        QRect left;
        {
            // The inner block destroys the first instance before the second is made, as the end of
            // one run comes before the next launch.
            std::unique_ptr<QObject> first = make();
            QWidget* shown = widget(first.get());
            shown->show();
            QVERIFY(QTest::qWaitForWindowExposed(shown));
            // At least 420 by 300, or more where the content needs it, plus an odd amount so that
            // a default size is unlikely to match. A minimum hint of 500 by 200 becomes 500 by
            // 300, then 531 by 317.
            const QSize size = shown->minimumSizeHint().expandedTo(QSize(420, 300)) + QSize(31, 17);
            shown->setGeometry(QRect(QPoint(57, 83), size));
            // The window system may apply the move late. The geometry to compare with is then read
            // back from the window, not taken from the request, so a size adjusted by the window
            // manager does not count as a difference.
            QTRY_COMPARE(shown->geometry().topLeft(), QPoint(57, 83));
            left = shown->geometry();
            // The application stays: the editor window of the launch above is open.
            shown->close();
        }
        std::unique_ptr<QObject> again = make();
        QWidget* shown = widget(again.get());
        // Compared before showing, which proves that the constructor has restored the place, and
        // again once exposed, to see that showing did not move or resize the window.
        QCOMPARE(shown->geometry(), left);
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QCOMPARE(shown->geometry(), left);
        shown->close();
    }

    // A file dialog opens in the folder last used for its kind of file; each kind has its own.
    void fileDialogsOpenWhereTheirKindWasLastUsed_data()
    {
        // The opener is a name for open(), the key is the setting that holds the folder, and
        // chosen is the file to pick. The ending of chosen also decides what the test prepares.
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("open media") << u"open files"_qs << u"OpenMediaLastFolder"_qs << u"clip.mp4"_qs;
        QTest::newRow("CSV table") << u"CSV export, all tags"_qs << u"CSVTableLastFolder"_qs << u"table.csv"_qs;
        QTest::newRow("presets") << u"preset manager: export"_qs << u"PresetFilesLastFolder"_qs << u"mine.presets"_qs;
        QTest::newRow("keywords") << u"keyword manager: import"_qs << u"KeywordFilesLastFolder"_qs
                                  << u"keywords.txt"_qs;
    }

    void fileDialogsOpenWhereTheirKindWasLastUsed()
    {
        QFETCH(QString, opener);
        QFETCH(QString, key);
        QFETCH(QString, chosen);
        // Named after the setting, so each row has a folder that no other row uses.
        const QString folder = folder_.filePath(key);
        QVERIFY(QDir().mkpath(folder));
        // Something to open, something to export.
        if (chosen.endsWith(u".mp4"_qs))
            corvelle::test::copyFixture(folder, u"movie.mp4"_qs, chosen);
        // Imports need a file that exists. The table and the presets are exported, so those files
        // are not created beforehand.
        if (chosen == u"keywords.txt"_qs)
            corvelle::test::copyFixture(folder, chosen);
        if (chosen.endsWith(u".presets"_qs)) {
            halvex::PresetManager& presets = halvex::PresetManager::shared();
            // Export needs something selected: a group is created by command, which also ensures
            // that the list is not empty when its last group is taken.
            corvelle::test::commandAction(corvelle::PresetManagerWindowController::shared().commandActions(),
                                          PresetManagerCommand::createGroup)
                ->trigger();
            presets.setSelectedObjects({presets.groups().last()});
        }

        auto* dialog = qobject_cast<QFileDialog*>(open(opener));
        QVERIFY(dialog);
        // Every other kind was last used in a folder of its own.
        QVERIFY(dialog->directory().absolutePath() != folder);
        dialog->setDirectory(folder);
        dialog->selectFile(QDir(folder).filePath(chosen));
        // QFileDialog makes accept() protected, while in QDialog it is public. The call through
        // the base class compiles and, being virtual, still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
        QTRY_VERIFY(!dialog->isVisible());
        // The import or export may go on after the dialog has closed; the setting is read when the
        // tasks are done.
        QTRY_VERIFY_WITH_TIMEOUT(!halvex::TaskManager::shared().isBusy(), taskTimeout);
        QCOMPARE(brisa::UserDefaults::standard().object(key).toString(), folder);
        // The list also has two kinds without a row here, the tag source and the sidecars, since
        // they must not take over this folder either.
        for (const char* other : {"OpenMediaLastFolder", "CSVTableLastFolder", "PresetFilesLastFolder",
                                  "KeywordFilesLastFolder", "TagSourceLastFolder", "SidecarsLastFolder"}) {
            if (key != QLatin1String(other))
                QVERIFY(brisa::UserDefaults::standard().object(QLatin1String(other)).toString() != folder);
        }

        // The same command again: the new dialog must start in the folder just used. It is then
        // cancelled, so nothing is opened or written a second time.
        dialog = qobject_cast<QFileDialog*>(open(opener));
        QVERIFY(dialog);
        QCOMPARE(dialog->directory().absolutePath(), folder);
        dialog->reject();
        QTRY_VERIFY(!dialog->isVisible());
        for (QWidget* other : QApplication::topLevelWidgets()) {
            if (other != editor_->window() && AppController::isOpenWindow(other))
                other->close();
        }
    }
};

QTEST_MAIN(WindowsTest)
#include "WindowsTest.moc"
