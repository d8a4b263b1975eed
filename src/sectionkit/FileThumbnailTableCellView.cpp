/*
 * Paints the pixmap the model returns for an index, fitted into a square at the left of the cell.
 * An index without a pixmap leaves the cell's content empty.
 */
#include "sectionkit/FileThumbnailTableCellView.h"

#include <QPainter>
#include <QPixmap>

namespace corvelle {

FileTableCellType FileThumbnailTableCellView::cellType()
{
    return typeOf<FileThumbnailTableCellView>(QStringLiteral("FileThumbnailTableCellView"), [] {
        return FileTableColumn::fixed(QStringLiteral("FileThumbnailTableColumn"), 58);
    });
}

bool FileThumbnailTableCellView::hasThumbnail(const QModelIndex& index)
{
    return !index.data(Qt::DecorationRole).value<QPixmap>().isNull();
}

void FileThumbnailTableCellView::paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QPixmap pixmap = index.data(Qt::DecorationRole).value<QPixmap>();
    if (pixmap.isNull())
        return;
    const QRect area = contentRect(option.rect);
    const QRect square(area.left(), area.center().y() - thumbnailSide / 2, thumbnailSide, thumbnailSide);
    // The logical size keeps a high-density pixmap from counting double: 400x200 pixels at ratio 2
    // is 200x100, shown as 50x25. A smaller pixmap is enlarged to fit too.
    const QSize shown = pixmap.deviceIndependentSize().toSize().scaled(square.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), shown);
    target.moveCenter(square.center());
    painter->drawPixmap(target, pixmap);
}

} // namespace corvelle
