/*
 * Follows dates from the fields of a sheet to the tags of a file, or checks that they never get
 * there. openSheet() opens a copied photo in a new editor window, selects it and triggers the
 * command, leaving the window in window_ and the file's path in path_. The tests then enter
 * values, apply or cancel, and wait for the tasks to end; staged edits are saved before the dates
 * are read back from the file. The data-driven tests run once per row, with cleanup() closing the
 * window after each. The other two build what they need as locals.
 */
#include "editing/UpdateDatesWindowController.h"
#include "editkit/DateTimeActionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/EndToEndTestSupport.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "sectionkit/EditorImageCommand.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/DateTimeTextPicker.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;

namespace {

// In milliseconds, so one minute. It is a limit and not a delay: a wait ends as soon as its
// condition holds.
constexpr int taskTimeout = 60000;

} // namespace

// The update-dates sheet: its edition is the one of the editor's chosen kind, and the window's
// command applies it to every date tag of the files selected when it was given.
class UpdateDatesWindowControllerTest : public QObject {
    Q_OBJECT

private:
    // One folder serves all rows of the data-driven tests, so each row needs a file name of its
    // own. Members are destroyed in reverse order, so a window still open would go before the
    // folder is deleted.
    QTemporaryDir folder_;
    // Null before openSheet() and after cleanup().
    std::unique_ptr<test::EditorWindowDriver> window_;
    QString path_;

    // The window on a copy of the photo, its sheet of Change All Dates open.
    UpdateDatesWindowController* openSheet(const QString& name)
    {
        // Null is returned when the window is not exposed, the command is off or no sheet comes up
        // in time, so callers check the result before using it.
        const QString path = test::copyFixture(folder_.path(), "photo.jpg", name);
        path_ = path;
        window_ = std::make_unique<test::EditorWindowDriver>();
        EditorWindowController& controller = window_->controller();
        window_->show(QSize(1000, 700));
        if (!QTest::qWaitForWindowExposed(controller.window()))
            return nullptr;
        window_->addFiles({path});
        // The selection and the section are set before the actions are refreshed, so that
        // isEnabled() below answers for this file and not for an empty window.
        controller.metadataFileList()->setSelection(brisa::IndexSet{0});
        controller.setContentSection(EditorContentSection::tags);
        QAction* command = controller.commandAction(EditorImageCommand::updateAllDates);
        controller.refreshCommandActions();
        if (!command || !command->isEnabled())
            return nullptr;
        command->trigger();
        UpdateDatesWindowController* sheet = nullptr;
        // The sheet may come up after trigger() returns, so it is looked for repeatedly, and the
        // pointer found last is the one returned.
        if (!QTest::qWaitFor([&] { return (sheet = window_->sheet<UpdateDatesWindowController>()) != nullptr; }, taskTimeout))
            return nullptr;
        return sheet;
    }

    static QStringList photoDates(const QString& path)
    {
        // The values come back as one text with a line per tag, in the order asked; splitting it
        // gives the original date first and the creation date second.
        return halvex::test::EndToEnd::read(path, {QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("ExifIFD:CreateDate")})
            .split(QLatin1Char('\n'));
    }

private Q_SLOTS:
    void cleanup()
    {
        // Qt Test calls this after each test and after each data row, even a failed one, so the
        // next row does not start with the previous window open.
        window_.reset();
    }

    // Texts typed that are no date or no number, in Set Date or in a component of Change
    // Components: the text stays as typed, the sheet names it under the fields, Apply is off and
    // nothing is staged (not even by the touch bar's Apply); the file keeps its dates.
    void unreadableTextsApplyNothing_data()
    {
        // The segment is also the index into the array of button names in the test, so that array
        // has to keep the order of these constants.
        QTest::addColumn<int>("segment");
        QTest::addColumn<int>("component"); // -1: the date of Set Date
        QTest::addColumn<QString>("typed");
        const int select = DateTimeActionViewController::selectDate;
        const int update = DateTimeActionViewController::updateDate;
        const int shift = DateTimeActionViewController::shiftDate;
        // Row names become the names of the copied files, so they must be unique across both
        // data-driven tests and valid in a file name.
        QTest::newRow("a year of two digits") << select << -1 << "87";
        QTest::newRow("month 13") << select << -1 << "1987-13-01";
        QTest::newRow("a month by name") << select << -1 << "June 1987";
        QTest::newRow("a letter O for a zero") << select << -1 << "2O05-07-01 12:00:00";
        // The component is an index into componentFields(): 0 is the day, 1 the month and 3 the
        // hour. 13 would do as a day but not as a month.
        QTest::newRow("component month 13") << update << 1 << "13";
        QTest::newRow("component day in words") << update << 0 << "first";
        QTest::newRow("shift by no number") << shift << 3 << "two";
    }

    void unreadableTextsApplyNothing()
    {
        QFETCH(int, segment);
        QFETCH(int, component);
        QFETCH(QString, typed);
        UpdateDatesWindowController* sheet = openSheet(QStringLiteral("%1.jpg").arg(QTest::currentDataTag()));
        QVERIFY(sheet);
        const QString path = path_;
        const QStringList before = photoDates(path);
        DateTimeActionViewController* editor = sheet->actionViewController();
        const char* buttons[] = {"selectSegmentButton", "updateSegmentButton", "shiftSegmentButton"};
        QTest::mouseClick(editor->findChild<QAbstractButton*>(QLatin1String(buttons[segment])), Qt::LeftButton);
        // Apply is on and no problem is shown before typing, so the change checked further down
        // can come only from the typed text.
        QVERIFY(sheet->applyButton()->isEnabled());
        QVERIFY(!sheet->entryProblemLabel()->isVisibleTo(sheet));

        // The date picker and the component spin boxes have different types; the test needs only
        // what they share, a widget with a line edit inside.
        QWidget* field = component < 0 ? static_cast<QWidget*>(editor->findChild<DateTimeTextPicker*>(QStringLiteral("selectDatePicker")))
                                       : editor->componentFields().at(component);
        QVERIFY(field);
        auto* text = field->findChild<QLineEdit*>();
        field->setFocus();
        text->selectAll();
        QTest::keyClicks(field, typed);
        // Tab leaves the field, the moment at which a stock QSpinBox replaces an invalid text with
        // a valid value. The text must survive it.
        QTest::keyClick(field, Qt::Key_Tab);
        QCOMPARE(text->text(), typed);
        QVERIFY(!sheet->applyButton()->isEnabled());
        QVERIFY(sheet->entryProblemLabel()->isVisibleTo(sheet));
        const QString problem = sheet->entryProblemLabel()->text();
        QVERIFY2(problem.contains(typed), qPrintable(problem));
        // A component's message also names the component, by its button's text in lower case,
        // since several fields could be meant.
        if (component >= 0)
            QVERIFY2(problem.contains(editor->componentButtons().at(component)->text().toLower()), qPrintable(problem));
        QVERIFY(!editor->editedValue());

        QSignalSpy finished(sheet, &QDialog::finished);
        // The click tests the disabled button, and the direct call tests the sheet's own refusal,
        // which does not depend on the button.
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        sheet->applySheet();
        QCOMPARE(finished.size(), 0);
        QCOMPARE(text->text(), typed);
        sheet->cancelSheet();
        QCOMPARE(finished.size(), 1);
        // Waiting first gives an edit staged by mistake time to show up before hasEdits() is read.
        test::waitForTasks();
        QVERIFY(!window_->controller().metadataFileList()->selectedEditors().first()->hasEdits());
        QCOMPARE(photoDates(path), before);
    }

    // A whole date typed over the text of Set Date, and a date half typed that Apply reads first,
    // are the dates written.
    void typedDatesAreWritten_data()
    {
        QTest::addColumn<int>("cursor"); // -1: the whole text selected
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("over the whole text") << -1 << "1987-06-14 10:00:00" << "1987:06:14 10:00:00";
        // Typing starts at position 0 with nothing selected and stops one digit short, so the
        // seconds hold a single 5, which is read as 05.
        QTest::newRow("a whole date from the start, the seconds half typed") << 0 << "1986-01-02 03:04:5"
                                                                           << "1986:01:02 03:04:05";
    }

    void typedDatesAreWritten()
    {
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        UpdateDatesWindowController* sheet = openSheet(QStringLiteral("%1.jpg").arg(QTest::currentDataTag()));
        QVERIFY(sheet);
        EditorWindowController& controller = window_->controller();
        const QString path = path_;
        auto* picker = sheet->actionViewController()->findChild<DateTimeTextPicker*>(QStringLiteral("selectDatePicker"));
        QVERIFY(picker);
        picker->setFocus();
        if (cursor < 0)
            picker->findChild<QLineEdit*>()->selectAll();
        else
            picker->findChild<QLineEdit*>()->setCursorPosition(cursor);
        QTest::keyClicks(picker, typed);
        // No Tab comes before the click, so Apply has to read the text while it is still being
        // edited.
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        // The edit may be staged after the click returns. Waiting for the tasks alone could end
        // before there is one to wait for.
        QTRY_VERIFY_WITH_TIMEOUT(controller.metadataFileList()->selectedEditors().first()->hasEdits(), taskTimeout);
        test::waitForTasks();
        halvex::test::EndToEnd e;
        // The dates are read from the file, not from the editor, so the edits must be saved first,
        // and save() must return an empty text.
        QCOMPARE(e.save(controller.metadataFileList()->selectedEditors()), QString());
        QCOMPARE(photoDates(path), QStringList({written, written}));
    }

    // Each kind gives its own edition, whatever the others hold; a field being typed in counts.
    void selectedEditionIsTheChosenKinds()
    {
        UpdateDatesWindowController sheet;
        sheet.show();
        DateTimeActionViewController* editor = sheet.actionViewController();
        // The kind is switched twice on the same sheet, so an edition left over from the earlier
        // choice would show up as the wrong kind.
        editor->selectSegment(DateTimeActionViewController::updateDate);
        QCOMPARE(sheet.selectedDateEdition()->kind(), halvex::DateEdition::Kind::update);
        editor->selectSegment(DateTimeActionViewController::selectDate);
        QCOMPARE(sheet.selectedDateEdition()->kind(), halvex::DateEdition::Kind::select);

        editor->selectSegment(DateTimeActionViewController::shiftDate);
        QSpinBox* hours = editor->componentFields().at(3);
        // Checking the button at index 3 brings the hours into the shift; the field at the same
        // index holds their number.
        editor->componentButtons().at(3)->setChecked(true);
        hours->setFocus();
        hours->selectAll();
        QTest::keyClicks(hours, QStringLiteral("2"));
        QSignalSpy finished(&sheet, &QDialog::finished);
        QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        // The edition is read after the dialog has finished, which works because the sheet is a
        // local and lives to the end of the test.
        const std::optional<halvex::DateEdition> edition = sheet.selectedDateEdition();
        QVERIFY(edition);
        QCOMPARE(edition->kind(), halvex::DateEdition::Kind::shift);
        QCOMPARE(edition->values()->hour(), std::optional<int>(2));
    }

    // Through the window: a shift of one hour reaches every date tag of the selected file.
    void windowCommandAppliesTheEdition()
    {
        // The folder is declared before the window, so the window is destroyed first and the
        // file's folder outlives it.
        QTemporaryDir folder;
        const QString path = test::copyFixture(folder.path(), "photo.jpg", "photo.jpg");
        test::EditorWindowDriver window;
        EditorWindowController& controller = window.controller();
        window.show(QSize(1000, 700));
        QVERIFY(QTest::qWaitForWindowExposed(controller.window()));
        window.addFiles({path});
        controller.metadataFileList()->setSelection(brisa::IndexSet{0});
        controller.setContentSection(EditorContentSection::tags);
        QAction* command = controller.commandAction(EditorImageCommand::updateAllDates);
        controller.refreshCommandActions();
        QVERIFY(command && command->isEnabled());
        command->trigger();
        UpdateDatesWindowController* sheet = nullptr;
        QTRY_VERIFY((sheet = qobject_cast<UpdateDatesWindowController*>(
                         brisa::SheetPresenter::attachedSheet(controller.window()))) != nullptr);
        DateTimeActionViewController* editor = sheet->actionViewController();
        editor->selectSegment(DateTimeActionViewController::shiftDate);
        editor->componentButtons().at(3)->setChecked(true);
        // The value is set directly instead of typed, as this test is about the way from the sheet
        // to the file.
        editor->componentFields().at(3)->setValue(1);
        sheet->applySheet();
        // The edition is queued as the sheet ends, which may come after the call returns.
        QTRY_VERIFY_WITH_TIMEOUT(controller.metadataFileList()->selectedEditors().first()->hasEdits(), taskTimeout);
        test::waitForTasks();
        halvex::test::EndToEnd e;
        QCOMPARE(e.save(controller.metadataFileList()->selectedEditors()), QString());
        QCOMPARE(halvex::test::EndToEnd::read(path, {QStringLiteral("ExifIFD:DateTimeOriginal"), QStringLiteral("ExifIFD:CreateDate")}),
                 QStringLiteral("2022:07:14 19:45:12\n2022:07:14 19:45:12"));
    }
};

// One object runs all the tests, so the members keep their values between them unless cleanup() or
// openSheet() resets them.
QTEST_MAIN(UpdateDatesWindowControllerTest)
#include "UpdateDatesWindowControllerTest.moc"
