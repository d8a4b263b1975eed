/*
 * Walks an editor window through eight states and records, as a string of e and d letters, whether
 * a command is enabled in each. rules_data() supplies the command, a flag for the editing
 * presenter and the expected string; rules() runs once per row and appends a letter per state. The
 * states build on one another: the edit made for the fifth letter is still present for the sixth
 * and seventh, so reordering the steps changes what the strings mean. A second test narrows the
 * engine's media types and checks that the download command hides without its enabled state
 * changing.
 */
#include "editing/TagEditingWindowController.h"
#include "editkit/EditionEditStepViewController.h"
#include "editor/EditorTagActions.h"
#include "editor/EditorTagEditingPresenter.h"
#include "editor/EditorWindowController.h"
#include "editor/TagEditingPresenter.h"
#include "engine/halvex/kit/KitSettings.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagEditorList.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "GateTask.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditingSidebarState.h"
#include "sectionkit/EditorMediaInfoCommand.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorTagBlockCommand.h"
#include "sectionkit/EditorTagCommand.h"
#include "sectionkit/EditorTagPanelCommand.h"
#include "sectionkit/EditorViewController.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "support/ui/TagActionsBench.h"
#include "tagpickers/TagStreamsPickerWindowController.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/SectionPopUpMenu.h"
#include "tags/TagsSettings.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QScopeGuard>
#include <QTableView>
#include <QTemporaryDir>
#include <QPointer>
#include <QtTest>

using namespace corvelle;

// When the Tags menu's commands are on: each command's rule over the states of the editor
// window, and the download command shown only while the engine reads movies.
class EditorTagCommandRulesTest : public test::TagActionsBench {
    Q_OBJECT

private Q_SLOTS:
    // The rules of the Tags menu over the states of the window: e enabled, d disabled, one letter
    // per state. The editing windows that the editing area supplies are there or not.
    void rules_data()
    {
        // One column holds commands of four types, those of EditorTagCommand,
        // EditorTagPanelCommand, EditorTagBlockCommand and EditorMediaInfoCommand, because
        // CommandHandle wraps them.
        QTest::addColumn<CommandHandle>("action");
        QTest::addColumn<bool>("editingWindows");
        // States: no file open; preview with a photo selected; tags with a photo and no row
        // selected; tags with the Make row selected; the same row edited; the same row while an
        // edition runs; the Make row over both photos (several values, one edited); raw with a
        // photo selected.
        QTest::addColumn<QString>("expected");
        // Read the string by position: "deeeeeed" is off with no file, on in the six preview and
        // tags states, and off again in raw.
        QTest::newRow("R1 family") << CommandHandle(EditorTagCommand::clearEXIFTags) << false << "deeeeeed";
        QTest::newRow("R1 all streams") << CommandHandle(EditorTagCommand::copyAllStreams) << false << "deeeeeed";
        QTest::newRow("R1 chosen streams")
            << CommandHandle(EditorTagCommand::clearChosenStreams) << false << "deeeeeed";
        // A restore needs an unsaved edit to drop.
        QTest::newRow("R1 chosen streams, restored")
            << CommandHandle(EditorTagCommand::restoreChosenStreams) << false << "ddddeeed";
        // The third letter is d because no row is selected yet. The sixth is e: a running edition
        // does not turn this command off.
        QTest::newRow("R2 selected rows") << CommandHandle(EditorTagCommand::clearSelectedTags) << false << "dddeeeed";
        QTest::newRow("R3 displayed rows")
            << CommandHandle(EditorTagCommand::clearDisplayedTags) << false << "ddeeeeed";
        QTest::newRow("R3 displayed rows, restored")
            << CommandHandle(EditorTagCommand::restoreDisplayedTags) << false << "ddddeeed";
        // The presenter is set here and the command still stays off, because the selected row is
        // Make and not a date.
        QTest::newRow("R4 selected dates, none selected")
            << CommandHandle(EditorTagCommand::syncSelectedDateTags) << true << "dddddddd";
        QTest::newRow("R5 displayed dates")
            << CommandHandle(EditorTagCommand::syncDisplayedDateTags) << true << "ddeeeeed";
        // The same command as in the row above with the flag false: letters three to seven turn
        // from e to d, so the presenter alone makes the difference.
        QTest::newRow("R5 without the sheet")
            << CommandHandle(EditorTagCommand::syncDisplayedDateTags) << false << "dddddddd";
        // The sixth letter is d because a single value can't be edited while an edition locks the
        // table. The seventh is e: a row with several values can be edited.
        QTest::newRow("R6 edit") << CommandHandle(EditorTagCommand::editSelectedTableValue) << true << "dddeeded";
        QTest::newRow("R6 raw edit") << CommandHandle(EditorTagCommand::rawEditSelectedTableValue) << true
                                     << "dddeeded";
        QTest::newRow("R6 without the sheet")
            << CommandHandle(EditorTagCommand::editSelectedTableValue) << false << "dddddddd";
        // Needs an edited value, hence d at the fourth letter and e at the fifth. Unlike
        // restoreDisplayedTags, it goes off while an edition runs: the sixth letter is d here and
        // e there.
        QTest::newRow("R7 restore value")
            << CommandHandle(EditorTagCommand::restoreSelectedTableValue) << false << "ddddeded";
        QTest::newRow("R8 clear value") << CommandHandle(EditorTagCommand::clearSelectedTableValue) << false
                                        << "dddeeded";
        QTest::newRow("R8 force value") << CommandHandle(EditorTagCommand::forceSelectedTableValue) << false
                                        << "dddeeded";
        // The seventh letter is d: over two photos whose Make values differ there is no single
        // value to copy. Pasting, below, stays on in that state.
        QTest::newRow("R9 copy value") << CommandHandle(EditorTagCommand::copySelectedTableValue) << false
                                       << "dddeeddd";
        QTest::newRow("R10 cut value") << CommandHandle(EditorTagCommand::cutSelectedTableValue) << false << "dddeeddd";
        QTest::newRow("R11 paste value") << CommandHandle(EditorTagCommand::pasteSelectedTableValue) << false
                                         << "dddeeded";
        QTest::newRow("R12 paste tags") << CommandHandle(EditorTagCommand::clearAndPasteTags) << false << "deeeeeed";
        QTest::newRow("R13 select next") << CommandHandle(EditorTagCommand::selectNextTags) << false << "ddeeeeed";
        QTest::newRow("R13 select dates") << CommandHandle(EditorTagCommand::selectDateTags) << false << "ddeeeeed";
        QTest::newRow("R14 select panel")
            << CommandHandle(EditorTagPanelCommand::showTagSelectPanel) << false << "ddeeeeed";
        QTest::newRow("R15 filter panel")
            << CommandHandle(EditorTagPanelCommand::showTagFilterPanel) << false << "ddeeeeed";
        // The one command in the table that is on with no file open and in raw.
        QTest::newRow("R0 manage panel") << CommandHandle(EditorTagPanelCommand::showTagManagePanel) << false
                                         << "eeeeeeee";
        QTest::newRow("R16 folder sync, no folder")
            << CommandHandle(EditorTagBlockCommand::showSyncFolderTagsPanel) << true << "dddddddd";
        QTest::newRow("R17 movie plist") << CommandHandle(EditorTagBlockCommand::deleteItunMoviPlist) << false
                                         << "deeeeeed";
        QTest::newRow("R1 block deletion")
            << CommandHandle(EditorTagBlockCommand::deleteXMPStreamBlock) << false << "deeeeeed";
        QTest::newRow("R1 download") << CommandHandle(EditorMediaInfoCommand::downloadVideoInfo) << false << "deeeeeed";
    }

    void rules()
    {
        QFETCH(CommandHandle, action);
        QFETCH(bool, editingWindows);
        QFETCH(QString, expected);
        // Set on the class and not on one window, so it holds for the empty controller below as
        // well as for window_. It has to come before the first letter is taken.
        if (editingWindows)
            EditorWindowController::setTagEditingPresenter(presenter_);
        // Both forms of content are supplied, plain text and copied tags, so that an empty
        // pasteboard can't be the reason a paste command is off.
        halvex::TagPasteboard::shared().setText(QStringLiteral("Pasted"));
        halvex::TagPasteboard::shared().setCopiedTags({{name(make), QStringLiteral("Copied")}});
        QString found;
        // Appends the letter for the state the window is in at the moment of the call, so each
        // state must be fully set up before probe() runs.
        const auto probe = [&] { found += isEnabled(action) ? QLatin1Char('e') : QLatin1Char('d'); };
        {
            // The state without a file gets a controller of its own, which is gone at the end of
            // the block; window_ serves the other seven letters.
            EditorWindowController empty;
            empty.refreshCommandActions();
            QAction* item = empty.commandAction(action);
            found += (item ? item->isEnabled() : empty.validateAction(empty.commandAction(action))) ? QLatin1Char('e')
                                                                                           : QLatin1Char('d');
        }
        window_->controller().setContentSection(EditorContentSection::preview);
        selectFiles({0});
        probe();
        window_->controller().setContentSection(EditorContentSection::tags);
        selectEntries({});
        probe();
        selectEntries({entryOf(make)});
        probe();
        const halvex::TagEditorList photo({editor(0)});
        // The edit goes through the task manager as an EditionTask, and the lambda holds its own
        // copy of the editor list. Waiting for the task makes sure that the fifth letter sees the
        // edited value.
        halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>(
            [photo] { photo.setValue(QStringLiteral("Edited"), name(make)); }));
        test::waitForTasks();
        probe();
        // A closed gate keeps an edition running for as long as the sixth letter needs. The lock
        // is waited for, since probing before the table is locked would repeat the fifth state.
        const std::shared_ptr<test::GateTask> gate = test::addGateTask({}, true);
        QTRY_VERIFY(window_->table().isLocked());
        probe();
        // The edition must end before the selection changes, or the seventh letter would still
        // show the rules of a locked table.
        gate->open();
        test::waitForTasks();
        selectFiles({0, 1});
        selectEntries({entryOf(make)});
        // Checks the setup, not the rule: the first photo's Make is now "Edited" and the second
        // keeps its own. If the two were equal, the seventh letter would test a single value
        // again.
        QCOMPARE(window_->table().content().valueSet().commonValue().kind(), halvex::MultiValuedString::Kind::multiple);
        probe();
        window_->controller().setContentSection(EditorContentSection::raw);
        selectFiles({0});
        probe();
        // Comparing the whole string at the end shows every state that differs by its position,
        // where a check per state would stop at the first.
        QCOMPARE(found, expected);
    }

    // The download command is shown only while the engine reads movies; shown or not, its rule
    // alone answers.
    void downloadIsShownForMovies()
    {
        halvex::KitSettings& kit = halvex::KitSettings::shared();
        const QSet<halvex::MediaType> all = kit.supportedMediaTypes();
        // The settings are shared by the whole process and a failing QVERIFY returns at once, so a
        // scope guard puts the media types back on each way out.
        const auto restore = qScopeGuard([&] { kit.setSupportedMediaTypes(all); });
        selectFiles({0});
        const CommandHandle download = EditorMediaInfoCommand::downloadVideoInfo;
        QAction* item = window_->controller().commandAction(download);
        // Validation comes before each look at isVisible(), because the change of media types is
        // made behind the action's back.
        QVERIFY(window_->controller().validateAction(item));
        QVERIFY(item->isVisible());
        // Audio and sidecar leave out movies: the command is hidden, yet validateAction() still
        // answers true.
        kit.setSupportedMediaTypes(halvex::MediaType::types({halvex::MediaKind::audio, halvex::MediaKind::sidecar}));
        QVERIFY(window_->controller().validateAction(item));
        QVERIFY(!item->isVisible());
        // The types still leave out movies here, so the answer turns false because of the raw
        // section alone.
        window_->controller().setContentSection(EditorContentSection::raw);
        QVERIFY(!window_->controller().validateAction(item));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this .cpp file.
QTEST_MAIN(EditorTagCommandRulesTest)
#include "EditorTagCommandRulesTest.moc"
