/*
 * Runs the table form of the file bar: it binds a table view to a model of the window's files,
 * builds its columns from cell types, and answers where a drop lands. The view is loaded first,
 * then setupViews() picks the model and selection, and only then can setTableCellTypes() give the
 * table columns and delegates. The model and selection come from the window's host when it has
 * them, so they can be shared; otherwise the bar makes its own. Without a model the lookups answer
 * null, -1 or an invalid index, and the table stays empty.
 */
#include "editor/EditorFileListBarController.h"

#include "editor/EditorSettings.h"
#include "editor/EditorWindowController.h"
#include "editor/EditorWindowHost.h"
#include "editor/FileItemTableCellView.h"
#include "editor/FileThumbnailTableCellView.h"
#include "filemodel/FileRowDragData.h"
#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "filemodel/MetadataFileListSelectionModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "widgets/FormTexts.h"

#include "ui_EditorFileListBar.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTableView>

namespace corvelle {

// Only the holder of the widget pointers is made here; the widgets themselves come with setupUi()
// in loadView().
EditorFileListBarController::EditorFileListBarController(EditorViewController* editorViewController)
    : EditorFileBarController(editorViewController)
    , ui_(std::make_unique<Ui::EditorFileListBar>())
{
}

QTableView* EditorFileListBarController::fileTableView() const
{
    return ui_->fileTableView;
}

// Defined here because the unique_ptr can only delete the form class where its full definition is
// included.
EditorFileListBarController::~EditorFileListBarController() = default;

void EditorFileListBarController::loadView()
{
    ui_->setupUi(this);
    FormTexts::localize(this);
}

MetadataFileListModel* EditorFileListBarController::fileListModel() const
{
    return model_;
}

// Null until setupViews() has found a model, so callers must check it.
QItemSelectionModel* EditorFileListBarController::fileSelectionModel() const
{
    return model_ ? ui_->fileTableView->selectionModel() : nullptr;
}

void EditorFileListBarController::setupViews()
{
    QTableView* table = ui_->fileTableView;
    QHeaderView* rows = table->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rowHeight);
    // Lets a fixed column be as narrow as its cell type asks; the style's own minimum could
    // otherwise widen it.
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->setDragEnabled(true);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    installFileItemViewHandling();
    connect(table, &QWidget::customContextMenuRequested, this, &EditorFileListBarController::showContextualMenu);
    installButtonRow({ui_->selectFilesButton, ui_->sortFilesButton, ui_->showFilesButton, ui_->columnLayoutButton,
                      ui_->gridLayoutButton},
                     FileViewModeUserChoice::list);
    // A double click shows the file in the file manager.
    connect(table, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The index is only checked, not passed on: the command works on the selected files.
        if (index.isValid())
            triggerCommand(QStringLiteral("revealSelectedFilesInFinder:"));
    });

    EditorWindowHost* host = editorWindowController();
    QItemSelectionModel* selection = nullptr;
    // A model from the host is not owned by the bar; one made below is its child and goes with it.
    if (host && host->fileListModel()) {
        model_ = host->fileListModel();
        selection = host->fileSelectionModel();
    } else if (MetadataFileList* list = metadataFileList()) {
        // A host without a shared model (a stand-in): the bar keeps its own.
        model_ = new MetadataFileListModel(list, this);
    }
    if (!model_)
        return;
    model_->setRowDragType(rowPasteboardType());
    table->setModel(model_);
    // A selection model works only with the model it was made for, so a missing or foreign one is
    // replaced. This comes after setModel(), which installs a default selection model of its own
    // and would undo an earlier choice.
    if (!selection || selection->model() != model_)
        selection = new MetadataFileListSelectionModel(model_, this);
    table->setSelectionModel(selection);
}

void EditorFileListBarController::setTableCellTypes(const QList<FileTableCellType>& types)
{
    // Compares the cell identifiers in order, so the same cells in another order count as a change
    // and rebuild the columns.
    const auto identifiers = [](const QList<FileTableCellType>& list) {
        QStringList names;
        for (const FileTableCellType& type : list)
            names << type.cellIdentifier;
        return names;
    };
    // The same cells again (a setting written with the value it had): nothing is rebuilt.
    if (isViewLoaded() && identifiers(types) == identifiers(tableCellTypes_))
        return;
    // The table and model_ are used from here on, so the view has to exist even when the types
    // arrive before it is shown.
    view();
    const qsizetype oldCount = tableCellTypes_.size();
    tableCellTypes_ = types;
    // The table does not own its column delegates, so the old ones are deleted here; a pointer
    // whose delegate is already gone reads as null, and deleting that does nothing.
    for (const QPointer<FileItemTableCellView>& delegate : std::as_const(delegates_))
        delete delegate.data();
    delegates_.clear();
    // Going from five columns to three clears the delegates of columns 3 and 4; columns 0 to 2 get
    // new ones below.
    for (qsizetype column = types.size(); column < oldCount; ++column)
        ui_->fileTableView->setItemDelegateForColumn(int(column), nullptr);
    if (!model_)
        return;
    const QString thumbnailColumn = FileThumbnailTableCellView::cellType().columnIdentifier;
    QList<FileTableColumn> descriptions;
    QList<MetadataFileListModel::Column> columns;
    for (const FileTableCellType& type : types) {
        const FileTableColumn description = type.makeTableColumn();
        descriptions << description;
        columns << MetadataFileListModel::Column{description.identifier, description.title,
                                                 description.identifier == thumbnailColumn};
    }
    // Must come before the header is touched: a header section exists only once the model has its
    // column.
    model_->setColumns(columns);

    QTableView* table = ui_->fileTableView;
    QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < types.size(); ++column) {
        auto* delegate = types[column].makeDelegate(table);
        delegates_ << delegate;
        table->setItemDelegateForColumn(column, delegate);
        const FileTableColumn& description = descriptions[column];
        if (description.isFixed()) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, description.width);
        } else {
            // The name column takes the spare width; its texts are cut, not the window widened.
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        }
    }
    // The rows stay selected through a change of columns; the first of them is brought into sight.
    if (table->isVisible())
        scrollSelectionIntoView();
}

// Null when there is no model, the column is not shown, or its delegate is of another class.
FileItemTableCellView* EditorFileListBarController::cellDelegate(const QString& columnIdentifier) const
{
    const int column = model_ ? model_->columnOf(columnIdentifier) : -1;
    return column >= 0 ? qobject_cast<FileItemTableCellView*>(ui_->fileTableView->itemDelegateForColumn(column)) : nullptr;
}

QModelIndex EditorFileListBarController::cellIndex(int row, const QString& columnIdentifier) const
{
    const int column = model_ ? model_->columnOf(columnIdentifier) : -1;
    return column >= 0 ? model_->index(row, column) : QModelIndex();
}

QString EditorFileListBarController::rowPasteboardType()
{
    static const QString type = FileRowDragData::privateType(QStringLiteral("fileTableViewRow"));
    return type;
}

QAbstractItemView* EditorFileListBarController::fileItemView() const
{
    return ui_->fileTableView;
}

// The answer is an insertion index from 0 to the row count. With row 2 at top 80 and 40 high, y 80
// to 89 gives 2, y 110 to 119 gives 3, and y 90 to 109 gives 2 for files but refuses moved rows.
std::optional<int> EditorFileListBarController::dropDestination(QDropEvent* event, bool movesRows) const
{
    QTableView* table = ui_->fileTableView;
    const int rows = model_ ? model_->rowCount() : 0;
    const int y = event->position().toPoint().y();
    const int row = table->rowAt(y);
    // Below the last row, or in an empty table, the drop appends.
    if (row < 0)
        return rows;
    // The outer quarters of a row are the gaps above and below it; its middle is the row itself.
    const int top = table->rowViewportPosition(row);
    const int height = table->rowHeight(row);
    if (y < top + height / 4)
        return row;
    if (y >= top + height - height / 4)
        return row + 1;
    // Files dropped onto a row go before it; rows cannot be moved onto one another.
    return movesRows ? std::nullopt : std::optional<int>(row);
}

void EditorFileListBarController::selectAll()
{
    if (MetadataFileList* list = metadataFileList())
        list->selectAllFiles();
}

void EditorFileListBarController::deselectAll()
{
    if (MetadataFileList* list = metadataFileList())
        list->deselectAllFiles();
}

// The position is in viewport coordinates, as a scroll area reports it, hence the mapping through
// the viewport and not the table.
void EditorFileListBarController::showContextualMenu(const QPoint& position)
{
    EditorWindowHost* host = editorWindowController();
    QMenu* menu = host ? host->fileContextualMenu() : nullptr;
    if (menu)
        menu->popup(ui_->fileTableView->viewport()->mapToGlobal(position));
}

void EditorFileListBarController::revealSelection()
{
    const MetadataFileList* list = metadataFileList();
    if (!model_ || !list || list->selection().isEmpty())
        return;
    QTableView* table = ui_->fileTableView;
    // Lays the rows out now, so that scrollTo() measures current positions and not those from
    // before a pending change.
    table->doItemsLayout();
    // Indexes in the list's selection serve directly as model rows.
    table->scrollTo(model_->index(list->selection().first(), 0), QAbstractItemView::PositionAtCenter);
}

void EditorFileListBarController::focus()
{
    if (ui_->fileTableView && ui_->fileTableView->window())
        ui_->fileTableView->setFocus();
}

void EditorFileListBarController::saveScrollPosition()
{
    brisa::UserDefaults::standard().set(Settings::fileSectionListScrollY(),
                                        ui_->fileTableView->verticalScrollBar()->value());
}

// Call it once the rows are laid out: the scroll bar cuts a value to its present range, so in a
// table still empty the position would be lost. Zero is skipped, which leaves the table where it
// is.
void EditorFileListBarController::restoreScrollPosition()
{
    const double position = brisa::UserDefaults::standard().value(Settings::fileSectionListScrollY());
    if (position > 0)
        ui_->fileTableView->verticalScrollBar()->setValue(int(position));
}

} // namespace corvelle
