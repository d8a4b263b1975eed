/*
 * Supplies the default dash of a text cell about a file's tags, and builds the count column from
 * the same localised text that tagsCountText() shows in its rows.
 */
#include "sectionkit/FileStateValueTableCellView.h"

#include "widgets/TextLocalizer.h"

namespace corvelle {

QString FileStateValueTableCellView::stateText(const MetadataFilePointer&) const
{
    return QStringLiteral("-");
}

FileTableColumn FileStateValueTableCellView::makeTagCountTableColumn(const QString& identifier, const QString& titleKey)
{
    // 9999 goes through the text key the rows use, in the user's language.
    return FileTableColumn::fixed(identifier, 66, localizedString(titleKey),
                                  localizedString(QStringLiteral("TableCellTitleTagsCount"), {qlonglong(9999)}));
}

QString FileStateValueTableCellView::tagsCountText(const MetadataFilePointer& file, qsizetype count)
{
    if (!file)
        return QStringLiteral("-");
    return localizedString(QStringLiteral("TableCellTitleTagsCount"), {qlonglong(count)});
}

} // namespace corvelle
