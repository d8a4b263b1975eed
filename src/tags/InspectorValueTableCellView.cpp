/*
 * Shows a search value in two steps: presentation() settles colours, font, alignment, cut text and
 * highlight range without a painter, then paint() lays the text out wrapped or hands a list to
 * paintItems(). Row heights come from heightNeeded(), which sizeHint() calls and which shares
 * layOut() and itemBoxes() with the drawing code. Insets, padding and the choice between text and
 * list therefore have to stay in step between measuring and drawing, or rows no longer fit what is
 * drawn in them.
 */
#include "tags/InspectorValueTableCellView.h"

#include "platform/brisa/core/StringHelpers.h"
#include "tags/InspectorValueTableRowView.h"
#include "widgets/content/ContentStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTextLayout>

#include <cmath>

namespace corvelle {

namespace {

// The text sits 6 points below the cell's top and 4 points in from either side.
constexpr int topInset = 6;
constexpr int sideInset = 4;

// Breaks between words where it can and inside a word only when the word does not fit on a line,
// so a long unbroken value still stays within the column.
QTextOption textOption(Qt::Alignment alignment)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// Lays the text out in `width`; the layout's height.
qreal layOut(QTextLayout& layout, qreal width)
{
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text the line takes, so it has to be set before the line's
        // height is read and before the next line is created.
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// Inside an item's box: text padding, and the room between boxes.
constexpr int boxPadding = 4;
constexpr int boxSpacing = 4;

} // namespace

// Measures the item after the cut to maxLength, as it will be drawn. An advance of 40.2 gives 41 +
// 1 = 42.
int InspectorValueTableCellView::itemTextWidth(const QString& item, const QFont& font)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(brisa::reducedStringAtEnd(item, maxLength)))) + 1;
}

const char* const InspectorValueTableCellView::identifier = "InspectorValueTableCellView";

InspectorValueTableCellView::InspectorValueTableCellView(QObject* parent)
    : QStyledItemDelegate(parent)
{
    setObjectName(QString::fromLatin1(identifier));
}

// Places boxes from left to right and starts a new line when the next one does not fit. In a width
// of 100, boxes 60, 30 and 40 wide go to x 0, to x 64, and to x 0 of the next line, because 98 +
// 40 passes 100. The result has one box per item, in the same order, which paintItems() relies on.
QList<QRect> InspectorValueTableCellView::itemBoxes(const QStringList& items, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const int height = metrics.height() + 2;
    QList<QRect> boxes;
    int x = 0;
    int y = 0;
    for (const QString& item : items) {
        // The word's whole width, its fractions rounded up and a pixel to spare: a word with
        // room is never cut.
        const int boxWidth = std::min(itemTextWidth(item, font) + 2 * boxPadding, std::max(width, 2 * boxPadding + 1));
        // A box that is already first on its line stays there even when it is wider than `width`,
        // which the floor of 9 on its size allows. Moving it would leave an empty line above.
        if (x > 0 && x + boxWidth > width) {
            x = 0;
            y += height + boxSpacing;
        }
        boxes << QRect(x, y, boxWidth, height);
        x += boxWidth + boxSpacing;
    }
    return boxes;
}

InspectorValueTableCellView::Presentation InspectorValueTableCellView::presentation(
    const halvex::TagComparatorSearchValue& value, bool alternate, const QPalette& palette, const QFont& baseFont)
{
    Presentation result;
    // The Active colour group is named outright, so the colours do not depend on whether the
    // window has the focus.
    const QColor accent = palette.color(QPalette::Active, QPalette::Highlight);
    if (alternate) {
        result.textColor = palette.color(QPalette::Active, QPalette::HighlightedText);
        result.highlightColor = result.textColor;
        result.highlightColor.setAlphaF(0.4f);
    } else {
        result.textColor = value.isAccented || value.isEdited ? accent : palette.color(QPalette::Active, QPalette::Text);
        result.highlightColor = accent;
        result.highlightColor.setAlphaF(0.2f);
    }
    result.font = baseFont;
    result.font.setBold(value.isBold);
    // A value edited but not saved yet stands out: accent colour, medium weight at least.
    if (value.isEdited && !value.isBold)
        result.font.setWeight(QFont::Medium);
    // Bold sends the text to the right unless keepsLeftAlignment holds it on the left.
    result.alignment = value.isBold && !value.keepsLeftAlignment ? Qt::AlignRight : Qt::AlignLeft;
    // Fading needs both flags: isFaded without keepsLeftAlignment still draws at full opacity.
    result.opacity = value.keepsLeftAlignment && value.isFaded ? 0.5 : 1.0;
    result.text = value.text ? brisa::reducedStringAtEnd(*value.text, maxLength) : QString();
    // The search runs over the cut text, not the full value, so the range's offsets are valid in
    // the string that is laid out.
    if (value.text && value.searchText)
        result.highlight = halvex::TagComparatorSearchValue::rangeOf(*value.searchText, result.text);
    return result;
}

int InspectorValueTableCellView::heightNeeded(const halvex::TagComparatorSearchValue& value, int columnWidth,
                                              const QFont& baseFont)
{
    if (!value.text)
        return 8;
    // The same test chooses the list in paint(); if the two differed, the row would be measured
    // for one form and drawn in the other.
    if (value.items && !value.isBold) {
        const QList<QRect> boxes = itemBoxes(*value.items, baseFont, std::max(1, columnWidth - sideInset - 8));
        // The last box is on the lowest line, so its bottom edge is the height of the whole flow.
        // QRect::bottom() is one less than top plus height, hence the + 1.
        const int height = boxes.isEmpty() ? 0 : boxes.back().bottom() + 1;
        return std::max(height + 4, minimumRowHeight) + 8;
    }
    QFont font = baseFont;
    font.setBold(value.isBold);
    QTextLayout layout(brisa::reducedStringAtEnd(*value.text, maxLength), font);
    layout.setTextOption(textOption(Qt::AlignLeft));
    // The floor of 1 keeps a very narrow column from giving a zero or negative width. The width
    // measured here is the column's less 12, while paint() lays out in the cell's less 8.
    const qreal height = layOut(layout, std::max(1, columnWidth - sideInset - 8));
    return std::max(int(std::ceil(height)) + 4, minimumRowHeight) + 8;
}

void InspectorValueTableCellView::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    QStyleOptionViewItem background(option);
    initStyleOption(&background, index);
    // This option serves for the background alone; the value's text is drawn further down from
    // searchValueRole. The background comes first so that a row without a usable value still gets
    // one.
    background.text.clear();
    InspectorValueTableRowView::drawBackground(painter, background);

    const QVariant data = index.data(searchValueRole);
    if (!data.canConvert<halvex::TagComparatorSearchValue>())
        return;
    const bool alternate = option.state.testFlag(QStyle::State_Selected);
    const Presentation shown =
        presentation(data.value<halvex::TagComparatorSearchValue>(), alternate, option.palette, option.font);
    // This comes before the list branch, so a list whose text is missing or empty draws no boxes.
    if (shown.text.isEmpty())
        return;

    const QRect textRect = option.rect.adjusted(sideInset, topInset, -sideInset, 0);
    const auto value = data.value<halvex::TagComparatorSearchValue>();
    if (value.items && !value.isBold) {
        paintItems(painter, option, value, shown, textRect);
        return;
    }
    QTextLayout layout(shown.text, shown.font);
    layout.setTextOption(textOption(shown.alignment));
    QList<QTextLayout::FormatRange> formats;
    if (shown.highlight) {
        QTextLayout::FormatRange range;
        range.start = int(shown.highlight->first);
        range.length = int(shown.highlight->second);
        range.format.setBackground(shown.highlightColor);
        range.format.setForeground(shown.textColor);
        formats << range;
    }
    layout.setFormats(formats);
    layOut(layout, textRect.width());

    painter->save();
    // Keeps text that is taller than the row from running into the rows below.
    painter->setClipRect(option.rect);
    painter->setOpacity(shown.opacity);
    painter->setPen(shown.textColor);
    layout.draw(painter, textRect.topLeft());
    painter->restore();
}

void InspectorValueTableCellView::paintItems(QPainter* painter, const QStyleOptionViewItem& option,
                                             const halvex::TagComparatorSearchValue& value, const Presentation& shown,
                                             const QRect& textRect) const
{
    // The boxes are relative to the text's top left and are moved into the cell when drawn.
    // shown.highlight is not used for a list, as its offsets count in the joined text and not in a
    // single item.
    const QList<QRect> boxes = itemBoxes(*value.items, shown.font, textRect.width());
    // The first match of the search text, in the first item that holds it, is highlighted as a
    // text's first match is.
    qsizetype marked = -1;
    std::optional<std::pair<qsizetype, qsizetype>> match;
    if (value.searchText) {
        for (qsizetype i = 0; i < value.items->size() && marked < 0; ++i) {
            // The loop ends as soon as `marked` is set, so `match` always belongs to that item. It
            // is searched in the cut item, the string that is measured below.
            match = halvex::TagComparatorSearchValue::rangeOf(*value.searchText,
                                                              brisa::reducedStringAtEnd(value.items->at(i), maxLength));
            if (match)
                marked = i;
        }
    }
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    // On a selected row the boxes take the text colour at a quarter strength, so that they stand
    // out from the selection and the text stays readable on them.
    QColor fill = selected ? shown.textColor : ContentStyle::selectedControlColor(option.palette);
    if (selected)
        fill.setAlphaF(0.25f);
    painter->save();
    painter->setClipRect(option.rect);
    painter->setOpacity(shown.opacity);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(shown.font);
    const QFontMetrics metrics(shown.font);
    for (qsizetype i = 0; i < boxes.size() && i < value.items->size(); ++i) {
        const QRect box = boxes.at(i).translated(textRect.topLeft());
        // Boxes run from top to bottom, so the first one below the cell ends the drawing.
        if (box.top() > option.rect.bottom())
            break;
        QPainterPath path;
        path.addRoundedRect(QRectF(box), 3, 3);
        painter->fillPath(path, fill);
        const QRect inner = box.adjusted(boxPadding, 0, -boxPadding, 0);
        const QString item = brisa::reducedStringAtEnd(value.items->at(i), maxLength);
        // Cut only when the box is narrower than the word: the column has no room for it.
        const bool fits = itemTextWidth(item, shown.font) <= inner.width();
        const QString text = fits ? item : metrics.elidedText(item, Qt::ElideRight, inner.width());
        if (i == marked && match) {
            const QFontMetricsF exact(shown.font);
            // The mark's edges are the advances of the text before the match and of the text up to
            // its end. For "rock jazz" and a match of (5, 4), these are the widths of the first 5
            // and the first 9 characters.
            const qreal start = exact.horizontalAdvance(item.left(match->first));
            const qreal end = exact.horizontalAdvance(item.left(match->first + match->second));
            // Within what is shown of the word.
            const QRectF mark = QRectF(inner.left() + start, inner.top() + 1, end - start, inner.height() - 2)
                                    .intersected(QRectF(inner.left(), inner.top(), exact.horizontalAdvance(text), inner.height()));
            if (!mark.isEmpty())
                painter->fillRect(mark, shown.highlightColor);
        }
        painter->setPen(shown.textColor);
        int flags = int(Qt::AlignLeft | Qt::AlignVCenter);
        // Glyphs may reach a little past their advance width, as slanted letters do; without the
        // flag they would be clipped at the inner edge.
        if (fits)
            flags |= Qt::TextDontClip;
        painter->drawText(inner, flags, text);
    }
    painter->restore();
}

QSize InspectorValueTableCellView::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QVariant data = index.data(searchValueRole);
    // Without a width in the option, wrapping is measured at 200, so the height is an estimate for
    // that width.
    const int width = option.rect.width() > 0 ? option.rect.width() : 200;
    if (!data.canConvert<halvex::TagComparatorSearchValue>())
        return {width, minimumRowHeight};
    return {width, heightNeeded(data.value<halvex::TagComparatorSearchValue>(), width, option.font)};
}

} // namespace corvelle
