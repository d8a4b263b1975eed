/*
 * Ties a tag value column to the EXIF make tag and supplies the function that reads it as plain
 * text.
 */
#include "sectionkit/FileExifMakeTableCellView.h"

namespace corvelle {

FileTableCellType FileExifMakeTableCellView::cellType()
{
    return typeOf<FileExifMakeTableCellView>(QStringLiteral("FileExifMakeTableCellView"), [] {
        return makeTagValueTableColumn(QStringLiteral("FileExifMakeTableColumn"), ostrak::TagItem::itemEXIFMake());
    });
}

FileTagValueTableCellView::StringValueMaker FileExifMakeTableCellView::makeStringValue() const
{
    // Holds its own copy of the item rather than the cell, so it can run without the cell.
    return [item = displayedTagItem()](const halvex::TagEditor& editor) { return plainText(editor, item); };
}

} // namespace corvelle
