/*
 * Turns a cell's boolean into one of two symbol names, which the base class paints.
 */
#include "widgets/cells/FileSelectionTableCellView.h"

namespace corvelle {

QString FileSelectionTableCellView::symbolName(const QModelIndex& index) const
{
    const QVariant value = objectValue(index);
    // The number 1 counts as unchecked, though toBool() alone would accept it.
    const bool checked = value.typeId() == QMetaType::Bool && value.toBool();
    return checked ? QStringLiteral("checkmark.circle") : QStringLiteral("circle");
}

} // namespace corvelle
