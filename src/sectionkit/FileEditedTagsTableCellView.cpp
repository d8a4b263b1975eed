/*
 * Describes a tag count column and supplies its text from the number of edited tags in the file's
 * editor.
 */
#include "sectionkit/FileEditedTagsTableCellView.h"

namespace corvelle {

FileTableCellType FileEditedTagsTableCellView::cellType()
{
    return typeOf<FileEditedTagsTableCellView>(QStringLiteral("FileEditedTagsTableCellView"), [] {
        return makeTagCountTableColumn(QStringLiteral("FileEditedTagsTableColumn"),
                                       QStringLiteral("TableColumnTitleEditedTags"));
    });
}

QString FileEditedTagsTableCellView::stateText(const MetadataFilePointer& file) const
{
    // A null file is passed on with a count of 0, so its editor is not touched.
    return tagsCountText(file, file ? file->editor()->editedTags().size() : 0);
}

} // namespace corvelle
