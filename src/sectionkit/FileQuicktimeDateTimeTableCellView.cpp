#include "sectionkit/FileQuicktimeDateTimeTableCellView.h"

#include "engine/halvex/kit/DateText.h"
#include "engine/halvex/tags/TagEditor.h"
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
        // Last, the date the movie's header gives it, which every movie has.
        ostrak::TagName(QStringLiteral("QuickTime"), QStringLiteral("CreateDate")),
    };
    return names;
}

FileTagValueTableCellView::StringValueMaker FileQuicktimeDateTimeTableCellView::makeStringValue() const
{
    return [item = displayedTagItem(), notSet = localizedString(QStringLiteral("FileDateNotSetText"))](const halvex::TagEditor& editor) {
        // A tag held with no date ("0000:00:00 00:00:00") is told from a tag the file lacks.
        bool unset = false;
        for (const ostrak::TagName& name : contentCreateDateNames()) {
            const QString text = dateTimeText(editor, name, name.item().value_or(item));
            if (text != QLatin1String("-"))
                return text;
            if (const std::optional<QString> value = editor.currentValue(name); value && halvex::DateText::isUnsetText(*value))
                unset = true;
        }
        return unset ? notSet : QStringLiteral("-");
    };
}

} // namespace corvelle
