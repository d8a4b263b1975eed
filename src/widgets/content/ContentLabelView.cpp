/*
 * Turns the title and subtitle of a value into styled texts, then measures or draws them one above
 * the other. contentSize() and drawContent() build the texts with the same two methods and the
 * same gap, so a row measured with one has the height the other needs. Change fonts or the gap for
 * both, or labels get cut.
 */
#include "widgets/content/ContentLabelView.h"

#include "widgets/content/ContentStyle.h"

#include <QPainter>

#include <cmath>

namespace corvelle {

std::optional<StyledText> ContentLabelView::attributedTitle(const std::optional<ContentValue>& value, const QPalette& palette)
{
    if (!value)
        return std::nullopt;
    const bool edited = value->mode.contains(ContentValue::Mode::edited);
    return StyledText(value->title, ContentStyle::regularFont(edited ? QFont::Medium : QFont::Normal),
                      edited ? ContentStyle::accentColor(palette) : ContentStyle::labelColor(palette));
}

std::optional<StyledText> ContentLabelView::attributedSubtitle(const std::optional<ContentValue>& value,
                                                               const QPalette& palette)
{
    if (!value || !value->subtitle)
        return std::nullopt;
    const bool edited = value->mode.contains(ContentValue::Mode::edited);
    return StyledText(*value->subtitle, ContentStyle::smallFont(),
                      edited ? ContentStyle::accentColor(palette) : ContentStyle::secondaryLabelColor(palette));
}

QSizeF ContentLabelView::contentSize(const std::optional<ContentValue>& value, const QSizeF& fitting)
{
    // Only a size is returned, so the colours of a default palette will do.
    const QPalette palette;
    const std::optional<StyledText> title = attributedTitle(value, palette);
    if (!title)
        return QSizeF(0, 0);
    QSizeF size = title->boundingSize(fitting);
    if (const std::optional<StyledText> subtitle = attributedSubtitle(value, palette)) {
        const QSizeF below = subtitle->boundingSize(fitting);
        // A title of 100 x 16 over a subtitle of 140 x 13 gives 140 x 31. An empty subtitle still
        // adds the gap.
        size = QSizeF(std::max(size.width(), below.width()), size.height() + 2 + below.height());
    }
    // Rounded up, since a label box a fraction narrower than its text could wrap it once more.
    return QSizeF(std::ceil(size.width()), std::ceil(size.height()));
}

void ContentLabelView::drawContent(QPainter* painter, const QRectF& bounds, const std::optional<ContentValue>& value,
                                   const QPalette& palette)
{
    const std::optional<StyledText> title = attributedTitle(value, palette);
    if (!title || bounds.width() <= 0)
        return;
    const qreal titleHeight = title->boundingSize(bounds.size()).height();
    title->draw(painter, QRectF(bounds.left(), bounds.top(), bounds.width(), titleHeight));
    if (const std::optional<StyledText> subtitle = attributedSubtitle(value, palette)) {
        const qreal top = bounds.top() + titleHeight + 2;
        // In bounds 30 high with a title 32 high the rest would be -4; it becomes 0.
        subtitle->draw(painter, QRectF(bounds.left(), top, bounds.width(), std::max(0.0, bounds.bottom() - top)));
    }
}

} // namespace corvelle
