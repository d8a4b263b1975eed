#pragma once

#include "widgets/content/ContentValue.h"
#include "widgets/content/StyledText.h"

#include <QPalette>

#include <optional>

namespace corvelle {

// Draws the labels of a value row: the title of a ContentValue and, two points under it, its
// subtitle in a smaller font. An edited row shows both in the accent colour, the title at
// medium weight. The value delegate measures and draws with it, as with ContentValueView.
class ContentLabelView {
public:
    // The box the labels are measured in when they have the whole label column.
    static constexpr qreal measuringWidth = 220;
    static constexpr qreal measuringHeight = 1000000;

    static std::optional<StyledText> attributedTitle(const std::optional<ContentValue>& value, const QPalette& palette);
    // Also for an empty subtitle.
    static std::optional<StyledText> attributedSubtitle(const std::optional<ContentValue>& value, const QPalette& palette);
    // Title, then 2 points and the subtitle, both wrapped at the size's width and rounded up to
    // whole points. (0, 0) without a value.
    static QSizeF contentSize(const std::optional<ContentValue>& value, const QSizeF& fitting);
    static void drawContent(QPainter* painter, const QRectF& bounds, const std::optional<ContentValue>& value,
                            const QPalette& palette);
};

} // namespace corvelle
