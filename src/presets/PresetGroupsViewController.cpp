/*
 * Keeps the outline's selection and the library's selection equal in both directions. A change in
 * the outline is sorted into row order and written to the manager; a change of groups or presets
 * in the library makes restoreSelection select the rows again. Each direction can set off the
 * other, so both hold isRestoring_ while they write and return at once when it is set. Both go
 * through the model, which must be in step with the library first.
 */
#include "presets/PresetGroupsViewController.h"

#include "engine/halvex/libraries/PresetLibrarySignals.h"
#include "engine/halvex/libraries/PresetManager.h"
#include "presets/PresetCountTableCellView.h"
#include "presets/PresetGroupsModel.h"
#include "presets/PresetMoreTableCellView.h"
#include "presets/PresetNameTableCellView.h"
#include "widgets/controls/RightClickOutlineView.h"

#include "ui_PresetGroupsView.h"

#include <QHeaderView>
#include <QTimer>

namespace corvelle {

PresetGroupsViewController::PresetGroupsViewController(halvex::PresetManager& manager, QWidget* parent)
    : ViewController(parent)
    , manager_(manager)
    , model_(new PresetGroupsModel(manager, this))
    , ui_(std::make_unique<Ui::PresetGroupsView>())
{
    ui_->setupUi(this);
    outlineView_ = ui_->outlineView;
    // Must come before the header and selection calls below: setModel gives the view its columns
    // and a new selection model. Setting another model later would leave the selectionChanged
    // connection on the old one.
    outlineView_->setModel(model_);
    outlineView_->setDropIndicatorShown(true);
    outlineView_->setFocusPolicy(Qt::StrongFocus);
    outlineView_->setItemDelegateForColumn(PresetGroupsModel::nameColumn, new PresetNameTableCellView(this));
    outlineView_->setItemDelegateForColumn(PresetGroupsModel::countColumn, new PresetCountTableCellView(this));
    outlineView_->setItemDelegateForColumn(PresetGroupsModel::moreColumn, new PresetMoreTableCellView(this));
    outlineView_->header()->setStretchLastSection(false);
    outlineView_->header()->setSectionResizeMode(PresetGroupsModel::nameColumn, QHeaderView::Stretch);
    outlineView_->header()->setSectionResizeMode(PresetGroupsModel::countColumn, QHeaderView::ResizeToContents);
    outlineView_->header()->setSectionResizeMode(PresetGroupsModel::moreColumn, QHeaderView::Fixed);
    outlineView_->header()->resizeSection(PresetGroupsModel::moreColumn, 28);
    outlineView_->expandAll();

    connect(outlineView_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionDidChange(); });
    // Every group stays open, new ones included.
    connect(model_, &QAbstractItemModel::rowsInserted, outlineView_, [this](const QModelIndex& parent) {
        if (!parent.isValid())
            outlineView_->expandAll();
    });
    // A reset makes the tree forget which rows were open.
    connect(model_, &QAbstractItemModel::modelReset, outlineView_, &QTreeView::expandAll);
    // After the model: the rows are in step when the selection is restored.
    const auto restore = [this] { restoreSelection(); };
    connect(&manager_, &halvex::PresetManager::groupsChanged, this, restore);
    connect(&halvex::PresetLibrarySignals::shared(), &halvex::PresetLibrarySignals::presetsChanged, this, restore);
    restoreSelection();
}

PresetGroupsViewController::~PresetGroupsViewController()
{
    // QObject cuts connections only in its own destructor, when this class's members are already
    // gone, so a late signal could still reach restoreSelection. The manager must outlive this
    // controller.
    disconnect(&manager_, nullptr, this, nullptr);
    disconnect(&halvex::PresetLibrarySignals::shared(), nullptr, this, nullptr);
}

void PresetGroupsViewController::setRowMenu(QMenu* menu)
{
    outlineView_->setMenu(menu);
}

void PresetGroupsViewController::selectionDidChange()
{
    if (isRestoring_)
        return;
    // selectedRows returns a row only when all its columns are selected, and in no promised order,
    // hence the sort.
    QList<QModelIndex> rows = outlineView_->selectionModel()->selectedRows(PresetGroupsModel::nameColumn);
    // In outline row order: every group is open, so a preset follows its group.
    const auto rowKey = [](const QModelIndex& index) {
        // Group row 2 gets 2000000, its preset row 3 gets 2000004 and group row 3 gets 3000000.
        // The order holds while a group has fewer than a million presets.
        return index.parent().isValid() ? qint64(index.parent().row()) * 1000000 + index.row() + 1
                                        : qint64(index.row()) * 1000000;
    };
    std::sort(rows.begin(), rows.end(), [&](const QModelIndex& a, const QModelIndex& b) { return rowKey(a) < rowKey(b); });
    QList<halvex::EquatableObjectPtr> objects;
    for (const QModelIndex& row : rows) {
        if (const halvex::EquatableObjectPtr object = model_->object(row))
            objects.append(object);
    }
    // Keeps the manager's notice of this very change from running restoreSelection.
    isRestoring_ = true;
    manager_.setSelectedObjects(objects);
    isRestoring_ = false;
}

void PresetGroupsViewController::restoreSelection()
{
    if (isRestoring_)
        return;
    const QList<halvex::EquatableObjectPtr> selected = manager_.selectedObjects();
    QItemSelection rows;
    for (const halvex::EquatableObjectPtr& object : selected) {
        const QModelIndex first = model_->indexOf(object.get(), 0);
        // Selects from the first column to the last, since selectionDidChange counts only fully
        // selected rows.
        if (first.isValid())
            rows.select(first, model_->indexOf(object.get(), PresetGroupsModel::moreColumn));
    }
    isRestoring_ = true;
    // When none of the selected objects has a row, the library's selection is emptied too, under
    // the guard.
    if (rows.isEmpty() && !selected.isEmpty())
        manager_.setSelectedObjects({});
    outlineView_->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    // The keyboard goes on from a selected row, never from one a removal or a move left behind.
    const QModelIndex current = outlineView_->currentIndex();
    // NoUpdate moves the current row without touching the selection just made; with nothing
    // selected there is no current row.
    if (rows.isEmpty() || !outlineView_->selectionModel()->isSelected(current))
        outlineView_->selectionModel()->setCurrentIndex(rows.isEmpty() ? QModelIndex() : QModelIndex(rows.constFirst().topLeft()),
                                                        QItemSelectionModel::NoUpdate);
    isRestoring_ = false;
}

} // namespace corvelle
