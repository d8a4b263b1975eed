/*
 * Tests the raw section of the editor window, a table that compares the tags of the selected files
 * side by side. Each test starts with a new window holding three copied media files, and most
 * reach the table through inspect, which selects files, runs the command and waits for the tags to
 * load. From there they follow the data from the data source through the table model to the cell
 * views, or out to exported files, the pasteboard and the stored tag set. Row numbers shift with
 * the files and the search, so tags are looked up by name. The chosen tag set is shared and stored
 * on disk, so it is restored after each test.
 */
#include "editing/UpdateDatesWindowController.h"
#include "editkit/DateTimeActionViewController.h"
#include "editor/EditorWindowController.h"
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/kit/TaskManager.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/halvex/tags/TagEditor.h"
#include "engine/halvex/tags/TagPasteboard.h"
#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileList.h"
#include "platform/brisa/core/IndexSet.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "platform/veilcast/MessageOverlay.h"
#include "sectionkit/EditorFileCommand.h"
#include "sectionkit/EditorImageCommand.h"
#include "support/OtherPrograms.h"
#include "support/TaskWaits.h"
#include "support/TestEnvironment.h"
#include "support/ui/EditorWindowDriver.h"
#include "tags/EditorRawCommand.h"
#include "tags/EditorRawTableModel.h"
#include "tags/EditorRawViewController.h"
#include "tags/InspectorGroupTableCellView.h"
#include "tags/InspectorValueTableCellView.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QCheckBox>
#include <QSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;
using halvex::TagComparatorSearchValue;

namespace {

// In milliseconds. Used where a test waits for reading, staging or saving of files, which can take
// longer than the default wait of the QTRY macros.
constexpr int taskTimeout = 60000;
using Domain = halvex::TagSetManager::Domain;

// The folder of the stored chosen set, so that a second manager can read back what the shared one
// wrote.
QString tagSetFolder()
{
    return QFileInfo(halvex::LibraryFile::dataPath(QStringLiteral("TagSet-chosen.json"))).absolutePath();
}

// An unreadable file gives a marker text and not an empty one, so the checks fail with a message
// that shows the cause.
QString readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<unreadable>");
}

} // namespace

// Holds what the tests share: a folder for the whole run and a window for one test. The helpers
// reach the raw section through the window each time, because its controller exists only while
// that section is shown.
class EditorRawViewControllerTest : public QObject {
    Q_OBJECT

private:
    // Files written by one test are still here in the next. The export tests wait for a file to
    // appear, so each must use a name of its own, or the wait would end on an older file.
    QTemporaryDir folder_;
    // Made in init and dropped in cleanup, so no selection, edit or open sheet passes from one
    // test to another.
    std::unique_ptr<test::EditorWindowDriver> window_;

    // Null while another section is shown, since the cast then fails; inspect waits on exactly
    // this.
    EditorRawViewController* raw() const
    {
        return qobject_cast<EditorRawViewController*>(window_->controller().editorViewController());
    }

    // Needs the raw section to be shown: raw() is dereferenced without a check.
    QTableView* table() const { return raw()->tableView(); }


    // Opens the raw section on the files of `rows`.
    void inspect(const QList<int>& rows)
    {
        // The rows are positions in the window's file list: 0 to 2 are the files from init, and
        // files added later follow them.
        window_->list().setSelection(brisa::IndexSet(rows));
        // The window follows the new selection at its next turn, before the command.
        QTest::qWait(0);
        // Run through the window's command, as a user would, and not by switching the section
        // directly.
        window_->controller().performAction(window_->controller().commandAction(EditorFileCommand::inspectSelectedFiles));
        QTRY_VERIFY(raw());
        // The section appears before its tags are read; until loading ends, the rows cannot be
        // relied on.
        QTRY_VERIFY_WITH_TIMEOUT(!raw()->isLoadingDataSource(), taskTimeout);
    }

    // The first row of a tag named `rawName`; -1 when none.
    int rowOf(const QString& rawName) const
    {
        // Headings have no entry to compare and are skipped. The result is valid only until the
        // next search or reload, so callers look the row up again after either.
        for (int row = 0; row < raw()->dataSource().numberOfRows(); ++row) {
            const halvex::TagComparatorRow content = raw()->dataSource().row(row);
            if (!content.isHeading() && content.entry().tagName().rawValue() == rawName)
                return row;
        }
        return -1;
    }

    // The rows that hold a tag, in table order, without the headings between them.
    QList<int> tagRows() const
    {
        QList<int> rows;
        for (int row = 0; row < raw()->dataSource().numberOfRows(); ++row) {
            if (!raw()->dataSource().row(row).isHeading())
                rows << row;
        }
        return rows;
    }

    // Replaces the selection with these rows, selected in the order given, so that a test can
    // check that a command goes by row order.
    void selectRows(const QList<int>& rows)
    {
        table()->clearSelection();
        for (int row : rows)
            table()->selectionModel()->select(table()->model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Null when the window shows no alert, which is also how a test checks that nothing went
    // wrong.
    QMessageBox* shownAlert() const { return window_->sheet<QMessageBox>(); }

private Q_SLOTS:
    // Every test copies its files into this folder, so the run stops here when it could not be
    // made.
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void init()
    {
        window_ = std::make_unique<test::EditorWindowDriver>();
        window_->show(QSize(1200, 700));
        QStringList paths;
        // The names begin with a, b and c, so the files have the positions 0, 1 and 2 whether
        // taken as added or by name. The tests count on these positions and on the names as column
        // titles.
        for (const auto& [fixture, name] : {std::pair{"movie.mp4", "a-movie.mp4"}, std::pair{"movie.mov", "b-movie.mov"},
                                            std::pair{"audio.m4a", "c-audio.m4a"}})
            paths << test::copyFixture(folder_.path(), QString::fromLatin1(fixture), QString::fromLatin1(name));
        window_->addFiles(paths);
    }

    // The window goes first, so that it no longer shows the set being restored. The default is
    // then committed as well, since addsSelectedTagsToTheDisplayedList also changes the file on
    // disk.
    void cleanup()
    {
        window_.reset();
        halvex::TagSetManager::shared().restoreDefault(Domain::chosen);
        halvex::TagSetManager::shared().commit(Domain::chosen);
    }

    // A tag staged by a command and not yet saved is marked as in the Tags section: its title
    // and the value of the file that stages it in the accent colour, the other file's value and
    // the tags left alone unmarked. Once saved, no mark is left.
    void stagedTagsAreMarkedUntilSaved()
    {
        // Every date of the first movie six hours later, by Date > Change All Dates.
        window_->controller().setContentSection(EditorContentSection::tags);
        // Only the first file is selected, so the second stays unedited and serves as the unmarked
        // column later.
        window_->list().setSelection(brisa::IndexSet{0});
        QTest::qWait(0);
        window_->controller().refreshCommandActions();
        QAction* shift = window_->controller().commandAction(EditorImageCommand::updateAllDates);
        QVERIFY(window_->controller().validateAction(shift));
        window_->controller().performAction(shift);
        UpdateDatesWindowController* sheet = nullptr;
        // The assignment sits inside the condition because the macro evaluates it again until the
        // sheet is there; the inner parentheses mark it as intended.
        QTRY_VERIFY((sheet = window_->sheet<UpdateDatesWindowController>()) != nullptr);
        DateTimeActionViewController* editor = sheet->actionViewController();
        editor->selectSegment(DateTimeActionViewController::shiftDate);
        // Position 3 is the hours: its button switches the part on, and its field takes the six.
        editor->componentButtons().at(3)->setChecked(true);
        editor->componentFields().at(3)->setValue(6);
        QTest::mouseClick(sheet->applyButton(), Qt::LeftButton);
        // Apply only starts the work. The edit has to be staged, and the remaining tasks finished,
        // before the comparison is opened.
        QTRY_VERIFY_WITH_TIMEOUT(window_->list().files().at(0)->editor()->hasEdits(), taskTimeout);
        test::waitForTasks();

        inspect({0, 1});
        // Finds the row anew at each call, so the same lambda still works after the second
        // inspect. Column 0 is the tag's title, 1 the first file and 2 the second.
        const auto cell = [this](const QString& tag, int column) {
            return table()->model()->index(rowOf(tag), column).data(InspectorValueTableCellView::searchValueRole)
                .value<TagComparatorSearchValue>();
        };
        const QString date = QStringLiteral("QuickTime:CreateDate");
        QVERIFY(rowOf(date) >= 0);
        // The title is marked when one of the files stages the tag; among the values, only the one
        // of that file is.
        QVERIFY(cell(date, 0).isEdited);
        QVERIFY(cell(date, 1).isEdited);
        QVERIFY(!cell(date, 2).isEdited);
        QVERIFY(rowOf(QStringLiteral("Keys:Title")) >= 0);
        QVERIFY(!cell(QStringLiteral("Keys:Title"), 0).isEdited);
        QVERIFY(!cell(QStringLiteral("Keys:Title"), 1).isEdited);
        // The accent is taken from the table's own palette, so the check holds under any theme.
        const QColor accent = table()->palette().color(QPalette::Active, QPalette::Highlight);
        QCOMPARE(InspectorValueTableCellView::presentation(cell(date, 0), false, table()->palette(), table()->font()).textColor,
                 accent);
        const InspectorValueTableCellView::Presentation value =
            InspectorValueTableCellView::presentation(cell(date, 1), false, table()->palette(), table()->font());
        QCOMPARE(value.textColor, accent);
        QCOMPARE(value.font.weight(), QFont::Medium);

        // Saving is done from the Tags section, and the commands are refreshed after the switch so
        // that Save is validated against the current state.
        window_->controller().setContentSection(EditorContentSection::tags);
        QTest::qWait(0);
        window_->controller().refreshCommandActions();
        QAction* save = window_->controller().commandAction(EditorFileCommand::saveAllEditedFiles);
        QVERIFY(window_->controller().validateAction(save));
        window_->controller().performAction(save);
        test::waitForTasks();
        // The tasks may end before the window has taken note of the result, so its own state is
        // awaited too.
        QTRY_VERIFY_WITH_TIMEOUT(!window_->controller().hasUnsavedChanges(), taskTimeout);
        // Opens the comparison again, so that the marks are read from freshly loaded rows and not
        // from those of before the save.
        inspect({0, 1});
        QVERIFY(!cell(date, 0).isEdited);
        QVERIFY(!cell(date, 1).isEdited);
    }

    // One column per file after the tags' titles; headings span their row, 38 high, and cannot
    // be selected or right-clicked; every row is as high as its tallest value needs.
    void comparesTheSelectedFilesSideBySide()
    {
        inspect({0, 1, 2});
        QCOMPARE(window_->controller().effectiveSection(), EditorContentSection::raw);
        QVERIFY(table()->isVisible());
        QVERIFY(!raw()->placeholderView()->isVisible());
        QVERIFY(!raw()->progressView()->isVisible());
        // One column for the tag titles and one for each of the three files.
        QCOMPARE(table()->model()->columnCount(), 4);
        QStringList titles;
        for (int column = 0; column < 4; ++column)
            titles << table()->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(titles, (QStringList{QString(), "a-movie.mp4", "b-movie.mov", "c-audio.m4a"}));
        QVERIFY(window_->controller().window()->windowTitle().contains(
            localizedString(QStringLiteral("EditorComparatorWindowSubtitle"), {3})));

        QVERIFY(raw()->dataSource().row(0).isHeading());
        QCOMPARE(table()->rowHeight(0), InspectorGroupTableCellView::rowHeight);
        QCOMPARE(table()->columnSpan(0, 0), 4);
        QVERIFY(qobject_cast<InspectorGroupTableCellView*>(table()->itemDelegateForIndex(table()->model()->index(0, 0))));
        // Asked of column 1 and not of 0: the heading must be unselectable in the columns under
        // its span as well.
        QVERIFY(!(table()->model()->flags(table()->model()->index(0, 1)) & Qt::ItemIsSelectable));
        QVERIFY(!raw()->shouldRightClickRow(table(), table()->model()->index(0, 0)));

        const int title = rowOf(QStringLiteral("ItemList:Title"));
        // Greater than 0 and not just found, because a heading always stands above the first tag.
        QVERIFY(title > 0);
        QVERIFY(raw()->shouldRightClickRow(table(), table()->model()->index(title, 0)));
        QVERIFY(table()->rowHeight(title) >= 30);
        const auto cell = table()->model()->index(title, 1).data(InspectorValueTableCellView::searchValueRole);
        QCOMPARE(cell.value<TagComparatorSearchValue>().text, std::optional<QString>(QStringLiteral("Eiffel Tower at Dusk")));
        // The heights set on the table must be those the controller works out, for headings and
        // values alike.
        for (int row = 0; row < table()->model()->rowCount(); ++row)
            QCOMPARE(table()->rowHeight(row), raw()->heightOfRow(row));
        // One row past the end: the controller answers with the minimum height and does not read a
        // row that is not there.
        QCOMPARE(raw()->heightOfRow(table()->model()->rowCount()), InspectorValueTableCellView::minimumRowHeight);

        // Back where the user came from.
        raw()->action(EditorRawCommand::goBack)->trigger();
        // Going back returns to the preferred section, which opening the comparison has left as it
        // was.
        QTRY_COMPARE(window_->controller().effectiveSection(), window_->controller().preferredSection());
    }

    // More than two columns take 260 each at least; one or two share the width, never below
    // 240 for the tag column and 200 for the others, which a resize cannot go under either.
    void columnWidthsFollowTheTable_data()
    {
        QTest::addColumn<QList<int>>("files");
        QTest::addColumn<int>("tableWidth");
        QTest::addColumn<QList<int>>("widths");
        // An equal share of 800 among four columns would be at most 200, below 260, so each takes
        // 260 and the table becomes wider than its view.
        QTest::newRow("three files, narrow") << QList<int>{0, 1, 2} << 800 << QList<int>{260, 260, 260, 260};
        // The columns share 60 less than the table's width: (1460 - 60) / 4 = 350, which is above
        // the least of 260.
        QTest::newRow("three files, wide") << QList<int>{0, 1, 2} << 1460 << QList<int>{350, 350, 350, 350};
        // The same sum for two columns: (660 - 60) / 2 = 300, above both minimums.
        QTest::newRow("one file, shared") << QList<int>{1} << 660 << QList<int>{300, 300};
        // (400 - 60) / 2 = 170 is below both minimums, so the columns take 240 and 200, together
        // more than the table's width.
        QTest::newRow("one file, at the minimums") << QList<int>{1} << 400 << QList<int>{240, 200};
    }

    void columnWidthsFollowTheTable()
    {
        QFETCH(QList<int>, files);
        QFETCH(int, tableWidth);
        QFETCH(QList<int>, widths);
        inspect(files);
        table()->resize(tableWidth, table()->height());
        // Called directly so that the widths follow the new size at once, without waiting for the
        // event loop.
        raw()->updateColumns();
        QList<int> actual;
        for (int column = 0; column < table()->model()->columnCount(); ++column)
            actual << table()->columnWidth(column);
        QCOMPARE(actual, widths);

        // Asks for less than the minimum, as a user dragging the header might; the section stops
        // at 240, and the next at 200.
        table()->horizontalHeader()->resizeSection(0, 100);
        QCOMPARE(table()->columnWidth(0), 240);
        table()->horizontalHeader()->resizeSection(1, 50);
        QCOMPARE(table()->columnWidth(1), 200);
    }

    // A search keeps the rows that hold the text, under their headings, and marks the first
    // match in each shown value.
    void searchNarrowsTheRowsAndMarksTheMatches()
    {
        inspect({0, 1, 2});
        // Checks the model's signals while rows leave and return with the search.
        QAbstractItemModelTester tester(table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int allRows = table()->model()->rowCount();
        QLineEdit* field = raw()->searchField();
        QVERIFY(field);
        QVERIFY(field->isEnabled());
        // Typed in lower case while the title holds "Dusk": the search does not heed case.
        QTest::keyClicks(field, QStringLiteral("dusk"));
        QCOMPARE(raw()->dataSource().search(), QStringLiteral("dusk"));
        const int rows = table()->model()->rowCount();
        QVERIFY(rows > 0 && rows < allRows);
        QVERIFY(raw()->dataSource().row(0).isHeading());
        // Looked up after the search, since the row has moved up with the others gone. Its heading
        // is kept above it, so it still cannot be row 0.
        const int title = rowOf(QStringLiteral("ItemList:Title"));
        QVERIFY(title > 0);
        const auto value = table()->model()->index(title, 1).data(InspectorValueTableCellView::searchValueRole)
                               .value<TagComparatorSearchValue>();
        const auto shown = InspectorValueTableCellView::presentation(value, false, table()->palette(), table()->font());
        // In "Eiffel Tower at Dusk" the first 16 characters are "Eiffel Tower at " with its final
        // space, so the match starts at 16 and is 4 long.
        QCOMPARE(shown.highlight, (std::optional<std::pair<qsizetype, qsizetype>>{{16, 4}}));
        for (int row = 0; row < rows; ++row)
            QCOMPARE(table()->rowHeight(row), raw()->heightOfRow(row));

        // Select all and Backspace empty the field by keys, the way the text came in, and every
        // row must return.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(table()->model()->rowCount(), allRows);
    }

    // Each format written where the save dialog says, read back from disk; with a search, only
    // the rows shown.
    void exportsEachFormat_data()
    {
        QTest::addColumn<CommandHandle>("command");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("expectedStart");
        QTest::addColumn<QString>("expectedLine");
        // The first column has no title, so the header line starts with the separator itself: a
        // tab here, a comma in the CSV.
        QTest::newRow("txt") << CommandHandle(EditorRawCommand::exportTableToTXT) << "table.txt" << QString()
                             << "\ta-movie.mp4\tb-movie.mov\tc-audio.m4a\n"
                             << "ItemList:Title\tEiffel Tower at Dusk\t";
        // The same row as in the text export, with the cells parted by the RTF tab word, as a
        // group of its own.
        QTest::newRow("rtf") << CommandHandle(EditorRawCommand::exportTableToRTF) << "table.rtf" << QString()
                             << "{\\rtf1"
                             << "{ItemList:Title\\tab Eiffel Tower at Dusk\\tab ";
        // The header names all three files even with a search, which limits the rows and not the
        // columns. Lines end in CR LF here, unlike those of the text export.
        QTest::newRow("csv, searched") << CommandHandle(EditorRawCommand::exportTableToCSV) << "table.csv"
                                       << "dusk"
                                       << ",a-movie.mp4,b-movie.mov,c-audio.m4a\r\n"
                                       << "ItemList:Title,Eiffel Tower at Dusk,";
    }

    void exportsEachFormat()
    {
        QFETCH(CommandHandle, command);
        QFETCH(QString, fileName);
        QFETCH(QString, search);
        QFETCH(QString, expectedStart);
        QFETCH(QString, expectedLine);
        inspect({0, 1, 2});
        if (!search.isEmpty())
            QTest::keyClicks(raw()->searchField(), search);
        // Fetched after the search has been typed, so that its enabled state is the one that goes
        // with the rows shown.
        QAction* action = raw()->action(command);
        QVERIFY(action && action->isEnabled());
        action->trigger();
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = window_->sheet<QFileDialog>()));
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(panel->windowModality(), Qt::WindowModal);
        const QString path = QDir(folder_.path()).filePath(fileName);
        panel->selectFile(path);
        // accept is a protected slot of QFileDialog, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(panel, "accept");
        QTRY_VERIFY(QFile::exists(path));
        const QString text = readFile(path);
        QVERIFY2(text.startsWith(expectedStart), qPrintable(text.left(200)));
        QVERIFY2(text.contains(expectedLine), qPrintable(text.left(400)));
        // The file size row does not hold the searched text, so finding it would mean that the
        // export ignored the search.
        if (!search.isEmpty())
            QVERIFY2(!text.contains(QStringLiteral("FileSize")), qPrintable(text));
        QVERIFY(!shownAlert());
    }

    // A list shows its items apart, each in its own box, so that the sidecar's "dawn, mist" is
    // one item and not two; the CSV export writes the items so that a reader gets them back,
    // every list of the line in the same quoted form.
    void listValuesShowAsItems()
    {
        // These two go to positions 3 and 4, after the three files from init.
        window_->addFiles({test::copyFixture(folder_.path(), QStringLiteral("sidecar.xmp"), QStringLiteral("d-sidecar.xmp")),
                           test::copyFixture(folder_.path(), QStringLiteral("photo.jpg"), QStringLiteral("e-photo.jpg"))});
        inspect({3, 4});
        const int row = rowOf(QStringLiteral("XMP-dc:Subject"));
        QVERIFY(row >= 0);
        const auto value = table()->model()->index(row, 1).data(InspectorValueTableCellView::searchValueRole).value<TagComparatorSearchValue>();
        const QStringList items{QStringLiteral("harbour"), QStringLiteral("boats"), QStringLiteral("dawn, mist")};
        // Three items, though a text split at its commas would give four.
        QCOMPARE(value.items, std::optional<QStringList>(items));
        // One box per item, in a row high enough for all of them.
        const int width = table()->columnWidth(1);
        // The boxes are laid out in the column's width less 12, and the row must reach at least 6
        // below the last box. A change to the cell's margins has to be made here too.
        const QList<QRect> boxes = InspectorValueTableCellView::itemBoxes(items, table()->font(), width - 12);
        QCOMPARE(boxes.size(), items.size());
        QVERIFY(table()->rowHeight(row) >= boxes.back().bottom() + 6);
        // At a width of 60 the three items cannot share a line, so the last box must start lower
        // than the first.
        const QList<QRect> narrow = InspectorValueTableCellView::itemBoxes(items, table()->font(), 60);
        QVERIFY2(narrow.back().top() > narrow.front().top(), "boxes that do not fit flow onto the next line");
        QVERIFY(InspectorValueTableCellView::heightNeeded(value, 60, table()->font())
                > InspectorValueTableCellView::heightNeeded(value, 2000, table()->font()));

        raw()->action(EditorRawCommand::exportTableToCSV)->trigger();
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = window_->sheet<QFileDialog>()));
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("lists.csv"));
        panel->selectFile(path);
        QMetaObject::invokeMethod(panel, "accept");
        QTRY_VERIFY(QFile::exists(path));
        QString error;
        const auto rows = test::csvRows(path, &error);
        QVERIFY2(rows, qPrintable(error));
        QStringList subjects;
        // value(0) gives an empty string for a line without fields, where at(0) would be out of
        // range. mid(1) drops the tag's name and leaves one field per file.
        for (const QStringList& line : *rows) {
            if (line.value(0) == QLatin1String("XMP-dc:Subject"))
                subjects = line.mid(1);
        }
        // The CSV reader has already taken off the quoting of the field. What remains are the item
        // quotes, which keep "dawn, mist" whole beside the comma that parts the items.
        QCOMPARE(subjects, (QStringList{QStringLiteral("\"harbour\", \"boats\", \"dawn, mist\""),
                                        QStringLiteral("\"café\", \"Zürich\", \"lake, evening\"")}));
    }

    // A file that cannot be written is named in an alert; nothing is reported done.
    void failedExportSaysWhy()
    {
        inspect({0});
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("taken.csv"));
        // A folder takes the place of the file, so opening it for writing fails on every platform,
        // whatever rights the user has.
        QVERIFY(QDir().mkpath(path));
        raw()->action(EditorRawCommand::exportTableToCSV)->trigger();
        QFileDialog* panel = nullptr;
        QTRY_VERIFY((panel = window_->sheet<QFileDialog>()));
        panel->selectFile(path);
        // A folder is not a file to replace: the dialog keeps it, so the export gets it straight.
        QMetaObject::invokeMethod(panel, "done", Q_ARG(int, QDialog::Accepted));
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()));
        QCOMPARE(alert->objectName(), QStringLiteral("EditorInspectExportDidFail"));
        QVERIFY2(alert->informativeText().contains(QStringLiteral("taken.csv")), qPrintable(alert->informativeText()));
        // The failed export must leave what stood at the path untouched.
        QVERIFY(QFileInfo(path).isDir());
        alert->reject();
    }

    // The selected tags' names in row order; a selection without tags copies nothing.
    void copiesTagNamesInRowOrder()
    {
        inspect({0, 1, 2});
        QAction* copy = raw()->action(EditorRawCommand::copyTagsNames);
        // A known text on the pasteboard: if it is still there after the command, nothing was
        // written, not even an empty string.
        halvex::TagPasteboard::shared().setText(QStringLiteral("before"));
        selectRows({});
        QVERIFY(!raw()->canRun(copy));
        // Triggered although it cannot run: the action may not have been disabled yet, so the
        // command itself has to do nothing.
        copy->trigger();
        QCOMPARE(halvex::TagPasteboard::shared().text(), std::optional<QString>(QStringLiteral("before")));

        const QList<int> rows = tagRows();
        QVERIFY(rows.size() > 3);
        // Selected as the fourth tag, the heading in row 0, then the second tag. The result names
        // the second before the fourth, and the heading adds nothing.
        selectRows({rows.at(3), 0, rows.at(1)});
        QVERIFY(copy->isEnabled());
        copy->trigger();
        const QString expected = raw()->dataSource().row(rows.at(1)).entry().tagName().rawValue() + QStringLiteral(", ")
                               + raw()->dataSource().row(rows.at(3)).entry().tagName().rawValue();
        QCOMPARE(halvex::TagPasteboard::shared().text(), std::optional<QString>(expected));
    }

    // The selected tags go after the displayed list's entries, stored on disk, with the "tag
    // added" message; a list that cannot be stored says why and shows no such message.
    void addsSelectedTagsToTheDisplayedList()
    {
        inspect({0, 1, 2});
        halvex::TagSetManager& manager = halvex::TagSetManager::shared();
        const halvex::TagSet before = manager.tagSet(Domain::chosen);
        const QList<int> rows = tagRows();
        const ostrak::TagName first = raw()->dataSource().row(rows.first()).entry().tagName();
        const ostrak::TagName last = raw()->dataSource().row(rows.last()).entry().tagName();
        // Both must be new to the list; a tag already in it would not prove that the command
        // appends.
        QVERIFY(!before.tagNames().contains(first) && !before.tagNames().contains(last));
        // Selected from the bottom up, yet expected in row order at the end of the list.
        selectRows({rows.last(), rows.first()});
        raw()->action(EditorRawCommand::addToDisplayedTags)->trigger();
        const QList<ostrak::TagName> names = manager.tagSet(Domain::chosen).tagNames();
        QCOMPARE(names.mid(names.size() - 2), (QList<ostrak::TagName>{first, last}));
        QCOMPARE(window_->controller().messageOverlay().text(), localizedString(QStringLiteral("MessageOverlayTagAdded")));
        // A separate manager on the same folder knows only what is on disk, so equality shows that
        // the set was stored and not just changed in memory.
        halvex::TagSetManager reloaded(tagSetFolder());
        reloaded.load(Domain::chosen);
        QCOMPARE(reloaded.tagSet(Domain::chosen), manager.tagSet(Domain::chosen));

        // The stored file's place is taken by a folder: the commit fails.
        window_->controller().messageOverlay().setText(QString());
        const QString stored = halvex::LibraryFile::dataPath(QStringLiteral("TagSet-chosen.json"));
        QVERIFY(QFile::remove(stored));
        QVERIFY(QDir().mkpath(stored));
        selectRows({rows.at(1)});
        raw()->action(EditorRawCommand::addToDisplayedTags)->trigger();
        QMessageBox* alert = nullptr;
        QTRY_VERIFY((alert = shownAlert()));
        QCOMPARE(alert->objectName(), QStringLiteral("TagSetCommitDidFail"));
        QVERIFY2(alert->informativeText().contains(QStringLiteral("TagSet-chosen.json")), qPrintable(alert->informativeText()));
        // Still empty: the "tag added" message waits for the commit and is not shown ahead of it.
        QCOMPARE(window_->controller().messageOverlay().text(), QString());
        alert->reject();
        // The folder has to go before cleanup commits the default set, or that commit would fail
        // in the same way.
        QVERIFY(QDir(stored).removeRecursively());
    }

    // No file selected: an empty comparison, shown as the placeholder, with nothing to export
    // or search.
    void emptyComparisonShowsThePlaceholder()
    {
        window_->list().setSelection({});
        QTest::qWait(0);
        // The section is set directly, since this test has no selected file for the command that
        // inspect runs.
        window_->controller().setContentSection(EditorContentSection::raw);
        QTRY_VERIFY(raw());
        QTRY_VERIFY_WITH_TIMEOUT(!raw()->isLoadingDataSource(), taskTimeout);
        QVERIFY(raw()->placeholderView()->isVisible());
        QVERIFY(!table()->isVisible());
        QVERIFY(raw()->dataSource().isEmpty());
        QVERIFY(!raw()->action(EditorRawCommand::exportTableToTXT)->isEnabled());
        QVERIFY(!raw()->canSearchValue());
        // Called although the section says it cannot search: the text must not be kept, or it
        // would narrow the next comparison.
        raw()->searchValue(QStringLiteral("anything"));
        QCOMPARE(raw()->dataSource().search(), QString());
        // Laying out the columns of an empty table must work too, as a resize can ask for it at
        // any time.
        raw()->updateColumns();
        QCOMPARE(table()->model()->rowCount(), 0);
    }

    // How one value shows: alignment, weight, opacity, colours, the cut at 2,000 characters
    // (never inside a surrogate pair) and the highlight in UTF-16 units.
    void valuesShowByTheirFlags_data()
    {
        // The first flag of a value makes it a title, bold and right-aligned; the next flags,
        // after the two texts, keep it left, fade it and mark it as edited. A highlight start of
        // -1 stands for no highlight.
        QTest::addColumn<TagComparatorSearchValue>("value");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("highlightStart");
        QTest::addColumn<int>("highlightLength");
        const QString emoji = QStringLiteral("\U0001F600");
        QTest::newRow("title") << TagComparatorSearchValue{true, u"Title"_qs, {}, false, false, false} << false
                               << "Title" << int(Qt::AlignRight) << true << 1.0 << "text" << -1 << 0;
        QTest::newRow("bold kept left") << TagComparatorSearchValue{true, u"T"_qs, {}, true, false, false} << false
                                        << "T" << int(Qt::AlignLeft) << true << 1.0 << "text" << -1 << 0;
        QTest::newRow("faded binary") << TagComparatorSearchValue{false, u"(Binary)"_qs, {}, true, true, false} << false
                                      << "(Binary)" << int(Qt::AlignLeft) << false << 0.5 << "text" << -1 << 0;
        QTest::newRow("accented") << TagComparatorSearchValue{false, u"x"_qs, {}, true, false, true} << false << "x"
                                  << int(Qt::AlignLeft) << false << 1.0 << "accent" << -1 << 0;
        // The selection's text colour wins over the accent, which would be hard to read on a
        // background of the same colour.
        QTest::newRow("accented, selected") << TagComparatorSearchValue{false, u"x"_qs, {}, true, false, true} << true
                                            << "x" << int(Qt::AlignLeft) << false << 1.0 << "selected" << -1 << 0;
        // A value that a file does not have shows as empty text, and a search text then has
        // nothing to mark.
        QTest::newRow("missing value") << TagComparatorSearchValue{false, {}, u"x"_qs, true, false, false} << false
                                       << "" << int(Qt::AlignLeft) << false << 1.0 << "text" << -1 << 0;
        // Each emoji takes two UTF-16 units, so two of them and the space put "Dusk" at 5. The
        // search text is in capitals and still matches, and the later "dusk" is not marked.
        QTest::newRow("match after emoji")
            << TagComparatorSearchValue{false, emoji + emoji + u" Dusk and dusk"_qs, u"DUSK"_qs, true, false, false}
            << false << emoji + emoji + u" Dusk and dusk"_qs << int(Qt::AlignLeft) << false << 1.0 << "text" << 5 << 4;
        // The pair fills units 1999 and 2000. A cut at 2,000 would keep only its first half, so
        // the text ends at 1,999.
        QTest::newRow("cut before a pair")
            << TagComparatorSearchValue{false, QString(1999, u'a') + emoji, {}, true, false, false} << false
            << QString(1999, u'a') << int(Qt::AlignLeft) << false << 1.0 << "text" << -1 << 0;
        // The match starts at 2000, just past the last character shown, so there is nothing to
        // highlight.
        QTest::newRow("match past the cut")
            << TagComparatorSearchValue{false, QString(2000, u'a') + u"dusk"_qs, u"dusk"_qs, true, false, false}
            << false << QString(2000, u'a') << int(Qt::AlignLeft) << false << 1.0 << "text" << -1 << 0;
    }

    void valuesShowByTheirFlags()
    {
        QFETCH(TagComparatorSearchValue, value);
        QFETCH(bool, selected);
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, bold);
        QFETCH(double, opacity);
        QFETCH(QString, colour);
        QFETCH(int, highlightStart);
        QFETCH(int, highlightLength);
        QPalette palette;
        // Three distinct colours set by hand, so that the result tells which role was used and
        // does not depend on the system's theme.
        palette.setColor(QPalette::Text, Qt::black);
        palette.setColor(QPalette::Highlight, Qt::blue);
        palette.setColor(QPalette::HighlightedText, Qt::white);
        const auto shown = InspectorValueTableCellView::presentation(value, selected, palette, QFont());
        QCOMPARE(shown.text, text);
        QCOMPARE(int(shown.alignment), alignment);
        QCOMPARE(shown.font.bold(), bold);
        QCOMPARE(shown.opacity, opacity);
        const QHash<QString, QColor> colours{{"text", Qt::black}, {"accent", Qt::blue}, {"selected", Qt::white}};
        QCOMPARE(shown.textColor, colours.value(colour));
        // The highlight is stronger on a selected row. The numbers are floats because alphaF
        // returns one, and QCOMPARE needs both sides to be of the same type.
        QCOMPARE(shown.highlightColor.alphaF(), selected ? 0.4f : 0.2f);
        if (highlightStart < 0)
            QVERIFY(!shown.highlight);
        else
            QCOMPARE(shown.highlight, (std::optional<std::pair<qsizetype, qsizetype>>{{highlightStart, highlightLength}}));
    }

    // Edge cases of the two cell views that need no window content: headings in capitals, and the
    // height of empty, short and long values.
    void headingsShowInCapitals()
    {
        QCOMPARE(InspectorGroupTableCellView::displayedText(u"QuickTime Keys"_qs), u"QUICKTIME KEYS"_qs);
        // A value that is not a string gives no heading text, although QVariant could turn the
        // number into "3".
        QCOMPARE(InspectorGroupTableCellView::displayedText(QVariant(3)), QString());
        // A value without text still needs a height of 8; one line of text brings it to at least
        // 30.
        QCOMPARE(InspectorValueTableCellView::heightNeeded(TagComparatorSearchValue{}, 200, QFont()), 8);
        QVERIFY(InspectorValueTableCellView::heightNeeded(TagComparatorSearchValue{false, u"one line"_qs}, 200, QFont()) >= 30);
        // A long text wraps to more lines in a narrower column.
        const TagComparatorSearchValue longText{false, QString(40, u'w') + u' ' + QString(40, u'w')};
        QVERIFY(InspectorValueTableCellView::heightNeeded(longText, 220, QFont())
                > InspectorValueTableCellView::heightNeeded(longText, 2000, QFont()));
    }
};

QTEST_MAIN(EditorRawViewControllerTest)
#include "EditorRawViewControllerTest.moc"
