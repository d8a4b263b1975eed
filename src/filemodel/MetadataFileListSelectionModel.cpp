/*
 * Carries the selection between the file list and the views along two paths. A change of the list
 * or columns rebuilds it from the list's row numbers as full-width ranges; a change in a view is
 * reduced to row numbers and handed to the list. Flags raised during the first path and during the
 * model's own editions keep the second from answering.
 */
#include "filemodel/MetadataFileListSelectionModel.h"

#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"

#include <QSet>

#include <algorithm>

namespace corvelle {

MetadataFileListSelectionModel::MetadataFileListSelectionModel(MetadataFileListModel* model, QObject* parent)
    : QItemSelectionModel(model, parent)
    , model_(model)
{
    connect(model_, &MetadataFileListModel::fileListDidChange, this, &MetadataFileListSelectionModel::applyListSelection);
    // New columns: the selected rows are widened to them.
    connect(model_, &MetadataFileListModel::columnsDidChange, this, &MetadataFileListSelectionModel::applyListSelection);
    connect(this, &QItemSelectionModel::selectionChanged, this, &MetadataFileListSelectionModel::viewSelectionDidChange);
    // The signals report later changes only, so the selection the list already holds is taken over
    // here.
    applyListSelection();
}

QList<int> MetadataFileListSelectionModel::selectedRowNumbers() const
{
    QList<int> rows;
    for (const QItemSelectionRange& range : selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows << row;
    }
    // A row selected in two separate column ranges is gathered twice: 3, 3 becomes one 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void MetadataFileListSelectionModel::applyListSelection()
{
    const MetadataFileList* list = model_->fileList();
    const int lastColumn = model_->columnCount() - 1;
    if (lastColumn < 0)
        return;
    // One range per run of rows: selecting thousands of files stays one short list.
    QItemSelection selection;
    const QList<int>& rows = list->selection().toList();
    // Rows 2, 3, 4, 7 give the ranges 2–4 and 7–7.
    for (qsizetype start = 0; start < rows.size();) {
        qsizetype end = start;
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1)
            ++end;
        // A run reaching past the model's last row is left out whole.
        if (rows[end] < model_->rowCount())
            selection.append(QItemSelectionRange(model_->index(rows[start], 0), model_->index(rows[end], lastColumn)));
        start = end + 1;
    }
    if (selection == this->selection())
        return;
    // Raised before select(), whose selectionChanged reaches viewSelectionDidChange() during the
    // call.
    applyingListSelection_ = true;
    select(selection, QItemSelectionModel::ClearAndSelect);
    if (!list->selection().isEmpty() && list->selection().last() < model_->rowCount()
        && !isSelected(currentIndex()))
        setCurrentIndex(model_->index(list->selection().last(), 0), QItemSelectionModel::NoUpdate);
    applyingListSelection_ = false;
}

void MetadataFileListSelectionModel::viewSelectionDidChange()
{
    if (applyingListSelection_ || model_->isApplyingEdition())
        return;
    // The list announces only a selection that differs from its own, which ends the echo.
    model_->fileList()->setSelection(brisa::IndexSet(selectedRowNumbers()));
}

} // namespace corvelle
