#include "widgets/controls/WrappingLabel.h"

#include "widgets/content/StyledText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvelle {

namespace {

// A label asks for no more than this many average characters of width: the layout gives a long
// text the width of its row and the text wraps there.
constexpr int preferredCharacters = 40;

} // namespace

WrappingLabel::WrappingLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

StyledText WrappingLabel::styledText() const
{
    // Only the horizontal part of the alignment places each line; the block of lines is placed
    // by the label.
    return StyledText(text(), font(), palette().color(foregroundRole()), alignment() & Qt::AlignHorizontal_Mask);
}

QMargins WrappingLabel::textMargins() const
{
    // The contents margins and the frame, as the contents rectangle leaves them, and the margin.
    const QRect outer = rect();
    const QRect contents = contentsRect();
    const int inner = margin();
    return QMargins(contents.left() - outer.left() + inner, contents.top() - outer.top() + inner,
                    outer.right() - contents.right() + inner, outer.bottom() - contents.bottom() + inner);
}

int WrappingLabel::textHeight(int textWidth) const
{
    if (text().isEmpty())
        return 0;
    return int(std::ceil(styledText().boundingSize(QSizeF(std::max(1, textWidth), StyledText::maximumHeight)).height()));
}

int WrappingLabel::heightForWidth(int width) const
{
    const QMargins margins = textMargins();
    return textHeight(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

QSize WrappingLabel::sizeHint() const
{
    const QMargins margins = textMargins();
    const int natural = int(std::ceil(styledText().naturalSize().width()));
    const int textWidth = std::min(natural, QFontMetrics(font()).averageCharWidth() * preferredCharacters);
    const int width = textWidth + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

QSize WrappingLabel::minimumSizeHint() const
{
    // A character wide; as high as a line, the rest follows the width given.
    const QMargins margins = textMargins();
    const QFontMetrics metrics(font());
    return {metrics.maxWidth() + margins.left() + margins.right(),
            (text().isEmpty() ? 0 : metrics.height()) + margins.top() + margins.bottom()};
}

void WrappingLabel::paintEvent(QPaintEvent*)
{
    const QRect room = rect().marginsRemoved(textMargins());
    if (room.width() <= 0 || text().isEmpty())
        return;
    const int needed = textHeight(room.width());
    int top = room.top() + (room.height() - needed) / 2;
    if (alignment() & Qt::AlignTop)
        top = room.top();
    else if (alignment() & Qt::AlignBottom)
        top = room.bottom() + 1 - needed;
    QPainter painter(this);
    painter.setClipRect(rect());
    styledText().draw(&painter, QRectF(room.left(), top, room.width(), needed));
}

} // namespace corvelle
