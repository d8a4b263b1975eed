/*
 * Walks the tag editing sheet through its pages (value, raw text, tag groups, action list and
 * action settings) and checks its buttons, titles and keys on the way. A test builds a cache of
 * editors and tags, opens a sheet on it, then clicks, types or calls the sheet's own methods. The
 * cache carries the chosen action from page to page, and each page names its previous and next
 * step. Finishing the sheet queues an edition task if there is something to run; the tests wait
 * for it, save, and read the file back. The task manager and the tag pasteboard are shared by the
 * whole process, so their contents outlive a sheet.
 */
#include "editing/DateParsingSettings.h"
#include "editing/EditingTestSupport.h"
#include "editing/EditionValueActions.h"
#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepActionSettingsViewController.h"
#include "editing/EditorEditStepDateDistributionViewController.h"
#include "editing/EditorEditStepDateParsingViewController.h"
#include "editing/EditorEditStepEditRawViewController.h"
#include "editing/EditorEditStepEditValueViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/EditorEditStepSelectTagsViewController.h"
#include "editing/EditorSelectActionListModel.h"
#include "editing/TagEditingWindowController.h"
#include "editkit/DateTimeEditionViewController.h"
#include "editkit/NumberEditionViewController.h"
#include "editkit/SpeedEditionViewController.h"
#include "editkit/TextEditionViewController.h"
#include "engine/halvex/EndToEndTestSupport.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/tags/EditionTask.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/TagEditingSheets.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "widgets/controls/DateTimeTextPicker.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include "presets/PresetEditStepSearchAndReplaceViewController.h"

#include <QLineEdit>
#include <QtTest>

using namespace corvelle;
using corvelle::test::cacheOf;
using corvelle::test::sheetOn;
using corvelle::test::tagItem;
using halvex::test::EndToEnd;
using Editors = QList<std::shared_ptr<halvex::TagEditor>>;
using Step = EditorEditionCacheStep;

// QTest::addColumn and QFETCH need a metatype for their column type. The macro has to stand
// outside every namespace, which is why it comes before the anonymous one.
Q_DECLARE_METATYPE(std::optional<EditorEditionCacheStep>)

namespace {

// Gives the enabled state of the segments in their own order, so one list comparison covers the
// whole row and a failure shows the index that differs.
QList<bool> segmentStates(const EditionValueActions& actions)
{
    QList<bool> states;
    for (QAction* action : actions.segments())
        states << action->isEnabled();
    return states;
}

// Each control shows its whole text: as wide as its text needs, and a menu button its title
// beside its arrow.
void verifyUnclipped(const QList<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        // The size hint is the starting point; a button with a menu can need more than that.
        int needed = control->sizeHint().width();
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button && control->findChild<QMenu*>()) {
            // The larger of the two widths counts. With a hint of 60, a title of 55 and an arrow
            // of 12 pixels, the button needs 67.
            needed = std::max(needed, button->fontMetrics().horizontalAdvance(button->text())
                                          + button->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, button));
        }
        // A failure returns from this helper, not from the calling test, so the controls after the
        // first clipped one go unmeasured while the test runs on and is still reported as failed.
        QVERIFY2(control->width() >= needed,
                 qPrintable(QStringLiteral("%1 is %2 wide of %3").arg(control->objectName()).arg(control->width()).arg(needed)));
    }
}

// One flag for each segment. The rows that spell out their own list must have eight entries too,
// or the comparison fails on the size.
const QList<bool> allEnabled(8, true);
const QList<bool> noneEnabled(8, false);

} // namespace

// The tag editing sheet on copies of the fixtures, driven as a user does; what a continue or a
// one-click action queued is saved and read back by ExifTool.
class TagEditingWindowControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and data row. Several tests below expect an empty task list
    // or look at the last task, which works only if earlier tasks are forgotten.
    void init() { test::forgetEditionTasks(); }

    // The first page, its buttons and the segments, by what the selection holds.
    void firstStepButtonsAndSegments_data()
    {
        QTest::addColumn<QStringList>("tags");
        // 0 opens no file at all; any other number opens one copy of the photo.
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("firstStep");
        QTest::addColumn<bool>("segmentsShown");
        // Stands for the continue button being both enabled and visible; when it is false the
        // button has to be hidden as well.
        QTest::addColumn<bool>("canContinue");
        QTest::addColumn<QList<bool>>("segments");

        // Two tags of the photo with the same text, so the sheet counts them as one value although
        // two tags are selected.
        const QStringList titles{QStringLiteral("XMP-dc:Title"), QStringLiteral("IPTC:ObjectName")};
        QTest::newRow("one value") << titles << 1 << int(Step::tagEdition) << true << true << allEnabled;
        // Make and model differ, so there is no single value to act on: the first two segments go
        // off, and the other six still work on several values at once.
        QTest::newRow("several values") << QStringList{QStringLiteral("IFD0:Make"), QStringLiteral("IFD0:Model")} << 1
                                        << int(Step::tagEdition) << true << true
                                        << QList<bool>{false, false, true, true, true, true, true, true};
        // ExifTool computes Composite tags from other tags, so there is nothing to write to. The
        // first segment stays on, those that would change the value are off, and the page cannot
        // continue.
        QTest::newRow("not writable") << QStringList{QStringLiteral("Composite:ImageSize")} << 1
                                      << int(Step::tagEdition) << true << false
                                      << QList<bool>{true, false, false, false, false, false, false, false};
        // A text and a number have no editor in common, so the sheet starts by asking for a group,
        // and it cannot continue until one is picked.
        QTest::newRow("mixed kinds") << QStringList{QStringLiteral("XMP-dc:Title"), QStringLiteral("IFD0:XResolution")}
                                     << 1 << int(Step::tagSelection) << true << false
                                     << QList<bool>{false, false, true, true, true, true, true, true};
        // An empty cache still opens the value page with a working continue button, but no segment
        // has anything to act on.
        QTest::newRow("no value set") << QStringList() << 0 << int(Step::tagEdition) << true << true << noneEnabled;
    }

    void firstStepButtonsAndSegments()
    {
        QFETCH(QStringList, tags);
        QFETCH(int, files);
        QFETCH(int, firstStep);
        QFETCH(bool, segmentsShown);
        QFETCH(bool, canContinue);
        QFETCH(QList<bool>, segments);

        EndToEnd e;
        const Editors editors = files ? Editors{e.open(e.copy(QStringLiteral("photo.jpg")))} : Editors{};
        // cacheOf is skipped when there are no tags, so the last row gets a default cache without
        // a value set.
        const EditorEditionCache cache = tags.isEmpty() ? EditorEditionCache() : cacheOf(editors, tags);
        // A text to paste: Paste is on where the values can take it.
        halvex::TagPasteboard::shared().setText(QStringLiteral("copied"));
        const auto sheet = sheetOn(cache);

        // step() returns an optional; it is unwrapped and compared as an int because the data
        // column holds the step as an int.
        QCOMPARE(int(*sheet->currentViewController()->step()), firstStep);
        QCOMPARE(sheet->actionsSegmentControl()->isVisible(), segmentsShown);
        QCOMPARE(segmentStates(sheet->actions()), segments);
        QCOMPARE(sheet->continueButton()->isEnabled(), canContinue);
        QCOMPARE(sheet->continueButton()->isVisible(), canContinue);
        // The first page has no way back.
        QVERIFY(!sheet->goBackButton()->isVisible());
        if (canContinue) {
            QCOMPARE(sheet->continueButton()->text(), localizedString(QStringLiteral("PresetManagerEditContentAction")));
            // Nothing has been changed yet, so the button just closes the sheet and Ctrl+Return is
            // not bound to it.
            QVERIFY(sheet->actions().continueAction()->shortcut().isEmpty());
        }
    }

    // Each step's place in the machine, and the continue title and key it gives the host.
    void stepMachine_data()
    {
        QTest::addColumn<int>("step");
        // The raw value of the preset action to choose beforehand; empty leaves the cache with its
        // default action.
        QTest::addColumn<QString>("action");
        QTest::addColumn<std::optional<Step>>("previous");
        QTest::addColumn<std::optional<Step>>("next");
        QTest::addColumn<QString>("continueTitle");

        // A row value must have exactly the type of its column, so the empty case needs a typed
        // optional; a bare std::nullopt would not match. The Step values below are wrapped for the
        // same reason.
        const std::optional<Step> none;
        const QString apply = QStringLiteral("PresetManagerApplyEditAction");
        const QString next = QStringLiteral("PresetManagerContinueAction");
        // The raw text as loaded is no change yet: "Done", without a key.
        const QString done = QStringLiteral("PresetManagerEditContentAction");
        QTest::newRow("raw") << int(Step::rawEdition) << "" << std::optional<Step>(Step::tagEdition) << none << done;
        // Trimming has no settings, so the action list is the last page: no next step, and the
        // title is already the one for applying.
        QTest::newRow("trim chosen") << int(Step::actionSelection) << "trim_whitespaces_text"
                                     << std::optional<Step>(Step::tagEdition) << none << apply;
        // This action needs settings, so the list leads on to action edition and the button offers
        // to continue, not to apply.
        QTest::newRow("copy chosen") << int(Step::actionSelection) << "copy_other_value"
                                     << std::optional<Step>(Step::tagEdition)
                                     << std::optional<Step>(Step::actionEdition) << next;
        QTest::newRow("search chosen") << int(Step::actionSelection) << "search_and_replace"
                                       << std::optional<Step>(Step::tagEdition)
                                       << std::optional<Step>(Step::actionEdition) << next;
        // From the settings page the way back leads to the action list, not straight to the value.
        QTest::newRow("settings") << int(Step::actionEdition) << "edit_current_value"
                                  << std::optional<Step>(Step::actionSelection) << none << apply;
    }

    void stepMachine()
    {
        QFETCH(int, step);
        QFETCH(QString, action);
        QFETCH(std::optional<Step>, previous);
        QFETCH(std::optional<Step>, next);
        QFETCH(QString, continueTitle);

        EndToEnd e;
        EditorEditionCache cache = cacheOf({e.open(e.copy(QStringLiteral("photo.jpg")))}, {QStringLiteral("XMP-dc:Title")});
        // fromRawValue returns an optional that is unwrapped here unchecked, so a row must use a
        // raw value that exists. The choice has to be in the cache before the sheet is built from
        // it.
        if (!action.isEmpty())
            cache.setFlatEdition(FlatActionEdition::fromPresetEdition(*FlatPresetEdition::fromRawValue(action)));
        const auto sheet = sheetOn(cache);
        sheet->showStep(Step(step), false);
        EditionEditStepViewController* page = sheet->currentViewController();
        QCOMPARE(page->previousStep(), previous);
        QCOMPARE(page->nextStep(), next);
        QVERIFY(page->canContinue());
        QCOMPARE(sheet->continueButton()->text(), localizedString(continueTitle));
        // The key goes with the title: "Done" has none, while both continuing and applying answer
        // to Ctrl+Return.
        QCOMPARE(sheet->actions().continueAction()->shortcut(),
                 continueTitle == u"PresetManagerEditContentAction" ? QKeySequence() : QKeySequence(Qt::CTRL | Qt::Key_Return));
        // The segments show only while the value is picked or edited.
        QVERIFY(!sheet->actionsSegmentControl()->isVisible());
        QVERIFY(sheet->goBackButton()->isVisible());
        // The page was reached by a direct jump, so there is no trail of visited pages to follow.
        // Going back has to use the step that the page itself names as previous.
        sheet->goBackEdition();
        QCOMPARE(sheet->currentViewController()->step(), previous);
    }

    // A text tag, two number tags and a date tag: three groups; the number group's button leads
    // to the number editor over both number tags, and back again.
    void mixedSelectionLeadsEachGroupToItsEditor()
    {
        EndToEnd e;
        const Editors editors = e.open({e.copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg")),
                                        e.copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"))});
        const auto sheet = sheetOn(cacheOf(editors, {QStringLiteral("XMP-dc:Title"), QStringLiteral("IFD0:XResolution"),
                                                     QStringLiteral("IFD0:YResolution"),
                                                     QStringLiteral("ExifIFD:DateTimeOriginal")}));
        auto* page = qobject_cast<EditorEditStepSelectTagsViewController*>(sheet->currentViewController());
        QVERIFY(page);
        // The page also holds components for kinds of tags that are not selected. Their rows are
        // hidden, so visibility is tested before a text is counted.
        QStringList shown;
        for (const auto& component : page->components()) {
            if (component.field->parentWidget()->isVisible())
                shown << component.field->text();
        }
        QCOMPARE(shown.size(), 3);
        // Each tag of a group is listed behind a "- ", so two of them in the second group stand
        // for the X and the Y resolution.
        QCOMPARE(shown.at(1).count(QStringLiteral("- ")), 2);
        QVERIFY(!sheet->continueButton()->isVisible());

        // Index 2 counts the page's components with the hidden ones included, while the same
        // number group stands at index 1 among the visible texts.
        QTest::mouseClick(page->components().at(2).button, Qt::LeftButton);
        auto* value = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        QVERIFY(value);
        QVERIFY(qobject_cast<NumberEditionViewController*>(value->editionViewController()));
        // The 2 filled into the title counts the tags of the chosen group, not the four tags the
        // sheet was opened with.
        QCOMPARE(value->title(), localizedString(QStringLiteral("EditSeveralTagsTitle"), {2}));
        // Narrowing the selection to the number tags must keep both files in the cache, hence two
        // editors.
        QCOMPARE(sheet->cache().valueSet()->editors().size(), 2);
        QCOMPARE(value->previousStep(), std::optional<Step>(Step::tagSelection));
        QVERIFY(sheet->goBackButton()->isVisible());
        QTest::mouseClick(sheet->goBackButton(), Qt::LeftButton);
        QVERIFY(qobject_cast<EditorEditStepSelectTagsViewController*>(sheet->currentViewController()));
    }

    // Typing a value and continuing writes it into every tag of every file; continuing over
    // several values left alone writes nothing.
    void editValueWritesOnlyAChangedValue()
    {
        EndToEnd e;
        const QStringList paths{e.copy(QStringLiteral("photo.jpg"), QStringLiteral("a.jpg")),
                                e.copy(QStringLiteral("photo.jpg"), QStringLiteral("b.jpg"))};
        const Editors editors = e.open(paths);
        // Staged in the editor of the second file without saving. The titles now differ between
        // the files, which makes the selection one of several values.
        QVERIFY(editors.at(1)->setValue(QStringLiteral("Other"), tagItem("XMP-dc:Title").tagName()));
        const QStringList tags{QStringLiteral("XMP-dc:Title"), QStringLiteral("IPTC:ObjectName")};

        {
            const auto sheet = sheetOn(cacheOf(editors, tags));
            QSignalSpy finished(sheet.get(), &QDialog::finished);
            // Without a change there is no key to finish with; the button ends the edition.
            QVERIFY(sheet->actions().continueAction()->shortcut().isEmpty());
            QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
            QCOMPARE(finished.size(), 1);
            // The sheet ends with 1, as after an edit, though nothing was changed. The empty task
            // list below is what shows that neither file was touched.
            QCOMPARE(finished.first().first().toInt(), 1);
            test::waitForEditionTasks();
            QVERIFY(halvex::TaskManager::shared().tasks().empty());
        }

        // Opened on the same editors after the first sheet is gone. The staged "Other" is still
        // there, so the text typed below has to replace two different values.
        const auto sheet = sheetOn(cacheOf(editors, tags));
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        auto* editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
        QVERIFY(editor);
        editor->textView()->setFocus();
        QTest::keyClicks(editor->textView(), QStringLiteral("Harbour"));
        // The first typed character turns "Done" into the apply title and brings the key with it,
        // so both are checked again after typing.
        QCOMPARE(sheet->continueButton()->text(), localizedString(QStringLiteral("PresetManagerApplyEditAction")));
        QCOMPARE(sheet->actions().continueAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Return));
        QSignalSpy finished(sheet.get(), &QDialog::finished);
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        test::waitForEditionTasks();
        QCOMPARE(e.save(editors), QString());
        // One line for each tag. Both files must give the same two lines, although one of them
        // held "Other" before.
        for (const QString& path : paths)
            QCOMPARE(EndToEnd::read(path, tags), QStringLiteral("Harbour\nHarbour"));
    }

    // The raw text goes in unchanged; an empty text over several values, untouched, is no value.
    void rawValueIsWrittenUnchanged()
    {
        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        const QStringList several{QStringLiteral("IFD0:Make"), QStringLiteral("IFD0:Model")};
        {
            const auto sheet = sheetOn(cacheOf(editors, several));
            QTest::mouseClick(
                corvelle::test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::rawEditValues),
                Qt::LeftButton);
            auto* raw = qobject_cast<EditorEditStepEditRawViewController*>(sheet->currentViewController());
            QVERIFY(raw);
            // Make and model differ, so no common text can be shown and the view starts empty.
            // Writing that empty text back would wipe both tags, which the check on hasEdits rules
            // out.
            QVERIFY(raw->valueTextView()->toPlainText().isEmpty());
            sheet->continueEdition();
            test::waitForEditionTasks();
            QVERIFY(!editors.first()->hasEdits());
        }
        const auto sheet = sheetOn(cacheOf(editors, {QStringLiteral("IFD0:XResolution")}));
        sheet->rawEditValues();
        auto* raw = qobject_cast<EditorEditStepEditRawViewController*>(sheet->currentViewController());
        // The raw text is the bare number from the file. It is selected before typing, so 300
        // replaces 72 and is not added to it.
        QCOMPARE(raw->valueTextView()->toPlainText(), QStringLiteral("72"));
        raw->valueTextView()->selectAll();
        QTest::keyClicks(raw->valueTextView(), QStringLiteral("300"));
        // The text keeps its own undo history.
        QVERIFY(raw->valueTextView()->document()->isUndoAvailable());
        sheet->continueEdition();
        test::waitForEditionTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {QStringLiteral("IFD0:XResolution")}), QStringLiteral("300"));
    }

    // Each action without settings, chosen in the list after the quick-actions segment, runs as
    // one edition task when the sheet continues.
    void actionsWithoutSettings_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("tag");
        // Values staged before the sheet opens, separated by a comma and a space; empty keeps what
        // the photo already holds.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("expected");
        // The accented letters have to change case too: é becomes É and ü becomes Ü.
        QTest::newRow("uppercase") << "uppercase_text" << "XMP-dc:Title" << "" << "CAFÉ IN ZÜRICH";
        QTest::newRow("lowercase") << "lowercase_text" << "XMP-dc:Title" << "" << "café in zürich";
        QTest::newRow("capitalize") << "capitalize_text" << "XMP-dc:Title" << "a quiet lake" << "A Quiet Lake";
        QTest::newRow("trim") << "trim_whitespaces_text" << "XMP-dc:Title" << "  spaced  " << "spaced";
        // A dash is what reading back gives for a tag that has no value in the file.
        QTest::newRow("remove") << "remove_current_value" << "XMP-dc:Title" << "" << "-";
        // "staged" is set in the editor but never saved, so restoring has to bring back the text
        // still in the file.
        QTest::newRow("restore") << "restore_original_value" << "XMP-dc:Title" << "staged" << "Café in Zürich";
        QTest::newRow("keep") << "keep_current_value" << "XMP-dc:Title" << "" << "Café in Zürich";
        QTest::newRow("sort ascending") << "sort_in_ascending_order"
                                        << "IPTC:Keywords"
                                        << "pear, apple, fig"
                                        << "apple, fig, pear";
        // Sorts the photo's own keywords. By character code the capital Z would come before the
        // small letters and so stand last here; its first place shows that case does not decide
        // the order.
        QTest::newRow("sort descending") << "sort_in_descending_order"
                                         << "IPTC:Keywords"
                                         << ""
                                         << "Zürich, lake, evening, café";
    }

    void actionsWithoutSettings()
    {
        QFETCH(QString, action);
        QFETCH(QString, tag);
        QFETCH(QString, before);
        QFETCH(QString, expected);

        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        // A text without ", " becomes a list of one, so a single title and a keyword list take the
        // same path. The spaces around "spaced" survive the split, as there is no comma in it.
        if (!before.isEmpty())
            QVERIFY(editors.first()->setValues(before.split(QStringLiteral(", ")), tagItem(tag.toUtf8().constData()).tagName()));
        const auto sheet = sheetOn(cacheOf(editors, {tag}));
        sheet->actions().segment(EditionValueActions::quickActions)->trigger();
        auto* page = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        QVERIFY(page);
        // Lives until the end of the function and watches the model through the selection below;
        // an inconsistency in it is reported as a test failure.
        QAbstractItemModelTester tester(page->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const FlatActionEdition chosen = FlatActionEdition::fromPresetEdition(*FlatPresetEdition::fromRawValue(action));
        const int row = page->model()->rowOf(chosen);
        QVERIFY(row >= 0);
        const QModelIndex index = page->model()->index(row);
        // The row may lie below the visible part of the list. Without scrolling, its rectangle
        // would be outside the viewport and the click would miss it.
        page->tableView()->scrollTo(index);
        // An item view takes mouse events on its viewport, and visualRect is in viewport
        // coordinates, so the click has to be sent there.
        QTest::mouseClick(page->tableView()->viewport(), Qt::LeftButton, {}, page->tableView()->visualRect(index).center());
        // The click must reach the sheet's cache at once, since the action is run from there when
        // the sheet continues.
        QCOMPARE(sheet->cache().flatEdition(), chosen);
        QVERIFY(page->model()->data(index, EditorSelectActionListModel::CheckedRole).toBool());
        QVERIFY(!sheet->continueButton()->text().isEmpty());

        QSignalSpy finished(sheet.get(), &QDialog::finished);
        // Keeping the value changes nothing: the button reads "Done" and has no key.
        if (action == u"keep_current_value") {
            QCOMPARE(sheet->continueButton()->text(), localizedString(QStringLiteral("PresetManagerEditContentAction")));
            QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        } else {
            QTest::keyClick(sheet.get(), Qt::Key_Return, Qt::ControlModifier);
        }
        QCOMPARE(finished.size(), 1);
        // The action waits for its turn on the task manager.
        const auto tasks = halvex::TaskManager::shared().tasks();
        QVERIFY(!tasks.empty());
        // Rows that change nothing come through here too: keeping the value by choosing that
        // action still queues a task, unlike continuing from an untouched value page.
        QVERIFY(std::dynamic_pointer_cast<halvex::EditionTask>(tasks.back()));
        test::waitForEditionTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {tag}), expected);
    }

    // Search and replace goes through its settings page, hosted by the sheet: typed there, the
    // settings are applied once, as one edition task, when the sheet finishes.
    void searchAndReplaceThroughItsSettingsPage()
    {
        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        EditorEditionCache cache = cacheOf(editors, {QStringLiteral("XMP-dc:Title")});
        cache.setFlatEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::searchAndReplace));
        const auto sheet = sheetOn(cache);
        sheet->showQuickActions();
        // The first Ctrl+Return only turns the page, because the chosen action has settings. The
        // second one, sent after typing, finishes the sheet.
        QTest::keyClick(sheet.get(), Qt::Key_Return, Qt::ControlModifier);
        auto* step = qobject_cast<EditorEditStepActionSettingsViewController*>(sheet->currentViewController());
        QVERIFY(step);
        auto* page = qobject_cast<PresetEditStepSearchAndReplaceViewController*>(step->settingsViewController());
        QVERIFY(page);
        // The spaces are part of the search text: "Café in Zürich" becomes "Café near Zürich" with
        // its gaps intact, so both fields must keep leading and trailing spaces.
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("findTextField")), QStringLiteral(" in "));
        QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("replaceTextField")), QStringLiteral(" near "));

        // Taken just before the sheet finishes. Exactly one more task afterwards shows that the
        // settings page and the sheet around it do not both apply the edition.
        const qsizetype queued = halvex::TaskManager::shared().tasks().size();
        QSignalSpy finished(sheet.get(), &QDialog::finished);
        QTest::keyClick(sheet.get(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(finished.size(), 1);
        const auto tasks = halvex::TaskManager::shared().tasks();
        QCOMPARE(tasks.size(), queued + 1);
        test::waitForEditionTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {QStringLiteral("XMP-dc:Title")}), QStringLiteral("Café near Zürich"));
    }

    // Deselecting every action stores keep-the-value while the page itself can no longer go on.
    void deselectingTheActionKeepsTheValue()
    {
        EndToEnd e;
        EditorEditionCache cache = cacheOf({e.open(e.copy(QStringLiteral("photo.jpg")))}, {QStringLiteral("XMP-dc:Title")});
        cache.setFlatEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::uppercaseText));
        const auto sheet = sheetOn(cache);
        sheet->showQuickActions();
        auto* page = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        // The page takes its selection from the cache, so it opens with the uppercase action
        // already chosen.
        QCOMPARE(page->flatActionEdition(), std::optional<FlatActionEdition>(cache.flatEdition()));
        // An empty optional stands for clicking the chosen action off again.
        page->chooseEdition(std::nullopt);
        QVERIFY(!page->canContinue());
        QVERIFY(!sheet->continueButton()->isEnabled());
        // A default FlatActionEdition is the one that keeps the value. The cache falls back to it,
        // so the uppercase action cannot run by some other way out of the sheet.
        QCOMPARE(sheet->cache().flatEdition(), FlatActionEdition());
    }

    // Whatever action was chosen before, the date editor's shift request opens the custom
    // value settings; without a date tag nothing happens.
    void shiftingDatesOpensTheCustomValueSettings()
    {
        EndToEnd e;
        const Editors editors{e.open(e.copy(QStringLiteral("photo.jpg")))};
        EditorEditionCache dates = cacheOf(editors, {QStringLiteral("ExifIFD:DateTimeOriginal")});
        // Another action with settings is chosen first; both would show the same kind of page, so
        // the cache is checked as well to prove that the shift request replaced it.
        dates.setFlatEdition(FlatActionEdition::fromPresetEdition(FlatPresetEdition::searchAndReplace));
        auto sheet = sheetOn(dates);
        sheet->shiftDateComponents();
        QVERIFY(qobject_cast<EditorEditStepActionSettingsViewController*>(sheet->currentViewController()));
        QCOMPARE(sheet->cache().flatEdition(), FlatActionEdition::fromPresetEdition(FlatPresetEdition::editCurrentValue));

        // The sheet is replaced by one on a text tag. The same request must leave it on the value
        // page it opened with.
        sheet = sheetOn(cacheOf(editors, {QStringLiteral("XMP-dc:Title")}));
        sheet->shiftDateComponents();
        QCOMPARE(sheet->currentViewController()->step(), std::optional<Step>(Step::tagEdition));
    }

    // One-click actions end the sheet with 1 once they queued their edition; cancel ends with 0
    // and writes nothing of the page shown.
    void oneClickActionsAndCancel()
    {
        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        const QStringList tags{QStringLiteral("XMP-dc:Title")};
        {
            const auto sheet = sheetOn(cacheOf(editors, tags));
            QSignalSpy finished(sheet.get(), &QDialog::finished);
            // Moves to the quick actions first, so that the cancel button is tried on a page other
            // than the one the sheet opens with.
            sheet->useQuickActions();
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), 0);
        }
        {
            // Escape in the value editor, with a value typed, cancels as the button does.
            const auto sheet = sheetOn(cacheOf(editors, tags));
            auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
            QVERIFY(page);
            auto* editor = qobject_cast<TextEditionViewController*>(page->editionViewController());
            QVERIFY(editor);
            editor->textView()->setFocus();
            QTest::keyClicks(editor->textView(), QStringLiteral("Harbour"));
            QSignalSpy finished(sheet.get(), &QDialog::finished);
            // Sent to the text view, which holds the focus and the typed text; the key has to get
            // from there to the sheet and close it with 0.
            QTest::keyClick(editor->textView(), Qt::Key_Escape);
            QCOMPARE(finished.size(), 1);
            QCOMPARE(finished.first().first().toInt(), 0);
            test::waitForEditionTasks();
            QVERIFY(halvex::TaskManager::shared().tasks().empty());
        }
        const auto sheet = sheetOn(cacheOf(editors, tags));
        QSignalSpy finished(sheet.get(), &QDialog::finished);
        // Clearing needs no further page: the sheet ends within this call, so the spy has to be in
        // place before it.
        sheet->segmentActions(EditionValueActions::clear);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        test::waitForEditionTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, tags), QStringLiteral("-"));
    }

    // A shutter speed is chosen among the common speeds, a travel speed typed as a number; the
    // file holds what was chosen or typed. The field and the menu titles show whole.
    void speedsGetTheirEditors_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("input"); // a menu item's title, or the text typed
        QTest::addColumn<QString>("expected");
        // The menu title has spaces around the slash and the file has none, so the title is used
        // to find the item and never compared with the file.
        QTest::newRow("exposure time") << "ExifIFD:ExposureTime" << "1 / 250" << "1/250";
        QTest::newRow("exposure time in XMP") << "XMP-exif:ExposureTime" << "1 / 2000" << "1/2000";
        QTest::newRow("shutter speed value") << "ExifIFD:ShutterSpeedValue" << "1 / 60" << "1/60";
        QTest::newRow("travel speed") << "GPS:GPSSpeed" << "42.5" << "42.5";
    }

    void speedsGetTheirEditors()
    {
        QFETCH(QString, tag);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        EndToEnd e;
        const QString path = e.copy(QStringLiteral("photo.jpg"));
        const Editors editors{e.open(path)};
        const auto sheet = sheetOn(cacheOf(editors, {tag}));
        // The size the sheet opens with.
        sheet->resize(sheet->minimumSize());
        // Resizing leaves layout work in the event queue. Handling it now gives the controls their
        // final widths before they are measured.
        QTest::qWait(0);
        auto* page = qobject_cast<EditorEditStepEditValueViewController*>(sheet->currentViewController());
        QVERIFY(page);
        // The kind of editor decides how the input is used. Both branches check the form of the
        // input first, so a speed tag handed to the wrong editor fails there and is not typed or
        // searched for in vain.
        if (auto* speed = qobject_cast<SpeedEditionViewController*>(page->editionViewController())) {
            QVERIFY(input.startsWith(QStringLiteral("1 / ")));
            QList<QWidget*> controls{speed->speedValueField()};
            QAction* chosen = nullptr;
            // The speeds are spread over several menus, so all the buttons are searched, and each
            // one is collected for the width check.
            for (auto* button : speed->speedPopUpButtons()) {
                controls << button;
                for (QAction* item : button->menu()->actions()) {
                    if (item->text() == input)
                        chosen = item;
                }
            }
            verifyUnclipped(controls);
            // "0.00025" is 1/4000 written as a decimal, a long text for this field; 8 more pixels
            // leave room around it.
            QVERIFY(speed->speedValueField()->width()
                    > speed->speedValueField()->fontMetrics().horizontalAdvance(QStringLiteral("0.00025")) + 8);
            QVERIFY(chosen);
            // Triggering the action does what picking the item does, without opening a menu that
            // would wait for input.
            chosen->trigger();
        } else {
            auto* number = qobject_cast<NumberEditionViewController*>(page->editionViewController());
            QVERIFY2(number, "a travel speed is a number");
            QVERIFY(!input.startsWith(QStringLiteral("1 / ")));
            number->valueTextField()->setFocus();
            QTest::keyClicks(number->valueTextField(), input);
        }
        // Goes to the sheet, not to the field, so both editors finish the same way.
        QTest::keyClick(sheet.get(), Qt::Key_Return, Qt::ControlModifier);
        test::waitForEditionTasks();
        QCOMPARE(e.save(editors), QString());
        QCOMPARE(EndToEnd::read(path, {tag}), expected);
    }
};

// Creates the application object before the tests run, as the widgets require. The .moc include
// under it is needed because the test class with Q_OBJECT is defined in a .cpp.
QTEST_MAIN(TagEditingWindowControllerTest)
#include "TagEditingWindowControllerTest.moc"
