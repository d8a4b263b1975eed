#pragma once

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>

namespace brisa {

// Draws a monochrome symbol in the colours of the application's palette as it is at the time of
// drawing: the symbol's ink takes the window text colour (the disabled one for a disabled icon,
// the highlighted text for a selected one), its white parts the window colour. A dark theme thus
// gets light symbols, without the icons being made again. Pictures in colour are drawn as they are.
class PaletteIconEngine : public QIconEngine {
public:
    explicit PaletteIconEngine(const QIcon& symbol);

    // `symbol` drawn through this engine; a null icon stays null.
    static QIcon icon(const QIcon& symbol);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString iconName() override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

    // The picture recoloured as above; unchanged when it holds a colour other than greys.
    static QImage recoloured(const QImage& picture, const QColor& ink, const QColor& paper);

private:
    QIcon symbol_;
    QHash<QString, QPixmap> made_;
};

} // namespace brisa
