/*
 * Gives the header column's text: the keyword comes from the index's ItemRole, and
 * KeywordOutlineModel::textOf() words it, also for null.
 */
#include "keywords/KeywordHeaderTableCellView.h"

#include "keywordmodel/KeywordOutlineModel.h"

namespace corvelle {

QString KeywordHeaderTableCellView::textOf(const halvex::KeywordItem* item)
{
    return KeywordOutlineModel::textOf(item, KeywordOutlineModel::HeaderColumn);
}

QString KeywordHeaderTableCellView::text(const QModelIndex& index) const
{
    return textOf(KeywordOutlineModel::keywordItem(index).get());
}

} // namespace corvelle
