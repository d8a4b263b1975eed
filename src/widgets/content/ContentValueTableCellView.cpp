/*
 * Measures, lays out and paints a value row: an optional notes button, the labels and the value
 * side by side. The view first asks for the height, which is the larger of what labels and value
 * need; painting then divides the given rectangle with layout(). Clicks and the popup's anchor use
 * that same layout(), so the button reacts where it is drawn. Any change to the columns has to be
 * made in the height methods too, or rows come out too low or too high.
 */
#include "widgets/content/ContentValueTableCellView.h"

#include "platform/brisa/ui/SymbolIcons.h"
#include "widgets/content/ContentLabelView.h"
#include "widgets/content/ContentNotesPopover.h"
#include "widgets/content/ContentStyle.h"
#include "widgets/content/ContentValueView.h"
#include "widgets/content/StyledText.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace corvelle {

ContentValueTableCellView::ContentValueTableCellView(QObject* parent)
    : ContentItemTableCellView(parent)
{
}

qreal ContentValueTableCellView::labelsHeight(const ContentValue& value)
{
    // The notes button takes its share of the label column, as in layout().
    const qreal width = value.notes ? maximumLabelWidth - notesButtonSize - notesButtonSpacing
                                    : ContentLabelView::measuringWidth;
    const qreal labels =
        std::ceil(ContentLabelView::contentSize(value, QSizeF(width, ContentLabelView::measuringHeight)).height());
    // The margin counts above and below the labels; a short label still gets the minimum row
    // height.
    return std::max(labels + 2 * verticalMargin, minimumRowHeight);
}

qreal ContentValueTableCellView::valueHeight(const ContentValue& value, qreal width)
{
    // The value has what the label column leaves, not less than 0. The huge height keeps the box
    // from limiting the measurement.
    const QRectF rect(0, 0, std::max(0.0, width - labelColumnWidth), 1000000);
    // A text, a boxed value or words beyond the lines a row shows are left to the editor.
    const qreal line = StyledText(QStringLiteral("Xg"), ContentStyle::regularFont(), QColor()).boundingSize(QSizeF(1000, 1000)).height();
    const qreal height = std::min(ContentValueView::contentSize(value, rect).height(), std::ceil(maximumValueLines * line));
    return std::max(height + 2 * verticalMargin, minimumRowHeight);
}

qreal ContentValueTableCellView::heightForObjectValue(const QVariant& objectValue, qreal width)
{
    const std::optional<ContentValue> value = ContentValue::fromVariant(objectValue);
    // Something other than a ContentValue, such as a heading's text, still gets a row of the
    // minimum height.
    if (!value)
        return minimumRowHeight;
    return std::max(labelsHeight(*value), valueHeight(*value, width));
}

std::optional<ContentValue> ContentValueTableCellView::contentValue(const QModelIndex& index)
{
    return ContentValue::fromVariant(objectValue(index));
}

// Divides the cell from left to right: button, labels, value. The button's rectangle stays empty
// without notes, so no click can hit it.
ContentValueTableCellView::Layout ContentValueTableCellView::layout(const QRectF& cell, const ContentValue& value)
{
    Layout parts;
    const qreal top = cell.top() + verticalMargin;
    // In a cell lower than its two margins the parts get height 0, not a negative one.
    const qreal bottom = std::max(top, cell.bottom() - verticalMargin);
    qreal x = cell.left() + horizontalMargin;
    qreal column = maximumLabelWidth;
    if (value.notes) {
        parts.notesButton = QRectF(x, top, notesButtonSize, notesButtonSize);
        // The button's width and gap move the labels right and are taken from their column, so the
        // column's right limit stays where it is without notes.
        x += notesButtonSize + notesButtonSpacing;
        column -= notesButtonSize + notesButtonSpacing;
    }
    // The label column hugs its text, up to its widest.
    const qreal labelWidth =
        std::min(column, ContentLabelView::contentSize(value, QSizeF(column, ContentLabelView::measuringHeight)).width());
    parts.label = QRectF(x, top, labelWidth, bottom - top);
    const qreal valueLeft = parts.label.right() + spacing;
    // The value takes all that remains up to the right margin, and width 0 when the labels leave
    // nothing.
    parts.value = QRectF(valueLeft, top, std::max(0.0, cell.right() - horizontalMargin - valueLeft), bottom - top);
    return parts;
}

void ContentValueTableCellView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const std::optional<ContentValue> value = contentValue(index);
    if (!value)
        return;
    const Layout parts = layout(QRectF(option.rect), *value);
    painter->save();
    // valueHeight() caps the row, so a longer value would otherwise run into the rows below.
    painter->setClipRect(option.rect, Qt::IntersectClip);
    if (value->notes) {
        const QIcon icon = brisa::SymbolIcons::icon(QStringLiteral("info.circle"));
        icon.paint(painter, parts.notesButton.toRect());
    }
    ContentLabelView::drawContent(painter, parts.label, value, option.palette);
    ContentValueView::drawContent(painter, parts.value, value, option.palette);
    painter->restore();
}

QSize ContentValueTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Rounded up, as dropping a fraction could cut the last line.
    return QSize(option.rect.width(), int(std::ceil(heightForObjectValue(objectValue(index), option.rect.width()))));
}

// Opens the notes when the left button is released over the notes button, and reports that event
// as handled. Other events, and releases elsewhere in the cell, go to the base class.
bool ContentValueTableCellView::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                            const QModelIndex& index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const std::optional<ContentValue> value = contentValue(index);
        if (mouse->button() == Qt::LeftButton && value && value->notes
            && layout(QRectF(option.rect), *value).notesButton.contains(mouse->position())) {
            // The style option holds a const widget, while the popup needs a parent it can attach
            // to.
            showNotesPopover(index, option.rect, const_cast<QWidget*>(option.widget));
            return true;
        }
    }
    return ContentItemTableCellView::editorEvent(event, model, option, index);
}

// Recomputes the button's place from the cell rectangle, so it must get the rectangle the cell was
// painted in. Returns null and opens nothing without a view or when the row has no notes; empty
// notes still open a popup.
ContentNotesPopover* ContentValueTableCellView::showNotesPopover(const QModelIndex& index, const QRect& cellRect,
                                                                 QWidget* view)
{
    const std::optional<ContentValue> value = contentValue(index);
    if (!value || !value->notes || !view)
        return nullptr;
    const QRect button = layout(QRectF(cellRect), *value).notesButton.toRect();
    // Cell rectangles are in the viewport's coordinates.
    auto* items = qobject_cast<QAbstractItemView*>(view);
    // The viewport lies inside the view's frame and headers, so mapping from the view itself would
    // shift the anchor by their size.
    const QWidget* base = items ? items->viewport() : view;
    const QRect anchor(base->mapToGlobal(button.topLeft()), button.size());
    popover_ = ContentNotesPopover::show(*value->notes, anchor, view);
    return popover_;
}

} // namespace corvelle
