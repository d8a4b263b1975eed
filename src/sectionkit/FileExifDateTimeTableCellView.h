#pragma once

#include "sectionkit/FileTagValueTableCellView.h"

namespace corvelle {

// When the picture was taken, as the Tags section shows the date.
class FileExifDateTimeTableCellView : public FileTagValueTableCellView {
    Q_OBJECT

public:
    using FileTagValueTableCellView::FileTagValueTableCellView;

    static FileTableCellType cellType();

    ostrak::TagItem displayedTagItem() const override { return ostrak::TagItem::itemEXIFDateTimeOriginal(); }
    StringValueMaker makeStringValue() const override;
};

} // namespace corvelle
