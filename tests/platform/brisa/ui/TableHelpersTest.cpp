/*
 * Checks the helpers that select rows in tables and trees by number, and those that replace a
 * view's columns. Each test builds a small model and view, calls a helper and reads the result
 * back through Qt's own selection model, header and model. Rows of a tree are numbered as they
 * appear on screen, and columns are found by identifier rather than by title.
 */
#include "platform/brisa/ui/TableColumns.h"
#include "platform/brisa/ui/TableSelection.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

using brisa::TableColumn;
using brisa::TableColumns;
using brisa::TableSelection;

namespace {

// The selection model promises no order, so the rows are sorted before they are compared.
QList<int> selectedRows(const QAbstractItemView& view)
{
    QList<int> rows;
    for (const QModelIndex& index : view.selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

class TableHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void selectOnlyRowsReplacesTheSelection()
    {
        QStringListModel model(QStringList({"a", "b", "c", "d", "e"}));
        QTableView view;
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Row 0 is selected beforehand, so a helper that only added rows would give 0, 1, 3 below.
        view.selectionModel()->select(model.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);

        // The model has rows 0 to 4, so 9 and -2 are ignored. The current row becomes 1, the
        // topmost one selected, though 3 is given first.
        TableSelection::selectOnlyRows(&view, {3, 1, 9, -2});
        QCOMPARE(selectedRows(view), QList<int>({1, 3}));
        QCOMPARE(view.currentIndex().row(), 1);
        TableSelection::selectOnlyRow(&view, 4);
        QCOMPARE(selectedRows(view), QList<int>({4}));
        TableSelection::selectOnlyRows(&view, {});
        QVERIFY(selectedRows(view).isEmpty());
    }

    void outlineRowsCountAsShown()
    {
        QStandardItemModel model;
        auto* first = new QStandardItem(QStringLiteral("group 1"));
        first->appendRow(new QStandardItem(QStringLiteral("child 1.1")));
        first->appendRow(new QStandardItem(QStringLiteral("child 1.2")));
        auto* second = new QStandardItem(QStringLiteral("group 2"));
        second->appendRow(new QStandardItem(QStringLiteral("child 2.1")));
        model.appendRow(first);
        model.appendRow(second);
        QTreeView tree;
        tree.setModel(&model);
        tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Only the first group is open, so child 2.1 takes up no row number.
        tree.expand(model.indexFromItem(first));

        // Shown rows: group 1, child 1.1, child 1.2, group 2.
        TableSelection::selectOnlyRows(&tree, {2, 3});
        const QModelIndexList selected = tree.selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 2);
        // Shown row 2 is child 1.2, whose row within its own parent is 1, and shown row 3 is the
        // second group.
        QVERIFY(selected.contains(model.indexFromItem(first->child(1))));
        QVERIFY(selected.contains(model.indexFromItem(second)));
    }

    void replaceTableColumnsPutsTheGivenColumnsInOrder()
    {
        // Starts with more columns than are asked for: the two extra ones must go while the three
        // rows stay.
        QStandardItemModel model(3, 4);
        QTableView table;
        table.setModel(&model);
        const QList<TableColumn> columns = {{"FileNameTableColumn", "Name", 180}, {"FileDateTableColumn", "Date", 0}};
        QVERIFY(TableColumns::replaceTableColumns(&table, columns));
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Date"));
        QCOMPARE(table.horizontalHeader()->sectionSize(0), 180);
        QCOMPARE(TableColumns::columnIndex(&table, "FileDateTableColumn"), 1);
        // An identifier that no column has gives -1.
        QCOMPARE(TableColumns::columnIndex(&table, "Gone"), -1);

        // A tree widget brings its own model, and its titles are read from its header item.
        QTreeWidget tree;
        tree.setHeaderLabels({"a", "b", "c"});
        QVERIFY(TableColumns::replaceTableColumns(&tree, {{"KeywordNameTableColumn", "Keyword", 0}}));
        QCOMPARE(tree.columnCount(), 1);
        QCOMPARE(tree.headerItem()->text(0), QStringLiteral("Keyword"));
        QCOMPARE(TableColumns::columnIndex(&tree, "KeywordNameTableColumn"), 0);

        // A model that cannot change its columns is left as it was.
        QStringListModel fixed(QStringList({"x"}));
        QTableView fixedView;
        fixedView.setModel(&fixed);
        QVERIFY(!TableColumns::replaceTableColumns(&fixedView, columns));
        QCOMPARE(fixedView.model()->columnCount(), 1);
    }
};

QTEST_MAIN(TableHelpersTest)
#include "TableHelpersTest.moc"
