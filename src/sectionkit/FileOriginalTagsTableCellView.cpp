/*
 * Describes a tag count column and supplies its text from the number of original tags in the
 * file's editor.
 */
#include "sectionkit/FileOriginalTagsTableCellView.h"

namespace corvelle {

FileTableCellType FileOriginalTagsTableCellView::cellType()
{
    return typeOf<FileOriginalTagsTableCellView>(QStringLiteral("FileOrginalTagsTableCellView"), [] {
        return makeTagCountTableColumn(QStringLiteral("FileOriginalTagsTableColumn"),
                                       QStringLiteral("TableColumnTitleOriginalTags"));
    });
}

QString FileOriginalTagsTableCellView::stateText(const MetadataFilePointer& file) const
{
    // The null check guards the editor call; tagsCountText still receives the null file, along
    // with a count of 0.
    return tagsCountText(file, file ? file->editor()->originalTags().size() : 0);
}

} // namespace corvelle
