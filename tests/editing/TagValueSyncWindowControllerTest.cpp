/*
 * Drives the sheet that collects pairs of tags to copy, through its methods, its buttons and its
 * list model, and reads the outcome back with tagCopies(). A source and a destination wait in the
 * sheet until the add button turns them into a row, the table draws the model's rows with one
 * delegate per column, and validating ends the dialog with result 1. Each test creates its own
 * sheet, so no pairs pass from one test to the next. The picker test also needs a shown window,
 * because it stacks one sheet on another and waits for answers through the event loop.
 */
#include "editing/TagValueSyncDestTagTableCellView.h"
#include "editing/TagValueSyncMiddleTableCellView.h"
#include "editing/TagValueSyncPairListModel.h"
#include "editing/TagValueSyncSourceTagTableCellView.h"
#include "editing/TagValueSyncWindowController.h"
#include "platform/brisa/ui/SheetPresenter.h"
#include "tagpickers/TagNamePickerWindowController.h"
#include "widgets/TextLocalizer.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace corvelle;
using halvex::TagSyncPair;
using ostrak::TagName;

namespace {

TagName name(const char* raw)
{
    return TagName::fromRawValue(QString::fromLatin1(raw));
}

// These pairs are built during static initialisation, before QTEST_MAIN creates the application,
// so name() must work without one. No two pairs share a tag, which lets a comparison of lists
// reveal a wrong order as well as a wrong row.
const TagSyncPair titleToComment{name("XMP-dc:Title"), name("ItemList:Comment")};
const TagSyncPair makeToArtist{name("IFD0:Make"), name("IFD0:Artist")};
const TagSyncPair cityToState{name("IPTC:City"), name("IPTC:Province-State")};

} // namespace

// The synchronisation sheet builds, removes and reorders its pairs, and ends with them.
class TagValueSyncWindowControllerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Both tags wait until added; the same pair twice gives two rows; validate needs a pair.
    void pairsAreBuiltFromWaitingTags()
    {
        TagValueSyncWindowController sheet;
        // The tester checks the model's signals during every change below and reports a broken one
        // as a test failure. It is declared after the sheet, so it goes away before the model it
        // watches.
        QAbstractItemModelTester tester(sheet.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        sheet.show();
        QVERIFY(!sheet.addTagPairButton()->isEnabled());
        QVERIFY(!sheet.validateButton()->isEnabled());
        QSignalSpy finished(&sheet, &QDialog::finished);
        // The method is called directly because a click on a disabled button does nothing and
        // would not reach the sheet's own refusal of an empty list.
        sheet.validateSheet();
        QCOMPARE(finished.size(), 0);

        for (int twice = 0; twice < 2; ++twice) {
            // A source alone leaves the add button off. The click that adds the pair also empties
            // both fields, so the second round starts from the same state as the first and shows
            // that a duplicate is kept as a row.
            sheet.setTagSource(titleToComment.source);
            QVERIFY(!sheet.addTagPairButton()->isEnabled());
            sheet.setTagDest(titleToComment.destination);
            QCOMPARE(sheet.tagSourceTextField()->text(), QStringLiteral("XMP-dc:Title"));
            QVERIFY(sheet.addTagPairButton()->isEnabled());
            QTest::mouseClick(sheet.addTagPairButton(), Qt::LeftButton);
            QVERIFY(sheet.tagSourceTextField()->text().isEmpty() && sheet.tagDestTextField()->text().isEmpty());
            QVERIFY(!sheet.addTagPairButton()->isEnabled());
        }
        QCOMPARE(sheet.tagCopies(), (QList<TagSyncPair>{titleToComment, titleToComment}));
        QCOMPARE(sheet.model()->index(0, TagValueSyncPairListModel::middleColumn).data().toString(), QStringLiteral(">"));
        QVERIFY(sheet.validateButton()->isEnabled());
        QTest::mouseClick(sheet.validateButton(), Qt::LeftButton);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
    }

    // Tags are picked in the tag name picker over the sheet, which asks for the source or the
    // destination; a cancelled pick keeps the tag that waited.
    void tagsArePickedInThePicker()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* sheet = new TagValueSyncWindowController;
        QVERIFY(brisa::SheetPresenter::presentSheet(&window, sheet, {}));
        QVERIFY(QTest::qWaitForWindowExposed(sheet));

        const auto pick = [sheet](bool source, const std::optional<ostrak::TagItem>& item) {
            source ? sheet->searchTagSource() : sheet->searchTagDest();
            // The picker is attached to the sheet, not to the window beneath it. The cast gives
            // null if no sheet is attached or if it is of another type.
            auto* picker = qobject_cast<TagNamePickerWindowController*>(brisa::SheetPresenter::attachedSheet(sheet));
            QVERIFY(picker);
            // The picker says which end of the copy it picks.
            QCOMPARE(picker->instructions(), localizedString(source ? QStringLiteral("SelectTagCopySourceTagNamePickerTitle")
                                                                    : QStringLiteral("SelectTagCopyDestinationTagNamePickerTitle")));
            if (item) {
                picker->selectTagItem(item);
                picker->applySheet();
            } else {
                picker->cancelSheet();
            }
            // The picker has to be gone before the next pick, which would otherwise find this one
            // still attached.
            QTRY_VERIFY(!brisa::SheetPresenter::attachedSheet(sheet));
            // The picker's answer arrives at the next turn of the event loop.
            QTest::qWait(50);
        };
        pick(true, ostrak::TagItem::itemEXIFMake());
        QCOMPARE(sheet->tagSource(), std::optional<TagName>(ostrak::TagItem::itemEXIFMake().tagName()));
        // The empty item makes pick() cancel, so the source set by the first pick must still be
        // there.
        pick(true, std::nullopt);
        QCOMPARE(sheet->tagSource(), std::optional<TagName>(ostrak::TagItem::itemEXIFMake().tagName()));
        pick(false, ostrak::TagItem::itemEXIFImageDescription());
        QVERIFY(sheet->addTagPairButton()->isEnabled());
        sheet->addPair();
        QCOMPARE(sheet->tagCopies(), (QList<TagSyncPair>{{ostrak::TagItem::itemEXIFMake().tagName(),
                                                           ostrak::TagItem::itemEXIFImageDescription().tagName()}}));
        // The sheet is ended while the window it stands on still exists.
        sheet->cancelSheet();
    }

    // Each column draws its cell its own way: the tags' full names with the arrow between them.
    void cellsShowTheTagsAndTheArrow()
    {
        TagValueSyncWindowController sheet;
        sheet.show();
        sheet.setTagCopies({titleToComment});
        QTableView* table = sheet.valueTableView();
        const auto textOf = [table](int column) {
            // A column without a text cell gives a text that matches none of the expected values,
            // so the comparison fails with a readable message instead of using a null pointer.
            auto* cell = qobject_cast<FileTextTableCellView*>(table->itemDelegateForColumn(column));
            return cell ? cell->text(table->model()->index(0, column)) : QStringLiteral("(no cell)");
        };
        QVERIFY(qobject_cast<TagValueSyncSourceTagTableCellView*>(table->itemDelegateForColumn(0)));
        QVERIFY(qobject_cast<TagValueSyncMiddleTableCellView*>(table->itemDelegateForColumn(1)));
        QVERIFY(qobject_cast<TagValueSyncDestTagTableCellView*>(table->itemDelegateForColumn(2)));
        QCOMPARE(textOf(0), titleToComment.source.rawValue());
        QCOMPARE(textOf(1), QStringLiteral(">"));
        QCOMPARE(textOf(2), titleToComment.destination.rawValue());
        // Column 3 lies past the three columns checked above, and tagName() answers such an index
        // with no tag.
        QCOMPARE(TagValueSyncPairListModel::tagName(table->model()->index(0, 3)), std::nullopt);
    }

    // Delete removes the selected rows (none selected: nothing); a row's own menu removes it
    // alone; an equal list set from outside changes no row.
    void pairsAreRemoved()
    {
        TagValueSyncWindowController sheet;
        sheet.show();
        sheet.setTagCopies({titleToComment, makeToArtist, cityToState});
        // This spy counts row removals. It is attached after the first filling, so only the
        // second, equal list can add to it.
        QSignalSpy resets(sheet.model(), &QAbstractItemModel::rowsRemoved);
        sheet.setTagCopies({titleToComment, makeToArtist, cityToState});
        QCOMPARE(resets.size(), 0);

        sheet.valueTableView()->setFocus();
        QTest::keyClick(sheet.valueTableView(), Qt::Key_Delete);
        QCOMPARE(sheet.tagCopies().size(), 3);
        QVERIFY(!sheet.deletePairsAction()->isEnabled());

        sheet.valueTableView()->selectRow(0);
        QVERIFY(sheet.deletePairsAction()->isEnabled());
        // The deleted row is not the selected one: row 2 goes while row 0 stays selected. The
        // Delete key then removes row 0, which leaves makeToArtist alone.
        sheet.deletePair(2);
        QCOMPARE(sheet.tagCopies(), (QList<TagSyncPair>{titleToComment, makeToArtist}));
        QTest::keyClick(sheet.valueTableView(), Qt::Key_Delete);
        QCOMPARE(sheet.tagCopies(), QList<TagSyncPair>{makeToArtist});
        sheet.resetFilter();
        QVERIFY(sheet.tagCopies().isEmpty());
        QVERIFY(!sheet.validateButton()->isEnabled());
    }

    // Rows dragged between rows move there; a drop onto a row is refused; rows that no longer
    // exist are left out of the move.
    void pairsAreReorderedByDragging()
    {
        TagValueSyncWindowController sheet;
        TagValueSyncPairListModel* model = sheet.model();
        sheet.setTagCopies({titleToComment, makeToArtist, cityToState});
        // mimeData() hands its object to the caller, hence the unique_ptr. It holds row 2,
        // cityToState.
        std::unique_ptr<QMimeData> last(model->mimeData({model->index(2, 0)}));
        // Qt reports a drop onto an item as row -1 and column -1 with that item as parent, while a
        // drop between rows has a row number and no parent.
        QVERIFY(!model->canDropMimeData(last.get(), Qt::MoveAction, -1, -1, model->index(0, 0)));
        QVERIFY(model->dropMimeData(last.get(), Qt::MoveAction, 0, 0, {}));
        QCOMPARE(sheet.tagCopies(), (QList<TagSyncPair>{cityToState, titleToComment, makeToArtist}));

        // The data records rows 0 and 2, then row 2 is deleted, leaving cityToState and
        // titleToComment. Dropping at 2, the end of the list, moves only row 0 there; its final
        // index is 1, as its old place closes up.
        std::unique_ptr<QMimeData> stale(model->mimeData({model->index(0, 0), model->index(2, 0)}));
        sheet.deletePair(2);
        QVERIFY(model->dropMimeData(stale.get(), Qt::MoveAction, 2, 0, {}));
        QCOMPARE(sheet.tagCopies(), (QList<TagSyncPair>{titleToComment, cityToState}));
        // The higher index goes first, so that the other one still names the same row. With the
        // list empty, no recorded row is left to move and the drop reports false.
        sheet.deletePair(1);
        sheet.deletePair(0);
        QVERIFY(!model->dropMimeData(stale.get(), Qt::MoveAction, 0, 0, {}));

        QMimeData foreign;
        // The format name is the right one but the content is not a list of rows, so the name
        // alone does not make a drop acceptable.
        foreign.setData(TagValueSyncPairListModel::rowMimeType(), QByteArray("not rows"));
        QVERIFY(!model->canDropMimeData(&foreign, Qt::MoveAction, 0, 0, {}));
    }
};

// The class is declared in a source file, so the moc output is included below it, where the full
// declaration is visible.
QTEST_MAIN(TagValueSyncWindowControllerTest)
#include "TagValueSyncWindowControllerTest.moc"
