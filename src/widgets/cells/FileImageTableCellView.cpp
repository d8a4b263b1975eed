/*
 * Paints the symbol named by the cell's value at the left of the cell, centred in height;
 * subclasses change the picture by overriding symbolName().
 */
#include "widgets/cells/FileImageTableCellView.h"

#include <QPainter>

namespace corvelle {

QString FileImageTableCellView::symbolName(const QModelIndex& index) const
{
    const QVariant value = objectValue(index);
    // The type is tested first because toString() would also turn a number into a name.
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void FileImageTableCellView::paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString name = symbolName(index);
    if (name.isEmpty())
        return;
    const QRect area = contentRect(option.rect);
    symbolImage(name).paint(painter, QRect(area.left(), area.center().y() - symbolSize / 2, symbolSize, symbolSize));
}

} // namespace corvelle
