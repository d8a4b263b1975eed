#pragma once

#include <QFrame>
#include <QList>
#include <QRect>
#include <QStringList>

#include <optional>

class QLineEdit;

namespace corvelle {

// A text field that turns what the user types into tokens: a comma or Return ends a token, and
// a token typed in double quotes keeps its commas ("Biarritz, France" is one token, shown
// without its quotes). Backspace at the start of the typing removes the last token, and leaving the field ends the
// token being typed. Tokens are laid out in rows that wrap at the field's width, followed by
// the text being typed; a field too short for its rows shows the last ones.
class TokenField : public QFrame {
    Q_OBJECT
public:
    explicit TokenField(QWidget* parent = nullptr);

    // The tokens in order, the text still being typed (when not blank) as the last one.
    QStringList tokens() const;
    void setTokens(const QStringList& tokens);

    // The tokens joined by commas, a token holding a comma in double quotes. Setting splits at
    // the commas outside quotes, trims each piece, takes off its quotes and drops blanks.
    QString text() const;
    void setText(const QString& text);

    // While the user edits the field: the number of finished tokens, so typing inside a token
    // leaves it unchanged. Outside editing: nothing.
    std::optional<int> countTokensInEditing() const;

    // The text a token shows: whole, or elided in its middle only when it is wider than the
    // field itself.
    QString shownText(qsizetype index) const;
    // Where the token is drawn, in the field's coordinates; empty for an index out of range.
    QRect tokenRect(qsizetype index) const;

    void setPlaceholderText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // Every edit by the user: a character typed, a token finished or removed.
    void textEdited();
    // Return pressed, or the field left.
    void editingFinished();

protected:
    // Empty space above and below the rows.
    virtual int verticalMargin() const;
    // The height the field needs to show every row at the given width.
    int contentHeightForWidth(int width) const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Layout {
        QList<QRect> tokens;
        QRect editor;
        int height = 0;
    };
    // Token and editor places for rows of the given width, from (0, 0).
    Layout layoutFor(int width) const;
    // The width a token's text needs, rounded up so that drawing it never elides it.
    int textWidth(const QString& token) const;
    QRect rowArea() const;
    int rowHeight() const;
    int outerHeight(int rowsHeight) const;
    void relayout();
    // Turns the typed text into tokens; the piece after the last comma stays typed unless `all`.
    bool takeTypedTokens(bool all);
    void finishTyping();

    QStringList tokens_;
    QString placeholder_;
    QLineEdit* editor_ = nullptr;
    QList<QRect> tokenRects_;
};

} // namespace corvelle
