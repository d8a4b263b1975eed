/*
 * Ties a date column to the EXIF original date tag and supplies the function that turns a tag
 * editor into its text.
 */
#include "sectionkit/FileExifDateTimeTableCellView.h"

namespace corvelle {

FileTableCellType FileExifDateTimeTableCellView::cellType()
{
    return typeOf<FileExifDateTimeTableCellView>(QStringLiteral("FileExifDateTimeTableCellView"), [] {
        return makeDateTimeTableColumn(QStringLiteral("FileExifDateTimeTableColumn"), ostrak::TagItem::itemEXIFDateTimeOriginal());
    });
}

FileTagValueTableCellView::StringValueMaker FileExifDateTimeTableCellView::makeStringValue() const
{
    // The item is captured by value and the cell not at all, so the maker can outlive the cell.
    return [item = displayedTagItem()](const halvex::TagEditor& editor) { return dateTimeText(editor, item); };
}

} // namespace corvelle
