/*
 * Measures and paints a value of one of three kinds: a text, an action or a list of words.
 * contentSize and drawContent each switch on the kind and get their strings from the same helpers,
 * so the measured strings are the painted ones. Action and words items are drawn in one order:
 * save the painter, clip to the rounded box, paint the caption band, fill what lies below,
 * restore, stroke the frame. The paddings summed while measuring have to match the insets used
 * while drawing, or a row comes out too short or too tall.
 */
#include "widgets/content/ContentValueView.h"

#include "widgets/content/ContentStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace corvelle {

namespace {

// Insets between a box's edge and its text; the 8 and 16 in the measuring code are dy taken two
// and four times.
constexpr qreal dx = 8;
constexpr qreal dy = 4;
constexpr qreal boxRadius = 4;

// A rectangle narrower than twice x gets a negative width, which StyledText measures and draws as
// nothing.
QRectF shrunk(const QRectF& rect, qreal x, qreal y)
{
    return rect.adjusted(x, y, -x, -y);
}

// The height matters too: StyledText stops after the first line that passes it, so a rect shorter
// than the text can give less than the full height.
qreal heightIn(const StyledText& text, const QRectF& rect)
{
    return text.boundingSize(shrunk(rect, dx, dy).size()).height();
}

} // namespace

std::optional<StyledText> ContentValueView::attributedText(const std::optional<ContentValue>& value, const QPalette& palette)
{
    if (!value || value->item.kind() != ContentValue::Item::Kind::text)
        return std::nullopt;
    // The two modes are looked up separately: a value with both is italic, between dashes and in
    // the secondary colour, "none" showing as "- none -".
    const bool placeholder = value->mode.contains(ContentValue::Mode::placeholder);
    const QColor color = value->mode.contains(ContentValue::Mode::dimmed) ? ContentStyle::secondaryLabelColor(palette)
                                                                           : ContentStyle::labelColor(palette);
    const QFont font = placeholder ? ContentStyle::italic(ContentStyle::regularFont()) : ContentStyle::regularFont();
    const QString text = placeholder ? QStringLiteral("- ") + value->item.text() + QStringLiteral(" -") : value->item.text();
    return StyledText(text, font, color, Qt::AlignRight);
}

std::optional<StyledText> ContentValueView::caption(const std::optional<ContentValue>& value, const QPalette& palette)
{
    if (!value || value->item.kind() == ContentValue::Item::Kind::text)
        return std::nullopt;
    const std::optional<QString> text = value->item.caption();
    if (!text)
        return std::nullopt;
    return makeWordAttributedString(*text, ContentStyle::smallFont(QFont::DemiBold), StyledText::LineBreak::wordWrapping,
                                    palette);
}

std::optional<StyledText> ContentValueView::attributedActionCaption(const std::optional<ContentValue>& value,
                                                                    const QPalette& palette)
{
    if (!value || value->item.kind() != ContentValue::Item::Kind::action)
        return std::nullopt;
    return caption(value, palette);
}

std::optional<StyledText> ContentValueView::attributedActionValue(const std::optional<ContentValue>& value,
                                                                  const QPalette& palette)
{
    // An empty text gives no string, so contentSize adds no height for it and drawActionItem fills
    // nothing under the caption.
    if (!value || value->item.kind() != ContentValue::Item::Kind::action || value->item.text().isEmpty())
        return std::nullopt;
    return StyledText(value->item.text(), ContentStyle::regularFont(), ContentStyle::labelColor(palette));
}

StyledText ContentValueView::makeWordAttributedString(const QString& text, const QFont& font,
                                                      StyledText::LineBreak lineBreak, const QPalette& palette)
{
    return StyledText(text, font, ContentStyle::labelColor(palette), Qt::AlignLeft, lineBreak);
}

QSizeF ContentValueView::wordsSize(const std::optional<ContentValue>& value, const QRectF& rect)
{
    if (!value)
        return QSizeF(0, 0);
    const qreal width = rect.width();
    if (value->item.kind() != ContentValue::Item::Kind::words)
        return QSizeF(width, 8);
    // Only sizes are taken from these strings, so a default palette's colours will do.
    const QPalette palette;
    // The insets above and below the words, 4 + 4; a caption band adds its text height and another
    // 8, hence the 16.
    qreal y = 8;
    if (const std::optional<StyledText> text = caption(value, palette))
        y = heightIn(*text, rect) + 16;
    const QStringList& words = value->item.wordList();
    if (!words.isEmpty())
        y -= 2;
    const qreal innerWidth = shrunk(rect, dx, dy).width();
    // No room left makes the first word open the first line.
    qreal remaining = 0;
    for (const QString& word : words) {
        const QSizeF size =
            makeWordAttributedString(word, ContentStyle::regularFont(), StyledText::LineBreak::truncatingTail, palette)
                .naturalSize();
        const qreal boxWidth = size.width() + 8;
        if (remaining < boxWidth) {
            y += size.height() + 2;
            remaining = innerWidth;
        }
        // The 8 is the gap to the next box. A word wider than the line leaves a negative rest, so
        // the next word wraps.
        remaining -= boxWidth + 8;
        if (y > maximumHeight)
            break;
    }
    return QSizeF(width, y);
}

QSizeF ContentValueView::contentSize(const std::optional<ContentValue>& value, const QRectF& rect)
{
    // A row narrower than its label column leaves the value no room at all.
    if (!value || rect.width() <= 0)
        return QSizeF(0, 0);
    const QPalette palette;
    QSizeF size;
    switch (value->item.kind()) {
    case ContentValue::Item::Kind::text:
        // The string exists, as the value is set and its kind is text. Only this kind reports its
        // own width; the others take the whole row.
        size = attributedText(value, palette)->boundingSize(QSizeF(rect.width(), std::max(rect.height(), 0.0)));
        break;
    case ContentValue::Item::Kind::action: {
        qreal height = 8;
        if (const std::optional<StyledText> text = attributedActionCaption(value, palette))
            height = heightIn(*text, rect) + 16;
        if (const std::optional<StyledText> text = attributedActionValue(value, palette))
            height += heightIn(*text, rect) + 2;
        size = QSizeF(rect.width(), height);
        break;
    }
    case ContentValue::Item::Kind::words:
        size = wordsSize(value, rect);
        break;
    }
    // Measuring stops only after crossing the limit, so a height may be past it by a line.
    size.setHeight(std::min(size.height(), maximumHeight));
    return size;
}

void ContentValueView::clipToBox(QPainter* painter, const QRectF& bounds)
{
    QPainterPath clip;
    clip.addRoundedRect(bounds, boxRadius, boxRadius);
    // Intersecting keeps a clip the caller has set. The new clip stays on the painter, so callers
    // wrap this in save and restore.
    painter->setClipPath(clip, Qt::IntersectClip);
}

void ContentValueView::drawFrame(QPainter* painter, const QRectF& bounds, const QPalette& palette)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(ContentStyle::separatorColor(palette), 1));
    painter->setBrush(Qt::NoBrush);
    // The pen is 1 wide and centred on its path, so the inset of 0.5 keeps the stroke inside the
    // bounds.
    painter->drawRoundedRect(shrunk(bounds, 0.5, 0.5), boxRadius, boxRadius);
    painter->restore();
}

QRectF ContentValueView::drawCaptionBand(QPainter* painter, const QRectF& bounds, const std::optional<StyledText>& caption,
                                         const QPalette& palette)
{
    if (!caption)
        return bounds;
    const QRectF captionRect = shrunk(bounds, dx, dy);
    // Measured at the width it is drawn with, plus dy above and below: a caption 14 high gives a
    // band of 22.
    const qreal band = caption->boundingSize(captionRect.size()).height() + 8;
    painter->fillRect(QRectF(bounds.left(), bounds.top(), bounds.width(), band), ContentStyle::windowBackgroundColor(palette));
    caption->draw(painter, captionRect);
    painter->setPen(QPen(ContentStyle::separatorColor(palette), 0.5));
    painter->drawLine(QPointF(bounds.left(), bounds.top() + band), QPointF(bounds.right(), bounds.top() + band));
    return bounds.adjusted(0, band, 0, 0);
}

void ContentValueView::drawActionItem(QPainter* painter, const QRectF& bounds, const ContentValue& value,
                                      const QPalette& palette)
{
    painter->save();
    clipToBox(painter, bounds);
    QRectF rest = drawCaptionBand(painter, bounds, attributedActionCaption(value, palette), palette);
    if (const std::optional<StyledText> text = attributedActionValue(value, palette)) {
        painter->fillRect(rest, ContentStyle::controlBackgroundColor(palette));
        text->draw(painter, shrunk(rest, dx, dy));
    }
    painter->restore();
    // Drawn after the restore, so the box clip does not shave the stroke.
    drawFrame(painter, bounds, palette);
}

void ContentValueView::drawWordsItem(QPainter* painter, const QRectF& bounds, const ContentValue& value,
                                     const QPalette& palette)
{
    painter->save();
    clipToBox(painter, bounds);
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF rest = drawCaptionBand(painter, bounds, caption(value, palette), palette);
    QRectF inner = shrunk(rest, dx, dy);
    qreal remaining = inner.width();
    // The first line is already open here, unlike in wordsSize: a first word too wide for it must
    // stay, or a blank line would appear that the measured height does not count.
    bool first = true;
    for (const QString& word : value.item.wordList()) {
        const StyledText text =
            makeWordAttributedString(word, ContentStyle::regularFont(), StyledText::LineBreak::truncatingTail, palette);
        const QSizeF size = text.naturalSize();
        if (remaining < size.width() + 8 && !first) {
            inner.setTop(inner.top() + size.height() + 2);
            remaining = inner.width();
        }
        first = false;
        if (inner.top() > bounds.bottom())
            break;
        // Boxes start 4 left of inner, which lines the words up with the caption's text. With an
        // inner width of 200, a first word 40 wide fills 4 to 52 from the left edge and leaves 200
        // - 56 = 144, so the next box starts at 200 - 144 + 4 = 60.
        const QRectF slot(bounds.left() + inner.width() - remaining + 4, inner.top(), remaining, inner.height());
        const QSizeF shown = text.boundingSize(QSizeF(std::max(remaining, 0.0), slot.height()));
        const QRectF box(slot.left(), slot.top(), shown.width() + 8, shown.height());
        QPainterPath path;
        path.addRoundedRect(box, 2, 2);
        painter->fillPath(path, ContentStyle::selectedControlColor(palette));
        text.draw(painter, slot.translated(4, 0));
        // Has to equal what wordsSize takes off per word, or the lines break elsewhere than
        // measured.
        remaining -= size.width() + 16;
    }
    painter->restore();
    drawFrame(painter, bounds, palette);
}

void ContentValueView::drawContent(QPainter* painter, const QRectF& bounds, const std::optional<ContentValue>& value,
                                   const QPalette& palette)
{
    if (!value || bounds.width() <= 0 || bounds.height() <= 0)
        return;
    switch (value->item.kind()) {
    case ContentValue::Item::Kind::text:
        attributedText(value, palette)->draw(painter, bounds);
        break;
    case ContentValue::Item::Kind::action:
        drawActionItem(painter, bounds, *value, palette);
        break;
    case ContentValue::Item::Kind::words:
        drawWordsItem(painter, bounds, *value, palette);
        break;
    }
}

} // namespace corvelle
