/*
 * Supplies the synonyms column's text: the index gives the keyword, possibly null, and the outline
 * model turns it into the string for that column.
 */
#include "keywords/KeywordSynonymsTableCellView.h"

#include "keywordmodel/KeywordOutlineModel.h"

namespace corvelle {

QString KeywordSynonymsTableCellView::textOf(const halvex::KeywordItem* item)
{
    return KeywordOutlineModel::textOf(item, KeywordOutlineModel::SynonymsColumn);
}

QString KeywordSynonymsTableCellView::text(const QModelIndex& index) const
{
    return textOf(KeywordOutlineModel::keywordItem(index).get());
}

} // namespace corvelle
