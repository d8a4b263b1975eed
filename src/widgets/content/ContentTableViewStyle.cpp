/*
 * Leaves out the row panel, item panel and focus frame, and passes other primitives to the base.
 */
#include "widgets/content/ContentTableViewStyle.h"

#include <QApplication>

namespace corvelle {

// Given by name, because a proxy style takes ownership of a style object handed to it.
ContentTableViewStyle::ContentTableViewStyle(QObject* parent)
    : QProxyStyle(QApplication::style()->name())
{
    setParent(parent);
}

void ContentTableViewStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                          const QWidget* widget) const
{
    if (element == PE_PanelItemViewRow || element == PE_PanelItemViewItem || element == PE_FrameFocusRect)
        return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

} // namespace corvelle
