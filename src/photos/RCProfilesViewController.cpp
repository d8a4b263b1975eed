/*
 * Keeps the table's selection and the library's selection list in step, both ways, and routes the
 * two kinds of deletion. A selection made in the table is written to the manager in row order;
 * when the model reports changed rows, the manager's list is selected in the table again, with
 * selecting_ stopping the echo. Delete and Backspace go through the window's delete action, while
 * the row menu removes one profile directly. The window must have made its delete action before
 * this view is built, since the constructor reads it.
 */
#include "photos/RCProfilesViewController.h"
#include "photos/RemoteControlCommand.h"
#include "widgets/CommandHandle.h"

#include "photos/RCProfileListModel.h"
#include "photos/RCWindowController.h"
#include "widgets/TextLocalizer.h"
#include "widgets/cells/FileMoreTableCellView.h"
#include "widgets/cells/FileSelectionTableCellView.h"
#include "widgets/cells/FileTextTableCellView.h"

#include "ui_RCProfilesView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

namespace corvelle {

RCProfilesViewController::RCProfilesViewController(RCWindowController& windowController,
                                                   halvex::PhotosRemoteManager& manager, QWidget* parent)
    : QWidget(parent)
    , windowController_(windowController)
    , manager_(manager)
    , ui_(std::make_unique<Ui::RCProfilesView>())
    , contextMenu_(new QMenu(this))
{
    ui_->setupUi(this);
    model_ = new RCProfileListModel(manager_, [this] { windowController_.storeProfiles(); }, this);
    QTableView* table = ui_->tableView;
    // Has to come before the column modes and the selection connection below: without a model the
    // header has no sections, and setModel gives the view a new selection model.
    table->setModel(model_);
    table->setItemDelegateForColumn(RCProfileListModel::SelectionColumn, new FileSelectionTableCellView(table));
    table->setItemDelegateForColumn(RCProfileListModel::NameColumn, new FileTextTableCellView(table));
    table->setItemDelegateForColumn(RCProfileListModel::CommentColumn, new FileTextTableCellView(table));
    table->setItemDelegateForColumn(RCProfileListModel::MoreColumn, new FileMoreTableCellView(table));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionsMovable(false);
    table->horizontalHeader()->setMinimumSectionSize(24);
    // Fixes all the columns first, then lets the name column alone take the spare width. In the
    // other order the name column would be fixed too.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->horizontalHeader()->setSectionResizeMode(RCProfileListModel::NameColumn, QHeaderView::Stretch);
    table->setColumnWidth(RCProfileListModel::SelectionColumn, 30);
    table->setColumnWidth(RCProfileListModel::CommentColumn, 84);
    table->setColumnWidth(RCProfileListModel::MoreColumn, 34);
    table->setDropIndicatorShown(true);
    table->setDragDropOverwriteMode(false);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    table->installEventFilter(this);

    deleteRowAction_ = contextMenu_->addAction(localizedString(QStringLiteral("RemoteProfileDeleteMenuItem")));
    // The window's delete command, on one row.
    deleteRowAction_->setObjectName(windowController_.deleteAction()->objectName());
    CommandHandle(RemoteControlCommand::deleteProfiles).attachTo(deleteRowAction_);
    connect(deleteRowAction_, &QAction::triggered, this, [this] { deleteProfileAtRow(menuRow_); });
    connect(table, &QWidget::customContextMenuRequested, this, [this, table](const QPoint& position) {
        const int row = table->indexAt(position).row();
        // A click below the last row gives an invalid index, whose row is -1, and opens no menu.
        if (row >= 0)
            contextMenu(row)->popup(table->viewport()->mapToGlobal(position));
    });
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &RCProfilesViewController::tableSelectionDidChange);
    connect(model_, &RCProfileListModel::rowsDidChange, this, &RCProfilesViewController::selectSelectionList);
    selectSelectionList();
}

RCProfilesViewController::~RCProfilesViewController() = default;

QTableView* RCProfilesViewController::tableView() const
{
    return ui_->tableView;
}

QMenu* RCProfilesViewController::contextMenu(int row)
{
    // One menu serves all the rows: the delete action reads menuRow_ when it is triggered, so the
    // row has to be noted before the menu opens.
    menuRow_ = row;
    deleteRowAction_->setEnabled(model_->profileAt(row) != nullptr);
    return contextMenu_;
}

void RCProfilesViewController::deleteProfileAtRow(int row)
{
    const halvex::PhotosRemoteProfilePtr profile = model_->profileAt(row);
    if (!profile)
        return;
    // Removal works on library indexes, so the profile is looked up in the manager instead of
    // trusting the row to be its index. A profile that has already left the library gives -1 and
    // nothing is removed.
    const int index = int(manager_.profiles().indexOf(profile));
    if (index < 0)
        return;
    manager_.removeProfiles(brisa::IndexSet{index});
    windowController_.storeProfiles();
}

void RCProfilesViewController::selectSelectionList()
{
    QItemSelection selection;
    for (const halvex::PhotosRemoteProfilePtr& profile : manager_.selectedProfiles()) {
        // A profile without a row is skipped. One at row 2 selects the cells from column 0 to
        // column 3, the whole row.
        const int row = model_->rowOf(profile.get());
        if (row >= 0)
            selection.select(model_->index(row, 0), model_->index(row, RCProfileListModel::ColumnCount - 1));
    }
    // The select call below emits selectionChanged before it returns; without the flag, the list
    // just read from the manager would be written back to it.
    selecting_ = true;
    ui_->tableView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    selecting_ = false;
}

void RCProfilesViewController::tableSelectionDidChange()
{
    if (selecting_)
        return;
    QList<int> rows;
    for (const QModelIndex& index : ui_->tableView->selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows does not promise row order, and the first profile in the list is the one an
    // apply uses. Rows picked as 4, then 1, become 1, 4, so row 1 leads.
    std::sort(rows.begin(), rows.end());
    QList<halvex::PhotosRemoteProfilePtr> profiles;
    for (int row : rows)
        profiles << model_->profileAt(row);
    manager_.setSelectedProfiles(profiles);
}

bool RCProfilesViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui_->tableView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            // The window's handler checks for idleness and a selection itself, so during an apply
            // the key deletes nothing. It is consumed all the same.
            windowController_.deleteAction()->trigger();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace corvelle
