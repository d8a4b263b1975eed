/*
 * Works out where an item's picture lies and paints it with its selection border. The geometry is
 * one chain: pictureArea narrows to contentRect, imageRect places the picture in that, and
 * borderRect widens the result. Painting and the index overload of imageRect share this chain, so
 * the rectangle given for a picture matches what is drawn.
 */
#include "widgets/views/ImageCollectionViewItem.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

namespace corvelle {

ImageCollectionViewItem::ImageCollectionViewItem(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

std::optional<QSizeF> ImageCollectionViewItem::imageSize(const QModelIndex& index) const
{
    const QPixmap picture = image(index);
    if (picture.isNull())
        return std::nullopt;
    // Pixels divided by the device pixel ratio: a 400x200 pixmap of ratio 2 counts as 200x100.
    return picture.deviceIndependentSize();
}

QRect ImageCollectionViewItem::contentRect(const QRect& itemRect) const
{
    return pictureArea(itemRect).adjusted(contentInset, contentInset, -contentInset, -contentInset);
}

QRect ImageCollectionViewItem::imageRect(const QSizeF& size, const QRect& itemRect) const
{
    const QRect content = contentRect(itemRect);
    if (content.isEmpty() || size.isEmpty())
        return {};
    // In a 108x108 item at the origin the content is 100x100 at (4, 4). A 200x100 picture is
    // fitted to 100x50 at (4, 29); when filling it stays 200x100, and the intersection below cuts
    // it to the content.
    const QSizeF shown = size.scaled(QSizeF(content.size()), fillsContent() ? Qt::KeepAspectRatioByExpanding
                                                                           : Qt::KeepAspectRatio);
    QRectF placed(QPointF(), shown);
    placed.moveCenter(QRectF(content).center());
    return placed.toAlignedRect().intersected(content);
}

QRect ImageCollectionViewItem::borderRect(const QSizeF& size, const QRect& itemRect) const
{
    return imageRect(size, itemRect).adjusted(-borderOutset, -borderOutset, borderOutset, borderOutset);
}

std::optional<QRect> ImageCollectionViewItem::imageRect(const QModelIndex& index, const QRect& itemRect) const
{
    const std::optional<QSizeF> size = imageSize(index);
    if (!size)
        return std::nullopt;
    return imageRect(*size, itemRect);
}

QColor ImageCollectionViewItem::borderColor(const QStyleOptionViewItem& option)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // Without an item view to ask, the border is drawn as focused.
    const bool focused = !view || view->hasFocus();
    return focused ? option.palette.color(QPalette::Active, QPalette::Highlight)
                   : option.palette.color(QPalette::Inactive, QPalette::PlaceholderText);
}

void ImageCollectionViewItem::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setClipRect(option.rect);
    const QPixmap picture = image(index);
    if (!picture.isNull()) {
        const QSizeF size = picture.deviceIndependentSize();
        const QRect target = imageRect(size, option.rect);
        if (fillsContent()) {
            // The picture covers the content and is cropped to it.
            const QSizeF covering = size.scaled(QSizeF(contentRect(option.rect).size()), Qt::KeepAspectRatioByExpanding);
            QRectF whole(QPointF(), covering);
            whole.moveCenter(QRectF(target).center());
            // Intersecting keeps the item's own clip in force while the overhang of the covering
            // picture is cropped.
            painter->setClipRect(target, Qt::IntersectClip);
            painter->drawPixmap(whole, picture, QRectF(picture.rect()));
        } else {
            painter->drawPixmap(target, picture);
        }
        if (option.state & QStyle::State_Selected) {
            // The border lies outside the picture, so the crop set when filling must be replaced
            // or it would hide the border.
            painter->setClipRect(option.rect);
            painter->setRenderHint(QPainter::Antialiasing);
            QPen pen(borderColor(option), borderWidth);
            pen.setJoinStyle(Qt::RoundJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            // A stroke is centred on its path; moving the path in by half the width, 1.5, keeps it
            // inside borderRect.
            const QRectF border = QRectF(borderRect(size, option.rect))
                                      .adjusted(borderWidth / 2.0, borderWidth / 2.0, -borderWidth / 2.0, -borderWidth / 2.0);
            painter->drawRoundedRect(border, 4, 4);
        }
    }
    painter->restore();
    // Extras start from the painter's original state and are drawn even for an item without a
    // picture.
    painter->save();
    paintExtras(painter, option, index);
    painter->restore();
}

void ImageCollectionViewItem::paintExtras(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const
{
}

} // namespace corvelle
