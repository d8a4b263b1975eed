#pragma once

#include <QLabel>

namespace corvelle {

class StyledText;

// A label of plain text that wraps between words and, where a word is longer than the line (a
// path without spaces), inside the word, so that every character stays in the label. Its height
// for a width holds all its lines, and it draws them as it measured them. The label's margins and
// alignment apply; rich text, pictures and the other QLabel contents are not drawn.
class WrappingLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappingLabel(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StyledText styledText() const;
    // The room the margins take around the text.
    QMargins textMargins() const;
    // The height of the text's lines at this width of text.
    int textHeight(int textWidth) const;
};

} // namespace corvelle
