/*
 * Keeps the tree view's selection and the manager's current item in step, in both directions. A
 * selection in the view goes through selectionDidChange() to the manager; changed rows, an
 * expansion or collapse, and the manager's itemsChanged signal go through selectCurrentItem() back
 * to the view. Both paths share the selecting_ flag, which stops either one from answering the
 * signals that the other causes. The constructor wires all of this and ends with a first
 * synchronization.
 */
#include "keywords/KeywordOutlineViewController.h"

#include "keywords/KeywordHeaderTableCellView.h"
#include "keywords/KeywordMoreTableCellView.h"
#include "keywords/KeywordNameTableCellView.h"
#include "keywordmodel/KeywordOutlineModel.h"
#include "keywords/KeywordPersonTableCellView.h"
#include "keywords/KeywordSynonymsTableCellView.h"

#include "ui_KeywordOutlineView.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

namespace corvelle {

using halvex::KeywordItemPtr;
using halvex::KeywordManager;

namespace {

// The rows from the top to the index: comparing them orders indexes as the outline shows them.
QList<int> pathOf(QModelIndex index)
{
    QList<int> path;
    // Prepending while climbing puts the top-level row first: the third child of the second
    // top-level row gives {1, 2}, which sorts after {1} and before {2}.
    for (; index.isValid(); index = index.parent())
        path.prepend(index.row());
    return path;
}

} // namespace

KeywordOutlineViewController::KeywordOutlineViewController(KeywordOutlineModel* model, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::KeywordOutlineView>()), model_(model)
{
    ui_->setupUi(this);
    // Ownership passes to this widget here, so the model is deleted with it.
    model_->setParent(this);
    QTreeView* view = ui_->outlineView;
    // The model has to be set first: setModel() creates the selection model connected below, and
    // the header has sections to configure only once the model supplies its columns.
    view->setModel(model_);
    // A view does not own its delegates, so each gets the view as parent to be deleted with it.
    view->setItemDelegateForColumn(KeywordOutlineModel::NameColumn, new KeywordNameTableCellView(view));
    view->setItemDelegateForColumn(KeywordOutlineModel::HeaderColumn, new KeywordHeaderTableCellView(view));
    view->setItemDelegateForColumn(KeywordOutlineModel::PersonColumn, new KeywordPersonTableCellView(view));
    view->setItemDelegateForColumn(KeywordOutlineModel::SynonymsColumn, new KeywordSynonymsTableCellView(view));
    view->setItemDelegateForColumn(KeywordOutlineModel::MoreColumn, new KeywordMoreTableCellView(view));
    QHeaderView* header = view->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(KeywordOutlineModel::NameColumn, QHeaderView::Stretch);
    for (int column = KeywordOutlineModel::HeaderColumn; column < KeywordOutlineModel::ColumnCount; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setMinimumSectionSize(24);

    // Besides dragging, a read-only model leaves out the double click and contextual menu
    // connections.
    if (!model_->isReadOnly()) {
        view->setDragEnabled(true);
        view->setAcceptDrops(true);
        view->setDropIndicatorShown(true);
        view->setDragDropMode(QAbstractItemView::InternalMove);
        view->setDefaultDropAction(Qt::MoveAction);
        connect(view, &QTreeView::doubleClicked, this, [this] { Q_EMIT editRequested(); });
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& position) {
            // A scroll area reports this position in viewport coordinates, so indexAt() takes it
            // as it is and the viewport maps it to the screen.
            Q_EMIT contextMenuRequested(KeywordOutlineModel::itemOf(view->indexAt(position)),
                                        view->viewport()->mapToGlobal(position));
        });
    }

    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &KeywordOutlineViewController::selectionDidChange);
    // After every change of the rows (queued behind the view's own handling of the change).
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, &KeywordOutlineViewController::selectCurrentItem);
    connect(model_, &QAbstractItemModel::modelReset, this, &KeywordOutlineViewController::selectCurrentItem);
    connect(view, &QTreeView::expanded, this, &KeywordOutlineViewController::selectCurrentItem);
    connect(view, &QTreeView::collapsed, this, &KeywordOutlineViewController::selectCurrentItem);
    connect(&model_->manager(), &KeywordManager::itemsChanged, this, [this] { selectCurrentItem(); });
    selectCurrentItem();
}

KeywordOutlineViewController::~KeywordOutlineViewController() = default;

QTreeView* KeywordOutlineViewController::outlineView() const
{
    return ui_->outlineView;
}

void KeywordOutlineViewController::selectCurrentItem()
{
    if (selecting_)
        return;
    QTreeView* view = ui_->outlineView;
    KeywordManager& manager = model_->manager();
    QModelIndex row = model_->indexOf(manager.currentItem().get());
    // A row inside a collapsed parent is not shown.
    for (QModelIndex parent = row.parent(); row.isValid() && parent.isValid(); parent = parent.parent()) {
        // One collapsed ancestor is enough to drop the row, and an invalid row ends the loop.
        if (!view->isExpanded(parent))
            row = {};
    }
    selecting_ = true;
    if (!row.isValid())
        manager.setCurrentItem(nullptr);
    if (row.isValid()) {
        view->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // NoUpdate moves only the keyboard position; the line above has already made the
        // selection.
        view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::NoUpdate);
    } else {
        view->selectionModel()->clearSelection();
    }
    selecting_ = false;
}

void KeywordOutlineViewController::selectionDidChange()
{
    if (selecting_)
        return;
    // The selected rows come in no promised order, so the topmost is searched for: with {2} and
    // {0, 3} selected, {0, 3} becomes current.
    QModelIndexList rows = ui_->outlineView->selectionModel()->selectedRows();
    const auto first = std::min_element(rows.cbegin(), rows.cend(), [](const QModelIndex& a, const QModelIndex& b) {
        return pathOf(a) < pathOf(b);
    });
    selecting_ = true;
    // An empty selection makes min_element() return the end, which clears the current item.
    model_->manager().setCurrentItem(first == rows.cend() ? nullptr : KeywordOutlineModel::itemOf(*first));
    selecting_ = false;
}

} // namespace corvelle
