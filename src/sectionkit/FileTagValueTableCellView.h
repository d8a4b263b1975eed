#pragma once

#include "engine/ostrak/TagItem.h"
#include "sectionkit/FileDeferredTextTableCellView.h"

namespace halvex {
class TagEditor;
} // namespace halvex

namespace corvelle {

// The value of one tag of the file, read off the main thread and read again whenever an applied
// edit touches the file. "-" until the value arrives, and when there is none.
class FileTagValueTableCellView : public FileDeferredTextTableCellView {
    Q_OBJECT

public:
    using FileDeferredTextTableCellView::FileDeferredTextTableCellView;

    virtual ostrak::TagItem displayedTagItem() const = 0;
    virtual StringValueMaker makeStringValue() const = 0;

    QString text(const QModelIndex& index) const override { return deferredText(index, makeStringValue()); }

protected:
    // A fixed column titled by the tag.
    static FileTableColumn makeTagValueTableColumn(const QString& identifier, const ostrak::TagItem& item);
    // The same, wide enough for a date as dateTimeText() shows it.
    static FileTableColumn makeDateTimeTableColumn(const QString& identifier, const ostrak::TagItem& item);
    // The tag's value as its converter reads it: a text, or a date shown as the Tags section's
    // rows show it (the user's date and time styles, on the computer's clock, its zone named);
    // "-" for anything else.
    static QString plainText(const halvex::TagEditor& editor, const ostrak::TagItem& item);
    static QString dateTimeText(const halvex::TagEditor& editor, const ostrak::TagItem& item);
    // The value of another tag of the same kind, read as `item` reads its own.
    static QString dateTimeText(const halvex::TagEditor& editor, const ostrak::TagName& name, const ostrak::TagItem& item);
};

} // namespace corvelle
