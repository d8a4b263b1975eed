#pragma once

#include "widgets/content/ContentItemTableCellView.h"

namespace corvelle {

// The cell of a section heading: the heading in bold at the bottom of the row, 6 points above
// its edge.
class ContentHeaderTableCellView : public ContentItemTableCellView {
    Q_OBJECT

public:
    static constexpr qreal bottomMargin = 6;
    static constexpr qreal stackHeight = 18;

    explicit ContentHeaderTableCellView(QObject* parent = nullptr);

    static QString cellIdentifier() { return QStringLiteral("ContentHeaderTableCellView"); }
    QString identifier() const override { return cellIdentifier(); }

    // The heading: the object value when it is a text, else none.
    static std::optional<QString> title(const QModelIndex& index);
    static QFont headerFont();

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

} // namespace corvelle
