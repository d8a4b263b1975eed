#include "sectionkit/FileQuicktimeNameTableCellView.h"

namespace corvelle {

FileTableCellType FileQuicktimeNameTableCellView::cellType()
{
    return typeOf<FileQuicktimeNameTableCellView>(QStringLiteral("FileQuicktimeNameTableCellView"), [] {
        // A title is read, not glanced at like a date: the column shares the width the fixed
        // columns leave with the name column, 150 wide at the least.
        FileTableColumn column = makeTagValueTableColumn(QStringLiteral("FileQuicktimeNameTableColumn"),
                                                         ostrak::TagItem::itemQuickTimeName());
        column.maximumWidth = QWIDGETSIZE_MAX;
        return column;
    });
}

FileTagValueTableCellView::StringValueMaker FileQuicktimeNameTableCellView::makeStringValue() const
{
    return [item = displayedTagItem()](const halvex::TagEditor& editor) { return plainText(editor, item); };
}

} // namespace corvelle
