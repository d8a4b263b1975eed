/*
 * Drives the two tag picker sheets, one for tag names and one for tag streams, through their own
 * widgets and models. Each test builds a fresh picker; those that need the sheet shown present it
 * over one shared host window. Results arrive from a search that runs on its own, so the tests
 * wait for it to end before they read or select rows. Chosen tags are then checked through the
 * picker's selected items, and the end of a sheet through the code its finished signal carries.
 * The tag set choice lives in shared defaults, so a test that changes it puts it back.
 */
#include "tagpickers/TagNamesPickerWindowController.h"
#include "tagpickers/TagPickerSettings.h"
#include "tagpickers/TagStreamsPickerWindowController.h"
#include "tags/TagsSettings.h"

#include "engine/halvex/libraries/TagSetManager.h"
#include "engine/ostrak/TagDatabase.h"
#include "platform/brisa/core/UserDefaults.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "support/ui/WidgetDriver.h"
#include "support/ui/LookAt.h"
#include "widgets/lists/FileRowDragData.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QStandardItemModel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using corvelle::FileRowDragData;
using corvelle::ReducedTagSetUserChoice;
using corvelle::TagNamesPickerWindowController;
using corvelle::TagStreamsPickerWindowController;
using ostrak::TagItem;
using ostrak::TagStream;
namespace Settings = corvelle::Settings;

namespace {

// Finds a part of the sheet by its name. The callers use the pointer at once, so the names given
// here must match those of the sheet's widgets.
template<class Widget>
Widget* field(const QWidget* sheet, const char* name)
{
    return corvelle::test::WidgetDriver::child<Widget>(sheet, QString::fromLatin1(name));
}

// The streams of TagStream::allCases at those positions.
QList<TagStream> streams(const QList<int>& positions)
{
    QList<TagStream> picked;
    // QList::at does no bounds recovery, so each position must be below the number of streams.
    for (int at : positions)
        picked << TagStream::allCases().at(at);
    return picked;
}

void selectRows(QTableView* view, const QList<int>& rows)
{
    // Clearing first makes the given rows the whole selection. They are selected in the order
    // given, so a test can pick them out of row order and check that the picker sorts them.
    view->selectionModel()->clearSelection();
    for (int row : rows)
        view->selectionModel()->select(view->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Where a dragged row comes from in the drop tests; "other" stands for rows of a list outside the
// picker.
enum class Source { available, chosen, other };

} // namespace

// Lets the enum travel through the QTest data columns. The macro specialises a Qt template, so it
// has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Source)

class TagNamesPickerWindowControllerTest : public QObject {
    Q_OBJECT

    QWidget host_;

private Q_SLOTS:
    void initTestCase()
    {
        // The pickers list tags from this database; stopping here with its error text is clearer
        // than every later test failing on its results.
        const ostrak::TagDatabase& database = ostrak::TagDatabase::shared();
        QVERIFY2(database.origin() != ostrak::TagDatabase::Origin::Unavailable, qPrintable(database.errorString()));
        // The stored choice outlives a picker, so it is set to a known value before any picker
        // opens.
        brisa::UserDefaults::standard().set(Settings::reducedTagSetUserChoice(), ReducedTagSetUserChoice::all);
        host_.resize(900, 700);
        host_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host_));
    }

    // Add by button in row order, never twice; remove; Apply only with something chosen; a new
    // search leaves the chosen list alone.
    void addRemoveAndApply()
    {
        TagNamesPickerWindowController picker;
        // The testers stay attached to both models and check their signals and indexes at each
        // change made below.
        QAbstractItemModelTester availableTester(picker.availableModel());
        QAbstractItemModelTester chosenTester(picker.chosenModel());
        QSignalSpy finished(&picker, &QDialog::finished);
        QVERIFY(brisa::SheetPresenter::presentKeptSheet(&host_, &picker, [](int) {}));
        auto* search = field<QLineEdit>(&picker, "searchField");
        QTest::keyClicks(search, QStringLiteral("gps"));
        // The search does not finish within the key presses, so the rows may be read only once it
        // has ended.
        QTRY_VERIFY(!picker.isSearching());
        // A copy of the first results: the model's rows change with the second search, while the
        // checks below still refer to these tags.
        const QList<TagItem> found = picker.availableModel()->elements();
        // Rows up to 9 are selected below, so a shorter result would make those indexes invalid.
        QVERIFY(found.size() > 10);

        auto* available = field<QTableView>(&picker, "availableItemsTableView");
        auto* chosen = field<QTableView>(&picker, "chosenItemsTableView");
        auto* add = field<QPushButton>(&picker, "addItemsButton");
        auto* remove = field<QPushButton>(&picker, "removeItemsButton");
        auto* apply = field<QPushButton>(&picker, "applyButton");
        QVERIFY(!add->isEnabled());
        QVERIFY(!remove->isEnabled());
        QVERIFY(!apply->isEnabled());
        // Called directly, past the disabled button: the method itself must also refuse an empty
        // choice, so the sheet stays open.
        picker.applySheet();
        QCOMPARE(finished.count(), 0);

        // Selected as 9, 5, 2 but added as 2, 5, 9: the row order counts, not the order of
        // selection.
        selectRows(available, {9, 5, 2});
        QVERIFY(add->isEnabled());
        add->click();
        QCOMPARE(picker.selectedTagItems(), (QList<TagItem>{found[2], found[5], found[9]}));
        QCOMPARE(picker.chosenModel()->index(0).data().toString(), QStringLiteral("- ") + found[2].title());
        QVERIFY(apply->isEnabled());
        // This touch bar item is enabled together with Apply; doubleClickAndArrows uses the same
        // position to end its sheet.
        QVERIFY(picker.touchBar().touchBar().at(2)->isEnabled());

        // Row 5 is already chosen, so only row 0 is new. It goes to the end, after 2, 5 and 9, and
        // does not move ahead of them.
        selectRows(available, {5, 0});
        add->click();
        QCOMPARE(picker.selectedTagItems(), (QList<TagItem>{found[2], found[5], found[9], found[0]}));
        // Both selected rows are chosen by now, so a second click leaves the count at four.
        add->click();
        QCOMPARE(picker.selectedTagItems().size(), 4);

        search->clear();
        QTest::keyClicks(search, QStringLiteral("camera"));
        QTRY_VERIFY(!picker.isSearching());
        // Makes sure the results did change; otherwise the next check would prove nothing about
        // the chosen list.
        QVERIFY(picker.availableModel()->elements() != found);
        QCOMPARE(picker.selectedTagItems(), (QList<TagItem>{found[2], found[5], found[9], found[0]}));

        // The chosen list holds 2, 5, 9, 0, so its rows 1 and 3 are the results 5 and 0, and 2 and
        // 9 remain.
        selectRows(chosen, {1, 3});
        QVERIFY(remove->isEnabled());
        remove->click();
        QCOMPARE(picker.selectedTagItems(), (QList<TagItem>{found[2], found[9]}));

        apply->click();
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        QCOMPARE(picker.selectedTagItems(), (QList<TagItem>{found[2], found[9]}));
    }

    // With no tag chosen, a picker left on the chosen tags opens on all of them, and does not
    // offer the empty set, saying why; a picker of tags left out of an import applies an empty
    // choice (none left out).
    void anEmptyTagSetIsNotOfferedAndAnEmptyChoiceCanBeApplied()
    {
        halvex::TagSetManager& sets = halvex::TagSetManager::shared();
        // Taken by value, so that it still holds the original set after the replacement below.
        const halvex::TagSet kept = sets.chosenTagSet();
        sets.replace(halvex::TagSetManager::Domain::chosen, [](const halvex::TagSet&) { return halvex::TagSet(); });
        // The stored choice now points at a set without tags, the case in which the picker has to
        // fall back to all tags.
        brisa::UserDefaults::standard().set(Settings::reducedTagSetUserChoice(), ReducedTagSetUserChoice::choosen);
        {
            // The picker lives in its own block, so it is gone before the shared set and the
            // stored choice are restored.
            TagNamesPickerWindowController picker;
            // This is what lets Apply be enabled with nothing chosen; addRemoveAndApply shows the
            // opposite without it.
            picker.setAllowsEmptyChoice(true);
            QSignalSpy finished(&picker, &QDialog::finished);
            QVERIFY(brisa::SheetPresenter::presentKeptSheet(&host_, &picker, [](int) {}));
            auto* tagSets = field<QComboBox>(&picker, "reducedTagSetPopUpButton");
            QCOMPARE(tagSets->currentText(), QStringLiteral("All tags"));
            const QStandardItem* chosenSet = qobject_cast<QStandardItemModel*>(tagSets->model())->item(1);
            QCOMPARE(chosenSet->text(), QStringLiteral("Chosen tags"));
            QVERIFY(!chosenSet->isEnabled());
            QVERIFY(!chosenSet->toolTip().isEmpty());
            // Waits for rows as well as for the end of the search: the fallback must give real
            // results, not an empty list.
            QTRY_VERIFY(!picker.isSearching() && !picker.availableModel()->elements().isEmpty());
            corvelle::test::lookAt(&picker, QStringLiteral("picker-empty-chosen-set"));

            auto* apply = field<QPushButton>(&picker, "applyButton");
            QVERIFY(picker.selectedTagItems().isEmpty());
            QVERIFY(apply->isEnabled());
            apply->click();
            QCOMPARE(finished.count(), 1);
            QCOMPARE(finished.first().first().toInt(), 1);
        }
        sets.replace(halvex::TagSetManager::Domain::chosen, [&kept](const halvex::TagSet&) { return kept; });
        brisa::UserDefaults::standard().set(Settings::reducedTagSetUserChoice(), ReducedTagSetUserChoice::all);
    }

    // A list set before the sheet opens is shown in its order, and Cancel ends the sheet with 0,
    // where Apply gives 1.
    void presetListShowsAndCancelKeepsNothing()
    {
        TagNamesPickerWindowController picker;
        const QList<TagItem> preset{TagItem::itemEXIFMake(), TagItem::itemQuickTimeTitle()};
        picker.selectTagItems(preset);
        QSignalSpy resets(picker.chosenModel(), &QAbstractItemModel::modelReset);
        // The first tag is built anew from its name and must compare equal to the preset one. An
        // equal list causes no model reset, so a view on it would keep its selection and scroll
        // position.
        picker.selectTagItems({TagItem::fallback(TagItem::itemEXIFMake().tagName()), TagItem::itemQuickTimeTitle()});
        QCOMPARE(resets.count(), 0);
        QSignalSpy finished(&picker, &QDialog::finished);
        QVERIFY(brisa::SheetPresenter::presentKeptSheet(&host_, &picker, [](int) {}));
        QCOMPARE(field<QTableView>(&picker, "chosenItemsTableView")->model()->rowCount(), 2);
        QCOMPARE(picker.chosenModel()->index(1).data().toString(), QStringLiteral("- ") + TagItem::itemQuickTimeTitle().title());
        // With an empty search field and the stored choice at all tags, every known tag is listed.
        QTRY_COMPARE(picker.availableModel()->rowCount(), TagItem::allCases().size());
        field<QPushButton>(&picker, "cancelButton")->click();
        QCOMPARE(finished.first().first().toInt(), 0);
    }

    // Rows dragged within the chosen list, or from the results into it, land between rows; a
    // drop onto a row, onto the results or of foreign data is refused; rows that the list no
    // longer has are skipped.
    void drops_data()
    {
        // A drop row counts the gaps of the list as it stands before the move; -1 means past the
        // last row. The "rows" are positions in the source list, and "after" gives stream
        // positions.
        QTest::addColumn<Source>("source");
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("dropRow");
        QTest::addColumn<bool>("ontoRow");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("after");

        // The chosen list starts as the streams 0 to 5 of the results, in order.
        const QList<int> start{0, 1, 2, 3, 4, 5};
        // Taking out 0 and 2 leaves 1, 3, 4, 5. Row 4 was the place before stream 4, so they land
        // there: 1, 3, 0, 2, 4, 5.
        QTest::newRow("reorder 0 and 2 above 4") << Source::chosen << QList<int>{0, 2} << 4 << false << true
                                                 << QList<int>{1, 3, 0, 2, 4, 5};
        QTest::newRow("reorder to the end") << Source::chosen << QList<int>{1} << -1 << false << true
                                            << QList<int>{0, 2, 3, 4, 5, 1};
        // The list has six rows, so row 40 is passed over and only row 4 moves to the front.
        QTest::newRow("reorder skips rows gone") << Source::chosen << QList<int>{4, 40} << 0 << false << true
                                                 << QList<int>{4, 0, 1, 2, 3, 5};
        QTest::newRow("add new results at row 1") << Source::available << QList<int>{7, 6} << 1 << false << true
                                                  << QList<int>{0, 6, 7, 1, 2, 3, 4, 5};
        // Streams 2 and 0 are chosen already and keep their places; only 8 is added, at row 6,
        // which is the end.
        QTest::newRow("add skips chosen ones") << Source::available << QList<int>{2, 8, 0} << 6 << false << true
                                               << QList<int>{0, 1, 2, 3, 4, 5, 8};
        // The drop counts as accepted although it adds nothing and leaves the list as it was.
        QTest::newRow("add only chosen ones") << Source::available << QList<int>{1, 3} << 0 << false << true << start;
        QTest::newRow("add skips rows gone") << Source::available << QList<int>{7, 500} << 0 << false << true
                                             << QList<int>{7, 0, 1, 2, 3, 4, 5};
        QTest::newRow("onto a row") << Source::available << QList<int>{7} << 2 << true << false << start;
        QTest::newRow("foreign rows") << Source::other << QList<int>{7} << 2 << false << false << start;
    }

    void drops()
    {
        QFETCH(Source, source);
        QFETCH(QList<int>, rows);
        QFETCH(int, dropRow);
        QFETCH(bool, ontoRow);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, after);

        TagStreamsPickerWindowController picker;
        // Dragged rows of the results are resolved against this list, so it has to be complete
        // before the drops.
        QTRY_COMPARE(picker.availableModel()->elements(), TagStream::allCases());
        picker.selectTagStreams(streams({0, 1, 2, 3, 4, 5}));
        QAbstractItemModelTester tester(picker.chosenModel());

        // Only the type tells the picker which list the row numbers belong to; the rows are packed
        // in the same way in all three cases.
        const QString type = source == Source::available ? TagStreamsPickerWindowController::availableRowType()
                             : source == Source::chosen  ? TagStreamsPickerWindowController::chosenRowType()
                                                         : FileRowDragData::privateType(QStringLiteral("fileTableViewRow"));
        std::unique_ptr<QMimeData> data(FileRowDragData::make(type, brisa::IndexSet(rows)));
        auto* chosen = picker.chosenModel();
        // Qt reports a drop onto a row as that row's index with row -1, and a drop between rows as
        // an invalid parent with the row number.
        const QModelIndex parent = ontoRow ? chosen->index(dropRow) : QModelIndex();
        const int row = ontoRow ? -1 : dropRow;
        // The answer given while hovering and the drop itself must agree, or the cursor would
        // promise a drop that is then refused.
        QCOMPARE(chosen->canDropMimeData(data.get(), Qt::MoveAction, row, 0, parent), accepted);
        QCOMPARE(chosen->dropMimeData(data.get(), Qt::MoveAction, row, 0, parent), accepted);
        QCOMPARE(picker.selectedTagStreams(), streams(after));

        // The results never take a drop.
        QVERIFY(!picker.availableModel()->canDropMimeData(data.get(), Qt::MoveAction, 0, 0, {}));
        QVERIFY(!picker.availableModel()->dropMimeData(data.get(), Qt::MoveAction, 0, 0, {}));
    }

    // What a drag carries is read back as the rows dragged, under the list's own type.
    void dragsCarryTheRowsUnderTheListsType()
    {
        TagStreamsPickerWindowController picker;
        QTRY_VERIFY(!picker.isSearching());
        auto* model = picker.availableModel();
        // Row 3 is passed before row 1, yet the rows are read back as the set of 1 and 3.
        std::unique_ptr<QMimeData> data(model->mimeData({model->index(3), model->index(1)}));
        QCOMPARE(FileRowDragData::rows(data.get(), TagStreamsPickerWindowController::availableRowType()),
                 std::optional<brisa::IndexSet>(brisa::IndexSet{1, 3}));
        QVERIFY(!data->hasFormat(TagStreamsPickerWindowController::chosenRowType()));
        // The two pickers use different types, so rows dragged from one cannot be taken for rows
        // of the other.
        QVERIFY(TagStreamsPickerWindowController::availableRowType() != TagNamesPickerWindowController::availableRowType());
        // A broken archive is refused.
        QMimeData broken;
        // The length is given because the bytes contain zeros; without it QByteArray would stop at
        // the first one.
        broken.setData(TagStreamsPickerWindowController::chosenRowType(), QByteArray("\x00\x00\x00\x09", 4));
        QVERIFY(!picker.chosenModel()->dropMimeData(&broken, Qt::MoveAction, 0, 0, {}));
    }

    // Double-clicking a result adds it; the arrows typed in the search field move the selection
    // of the results, never of the chosen list.
    void doubleClickAndArrows()
    {
        TagStreamsPickerWindowController picker;
        QSignalSpy finished(&picker, &QDialog::finished);
        QVERIFY(brisa::SheetPresenter::presentKeptSheet(&host_, &picker, [](int) {}));
        QTRY_COMPARE(picker.availableModel()->elements(), TagStream::allCases());
        auto* available = field<QTableView>(&picker, "availableStreamsTableView");
        auto* chosen = field<QTableView>(&picker, "chosenStreamsTableView");
        // visualRect gives viewport coordinates, which is why the clicks go to the viewport and
        // not to the table.
        const QRect third = available->visualRect(available->model()->index(2, 0));
        QTest::mouseClick(available->viewport(), Qt::LeftButton, {}, third.center());
        QTest::mouseDClick(available->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(picker.selectedTagStreams(), streams({2}));
        // A double click adds the row but does not end the sheet.
        QCOMPARE(finished.count(), 0);

        // Gives the chosen list a selection of its own, so that an arrow key reaching the wrong
        // list would show below.
        selectRows(chosen, {0});
        auto* search = field<QLineEdit>(&picker, "searchField");
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Down);
        QCOMPARE(available->selectionModel()->selectedRows().size(), 1);
        // The clicks left row 2 selected, so one press of Down leads to row 3.
        QCOMPARE(available->selectionModel()->selectedRows().first().row(), 3);
        QCOMPARE(chosen->selectionModel()->selectedRows().first().row(), 0);

        picker.touchBar().touchBar().at(2)->perform();
        QCOMPARE(finished.first().first().toInt(), 1);
    }
};

// Provides the application object that widgets need. The moc file is included after it because the
// class with Q_OBJECT is declared in this source file.
QTEST_MAIN(TagNamesPickerWindowControllerTest)
#include "TagNamesPickerWindowControllerTest.moc"
