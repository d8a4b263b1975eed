/*
 * Declares a table cell bound to the QuickTime name tag, whose maker turns a tag editor into the
 * text that the column shows.
 */
#pragma once

#include "sectionkit/FileTagValueTableCellView.h"

namespace corvelle {

// The movie's QuickTime name.
class FileQuicktimeNameTableCellView : public FileTagValueTableCellView {
    Q_OBJECT

public:
    using FileTagValueTableCellView::FileTagValueTableCellView;

    static FileTableCellType cellType();

    ostrak::TagItem displayedTagItem() const override { return ostrak::TagItem::itemQuickTimeName(); }
    StringValueMaker makeStringValue() const override;
};

} // namespace corvelle
