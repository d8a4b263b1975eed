/*
 * Draws the panel of a row through the widget's style, or the application's when no widget is
 * known, working on a copy of the option stripped of its content. The cell's delegate paints its
 * own content on top afterwards.
 */
#include "widgets/cells/FileTableRowView.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace corvelle {

const QString FileTableRowView::identifier = QStringLiteral("FileTableRowView");

void FileTableRowView::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    QStyleOptionViewItem panel = option;
    panel.index = index;
    panel.text.clear();
    panel.icon = QIcon();
    // Without these flags the style neither draws nor reserves room for text, icon or check box.
    panel.features &= ~(QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration
                        | QStyleOptionViewItem::HasCheckIndicator);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewRow, &panel, painter, widget);
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);
}

} // namespace corvelle
