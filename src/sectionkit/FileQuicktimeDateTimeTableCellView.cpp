#include "sectionkit/FileQuicktimeDateTimeTableCellView.h"

namespace corvelle {

FileTableCellType FileQuicktimeDateTimeTableCellView::cellType()
{
    return typeOf<FileQuicktimeDateTimeTableCellView>(QStringLiteral("FileQuicktimeDateTimeTableCellView"), [] {
        return makeDateTimeTableColumn(QStringLiteral("FileQuicktimeDateTimeTableColumn"),
                                       ostrak::TagItem::itemQuickTimeContentCreateDate());
    });
}

const QList<ostrak::TagName>& FileQuicktimeDateTimeTableCellView::contentCreateDateNames()
{
    static const QList<ostrak::TagName> names{
        ostrak::TagItem::itemQuickTimeContentCreateDate().tagName(),
        ostrak::TagName(QStringLiteral("Keys"), QStringLiteral("CreationDate")),
        ostrak::TagName(QStringLiteral("UserData"), QStringLiteral("ContentCreateDate")),
    };
    return names;
}

FileTagValueTableCellView::StringValueMaker FileQuicktimeDateTimeTableCellView::makeStringValue() const
{
    return [item = displayedTagItem()](const halvex::TagEditor& editor) {
        for (const ostrak::TagName& name : contentCreateDateNames()) {
            const QString text = dateTimeText(editor, name, item);
            if (text != QLatin1String("-"))
                return text;
        }
        return QStringLiteral("-");
    };
}

} // namespace corvelle
