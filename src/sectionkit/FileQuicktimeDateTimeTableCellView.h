#pragma once

#include "sectionkit/FileTagValueTableCellView.h"

namespace corvelle {

// When the movie's or sound's content was made, as the Tags section shows the date, read
// where each kind of file keeps it: the item list of MP4 and M4A files, the keys of QuickTime
// movies, the user data of older movies, the XMP of a sidecar, and last the movie header's date.
// "Not set" when a tag is held with no date (zero) and none holds one; "-" when none is held.
class FileQuicktimeDateTimeTableCellView : public FileTagValueTableCellView {
    Q_OBJECT

public:
    using FileTagValueTableCellView::FileTagValueTableCellView;

    static FileTableCellType cellType();

    ostrak::TagItem displayedTagItem() const override { return ostrak::TagItem::itemQuickTimeContentCreateDate(); }
    StringValueMaker makeStringValue() const override;
    // The tags read, in this order; the first that holds a date is shown.
    static const QList<ostrak::TagName>& contentCreateDateNames();
};

} // namespace corvelle
