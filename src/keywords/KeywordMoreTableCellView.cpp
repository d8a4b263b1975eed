/*
 * Enables the row's action button exactly when the outline model finds a keyword for the index.
 */
#include "keywords/KeywordMoreTableCellView.h"

#include "keywordmodel/KeywordOutlineModel.h"

namespace corvelle {

bool KeywordMoreTableCellView::isButtonEnabled(const QModelIndex& index) const
{
    return KeywordOutlineModel::keywordItem(index) != nullptr;
}

} // namespace corvelle
