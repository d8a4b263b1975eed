#pragma once

#include "filemodel/MetadataFile.h"
#include "filemodel/MetadataFileListModel.h"
#include "sectionkit/EditorFileBarController.h"
#include "widgets/cells/FileTableCellType.h"

#include <QPointer>

#include <memory>
#include <optional>

class QItemSelectionModel;
class QTableView;

namespace Ui {
class EditorFileListBar;
} // namespace Ui

namespace corvelle {

class FileItemTableCellView;

// The opened files as a table: one row per file, one column per cell type, in the order the
// owning section gives, each column drawn by its cell type's delegate; the model's other columns
// (those of the window's other tables) are hidden. The table shows the
// window's file model and selection, so its selection and the file list's follow each other;
// rows dragged between rows move the files, file URLs dropped between rows are opened and
// inserted there; a drop onto a row is refused. The name column takes the width the fixed
// columns leave. The fixed columns are as wide as their titles and expected texts need in the
// table's fonts; where the table is too narrow for them and the name, the text columns give way
// first, down to a few letters, and the name keeps its least width, or the width of the
// widest file name in sight where that is less.
class EditorFileListBarController final : public EditorFileBarController {
    Q_OBJECT

public:
    static constexpr int rowHeight = 58;

    explicit EditorFileListBarController(EditorViewController* editorViewController);
    ~EditorFileListBarController() override;

    QTableView* fileTableView() const;
    // The window's, or the bar's own when the window has none; null without a file list.
    MetadataFileListModel* fileListModel() const;
    const QList<FileTableCellType>& tableCellTypes() const { return tableCellTypes_; }
    // The table shows these cells' columns, in this order; the model's other columns are hidden.
    // A column the model lacks is added to it. The same cells again change nothing.
    void setTableCellTypes(const QList<FileTableCellType>& types);
    // Every cell any file table of the window shows, and the model's columns for cells.
    static QList<FileTableCellType> knownCellTypes();
    static QList<MetadataFileListModel::Column> modelColumns(const QList<FileTableCellType>& types);
    // The delegate of the column of that identifier; null when the table shows none.
    FileItemTableCellView* cellDelegate(const QString& columnIdentifier) const;
    // The index of a row in the column of that identifier; invalid when there is none.
    QModelIndex cellIndex(int row, const QString& columnIdentifier) const;

    // How much wider the table would have to be for every shown column to have the width it
    // wants (a text column its title and expected text whole, the name its least width); none
    // when it is wide enough.
    int missingWidth() const;

    // The private type of rows dragged in the table, made once per launch.
    static QString rowPasteboardType();

    void setupViews() override;
    void focus() override;
    // Centres the first selected row.
    void revealSelection() override;
    void saveScrollPosition() override;
    void restoreScrollPosition() override;

protected:
    QAbstractItemView* fileItemView() const override;
    QString rowDragType() const override { return rowPasteboardType(); }
    // Between two rows: the lower one (the end below the last row); onto a row: none.
    std::optional<int> dropDestination(QDropEvent* event, bool movesRows) const override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showContextualMenu(const QPoint& position);
    // Gives the fixed columns their widths for the table's width and fonts.
    void layOutColumns();
    // What a fixed column needs for its title and its expected text.
    int preferredWidth(const FileTableColumn& column) const;
    // The least width of the column that takes the spare width: its own, or less where every
    // file name the table shows is narrower, so that the other columns keep their texts whole.
    int stretchedLeastWidth(const FileTableColumn& column) const;
    void queueLayOutColumns();

    std::unique_ptr<Ui::EditorFileListBar> ui_;
    QPointer<MetadataFileListModel> model_;
    QList<FileTableCellType> tableCellTypes_;
    QList<QPointer<FileItemTableCellView>> delegates_;
    // The shown columns of the model with how they are shown, in table order.
    QList<std::pair<int, FileTableColumn>> shownColumns_;
    bool layoutQueued_ = false;
};

} // namespace corvelle
