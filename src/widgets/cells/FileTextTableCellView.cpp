/*
 * Shows an index's text object value on one line, shortened to the width contentRect() leaves in
 * the cell. Painting and the tool tip both take the text from displayedText(), so the tip opens
 * just when the shown text differs from the whole one. An override of text() or elideMode()
 * changes both alike.
 */
#include "widgets/cells/FileTextTableCellView.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace corvelle {

FileTextTableCellView::FileTextTableCellView(QObject* parent)
    : FileItemTableCellView(parent)
{
}

QString FileTextTableCellView::text(const QModelIndex& index) const
{
    // A number or other type gives an empty text here; it is not converted.
    const QVariant value = objectValue(index);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QString FileTextTableCellView::displayedText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // At least one pixel, as a column narrower than the margins could leave zero or less.
    const int available = std::max(1, contentRect(option.rect).width());
    return option.fontMetrics.elidedText(text(index), elideMode(), available);
}

void FileTextTableCellView::paintContent(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->setFont(option.font);
    painter->setPen(foregroundColor(option));
    painter->drawText(contentRect(option.rect), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      displayedText(option, index));
}

bool FileTextTableCellView::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return FileItemTableCellView::helpEvent(event, view, option, index);
    const QString whole = text(index);
    if (whole.isEmpty() || displayedText(option, index) == whole)
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), whole, view ? view->viewport() : nullptr, option.rect);
    // Handled in both cases, so that the base class shows no tip of its own.
    return true;
}

} // namespace corvelle
