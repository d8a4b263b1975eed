/*
 * Exercises the sheet that edits a tag value filter, first alone and then opened by the commands
 * of an editor window. Alone, filters go into the controls and come back out when the sheet is
 * applied, which ends it with 1, while cancelling ends it with 0. In the window, an applied filter
 * is stored in the user defaults and handed to the tag table, either to hide rows or to select
 * them, under two separate settings. The window test is one long sequence in which each step
 * starts from the filter the previous one left, so its order matters.
 */
#include "editor/EditorWindowController.h"
#include "engine/halvex/tables/TagValueTable.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "sectionkit/EditorTagPanelCommand.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "tags/TagFilterOptionsWindowController.h"
#include "tags/TagListOptionsWindowController.h"
#include "tags/TagsSettings.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;
using Filter = halvex::TagValueTableFilter;
using StringConstraint = Filter::StringConstraint;

namespace {

// Passing {} for a constraint leaves that text unconstrained.
Filter makeFilter(StringConstraint name, StringConstraint value, Filter::ValueEditionConstraint edition,
                  Filter::ValueStateConstraint state)
{
    Filter filter;
    filter.nameConstraint = std::move(name);
    filter.valueConstraint = std::move(value);
    filter.valueEdition = edition;
    filter.valueState = state;
    return filter;
}

// The standard defaults are shared state that the window also reads and writes, hence the reset at
// the start of the window test.
brisa::UserDefaults& defaults()
{
    return brisa::UserDefaults::standard();
}

} // namespace

class TagFilterOptionsWindowControllerTest : public QObject {
    Q_OBJECT

private:
    // Lives as long as the test object, so the copied movie stays on disk while the window uses
    // it.
    QTemporaryDir folder_;

    // The sheet shown alone, ended by `end`; its return code.
    static int runSheet(TagFilterOptionsWindowController& sheet, const std::function<void()>& end)
    {
        // The spy has to be connected before `end` runs, because the signal is expected while it
        // runs. A fresh spy for each call keeps the results of repeated runs apart.
        QSignalSpy finished(&sheet, &QDialog::finished);
        sheet.show();
        end();
        // -1 tells a sheet that did not finish from one that was cancelled (0) or applied (1).
        return finished.isEmpty() ? -1 : finished.first().first().toInt();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // Every kind of filter shows in the controls and comes back unchanged when applied.
    void everyFilterRoundTrips_data()
    {
        using E = Filter::ValueEditionConstraint;
        using S = Filter::ValueStateConstraint;
        // In the pop-up columns 0 stands for plain text and 1 for a regular expression; an
        // unconstrained text is expected as an empty field with 0.
        QTest::addColumn<Filter>("filter");
        QTest::addColumn<QString>("nameText");
        QTest::addColumn<int>("namePopUp");
        QTest::addColumn<QString>("valueText");
        QTest::addColumn<int>("valuePopUp");
        QTest::newRow("empty") << Filter() << "" << 0 << "" << 0;
        QTest::newRow("plain name") << makeFilter(StringConstraint::plainText(u"title"_qs), {}, E::ignore, S::ignore)
                                    << "title" << 0 << "" << 0;
        QTest::newRow("regex name, edited")
            << makeFilter(StringConstraint::regularExpression(u"^Item.*Title$"_qs), {}, E::edited, S::ignore)
            << "^Item.*Title$" << 1 << "" << 0;
        QTest::newRow("plain value, unedited")
            << makeFilter({}, StringConstraint::plainText(u"Dusk"_qs), E::unedited, S::withValue) << "" << 0 << "Dusk"
            << 0;
        QTest::newRow("regex value, without value")
            << makeFilter({}, StringConstraint::regularExpression(u"\\d{4}"_qs), E::ignore, S::withoutValue) << "" << 0
            << "\\d{4}" << 1;
        // "[(]" is a valid expression because the parenthesis is literal inside brackets. It has
        // to be valid, as the sheet does not accept a broken pattern.
        QTest::newRow("bracketed expression, value beyond Latin")
            << makeFilter(StringConstraint::regularExpression(u"[(]"_qs), StringConstraint::plainText(u"é 東京"_qs),
                          E::edited, S::withValue)
            << "[(]" << 1 << "é 東京" << 0;
    }

    void everyFilterRoundTrips()
    {
        QFETCH(Filter, filter);
        QFETCH(QString, nameText);
        QFETCH(int, namePopUp);
        QFETCH(QString, valueText);
        QFETCH(int, valuePopUp);
        TagFilterOptionsWindowController sheet;
        sheet.setTagFilter(filter);
        QCOMPARE(sheet.tagNameTextField()->text(), nameText);
        QCOMPARE(sheet.tagNameMatchPopUp()->currentIndex(), namePopUp);
        QCOMPARE(sheet.tagValueTextField()->text(), valueText);
        QCOMPARE(sheet.tagValueMatchPopUp()->currentIndex(), valuePopUp);
        // The button ids are the integer values of the enumerators, so renumbering either side
        // breaks the match.
        QCOMPARE(sheet.valueEditionSegmentControl()->checkedId(), int(filter.valueEdition));
        QCOMPARE(sheet.valueStateSegmentControl()->checkedId(), int(filter.valueState));
        // Nothing is edited between setting and applying, so a difference in the filter below
        // would come from the conversion to controls and back.
        QCOMPARE(runSheet(sheet, [&] { sheet.validateSheet(); }), 1);
        QCOMPARE(sheet.tagFilter(), filter);
    }

    // A blank text never constrains, whatever the pop-up says; reset then apply gives the empty
    // filter; reset then cancel ends with 0; an equal filter leaves the controls alone.
    void blankTextsResetAndCancel()
    {
        TagFilterOptionsWindowController sheet;
        sheet.tagNameMatchPopUp()->setCurrentIndex(1);
        // Three spaces would be a valid expression in this pop-up mode, yet they must count as no
        // constraint.
        sheet.tagNameTextField()->setText(u"   "_qs);
        sheet.tagValueTextField()->setText(u"\t"_qs);
        QCOMPARE(runSheet(sheet, [&] { sheet.validateSheet(); }), 1);
        QCOMPARE(sheet.tagFilter(), Filter());

        const Filter named = makeFilter(StringConstraint::plainText(u"x"_qs), {}, Filter::ValueEditionConstraint::edited,
                                        Filter::ValueStateConstraint::ignore);
        sheet.setTagFilter(named);
        // The text now differs from the filter the sheet was given. Setting that same filter again
        // must not overwrite what was typed.
        sheet.tagNameTextField()->setText(u"typed"_qs);
        sheet.setTagFilter(named);
        QCOMPARE(sheet.tagNameTextField()->text(), u"typed"_qs);

        sheet.resetFilter();
        QCOMPARE(sheet.tagNameTextField()->text(), QString());
        QCOMPARE(sheet.valueEditionSegmentControl()->checkedId(), 0);
        QCOMPARE(runSheet(sheet, [&] { sheet.cancelSheet(); }), 0);
        sheet.setTagFilter(named);
        // Reset clears the controls; applying afterwards is what makes the empty filter the
        // result.
        sheet.resetFilter();
        QCOMPARE(runSheet(sheet, [&] { sheet.validateSheet(); }), 1);
        QCOMPARE(sheet.tagFilter(), Filter());

        // The touch bar's Cancel and Apply reach the same actions.
        const auto items = sheet.dynamicTouchBar().touchBar();
        // The order is space, Cancel, Apply, space. The window test also relies on Apply being at
        // index 2.
        QCOMPARE(items.size(), 4);
        QVERIFY(items.at(0)->isFlexibleSpace() && items.at(3)->isFlexibleSpace());
        QCOMPARE(runSheet(sheet, [&] { items.at(1)->perform(); }), 0);
        QCOMPARE(runSheet(sheet, [&] { items.at(2)->perform(); }), 1);
    }

    // The window's commands open the sheets with the filter used last, store what is applied,
    // and filter or select the tag table's rows by it; a cancelled sheet changes nothing.
    void windowFiltersAndSelectsTheTableRows()
    {
        // Both settings start empty, so the first sheet opens blank and the table starts
        // unfiltered.
        defaults().set(Settings::lastTagFilter(), Filter());
        defaults().set(Settings::lastTagSelection(), Filter());
        test::EditorWindowDriver window;
        EditorWindowController& controller = window.controller();
        window.show(QSize(1000, 600));
        // No file has been added yet, so the command must be refused.
        QVERIFY(!controller.validateAction(controller.commandAction(EditorTagPanelCommand::showTagFilterPanel)));
        window.addFiles({test::copyFixture(folder_.path(), QStringLiteral("movie.mp4"))});
        controller.metadataFileList()->setSelection(brisa::IndexSet({0}));
        // Gives the event loop a turn so that work queued by the selection can run.
        QTest::qWait(0);
        // The sheets act on the tag table of the tags section.
        controller.setContentSection(EditorContentSection::preview);
        // A file is selected by now, so only the content section can be the reason for the
        // refusal.
        QVERIFY(!controller.validateAction(controller.commandAction(EditorTagPanelCommand::showTagFilterPanel)));
        controller.setContentSection(EditorContentSection::tags);
        halvex::TagValueTable* table = controller.tagValueTable();
        // Returns positions in the table's entry list, skipping entries that are not rows. With
        // entries 0 to 3 of which 0 is no row, the result is 1, 2, 3. The same numbering is used
        // by selectedEntryIndexes, so the two can be compared later.
        const auto rows = [table] {
            QList<int> result;
            const auto content = table->content();
            for (int index = 0; index < content.entries().size(); ++index) {
                if (content.entries().at(index).isRow())
                    result << index;
            }
            return result;
        };
        // The unfiltered count, kept as the reference for later steps. More than two rows are
        // needed for a filter that leaves one row to show an effect.
        const int allRows = int(rows().size());
        QVERIFY(allRows > 2);

        // Opens the sheet of a command once the previous sheet is gone.
        const auto openSheet = [&controller](CommandHandle command) -> TagFilterOptionsWindowController* {
            // Polls until the window has no sheet attached; a timeout gives null, which the
            // callers turn into a failure.
            if (!QTest::qWaitFor([&] { return !brisa::SheetPresenter::attachedSheet(controller.window()); }))
                return nullptr;
            // Brings the actions up to date with the window before the command is checked and
            // performed.
            controller.refreshCommandActions();
            if (!controller.validateAction(controller.commandAction(command)))
                return nullptr;
            controller.performAction(controller.commandAction(command));
            // The new sheet must be attached by the time performAction() returns. A sheet of
            // another class gives null.
            return qobject_cast<TagFilterOptionsWindowController*>(brisa::SheetPresenter::attachedSheet(controller.window()));
        };

        const Filter genre = makeFilter(StringConstraint::plainText(u"genre"_qs), {}, Filter::ValueEditionConstraint::ignore,
                                        Filter::ValueStateConstraint::ignore);
        TagFilterOptionsWindowController* sheet = openSheet(EditorTagPanelCommand::showTagFilterPanel);
        QVERIFY(sheet);
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        // Real key and mouse events go through the widgets, unlike the direct calls to
        // validateSheet() used elsewhere.
        QTest::keyClicks(sheet->tagNameTextField(), u"genre"_qs);
        QTest::mouseClick(sheet->findChild<QAbstractButton*>(u"applyButton"_qs), Qt::LeftButton);
        // Stored setting and table request are polled, as they need not be updated when the click
        // returns. The row count is read only after the request carries the new filter.
        QTRY_COMPARE(defaults().value(Settings::lastTagFilter()), genre);
        QTRY_COMPARE(table->latestRequest().filter, genre);
        QCOMPARE(rows().size(), 1);
        // One remaining row could still be the wrong one, so it is run through the filter itself.
        QVERIFY(genre.filter(table->content().entries().at(rows().first()).rowValue()));

        // Opened again, the sheet shows it; reset and cancelled, nothing changes.
        QVERIFY((sheet = openSheet(EditorTagPanelCommand::showTagFilterPanel)));
        QCOMPARE(sheet->tagNameTextField()->text(), u"genre"_qs);
        sheet->resetFilter();
        sheet->cancelSheet();
        QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(controller.window()));
        QCOMPARE(defaults().value(Settings::lastTagFilter()), genre);
        QCOMPARE(table->latestRequest().filter, genre);

        // A pattern that is no regular expression would hide every row: both sheets name it
        // under the fields, and neither Apply, Return nor the touch bar takes it; searched for
        // as text, it is taken.
        for (const CommandHandle command : {CommandHandle(EditorTagPanelCommand::showTagFilterPanel),
                                            CommandHandle(EditorTagPanelCommand::showTagSelectPanel)}) {
            QVERIFY((sheet = openSheet(command)));
            // The filter sheet opens with "genre" filled in; the reset gives both commands the
            // same blank start.
            sheet->resetFilter();
            auto* apply = sheet->findChild<QAbstractButton*>(u"applyButton"_qs);
            auto* reason = sheet->findChild<QLabel*>(u"problemLabel"_qs);
            QVERIFY(apply && reason);
            QVERIFY(apply->isEnabled());
            QVERIFY(!reason->isVisible());
            // With the expression mode chosen first, the text is judged as a pattern while it is
            // typed. "([" fails because neither bracket is closed.
            sheet->tagValueMatchPopUp()->setCurrentIndex(1);
            QTest::keyClicks(sheet->tagValueTextField(), u"(["_qs);
            QVERIFY(!apply->isEnabled());
            QVERIFY(!sheet->dynamicTouchBar().touchBar().at(2)->isEnabled());
            QVERIFY(reason->isVisible());
            QVERIFY2(reason->text().startsWith(u"The value pattern “([” is not a valid regular expression ("_qs),
                     qPrintable(reason->text()));
            // Three ways to apply: the disabled button, the Return key and the direct call, which
            // passes by the button's state. The sheet must stay open after all of them.
            QTest::mouseClick(apply, Qt::LeftButton);
            QTest::keyClick(sheet->tagValueTextField(), Qt::Key_Return);
            sheet->validateSheet();
            QVERIFY(sheet->isVisible());
            // As plain text, the same "([" is acceptable, so Apply comes back without any
            // retyping.
            sheet->tagValueMatchPopUp()->setCurrentIndex(0);
            QVERIFY(apply->isEnabled());
            QVERIFY(!reason->isVisible());
            // Cancelled even though it could now be applied, so that both settings and the table
            // keep their state for the checks after the loop.
            sheet->cancelSheet();
            QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(controller.window()));
        }
        QCOMPARE(defaults().value(Settings::lastTagFilter()), genre);
        QCOMPARE(defaults().value(Settings::lastTagSelection()), Filter());
        QCOMPARE(table->latestRequest().filter, genre);
        QCOMPARE(rows().size(), 1);

        QVERIFY((sheet = openSheet(EditorTagPanelCommand::showTagFilterPanel)));
        // Applying an empty filter brings back every row, which the selection below needs as its
        // starting point.
        sheet->resetFilter();
        sheet->validateSheet();
        QTRY_COMPARE(int(rows().size()), allRows);

        // Selection: the rows that pass become the table's selection.
        QVERIFY((sheet = openSheet(EditorTagPanelCommand::showTagSelectPanel)));
        sheet->tagNameTextField()->setText(u"title"_qs);
        sheet->validateSheet();
        // Waits for a selection to arrive, since comparing at once could meet the table before it
        // is updated.
        QTRY_VERIFY(!table->latestRequest().selectedEntryIndexes.isEmpty());
        const auto content = table->content();
        // Takes the filter from the defaults, so the rows expected below are worked out with
        // exactly what the sheet stored.
        const Filter title = defaults().value(Settings::lastTagSelection());
        QCOMPARE(title.nameConstraint, StringConstraint::plainText(u"title"_qs));
        QList<int> expected;
        // Works out the matching rows independently of the table's own selection.
        for (int index : rows()) {
            if (title.filter(content.entries().at(index).rowValue()))
                expected << index;
        }
        // The match has to be some rows but not all of them; otherwise selecting nothing or
        // everything would pass too.
        QVERIFY(!expected.isEmpty() && expected.size() < allRows);
        QCOMPARE(table->latestRequest().selectedEntryIndexes, brisa::IndexSet(expected));
        // The filter setting is still the empty one applied before, so selecting did not write to
        // it.
        QCOMPARE(defaults().value(Settings::lastTagFilter()), Filter());

        // The displayed tag list opens from its command and closes with Close.
        controller.performAction(controller.commandAction(EditorTagPanelCommand::showTagManagePanel));
        TagListOptionsWindowController* list = nullptr;
        // The assignment inside the macro is repeated on each poll, so `list` is set as soon as
        // the sheet of that class is attached.
        QTRY_VERIFY((list = qobject_cast<TagListOptionsWindowController*>(brisa::SheetPresenter::attachedSheet(controller.window()))));
        QTest::mouseClick(list->findChild<QAbstractButton*>(u"closeButton"_qs), Qt::LeftButton);
        QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(controller.window()));
    }
};

QTEST_MAIN(TagFilterOptionsWindowControllerTest)
#include "TagFilterOptionsWindowControllerTest.moc"
