/*
 * Lays out one string in one font and colour, either wrapped over several lines or cut to a single
 * one with an ellipsis. boundingSize and draw take the same path: the truncating case is settled
 * with font metrics alone, while the wrapping one gets its string from layoutText and its wrap
 * mode from layoutOption and feeds a QTextLayout line by line. Given the same width, both break
 * lines alike, which lets callers measure first and draw later.
 */
#include "widgets/content/StyledText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace corvelle {

StyledText::StyledText(QString text, QFont font, QColor color, Qt::Alignment alignment, LineBreak lineBreak)
    : text_(std::move(text)), font_(std::move(font)), color_(std::move(color)), alignment_(alignment), lineBreak_(lineBreak)
{
}

QString StyledText::layoutText() const
{
    QString text = text_;
    // The pair goes first; replaced singly, its two characters would make two breaks.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    // Lines past the tallest text shown are never seen: they are not laid out.
    const qsizetype maximumLines = qsizetype(maximumHeight / std::max(1.0, QFontMetricsF(font_).height())) + 2;
    // With a font 20 high the limit is 100000 / 20 + 2 = 5002 breaks, and the text is cut just
    // before the 5003rd.
    qsizetype breaks = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QChar::LineSeparator && ++breaks > maximumLines) {
            text.truncate(i);
            break;
        }
    }
    return text;
}

QTextOption StyledText::layoutOption(const QString& text) const
{
    QTextOption option(alignment_);
    // A run of thousands of characters without a break (an encoded picture) is cut anywhere:
    // looking for a word boundary in it on every line would take seconds.
    qsizetype run = 0;
    // One long run switches the whole text to breaking anywhere. A space or line separator
    // restarts the count, and a run of exactly 2000 still breaks at words.
    bool longRun = false;
    for (const QChar c : text) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > longRunLength) {
            longRun = true;
            break;
        }
    }
    option.setWrapMode(longRun ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

QSizeF StyledText::naturalSize() const
{
    const QFontMetricsF metrics(font_);
    return QSizeF(metrics.horizontalAdvance(text_), metrics.height());
}

QSizeF StyledText::boundingSize(const QSizeF& bounds) const
{
    if (bounds.width() <= 0 || text_.isEmpty())
        return QSizeF(0, 0);
    if (lineBreak_ == LineBreak::truncatingTail) {
        const QFontMetricsF metrics(font_);
        const QString shown = metrics.elidedText(text_, Qt::ElideRight, bounds.width());
        return QSizeF(std::min(metrics.horizontalAdvance(shown), bounds.width()), metrics.height());
    }
    const QString text = layoutText();
    QTextLayout layout(text, font_);
    layout.setTextOption(layoutOption(text));
    layout.setCacheEnabled(false);
    const qreal limit = std::min<qreal>(bounds.height(), maximumHeight);
    qreal width = 0;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(bounds.width());
        width = std::max(width, line.naturalTextWidth());
        height += line.height();
        if (height > limit)
            break;
    }
    layout.endLayout();
    return QSizeF(std::min(width, bounds.width()), height);
}

void StyledText::draw(QPainter* painter, const QRectF& rect) const
{
    if (rect.width() <= 0 || text_.isEmpty())
        return;
    painter->save();
    painter->setPen(color_);
    painter->setFont(font_);
    if (lineBreak_ == LineBreak::truncatingTail) {
        const QFontMetricsF metrics(font_);
        const QString shown = metrics.elidedText(text_, Qt::ElideRight, rect.width());
        painter->drawText(QRectF(rect.topLeft(), QSizeF(rect.width(), metrics.height())),
                          int(alignment_ | Qt::AlignTop) | Qt::TextSingleLine, shown);
        painter->restore();
        return;
    }
    const QString text = layoutText();
    QTextLayout layout(text, font_);
    layout.setTextOption(layoutOption(text));
    layout.setCacheEnabled(false);
    // Only the lines that the painter can show are laid out and drawn.
    const QRectF clip = painter->hasClipping() ? painter->clipBoundingRect() : QRectF();
    const qreal bottom = std::min(rect.bottom(), clip.isValid() ? clip.bottom() : rect.bottom());
    qreal y = 0;
    QList<QTextLine> lines;
    // Whether the text goes on below the rectangle: its last whole line then ends in an ellipsis.
    bool cut = false;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(rect.width());
        line.setPosition(QPointF(0, y));
        if (!lines.isEmpty() && rect.top() + y + line.height() > rect.bottom() + 0.5) {
            cut = true;
            break;
        }
        lines.append(line);
        y += line.height();
        // Reaching the bottom exactly does not stop the loop, so a further line is still tried and
        // can set cut.
        if (rect.top() + y > bottom || y > maximumHeight)
            break;
    }
    layout.endLayout();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QTextLine& line = lines.at(i);
        if (!cut || i + 1 < lines.size()) {
            line.draw(painter, rect.topLeft());
            continue;
        }
        const QFontMetricsF metrics(font_);
        // The line's text includes the spaces or separator it broke at, which would otherwise
        // stand before the ellipsis.
        QString shown = text.mid(line.textStart(), line.textLength());
        while (!shown.isEmpty() && (shown.back().isSpace() || shown.back() == QChar::LineSeparator))
            shown.chop(1);
        // The ellipsis is added even when the line has room for more; if it does not fit,
        // elidedText cuts the line further back.
        shown = metrics.elidedText(shown + QChar(0x2026), Qt::ElideRight, rect.width());
        painter->drawText(QRectF(rect.left(), rect.top() + line.y(), rect.width(), line.height()),
                          int(alignment_ | Qt::AlignTop) | Qt::TextSingleLine, shown);
    }
    painter->restore();
}

} // namespace corvelle
