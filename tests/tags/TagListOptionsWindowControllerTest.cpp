/*
 * Drives the window that edits the chosen tag set, through its widgets, its models and direct
 * calls, and checks each result against the shared manager and against a second manager that loads
 * the set from disk. init() puts the default set back and then builds a new window, so no test
 * builds on the edits of another. The long tests are ordered scripts: the row numbers in each step
 * depend on the inserts, moves and deletes before it.
 */
#include "engine/halvex/kit/LibraryFile.h"
#include "engine/halvex/libraries/TagSetFile.h"
#include "engine/halvex/libraries/TagSetManager.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "tags/TagListAvailableTagsModel.h"
#include "tags/TagListDisplayedEntriesModel.h"
#include "tags/TagListOptionsWindowController.h"
#include "widgets/lists/FileRowDragData.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvelle;
using halvex::TagSet;
using Domain = halvex::TagSetManager::Domain;

namespace {

// The manager is shared by the whole process, so its chosen set outlives each window and has to be
// reset between tests.
halvex::TagSetManager& manager()
{
    return halvex::TagSetManager::shared();
}

// Returns a snapshot by value: sets kept in locals such as defaults or before stay as they were
// while the window edits on.
TagSet chosen()
{
    return manager().tagSet(Domain::chosen);
}

// The chosen set as a new run of the program reads it from disk.
TagSet storedSet()
{
    // A separate manager over the same folder, so the answer comes from the file and not from what
    // the shared one holds in memory.
    halvex::TagSetManager reloaded(
        QFileInfo(halvex::LibraryFile::dataPath(QStringLiteral("TagSet-chosen.json"))).absolutePath());
    reloaded.load(Domain::chosen);
    return reloaded.tagSet(Domain::chosen);
}

// The selection model promises no order for its rows, so they are sorted to compare equal with a
// plain list such as {1, 2}.
QList<int> selected(const QListView* view)
{
    QList<int> rows;
    for (const QModelIndex& index : view->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The Select flag only adds to the selection, hence the clearing first. An empty list of rows
// leaves nothing selected.
void select(QListView* view, const QList<int>& rows)
{
    view->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select);
}

// The caller owns the data. Where a test passes drag(...).get() straight to acceptDrop(), the
// temporary lives until that whole expression ends, which is long enough for the drop.
std::unique_ptr<QMimeData> drag(const QString& type, const QList<int>& rows)
{
    return std::unique_ptr<QMimeData>(FileRowDragData::make(type, brisa::IndexSet(rows)));
}

} // namespace

class TagListOptionsWindowControllerTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folder_;
    // Built anew by init() and destroyed by cleanup(), so the accessors below may be used only
    // inside a test.
    std::unique_ptr<TagListOptionsWindowController> sheet_;

    QListView* available() const { return sheet_->availableTagsTableView(); }
    QListView* displayed() const { return sheet_->displayedEntriesTableView(); }

    // Null when no sheet is attached and also when the attached one is not a message box, so tests
    // can wait on it both for an alert to appear and for it to go.
    QMessageBox* shownAlert() const { return qobject_cast<QMessageBox*>(brisa::SheetPresenter::attachedSheet(sheet_.get())); }

    // Sets the query and turns the event loop until the engine is done. The checks after that
    // ensure the list has a first row to select and that its rows are the engine's results in the
    // same order.
    void search(const QString& text)
    {
        sheet_->tagsSearchField()->setText(text);
        QTRY_VERIFY(!sheet_->searchEngine().isSearching());
        QVERIFY(sheet_->availableTagsModel()->rowCount() > 0);
        QCOMPARE(sheet_->availableTagsModel()->items(), sheet_->searchEngine().tagItems());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    void init()
    {
        // The reset comes before the window is built, so the window opens on the default set and
        // not on what the last test left.
        manager().restoreDefault(Domain::chosen);
        manager().commit(Domain::chosen);
        sheet_ = std::make_unique<TagListOptionsWindowController>();
        sheet_->show();
        // The testers watch both models during the whole test and report a breach of the model
        // rules as a test failure. The window is their parent, so they go when it does.
        new QAbstractItemModelTester(sheet_->displayedEntriesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     sheet_.get());
        new QAbstractItemModelTester(sheet_->availableTagsModel(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     sheet_.get());
    }

    // Qt Test calls this after a failed test too, so a window never stays open into the next one.
    void cleanup() { sheet_.reset(); }

    // Inserting, sectioning, renaming, moving, deleting and restoring: each change is on disk
    // at once, as a new run of the program reads it.
    void editsSurviveARestart()
    {
        const TagSet defaults = chosen();
        QCOMPARE(sheet_->displayedEntriesModel()->rowCount(), defaults.count());

        // Tags go to the top while no displayed row is selected.
        search(QStringLiteral("exif make"));
        // The search found rows but selected none, and the button depends on a selection in the
        // left list.
        QVERIFY(!sheet_->insertTagsButton()->isEnabled());
        select(available(), {0});
        QVERIFY(sheet_->insertTagsButton()->isEnabled());
        const ostrak::TagName make = sheet_->availableTagsModel()->items().first().tagName();
        // The tag must be new to the set, or finding it at the top and missing it after the delete
        // would prove nothing.
        QVERIFY(!defaults.tagNames().contains(make));
        QTest::mouseClick(sheet_->insertTagsButton(), Qt::LeftButton);
        QCOMPARE(chosen().entry(0).tagName(), std::optional(make));
        QCOMPARE(sheet_->availableTagsModel()->index(0).data(Qt::DecorationRole).value<QIcon>().isNull(), false);

        // A blank title inserts nothing; a title goes before the selected row.
        sheet_->sectionTextField()->setText(QStringLiteral("   "));
        QVERIFY(!sheet_->insertSectionButton()->isEnabled());
        // Called directly because the disabled button would swallow a click: the method has to
        // refuse a blank title by itself. The one extra entry counted next is the tag inserted
        // above.
        sheet_->insertNewSection();
        QCOMPARE(chosen().count(), defaults.count() + 1);
        sheet_->sectionTextField()->clear();
        // Typed key by key, so the button is seen to follow the field as a user fills it.
        QTest::keyClicks(sheet_->sectionTextField(), QStringLiteral("Mine"));
        QVERIFY(sheet_->insertSectionButton()->isEnabled());
        // With row 2 selected the section takes index 2, and the entry that stood there moves down
        // to 3.
        select(displayed(), {2});
        QTest::mouseClick(sheet_->insertSectionButton(), Qt::LeftButton);
        QVERIFY(chosen().entry(2).isSection());
        QCOMPARE(chosen().entry(2).section().title(), QStringLiteral("Mine"));
        QCOMPARE(sheet_->sectionTextField()->text(), QString());
        QVERIFY(sheet_->displayedEntriesModel()->index(2).data(Qt::FontRole).value<QFont>().bold());

        // Renamed as typed, even to nothing; tags cannot be renamed.
        QVERIFY(sheet_->displayedEntriesModel()->setData(sheet_->displayedEntriesModel()->index(2), QString()));
        QCOMPARE(chosen().entry(2).section().title(), QString());
        // Row 0 still holds the tag inserted first.
        QVERIFY(!sheet_->displayedEntriesModel()->setData(sheet_->displayedEntriesModel()->index(0), u"x"_qs));

        // The first row moved up stays selected at 0; the last moved down stays last.
        select(displayed(), {0});
        sheet_->moveUpSelectedEntry();
        QCOMPARE(selected(displayed()), QList<int>{0});
        const int last = chosen().count() - 1;
        select(displayed(), {last});
        sheet_->moveDownSelectedEntry();
        QCOMPARE(selected(displayed()), QList<int>{last});
        // The tag changes places with its neighbour, from 0 to 1, and the selection goes with it.
        select(displayed(), {0});
        sheet_->moveDownSelectedEntry();
        QCOMPARE(chosen().entry(1).tagName(), std::optional(make));
        QCOMPARE(selected(displayed()), QList<int>{1});

        // Delete removes the selection only while the list has the focus.
        select(displayed(), {1, 2});
        // Rows 1 and 2 now hold the tag moved down and the section with the emptied title, the two
        // entries this test added.
        const int before = chosen().count();
        sheet_->tagsSearchField()->setFocus();
        QTest::keyClick(sheet_->tagsSearchField(), Qt::Key_Delete);
        QCOMPARE(chosen().count(), before);
        QTest::keyClick(displayed(), Qt::Key_Delete);
        QCOMPARE(chosen().count(), before - 2);
        QVERIFY(!chosen().tagNames().contains(make));

        QCOMPARE(storedSet(), chosen());
        sheet_->restoreTagSet();
        QCOMPARE(chosen(), defaults);
        QCOMPARE(storedSet(), defaults);
    }

    // Drops land between rows only. Tags from the left go in at the drop row, which becomes the
    // selection; displayed rows move, the moved entry selected. Rows that are no longer in
    // their list (the results changed during the drag) are skipped.
    void dropsGoBetweenRows()
    {
        TagListDisplayedEntriesModel* model = sheet_->displayedEntriesModel();
        search(QStringLiteral("exif make"));
        const ostrak::TagName make = sheet_->availableTagsModel()->items().first().tagName();
        const auto fromLeft = drag(TagListAvailableTagsModel::availableRowType(), {0});
        // Row and column -1 with a valid parent is how Qt says "onto this row". The left list
        // refuses the same data at any rate, since nothing can be dropped there.
        QVERIFY(!model->canDropMimeData(fromLeft.get(), Qt::CopyAction, -1, -1, model->index(1)));
        QVERIFY(!sheet_->availableTagsModel()->canDropMimeData(fromLeft.get(), Qt::CopyAction, 0, 0, {}));
        // Row 3 with no parent means the gap between rows 2 and 3, so the new tag gets index 3.
        QVERIFY(model->canDropMimeData(fromLeft.get(), Qt::CopyAction, 3, 0, {}));
        QVERIFY(model->dropMimeData(fromLeft.get(), Qt::CopyAction, 3, 0, {}));
        QCOMPARE(chosen().entry(3).tagName(), std::optional(make));
        QCOMPARE(selected(displayed()), QList<int>{3});

        // Taken after the insert: the moves that follow must leave this count unchanged.
        const TagSet before = chosen();
        // Downward: the entry stands above the drop row.
        QVERIFY(sheet_->acceptDrop(drag(TagListDisplayedEntriesModel::displayedRowType(), {3}).get(), 6));
        // The drop row is counted with the entry still in its place. Taking it out of 3 moves the
        // rows below up by one, so drop row 6 becomes 6 - 1 = 5.
        QCOMPARE(chosen().entry(5).tagName(), std::optional(make));
        QCOMPARE(selected(displayed()), QList<int>{5});
        // Upward: at the drop row.
        QVERIFY(sheet_->acceptDrop(drag(TagListDisplayedEntriesModel::displayedRowType(), {5}).get(), 1));
        // Going up, the entry leaves from below the drop row, so nothing shifts and 1 stays 1.
        QCOMPARE(chosen().entry(1).tagName(), std::optional(make));
        QCOMPARE(selected(displayed()), QList<int>{1});

        const TagSet moved = chosen();
        // When every dragged row is skipped there is nothing to do, and the drop reports false.
        // The numbers only have to lie beyond the end of each list.
        QVERIFY(!sheet_->acceptDrop(drag(TagListDisplayedEntriesModel::displayedRowType(), {9999}).get(), 0));
        QVERIFY(!sheet_->acceptDrop(drag(TagListAvailableTagsModel::availableRowType(), {999999}).get(), 0));
        // The text looks like a row number, but the data carries neither of the two row types, so
        // it must be refused.
        auto foreign = std::make_unique<QMimeData>();
        foreign->setText(QStringLiteral("0"));
        QVERIFY(!sheet_->acceptDrop(foreign.get(), 0));
        QCOMPARE(chosen(), moved);
        QCOMPARE(before.count(), moved.count());
        QCOMPARE(storedSet(), moved);
    }

    // A tag the database does not list still shows, by its name.
    void unknownTagsReadByTheirName()
    {
        // Inserted through the manager, behind the window's back: the model has to pick up changes
        // it did not make.
        manager().insert(Domain::chosen, {TagSet::FlatEntry(ostrak::TagName(u"Nowhere"_qs, u"Thing"_qs))}, 0);
        QCOMPARE(sheet_->displayedEntriesModel()->index(0).data().toString(), QStringLiteral("- UNKNOWN(Nowhere:Thing)"));
    }

    // Export replaces an existing file only with a complete one; import replaces the list, and a
    // file that is not a tag set changes nothing and says why.
    void importAndExport()
    {
        const QString path = QDir(folder_.path()).filePath(QStringLiteral("mine.cvtagset"));
        {
            // The inner block closes the old file before the export replaces it.
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        sheet_->exportTagSet(path);
        QVERIFY(!shownAlert());
        QCOMPARE(halvex::TagSetFile::from(path).tagSet(), chosen());

        // A folder standing at the target path makes the export fail, and it must still be there
        // afterwards.
        const QString folder = QDir(folder_.path()).filePath(QStringLiteral("taken.cvtagset"));
        QVERIFY(QDir().mkpath(folder));
        sheet_->exportTagSet(folder);
        QMessageBox* alert = nullptr;
        // The alert comes up from the event loop, so it is waited for. The assignment inside the
        // condition keeps the pointer that ended the wait.
        QTRY_VERIFY((alert = shownAlert()));
        QCOMPARE(alert->objectName(), QStringLiteral("TagSetExportDidFail"));
        QVERIFY(QFileInfo(folder).isDir());
        alert->reject();
        // The old alert has to be gone first, or the next wait would find it again.
        QTRY_VERIFY(!shownAlert());

        // One section and one tag, a set short enough that the two rows counted after the import
        // can only come from it.
        const TagSet mine({TagSet::FlatEntry(halvex::TagSection(u"Only"_qs)),
                           TagSet::FlatEntry(ostrak::TagName(u"QuickTime"_qs, u"Title"_qs))});
        const QString minePath = QDir(folder_.path()).filePath(QStringLiteral("other.cvtagsset"));
        halvex::TagSetFile(mine).write(minePath);
        sheet_->importTagSet(minePath);
        QCOMPARE(chosen(), mine);
        QCOMPARE(storedSet(), mine);
        QCOMPARE(sheet_->displayedEntriesModel()->rowCount(), 2);

        // One content is not JSON, one is JSON without entries, and one has an entry whose group
        // holds characters that the import does not accept.
        for (const QByteArray& content : {QByteArray("{not json"), QByteArray(R"({"presets": [1, 2]})"),
                                          QByteArray(R"({"entries": [{"tag": {"_0": {"group": "X;-rm", "name": "a"}}}]})")}) {
            const QString bad = QDir(folder_.path()).filePath(QStringLiteral("bad.cvtagset"));
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
            // Closing writes out the buffer, so the import reads the whole content.
            file.close();
            sheet_->importTagSet(bad);
            QTRY_VERIFY((alert = shownAlert()));
            QCOMPARE(alert->objectName(), QStringLiteral("TagSetImportDidFail"));
            QVERIFY2(alert->informativeText().contains(QStringLiteral("bad.cvtagset")), qPrintable(alert->informativeText()));
            alert->reject();
            QTRY_VERIFY(!shownAlert());
            // The set imported before the loop is still in place, in memory and on disk, after
            // each refusal.
            QCOMPARE(chosen(), mine);
            QCOMPARE(storedSet(), mine);
        }
    }
};

// Makes the QApplication that the widgets need. The moc file is included below because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TagListOptionsWindowControllerTest)
#include "TagListOptionsWindowControllerTest.moc"
