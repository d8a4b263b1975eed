/*
 * Supplies the person column's text: the index gives the keyword, possibly null, and the outline
 * model turns it into the string for that column.
 */
#include "keywords/KeywordPersonTableCellView.h"

#include "keywordmodel/KeywordOutlineModel.h"

namespace corvelle {

QString KeywordPersonTableCellView::textOf(const halvex::KeywordItem* item)
{
    return KeywordOutlineModel::textOf(item, KeywordOutlineModel::PersonColumn);
}

QString KeywordPersonTableCellView::text(const QModelIndex& index) const
{
    return textOf(KeywordOutlineModel::keywordItem(index).get());
}

} // namespace corvelle
