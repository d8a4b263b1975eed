/*
 * Shows the window's files in a table whose set of columns can change while it runs and whose
 * column widths are worked out here. setupViews ties the table to the host's shared model and
 * selection, or else to a model of the bar's own. setTableCellTypes then adds the columns that
 * model lacks, shows, orders or hides them in this table, and records the shown ones in
 * shownColumns_. layOutColumns fits the recorded columns to the viewport: at once after a resize
 * or a change of columns, queued after changes of rows or font.
 */
#include "sectionkit/EditorFileListBarController.h"
#include "sectionkit/EditorFileCommand.h"

#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "filemodel/MetadataFileListSelectionModel.h"
#include "platform/brisa/core/UserDefaults.h"
#include "sectionkit/EditorSettings.h"
#include "sectionkit/EditorWindowHost.h"
#include "sectionkit/FileEditedTagsTableCellView.h"
#include "sectionkit/FileExifDateTimeTableCellView.h"
#include "sectionkit/FileExifMakeTableCellView.h"
#include "sectionkit/FileGPSTableCellView.h"
#include "sectionkit/FileOriginalTagsTableCellView.h"
#include "sectionkit/FileQuicktimeDateTimeTableCellView.h"
#include "sectionkit/FileQuicktimeNameTableCellView.h"
#include "sectionkit/FileSaveTableCellView.h"
#include "sectionkit/FileSourceTableCellView.h"
#include "sectionkit/FileThumbnailTableCellView.h"
#include "widgets/FormTexts.h"
#include "widgets/cells/FileItemTableCellView.h"
#include "widgets/lists/FileRowDragData.h"

#include "ui_EditorFileListBar.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>

namespace corvelle {

EditorFileListBarController::EditorFileListBarController(EditorViewController* editorViewController)
    : EditorFileBarController(editorViewController)
    , ui_(std::make_unique<Ui::EditorFileListBar>())
{
    ui_->setupUi(this);
    FormTexts::localize(this);
    setUpBar();
}

QTableView* EditorFileListBarController::fileTableView() const
{
    return ui_->fileTableView;
}

// Placed in this file because destroying ui_ needs the full type from the generated form header.
EditorFileListBarController::~EditorFileListBarController() = default;

MetadataFileListModel* EditorFileListBarController::fileListModel() const
{
    // This may be the model that other tables of the window share, so changing its columns reaches
    // them as well.
    return model_;
}

void EditorFileListBarController::setupViews()
{
    QTableView* table = ui_->fileTableView;
    QHeaderView* rows = table->verticalHeader();
    // One fixed height for the rows spares the table from measuring their contents.
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rowHeight);
    // Lowers the style's default minimum, so that a narrow window can squeeze a stretched column
    // below it.
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->setDragEnabled(true);
    table->setDragDropMode(QAbstractItemView::DragDrop);
    installFileItemViewHandling();
    connect(table, &QWidget::customContextMenuRequested, this, &EditorFileListBarController::showContextualMenu);
    installButtonRow({ui_->selectFilesButton, ui_->sortFilesButton, ui_->showFilesButton, ui_->columnLayoutButton,
                      ui_->gridLayoutButton},
                     FileViewModeUserChoice::list);
    // The host can be missing, as can the action. The action is looked up once and held in a
    // QPointer, which turns null if the action is deleted before a later double click.
    EditorWindowHost* host = editorWindowController();
    // A double click shows the file in the file manager.
    connect(table, &QAbstractItemView::doubleClicked, this,
            [this,
             reveal = QPointer<QAction>(host ? host->commandAction(EditorFileCommand::revealSelectedFilesInFinder)
                                             : nullptr)](const QModelIndex& index) {
                if (index.isValid())
                    performWindowAction(reveal);
            });

    QItemSelectionModel* selection = nullptr;
    if (host && host->fileListModel()) {
        model_ = host->fileListModel();
        selection = host->fileSelectionModel();
    } else if (MetadataFileList* list = metadataFileList()) {
        // A host without a shared model (a stand-in): the bar keeps its own.
        model_ = new MetadataFileListModel(list, this);
    }
    // With neither a host model nor a file list the table stays empty, and the later methods check
    // for the missing model.
    if (!model_)
        return;
    // This type marks drags of rows, and has to equal what rowPasteboardType reports for a drop to
    // be known as a move.
    model_->setRowDragType(rowPasteboardType());
    table->setModel(model_);
    // Other file names in sight may leave the other columns more room, or less.
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model_, signal, this, [this] { queueLayOutColumns(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { queueLayOutColumns(); });
    // A view refuses a selection model made for another model, so the host's is used only when it
    // belongs to this one.
    if (!selection || selection->model() != model_)
        selection = new MetadataFileListSelectionModel(model_, this);
    // Comes after setModel, which puts a default selection model in place.
    table->setSelectionModel(selection);
}

QList<FileTableCellType> EditorFileListBarController::knownCellTypes()
{
    return {FileThumbnailTableCellView::cellType(),         FileSourceTableCellView::cellType(),
            FileOriginalTagsTableCellView::cellType(),      FileEditedTagsTableCellView::cellType(),
            FileExifMakeTableCellView::cellType(),          FileExifDateTimeTableCellView::cellType(),
            FileQuicktimeNameTableCellView::cellType(),     FileQuicktimeDateTimeTableCellView::cellType(),
            FileGPSTableCellView::cellType(),               FileSaveTableCellView::cellType()};
}

// Turns cell types into model columns in the same order, with the thumbnail flag set just for the
// column whose identifier is the thumbnail cell's.
QList<MetadataFileListModel::Column> EditorFileListBarController::modelColumns(const QList<FileTableCellType>& types)
{
    const QString thumbnailColumn = FileThumbnailTableCellView::cellType().columnIdentifier;
    QList<MetadataFileListModel::Column> columns;
    for (const FileTableCellType& type : types) {
        const FileTableColumn description = type.makeTableColumn();
        columns << MetadataFileListModel::Column{description.identifier, description.title,
                                                 description.identifier == thumbnailColumn, description.toolTip};
    }
    return columns;
}

void EditorFileListBarController::setTableCellTypes(const QList<FileTableCellType>& types)
{
    // The lists are compared in order, so the same cells in another order count as a change.
    const auto identifiers = [](const QList<FileTableCellType>& list) {
        QStringList names;
        for (const FileTableCellType& type : list)
            names << type.cellIdentifier;
        return names;
    };
    // The same cells again (a setting written with the value it had): nothing is rebuilt.
    if (identifiers(types) == identifiers(tableCellTypes_))
        return;
    tableCellTypes_ = types;
    QTableView* table = ui_->fileTableView;
    // The old delegates would otherwise pile up with each change of columns. A QPointer whose
    // delegate is already gone yields null, which delete accepts.
    for (const QPointer<FileItemTableCellView>& delegate : std::as_const(delegates_))
        delete delegate.data();
    delegates_.clear();
    if (!model_)
        return;
    // The model keeps the columns of every table of the window; each table shows its own, in its
    // order, and hides the others. A change of columns thus leaves the model as it is: the rows
    // keep their selection (which a model's new columns would make the selection model work out
    // anew, slowly for a large selection) and the table its scroll position.
    QList<MetadataFileListModel::Column> columns = model_->columns();
    bool added = false;
    // New columns go at the end, so the ones already there keep their numbers for the other
    // tables. A model with A, B, C asked to show C, D becomes A, B, C, D.
    for (const MetadataFileListModel::Column& column : modelColumns(types)) {
        if (model_->columnOf(column.identifier) < 0) {
            columns << column;
            added = true;
        }
    }
    if (added)
        model_->setColumns(columns);

    QHeaderView* header = table->horizontalHeader();
    // Indexed by the model's column number, and sized after setColumns so that added columns have
    // an entry.
    QList<bool> shown(model_->columnCount(), false);
    shownColumns_.clear();
    for (int position = 0; position < types.size(); ++position) {
        const int column = model_->columnOf(types[position].columnIdentifier);
        // A type the model does not know, or one listed twice, is passed over.
        if (column < 0 || shown[column])
            continue;
        shown[column] = true;
        auto* delegate = types[position].makeDelegate(table);
        delegates_ << delegate;
        table->setItemDelegateForColumn(column, delegate);
        table->setColumnHidden(column, false);
        // Goes from left to right, each move pushing the unsettled columns further right. For C, D
        // out of A, B, C, D, the order becomes C, A, B, D and then C, D, A, B, after which A and B
        // are hidden.
        header->moveSection(header->visualIndex(column), position);
        const FileTableColumn description = types[position].makeTableColumn();
        shownColumns_.append({column, description});
        if (description.isFixed()) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, preferredWidth(description));
        } else {
            // The name column takes the spare width; its texts are cut, not the window widened.
            header->setSectionResizeMode(column, QHeaderView::Stretch);
        }
    }
    // Columns left over belong to other tables or to the previous choice; their delegate entry is
    // cleared because the old delegates were deleted above.
    for (int column = 0; column < shown.size(); ++column) {
        if (!shown[column]) {
            table->setItemDelegateForColumn(column, nullptr);
            table->setColumnHidden(column, true);
        }
    }
    // Needs shownColumns_ complete and the unused columns hidden, so it comes last.
    layOutColumns();
    // The rows stay selected through a change of columns; the first of them is brought into sight.
    if (table->isVisible())
        scrollSelectionIntoView();
}

// The widest of three needs: the column's set width, its sample text with margins, and its header.
// A set width of 40 with a header needing 55 and no sample gives 55.
int EditorFileListBarController::preferredWidth(const FileTableColumn& column) const
{
    const QTableView* table = ui_->fileTableView;
    int width = column.width;
    if (!column.sample.isEmpty()) {
        // A pixel to spare: the text is cut where it would touch the margin.
        width = std::max(width, table->fontMetrics().horizontalAdvance(column.sample)
                                    + 2 * FileItemTableCellView::horizontalMargin + 1);
    }
    // The style is asked for the header's size because it adds its own margins. An untitled column
    // skips this, so that header padding cannot widen it.
    if (!column.title.isEmpty()) {
        const QHeaderView* header = table->horizontalHeader();
        QStyleOptionHeader option;
        option.initFrom(header);
        option.text = column.title;
        option.orientation = Qt::Horizontal;
        width = std::max(width, header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width());
    }
    return width;
}

// How many pixels the viewport lacks for the fixed columns at preferred width and the stretched
// ones at their least: 900 needed in 820 gives 80, and a table that fits gives 0.
int EditorFileListBarController::missingWidth() const
{
    int needed = 0;
    for (const auto& [column, description] : std::as_const(shownColumns_))
        needed += description.isFixed() ? preferredWidth(description) : stretchedLeastWidth(description);
    return std::max(0, needed - ui_->fileTableView->viewport()->width());
}

// Only the file name column is measured, and only when there are rows; other columns answer with
// their set minimum.
int EditorFileListBarController::stretchedLeastWidth(const FileTableColumn& column) const
{
    const QTableView* table = ui_->fileTableView;
    if (column.identifier != FileSourceTableCellView::cellType().columnIdentifier || !model_ || model_->rowCount() == 0)
        return column.minimumWidth;
    const int nameColumn = model_->columnOf(FileSourceTableCellView::cellType().columnIdentifier);
    // The rows in sight: a long list is not measured whole at every resize.
    const int first = std::max(0, table->rowAt(0));
    // rowAt gives -1 when the rows end above the bottom edge; the last row in the model then
    // closes the range.
    int last = table->rowAt(table->viewport()->height() - 1);
    if (last < 0)
        last = model_->rowCount() - 1;
    const QFontMetrics metrics = table->fontMetrics();
    // Two pixels to spare: the text is cut where it would touch the margin.
    int widest = 0;
    for (int row = first; row <= last; ++row) {
        const QString name = FileSourceTableCellView::filenameText(model_->index(row, nameColumn));
        widest = std::max(widest, metrics.horizontalAdvance(name) + 2 * FileItemTableCellView::horizontalMargin + 2);
    }
    // Short names lower the minimum but long ones never raise it: with a minimum of 120, a widest
    // name of 90 gives 90 and one of 200 gives 120.
    return std::min(column.minimumWidth, widest);
}

// Folds a burst of row signals into one layout, which runs once control returns to the event loop.
void EditorFileListBarController::queueLayOutColumns()
{
    if (layoutQueued_)
        return;
    layoutQueued_ = true;
    QMetaObject::invokeMethod(this, &EditorFileListBarController::layOutColumns, Qt::QueuedConnection);
}

void EditorFileListBarController::layOutColumns()
{
    // Cleared first, so that a change arriving from now on can queue another round. If a direct
    // call gets here before a queued one, the queued one still runs and finds the widths already
    // right.
    layoutQueued_ = false;
    QTableView* table = ui_->fileTableView;
    QHeaderView* header = table->horizontalHeader();
    // One fixed column: its number in the model, the width it wants and the width it can be
    // squeezed to.
    struct Sizing {
        int column;
        int preferred;
        int least;
    };
    QList<Sizing> fixed;
    int needed = 0;
    int givable = 0;
    // A text column keeps a few letters; a column of pictures keeps its width.
    const int fewLetters = 4 * table->fontMetrics().averageCharWidth() + 2 * FileItemTableCellView::horizontalMargin;
    for (const auto& [column, description] : std::as_const(shownColumns_)) {
        // A stretched column only counts towards the need; the header hands it whatever width the
        // fixed ones leave.
        if (!description.isFixed()) {
            needed += stretchedLeastWidth(description);
            continue;
        }
        const int preferred = preferredWidth(description);
        const bool text = !description.sample.isEmpty() || !description.title.isEmpty();
        const int least = text ? std::min(preferred, fewLetters) : preferred;
        fixed.append({column, preferred, least});
        needed += preferred;
        givable += preferred - least;
    }
    // Never more than the fixed columns can give. With preferred widths 100 and 60, least widths
    // 40 and 40, and 120 for the name, 280 is needed; a viewport of 240 leaves 40 short, and one
    // of 180 asks for 100 but gets the 80 available.
    const int shortfall = std::clamp(needed - table->viewport()->width(), 0, givable);
    for (const Sizing& sizing : std::as_const(fixed)) {
        int width = sizing.preferred;
        if (shortfall > 0 && givable > 0) {
            // Each gives in proportion to what it can give.
            width -= int(qint64(sizing.preferred - sizing.least) * shortfall / givable);
        }
        // Setting only widths that differ avoids needless resize signals and repaints.
        if (header->sectionSize(sizing.column) != width)
            header->resizeSection(sizing.column, width);
    }
}

bool EditorFileListBarController::eventFilter(QObject* watched, QEvent* event)
{
    QTableView* table = ui_->fileTableView;
    // Resizes arrive at the viewport, font changes at the table itself, so the two are told apart
    // by the watched object.
    if (watched == table->viewport() && event->type() == QEvent::Resize) {
        layOutColumns();
    } else if (watched == table && event->type() == QEvent::FontChange) {
        // The header takes its new font in the same round: the widths are measured after it.
        queueLayOutColumns();
    }
    return EditorFileBarController::eventFilter(watched, event);
}

FileItemTableCellView* EditorFileListBarController::cellDelegate(const QString& columnIdentifier) const
{
    const int column = model_ ? model_->columnOf(columnIdentifier) : -1;
    // Null for an unknown column and for one hidden here, whose delegate entry has been cleared.
    return column >= 0 ? qobject_cast<FileItemTableCellView*>(ui_->fileTableView->itemDelegateForColumn(column)) : nullptr;
}

QModelIndex EditorFileListBarController::cellIndex(int row, const QString& columnIdentifier) const
{
    // Asks the model, so a column that this table hides still gives an index.
    const int column = model_ ? model_->columnOf(columnIdentifier) : -1;
    return column >= 0 ? model_->index(row, column) : QModelIndex();
}

QString EditorFileListBarController::rowPasteboardType()
{
    // Made once and kept, from another name than the grid's, so each view has its own row type.
    static const QString type = FileRowDragData::privateType(QStringLiteral("fileTableViewRow"));
    return type;
}

QAbstractItemView* EditorFileListBarController::fileItemView() const
{
    return ui_->fileTableView;
}

std::optional<int> EditorFileListBarController::dropDestination(QDropEvent* event, bool movesRows) const
{
    QTableView* table = ui_->fileTableView;
    const int rows = model_ ? model_->rowCount() : 0;
    const int y = event->position().toPoint().y();
    const int row = table->rowAt(y);
    // Below the last row, files go to the end; with no model that is row 0.
    if (row < 0)
        return rows;
    // The outer quarters of a row are the gaps above and below it; its middle is the row itself.
    const int top = table->rowViewportPosition(row);
    const int height = table->rowHeight(row);
    // With a row 40 high at 100, a y below 110 means before it and one from 130 on means after it.
    // From 110 to 129 a move of rows is refused, while dropped files go before the row.
    if (y < top + height / 4)
        return row;
    if (y >= top + height - height / 4)
        return row + 1;
    // Files dropped onto a row go before it; rows cannot be moved onto one another.
    return movesRows ? std::nullopt : std::optional<int>(row);
}

void EditorFileListBarController::showContextualMenu(const QPoint& position)
{
    EditorWindowHost* host = editorWindowController();
    QMenu* menu = host ? host->fileContextualMenu() : nullptr;
    // The menu belongs to the host, and without a host or a menu the click does nothing.
    if (menu)
        menu->popup(ui_->fileTableView->viewport()->mapToGlobal(position));
}

void EditorFileListBarController::revealSelection()
{
    const MetadataFileList* list = metadataFileList();
    if (!model_ || !list || list->selection().isEmpty())
        return;
    QTableView* table = ui_->fileTableView;
    // Brings any pending layout up to date first, so that the scroll uses the rows' real
    // positions.
    table->doItemsLayout();
    table->scrollTo(model_->index(list->selection().first(), 0), QAbstractItemView::PositionAtCenter);
}

void EditorFileListBarController::focus()
{
    if (ui_->fileTableView && ui_->fileTableView->window())
        ui_->fileTableView->setFocus();
}

void EditorFileListBarController::saveScrollPosition()
{
    // Unchanged, it is not written again: each write of the settings file waits for the disk.
    brisa::UserDefaults& defaults = brisa::UserDefaults::standard();
    const double position = ui_->fileTableView->verticalScrollBar()->value();
    if (defaults.value(Settings::fileSectionListScrollY()) != position)
        defaults.set(Settings::fileSectionListScrollY(), position);
}

void EditorFileListBarController::restoreScrollPosition()
{
    const double position = brisa::UserDefaults::standard().value(Settings::fileSectionListScrollY());
    // Zero or less leaves the table at its present position; a larger value is bounded by the
    // scroll bar's range at that moment.
    if (position > 0)
        ui_->fileTableView->verticalScrollBar()->setValue(int(position));
}

} // namespace corvelle
