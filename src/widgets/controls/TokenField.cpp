#include "widgets/controls/TokenField.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvelle {

namespace {

constexpr int tokenPadding = 6;   // inside a token, left and right of its text
constexpr int tokenSpacing = 4;   // between tokens on a row
constexpr int rowSpacing = 2;     // between rows
constexpr int sidePadding = 2;    // left and right of the rows

// The pieces of a text between its commas. A piece that begins with a double quote runs to the
// closing quote whatever it holds, commas included; a quote anywhere else is a letter of the word.
QStringList splitPieces(const QString& text)
{
    QStringList pieces;
    QString piece;
    bool quoted = false;
    for (const QChar c : text) {
        if (quoted) {
            quoted = c != QLatin1Char('"');
        } else if (c == QLatin1Char(',')) {
            pieces << piece;
            piece.clear();
            continue;
        } else if (c == QLatin1Char('"') && piece.trimmed().isEmpty()) {
            quoted = true;
        }
        piece += c;
    }
    pieces << piece;
    return pieces;
}

// A piece as a token: trimmed, without the quotes around it (an unclosed quote ends at the end).
QString tokenOfPiece(const QString& piece)
{
    QString token = piece.trimmed();
    if (token.startsWith(QLatin1Char('"'))) {
        token.remove(0, 1);
        if (token.endsWith(QLatin1Char('"')))
            token.chop(1);
        token = token.trimmed();
    }
    return token;
}

QStringList splitTokens(const QString& text)
{
    QStringList tokens;
    for (const QString& piece : splitPieces(text)) {
        const QString token = tokenOfPiece(piece);
        if (!token.isEmpty())
            tokens << token;
    }
    return tokens;
}

// A token as it is written in the field's text: in quotes when it holds a comma or begins with a
// quote, so that the text splits back into the same tokens.
QString writtenToken(const QString& token)
{
    if (token.contains(QLatin1Char(',')) || token.startsWith(QLatin1Char('"')))
        return QLatin1Char('"') + token + QLatin1Char('"');
    return token;
}

} // namespace

TokenField::TokenField(QWidget* parent)
    : QFrame(parent)
    , editor_(new QLineEdit(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(editor_);
    setCursor(Qt::IBeamCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    editor_->setFrame(false);
    editor_->installEventFilter(this);
    connect(editor_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        if (typed.contains(QLatin1Char(',')))
            takeTypedTokens(false);
        relayout();
        Q_EMIT textEdited();
    });
    connect(editor_, &QLineEdit::returnPressed, this, &TokenField::finishTyping);
    relayout();
}

QStringList TokenField::tokens() const
{
    QStringList all = tokens_;
    all << splitTokens(editor_->text());
    return all;
}

void TokenField::setTokens(const QStringList& tokens)
{
    tokens_.clear();
    for (const QString& token : tokens) {
        if (!token.isEmpty())
            tokens_ << token;
    }
    editor_->clear();
    relayout();
}

QString TokenField::text() const
{
    QStringList written;
    for (const QString& token : tokens())
        written << writtenToken(token);
    return written.join(QLatin1Char(','));
}

void TokenField::setText(const QString& text)
{
    setTokens(splitTokens(text));
}

std::optional<int> TokenField::countTokensInEditing() const
{
    if (!editor_->hasFocus())
        return std::nullopt;
    return int(tokens_.size());
}

void TokenField::setPlaceholderText(const QString& text)
{
    placeholder_ = text;
    relayout();
}

QSize TokenField::sizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 24, outerHeight(rowHeight()));
}

QSize TokenField::minimumSizeHint() const
{
    return QSize(fontMetrics().averageCharWidth() * 6, outerHeight(rowHeight()));
}

int TokenField::verticalMargin() const
{
    return 0;
}

int TokenField::contentHeightForWidth(int width) const
{
    const QMargins margins = contentsMargins();
    const int rowsWidth = width - margins.left() - margins.right() - 2 * sidePadding;
    return outerHeight(layoutFor(std::max(rowsWidth, 1)).height);
}

int TokenField::outerHeight(int rowsHeight) const
{
    const QMargins margins = contentsMargins();
    return rowsHeight + margins.top() + margins.bottom() + 2 * verticalMargin();
}

int TokenField::rowHeight() const
{
    return editor_->sizeHint().height();
}

QRect TokenField::rowArea() const
{
    return contentsRect().adjusted(sidePadding, verticalMargin(), -sidePadding, -verticalMargin());
}

TokenField::Layout TokenField::layoutFor(int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = rowHeight();
    const int tokenHeight = std::min(lineHeight, metrics.height() + 4);
    const int tokenTop = (lineHeight - tokenHeight) / 2;
    Layout layout;
    int x = 0;
    int y = 0;
    for (const QString& token : tokens_) {
        const int tokenWidth = std::min(textWidth(token) + 2 * tokenPadding, width);
        if (x > 0 && x + tokenWidth > width) {
            x = 0;
            y += lineHeight + rowSpacing;
        }
        layout.tokens << QRect(x, y + tokenTop, tokenWidth, tokenHeight);
        x += tokenWidth + tokenSpacing;
    }
    if (!editor_->isHidden()) {
        // The typed text goes on after the last token, or on a row of its own once it no longer fits.
        const QString shown = editor_->text().isEmpty() ? editor_->placeholderText() : editor_->text();
        const int needed = std::max(metrics.horizontalAdvance(shown) + metrics.averageCharWidth() * 2,
                                    lineHeight * 2);
        if (x > 0 && x + needed > width) {
            x = 0;
            y += lineHeight + rowSpacing;
        }
        layout.editor = QRect(x, y, std::max(width - x, 1), lineHeight);
    }
    layout.height = y + lineHeight;
    return layout;
}

int TokenField::textWidth(const QString& token) const
{
    // Whole pixels would cut the fraction of the last glyph, and the text would be elided.
    return int(std::ceil(QFontMetricsF(font()).horizontalAdvance(token))) + 1;
}

QString TokenField::shownText(qsizetype index) const
{
    if (index < 0 || index >= tokens_.size() || index >= tokenRects_.size())
        return {};
    const QString& token = tokens_.at(index);
    const int room = tokenRects_.at(index).width() - 2 * tokenPadding;
    return textWidth(token) <= room ? token : fontMetrics().elidedText(token, Qt::ElideMiddle, room);
}

QRect TokenField::tokenRect(qsizetype index) const
{
    return index >= 0 && index < tokenRects_.size() && index < tokens_.size() ? tokenRects_.at(index) : QRect();
}

void TokenField::relayout()
{
    editor_->setPlaceholderText(tokens_.isEmpty() ? placeholder_ : QString());
    const QRect area = rowArea();
    const Layout layout = layoutFor(std::max(area.width(), 1));
    // A field shorter than its rows shows the last ones, where the typing goes on.
    const QPoint origin = area.topLeft() + QPoint(0, std::min(0, area.height() - layout.height));
    tokenRects_.clear();
    for (const QRect& rect : layout.tokens)
        tokenRects_ << rect.translated(origin);
    if (!layout.editor.isNull())
        editor_->setGeometry(layout.editor.translated(origin));
    updateGeometry();
    update();
}

bool TokenField::takeTypedTokens(bool all)
{
    QStringList pieces = splitPieces(editor_->text());
    const QString rest = all ? QString() : pieces.takeLast();
    QStringList finished;
    for (const QString& piece : std::as_const(pieces)) {
        if (const QString token = tokenOfPiece(piece); !token.isEmpty())
            finished << token;
    }
    tokens_ << finished;
    if (editor_->text() != rest)
        editor_->setText(rest);
    return !finished.isEmpty();
}

void TokenField::finishTyping()
{
    if (takeTypedTokens(true)) {
        relayout();
        Q_EMIT textEdited();
    }
    Q_EMIT editingFinished();
}

bool TokenField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Backspace && editor_->cursorPosition() == 0
            && !editor_->hasSelectedText() && !tokens_.isEmpty()) {
            tokens_.removeLast();
            relayout();
            Q_EMIT textEdited();
            return true;
        }
        // Return finishes the token being typed and goes no further: only a Return with nothing
        // typed reaches the default button of the dialog around the field.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !editor_->text().trimmed().isEmpty()) {
            finishTyping();
            return true;
        }
    }
    if (watched == editor_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // A menu or another window taking the focus for a moment does not end the editing.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (takeTypedTokens(true)) {
                relayout();
                Q_EMIT textEdited();
            }
            Q_EMIT editingFinished();
        }
    }
    return QFrame::eventFilter(watched, event);
}

void TokenField::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(contentsRect());
    const QColor highlight = palette().color(QPalette::Highlight);
    QColor fill = highlight;
    fill.setAlpha(48);
    for (qsizetype i = 0; i < tokenRects_.size() && i < tokens_.size(); ++i) {
        const QRectF box = QRectF(tokenRects_[i]).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(highlight);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, 4, 4);
        const QRect textBox = tokenRects_[i].adjusted(tokenPadding, 0, -tokenPadding, 0);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shownText(i));
    }
}

void TokenField::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    relayout();
}

void TokenField::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        relayout();
}

void TokenField::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    editor_->setFocus(Qt::MouseFocusReason);
}

} // namespace corvelle
