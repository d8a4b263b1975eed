#include "editor/EditorFileActions.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/ETTagEditor.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/ostrak/TagName.h"
#include "filebrowser/FileFilterOptionsWindowController.h"
#include "filebrowser/FileImportOptionsViewController.h"
#include "filebrowser/FileSortOptionsTableCellView.h"
#include "filebrowser/FileSortOptionsWindowController.h"
#include "filebrowser/FolderSettingsWindowController.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/settings/FileModelSettings.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorAlert.h"
#include "sectionkit/EditorCommandFamily.h"
#include "sectionkit/EditorCopyCutPasteCommand.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorViewCommand.h"
#include "support/DropEdits.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/FileActionsBench.h"
#include "support/ui/SectionViewStandIn.h"
#include "tagpickers/TagPickerSettings.h"
#include "tags/TagsSettings.h"
#include "widgets/ApplicationCommands.h"
#include "widgets/CommandActions.h"
#include "widgets/CommandHandle.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QButtonGroup>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

using namespace corvelle;
using corvelle::test::fixturePath;

namespace {

// The commands of the stand-in families.
enum class StandInCommand { shared, other, unknown };
// Only the type of the argument matters, so it has no name. The overload stands in the same
// namespace as the enum, where argument-dependent lookup finds it from a template defined
// elsewhere.
constexpr bool isCommandEnum(StandInCommand)
{
    return true;
}

// A family of one command, enabled or not as told, that counts its runs.
class StandInFamily : public EditorCommandFamily {
public:
    // The lambdas capture this, so a family must stay at its address and outlive whatever may
    // still call its commands. In the constructor the parameter hides the member of the same name,
    // hence this->enabled inside the lambda: it reads the member at each call, not the value
    // passed in.
    StandInFamily(StandInCommand command, bool enabled)
        : enabled(enabled)
    {
        setCommands({Command{command,
                             QStringLiteral("standIn"),
                             QStringLiteral("MainMenuCopy"),
                             {},
                             {},
                             [this] { return this->enabled; },
                             {},
                             [this] { ++performed; }}});
    }
    // Public so that a test can change the rule's answer after the commands have been handed over.
    bool enabled;
    // Goes up by one per run, which tells a command that was refused from one that ran, and shows
    // which of two families ran it.
    int performed = 0;
};

} // namespace

// The File menu's commands through the editor window: which family owns each, their rules, and
// what saving, selecting, removing, reloading, restoring and inspecting do to the files.
class EditorFileActionsTest : public test::FileActionsBench {
    Q_OBJECT

private:
    // Looks first for a visible message box among the top-level widgets, then for one anywhere
    // below the editor window. The second search ignores visibility, so a box owned by the window
    // still counts after it is hidden. A null result therefore means that such a box is gone, not
    // merely closed, and callers poll for both outcomes.
    QMessageBox* shownAlert() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
                return box;
        }
        return window_->controller().window()->findChild<QMessageBox*>();
    }

    // Removes the selection, which asks about its unsaved edits, and cancels the question.
    void removeSelectionAndCancelTheQuestion()
    {
        // The QVERIFY and QCOMPARE macros return from this helper alone when they fail. The
        // calling test goes on, so it has to ask currentTestFailed() before it relies on the
        // question having been cancelled.
        QVERIFY(window_->perform(EditorFileCommand::removeSelectedFiles));
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        QCOMPARE(alert->text(), localizedString("RemovingUnsavedFilesMessageText"));
        // The first button is the one that removes, so cancelling means clicking what is left.
        // Going by position keeps the test free of button texts, which are localized.
        for (QAbstractButton* button : alert->buttons()) {
            if (button != EditorAlert::firstButton(alert))
                button->click();
        }
        // The box may outlive the click until the event loop runs. Without this wait the next
        // search for an alert in the same test could find the old one.
        QTRY_VERIFY(!shownAlert());
    }

    // Until the actions have followed the changes of this turn.
    void settle() { QTRY_VERIFY(!window_->controller().commandActionSet().isRefreshScheduled()); }

private Q_SLOTS:
    // The first family that lists a command owns its action (its rule, its run); a command none
    // lists has no action in the window.
    void chainAsksInOrder()
    {
        // The two families for the shared command disagree on purpose: with the first disabled and
        // the second enabled, the answer shows which of them was asked.
        StandInFamily first(StandInCommand::shared, false);
        StandInFamily second(StandInCommand::shared, true);
        StandInFamily other(StandInCommand::other, true);
        // As the window lists its families.
        CommandActions actions(nullptr, CommandActions::Refresh::scheduled);
        for (const StandInFamily* family : {&first, &second, &other})
            actions.add(family->commands());
        // Three families give two actions, since shared is listed twice and the second listing
        // adds none.
        QCOMPARE(actions.actions().size(), 2);
        QAction* shared = actions.action(StandInCommand::shared);
        // The first family's rule, and its run.
        QVERIFY(!actions.refresh(shared));
        // The rule is checked on running too: with the first family disabled nothing runs, and the
        // call does not fall through to the second family, which is enabled. Once the first is
        // enabled, its count goes to 1 and the second's stays at 0.
        actions.perform(shared);
        QCOMPARE(first.performed, 0);
        first.enabled = true;
        actions.perform(shared);
        QCOMPARE(first.performed, 1);
        QCOMPARE(second.performed, 0);
        QVERIFY(actions.refresh(actions.action(StandInCommand::other)));
        QVERIFY(!actions.action(StandInCommand::unknown));

        // The application's commands are not the window's.
        QVERIFY(!window_->controller().commandAction(ApplicationCommands::preferences));
        // commandAction gave null for this command just above, so this also shows that
        // validateAction takes a null action and answers no.
        QVERIFY(!window_->controller().validateAction(window_->controller().commandAction(ApplicationCommands::preferences)));
        // Copy is the first family's even while it cannot copy.
        QVERIFY(window_->controller().commandAction(EditorCopyCutPasteCommand::copy));
        // No file has been opened at this point, so there is nothing to copy, yet the action
        // exists and is merely disabled.
        QVERIFY(!window_->controller().commandAction(EditorCopyCutPasteCommand::copy)->isEnabled());
    }

    // Each row gives one letter per state, and validation() builds a string of the same form in
    // the same order. Take "previous" with dddede: nothing to move to with an empty list, no
    // selection, or row 0 selected; possible from row 3; not possible with all selected, as row 0
    // is among them; possible from rows 1 and 2, the selection used for raw.
    void validation_data()
    {
        QTest::addColumn<CommandHandle>("action");
        QTest::addColumn<QString>("expected"); // enabled state with: empty list, none selected, first, last, all, raw
        // e = enabled, d = disabled, per state in that order
        QTest::newRow("open") << CommandHandle(EditorFileCommand::openFilesFromFinder) << "eeeeee";
        QTest::newRow("open from photos") << CommandHandle(EditorFileCommand::openFilesFromPhotos) << "eeeeee";
        // Enabled with a selection in the other sections but not in raw, although the last state
        // has two files selected. Inspecting follows the same pattern.
        QTest::newRow("reload") << CommandHandle(EditorFileCommand::reloadSelectedFiles) << "ddeeed";
        // Nothing is edited: there is nothing to restore, as nothing to save.
        QTest::newRow("restore") << CommandHandle(EditorFileCommand::restoreSelectedFiles) << "dddddd";
        QTest::newRow("remove") << CommandHandle(EditorFileCommand::removeSelectedFiles) << "ddeeee";
        QTest::newRow("remove all") << CommandHandle(EditorFileCommand::removeAllFiles) << "deeeee";
        QTest::newRow("save selected") << CommandHandle(EditorFileCommand::saveSelectedFiles) << "dddddd";
        QTest::newRow("save all") << CommandHandle(EditorFileCommand::saveAllEditedFiles) << "dddddd";
        QTest::newRow("previous") << CommandHandle(EditorFileCommand::selectPreviousFile) << "dddede";
        // The mirror of "previous": row 0 has a next file, row 3 has none, all selected includes
        // the last row, and rows 1 and 2 still have row 3 after them.
        QTest::newRow("next") << CommandHandle(EditorFileCommand::selectNextFile) << "ddedde";
        // Off when every file is selected already, and on in raw because only two of the four are.
        QTest::newRow("all") << CommandHandle(EditorFileCommand::selectAllFiles) << "deeede";
        QTest::newRow("none") << CommandHandle(EditorFileCommand::deselectAllFiles) << "ddeeee";
        QTest::newRow("invert") << CommandHandle(EditorFileCommand::invertFileSelection) << "deeeee";
        QTest::newRow("reveal") << CommandHandle(EditorFileCommand::revealSelectedFilesInFinder) << "ddeeee";
        QTest::newRow("inspect") << CommandHandle(EditorFileCommand::inspectSelectedFiles) << "ddeeed";
        // The one command here that needs the raw section, so only the sixth letter is e.
        QTest::newRow("uninspect") << CommandHandle(EditorFileCommand::uninspectSelectedFiles) << "ddddde";
    }

    void validation()
    {
        // One run covers the six states for a single command. The order of the record() calls is
        // the order of the letters, so a state added or moved here has to be added or moved in
        // every data row.
        QFETCH(CommandHandle, action);
        QFETCH(QString, expected);
        QString seen;
        // The action is looked up and its rule asked anew each time, so the scheduled refresh of
        // the actions plays no part and no settling is needed.
        auto record
            = [&] { seen += window_->controller().validateAction(window_->controller().commandAction(action)) ? u'e' : u'd'; };
        // Taken before openFour(), as this is the empty list state.
        record();
        openFour();
        window_->list().deselectAllFiles();
        record();
        window_->list().setSelection(brisa::IndexSet{0});
        record();
        window_->list().setSelection(brisa::IndexSet{3});
        record();
        window_->list().selectAllFiles();
        record();
        // Two middle rows, so that in raw both the previous and the next command have somewhere to
        // go and neither select all nor deselect all is pointless.
        window_->list().setSelection(brisa::IndexSet{1, 2});
        window_->controller().setContentSection(EditorContentSection::raw);
        // The effective section is checked because it could differ from the one requested, and the
        // sixth letter would then describe another state.
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::raw);
        record();
        QCOMPARE(seen, expected);
    }

    void saveCommandsFollowEdits()
    {
        openFour();
        window_->list().setSelection(brisa::IndexSet{1});
        // The edit is on row 3 while row 1 is selected. That separates the two commands: save all
        // looks at every file, save selected only at the selection.
        window_->list().files()[3]->editor()->setValue(QStringLiteral("Someone"), artist);
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles)));
        QVERIFY(!window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveSelectedFiles)));
        window_->list().setSelection(brisa::IndexSet{3});
        QVERIFY(window_->controller().validateAction(window_->controller().commandAction(EditorFileCommand::saveSelectedFiles)));
        // The edit is never saved, so it is dropped to leave no unsaved file behind in the window.
        dropEdits(*window_->list().files()[3]->editor());
    }

    void selectionCommands()
    {
        openFour();
        // With several rows selected, previous counts from the lowest and leaves a single row: {1,
        // 2} becomes {0}. Next, further down, counts from the highest: {0, 2} becomes {3}, not
        // {1}.
        window_->list().setSelection(brisa::IndexSet{1, 2});
        QVERIFY(window_->perform(EditorFileCommand::selectPreviousFile));
        QCOMPARE(window_->list().selection(), brisa::IndexSet{0});
        QVERIFY(!window_->perform(EditorFileCommand::selectPreviousFile));
        // perform() has just refused at the first row. Calling the action object directly goes
        // past that rule and shows that the method keeps to the list's bounds by itself. The same
        // is done at the last row below.
        window_->controller().fileActions().selectPreviousFile();
        QCOMPARE(window_->list().selection(), brisa::IndexSet{0});

        window_->list().setSelection(brisa::IndexSet{0, 2});
        QVERIFY(window_->perform(EditorFileCommand::selectNextFile));
        QCOMPARE(window_->list().selection(), brisa::IndexSet{3});
        window_->controller().fileActions().selectNextFile();
        QCOMPARE(window_->list().selection(), brisa::IndexSet{3});

        // Inverting within four rows turns {0, 2} into {1, 3}, and a second time gives back the
        // start.
        window_->list().setSelection(brisa::IndexSet{0, 2});
        QVERIFY(window_->perform(EditorFileCommand::invertFileSelection));
        QCOMPARE(window_->list().selection(), (brisa::IndexSet{1, 3}));
        QVERIFY(window_->perform(EditorFileCommand::invertFileSelection));
        QCOMPARE(window_->list().selection(), (brisa::IndexSet{0, 2}));
        QVERIFY(window_->perform(EditorFileCommand::selectAllFiles));
        QCOMPARE(window_->list().selection().count(), 4);
        QVERIFY(window_->perform(EditorFileCommand::deselectAllFiles));
        QVERIFY(window_->list().selection().isEmpty());
    }

    // A removal leaves the files on disk; edits ask first, and only the first button removes.
    void removeAsksForUnsavedEdits()
    {
        openFour();
        const QString removedPath = window_->list().files()[0]->url().toLocalFile();
        window_->list().setSelection(brisa::IndexSet{0});
        // This file has no edits, so it goes without a question and the count can be checked at
        // once.
        QVERIFY(window_->perform(EditorFileCommand::removeSelectedFiles));
        QCOMPARE(window_->list().files().size(), 3);
        QVERIFY(QFile::exists(removedPath));

        // Rows have moved up after the removal: row 1 is now the file that was opened third. The
        // selection {0, 1} mixes one unedited file with one edited, and cancelling must keep both.
        window_->list().files()[1]->editor()->setValue(QStringLiteral("Someone"), artist);
        window_->list().setSelection(brisa::IndexSet{0, 1});
        removeSelectionAndCancelTheQuestion();
        if (QTest::currentTestFailed())
            return;
        QMessageBox* alert = nullptr;
        QCOMPARE(window_->list().files().size(), 3);
        QVERIFY(window_->list().files()[1]->editor()->hasEdits());

        // The files asked about are removed, not the selection as it is when the alert ends.
        QVERIFY(window_->perform(EditorFileCommand::removeSelectedFiles));
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        // Changed while the question is open. Rows 0 and 1 were asked about, so the file at row 2
        // must be the one left. Had the selection been read when the alert ended, row 2 would have
        // gone and two files would remain.
        window_->list().setSelection(brisa::IndexSet{2});
        const MetadataFilePointer kept = window_->list().files()[2];
        EditorAlert::firstButton(alert)->click();
        QTRY_COMPARE(window_->list().files().size(), 1);
        QCOMPARE(window_->list().files().first(), kept);

        // A file that arrives while the question is open stays.
        window_->list().files()[0]->editor()->setValue(QStringLiteral("Someone"), artist);
        QVERIFY(window_->perform(EditorFileCommand::removeAllFiles));
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        const MetadataFilePointer arrived = std::make_shared<MetadataFile>(
            std::make_shared<halvex::TagEditor>(halvex::TagStorage(halvex::TagStorageSource(QUrl::fromLocalFile(QStringLiteral("/late.jpg"))))));
        // Has to come before the click, so that the list holds two files when the answer is given:
        // the one asked about and the new one. Only the first may go.
        window_->list().appendFiles({arrived});
        EditorAlert::firstButton(alert)->click();
        QTRY_COMPARE(window_->list().files(), QList<MetadataFilePointer>{arrived});
        // Called on the list, not through the command, so no question is involved. An empty list
        // brings back the welcome section.
        window_->list().removeAllFiles();
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::welcome);
    }

    // Any edited file of the selection asks, wherever it stands in it.
    void removeAsksWhereverTheEditedFileStands_data()
    {
        QTest::addColumn<int>("edited");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
    }

    void removeAsksWhereverTheEditedFileStands()
    {
        QFETCH(int, edited);
        openFour();
        // Verified because an edit that was not accepted would raise no question, and the failure
        // would then show up in the wrong place.
        QVERIFY(window_->list().files()[edited]->editor()->setValue(QStringLiteral("Someone"), artist));
        window_->list().setSelection(brisa::IndexSet{0, 1, 2});
        removeSelectionAndCancelTheQuestion();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(window_->list().files().size(), 4);
    }

    // A reload reads the file again into the same editor, keeping the list as it is.
    void reloadReadsExternalChanges()
    {
        openFour();
        const MetadataFilePointer file = window_->list().files()[2];
        const QString path = file->url().toLocalFile();
        QProcess exiftool;
        // Needs exiftool on the search path. -overwrite_original keeps it from leaving a backup
        // copy next to the file.
        exiftool.start(QStringLiteral("exiftool"),
                       {QStringLiteral("-overwrite_original"), QStringLiteral("-IFD0:Artist=Outside"), path});
        QVERIFY(exiftool.waitForFinished(30000));
        QCOMPARE(exiftool.exitCode(), 0);
        // Shows that the editor still holds the old value after the change on disk, so that the
        // later match can only come from the reload.
        QVERIFY(file->editor()->currentValue(artist) != QStringLiteral("Outside"));
        window_->list().setSelection(brisa::IndexSet{2});
        QVERIFY(window_->perform(EditorFileCommand::reloadSelectedFiles));
        // The read may go on after perform() returns, so the value is looked at only once the
        // tasks are done.
        test::waitForTasks();
        QCOMPARE(window_->list().files().size(), 4);
        // Compares pointers: the file object held since before the reload must still be the one in
        // row 2.
        QCOMPARE(window_->list().files()[2], file);
        QCOMPARE(file->editor()->currentValue(artist), QStringLiteral("Outside"));
    }

    void restoreDropsEditsWithoutWriting()
    {
        openFour();
        const QString path = window_->list().files()[1]->url().toLocalFile();
        // Read before the edit is made. The lambda closes the file as it returns, so no handle is
        // open while the command runs.
        const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        window_->list().files()[1]->editor()->setValue(QStringLiteral("Someone"), artist);
        window_->list().setSelection(brisa::IndexSet{1});
        QVERIFY(window_->perform(EditorFileCommand::restoreSelectedFiles));
        test::waitForTasks();
        QVERIFY(!window_->list().files()[1]->editor()->hasEdits());
        QFile after(path);
        QVERIFY(after.open(QIODevice::ReadOnly));
        // A comparison of all bytes also catches a rewrite that would leave the tag values equal.
        QCOMPARE(after.readAll(), before);
    }

    void revealHandsOverSelectedFiles()
    {
        openFour();
        QList<QUrl> shown;
        // Replaces the viewer with a recorder, so that no file manager opens and the handed over
        // list can be compared, order included.
        window_->controller().fileActions().setFileViewer([&shown](const QList<QUrl>& urls) { shown = urls; });
        window_->list().setSelection(brisa::IndexSet{1, 3});
        QVERIFY(window_->perform(EditorFileCommand::revealSelectedFilesInFinder));
        QCOMPARE(shown, (QList<QUrl>{window_->list().files()[1]->url(), window_->list().files()[3]->url()}));
        // Emptied so that the check below cannot be misled by the two files of the first call.
        shown.clear();
        window_->list().deselectAllFiles();
        // The command is disabled without a selection, so the method is called directly. The check
        // holds whether the viewer is not called or gets an empty list.
        window_->controller().fileActions().revealSelectedFilesInFinder();
        QVERIFY(shown.isEmpty());
    }

    void inspectAndUninspect()
    {
        openFour();
        // The section changes some time after the files are opened. It is waited for because
        // uninspecting has to lead back to it.
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        // Refused, as the window is not in the raw section yet.
        QVERIFY(!window_->perform(EditorFileCommand::uninspectSelectedFiles));
        window_->list().selectAllFiles();
        QVERIFY(window_->perform(EditorFileCommand::inspectSelectedFiles));
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::raw);
        QVERIFY(window_->perform(EditorFileCommand::uninspectSelectedFiles));
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
    }

    // Up to twenty selected files are inspected; more raise an alert and the section stays.
    void inspectIsLimitedToTwentyFiles()
    {
        QList<QUrl> urls;
        // Twenty-one copies of one fixture, photo1.jpg to photo21.jpg: one more than the limit,
        // each with a path of its own.
        for (int i = 1; i <= 21; ++i)
            urls << QUrl::fromLocalFile(copy(QStringLiteral("photo.jpg"), QStringLiteral("photo%1.jpg").arg(i)));
        window_->controller().addFiles(urls);
        QTRY_COMPARE_WITH_TIMEOUT(window_->list().files().size(), 21, taskTimeout);
        QTRY_COMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        brisa::IndexSet twenty;
        // Rows 0 to 19, exactly the limit, which is still allowed.
        for (int row = 0; row < 20; ++row)
            twenty.insert(row);
        window_->list().setSelection(twenty);
        QVERIFY(window_->perform(EditorFileCommand::inspectSelectedFiles));
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::raw);
        QVERIFY(!shownAlert());
        QVERIFY(window_->perform(EditorFileCommand::uninspectSelectedFiles));

        window_->list().selectAllFiles();
        // True although nothing gets inspected: the limit is not part of the command's rule but is
        // applied when it runs, which is how the user gets to see a message instead of a disabled
        // item.
        QVERIFY(window_->perform(EditorFileCommand::inspectSelectedFiles));
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()) != nullptr);
        QCOMPARE(alert->text(), localizedString("EditorInspectIsLimitedTo20FilesMessageText"));
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        EditorAlert::firstButton(alert)->click();
        QTRY_VERIFY(!shownAlert());
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::preview);
        // The refusal leaves the selection alone, so the user can reduce it without starting over.
        QCOMPARE(window_->list().selection().count(), 21);
    }

    // One action per command, named after it, held by the window (for its shortcut), the open
    // menu and the context menu alike.
    void oneActionPerCommand()
    {
        QAction* open = window_->controller().commandAction(EditorFileCommand::openFilesFromFinder);
        QVERIFY(open);
        QCOMPARE(CommandHandle::of(open), CommandHandle(EditorFileCommand::openFilesFromFinder));
        QVERIFY(window_->controller().openFilesMenu()->actions().contains(open));
        QVERIFY(window_->controller().window()->actions().contains(open));
        QAction* save = window_->controller().commandAction(EditorFileCommand::saveSelectedFiles);
        QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::Save));
        QVERIFY(window_->controller().fileContextualMenu()->actions().contains(save));
        QStringList names;
        QList<CommandHandle> commands;
        for (QAction* action : window_->controller().commandActions()) {
            names << action->objectName();
            commands << CommandHandle::of(action);
        }
        // removeDuplicates() returns how many entries it took out, so zero means that every name
        // is unique. The handles are compared as a set as well, since two actions could have
        // different names and still stand for the same command.
        QCOMPARE(names.removeDuplicates(), qsizetype(0));
        QCOMPARE(QSet<CommandHandle>(commands.begin(), commands.end()).size(), commands.size());
        QVERIFY(commands.contains(EditorViewCommand::switchToMapSection)
                && commands.contains(EditorCopyCutPasteCommand::copy));
        // A preset item stands for its preset: the command has no action of its own.
        QVERIFY(!names.contains(QStringLiteral("applyPreset:")));
    }

    // The states follow the selection, the section and the settings once the changes of a turn
    // are in, and are right again when a menu opens after a change nothing announced (an edit).
    void statesFollowChanges()
    {
        // From here on the states are read from the QActions themselves, so every change has to be
        // followed by settle() before its effect is checked.
        openFour();
        QAction* saveSelected = window_->controller().commandAction(EditorFileCommand::saveSelectedFiles);
        QAction* removeSelected = window_->controller().commandAction(EditorFileCommand::removeSelectedFiles);
        QAction* reload = window_->controller().commandAction(EditorFileCommand::reloadSelectedFiles);
        QAction* enableSidebar = window_->controller().commandAction(EditorViewCommand::enableEditingSidebar);
        window_->list().files()[2]->editor()->setValue(QStringLiteral("Someone"), artist);
        // Row 2 is edited and row 0 is selected: there is something to remove but nothing to save
        // in the selection.
        window_->list().setSelection(brisa::IndexSet{0});
        settle();
        QVERIFY(!saveSelected->isEnabled());
        QVERIFY(removeSelected->isEnabled());
        window_->list().setSelection(brisa::IndexSet{2});
        settle();
        QVERIFY(saveSelected->isEnabled());
        window_->list().deselectAllFiles();
        settle();
        QVERIFY(!saveSelected->isEnabled());
        QVERIFY(!removeSelected->isEnabled());

        window_->list().setSelection(brisa::IndexSet{1});
        settle();
        QVERIFY(reload->isEnabled());
        window_->controller().setContentSection(EditorContentSection::raw);
        settle();
        QVERIFY(!reload->isEnabled());
        window_->controller().setContentSection(EditorContentSection::tags);
        settle();
        QVERIFY(reload->isEnabled());
        // Written to the defaults directly, not through the window, which shows that the actions
        // follow the stored setting. Enabling the sidebar is offered only while it is disabled.
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::disabled);
        settle();
        QVERIFY(enableSidebar->isEnabled());
        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::enabled);
        settle();
        QVERIFY(!enableSidebar->isEnabled());
        QVERIFY(window_->controller().commandAction(EditorViewCommand::toggleEditingSidebar)->isChecked());

        // An edit posts nothing: the context menu sets the states as it opens.
        window_->controller().setContentSection(EditorContentSection::preview);
        // Row 1 is still selected and has no edits, so saving starts out disabled before the edit
        // below.
        settle();
        QVERIFY(!saveSelected->isEnabled());
        window_->list().files()[1]->editor()->setValue(QStringLiteral("Someone else"), artist);
        // Emitting the signal stands in for opening the menu, without a popup that would have to
        // be closed again. There is no settle() in between, as it is this signal that has to bring
        // the state up to date.
        Q_EMIT window_->controller().fileContextualMenu()->aboutToShow();
        QVERIFY(saveSelected->isEnabled());
        // The two rows edited in this test; row 1 at the end, row 2 at the start.
        for (int index : {1, 2})
            dropEdits(*window_->list().files()[index]->editor());
        // The standard defaults are shared beyond this window, so the sidebar state written above
        // is not left there.
        brisa::UserDefaults::standard().setObject(Settings::tagEditingSidebarState().name(), {});
    }

    // Ctrl+A and Ctrl+Shift+A select and deselect every file, unless a text field has the focus:
    // then Select All selects its text.
    void selectAllActsOnTheFileTable()
    {
        openFour();
        QMainWindow* window = window_->controller().window();
        // Shortcuts reach a window only while it is active, so the key clicks have to wait for
        // that.
        QVERIFY(QTest::qWaitForWindowActive(window));
        window_->list().setSelection(brisa::IndexSet{1});
        // Takes the focus away from any text field, which would otherwise get Ctrl+A for itself.
        window->setFocus();
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(window_->list().selection().count(), 4);
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(window_->list().selection().isEmpty());

        auto* field = new QLineEdit(QStringLiteral("Harbour"), window);
        field->show();
        field->setFocus();
        // Select All decides by the focused widget, so the focus must have arrived before the
        // states are refreshed.
        QTRY_COMPARE(QApplication::focusWidget(), field);
        // A different command from selectAllFiles: this one chooses between the text field and the
        // files.
        QAction* selectAll = window_->controller().commandAction(EditorFileCommand::selectAll);
        window_->controller().refreshCommandActions();
        QVERIFY(selectAll->isEnabled());
        selectAll->trigger();
        QCOMPARE(field->selectedText(), QStringLiteral("Harbour"));
        // The files were deselected above, so a selection here would mean that the command had
        // acted on the table as well.
        QVERIFY(window_->list().selection().isEmpty());
        delete field;
    }
};

// Builds the QApplication that the widgets need and runs the private slots as tests. The class is
// declared in a .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(EditorFileActionsTest)
#include "EditorFileActionsTest.moc"
