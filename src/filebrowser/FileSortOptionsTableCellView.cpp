/*
 * Paints a row of the sort list in two steps: a tinted mark at the left, then the text, which the
 * base class draws in a rectangle narrowed to clear the mark. Both depend on the model index
 * alone, which gives the tag under Qt::UserRole and the mark's state under
 * PickerListRole::checked. A row without a tag has an empty text and gets neither mark nor text.
 */
#include "filebrowser/FileSortOptionsTableCellView.h"

#include "widgets/cells/FileTableColumn.h"
#include "widgets/lists/PickerListModel.h"

#include <QPainter>

namespace corvelle {

FileSortOptionsTableCellView::FileSortOptionsTableCellView(QObject* parent)
    : FileTextTableCellView(parent)
{
}

std::optional<ostrak::TagItem> FileSortOptionsTableCellView::displayedTagItem(const QModelIndex& index)
{
    const QVariant value = index.data(Qt::UserRole);
    // Without this check a value of another type would come out as a default-made tag and be shown
    // as if it were real.
    if (!value.canConvert<ostrak::TagItem>())
        return std::nullopt;
    return value.value<ostrak::TagItem>();
}

bool FileSortOptionsTableCellView::isSelected(const QModelIndex& index)
{
    return index.data(PickerListRole::checked).toBool();
}

QString FileSortOptionsTableCellView::text(const QModelIndex& index) const
{
    const std::optional<ostrak::TagItem> item = displayedTagItem(index);
    if (!item)
        return {};
    return item->firstDescriptiveText() + QLatin1Char(' ') + item->secondDescriptiveText();
}

QSize FileSortOptionsTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return {FileTextTableCellView::sizeHint(option, index).width(), PickerListRole::rowHeight};
}

void FileSortOptionsTableCellView::paintContent(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    if (!displayedTagItem(index))
        return;
    const QRect content = contentRect(option.rect);
    const QIcon mark = symbolImage(isSelected(index) ? QStringLiteral("checkmark.circle") : QStringLiteral("circle"));
    // The mark in the accent colour, or in the selection's text colour over a selected row.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Asked for at the ratio of the device painted on, so that the mark stays sharp: at ratio 2, a
    // size of 10 means up to 20 pixels a side.
    QPixmap tinted = mark.pixmap(QSize(symbolSize, symbolSize), ratio);
    {
        // The inner block ends this painter before the pixmap is drawn below, as a pixmap should
        // not be a source while it is still being painted on.
        QPainter tint(&tinted);
        // SourceIn keeps the icon's alpha and takes the colour from the fill, so the shape is
        // coloured and not the square around it.
        tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
        tint.fillRect(tinted.rect(), option.state & QStyle::State_Selected ? foregroundColor(option)
                                                                           : option.palette.color(QPalette::Highlight));
    }
    painter->drawPixmap(QRect(content.left(), content.center().y() - symbolSize / 2, symbolSize, symbolSize), tinted);
    QStyleOptionViewItem textOption = option;
    // Only the left edge moves, so the text still ends where it would without a mark.
    textOption.rect = option.rect.adjusted(symbolSize + spacing / 2, 0, 0, 0);
    FileTextTableCellView::paintContent(painter, textOption, index);
}

} // namespace corvelle
