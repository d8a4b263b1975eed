/*
 * Presents a comparison source to Qt's table view without keeping rows of its own: each call reads
 * the source afresh, under its current search text. data() first separates headings from tag rows,
 * then builds one search value that serves both the display text and the delegate. The source must
 * outlive the model, and reload() must follow a change of its rows or columns, since nothing else
 * here tells the view.
 */
#include "tags/EditorRawTableModel.h"

#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/tags/TagComparatorSource.h"
#include "tags/InspectorValueTableCellView.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

EditorRawTableModel::EditorRawTableModel(const halvex::TagComparatorSource* source, QObject* parent)
    : QAbstractTableModel(parent)
    , source_(source)
{
}

void EditorRawTableModel::reload()
{
    // An empty reset is enough, as no rows are cached; views drop their selection and ask again.
    beginResetModel();
    endResetModel();
}

bool EditorRawTableModel::isHeading(int row) const
{
    return row >= 0 && row < source_->numberOfRows() && source_->row(row).isHeading();
}

int EditorRawTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : source_->numberOfRows();
}

int EditorRawTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : source_->numberOfColumns();
}

QVariant EditorRawTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return {};
    const halvex::TagComparatorRow row = source_->row(index.row());
    if (role == isHeadingRole)
        return row.isHeading();
    if (row.isHeading())
        return role == Qt::DisplayRole && index.column() == 0 ? QVariant(row.heading()) : QVariant();
    if (role != Qt::DisplayRole && role != InspectorValueTableCellView::searchValueRole)
        return {};
    halvex::TagComparatorSearchValue value = row.entry().search(index.column(), source_->search(), false);
    value.isEdited = isStaged(row.entry().tagName(), index.column());
    // The zeros of a date never set are no date: read as the Tags section reads them.
    if (index.column() > 0 && value.text && halvex::DateText::isUnsetText(*value.text)) {
        value.text = QStringLiteral("- ") + localizedString(QStringLiteral("EditionViewTagNoValueTitle")) + QStringLiteral(" -");
        value.isFaded = true;
    }
    // The value handed out here already carries the edit mark and the replaced text, so delegate
    // and display role agree.
    if (role == InspectorValueTableCellView::searchValueRole)
        return QVariant::fromValue(value);
    return value.text ? QVariant(*value.text) : QVariant();
}

bool EditorRawTableModel::isStaged(const ostrak::TagName& tagName, int column) const
{
    if (!isStaged_)
        return false;
    // Value columns start at 1 and files at 0: column 3 asks for file 2.
    if (column > 0)
        return isStaged_(tagName, column - 1);
    // The title column is marked if one file stages the tag: with 4 columns, files 0, 1 and 2 are
    // asked in turn until one does.
    for (int file = 0; file + 1 < source_->numberOfColumns(); ++file) {
        if (isStaged_(tagName, file))
            return true;
    }
    return false;
}

QVariant EditorRawTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    return source_->columnTitle(section);
}

Qt::ItemFlags EditorRawTableModel::flags(const QModelIndex& index) const
{
    // The root has no flags; asking for them is no fault.
    if (!index.isValid() || !checkIndex(index, CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    return isHeading(index.row()) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace corvelle
