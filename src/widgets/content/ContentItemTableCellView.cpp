/*
 * Passes the owner on to the base of the cell delegates.
 */
#include "widgets/content/ContentItemTableCellView.h"

namespace corvelle {

ContentItemTableCellView::ContentItemTableCellView(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

} // namespace corvelle
