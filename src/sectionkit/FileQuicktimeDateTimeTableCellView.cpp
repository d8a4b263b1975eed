#include "sectionkit/FileQuicktimeDateTimeTableCellView.h"

#include "widgets/TextLocalizer.h"

namespace corvelle {

FileTableCellType FileQuicktimeDateTimeTableCellView::cellType()
{
    return typeOf<FileQuicktimeDateTimeTableCellView>(QStringLiteral("FileQuicktimeDateTimeTableCellView"), [] {
        FileTableColumn column = makeDateTimeTableColumn(QStringLiteral("FileQuicktimeDateTimeTableColumn"),
                                                         ostrak::TagItem::itemQuickTimeContentCreateDate());
        // It reads more than one tag: its title bears the name of none of them (a Tags row of that
        // name shows its own tag alone) and says that it reads several; its tooltip names them.
        QStringList names;
        for (const ostrak::TagName& name : contentCreateDateNames())
            names << name.rawValue();
        column.title = localizedString(QStringLiteral("FileQuicktimeDateTimeColumnTitle"));
        column.toolTip = localizedString(QStringLiteral("FileQuicktimeDateTimeColumnToolTip"), {names.join(QStringLiteral(", "))});
        return column;
    });
}

const QList<ostrak::TagName>& FileQuicktimeDateTimeTableCellView::contentCreateDateNames()
{
    static const QList<ostrak::TagName> names{
        ostrak::TagItem::itemQuickTimeContentCreateDate().tagName(),
        ostrak::TagName(QStringLiteral("Keys"), QStringLiteral("CreationDate")),
        ostrak::TagName(QStringLiteral("UserData"), QStringLiteral("ContentCreateDate")),
        // A sidecar keeps the date of its movie or picture in XMP.
        ostrak::TagName(QStringLiteral("XMP-exif"), QStringLiteral("DateTimeOriginal")),
        ostrak::TagName(QStringLiteral("XMP-xmp"), QStringLiteral("CreateDate")),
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
