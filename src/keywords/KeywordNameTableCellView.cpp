/*
 * Supplies the name column's text: the index gives the keyword, possibly null, and the outline
 * model turns it into the string for that column.
 */
#include "keywords/KeywordNameTableCellView.h"

#include "keywordmodel/KeywordOutlineModel.h"

namespace corvelle {

QString KeywordNameTableCellView::textOf(const halvex::KeywordItem* item)
{
    return KeywordOutlineModel::textOf(item, KeywordOutlineModel::NameColumn);
}

QString KeywordNameTableCellView::text(const QModelIndex& index) const
{
    return textOf(KeywordOutlineModel::keywordItem(index).get());
}

} // namespace corvelle
