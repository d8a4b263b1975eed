/*
 * Drives the editing sidebar of a real editor window with simulated selections, clicks and keys,
 * then checks its pages, its button states and the values saved to disk. A fixed tag list is
 * installed once, and each test gets a fresh window over two copies of one photo. Tests select
 * files first and tags second, and the sidebar then picks its first page from the kinds of the
 * selected tags. Page pointers last only as long as the edition they belong to, so tests fetch the
 * current page again after each change of step or selection.
 */
#include "editing/EditionValueActions.h"
#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepEditRawViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/EditorEditStepSelectTagsViewController.h"
#include "editing/EditorSelectActionListModel.h"
#include "editing/TagEditingWindowController.h"
#include "editkit/TextEditionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/EndToEndTestSupport.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorSettings.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "tags/EditorTagBarController.h"
#include "tags/EditorTagSidebarController.h"
#include "tags/EditorTagsViewController.h"
#include "tags/TagValueTableModel.h"
#include "widgets/content/ContentValue.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace corvelle;
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;
using Step = EditorEditionCacheStep;

namespace {

// The name is read as Latin-1, so only plain tag names belong here; the TagName turns into a list
// entry on return.
TagSet::FlatEntry tag(const char* raw)
{
    return TagName::fromRawValue(QString::fromLatin1(raw));
}

// The shared settings are also the ones an open window follows: the last test switches the sidebar
// off through them while its window is showing.
brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

} // namespace

// The Tags section's editing sidebar in a real editor window over copies of the fixtures: it
// follows the rows selected in the tag table and edits them step by step.
class EditorTagSidebarControllerTest : public QObject {
    Q_OBJECT

private:
    // Outlives each window, since it belongs to the test object while the windows come and go with
    // init() and cleanup().
    QTemporaryDir folder_;
    // Made anew in init() and destroyed in cleanup(), so no widget pointer may be kept from one
    // test to the next.
    std::unique_ptr<test::EditorWindowDriver> window_;
    // The two copies made for the current test, kept so that the saved values can be read back
    // from disk.
    QStringList paths_;

    // Looked up on each call instead of being stored, because the sidebar can go away while the
    // window stays open. It is null without a Tags section or with the sidebar switched off, so
    // callers dereference it only while the setting is enabled.
    EditorTagSidebarController* sidebar() const
    {
        return window_->tagsSection() ? window_->tagsSection()->tagSidebarController() : nullptr;
    }


private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(folder_.isValid());
        // The present set is ignored and replaced whole. The tags selected in the tests below all
        // come from this list, which mixes texts, dates, an exposure time, keywords and a tag that
        // cannot be written; a test on another tag should add it here.
        TagSetManager::shared().replace(TagSetManager::Domain::chosen, [](const TagSet&) {
            return TagSet(QList<TagSet::FlatEntry>{halvex::TagSection(QStringLiteral("Tags")), tag("XMP-dc:Title"),
                                                   tag("IPTC:ObjectName"), tag("ExifIFD:DateTimeOriginal"),
                                                   tag("IFD0:Make"), tag("Composite:ImageSize"), tag("ExifIFD:ExposureTime"),
                                                   tag("IPTC:Keywords")});
        });
    }

    void init()
    {
        // Set before the window exists, so the section already has its sidebar when it opens.
        defaults().set(Settings::tagEditingSidebarState(), EditingSidebarState::enabled);
        window_ = std::make_unique<test::EditorWindowDriver>();
        paths_ = {test::copyFixture(folder_.path(), "photo.jpg", "a-photo.jpg"),
                  test::copyFixture(folder_.path(), "photo.jpg", "b-photo.jpg")};
        window_->open(paths_);
        // A failure here makes Qt Test skip the test function, which is why the tests call
        // sidebar() without checking it for null.
        QVERIFY(sidebar());
    }

    void cleanup()
    {
        // The window goes first, so that clearing the setting below does not reach a section that
        // is still open.
        window_.reset();
        defaults().setObject(Settings::tagEditingSidebarState().name(), {});
    }

    // Nothing selected: the placeholder. Tags of one kind start at their value page, tags of
    // several kinds at the choice of a group.
    void firstPageFollowsTheSelection_data()
    {
        // Steps pass through the data table as int, so the test casts the page's step to int
        // before comparing.
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<int>("step");
        QTest::newRow("two texts") << QStringList{"XMP-dc:Title", "IPTC:ObjectName"} << int(Step::tagEdition);
        QTest::newRow("a text and a date")
            << QStringList{"XMP-dc:Title", "ExifIFD:DateTimeOriginal"} << int(Step::tagSelection);
    }

    void firstPageFollowsTheSelection()
    {
        QFETCH(QStringList, tags);
        QFETCH(int, step);
        // Files without tags are not enough for an edition, so the placeholder must still show.
        window_->selectFiles({0, 1});
        QVERIFY(sidebar()->placeholderView()->isVisible());
        QVERIFY(!sidebar()->editionView()->isVisible());
        window_->selectTags(tags);
        // Waits for the edition view to appear; the checks after it need no wait of their own.
        QTRY_VERIFY(sidebar()->editionView()->isVisible());
        QVERIFY(!sidebar()->placeholderView()->isVisible());
        QCOMPARE(int(*sidebar()->currentViewController()->step()), step);
        QVERIFY(sidebar()->actionsSegmentControl()->isVisible());
        // This is the first page of the edition, with no earlier step to go back to.
        QVERIFY(!sidebar()->editionGoBackButton()->isVisible());
    }

    // The same values keep the page and what was typed; other values start again.
    void sameValuesKeepTheInput()
    {
        window_->selectFiles({0});
        window_->selectTags({QStringLiteral("XMP-dc:Title")});
        // Kept for its identity: the checks below ask whether this same page object is still the
        // current one.
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sidebar()->currentViewController());
        QVERIFY(page);
        auto* editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
        QVERIFY(editor);
        editor->textView()->setFocus();
        QTest::keyClicks(editor->textView(), QStringLiteral(" typed"));
        QCOMPARE(sidebar()->editionContinueButton()->text(), localizedString(QStringLiteral("PresetManagerApplyEditAction")));

        // Repeating the latest request gives the same tags of the same file, hence equal values,
        // and must not rebuild the page.
        window_->table().reload(window_->table().latestRequest());
        // Must come before the next use of the editor: a failed comparison leaves the test, so a
        // replaced page's editor is never touched.
        QCOMPARE(sidebar()->currentViewController(), page);
        QVERIFY(editor->textView()->toPlainText().contains(QStringLiteral(" typed")));

        window_->selectTags({QStringLiteral("IPTC:ObjectName")});
        // The old page may be gone by now, so its pointer is only compared and not dereferenced.
        QVERIFY(sidebar()->currentViewController() != page);
        QCOMPARE(sidebar()->editionContinueButton()->text(), localizedString(QStringLiteral("PresetManagerEditContentAction")));
    }

    // The continue button reads "Done" until a change: on the raw page until the text is
    // touched, on the action list while "Keep current value" is the choice.
    void continueReadsDoneUntilAChange()
    {
        // Both labels go through the localizer, so the comparisons do not depend on the language
        // of the run.
        const QString done = localizedString(QStringLiteral("PresetManagerEditContentAction"));
        const QString apply = localizedString(QStringLiteral("PresetManagerApplyEditAction"));
        window_->selectFiles({0});
        window_->selectTags({QStringLiteral("XMP-dc:Title")});
        sidebar()->rawEditValues();
        auto* raw = qobject_cast<EditorEditStepEditRawViewController*>(sidebar()->currentViewController());
        QVERIFY(raw);
        QCOMPARE(sidebar()->editionContinueButton()->text(), done);
        raw->valueTextView()->setFocus();
        QTest::keyClicks(raw->valueTextView(), QStringLiteral("x"));
        QCOMPARE(sidebar()->editionContinueButton()->text(), apply);

        // Another tag starts a new edition, so the change typed on the raw page does not carry
        // over into the action checks.
        window_->selectTags({QStringLiteral("IFD0:Make")});
        QTest::mouseClick(
            corvelle::test::commandButton(sidebar()->actionsSegmentControl(), EditionValueCommand::useQuickActions),
            Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sidebar()->currentViewController());
        QVERIFY(actions);
        actions->chooseEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::keepCurrentValue));
        QCOMPARE(sidebar()->editionContinueButton()->text(), done);
        actions->chooseEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::uppercaseText));
        QCOMPARE(sidebar()->editionContinueButton()->text(), apply);
        // Going back to the neutral choice must bring "Done" back: here the label follows the
        // current choice, not whether a choice was ever made.
        actions->chooseEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::keepCurrentValue));
        QCOMPARE(sidebar()->editionContinueButton()->text(), done);
    }

    // Tags that cannot be written: no continue, only copy of their one value.
    void notWritableTagsOfferOnlyCopy()
    {
        window_->selectFiles({0});
        // A Composite tag is worked out from other tags, so there is nothing in the file to write.
        window_->selectTags({QStringLiteral("Composite:ImageSize")});
        QVERIFY(!sidebar()->editionContinueButton()->isEnabled());
        QVERIFY(sidebar()->copyValueButton()->isEnabled());
        QVERIFY(!sidebar()->cutValueButton()->isEnabled());
        QVERIFY(!sidebar()->pasteValueButton()->isEnabled());
        // Relies on the order of the enum: everything from paste up to segmentCount must be
        // disabled. Cut is checked by itself above, and an action placed before paste would escape
        // this loop.
        for (int index = EditionValueActions::paste; index < EditionValueActions::segmentCount; ++index)
            QVERIFY(!sidebar()->actions().segment(index)->isEnabled());
    }

    // A value typed in the sidebar, an action and a raw value, each continued, end in the files.
    void editionsReachTheFiles()
    {
        // Two files and two tags of one kind, so a single typed text has to reach four values.
        window_->selectFiles({0, 1});
        window_->selectTags({QStringLiteral("XMP-dc:Title"), QStringLiteral("IPTC:ObjectName")});
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sidebar()->currentViewController());
        auto* editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
        editor->textView()->setFocus();
        // With everything selected, the typed word replaces the old text instead of being added to
        // it.
        editor->textView()->selectAll();
        QTest::keyClicks(editor->textView(), QStringLiteral("Harbour"));
        // Ctrl+Return continues the edition from the keyboard; a plain Return in a multi-line
        // field would insert a line break.
        QTest::keyClick(editor->textView(), Qt::Key_Return, Qt::ControlModifier);
        test::waitForTasks();
        // The table reloads with the new values: a new edition of them.
        QTRY_VERIFY(sidebar()->currentViewController() != page);

        window_->selectTags({QStringLiteral("IFD0:Make")});
        QTest::mouseClick(
            corvelle::test::commandButton(sidebar()->actionsSegmentControl(), EditionValueCommand::useQuickActions),
            Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sidebar()->currentViewController());
        QVERIFY(actions);
        // The action buttons belong to the first page and are hidden once the flow has moved on to
        // choosing an action.
        QVERIFY(!sidebar()->actionsSegmentControl()->isVisible());
        actions->chooseEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::uppercaseText));
        QTest::mouseClick(sidebar()->editionContinueButton(), Qt::LeftButton);
        // The edit is applied by a task, so it has to finish before the selection moves to the
        // next tag.
        test::waitForTasks();

        window_->selectTags({QStringLiteral("ExifIFD:DateTimeOriginal")});
        sidebar()->rawEditValues();
        auto* raw = qobject_cast<EditorEditStepEditRawViewController*>(sidebar()->currentViewController());
        QVERIFY(raw);
        raw->valueTextView()->selectAll();
        // The raw form of the date, with colons between year, month and day, is expected back
        // unchanged from the file.
        QTest::keyClicks(raw->valueTextView(), QStringLiteral("2020:01:02 03:04:05"));
        sidebar()->continueEdition();
        test::waitForTasks();

        halvex::test::EndToEnd e;
        // Saves the editors behind the table, which carry all three editions; an error text would
        // show up in the comparison.
        QCOMPARE(e.save(window_->table().content().editors()), QString());
        for (const QString& path : paths_) {
            // Values come back one per line in the order of the names asked for: the typed text
            // twice, the make in capitals, then the raw date. Both files must give the same four
            // lines.
            QCOMPARE(halvex::test::EndToEnd::read(path, {QStringLiteral("XMP-dc:Title"), QStringLiteral("IPTC:ObjectName"),
                                                         QStringLiteral("IFD0:Make"), QStringLiteral("ExifIFD:DateTimeOriginal")}),
                     QStringLiteral("Harbour\nHarbour\nCORVELLE\n2020:01:02 03:04:05"));
        }
    }

    // Every page of the edit flow shows its labels, pop-ups and buttons whole at the sidebar's
    // width as the section first gives it.
    void pagesAreReadableAtTheSidebarsWidth_data()
    {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<int>("step");
        // Empty for pages that need no chosen action. "distribution" and "parsing" are words of
        // this test, matched by hand below; other names must be valid raw values of a preset, as
        // the result of the lookup is dereferenced unchecked.
        QTest::addColumn<QString>("action"); // of the action pages: a preset operation, or a date action
        const QStringList date{QStringLiteral("ExifIFD:DateTimeOriginal")};
        const QStringList title{QStringLiteral("XMP-dc:Title")};
        QTest::newRow("tag choice") << QStringList{"XMP-dc:Title", "ExifIFD:DateTimeOriginal"} << int(Step::tagSelection) << "";
        QTest::newRow("text") << title << int(Step::tagEdition) << "";
        QTest::newRow("date") << date << int(Step::tagEdition) << "";
        QTest::newRow("shutter speed") << QStringList{"ExifIFD:ExposureTime"} << int(Step::tagEdition) << "";
        QTest::newRow("keywords") << QStringList{"IPTC:Keywords"} << int(Step::tagEdition) << "";
        QTest::newRow("raw value") << title << int(Step::rawEdition) << "";
        QTest::newRow("action choice") << date << int(Step::actionSelection) << "";
        QTest::newRow("search and replace") << title << int(Step::actionEdition) << "search_and_replace";
        QTest::newRow("copy of another tag") << title << int(Step::actionEdition) << "copy_other_value";
        QTest::newRow("date action") << date << int(Step::actionEdition) << "edit_current_value";
        QTest::newRow("date distribution") << date << int(Step::actionEdition) << "distribution";
        QTest::newRow("date parsing") << date << int(Step::actionEdition) << "parsing";
    }

    void pagesAreReadableAtTheSidebarsWidth()
    {
        QFETCH(QStringList, tags);
        QFETCH(int, step);
        QFETCH(QString, action);
        window_->selectFiles({0, 1});
        window_->selectTags(tags);
        // The action is put into the cache before the step is shown, so that the action page opens
        // on it.
        if (action == QLatin1String("parsing"))
            sidebar()->cache().setFlatEdition(FlatActionEdition::dateParsing());
        else if (action == QLatin1String("distribution"))
            sidebar()->cache().setFlatEdition(FlatActionEdition::dateDistribution());
        else if (!action.isEmpty())
            sidebar()->cache().setFlatEdition(FlatActionEdition::fromPresetEdition(*FlatPresetEdition::fromRawValue(action)));
        // Rows such as "text" already start at their step and are measured as the selection left
        // them; "raw value" starts at the value page and has to be moved on.
        if (step != int(*sidebar()->currentViewController()->step()))
            sidebar()->showStep(Step(step), false);
        // Fetched only now, because showing a step changes the current page.
        QWidget* page = sidebar()->currentViewController();
        QCOMPARE(int(*sidebar()->currentViewController()->step()), step);
        // Gives the layout time to settle; sizes read at once could be those from before it.
        QTest::qWait(50);
        QVERIFY(page->isVisible());
        const int right = sidebar()->width();
        for (QWidget* control : page->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(control);
            // Measures single-line labels with text, pop-ups and buttons with text. A wrapping
            // label may rightly be narrower than its hint, and an empty label or button has
            // nothing to cut off.
            const bool measured = (label && !label->wordWrap() && !label->text().isEmpty()) || qobject_cast<QComboBox*>(control)
                                  || (qobject_cast<QAbstractButton*>(control) && !qobject_cast<QAbstractButton*>(control)->text().isEmpty());
            // Visibility is asked relative to the page, so controls the page itself hides are
            // passed over.
            if (!measured || !control->isVisibleTo(page))
                continue;
            const QString what = QStringLiteral("%1 \"%2\"").arg(control->objectName(), label ? label->text() : control->property("text").toString());
            // Catches a control squeezed below its needs: a button 100 wide with a hint of 120
            // fails.
            QVERIFY2(control->width() >= control->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 is %2 wide of %3").arg(what).arg(control->width()).arg(control->sizeHint().width())));
            // Catches a control of full width that sticks out: one starting at 180 and 80 wide
            // ends at 260, which fits a sidebar of 260 but not one of 250. The width check alone
            // would miss it.
            QVERIFY2(control->mapTo(sidebar(), QPoint(control->width(), 0)).x() <= right,
                     qPrintable(QStringLiteral("%1 goes past the sidebar").arg(what)));
        }
    }

    // Without the sidebar the section opens the tag editing sheet on the selection, at the asked
    // step; with it, the sidebar goes to that step.
    void editingTheSelectionUsesTheSidebarOrASheet()
    {
        window_->selectFiles({0});
        window_->selectTags({QStringLiteral("XMP-dc:Title")});
        QVERIFY(window_->tagsSection()->editSelectedTagValues(Step::rawEdition));
        QVERIFY(qobject_cast<EditorEditStepEditRawViewController*>(sidebar()->currentViewController()));

        // Changed under the open window, which has to drop its sidebar without being reopened.
        defaults().set(Settings::tagEditingSidebarState(), EditingSidebarState::disabled);
        // The next request must wait for this, or it could still go to the sidebar; from here on
        // sidebar() is null.
        QTRY_VERIFY(!sidebar());
        QVERIFY(window_->tagsSection()->editSelectedTagValues(Step::actionSelection));
        auto* sheet = qobject_cast<TagEditingWindowController*>(brisa::SheetPresenter::attachedSheet(window_->tagsSection()));
        QVERIFY(sheet);
        QVERIFY(qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController()));
        // The sheet is closed and waited for, so that cleanup() does not destroy a window with a
        // sheet still attached.
        sheet->cancelEdition();
        QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(window_->tagsSection()));
    }
};

// Supplies main() with the application object widgets need; the .moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(EditorTagSidebarControllerTest)
#include "EditorTagSidebarControllerTest.moc"
