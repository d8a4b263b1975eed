/*
 * Checks which tags the tag commands of an editor window reach, reading the result from the edited
 * state of each file, the shared tag pasteboard, the user defaults and the table's selection. A
 * test selects files and table entries, triggers a command, and calls test::waitForTasks() before
 * it looks at edits, since tag edits run as queued tasks and are not there when the trigger
 * returns. The data-driven tests reduce an outcome to a list of probe tags or entry indexes and
 * compare it with the row's expected list. The editing tests look instead at what was asked of the
 * editing sheet and sidebar, first through a recording presenter and then through the real one.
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
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;
using ostrak::TagStream;

namespace {

// One tag of each family: which of them an action reached tells its scope.
const QStringList probes{test::TagActionsBench::make, test::TagActionsBench::iptcObjectName,
                         test::TagActionsBench::dcTitle, test::TagActionsBench::itemTitle};

} // namespace

// The Tags menu's commands on tags, driven through the editor window's actions on fixture files.
class EditorTagActionsTest : public test::TagActionsBench {
    Q_OBJECT

private:
    // The section items of the menu do `command` through the window, as the main menu's do.
    void attachSections(SectionPopUpMenu& menu, EditorWindowInterface::SectionCommand command)
    {
        // The callbacks outlive this call, so they capture a copy of the pointer and not a
        // reference to a local. The window must outlive the menu; both callers keep the menu on
        // their stack while the window belongs to the fixture.
        EditorWindowController* window = &window_->controller();
        menu.setApplySection(
            [window, command](const QList<TagName>& names) { return window->canApplySection(command, names); },
            [window, command](const QList<TagName>& names) { window->applySection(command, names); });
    }

    // Returns false, with nothing triggered, when the action is disabled. QAction::trigger()
    // itself returns nothing, so this result is how a test tells "off" from "done". A true result
    // does not mean that queued edits have finished.
    bool trigger(CommandHandle action)
    {
        if (!isEnabled(action))
            return false;
        window_->controller().commandAction(action)->trigger();
        return true;
    }

    // Every probe of every file edited, so that a restore shows what it reached.
    void stageEdits()
    {
        // Takes the editors of all files, not just the ones a test will select: a restore that
        // strays into an unselected file can only be noticed if that file had an edit to lose.
        QList<std::shared_ptr<halvex::TagEditor>> all;
        for (int row = 0; row < window_->list().files().size(); ++row)
            all << editor(row);
        const halvex::TagEditorList editors(all);
        // The list is captured by value because the lambda runs later, from the task queue. The
        // whole staging is one task.
        halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>([editors] {
            for (const QString& raw : probes)
                editors.setValue(QStringLiteral("Staged"), name(raw));
        }));
        // Without this wait a caller could record the edited state before the staged values are
        // in.
        test::waitForTasks();
    }

    // Returns null while no picker is visible, so callers poll it. Hidden pickers are skipped
    // because one that has been closed may still be a child of the window.
    TagStreamsPickerWindowController* shownPicker() const
    {
        for (auto* picker : window_->controller().window()->findChildren<TagStreamsPickerWindowController*>()) {
            if (picker->isVisible())
                return picker;
        }
        return nullptr;
    }

private Q_SLOTS:
    // Each restore, clear and copy command reaches exactly the tags of its scope, in the selected
    // files only (the first photo and the movie; the second photo is never touched).
    void groupCommands_data()
    {
        QTest::addColumn<CommandHandle>("action");
        QTest::addColumn<EditorTagActions::Operation>("operation");
        QTest::addColumn<EditorTagActions::Scope>("scope");
        QTest::addColumn<QStringList>("reached");
        using Scope = EditorTagActions::Scope;
        const QStringList all = probes;
        // The probes expected for each scope. Each list keeps the order of `probes`, because the
        // test collects its findings in that order and compares the two lists element by element.
        const QHash<Scope, QStringList> scopes{
            {Scope::exif, {make}},
            {Scope::iptc, {iptcObjectName}},
            {Scope::xmp, {dcTitle}},
            {Scope::quicktime, {itemTitle}},
            // The rows of Make and the XMP title are selected.
            {Scope::selectedRows, {make, dcTitle}},
            {Scope::displayedRows, all},
            // The "Words" section.
            {Scope::chosenSection, {iptcObjectName, dcTitle}},
            // EXIF and XMP are chosen in the picker.
            {Scope::chosenStreams, {make, dcTitle}},
            {Scope::allStreams, all},
        };
        // Each verb's commands, in the order of the scopes above.
        const QList<Scope> order{Scope::exif,          Scope::iptc,          Scope::xmp,
                                 Scope::quicktime,     Scope::selectedRows,  Scope::displayedRows,
                                 Scope::chosenSection, Scope::chosenStreams, Scope::allStreams};
        using C = EditorTagCommand;
        using Operation = EditorTagActions::Operation;
        // Commands are matched to scopes by position alone. Each list needs one command per entry
        // of `order`: a swapped pair would test a command against another scope's tags, and a
        // short list would be read past its end.
        const QList<std::tuple<const char*, Operation, QList<CommandHandle>>> verbs{
            {"restore",
             Operation::restore,
             {C::restoreEXIFTags, C::restoreIPTCTags, C::restoreXMPTags, C::restoreQuicktimeTags,
              C::restoreSelectedTags, C::restoreDisplayedTags, C::restoreChosenSection, C::restoreChosenStreams,
              C::restoreAllStreams}},
            {"clear",
             Operation::clear,
             {C::clearEXIFTags, C::clearIPTCTags, C::clearXMPTags, C::clearQuicktimeTags, C::clearSelectedTags,
              C::clearDisplayedTags, C::clearChosenSection, C::clearChosenStreams, C::clearAllStreams}},
            {"copy",
             Operation::copy,
             {C::copyEXIFTags, C::copyIPTCTags, C::copyXMPTags, C::copyQuicktimeTags, C::copySelectedTags,
              C::copyDisplayedTags, C::copyChosenSection, C::copyChosenStreams, C::copyAllStreams}},
        };
        for (const auto& [verb, operation, commands] : verbs) {
            // Makes 3 x 9 = 27 rows. For example, index 4 of "clear" becomes "clear, scope 4":
            // clearSelectedTags with selectedRows, expected to reach Make and the XMP title.
            for (qsizetype index = 0; index < order.size(); ++index)
                QTest::addRow("%s, scope %d", verb, int(index))
                    << commands[index] << operation << order[index] << scopes.value(order[index]);
        }
    }

    // Records which probes are edited in three files, runs the command by the route its scope
    // needs, then derives the probes reached from what changed. A restore shows as edited before
    // and not after, a clear as the reverse, and a copy only on the pasteboard.
    void groupCommands()
    {
        QFETCH(CommandHandle, action);
        QFETCH(EditorTagActions::Operation, operation);
        QFETCH(EditorTagActions::Scope, scope);
        QFETCH(QStringList, reached);
        // Three verbs times nine scopes. A group command added or dropped without a matching
        // change to the rows above fails here.
        QCOMPARE(EditorTagActions::groupCommands().size(), 27);
        const bool restoring = operation == EditorTagActions::Operation::restore;
        const bool copying = operation == EditorTagActions::Operation::copy;
        // Only a restore starts from staged edits. A clear is recognised by a probe that becomes
        // edited, so it must start unedited, and the copy rows end by checking that no file has
        // edits.
        if (restoring)
            stageEdits();
        selectFiles({0, 2});
        selectEntries({entryOf(make), entryOf(dcTitle)});
        const auto before = [&](int row, const QString& raw) { return editor(row)->isEdited(name(raw)); };
        // Keyed by the row number followed by the tag name. QHash::value() gives false for an
        // absent key, so a lookup that built its key differently would silently read "not edited".
        QHash<QString, bool> editedBefore;
        for (int row : {0, 1, 2}) {
            for (const QString& raw : probes)
                editedBefore.insert(QString::number(row) + raw, before(row, raw));
        }

        // These rows do not trigger `action`. The section is picked by the menu item, so the
        // command is run through a section menu set up for the same verb.
        if (scope == EditorTagActions::Scope::chosenSection) {
            using Section = EditorWindowInterface::SectionCommand;
            SectionPopUpMenu menu;
            attachSections(menu, restoring ? Section::restoreTags : copying ? Section::copyTags : Section::clearTags);
            menu.reload();
            QAction* words = nullptr;
            // An item's data is the index of its section, and "Words" is section 1, after
            // "Camera". Items without data read as 0 and so cannot be taken for it.
            for (QAction* item : menu.actions()) {
                if (item->data().toInt() == 1)
                    words = item;
            }
            QVERIFY(words);
            // The menu is never popped up here, so the signal it would send on opening is sent by
            // hand before the item's enabled state is read.
            Q_EMIT menu.aboutToShow();
            QVERIFY(words->isEnabled());
            words->trigger();
        } else if (scope == EditorTagActions::Scope::chosenStreams) {
            QVERIFY(trigger(action));
            TagStreamsPickerWindowController* picker = nullptr;
            QTRY_VERIFY((picker = shownPicker()) != nullptr);
            picker->selectTagStreams({TagStream::streamEXIF(), TagStream::streamXMP()});
            // QPointer turns null when the picker is deleted, which is the event waited for below.
            // The raw pointer would dangle and could not show it.
            const QPointer<TagStreamsPickerWindowController> ending(picker);
            picker->applySheet();
            // The picker goes once its answer has been acted on: the task is queued by then.
            QTRY_VERIFY(!ending);
        } else {
            QVERIFY(trigger(action));
        }
        test::waitForTasks();

        const halvex::TagPasteboard::CopiedTags copied = halvex::TagPasteboard::shared().copiedTags();
        QStringList found;
        for (const QString& raw : probes) {
            bool touched = false;
            // A change in either selected file counts, since the two need not hold the same tags:
            // the photo at row 0, for one, has no item title. The pasteboard does not depend on
            // the row, so the copy case assigns its answer and does not accumulate it.
            for (int row : {0, 2}) {
                const bool editedNow = editor(row)->isEdited(name(raw));
                const bool editedThen = editedBefore.value(QString::number(row) + raw);
                if (copying)
                    touched = copied.contains(name(raw));
                else if (restoring)
                    touched = touched || (editedThen && !editedNow);
                else
                    touched = touched || (!editedThen && editedNow);
            }
            if (touched)
                found << raw;
            // The file that is not selected keeps its state.
            QCOMPARE(editor(1)->isEdited(name(raw)), editedBefore.value(QStringLiteral("1") + raw));
        }
        // An exact comparison: a probe missed and a probe reached outside the scope both fail.
        QCOMPARE(found, reached);
        // Copying must only read. Nothing was staged for these rows, so an edit found in any of
        // the three files would come from the command.
        if (copying) {
            for (int row : {0, 1, 2})
                QVERIFY(!editor(row)->hasEdits());
        }
    }

    // A section item acts only for a section that exists; an item of a submenu of the section
    // menu stands for the section of its own index.
    void chosenSectionItems_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("inSubmenu");
        QTest::addColumn<QStringList>("cleared");
        QTest::newRow("first section") << 0 << false << QStringList{make};
        QTest::newRow("through a submenu") << 1 << true << QStringList{iptcObjectName, dcTitle};
        // The sections run from 0 to 2, so -1 and 3 are the nearest indexes outside each end. Both
        // must leave the file without an edited probe.
        QTest::newRow("negative") << -1 << false << QStringList();
        QTest::newRow("past the last") << 3 << false << QStringList();
    }

    void chosenSectionItems()
    {
        QFETCH(int, index);
        QFETCH(bool, inSubmenu);
        QFETCH(QStringList, cleared);
        selectFiles({0});
        SectionPopUpMenu menu;
        attachSections(menu, EditorWindowInterface::SectionCommand::clearTags);
        menu.reload();
        QMenu* submenu = menu.addMenu(QStringLiteral("More"));
        QAction* item = nullptr;
        // The property is needed besides the data, because an item without data, such as one for
        // the submenu, would also read as index 0. The clamp finds a real item to borrow for the
        // bad indexes: -1 takes item 0 and 3 takes item 2.
        for (QAction* each : menu.actions()) {
            if (each->property("corvelleSectionItem").toBool() && each->data().toInt() == std::clamp(index, 0, 2))
                item = each;
        }
        QVERIFY(item);
        if (inSubmenu) {
            // Adding an existing action to a menu lists it there but does not change its parent,
            // so the parent is set separately.
            item->setParent(submenu);
            submenu->addAction(item);
        }
        // For -1 and 3 this turns the borrowed item into one that names no section. For the other
        // rows it writes back the index the item already has.
        item->setData(index);
        item->trigger();
        test::waitForTasks();
        QStringList found;
        for (const QString& raw : probes) {
            if (editor(0)->isEdited(name(raw)))
                found << raw;
        }
        QCOMPARE(found, cleared);
    }

    // Each chosen-streams command opens the picker with its own last choice; cancelling keeps it,
    // applying an empty choice stores it and queues nothing.
    void chosenStreamsAreRememberedPerCommand()
    {
        selectFiles({0});
        brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
        // A stored value that does not decode reads as no stream.
        defaults.setObject(Settings::copyTagsChosenStreams().name(), QStringLiteral("not a list"));
        // An edit for the restores to drop.
        const auto stageMake = [this] {
            // A list of just the first photo, captured by value for the queued task.
            const halvex::TagEditorList photo({editor(0)});
            halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>(
                [photo] { photo.setValue(QStringLiteral("Edited"), name(make)); }));
            test::waitForTasks();
        };
        stageMake();

        QVERIFY(trigger(EditorTagCommand::restoreChosenStreams));
        TagStreamsPickerWindowController* picker = nullptr;
        QTRY_VERIFY((picker = shownPicker()) != nullptr);
        // Nothing has been chosen for restoring yet, so the picker starts empty.
        QVERIFY(picker->selectedTagStreams().isEmpty());
        picker->selectTagStreams({TagStream::streamEXIF(), TagStream::streamXMP()});
        QPointer<TagStreamsPickerWindowController> ending(picker);
        picker->applySheet();
        QTRY_VERIFY(!ending);
        test::waitForTasks();
        const QList<TagStream> chosen{TagStream::streamEXIF(), TagStream::streamXMP()};
        // The comparison is by order too: EXIF, then XMP.
        QCOMPARE(defaults.value(Settings::restoreTagsChosenStreams()), chosen);

        QVERIFY(trigger(EditorTagCommand::copyChosenStreams));
        QTRY_VERIFY((picker = shownPicker()) != nullptr);
        // Empty although the restore command has just stored two streams: the choices are kept
        // under separate settings, and the one for copying holds the text that does not decode.
        QVERIFY(picker->selectedTagStreams().isEmpty());
        picker->cancelSheet();
        QTRY_VERIFY(!shownPicker());
        // Read as a raw object, because the decoded value would be empty whether or not the cancel
        // had overwritten the text.
        QCOMPARE(defaults.object(Settings::copyTagsChosenStreams().name()).toString(), QStringLiteral("not a list"));

        QVERIFY(!editor(0)->hasEdits());
        // The first restore dropped the edit of Make, an EXIF tag, so another is staged. It has to
        // survive the cancelled restore and the empty clear below; the last two checks of this
        // test rely on it.
        stageMake();
        QVERIFY(trigger(EditorTagCommand::restoreChosenStreams));
        QTRY_VERIFY((picker = shownPicker()) != nullptr);
        QCOMPARE(picker->selectedTagStreams(), chosen);
        picker->cancelSheet();
        QTRY_VERIFY(!shownPicker());

        // The picker offers no apply without a stream; an empty answer still acts on nothing.
        QVERIFY(trigger(EditorTagCommand::clearChosenStreams));
        QTRY_VERIFY((picker = shownPicker()) != nullptr);
        // With no stream chosen this leaves the picker open, as the next line checks. The empty
        // answer is therefore forced through done().
        picker->applySheet();
        QVERIFY(shownPicker());
        // Set before done(), since the picker may be deleted from then on.
        ending = picker;
        picker->done(QDialog::Accepted);
        QTRY_VERIFY(!ending);
        test::waitForTasks();
        // The raw object tells a stored empty list from no stored value at all, which the check
        // for emptiness alone does not.
        QVERIFY(defaults.object(Settings::eraseTagsChosenStreams().name()).isValid());
        QVERIFY(defaults.value(Settings::eraseTagsChosenStreams()).isEmpty());
        QCOMPARE(editor(0)->editedTags(), QList<ostrak::TagName>{name(make)});
        QCOMPARE(editor(0)->currentValue(name(make)), std::optional<QString>(QStringLiteral("Edited")));
    }

    // The selected value: copy, cut and paste through the engine's pasteboard, paste through each
    // tag's own converter, restore, clear and force.
    void tableValues()
    {
        halvex::TagPasteboard& pasteboard = halvex::TagPasteboard::shared();
        selectFiles({0});
        selectEntries({entryOf(make)});
        // Copying a value takes no wait: the text is on the pasteboard when the trigger returns.
        // Cut, paste, clear, restore and force change tags and are waited for.
        QVERIFY(trigger(EditorTagCommand::copySelectedTableValue));
        QCOMPARE(pasteboard.text(), std::optional<QString>(QStringLiteral("Corvelle")));

        // A tag the photo lacks copies as the empty text.
        selectEntries({entryOf(itemTitle)});
        QVERIFY(trigger(EditorTagCommand::copySelectedTableValue));
        // An optional that holds an empty text, which is not equal to std::nullopt.
        QCOMPARE(pasteboard.text(), std::optional<QString>(QString()));

        // Several values leave the pasteboard alone.
        pasteboard.setText(QStringLiteral("Kept"));
        selectFiles({0, 2});
        selectEntries({entryOf(make)});
        // Confirms the setup first: the two files must really differ in Make, or the copy below
        // would not meet the several-values case.
        QCOMPARE(window_->table().content().valueSet().commonValue().kind(), halvex::MultiValuedString::Kind::multiple);
        // performAction() is called directly because trigger() would stop at a disabled action,
        // and the command must leave the pasteboard alone even when it is invoked.
        window_->controller().performAction(window_->controller().commandAction(EditorTagCommand::copySelectedTableValue));
        QCOMPARE(pasteboard.text(), std::optional<QString>(QStringLiteral("Kept")));

        // Cut: the text goes to the pasteboard and the tag is cleared.
        selectFiles({0});
        selectEntries({entryOf(make)});
        QVERIFY(trigger(EditorTagCommand::cutSelectedTableValue));
        test::waitForTasks();
        QCOMPARE(pasteboard.text(), std::optional<QString>(QStringLiteral("Corvelle")));
        // A cleared tag counts as edited and has no current value, so the two checks together tell
        // a staged clear from an untouched tag.
        QVERIFY(editor(0)->isEdited(name(make)));
        QCOMPARE(editor(0)->currentValue(name(make)), std::nullopt);
        QVERIFY(trigger(EditorTagCommand::restoreSelectedTableValue));
        test::waitForTasks();
        QVERIFY(!editor(0)->hasEdits());

        // A text the date's converter refuses leaves the date as it is; the text tag takes it.
        pasteboard.setText(QStringLiteral("Not a date"));
        selectEntries({entryOf(make), entryOf(dateTaken)});
        // One paste over two rows with one text. Make becomes "Not a date" while the date stays
        // unedited, so a refusal in one row must not stop the others.
        QVERIFY(trigger(EditorTagCommand::pasteSelectedTableValue));
        test::waitForTasks();
        QCOMPARE(editor(0)->currentValue(name(make)), std::optional<QString>(QStringLiteral("Not a date")));
        QVERIFY(!editor(0)->isEdited(name(dateTaken)));
        QVERIFY(!editor(1)->hasEdits());

        // Out of the tags section the selected rows are not on screen: nothing is pasted.
        pasteboard.setText(QStringLiteral("Elsewhere"));
        window_->controller().setContentSection(EditorContentSection::preview);
        // Checked twice over: the action is off, and the method behind it does nothing when called
        // directly. Make keeps "Not a date" and does not become "Elsewhere".
        QVERIFY(!isEnabled(EditorTagCommand::pasteSelectedTableValue));
        window_->controller().tagActions().pasteSelectedTableValue();
        test::waitForTasks();
        QCOMPARE(editor(0)->currentValue(name(make)), std::optional<QString>(QStringLiteral("Not a date")));
        window_->controller().setContentSection(EditorContentSection::tags);

        // The rows of Make and the date are still selected after the visit to the other section,
        // so both are cleared, including the date that the paste had left alone.
        QVERIFY(trigger(EditorTagCommand::clearSelectedTableValue));
        test::waitForTasks();
        QCOMPARE(editor(0)->currentValue(name(make)), std::nullopt);
        QCOMPARE(editor(0)->currentValue(name(dateTaken)), std::nullopt);
        QVERIFY(trigger(EditorTagCommand::restoreSelectedTableValue));
        test::waitForTasks();
        QVERIFY(!editor(0)->hasEdits());
        // Forcing stages the stored value again.
        selectEntries({entryOf(make)});
        QVERIFY(trigger(EditorTagCommand::forceSelectedTableValue));
        test::waitForTasks();
        // The value equals the stored one, yet the tag counts as edited; that is what sets forcing
        // apart from a restore.
        QVERIFY(editor(0)->isEdited(name(make)));
        QCOMPARE(editor(0)->currentValue(name(make)), std::optional<QString>(QStringLiteral("Corvelle")));
    }

    // Copied tags pasted into the selected files, merged or with the other tags of their streams
    // cleared.
    void pasteTags()
    {
        QVERIFY(!isEnabled(EditorTagCommand::pasteAndMergeTags));
        selectFiles({0});
        QVERIFY(trigger(EditorTagCommand::copyXMPTags));
        test::waitForTasks();
        QVERIFY(halvex::TagPasteboard::shared().hasCopiedTags());
        selectFiles({1, 2});
        // Gives the second photo a city of its own, which the paste must replace with the copied
        // one.
        const halvex::TagEditorList others({editor(1)});
        halvex::TaskManager::shared().add(std::make_shared<halvex::EditionTask>(
            [others] { others.setValue(QStringLiteral("Own city"), name(QStringLiteral("XMP-photoshop:City"))); }));
        test::waitForTasks();
        window_->controller().setContentSection(EditorContentSection::raw);
        QVERIFY(!isEnabled(EditorTagCommand::clearAndPasteTags));
        window_->controller().tagActions().pasteTags(true);
        test::waitForTasks();
        // Looks at the movie because the second photo already carries the staged city, so
        // hasEdits() would say nothing about the paste there.
        QCOMPARE(editor(2)->hasEdits(), false);

        // Unlike pasting a value into table rows, pasting copied tags works in the preview
        // section: it needs the selected files, not rows on screen.
        window_->controller().setContentSection(EditorContentSection::preview);
        QVERIFY(trigger(EditorTagCommand::clearAndPasteTags));
        test::waitForTasks();
        QCOMPARE(editor(2)->currentValue(name(dcTitle)), std::optional<QString>(QStringLiteral("Café in Zürich")));
        QCOMPARE(editor(1)->currentValue(name(QStringLiteral("XMP-photoshop:City"))),
                 std::optional<QString>(QStringLiteral("Zürich")));
        // The file copied from is no longer selected and must not receive its own tags as edits.
        QVERIFY(!editor(0)->hasEdits());
    }

    // The selection commands issue a new request to the table; section headings count as
    // entries. Entries: 0 Camera, 1 Make, 2 date taken, 3 Words, 4 object name, 5 XMP title,
    // 6 Movie, 7 item title.
    void tagSelection_data()
    {
        // The kind travels as a plain int and is cast back to TagRowSelection::Kind in the test.
        QTest::addColumn<CommandHandle>("action");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        // The explicit conversions are needed because QTest checks the type of each value against
        // its column. Entry 0 is a heading, so the first row that can be selected is 1.
        QTest::newRow("next of none starts at 1")
            << CommandHandle(EditorTagCommand::selectNextTags) << int(EditorTagActions::TagSelection::next)
            << QList<int>{} << QList<int>{1};
        QTest::newRow("next skips a heading")
            << CommandHandle(EditorTagCommand::selectNextTags) << int(EditorTagActions::TagSelection::next)
            << QList<int>{2} << QList<int>{4};
        QTest::newRow("next of the last")
            << CommandHandle(EditorTagCommand::selectNextTags) << int(EditorTagActions::TagSelection::next)
            << QList<int>{7} << QList<int>{7};
        // The step starts from the lowest selected entry: before 4 comes heading 3, which is
        // skipped, giving 2.
        QTest::newRow("previous skips a heading")
            << CommandHandle(EditorTagCommand::selectPreviousTags) << int(EditorTagActions::TagSelection::previous)
            << QList<int>{4, 5} << QList<int>{2};
        QTest::newRow("previous of the first row")
            << CommandHandle(EditorTagCommand::selectPreviousTags) << int(EditorTagActions::TagSelection::previous)
            << QList<int>{1} << QList<int>{1};
        // With nothing selected, "previous" goes to the first row just as "next" does, not to the
        // last.
        QTest::newRow("previous of none")
            << CommandHandle(EditorTagCommand::selectPreviousTags) << int(EditorTagActions::TagSelection::previous)
            << QList<int>{} << QList<int>{1};
        QTest::newRow("all") << CommandHandle(EditorTagCommand::selectAllTags)
                             << int(EditorTagActions::TagSelection::all) << QList<int>{2}
                             << QList<int>{0, 1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("none") << CommandHandle(EditorTagCommand::deselectAllTags)
                              << int(EditorTagActions::TagSelection::none) << QList<int>{1, 2} << QList<int>{};
        // Everything outside {1, 2} is asked for, headings 0, 3 and 6 included; the table then
        // keeps the rows 4, 5 and 7.
        QTest::newRow("invert") << CommandHandle(EditorTagCommand::invertTagSelection)
                                << int(EditorTagActions::TagSelection::invert) << QList<int>{1, 2}
                                << QList<int>{0, 3, 4, 5, 6, 7};
        // The result does not build on the selection before: entry 4 is dropped and the only date
        // row, 2, is taken.
        QTest::newRow("dates") << CommandHandle(EditorTagCommand::selectDateTags)
                               << int(EditorTagActions::TagSelection::dates) << QList<int>{4} << QList<int>{2};
    }

    // Checks each selection twice, as the set computed from the table's content and as the effect
    // of the action, then checks that the command does nothing in another section.
    void tagSelection()
    {
        QFETCH(CommandHandle, action);
        QFETCH(int, kind);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        selectFiles({0, 2});
        // The test rows use fixed entry indexes, so the layout is pinned first: three headings and
        // five tag rows.
        QCOMPARE(window_->table().content().entries().size(), 8);
        QCOMPARE(entryOf(dateTaken), 2);
        selectEntries(before);
        QCOMPARE(TagRowSelection::rows(TagRowSelection::Kind(kind), window_->table().content()),
                 brisa::IndexSet(after));
        // A command that would leave the selection as it is is off.
        const bool moves = window_->table().content().selectedEntryIndexes() != brisa::IndexSet(after);
        // For {7} to {7}, "next of the last", `moves` is false and the trigger must be refused.
        // The same holds for "previous of the first row".
        QCOMPARE(trigger(action), moves);
        // The table keeps the tag rows of the selection asked for.
        QList<int> rows;
        // Headings can be asked for but not kept: "all" asks for 0 to 7 and leaves 1, 2, 4, 5 and
        // 7 selected.
        for (int index : after) {
            if (window_->table().content().entries().at(index).isRow())
                rows << index;
        }
        QCOMPARE(window_->table().content().selectedEntryIndexes(), brisa::IndexSet(rows));

        // Out of the tags section nothing moves.
        window_->controller().setContentSection(EditorContentSection::preview);
        selectEntries(before);
        // Both calls go past the enabled check. The second asks for all entries, which differs
        // from each starting selection in the data, so a request that slipped through would show.
        window_->controller().performAction(window_->controller().commandAction(action));
        window_->controller().tagActions().changeTagSelection(EditorTagActions::TagSelection::all);
        QCOMPARE(window_->table().latestRequest().selectedEntryIndexes, brisa::IndexSet(before));
        if (action == EditorTagCommand::selectDateTags) {
            // The date rows take the focus a moment later, in the tags section only.
            window_->controller().setContentSection(EditorContentSection::tags);
            window_->controller().window()->activateWindow();
            // A widget has keyboard focus only in the active window, so the focus check below
            // needs this wait.
            QVERIFY(QTest::qWaitForWindowActive(window_->controller().window()));
            // Puts the focus elsewhere first, so that finding it in the table later proves the
            // command moved it.
            window_->controller().editorViewController()->focusFileBar();
            QVERIFY(QApplication::focusWidget());
            // The selection was set back to entry 4 in the preview section, so the command has
            // something to change and is on again.
            QVERIFY(trigger(action));
            auto* tags = qobject_cast<EditorTagsViewController*>(window_->controller().editorViewController());
            QVERIFY(tags && tags->tagBarController());
            QTRY_VERIFY(tags->tagBarController()->valueTableView()->hasFocus());
        }
    }

    // The edit commands open the editing sheet, or steer the sidebar when the section shows one;
    // the date synchronisation opens the sheet over the date tags alone.
    void editingEntries()
    {
        // Replaces the real editing windows with a presenter that records each request as text.
        EditorWindowController::setTagEditingPresenter(presenter_);
        selectFiles({0});
        selectEntries({entryOf(make), entryOf(dateTaken)});
        for (const CommandHandle action : QList<CommandHandle>{EditorTagCommand::editSelectedTableValue,
                                                               EditorTagCommand::quickActionSelectedTableValue,
                                                               EditorTagCommand::rawEditSelectedTableValue})
            QVERIFY(trigger(action));
        // The three commands differ in the step they ask for: the plain edit records -1, the quick
        // action 3 and the raw edit 2.
        QCOMPARE(presenter_->calls, (QStringList{"sheet -1", "sheet 3", "sheet 2"}));
        QCOMPARE(presenter_->sheetTags.first(), (QStringList{make, dateTaken}));

        presenter_->calls.clear();
        presenter_->sheetTags.clear();
        QVERIFY(trigger(EditorTagCommand::syncSelectedDateTags));
        QVERIFY(trigger(EditorTagCommand::syncDisplayedDateTags));
        QCOMPARE(presenter_->calls, (QStringList{"sheet -1", "sheet -1"}));
        // Make is selected as well but is left out. Both commands give the same single tag because
        // the table shows only one date.
        QCOMPARE(presenter_->sheetTags, (QList<QStringList>{{dateTaken}, {dateTaken}}));

        presenter_->calls.clear();
        presenter_->sidebar = true;
        QVERIFY(trigger(EditorTagCommand::editSelectedTableValue));
        // A sidebar without values to write takes no step.
        QVERIFY(trigger(EditorTagCommand::rawEditSelectedTableValue));
        // The sidebar now has writable values, which the raw edit just before lacked.
        presenter_->sidebarValues = window_->table().content().valueSet();
        QVERIFY(presenter_->sidebarValues->isWritable());
        QVERIFY(trigger(EditorTagCommand::quickActionSelectedTableValue));
        // Three commands but two calls: the edit only focuses the sidebar, the raw edit left no
        // trace, and the quick action asks for step 3. No sheet is opened.
        QCOMPARE(presenter_->calls, (QStringList{"focus", "sidebar 3"}));
    }

    // With the tags section's own editing windows: the sheet opens on the selected values at the
    // step asked, and with the sidebar shown the step goes there instead.
    void editingEntriesReachTheEditingWindows()
    {
        EditorWindowController::setTagEditingPresenter(std::make_shared<TagEditingPresenter>());
        selectFiles({0});
        selectEntries({entryOf(make)});
        QVERIFY(trigger(EditorTagCommand::rawEditSelectedTableValue));
        TagEditingWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = window_->controller().window()->findChild<TagEditingWindowController*>()) && sheet->isVisible());
        QVERIFY(sheet->currentViewController());
        QCOMPARE(sheet->currentViewController()->step(), std::optional(EditorEditionCacheStep::rawEdition));
        // The sheet works on the selected row alone, not on all tags of the file.
        QCOMPARE(sheet->cache().valueSet()->tagItems().size(), 1);
        QCOMPARE(sheet->cache().valueSet()->tagItems().first().tagName().rawValue(), make);
        const QPointer<TagEditingWindowController> ending(sheet);
        sheet->reject();
        // Accepts a sheet that was deleted as well as one that was only hidden.
        QTRY_VERIFY(!ending || !ending->isVisible());

        brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::enabled);
        // A failing QVERIFY returns from the test at once, so the shared setting is put back by a
        // guard and not by a last statement.
        const auto restore = qScopeGuard([] {
            brisa::UserDefaults::standard().set(Settings::tagEditingSidebarState(), EditingSidebarState::disabled);
        });
        auto* section = qobject_cast<EditorTagsViewController*>(window_->controller().editorViewController());
        QTRY_VERIFY(section && section->tagSidebarController());
        selectEntries({entryOf(make)});
        QVERIFY(trigger(EditorTagCommand::quickActionSelectedTableValue));
        EditionEditStepViewController* page = nullptr;
        // The controller is fetched anew on each try, so the check still works if the sidebar
        // swaps its page for the step asked.
        QTRY_VERIFY((page = section->tagSidebarController()->currentViewController())
                    && page->step() == std::optional(EditorEditionCacheStep::actionSelection));
        // A hidden sheet left from the first half is allowed; only a visible one would mean the
        // command had gone to the wrong place.
        QVERIFY(!window_->controller().window()->findChild<TagEditingWindowController*>() ||
                !window_->controller().window()->findChild<TagEditingWindowController*>()->isVisible());
    }
};

// Supplies main() with the QApplication that the windows need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(EditorTagActionsTest)
#include "EditorTagActionsTest.moc"
