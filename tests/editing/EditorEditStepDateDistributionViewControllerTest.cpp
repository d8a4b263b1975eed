/*
 * Runs one scenario per data row on two fresh copies of a movie in a real editor window. The row
 * opens the tag editing sheet, goes to its date distribution page and types an entry that reads as
 * no date. It checks that the page refuses the entry, then types good dates, saves, and compares
 * the files with the tags read at the start. The window is held in a member from the row's start
 * until the cleanup after it, and the helpers that open the page and type into a picker work on
 * that window.
 */
#include "editing/EditionValueCommand.h"
#include "editing/EditorEditStepDateDistributionViewController.h"
#include "editing/EditorEditStepSelectActionViewController.h"
#include "editing/TagEditingWindowController.h"
#include "editionmodel/FlatActionEdition.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "filemodel/MetadataFileList.h"
#include "support/ChosenTagSet.h"
#include "support/FileTagsReadBack.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/CommandLookup.h"
#include "support/ui/EditorWindowDriver.h"
#include "tags/EditorTagBarController.h"
#include "widgets/TextLocalizer.h"
#include "widgets/controls/DateTimeTextPicker.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

using namespace corvelle;
using halvex::TagSet;
using halvex::TagSetManager;
using ostrak::TagName;

namespace {

// The computer's clock runs in Paris; set before the application or any ExifTool process starts.
const bool inParis = [] {
    // An initializer at namespace scope runs before main, so before QTEST_MAIN creates the
    // application. The variable is set first, since tzset reads TZ from the environment; processes
    // started later inherit it.
    qputenv("TZ", "Europe/Paris");
    tzset();
    return true;
}();

const QString shownTag = QStringLiteral("Keys:CreationDate");

} // namespace

// Edit > a movie's date > Distribute Dates, typed: a first or last date that is no date (a year
// of two digits, month 13, a month by name, a letter for a digit, a day the month has not) stays
// as typed, is named under the dates, the sheet's Continue is off and applying writes nothing;
// typed again as a date, it is the date the saved file holds.
class EditorEditStepDateDistributionViewControllerTest : public QObject {
    Q_OBJECT

private:
    // Declared before the window, so destroyed after it: the folder is not removed while a window
    // still has its files open.
    QTemporaryDir folder_;
    std::unique_ptr<test::EditorWindowDriver> window_;

    // The distribution page of the tag editing sheet over the movies' creation dates.
    EditorEditStepDateDistributionViewController* openPage(TagEditingWindowController** sheetOut)
    {
        // Returns null as soon as a step does not lead to the expected page, and sets sheetOut
        // only once Continue has been clicked.
        window_->selectFiles({0, 1});
        window_->selectTag(shownTag);
        QTableView* view = window_->tagBar()->valueTableView();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        TagEditingWindowController* sheet = nullptr;
        // The assignment inside the condition leaves the sheet found in the outer variable for the
        // steps below. It is null until the window has such a child, so visibility is asked only
        // of a sheet that exists.
        if (!QTest::qWaitFor([&] {
                return (sheet = window_->controller().window()->findChild<TagEditingWindowController*>()) && sheet->isVisible();
            }, test::waitDeadline))
            return nullptr;
        QTest::mouseClick(test::commandButton(sheet->actionsSegmentControl(), EditionValueCommand::useQuickActions),
                          Qt::LeftButton);
        auto* actions = qobject_cast<EditorEditStepSelectActionViewController*>(sheet->currentViewController());
        if (!actions)
            return nullptr;
        actions->chooseEdition(FlatActionEdition::dateDistribution());
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        *sheetOut = sheet;
        return qobject_cast<EditorEditStepDateDistributionViewController*>(sheet->currentViewController());
    }

    // A negative cursor replaces the whole text; otherwise typing starts at that position. Tab
    // ends the entry by moving the focus on, as a user would.
    static void typeOver(DateTimeTextPicker* picker, int cursor, const QString& typed)
    {
        picker->setFocus();
        auto* text = picker->findChild<QLineEdit*>();
        if (cursor < 0)
            text->selectAll();
        else
            text->setCursorPosition(cursor);
        QTest::keyClicks(picker, typed);
        QTest::keyClick(picker, Qt::Key_Tab);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(inParis);
        QVERIFY(folder_.isValid());
        test::chooseTagSet({shownTag});
    }

    // Qt Test calls this after each data row, even one that a failed check ended early, so no row
    // inherits the window of another.
    void cleanup()
    {
        window_.reset();
    }

    void unreadableDatesApplyNothing_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("picker"); // 0 the first date, 1 the last one
        QTest::addColumn<int>("cursor"); // -1: the whole text selected
        QTest::addColumn<QString>("typed");
        // The text expected in the picker afterwards. It equals the typed text when the whole text
        // is replaced, and differs when only a part is typed over.
        QTest::addColumn<QString>("shown");
        const int split = EditorEditStepDateDistributionViewController::split;
        const int increment = EditorEditStepDateDistributionViewController::increment;
        QTest::newRow("a year of two digits") << split << 0 << -1 << "87" << "87";
        QTest::newRow("month 13") << split << 1 << -1 << "1987-13-01 10:00:00" << "1987-13-01 10:00:00";
        // Rows for the increment method must use picker 0: that method has a single date picker,
        // and index 1 would run past the list built in the test.
        QTest::newRow("a month by name") << increment << 0 << -1 << "June 1987" << "June 1987";
        // Position 5 is the first digit of the month in 2026-03-31, just after "2026-". Typing 02
        // there turns 03 into 02 and leaves day 31.
        QTest::newRow("a letter O for a zero") << increment << 0 << -1 << "2O05-07-01 12:00:00" << "2O05-07-01 12:00:00";
        // 31 March, its month typed as February.
        QTest::newRow("a day the month has not") << split << 0 << 5 << "02" << "2026-02-31 15:53:27";
    }

    void unreadableDatesApplyNothing()
    {
        QFETCH(int, method);
        QFETCH(int, picker);
        QFETCH(int, cursor);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        window_ = std::make_unique<test::EditorWindowDriver>();
        // The rows share one folder, so the row's name goes into the names of its copies.
        const QStringList paths = window_->openCopies(folder_.path(), {"movie.mp4", "movie.mp4"}, {},
                                                      QStringLiteral("%1-").arg(QTest::currentDataTag()));
        const QList<test::FileTags> before{test::readFileTags(paths.at(0)), test::readFileTags(paths.at(1))};
        TagEditingWindowController* sheet = nullptr;
        EditorEditStepDateDistributionViewController* page = openPage(&sheet);
        QVERIFY(page);
        page->methodPopUpButton()->setCurrentIndex(page->methodPopUpButton()->findData(method));
        // Continue is on and no problem shows before typing, so the change seen later comes from
        // the entry.
        QVERIFY(sheet->continueButton()->isEnabled());
        QVERIFY(!page->entryProblemLabel()->isVisibleTo(page));
        const QList<QDateTimeEdit*> pickers = method == EditorEditStepDateDistributionViewController::split
            ? QList<QDateTimeEdit*>{page->distributeStartPicker(), page->distributeEndPicker()}
            : QList<QDateTimeEdit*>{page->incrementStartPicker()};
        auto* typedPicker = qobject_cast<DateTimeTextPicker*>(pickers.at(picker));
        QVERIFY(typedPicker);
        // The last data row depends on this date, as its expected text keeps the year, day and
        // time set here.
        typedPicker->setDateTime(QDateTime(QDate(2026, 3, 31), QTime(15, 53, 27)));
        const QDateTime value = typedPicker->dateTime();

        typeOver(typedPicker, cursor, typed);
        QCOMPARE(typedPicker->shownText(), shown);
        // The picker's date stays at the last readable value, here 31 March 2026, while its text
        // shows the bad entry. Code that read the date alone would not notice the problem.
        QCOMPARE(typedPicker->dateTime(), value);
        QVERIFY(page->entryProblemLabel()->isVisibleTo(page));
        QVERIFY2(page->entryProblemLabel()->text().contains(shown), qPrintable(page->entryProblemLabel()->text()));
        QTRY_VERIFY(!sheet->continueButton()->isEnabled());
        // Applied all the same (the button, Return): the sheet stays, nothing is staged.
        sheet->continueEdition();
        QVERIFY(sheet->isVisible());
        QCOMPARE(typedPicker->shownText(), shown);
        // Lets running tasks finish first, so that an edit staged late would be caught by the
        // check below.
        test::waitForTasks();
        for (const QString& path : paths)
            QVERIFY(!window_->editor(path)->hasEdits());

        // The other method's dates are not the ones applied: switching to it, Continue is on.
        const int other = method == EditorEditStepDateDistributionViewController::split
            ? EditorEditStepDateDistributionViewController::increment
            : EditorEditStepDateDistributionViewController::split;
        page->methodPopUpButton()->setCurrentIndex(page->methodPopUpButton()->findData(other));
        QTRY_VERIFY(sheet->continueButton()->isEnabled());
        QVERIFY(!page->entryProblemLabel()->isVisibleTo(page));
        // Back on the first method, Continue goes off again without any typing: the bad entry was
        // kept.
        page->methodPopUpButton()->setCurrentIndex(page->methodPopUpButton()->findData(method));
        QTRY_VERIFY(!sheet->continueButton()->isEnabled());

        // Typed again as a whole date, it reads: the files get it, saved and read back.
        if (method == EditorEditStepDateDistributionViewController::split) {
            // Both ends are typed, since only one was touched before. With two files, the first
            // gets the first date and the second gets the last.
            typeOver(qobject_cast<DateTimeTextPicker*>(page->distributeStartPicker()), -1, QStringLiteral("1987-06-14 10:00:00"));
            typeOver(qobject_cast<DateTimeTextPicker*>(page->distributeEndPicker()), -1, QStringLiteral("1987-06-14 12:00:00"));
        } else {
            typeOver(typedPicker, -1, QStringLiteral("1987-06-14 10:00:00"));
            // With the start at 10:00, a step of 2 in this field puts the second file at 12:00, so
            // both methods lead to the same expected dates.
            page->unitFields().at(3)->setValue(2);
        }
        QVERIFY(!page->entryProblemLabel()->isVisibleTo(page));
        QTRY_VERIFY(sheet->continueButton()->isEnabled());
        QTest::mouseClick(sheet->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(window_->editor(paths.at(1))->hasEdits());
        test::waitForTasks();
        window_->saveAll();
        // Summer in Paris: +02:00.
        CORVELLE_VERIFY_TAGS(before.at(0), test::readFileTags(paths.at(0)), {{shownTag, "1987:06:14 10:00:00+02:00"}});
        CORVELLE_VERIFY_TAGS(before.at(1), test::readFileTags(paths.at(1)), {{shownTag, "1987:06:14 12:00:00+02:00"}});
    }
};

QTEST_MAIN(EditorEditStepDateDistributionViewControllerTest)
#include "EditorEditStepDateDistributionViewControllerTest.moc"
