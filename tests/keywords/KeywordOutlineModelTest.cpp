/*
 * Checks that the outline model mirrors a KeywordManager's tree and turns drags into moves in that
 * tree. Each test builds a manager from a short text, puts a model on it, changes the library or
 * drops a drag, and compares the outcome as text of the same notation. The manager is created
 * before the model and so outlives it, since the model is built on a reference to it. Signal spies
 * and Qt's model tester must be attached before the first change, because they see only what
 * happens afterwards.
 */
#include "keywordmodel/KeywordOutlineModel.h"

#include "KeywordTestSupport.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QtTest>

using corvelle::KeywordOutlineModel;
using halvex::KeywordItem;
using halvex::KeywordItemPtr;
using halvex::KeywordManager;
using keywordtest::describe;
using keywordtest::find;
using keywordtest::tree;

class KeywordOutlineModelTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;

    // Every manager gets the same path in the one temporary folder the class holds, so setItems
    // gives each test its own starting tree. It runs before a model exists, so this first fill
    // never shows up in a test's spies.
    std::unique_ptr<KeywordManager> makeManager(const QString& items)
    {
        auto manager = std::make_unique<KeywordManager>(folder_.filePath(QStringLiteral("Keywords.json")));
        manager->setItems(tree(items));
        return manager;
    }

private Q_SLOTS:
    void followsTheLibraryRowByRow()
    {
        const auto manager = makeManager(QStringLiteral("A(A1,A2),B"));
        KeywordOutlineModel model(*manager);
        // Rechecks the model's consistency as it signals changes, and reports a broken index,
        // parent or row count as a failure of the running test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QCOMPARE(describe(model), QStringLiteral("A(A1,A2),B"));

        // Each change through the manager or an item is one row signal, at its place.
        const KeywordItemPtr a = find(manager->items(), QStringLiteral("A"));
        // A persistent index has to follow its item through the changes below: A2 starts at row 1,
        // moves to 2 when A0 goes in before it, and becomes invalid when A is removed with its
        // subtree.
        const QPersistentModelIndex a2 = model.indexOf(find(manager->items(), QStringLiteral("A2")).get());
        manager->insertItems(tree(QStringLiteral("C(C1)")), 1);
        QCOMPARE(describe(model), QStringLiteral("A(A1,A2),C(C1),B"));
        // Argument 1 of rowsInserted is the first new row. Taking the signal out of the spy leaves
        // the next insertion at the front for the check on A0, where argument 0 is the parent
        // index.
        QCOMPARE(inserted.takeFirst().at(1).toInt(), 1);
        a->insertChildren(tree(QStringLiteral("A0")), 0);
        QCOMPARE(describe(model), QStringLiteral("A(A0,A1,A2),C(C1),B"));
        QCOMPARE(inserted.takeFirst().at(0).value<QModelIndex>(), model.indexOf(a.get()));
        QCOMPARE(a2.row(), 2);
        // The pointer returned by find lives until the end of the statement, so the item stays
        // alive throughout the call even though the library lets go of it.
        manager->removeItem(find(manager->items(), QStringLiteral("A1")).get());
        QCOMPARE(describe(model), QStringLiteral("A(A0,A2),C(C1),B"));
        // Both rows are meant as they stand before the call: 0 is A and 2 is B, which leaves C.
        // They are not adjacent, so they give two signals, and with A1's the spy holds three.
        manager->removeItems({0, 2});
        QCOMPARE(describe(model), QStringLiteral("C(C1)"));
        QCOMPARE(removed.count(), 3);
        QVERIFY(!a2.isValid());

        // A rename repaints its row only.
        const KeywordItemPtr c1 = find(manager->items(), QStringLiteral("C1"));
        c1->setName(QStringLiteral("Renamed"));
        // The spy has been counting since the start, so a count of 1 also shows that the
        // insertions and removals sent no dataChanged.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>(), model.indexOf(c1.get()));
        QCOMPARE(describe(model), QStringLiteral("C(Renamed)"));
        // Checked before setItems below, so only the single-row changes are held to working
        // without a reset.
        QCOMPARE(resets.count(), 0);

        // Detached items (a keyword being made in the sheet) are not the model's business.
        const auto detached = std::make_shared<KeywordItem>(QStringLiteral("Loose"));
        detached->insertChildren(tree(QStringLiteral("X")), 0);
        QCOMPARE(describe(model), QStringLiteral("C(Renamed)"));

        manager->setItems(tree(QStringLiteral("N(N1)")));
        QCOMPARE(describe(model), QStringLiteral("N(N1)"));
    }

    // Only a keyword that holds children shows a disclosure, and it shows one as soon as a child
    // is put under it.
    void onlyAKeywordWithChildrenShowsADisclosure()
    {
        const auto manager = makeManager(QStringLiteral("P(C),Leaf"));
        KeywordOutlineModel model(*manager);
        const QModelIndex parent = model.index(0, KeywordOutlineModel::NameColumn);
        const QModelIndex leaf = model.index(1, KeywordOutlineModel::NameColumn);
        QVERIFY(model.hasChildren(parent));
        QVERIFY(!model.hasChildren(model.index(0, 0, parent)));
        QVERIFY(!model.hasChildren(leaf));
        // Row 0 is P, which does have a child, yet its index in the header column must report
        // none.
        QVERIFY(!model.hasChildren(model.index(0, KeywordOutlineModel::HeaderColumn)));
        find(manager->items(), QStringLiteral("Leaf"))->insertChildren(tree(QStringLiteral("New")), 0);
        // The index is fetched again because a plain QModelIndex should not be kept across a
        // change to the model.
        QVERIFY(model.hasChildren(model.index(1, KeywordOutlineModel::NameColumn)));
    }

    void drops_data()
    {
        QTest::addColumn<QString>("library");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target"); // empty: the top level
        QTest::addColumn<int>("row");        // -1: onto the target
        QTest::addColumn<bool>("accepted");
        // The whole library after the drop; in a refused case it equals the starting text.
        QTest::addColumn<QString>("result");

        QTest::newRow("onto itself") << "A,B" << "A" << "A" << -1 << false << "A,B";
        // A11 lies below A, so accepting this would hang A beneath its own descendant.
        QTest::newRow("into its own subtree") << "A(A1(A11)),B" << "A" << "A11" << 0 << false << "A(A1(A11)),B";
        QTest::newRow("onto an item: its first child") << "A,B(X),C" << "C" << "B" << -1 << true << "A,B(C,X)";
        QTest::newRow("between top-level rows") << "A(A1),B" << "A1" << "" << 1 << true << "A,A1,B";
        // The target row is counted while A is still in place: 3 is the gap before D. Once A is
        // taken out that gap is row 2, which gives B,C,A,D.
        QTest::newRow("downward within its parent") << "A,B,C,D" << "A" << "" << 3 << true << "B,C,A,D";
        // Row 3 equals the number of P's children, so it means the gap after C and not an existing
        // row.
        QTest::newRow("to the end of its parent") << "P(A,B,C)" << "A" << "P" << 3 << true << "P(B,C,A)";
        // Moving up needs no such correction, as D is taken from below the gap at row 1.
        QTest::newRow("upward within its parent") << "A,B,C,D" << "D" << "" << 1 << true << "A,D,B,C";
        // Row 2 is the gap right after B. Taking B out turns it into row 1, where B already was,
        // so the drop counts as refused.
        QTest::newRow("where it stands") << "A,B,C" << "B" << "" << 2 << false << "A,B,C";
        // With no target item, -1 appends to the top level, whereas on an item it means the first
        // child.
        QTest::newRow("below the rows") << "A(A1),B" << "A1" << "" << -1 << true << "A,B,A1";
    }

    void drops()
    {
        QFETCH(QString, library);
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(int, row);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        const auto manager = makeManager(library);
        KeywordOutlineModel model(*manager);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy moved(&model, &KeywordOutlineModel::itemMoved);
        const KeywordItemPtr item = find(manager->items(), dragged);
        manager->setCurrentItem(item);
        // An invalid index stands for the top level, as is usual in Qt's item models.
        const QModelIndex parent = target.isEmpty() ? QModelIndex() : model.indexOf(find(manager->items(), target).get());

        // mimeData hands its object over to the caller, so the test has to delete it.
        std::unique_ptr<QMimeData> data(model.mimeData({model.indexOf(item.get())}));
        QVERIFY(data);
        QCOMPARE(model.dropMimeData(data.get(), Qt::MoveAction, row, 0, parent), accepted);
        // The library and the model are compared separately, so a move that reached only one of
        // them fails.
        QCOMPARE(describe(manager->items()), result);
        QCOMPARE(describe(model), result);
        QCOMPARE(moved.count(), accepted ? 1 : 0);
        // The moved keyword is still the one being worked on.
        QCOMPARE(manager->currentItem(), item);
    }

    void staleOrForeignDragsAreRefused()
    {
        const auto manager = makeManager(QStringLiteral("A,B,C"));
        KeywordOutlineModel model(*manager);
        // The drag is taken from row 1, which is B at this point, and kept while the library
        // changes under it.
        std::unique_ptr<QMimeData> data(model.mimeData({model.index(1, 0)}));
        const QModelIndex onA = model.index(0, 0);
        QVERIFY(model.canDropMimeData(data.get(), Qt::MoveAction, -1, 0, onA));

        // Row 1 is C once B is gone: the drag no longer names what was dragged.
        manager->removeItems({1});
        QVERIFY(!model.canDropMimeData(data.get(), Qt::MoveAction, -1, 0, model.index(0, 0)));
        QVERIFY(!model.dropMimeData(data.get(), Qt::MoveAction, -1, 0, model.index(0, 0)));
        QCOMPARE(describe(manager->items()), QStringLiteral("A,C"));

        QMimeData foreign;
        // Puts the earlier drag's bytes under a format name written out here and adds a text that
        // matches an existing keyword; neither may make the model accept the drop.
        foreign.setData(QStringLiteral("application/x-corvelle-keyword-row"), data->data(KeywordOutlineModel::rowMimeType()));
        foreign.setText(QStringLiteral("C"));
        QVERIFY(!model.canDropMimeData(&foreign, Qt::MoveAction, 0, 0, {}));

        // The remote-profile sheet's outline shows the library without moving anything.
        KeywordOutlineModel readOnly(*manager);
        readOnly.setReadOnly(true);
        QVERIFY(!(readOnly.flags(readOnly.index(0, 0)) & Qt::ItemIsDragEnabled));
        std::unique_ptr<QMimeData> fresh(model.mimeData({model.index(1, 0)}));
        // Dropping C at row 0 would give C,A, so the unchanged A,C below shows that nothing moved.
        QVERIFY(!readOnly.dropMimeData(fresh.get(), Qt::MoveAction, 0, 0, {}));
        QCOMPARE(describe(manager->items()), QStringLiteral("A,C"));
    }
};

// Supplies main, which runs the private slots as tests. The generated moc file is included after
// the class because Q_OBJECT is used in a .cpp file.
QTEST_MAIN(KeywordOutlineModelTest)
#include "KeywordOutlineModelTest.moc"
