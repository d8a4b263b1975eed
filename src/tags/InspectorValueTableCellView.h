#pragma once

#include "engine/halvex/tags/TagComparatorSearchValue.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QStyledItemDelegate>

#include <optional>
#include <utility>

class QPalette;

namespace corvelle {

// Draws one value of the raw comparison (a halvex::TagComparatorSearchValue in searchValueRole):
// bold tag titles on the right, values on the left and wrapped, binary placeholders faded,
// values that differ between files in the accent colour, and the first match of the search
// text highlighted. A list shows each item in a small filled box, flowing into lines, so that
// an item holding a comma reads as one. Text is cut at maxLength characters before it is shown
// or measured.
class InspectorValueTableCellView : public QStyledItemDelegate {
    Q_OBJECT

public:
    static const char* const identifier;
    static constexpr int searchValueRole = Qt::UserRole + 40;
    static constexpr int maxLength = 2000;
    static constexpr int minimumRowHeight = 22;

    // How one value shows: on a selected row (`alternate`) the text and highlight take the
    // selection's colours.
    struct Presentation {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeft;
        QFont font;
        double opacity = 1.0;
        QColor textColor;
        QColor highlightColor;
        // (start, length) in UTF-16 units of `text`.
        std::optional<std::pair<qsizetype, qsizetype>> highlight;
    };

    explicit InspectorValueTableCellView(QObject* parent = nullptr);

    // Where each item's box goes in a cell `width` wide, from the text's top left; an item too
    // long for a line is cut at its end.
    static QList<QRect> itemBoxes(const QStringList& items, const QFont& font, int width);
    // The room an item's word takes in its box, rounded up.
    static int itemTextWidth(const QString& item, const QFont& font);

    static Presentation presentation(const halvex::TagComparatorSearchValue& value, bool alternate,
                                     const QPalette& palette, const QFont& baseFont);
    // The height a row needs for this value in a column `columnWidth` wide: 8 without text, else
    // the wrapped text's height (or a list's lines of boxes) + 4 (at least 22), + 8.
    static int heightNeeded(const halvex::TagComparatorSearchValue& value, int columnWidth, const QFont& baseFont);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintItems(QPainter* painter, const QStyleOptionViewItem& option, const halvex::TagComparatorSearchValue& value,
                    const Presentation& shown, const QRect& textRect) const;
};

} // namespace corvelle
