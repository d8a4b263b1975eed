/*
 * Draws one row of a picker list from the data the model gives for its index. The icon comes first
 * and pushes the text right; the base class then draws the title, either over the full height or,
 * when there is a detail text, in the upper half with the detail below it.
 */
#include "tagpickers/TagNamePickerNameTableCellView.h"

#include "widgets/lists/PickerListModel.h"

#include <QIcon>
#include <QPainter>

namespace corvelle {

TagNamePickerNameTableCellView::TagNamePickerNameTableCellView(QObject* parent)
    : FileTextTableCellView(parent)
{
}

QSize TagNamePickerNameTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Only the width depends on the content; the fixed height keeps rows with and without a detail
    // equally tall.
    return {FileTextTableCellView::sizeHint(option, index).width(), PickerListRole::rowHeight};
}

void TagNamePickerNameTableCellView::paintContent(QPainter* painter, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    const QRect content = contentRect(option.rect);
    const QIcon mark = index.data(Qt::DecorationRole).value<QIcon>();
    QStyleOptionViewItem textOption = option;
    if (!mark.isNull()) {
        mark.paint(painter, QRect(content.left(), content.center().y() - symbolSize / 2, symbolSize, symbolSize));
        // Only the text's rectangle moves; option.rect stays whole, so the vertical positions
        // below are still measured from the full row.
        textOption.rect = option.rect.adjusted(symbolSize + spacing / 2, 0, 0, 0);
    }
    const QString detail = index.data(PickerListRole::detail).toString();
    if (detail.isEmpty()) {
        FileTextTableCellView::paintContent(painter, textOption, index);
        return;
    }
    const int half = option.rect.height() / 2;
    // In a row 42 high, half is 21: the title's rectangle ends at top + 22 and the detail's starts
    // at top + 20, so the two lines overlap by three pixels and sit close together.
    textOption.rect.setBottom(option.rect.top() + half + 1);
    FileTextTableCellView::paintContent(painter, textOption, index);
    QFont small = option.font;
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter->setFont(small);
    painter->setPen(foregroundColor(option, QPalette::PlaceholderText));
    QRect detailRect = contentRect(textOption.rect);
    detailRect.moveTop(option.rect.top() + half - 1);
    // A narrow column can leave no width at all, so the width for eliding is kept at 1 or more.
    painter->drawText(detailRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      QFontMetrics(small).elidedText(detail, Qt::ElideMiddle, std::max(1, detailRect.width())));
}

} // namespace corvelle
