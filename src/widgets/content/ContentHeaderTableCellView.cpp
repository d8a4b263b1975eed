/*
 * Draws a section heading taken from the index's object value, in a band of fixed height placed
 * from the bottom of the row. The font, measuring and drawing stay together here, and a value that
 * is not a text is drawn as an empty heading.
 */
#include "widgets/content/ContentHeaderTableCellView.h"

#include "widgets/content/ContentStyle.h"
#include "widgets/content/StyledText.h"

#include <QPainter>

namespace corvelle {

ContentHeaderTableCellView::ContentHeaderTableCellView(QObject* parent)
    : ContentItemTableCellView(parent)
{
}

std::optional<QString> ContentHeaderTableCellView::title(const QModelIndex& index)
{
    const QVariant value = objectValue(index);
    if (value.metaType() != QMetaType::fromType<QString>())
        return std::nullopt;
    return value.toString();
}

QFont ContentHeaderTableCellView::headerFont()
{
    // A font set in pixels reports a point size of -1; it turns bold but keeps its size.
    QFont font = ContentStyle::regularFont(QFont::Bold);
    // 14 points where the controls' text is 13.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * 14 / 13);
    return font;
}

void ContentHeaderTableCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRectF cell(option.rect);
    // In a row 38 high the band runs from 14 to 32 below the row's top.
    const QRectF stack(cell.left(), cell.bottom() - bottomMargin - stackHeight, cell.width(), stackHeight);
    painter->save();
    painter->setClipRect(option.rect, Qt::IntersectClip);
    const StyledText heading(title(index).value_or(QString()), headerFont(), ContentStyle::labelColor(option.palette),
                             Qt::AlignLeft, StyledText::LineBreak::truncatingTail);
    // The text sits on the band's bottom: a heading 16 high starts 2 below the band's top.
    const qreal textHeight = heading.boundingSize(stack.size()).height();
    heading.draw(painter, QRectF(stack.left(), stack.bottom() - textHeight, stack.width(), textHeight));
    painter->restore();
}

QSize ContentHeaderTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return QSize(option.rect.width(), 38);
}

} // namespace corvelle
