/*
 * Draws a save button per file and carries out its click. The icon, the tooltip, the enabled state
 * and the save itself all ask hasUnsavedEdits, so they agree on when there is something to save.
 */
#include "sectionkit/FileSaveTableCellView.h"

#include "filemodel/MetadataFileList.h"
#include "filemodel/MetadataFileListModel.h"
#include "sectionkit/EditorWindowHost.h"
#include "widgets/TextLocalizer.h"

namespace corvelle {

FileTableCellType FileSaveTableCellView::cellType()
{
    return typeOf<FileSaveTableCellView>(QStringLiteral("FileSaveTableCellView"), [] {
        return FileTableColumn::fixed(QStringLiteral("FileSaveTableColumn"), 24);
    });
}

bool FileSaveTableCellView::hasUnsavedEdits(const QModelIndex& index)
{
    const MetadataFilePointer shown = MetadataFileListModel::fileOf(index);
    // An index without a file counts as having no edits, so its button is disabled.
    return shown && shown->editor()->hasEdits();
}

QIcon FileSaveTableCellView::buttonIcon(const QModelIndex& index) const
{
    return symbolImage(hasUnsavedEdits(index) ? QStringLiteral("square.and.arrow.down") : QStringLiteral("checkmark.circle"));
}

QString FileSaveTableCellView::buttonToolTip(const QModelIndex& index) const
{
    return hasUnsavedEdits(index) ? localizedString(QStringLiteral("FileSaveButtonToolTip")) : QString();
}

void FileSaveTableCellView::saveFile(const QModelIndex& index, const QWidget* view)
{
    // Checked again at the moment of saving, which also guarantees that the file fetched below is
    // not null.
    if (!hasUnsavedEdits(index) || !view)
        return;
    EditorWindowHost* controller = EditorWindowHost::hostOf(view->window());
    if (!controller)
        return;
    const MetadataFilePointer shown = MetadataFileListModel::fileOf(index);
    const MetadataFileList& list = *controller->metadataFileList();
    // With files A, B and C selected, a click on B saves the selection, while a click on an
    // unselected D saves D alone and leaves the selection out of it.
    if (list.selectedFiles().contains(shown))
        controller->saveFiles(list.selectedEditors());
    else
        controller->saveFiles({shown->editor()});
}

} // namespace corvelle
